#pragma once
// One running program per program folder (the terminal) or per user (the
// updater): an exclusive flock on a lock file in the user's runtime folder
// ($XDG_RUNTIME_DIR, else the user's cache folder), named after the program
// folder or by the program. The lock belongs to the open
// file, so it ends with the process however it ends: no stale lock survives
// a crash. An owner that ends normally removes the file.
#include <string>
#include <string_view>

#include "platform/base/CString.h"

namespace Qn::App {

class SingleInstance {
 public:
  explicit SingleInstance(const CString& programFolder);
  // The lock file "<name>.lock".
  explicit SingleInstance(std::string_view name);
  ~SingleInstance();
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;

  // True when this process holds the lock (taken at construction).
  bool IsFirst() const { return m_fd >= 0; }
  const std::string& LockPath() const { return m_path; }

  // What a second start shows before it stops.
  static constexpr const char16_t* kRunningText = u"青禾基金理财终端已经在运行。";

 private:
  void Lock();

  std::string m_path;
  int m_fd = -1;
};

}  // namespace Qn::App
