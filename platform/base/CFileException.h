#pragma once
// The exception of failed file operations, with MFC's cause numbers.
#include "platform/base/CException.h"
#include "platform/base/CString.h"
#include "platform/base/Types.h"

class CFileException : public CException {
 public:
  enum Cause : int {
    none = 0,
    genericException = 1,
    fileNotFound = 2,
    badPath = 3,
    tooManyOpenFiles = 4,
    accessDenied = 5,
    invalidFile = 6,
    removeCurrentDir = 7,
    directoryFull = 8,
    badSeek = 9,
    hardIO = 10,
    sharingViolation = 11,
    lockViolation = 12,
    diskFull = 13,
    endOfFile = 14,
  };

  explicit CFileException(int cause = none, LONG osError = -1, LPCTSTR fileName = nullptr)
      : m_cause(cause), m_lOsError(osError), m_strFileName(fileName) {}

  const char* what() const noexcept override { return "CFileException"; }

  // The cause of an errno value.
  static int OsErrorToException(LONG osError);
  // Throws the exception of an errno value.
  [[noreturn]] static void ThrowOsError(LONG osError, LPCTSTR fileName = nullptr);

  int m_cause;
  LONG m_lOsError;  // errno; -1 when there is none
  CString m_strFileName;
};
