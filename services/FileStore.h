#pragma once
// Reading and writing the files of the stand-in's data folder. A file is
// written beside its place and renamed over it, so that a service reading
// it at the same time sees the old content or the new, never half a file.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Qn::Services {

// The whole file; none when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);
// The file's first `size` bytes, fewer when it is shorter; none when it cannot be read.
std::optional<std::string> ReadFileHead(const std::filesystem::path& path, size_t size);

// Writes the content with the missing folders; false when it cannot.
bool WriteWholeFile(const std::filesystem::path& path, std::string_view content);

// The records encoded one after another, as the files hold them.
template <class Record>
std::string Encoded(const std::vector<Record>& records, std::string (*encode)(const Record&)) {
  std::string bytes;
  for (const Record& record : records)
    bytes += encode(record);
  return bytes;
}

// Whether the path, links followed, is a regular file whose real place lies
// inside the folder (its links followed too).
bool IsFileInside(const std::filesystem::path& folder, const std::filesystem::path& path);

// A folder or file name that is a number in decimal without leading zeros.
std::optional<int32_t> NameNumber(const std::string& text);

}  // namespace Qn::Services
