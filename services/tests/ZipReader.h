#pragma once
// Reads zip archives with minizip, a reader independent of the stand-in's
// own writer.
#include <unzip.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

// Every entry of the archive in order, as its name and content; none when
// minizip cannot read one whole with a good checksum.
inline std::optional<std::vector<std::pair<std::string, std::string>>> ReadEntries(const std::string& path) {
  unzFile zip = unzOpen(path.c_str());
  if (!zip)
    return std::nullopt;
  std::vector<std::pair<std::string, std::string>> entries;
  for (int step = unzGoToFirstFile(zip); step != UNZ_END_OF_LIST_OF_FILE; step = unzGoToNextFile(zip)) {
    unz_file_info info{};
    char name[256] = {};
    if (step != UNZ_OK || unzGetCurrentFileInfo(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK ||
        unzOpenCurrentFile(zip) != UNZ_OK) {
      unzClose(zip);
      return std::nullopt;
    }
    std::string content(info.uncompressed_size, '\0');
    const int read =
        content.empty() ? 0 : unzReadCurrentFile(zip, content.data(), static_cast<unsigned>(content.size()));
    const bool crcGood = unzCloseCurrentFile(zip) == UNZ_OK;  // checks the CRC
    if (read != static_cast<int>(content.size()) || !crcGood) {
      unzClose(zip);
      return std::nullopt;
    }
    entries.emplace_back(name, std::move(content));
  }
  unzClose(zip);
  return entries;
}

// The content of the archive's only entry, with its name; a marker text
// when it holds another number of entries or cannot be read.
inline std::string ReadOnlyEntry(const std::string& path, std::string& name) {
  const auto entries = ReadEntries(path);
  if (!entries || entries->size() != 1)
    return "<not one readable entry>";
  name = entries->front().first;
  return entries->front().second;
}
