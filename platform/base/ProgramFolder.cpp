/*
 * Builds paths from the link /proc/self/exe, read anew on each call, and lets QN_HOME replace the
 * folder part.
 */
#include "platform/base/ProgramFolder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/base/TextConvert.h"

CString GetProgramFolder() {
  std::string folder;
  if (const char* home = std::getenv("QN_HOME"); home && *home) {
    folder = home;
  } else {
    std::error_code error;
    // A failed read gives an empty path instead of throwing, and the result is then just the
    // backslash.
    folder = std::filesystem::read_symlink("/proc/self/exe", error).parent_path().string();
  }
  // "/opt/app//" becomes "/opt/app", while a lone "/" stays.
  while (folder.size() > 1 && folder.back() == '/')
    folder.pop_back();
  return FromUtf8(folder) + u'\\';
}

CString GetProgramFilePath() {
  std::error_code error;
  const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
  return GetProgramFolder() + FromUtf8(executable.filename().string());
}

CString GetRunningProgramPath() {
  std::error_code error;
  return FromUtf8(std::filesystem::read_symlink("/proc/self/exe", error).string());
}
