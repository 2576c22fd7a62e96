/*
 * Numbers the start-up files of one folder and serves either the list of them or one file's bytes,
 * as Base64 inside a small XML text. Entries and Answer both count through the same sorted
 * StartupFiles, so an id in the list is the iSeq that fetches that file while the folder stays the
 * same. The service keeps only the folder's name, so each request reads the disk again.
 */
#include "services/DataFileList.h"

#include <zlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "services/Base64.h"
#include "services/FileStore.h"
#include "services/LittleEndian.h"

namespace Qn::Services {

namespace {

namespace fs = std::filesystem;

// A link leading out of the folder is no start-up file: the file route
// refuses it too. Nor is a hidden file: the folder's own notes (its stamp).
std::vector<fs::path> StartupFiles(const std::string& folder) {
  std::vector<fs::path> files;
  // With the error code, a folder that cannot be opened gives an empty list instead of an
  // exception.
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder, error))
    if (const std::string name = entry.path().filename().string();
        name.size() < 240 && name[0] != '.' && IsFileInside(folder, entry.path()))
      files.push_back(entry.path());
  // Directory iteration has no fixed order; the ids are positions, so they need this sort.
  std::sort(files.begin(), files.end());
  return files;
}

std::optional<std::string> ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in)
    return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

std::string DataFileListBytes(const std::vector<DataFileEntry>& entries) {
  std::string bytes(1, '\0');
  AppendLittleEndian<int32_t>(bytes, static_cast<int32_t>(entries.size()));
  AppendLittleEndian<int32_t>(bytes, 0);
  for (const DataFileEntry& entry : entries) {
    AppendLittleEndian<int32_t>(bytes, entry.id);
    // The cut to 255 leaves at least one zero byte at the end of the 256-byte field.
    std::string name = entry.name.substr(0, 255);
    name.resize(256, '\0');
    bytes += name;
    AppendLittleEndian<int32_t>(bytes, entry.version);
    AppendLittleEndian<int32_t>(bytes, entry.size);
  }
  return bytes;
}

std::string Base64Reply(const std::string& bytes) {
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<base64Binary>" + Base64Encode(bytes) + "</base64Binary>";
}

DataFileListService::DataFileListService(std::string dataFolder) : m_dataFolder(std::move(dataFolder)) {}

std::vector<DataFileEntry> DataFileListService::Entries() const {
  std::vector<DataFileEntry> entries;
  if (m_dataFolder.empty())
    return entries;
  int32_t id = 0;
  for (const fs::path& file : StartupFiles(m_dataFolder)) {
    // Counted before the read, so an unreadable file leaves a gap instead of shifting later ids:
    // if the second of three fails, 1 and 3 are listed and still match Answer.
    ++id;
    const auto bytes = ReadAll(file);
    if (!bytes)
      continue;
    const uLong sum = crc32(0, reinterpret_cast<const Bytef*>(bytes->data()), static_cast<uInt>(bytes->size()));
    // Clearing the top bit keeps the version from being negative and setting the lowest keeps it
    // from being 0: a checksum of 0x80000000 gives 1.
    entries.push_back({id, "System\\" + file.filename().string(), static_cast<int32_t>((sum & 0x7FFFFFFF) | 1),
                       static_cast<int32_t>(bytes->size())});
  }
  return entries;
}

std::optional<ScriptedAnswer> DataFileListService::Answer(const std::string& path, const Query& query) const {
  constexpr std::string_view kSuffix = "/GetFile";
  // The length test comes first, since the subtraction would wrap on a shorter path.
  if (path.size() < kSuffix.size() || path.compare(path.size() - kSuffix.size(), kSuffix.size(), kSuffix) != 0)
    return std::nullopt;
  int32_t seq = 0;
  if (!ReadParam<int32_t>(query, "iSeq", seq, std::nullopt))
    return StatusOnly(400);
  std::optional<std::string> bytes;
  if (seq == kDataFileListSeq) {
    bytes = DataFileListBytes(Entries());
  } else if (seq >= 1) {
    const std::vector<fs::path> files = StartupFiles(m_dataFolder);
    // Numbers start at 1: of three files, 3 reads files[2], while 4 leaves the bytes unset and
    // ends as a 404. An empty file is still answered, with empty content.
    if (static_cast<size_t>(seq) <= files.size())
      bytes = ReadAll(files[static_cast<size_t>(seq) - 1]);
  }
  if (!bytes)
    return StatusOnly(404);
  ScriptedAnswer answer;
  answer.headers = {{"Content-Type", "text/xml; charset=utf-8"}};
  answer.body = Base64Reply(*bytes);
  return answer;
}

}  // namespace Qn::Services
