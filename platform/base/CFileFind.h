#pragma once
// MFC's CFileFind: the entries of one folder whose names match a pattern.
#include <vector>

#include "platform/base/CString.h"
#include "platform/base/Types.h"

class CFileFind {
 public:
  // The pattern is a folder path (Windows form) and a last component that may
  // hold '*' and '?'; names match ignoring case, and a trailing ".*" also
  // matches a name without an extension. FALSE when nothing matches.
  BOOL FindFile(LPCTSTR pattern = u"*.*");
  // Makes the next match current; FALSE when that match is the last one.
  // Call it once after FindFile before reading the first match.
  BOOL FindNextFile();
  void Close();

  CString GetFileName() const;
  // The current match is "." or "..".
  BOOL IsDots() const;

 private:
  std::vector<CString> m_names;  // in ordinal order, for a stable result
  size_t m_current = 0;          // one past the current match; 0 before the first
};
