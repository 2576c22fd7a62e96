#pragma once
// Files a test writes into the process's own folders (the System data
// folder, the history folders). A test program runs many tests in one
// process, so the test worlds remove them when a test ends and the next test
// starts without them.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/base/CString.h"
#include "platform/base/PathConvert.h"

inline std::vector<std::string>& ProcessFiles() {
  static std::vector<std::string> files;
  return files;
}

// The file (Windows form) goes when the test ends.
inline void RememberProcessFile(const CString& path) { ProcessFiles().push_back(ToLinuxPath(path.GetString())); }

inline void RemoveProcessFiles() {
  for (const std::string& file : ProcessFiles())
    std::filesystem::remove(file);
  ProcessFiles().clear();
}
