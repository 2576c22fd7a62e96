#pragma once
// zlib compression of memory buffers and unpacking of zip archives (through
// MorLib::Compress::Unzip, which replaces a file only with a checked entry).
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
  // folder, any other is extracted as a file. Empty entry names, and those
  // that could leave the folder (a ".." part, a leading separator, a drive or
  // other ':', a zero), fail. True when every entry was made; an archive
  // without entries fails. A damaged entry leaves its target as it was.
  static int UnZipToDir(const WCHAR* zipPath, const WCHAR* folder);
  // Extracts the archive's first entry to filePath, replacing it only when
  // the entry is whole and its CRC matches.
  static int UnZipToFile(const WCHAR* zipPath, const WCHAR* filePath);
  // The same for an archive held in memory.
  static int UnZipToFile(const uint8_t* archive, unsigned size, const WCHAR* filePath);
};

}  // namespace Qn::Drive::IO::Zip
