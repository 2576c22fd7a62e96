/*
 * Compresses and expands memory buffers in one zlib call each, and unpacks zip archives through
 * Unzip. An archive on disk is opened by its path; one in memory is shown to minizip through
 * callbacks built around a MemoryArchive, whose position moves with each read and seek. The
 * unpacking methods chain their steps with &&, so the first failure skips the rest and becomes the
 * result.
 */
#include "driver/io/CZipWrapper.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

#include "core/zip/Unzip.h"
#include "driver/io/Directory.h"
#include "platform/base/CString.h"
#include "platform/base/TextConvert.h"

namespace Qn::Drive::IO::Zip {

namespace {

constexpr unsigned kLevel = 9;
constexpr uLong kUtf8NameFlag = 1u << 11;

// Names are in the system code page unless the archive marks them UTF-8; an
// empty name makes nothing.
std::optional<CString> EntryName(const std::string& stored, const unz_file_info& info) {
  if (stored.empty())
    return std::nullopt;
  return (info.flag & kUtf8NameFlag) ? FromUtf8(stored) : FromAnsi(stored);
}

// An archive in memory as minizip's file: the archive is the one "file" it opens.
struct MemoryArchive {
  const uint8_t* bytes;
  uLong size;
  // Stays within 0 and size, so that size - position in ReadMemory cannot wrap.
  uLong position = 0;
};

voidpf ZCALLBACK OpenMemory(voidpf archive, const char*, int mode) {
  // The opaque pointer of the function table is returned as the stream, which is how the read,
  // tell and seek callbacks get at the MemoryArchive.
  return (mode & ZLIB_FILEFUNC_MODE_WRITE) ? nullptr : archive;
}

uLong ZCALLBACK ReadMemory(voidpf, voidpf stream, void* buffer, uLong size) {
  auto& archive = *static_cast<MemoryArchive*>(stream);
  // A read beyond the end is cut short: with 100 bytes and position 90, a request for 20 copies 10
  // and returns 10.
  const uLong count = std::min(size, archive.size - archive.position);
  std::memcpy(buffer, archive.bytes + archive.position, count);
  archive.position += count;
  return count;
}

uLong ZCALLBACK WriteNothing(voidpf, voidpf, const void*, uLong) { return 0; }

long ZCALLBACK TellMemory(voidpf, voidpf stream) {
  return static_cast<long>(static_cast<MemoryArchive*>(stream)->position);
}

long ZCALLBACK SeekMemory(voidpf, voidpf stream, uLong offset, int origin) {
  auto& archive = *static_cast<MemoryArchive*>(stream);
  uLong base = 0;
  if (origin == ZLIB_FILEFUNC_SEEK_CUR)
    base = archive.position;
  else if (origin == ZLIB_FILEFUNC_SEEK_END)
    base = archive.size;
  else if (origin != ZLIB_FILEFUNC_SEEK_SET)
    return -1;
  // Comparing with the bytes behind base avoids a sum that could wrap. With size 100 and position
  // 40, a relative offset of 60 lands on the end and 61 fails.
  if (offset > archive.size - base)
    return -1;
  archive.position = base + offset;
  return 0;
}

int ZCALLBACK CloseMemory(voidpf, voidpf) { return 0; }

int ZCALLBACK MemoryError(voidpf, voidpf) { return 0; }

}  // namespace

unsigned CZipWrapper::CompressBound(unsigned sourceLength) {
  return static_cast<unsigned>(compressBound(sourceLength));
}

int CZipWrapper::MemZip(uint8_t* dest, unsigned& destLength, const uint8_t* source, unsigned sourceLength) {
  uLongf length = destLength;
  if (compress2(dest, &length, source, sourceLength, kLevel) != Z_OK)
    return FALSE;
  destLength = static_cast<unsigned>(length);
  return TRUE;
}

int CZipWrapper::MemUnZip(uint8_t* dest, unsigned& destLength, const uint8_t* source, unsigned sourceLength) {
  // zlib wants a uLongf, which can be wider than unsigned, so a local carries the length. On
  // failure destLength still holds the capacity.
  uLongf length = destLength;
  if (uncompress(dest, &length, source, sourceLength) != Z_OK)
    return FALSE;
  destLength = static_cast<unsigned>(length);
  return TRUE;
}

int CZipWrapper::UnZipToDir(const WCHAR* zipPath, const WCHAR* folder) {
  MorLib::Compress::Unzip archive;
  CString root(folder);
  Directory::FormatPath(root);
  return archive.Open(zipPath) && Directory::Create(root) && archive.ExtractAll(root, EntryName);
}

int CZipWrapper::UnZipToFile(const WCHAR* zipPath, const WCHAR* filePath) {
  MorLib::Compress::Unzip archive;
  return archive.Open(zipPath) && archive.GoToFirstFile() && archive.ExtractCurrentFile(filePath);
}

int CZipWrapper::UnZipToFile(const uint8_t* archive, unsigned size, const WCHAR* filePath) {
  if (!archive)
    return FALSE;
  // Declared before unzip, memory and functions are destroyed after it, so the pointers it works
  // with stay valid for its whole life.
  MemoryArchive memory{archive, size};
  zlib_filefunc_def functions{OpenMemory, ReadMemory, WriteNothing, TellMemory,
                              SeekMemory, CloseMemory, MemoryError, &memory};
  MorLib::Compress::Unzip unzip;
  return unzip.Open(u"", &functions) && unzip.GoToFirstFile() && unzip.ExtractCurrentFile(filePath);
}

}  // namespace Qn::Drive::IO::Zip
