/*
 * Works on files and folders by path and keeps no state between calls. Wildcard deletion, folder
 * removal and wildcard copying walk their entries through ForEachEntry, whose visitor decides by
 * its return value whether the walk goes on. EntryAttributes is asked before a deletion, so that
 * folders take another route than files. QNCopyFile fills a temporary file before it replaces the
 * destination, and QNCopyFiles calls it for each matching file. Both retrying opens share
 * RetryOpen and differ only in how the pause grows.
 */
#include "core/util/Op_File.h"

#include <algorithm>
#include <vector>

#include "core/base/OS.h"
#include "platform/base/CFileFind.h"
#include "platform/base/FileContent.h"
#include "platform/base/FileReplace.h"
#include "platform/base/FileSystem.h"
#include "platform/base/ProgramFolder.h"
#include "platform/base/TextConvert.h"
#include "platform/base/Thread.h"
#include "platform/gui/MessageQueue.h"

namespace Qn::Core {

namespace {

// Milliseconds, slept after each successful pass including the last, so a repeat of 3 takes at
// least nine seconds.
constexpr DWORD kCopyWait = 3000;

// The attributes of the entry itself (a link is not followed); 0 when missing.
DWORD EntryAttributes(const CString& path) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  return GetFileAttributesEx(path, &data) ? data.dwFileAttributes : 0;
}

// The folder part of a pattern, with its separator.
CString FolderOf(const CString& pattern) {
  const int separator = std::max(pattern.ReverseFind(u'\\'), pattern.ReverseFind(u'/'));
  return pattern.Left(separator + 1);
}

// Calls visit with the path of every entry (not "." or "..") matching the
// pattern; stops and returns false when visit does.
template <class Visit>
bool ForEachEntry(const CString& pattern, Visit visit) {
  const CString folder = FolderOf(pattern);
  CFileFind finder;
  for (BOOL more = finder.FindFile(pattern); more;) {
    // FindFile only starts the search; this call loads the entry to be read and tells whether
    // another follows. The last entry therefore arrives with more already false and must still be
    // visited.
    more = finder.FindNextFile();
    if (!finder.IsDots() && !visit(folder + finder.GetFileName()))
      return false;
  }
  return true;
}

bool RetryOpen(CFile& file, const CString& path, UINT flags, int attempts, UINT wait, bool growing) {
  if (file.Open(path, flags))
    return true;
  for (int i = 1; i < attempts; ++i) {
    // Widened before multiplying so that a long wait cannot wrap in 32 bits. With a wait of 1000
    // and 4 attempts the growing pauses are 1000, 2000 and 3000.
    const uint64_t pause = growing ? static_cast<uint64_t>(i) * wait : wait;
    Sleep(static_cast<DWORD>(std::min<uint64_t>(pause, UINT32_MAX)));
    if (file.Open(path, flags))
      return true;
  }
  return false;
}

}  // namespace

bool Op_File::IsFileExist(CString path) { return GetFileAttributes(path) != INVALID_FILE_ATTRIBUTES; }

CString Op_File::GetProcessPath() { return GetProgramFolder(); }

bool Op_File::CreatePath(CString path) { return MorLib::OS::CreatePath(path); }

bool Op_File::IsDirectoryHasFile(CString directory, CString pattern) {
  return MorLib::OS::IsDirectoryHasFile(directory, pattern);
}

uint64_t Op_File::CopyFileToFile(CFile& to, CFile& from, uint64_t count) {
  return MorLib::OS::CopyFileToFile(to, from, count);
}

bool Op_File::GetFileStatus(CString path, CFileStatus& status) { return ::GetFileStatus(path, status) != FALSE; }

bool Op_File::QNDeleteFile(CString path) {
  const DWORD attributes = EntryAttributes(path);
  if (attributes == 0 || (attributes & FILE_ATTRIBUTE_DIRECTORY))
    return false;
  try {
    // Remove reports failure by throwing, which is turned into the plain false that callers test.
    CFile::Remove(path);
    return true;
  } catch (const CFileException&) {
    return false;
  }
}

bool Op_File::QNDeleteFile(CString folder, CString name) { return QNDeleteFile(folder + name); }

