#pragma once
// Reading and extracting zip archives with minizip: UTF-16 paths and entry
// names become the library's 8-bit texts (names in the 8-bit code page,
// CP936). Extraction goes through one reusable copy buffer, writes a new file
// that replaces the target only when the whole entry was read and checked,
// and never writes outside the destination folder.
#include <minizip/unzip.h>

#include <optional>
#include <string>

#include "core/zip/CopyBuffer.h"
#include "platform/base/CString.h"
#include "platform/base/Types.h"

namespace MorLib::Compress {

class Unzip {
 public:
  Unzip() = default;
  virtual ~Unzip();
  Unzip(const Unzip&) = delete;
  Unzip& operator=(const Unzip&) = delete;

  // The first entry becomes current. Only on a closed object.
  bool Open(LPCTSTR path, zlib_filefunc_def* functions = nullptr);
  bool IsOpen() const { return m_unzip != nullptr; }
  virtual void Close();

  bool GetGlobalInfo(unz_global_info* info);
  // 0 when the archive cannot tell.
  int GetGlobalCount();
  bool GetGlobalComment(char* comment, uLong size);
  bool GoToFirstFile();
  bool GoToNextFile();
  // caseSensitivity: 1 exact, 2 any case, 0 the library's default.
  bool FindFile(LPCTSTR name, int caseSensitivity);
  // The current entry's information; its name and comment cut to the
  // buffers' sizes (in characters, a zero included), the extra field to its
  // size in bytes. A null buffer of size 0 receives nothing; on failure the
  // buffers are untouched.
  bool GetCurrentFileInfo(unz_file_info* info, LPTSTR name, uint32_t nameSize, void* extra, uint32_t extraSize,
                          LPTSTR comment, uint32_t commentSize);
  bool GetFilePosition(unz_file_pos* position);
  bool GoToFilePosition(unz_file_pos* position);

  bool OpenCurrentFile(int* method = nullptr, int* level = nullptr, bool raw = false, const char* password = nullptr);
  // Bytes read, 0 at the end of the entry, negative on error.
  int ReadCurrentFile(void* buffer, uint32_t length);
  // False also when a completely read entry fails its CRC.
  bool CloseCurrentFile();
  uint32_t GetCurrentFilePosition();
  bool EndOfCurrentFile();
  int GetLocalExtraField(void* buffer, uint32_t length);

  // Writes the current entry to the target, replacing it only when every byte
  // was read and the CRC matched; a failure leaves the target as it was. Of
  // the entry's attributes only read-only is applied.
  bool ExtractCurrentFile(LPCTSTR target);
  // FindFile (name, 0), then ExtractCurrentFile.
  bool ExtractFile(LPCTSTR name, LPCTSTR target);
  // Every entry into the destination (a folder path ending in a backslash),
  // as ExtractAll with names in the 8-bit code page.
  bool ExTractWholeZip(LPCTSTR destination);

  // How ExtractAll names an entry from the bytes stored as its name and its
  // information; no name refuses the entry.
  using EntryName = std::optional<CString> (*)(const std::string& stored, const unz_file_info& info);
  // Every entry below the folder, which exists: a name ending in '\' or '/'
  // makes a folder, any other a file. A refused name, or one that could leave
  // the folder (a leading separator, a ':' of a drive or stream, a ".." part,
  // a zero), fails the extraction, as does an archive without entries; the
  // entries made before stay.
  bool ExtractAll(LPCTSTR folder, EntryName name);

 private:
  // The current entry's information with its whole name.
  bool CurrentEntry(unz_file_info& info, CString* name, CString* comment);
  // The same with the name's bytes as stored.
  bool CurrentEntry(unz_file_info& info, std::string& stored, std::string* comment);
  // ExtractCurrentFile to a Linux path, with the entry's information.
  bool ExtractTo(const std::string& target, const unz_file_info& info);

  unzFile m_unzip = nullptr;
  CopyBuffer m_buffer;
};

}  // namespace MorLib::Compress
