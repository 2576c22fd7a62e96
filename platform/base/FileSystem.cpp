#include "platform/base/FileSystem.h"

#include <sys/stat.h>

#include "platform/base/CString.h"
#include "platform/base/PathConvert.h"

DWORD GetFileAttributes(LPCTSTR path) {
  struct stat st;
  if (stat(ToLinuxPath(CString(path).View()).c_str(), &st) != 0)
    return INVALID_FILE_ATTRIBUTES;
  return S_ISDIR(st.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL;
}

BOOL CreateDirectory(LPCTSTR path) {
  return mkdir(ToLinuxPath(CString(path).View()).c_str(), 0777) == 0 ? TRUE : FALSE;
}
