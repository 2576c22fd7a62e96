/*
 * Copies data between open files, creates chains of folders and looks for entries in a folder. The
 * copy advances both files' positions. CreatePath works from the outermost folder inwards and
 * stops at the first one that cannot be made.
 */
#include "core/base/OS.h"

#include <algorithm>
#include <vector>

#include "platform/base/CFileFind.h"
#include "platform/base/FileSystem.h"

namespace MorLib::OS {

namespace {

constexpr uint64_t kCopyBufferSize = 40960;

bool Exists(const CString& path) { return GetFileAttributes(path) != INVALID_FILE_ATTRIBUTES; }

bool EnsureFolder(const CString& path) {
  if (!Exists(path))
    CreateDirectory(path);
  // Asked again instead of using CreateDirectory's result, so a folder another process made
  // meanwhile counts as success.
  return Exists(path);
}

}  // namespace

uint64_t CopyFileToFile(CFile& to, CFile& from, uint64_t count) {
  if (count == 0)
    count = from.GetLength() - from.GetPosition();
  std::vector<char> buffer(kCopyBufferSize);
  uint64_t copied = 0;
  while (copied < count) {
    // A count of 100000 goes as 40960, 40960 and 18080 bytes.
    const UINT read = from.Read(buffer.data(), static_cast<UINT>(std::min(kCopyBufferSize, count - copied)));
    if (read == 0)
      return copied;
    to.Write(buffer.data(), read);
    copied += read;
  }
  return count;
}

bool CreatePath(CString path) {
  if (Exists(path))
    return true;
  // For C:\a\b the loop handles C: and C:\a; the full path is left to the final call.
  for (int separator = path.Find(u'\\'); separator != -1; separator = path.Find(u'\\', separator + 1)) {
    if (!EnsureFolder(path.Left(separator)))
      return false;
  }
  return EnsureFolder(path);
}

bool IsDirectoryHasFile(CString directory, CString pattern) {
  if (!directory.IsEmpty() && directory[directory.GetLength() - 1] != u'\\')
    directory += u'\\';
  CFileFind finder;
  BOOL more = finder.FindFile(directory + pattern);
  while (more) {
    // IsDots speaks of the entry just fetched, so FindNextFile must come first.
    more = finder.FindNextFile();
    if (!finder.IsDots())
      return true;
  }
  return false;
}

}  // namespace MorLib::OS
