#pragma once
// Zip archives written with minizip for the tests, entry by entry.
#include <gtest/gtest.h>
#include <minizip/zip.h>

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
