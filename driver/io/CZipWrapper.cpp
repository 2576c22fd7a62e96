#include "driver/io/CZipWrapper.h"

#include <minizip/unzip.h>
#include <zlib.h>

#include <memory>
#include <string>
#include <vector>

#include "driver/io/Directory.h"
#include "driver/threading/String.h"
#include "platform/base/CFile.h"
#include "platform/base/CString.h"
#include "platform/base/PathConvert.h"
#include "platform/base/TextConvert.h"

namespace Qn::Drive::IO::Zip {

namespace {

constexpr unsigned kLevel = 9;
constexpr unsigned kReadChunk = 64 * 1024;
constexpr uLong kUtf8NameFlag = 1u << 11;

using Archive = std::unique_ptr<void, int (*)(unzFile)>;

Archive OpenArchive(const WCHAR* zipPath) {
  return Archive(unzOpen64(ToLinuxPath(CString(zipPath).View()).c_str()), unzClose);
}

struct Entry {
  CString name;  // with '\' separators
  ZPOS64_T size = 0;
};

bool ReadCurrentEntry(unzFile archive, Entry& entry) {
  unz_file_info64 info;
  if (unzGetCurrentFileInfo64(archive, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
    return false;
  std::string name(info.size_filename, '\0');
  if (unzGetCurrentFileInfo64(archive, &info, name.data(), static_cast<uLong>(name.size()), nullptr, 0, nullptr,
                              0) != UNZ_OK)
    return false;
  // Names are in the system code page unless the archive marks them UTF-8.
  entry.name = (info.flag & kUtf8NameFlag) ? FromUtf8(name) : FromAnsi(name);
  entry.name.Replace(u'/', u'\\');
  entry.size = info.uncompressed_size;
  return true;
}

// A name stays below the folder: no root, drive or stream (':'), and no ".." part.
bool IsInsideName(const CString& name) {
  if (name.IsEmpty() || name[0] == u'\\' || name.Find(u':') != -1)
    return false;
  CStringArray parts;
  Str::String::Split(name, u'\\', parts);
  for (int i = 0; i < parts.GetSize(); ++i) {
    if (parts[i] == u"..")
      return false;
  }
  return true;
}

// Writes the current entry's bytes to the destination, replacing it; true
// when the whole entry was written and its checksum matched.
bool ExtractCurrent(unzFile archive, const Entry& entry, const CString& destination) {
  if (unzOpenCurrentFile(archive) != UNZ_OK)
    return false;
  ZPOS64_T written = 0;
  bool ok = true;
  try {
    CFile file(destination, CFile::modeCreate | CFile::modeWrite);
    std::vector<char> chunk(kReadChunk);
    for (int read; ok && (read = unzReadCurrentFile(archive, chunk.data(), kReadChunk)) != 0;) {
      ok = read > 0;
      if (ok) {
        file.Write(chunk.data(), static_cast<UINT>(read));
        written += static_cast<ZPOS64_T>(read);
      }
    }
    file.Close();
  } catch (const CException&) {
    ok = false;
  }
  const bool checked = unzCloseCurrentFile(archive) == UNZ_OK;
  return ok && checked && written == entry.size;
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
  const Archive archive = OpenArchive(zipPath);
  CString root(folder);
  Directory::FormatPath(root);
  if (!archive || !Directory::Create(root))
    return FALSE;
  unz_global_info64 global;
  if (unzGetGlobalInfo64(archive.get(), &global) != UNZ_OK || global.number_entry == 0)
    return FALSE;
  for (ZPOS64_T i = 0; i < global.number_entry; ++i) {
    Entry entry;
    if (i > 0 && unzGoToNextFile(archive.get()) != UNZ_OK)
      return FALSE;
    if (!ReadCurrentEntry(archive.get(), entry) || !IsInsideName(entry.name))
      return FALSE;
    const CString path = root + entry.name;
    const bool made = entry.name[entry.name.GetLength() - 1] == u'\\' ? Directory::Create(path)
                                                                     : ExtractCurrent(archive.get(), entry, path);
    if (!made)
      return FALSE;
  }
  return TRUE;
}

int CZipWrapper::UnZipToFile(const WCHAR* zipPath, const WCHAR* filePath) {
  const Archive archive = OpenArchive(zipPath);
  Entry entry;
  return archive && unzGoToFirstFile(archive.get()) == UNZ_OK && ReadCurrentEntry(archive.get(), entry) &&
         ExtractCurrent(archive.get(), entry, filePath);
}

}  // namespace Qn::Drive::IO::Zip
