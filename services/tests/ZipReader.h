#pragma once
// Reads a one-entry zip archive with minizip, a reader independent of the
// stand-in's own writer.
#include <unzip.h>

#include <string>

// What minizip finds in the archive: the name and content of its only entry,
// or why not.
inline std::string ReadOnlyEntry(const std::string& path, std::string& name) {
  unzFile zip = unzOpen(path.c_str());
  if (!zip)
    return "<no archive>";
  unz_global_info global{};
  unz_file_info info{};
  char entryName[256] = {};
  std::string content;
  if (unzGetGlobalInfo(zip, &global) != UNZ_OK || global.number_entry != 1 || unzGoToFirstFile(zip) != UNZ_OK ||
      unzGetCurrentFileInfo(zip, &info, entryName, sizeof entryName, nullptr, 0, nullptr, 0) != UNZ_OK ||
      unzOpenCurrentFile(zip) != UNZ_OK) {
    unzClose(zip);
    return "<unreadable>";
  }
  content.resize(info.uncompressed_size);
  const int read = content.empty() ? 0 : unzReadCurrentFile(zip, content.data(), static_cast<unsigned>(content.size()));
  const bool crcGood = unzCloseCurrentFile(zip) == UNZ_OK;  // checks the CRC
  unzClose(zip);
  name = entryName;
  if (read != static_cast<int>(content.size()) || !crcGood)
    return "<bad entry>";
  return content;
}
