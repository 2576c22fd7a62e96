#include "platform/base/FileAttributes.h"

#include <fcntl.h>
#include <sys/stat.h>

#include "platform/base/PathConvert.h"

BOOL SetFileAttributes(LPCTSTR path, DWORD attributes) {
  const std::string linuxPath = ToLinuxPath(path);
  struct stat st;
  if (::lstat(linuxPath.c_str(), &st) != 0 || S_ISLNK(st.st_mode))
    return FALSE;
  const mode_t mode = (attributes & FILE_ATTRIBUTE_READONLY) ? st.st_mode & ~static_cast<mode_t>(S_IWUSR | S_IWGRP | S_IWOTH)
                                                             : st.st_mode | S_IWUSR;
  return ::chmod(linuxPath.c_str(), mode & 07777) == 0 ? TRUE : FALSE;
}
