// Writes the seeds of zip_fuzz with the system's own zip writer: small
// archives of files and folders, stored and deflated, with 8-bit names and
// comments.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "core/zip/Zip.h"
#include "platform/base/TextConvert.h"

namespace {

// The defaults let a plain entry name only its file and content; a folder entry has empty content.
struct Item {
  const char16_t* name;  // ending in '/' for a folder
  std::string content;
  int level = Z_DEFAULT_COMPRESSION;
  const char16_t* comment = nullptr;
};

// Stops at the first entry that cannot be opened, written or closed and returns false; the archive
// comment is written by Close, after the last entry.
bool WriteArchive(const std::filesystem::path& path, const std::vector<Item>& items,
                  const char16_t* globalComment = nullptr) {
  MorLib::Compress::Zip zip;
  if (!zip.Open(FromUtf8(path.string())))
    return false;
  for (const Item& item : items) {
    // All fields are zero, so no current time gets into the entry and a repeated run gives the
    // same header fields.
    const zip_fileinfo info{};
    // The calls are chained in the order the writer needs: open, write, close, before the next
    // entry begins. The negative window bits ask for raw deflate data without a zlib header, which
    // is what a zip entry holds.
    if (!zip.OpenNewFileInZip(item.name, &info, item.comment, item.level, Z_DEFLATED, nullptr, 0, nullptr, 0, false,
                              -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0) ||
        !zip.WriteNewFileInZip(item.content.data(), static_cast<uint32_t>(item.content.size())) ||
        !zip.CloseNewFileInZip())
      return false;
  }
  zip.Close(globalComment);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_zip_seeds <fuzz/corpus folder>\n");
    return 2;
  }
  const std::filesystem::path folder = std::filesystem::path(argv[1]) / "zip_fuzz";
  std::filesystem::create_directories(folder);
  const std::string lines = "000001,2024-01-02,1.0234\r\n000002,2024-01-02,0.9871\r\n";
  // The sets cover a single file, nested folders, a stored and an empty file, non-ASCII names with
  // an entry comment, and one name used twice in the same archive.
  const std::vector<std::vector<Item>> archives = {
      {{u"nav.csv", lines}},
      {{u"data/", ""}, {u"data/2024/", ""}, {u"data/2024/nav.csv", lines}},
      {{u"stored.txt", "kept as it is", 0}, {u"empty.txt", ""}},
      {{u"基金净值.txt", "净值 1.0234", Z_DEFAULT_COMPRESSION, u"说明"}, {u"readme.txt", std::string(300, 'r')}},
      {{u"a.txt", "first"}, {u"b.txt", "second"}, {u"a.txt", "again"}},
  };
  // Serves as both the number in the file name and the index of the set, so it has to follow the
  // order of the list.
  int written = 0;
  for (const auto& items : archives) {
    char name[16];
    std::snprintf(name, sizeof name, "seed%02d", written);
    // Index 3, the set with the Chinese file name, is the one that also gets an archive comment.
    if (!WriteArchive(folder / name, items, written == 3 ? u"归档" : nullptr)) {
      std::fprintf(stderr, "cannot write %s\n", name);
      return 1;
    }
    ++written;
  }
  return 0;
}
