#pragma once
// Whole-file and line reading and writing on Windows-form paths. Nothing
// here throws: every error becomes a false or null result. Buffers come from
// the arena (GLMem) with one reference that the caller owns: it returns them
// with GLMem::ReBuf or hands them to a MemSlice with Takeover.
#include <cstdint>

#include "platform/base/CException.h"
#include "platform/base/CString.h"
#include "platform/base/CStringArray.h"
#include "platform/base/CTime.h"
#include "platform/base/Types.h"

namespace Qn::Drive::IO {

enum FileTime { CreationTime = 0, LastAccessTime = 1, LastWriteTime = 2 };

// What GetStatus reports of a file or folder.
struct FileStatus {
  CTime m_ctime;  // creation
  CTime m_mtime;  // last write
  CTime m_atime;  // last access
  uint64_t m_size = 0;
  DWORD m_attribute = 0;  // FILE_ATTRIBUTE_* of platform/base/FileSystem.h
  CString m_szFullName;   // the path as given
};

class File {
 public:
  // Creates the file (emptied when it exists); with newOnly an existing file fails.
  static int Create(const WCHAR* path, int newOnly);
  // True for an existing file or folder.
  static int Exists(const WCHAR* path);
  static int Delete(const WCHAR* path);
  // The destination comes first; without overwrite an existing one fails.
  static int Copy(const WCHAR* destination, const WCHAR* source, int overwrite);

  // The whole file; null with size 0 when it cannot be opened or read, is
  // empty or 4 GB or larger, or the arena has no room. The last two are
  // logged with the path and the size.
  static uint8_t* ReadAllBytes(const WCHAR* path, unsigned& size);
  // count bytes from offset; null unless the file holds all of them (no
  // buffer for them is logged as above).
  static uint8_t* ReadBytes(const WCHAR* path, unsigned count, unsigned offset);
  // The lines of an 8-bit (CP936) text file without their CR LF or LF ends.
  static int ReadLines(const WCHAR* path, CStringArray& lines);
  // A UTF-16LE file, each line followed by LF (a CR before the LF stays, so
  // does a byte-order mark).
  static int ReadAllText(const WCHAR* path, CString& text);

  // Create or empty the file, then write the bytes or the text (UTF-16LE
  // without byte-order mark).
  static int WriteBytes(const WCHAR* path, const uint8_t* data, unsigned length);
  static int WriteText(const WCHAR* path, const WCHAR* text);
  // Appends to an existing file; a missing one fails.
  static int AppendBytes(const WCHAR* path, const uint8_t* data, unsigned length);
  // Appends UTF-16LE text; a missing file is created.
  static int AppendText(const WCHAR* path, const WCHAR* text);

  // False for another which, or a missing file.
  static int GetTime(const WCHAR* path, FileTime which, CTime& time);
  static int GetStatus(const WCHAR* path, FileStatus& status);
  // 0 for a missing file.
  static uint64_t GetSize(const WCHAR* path);

  // The message of an exception, at most 256 characters; empty for null.
  static void CatchException(const CException* e, CString& text);
  // The same into a buffer of size characters, terminator included.
  static void CatchException(const CException* e, WCHAR* buffer, unsigned size);
};

}  // namespace Qn::Drive::IO