bool Op_File::QNDeleteFiles(CString pattern) {
  ForEachEntry(pattern, [this](const CString& path) {
    if (!(EntryAttributes(path) & FILE_ATTRIBUTE_DIRECTORY))
      QNDeleteFile(path);
    // Going on regardless of the deletion's result keeps one locked file from sparing the matches
    // after it.
    return true;
  });
  return true;
}

bool Op_File::DeletePath(CString folder) {
  if (EntryAttributes(folder) == 0)
    return true;
  // Only a real folder is entered; a link is an entry like a file.
  const bool emptied = ForEachEntry(FormatString(u"%s\\*.*", folder), [this](const CString& path) {
    const DWORD attributes = EntryAttributes(path);
    if (attributes & FILE_ATTRIBUTE_READONLY)
      return true;
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) ? DeletePath(path) : QNDeleteFile(path);
  });
  // RemoveDirectory takes only an empty folder, so a read-only entry that was passed over above
  // makes the result false here, although the walk itself completed.
  return emptied && RemoveDirectory(folder);
}

bool Op_File::QNCopyFile(CString destination, CString source, int repeat) {
  if (!IsFileExist(source))
    return false;
  for (int i = 0; i < repeat; ++i) {
    if (!IsFileExist(destination))
      return false;
    // Copied beside the destination and renamed over it in one step.
    const CString copy = CreateFileBeside(destination);
    if (copy.IsEmpty())
      return false;
    // FALSE allows writing over a file already standing at the temporary path. The destination is
    // touched only by the move, after the copy has succeeded; if either step fails, the temporary
    // is deleted.
    if (!CopyFile(source, copy, FALSE) || !MoveFileEx(copy, destination, MOVEFILE_REPLACE_EXISTING)) {
      QNDeleteFile(copy);
      return false;
    }
    Sleep(kCopyWait);
  }
  return true;
}

int Op_File::QNCopyFiles(CString destinationFolder, CString sourceFolder, CString pattern) {
  if (!IsFileExist(destinationFolder) || !IsFileExist(sourceFolder))
    return 0;
  int copied = 0;
  ForEachEntry(FormatString(u"%s\\%s", sourceFolder, pattern), [&](const CString& path) {
    if (!(EntryAttributes(path) & FILE_ATTRIBUTE_DIRECTORY)) {
      const CString name = path.Mid(path.ReverseFind(u'\\') + 1);
      // Only names already present in the destination folder are replaced and counted, because
      // QNCopyFile refuses a missing destination. Each success sleeps nine seconds, so five files
      // take at least 45.
      if (QNCopyFile(FormatString(u"%s\\%s", destinationFolder, name), path, 3))
        ++copied;
    }
    return true;
  });
  return copied;
}

bool Op_File::WriteStringToFile(const CString& path, const CString& text, bool append) {
  const std::string bytes = ToAnsi(text.View());
  CFile file;
  // modeCreate alone empties an existing file; modeNoTruncate keeps its content, and the seek
  // below then places the new bytes after it.
  const UINT keep = append ? static_cast<UINT>(CFile::modeNoTruncate) : 0;
  if (!file.Open(path, CFile::modeCreate | CFile::modeWrite | keep))
    return false;
  if (append)
    file.SeekToEnd();
  file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
  file.Close();
  return true;
}

bool Op_File::ReadStringFromFile(const CString& path, CString& text) {
  std::vector<BYTE> content;
  if (!ReadFileContent(path, content))
    return false;
  // Without a zero byte the search stops at the end and the whole file is taken; the bytes "ab",
  // 0, "cd" give "ab".
  const auto end = std::find(content.begin(), content.end(), BYTE{0});
  text = FromAnsi(std::string_view(reinterpret_cast<const char*>(content.data()), end - content.begin()));
  return true;
}

bool Op_File::IntervalRetryOpenCFile(CFile& file, CString path, UINT flags, int attempts, UINT wait) {
  return RetryOpen(file, path, flags, attempts, wait, false);
}

bool Op_File::AutoRetryOpenCFile(CFile& file, CString path, UINT flags, int attempts, UINT wait) {
  return RetryOpen(file, path, flags, attempts, wait, true);
}

void Op_File::HandleMesssageLoop() {
  MSG msg;
  // PM_REMOVE takes each message off the queue; left there, the same one would be found again and
  // the loop would not end.
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.hwnd)
      SendMessage(msg.hwnd, msg.message, msg.wParam, msg.lParam);
  }
}

}  // namespace Qn::Core
