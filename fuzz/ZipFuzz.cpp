// Zip archives from outside (downloads, updates) through both readers: the
// core's Unzip and the driver's CZipWrapper. Whatever the archive, nothing is
// written outside the extraction folder, an extraction that fails leaves its
// target as it was, and an entry that extracts reads back as the archive
// holds it.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/zip/Unzip.h"
#include "driver/io/CZipWrapper.h"
#include "fuzz/FuzzCheck.h"
#include "platform/base/PathConvert.h"
#include "platform/base/tests/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using MorLib::Compress::Unzip;
using Qn::Drive::IO::Zip::CZipWrapper;

constexpr int kMostEntries = 64;
constexpr size_t kLargestEntry = 1 << 22;  // a bomb is read no further
const std::string kPrevious = "the file before extraction";

struct Entry {
  CString name;        // as stored, '/' separated
  std::string bytes;   // what the archive holds, when it reads back whole
  bool whole = false;  // read to its end with a matching CRC
};

// Every entry as the archive holds it, read in memory.
std::vector<Entry> ReadEntries(const CString& zip) {
  std::vector<Entry> entries;
  Unzip archive;
  if (!archive.Open(zip) || !archive.GoToFirstFile())
    return entries;
  do {
    unz_file_info info;
    WCHAR name[512];
    // No comment is asked for: extraction never reads it, so a comment running past the archive's end must not hide
    // the entry from the checks.
    if (!archive.GetCurrentFileInfo(&info, name, 512, nullptr, 0, nullptr, 0))
      break;
    // The extra field is read for its own sake: one running past the archive's end fails to read, yet the entry's
    // data may still be whole, so a failure here keeps the entry.
    char extra[64];
    if (info.size_file_extra > 0)
      archive.GetCurrentFileInfo(nullptr, nullptr, 0, extra, sizeof extra, nullptr, 0);
    Entry entry;
    entry.name = name;
    if (archive.OpenCurrentFile()) {
      char piece[4096];
      int read = 0;
      while (entry.bytes.size() <= kLargestEntry && (read = archive.ReadCurrentFile(piece, sizeof piece)) > 0)
        entry.bytes.append(piece, static_cast<size_t>(read));
      entry.whole = archive.CloseCurrentFile() && read == 0 && entry.bytes.size() == info.uncompressed_size;
    }
    entries.push_back(entry);
  } while (entries.size() < kMostEntries && archive.GoToNextFile());
  return entries;
}

std::string Content(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Every path under the root, folders with a trailing '/', files with their content.
std::map<std::string, std::string> Snapshot(const fs::path& root, const std::set<fs::path>& skipped) {
  std::map<std::string, std::string> all;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
    if (skipped.count(it->path())) {
      it.disable_recursion_pending();
      continue;
    }
    const std::string relative = fs::relative(it->path(), root).string();
    all[it->is_directory() ? relative + "/" : relative] = it->is_regular_file() ? Content(it->path()) : "";
  }
  return all;
}

// After a whole extraction into the folder, each file entry reads back as
// the archive holds it, the last of several entries that name one file winning.
// Only the entries the archive's end record counts are extracted; the first
// entry is read even when it counts none.
void CheckExtracted(const std::vector<Entry>& entries, int counted, const CString& folder) {
  std::map<fs::path, const Entry*> files;
  for (const Entry& entry : entries) {
    if (&entry - entries.data() >= counted)
      break;
    if (entry.name.IsEmpty() || entry.name[entry.name.GetLength() - 1] == u'/' ||
        entry.name[entry.name.GetLength() - 1] == u'\\')
      continue;
    files[fs::weakly_canonical(ToLinuxPath((folder + entry.name).View()))] = &entry;
  }
  for (const auto& [path, entry] : files) {
    FUZZ_CHECK(entry->whole, "an entry that does not read back whole was extracted");
    FUZZ_CHECK(Content(path) == entry->bytes, "an extracted file differs from its entry");
  }
}

struct Folder {
  TempFolder temp;
  fs::path root{temp.Linux("run")};
  CString Windows(const char16_t* relative) const { return temp.Windows(u"run\\" + std::u16string(relative)); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const Folder folder;
  const fs::path& root = folder.root;
  fs::remove_all(root);
  fs::create_directories(root / "x");
  std::ofstream(root / "in.zip", std::ios::binary).write(reinterpret_cast<const char*>(data), size);
  std::ofstream(root / "x" / "single.bin", std::ios::binary) << kPrevious;
  std::ofstream(root / "x" / "entry.bin", std::ios::binary) << kPrevious;
  const std::set<fs::path> extractionFolders{root / "x" / "whole", root / "x" / "dir"};
  const auto before = Snapshot(root, extractionFolders);

  const CString zip = folder.Windows(u"in.zip");
  const std::vector<Entry> entries = ReadEntries(zip);
  const int counted = [&zip] {
    Unzip archive;
    return archive.Open(zip) ? archive.GetGlobalCount() : 0;
  }();

  {
    Unzip archive;
    if (archive.Open(zip)) {
      const bool extracted = archive.ExtractCurrentFile(folder.Windows(u"x\\entry.bin"));
      FUZZ_CHECK(!extracted || (!entries.empty() && entries[0].whole && Content(root / "x" / "entry.bin") == entries[0].bytes),
                 "Unzip extracted an entry other than the archive holds");
      if (!extracted)
        FUZZ_CHECK(Content(root / "x" / "entry.bin") == kPrevious, "a failed Unzip extraction changed its target");
      if (archive.ExTractWholeZip(folder.Windows(u"x\\whole\\")))
        CheckExtracted(entries, counted, folder.Windows(u"x\\whole\\"));
    }
  }
  if (CZipWrapper::UnZipToDir(zip.GetString(), folder.Windows(u"x\\dir").GetString()))
    CheckExtracted(entries, counted, folder.Windows(u"x\\dir\\"));
  const bool single = CZipWrapper::UnZipToFile(zip.GetString(), folder.Windows(u"x\\single.bin").GetString());
  FUZZ_CHECK(!single || (!entries.empty() && entries[0].whole && Content(root / "x" / "single.bin") == entries[0].bytes),
             "UnZipToFile wrote another content than the first entry's");
  if (!single)
    FUZZ_CHECK(Content(root / "x" / "single.bin") == kPrevious, "a failed UnZipToFile changed its target");

  auto after = Snapshot(root, extractionFolders);
  after["x/entry.bin"] = before.at("x/entry.bin");
  after["x/single.bin"] = before.at("x/single.bin");
  FUZZ_CHECK(after == before, "an extraction wrote outside its folder");
  return 0;
}
