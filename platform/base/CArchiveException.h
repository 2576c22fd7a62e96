/*
 * Carries the cause of a failed archive operation and the file's name to the catcher, who reads
 * both from the members because the text from what() is fixed.
 */
#pragma once
// The exception of archive reads and writes, with MFC's cause numbers.
#include "platform/base/CException.h"
#include "platform/base/CString.h"
#include "platform/base/Types.h"

class CArchiveException : public CException {
 public:
  enum Cause : int {
    none = 0,
    genericException = 1,
    readOnly = 2,
    endOfFile = 3,
    writeOnly = 4,
    badIndex = 5,
    badClass = 6,
    badSchema = 7,
  };

  // CArchive passes a null name once it has let go of its file.
  explicit CArchiveException(int cause = none, LPCTSTR fileName = nullptr)
      : m_cause(cause), m_strFileName(fileName) {}

  const char* what() const noexcept override { return "CArchiveException"; }

  int m_cause;
  CString m_strFileName;
};
