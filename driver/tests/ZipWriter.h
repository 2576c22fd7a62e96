#pragma once
// Zip archives written with minizip for the tests, entry by entry.
#include <gtest/gtest.h>
#include <minizip/zip.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

struct ZipEntry {
  std::string name;  // as stored: CP936 bytes unless utf8
  std::string content;
  bool utf8 = false;
};

inline void WriteZip(const std::string& path, const std::vector<ZipEntry>& entries) {
  zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
  ASSERT_NE(zip, nullptr);
  for (const ZipEntry& entry : entries) {
    const zip_fileinfo info{};
    const uLong flags = entry.utf8 ? 1u << 11 : 0;
    ASSERT_EQ(zipOpenNewFileInZip4(zip, entry.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                   Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY,
                                   nullptr, 0, 0, flags),
              ZIP_OK);
    zipWriteInFileInZip(zip, entry.content.data(), static_cast<unsigned>(entry.content.size()));
    zipCloseFileInZip(zip);
  }
  zipClose(zip, nullptr);
}

// The bytes of an archive of the entries, written through a scratch file
// that is removed again.
inline std::string ZipBytes(const std::string& scratchPath, const std::vector<ZipEntry>& entries) {
  WriteZip(scratchPath, entries);
  std::ifstream in(scratchPath, std::ios::binary);
  std::string bytes(std::istreambuf_iterator<char>(in), {});
  in.close();
  std::filesystem::remove(scratchPath);
  return bytes;
}
