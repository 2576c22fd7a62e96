#pragma once
// MFC's file status record: times, size, attributes and path of one entry.
#include "platform/base/CTime.h"
#include "platform/base/Types.h"

struct CFileStatus {
  CTime m_ctime;  // creation (or status change where the file system keeps no birth time)
  CTime m_mtime;  // last write
  CTime m_atime;  // last access
  ULONGLONG m_size = 0;
  BYTE m_attribute = 0;        // the low byte of the Windows attributes
  TCHAR m_szFullName[260] = {};  // the path as given, cut to fit
};

// FALSE when nothing of that name exists; a symbolic link describes itself.
BOOL GetFileStatus(LPCTSTR path, CFileStatus& status);
