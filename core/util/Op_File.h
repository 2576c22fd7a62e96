#pragma once
// File and folder operations on Windows-form paths, reached through
// Commonality::File(). Failures are reported by the result only.
#include <cstdint>

#include "platform/base/CFile.h"
#include "platform/base/CFileStatus.h"
#include "platform/base/CString.h"
#include "platform/base/Types.h"

namespace Qn::Core {

class Op_File {
 public:
  // A file or a folder of that name exists.
  bool IsFileExist(CString path);
  // The program's folder, ending in a backslash.
  CString GetProcessPath();
  // Creates the folder and its missing parents; true when it exists afterwards.
  bool CreatePath(CString path);
  // The folder holds an entry other than "." and ".." matching the pattern.
  bool IsDirectoryHasFile(CString directory, CString pattern);
  // Copies count bytes (0: the rest) from the source's position; the bytes copied.
  uint64_t CopyFileToFile(CFile& to, CFile& from, uint64_t count);
  bool GetFileStatus(CString path, CFileStatus& status);

  // Deletes one file (a symbolic link itself, never its target); false for a
  // missing path, a folder or a failed deletion.
  bool QNDeleteFile(CString path);
  // The file folder + name, joined as they are.
  bool QNDeleteFile(CString folder, CString name);
  // Deletes the files (not folders) matching a folder and wildcard; always true.
  bool QNDeleteFiles(CString pattern);
  // Deletes the folder and everything below it, except read-only entries,
  // which keep their folders and make the result false. A missing folder is
  // true. Symbolic links are deleted, never followed; the current folder of
  // the process is never changed.
  bool DeletePath(CString folder);

  // Replaces an existing destination with the source, repeat times, with a
  // wait of three seconds after each copy. The destination is replaced in one
  // step, so a failed copy leaves it as it was. False when the source or the
  // destination is missing; true for a repeat of 0 or less.
  bool QNCopyFile(CString destination, CString source, int repeat);
  // QNCopyFile (three times) of every file of the source folder matching the
  // pattern onto the file of that name in the destination folder; the number
  // of files copied.
  int QNCopyFiles(CString destinationFolder, CString sourceFolder, CString pattern);

  // Writes the text in the 8-bit code page (CP936), replacing the file or
  // appending to it.
  bool WriteStringToFile(const CString& path, const CString& text, bool append);
  // Reads the file as 8-bit text up to its first zero byte.
  bool ReadStringFromFile(const CString& path, CString& text);

  // Open the file, trying attempts times in all (at least once) with the wait
  // between tries: the same each time, or growing (wait, 2 x wait, ...).
  bool IntervalRetryOpenCFile(CFile& file, CString path, UINT flags, int attempts, UINT wait);
  bool AutoRetryOpenCFile(CFile& file, CString path, UINT flags, int attempts, UINT wait);

  // Sends every message waiting in the calling thread's queue to its window;
  // messages without a window are dropped.
  void HandleMesssageLoop();
};

}  // namespace Qn::Core
