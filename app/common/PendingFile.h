#pragma once
// The file a download fills while its reply comes in. Its bytes count only
// once committed, so that a failed request leaves the file as it was: a new
// file's bytes wait in a file beside it that takes its place on Commit, and
// bytes appended to a file are cut off again unless committed.
#include <sys/types.h>

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "platform/base/CString.h"
#include "platform/base/FileReplace.h"
#include "platform/base/HResult.h"

namespace Qn::App {

class PendingFile {
 public:
  // Nothing is touched before the first Write or Commit.
  PendingFile(const CString& path, bool append);
  // Drops the bytes not committed.
  ~PendingFile();
  PendingFile(const PendingFile&) = delete;
  PendingFile& operator=(const PendingFile&) = delete;

  // Appends the bytes, creating the file's missing folders first. S_OK, or
  // the failure to prepare, open or write.
  HRESULT Write(std::string_view bytes);
  // Drops the bytes written so far.
  void Restart();
  // Makes the bytes written the file's: creates it, or truncates it, or with
  // `append` extends it at its end. S_OK, or the failure.
  HRESULT Commit();
  // The bytes written since the start or the last Restart.
  size_t Written() const { return m_written; }

 private:
  HRESULT Open();

  std::string m_path;  // in Linux form
  bool m_append;
  std::unique_ptr<ReplacementFile> m_replacement;  // the new file's bytes
  int m_fd = -1;                                   // the file appended to
  bool m_created = false;                          // ... did not exist before
  off_t m_kept = 0;                                // ... and its length before
  size_t m_written = 0;
  bool m_committed = false;
};

}  // namespace Qn::App
