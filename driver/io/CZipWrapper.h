#pragma once
// zlib compression of memory buffers and unpacking of zip archives.
#include <cstdint>

#include "platform/base/Types.h"

namespace Qn::Drive::IO::Zip {

class CZipWrapper {
 public:
  static unsigned CompressBound(unsigned sourceLength);
  // destLength gives the capacity of dest and receives the length written;
  // true when zlib succeeds (compression at level 9).
  static int MemZip(uint8_t* dest, unsigned& destLength, const uint8_t* source, unsigned sourceLength);
  static int MemUnZip(uint8_t* dest, unsigned& destLength, const uint8_t* source, unsigned sourceLength);
  // Unpacks every entry below the folder: a name ending in '/' or '\' makes a
  // folder, any other is extracted as a file. Entry names that could leave
  // the folder (a ".." part, a leading separator, a drive or other ':')
  // fail. True when every entry was made; an archive without entries fails.
  static int UnZipToDir(const WCHAR* zipPath, const WCHAR* folder);
  // Extracts the archive's first entry to filePath.
  static int UnZipToFile(const WCHAR* zipPath, const WCHAR* filePath);
};

}  // namespace Qn::Drive::IO::Zip
