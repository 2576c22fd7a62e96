/*
 * Copies the attributes of a path into a status record; on failure it returns before the record is
 * touched.
 */
#include "platform/base/CFileStatus.h"

#include <algorithm>

#include "platform/base/CString.h"
#include "platform/base/FileSystem.h"

BOOL GetFileStatus(LPCTSTR path, CFileStatus& status) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesEx(path, &data))
    return FALSE;
  status.m_ctime = CTime(FileTimeToUnixTime(data.ftCreationTime));
  status.m_mtime = CTime(FileTimeToUnixTime(data.ftLastWriteTime));
  status.m_atime = CTime(FileTimeToUnixTime(data.ftLastAccessTime));
  // The high half is widened first, because shifting a 32-bit value by 32 is undefined.
  status.m_size = (static_cast<ULONGLONG>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
  status.m_attribute = static_cast<BYTE>(data.dwFileAttributes);
  const CString name(path);
  // One unit is kept for the terminator, so at most 259 are copied.
  const size_t length = std::min<size_t>(static_cast<size_t>(name.GetLength()), std::size(status.m_szFullName) - 1);
  std::copy_n(name.GetString(), length, status.m_szFullName);
  status.m_szFullName[length] = 0;
  return TRUE;
}
