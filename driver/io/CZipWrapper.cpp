#include "driver/io/CZipWrapper.h"

#include <zlib.h>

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

}  // namespace Qn::Drive::IO::Zip
