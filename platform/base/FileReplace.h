#pragma once
// Replacing a file in one step: write a new file beside it, then rename it
// over the old one, so that a failure in between leaves the old file whole.
#include <sys/types.h>

#include <cstddef>
#include <string>

#include "platform/base/CString.h"
#include "platform/base/Types.h"

constexpr DWORD MOVEFILE_REPLACE_EXISTING = 0x00000001;

// Creates an empty file that did not exist, in the folder of path and named
// after it; returns its path (in Linux form, which the path functions take),
// or the empty text when none can be created.
CString CreateFileBeside(LPCTSTR path);
// The same for a Linux path: opens the new file, created with the mode (the
// umask applies), for writing and sets `created` to its path. Returns the
// descriptor, which the caller closes, or -1.
int OpenFileBeside(const std::string& linuxPath, mode_t mode, std::string& created);
// Renames the file; with MOVEFILE_REPLACE_EXISTING an existing newPath that
// is not a folder is replaced in the same step, otherwise it makes it fail.
BOOL MoveFileEx(LPCTSTR existingPath, LPCTSTR newPath, DWORD flags);

// A new file beside a Linux target that takes the target's place only when
// committed; unless Commit succeeds it is removed with this object.
class ReplacementFile {
 public:
  // Created with the mode (the umask applies); see IsOpen.
  explicit ReplacementFile(std::string linuxTarget, mode_t mode = 0666);
  ~ReplacementFile();
  ReplacementFile(const ReplacementFile&) = delete;
  ReplacementFile& operator=(const ReplacementFile&) = delete;

  // False when no file could be created (a missing folder).
  bool IsOpen() const { return m_fd != -1; }
  int Descriptor() const { return m_fd; }
  // The Linux path of the new file.
  const std::string& Path() const { return m_path; }
  // Appends every byte, or returns false.
  bool Write(const void* data, size_t size);
  // Flushes the new file to the disk, closes it, renames it over the target
  // (never over a folder) and flushes the folder; false when a step fails.
  // After a failed folder flush the target already holds the new file.
  bool Commit();

 private:
  std::string m_target;
  std::string m_path;
  int m_fd = -1;
  bool m_committed = false;
};
