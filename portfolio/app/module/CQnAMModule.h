#pragma once
// The portfolio module: where the ledger lives, its database connection and
// version file, and the error text the portfolio windows share.
#include "platform/base/CString.h"

namespace Qn::Portfolio {

class CQnAMModule {
 public:
  // The one module object, built on first use.
  static CQnAMModule* GetInstance();

  void SetErrorMsg(const CString& text) { m_errorText = text; }
  CString GetLastError() const { return m_errorText; }

  // The profile's Asset folder with '\' separators and a trailing '\';
  // empty when the profile gives none.
  CString GetAMDirPath() const;
  // The folder + "Asset.mdb"; empty when the folder is.
  CString GetAMDBPath() const;

  // Opens the ledger connection on GetAMDBPath; 1 on success, 0 for an
  // empty path or a failed open (a missing file is not created).
  int DBOpen();
  // Closes the connection; it keeps its string and reopens for the next
  // statement.
  void DBClose();

  // The layout tag after the marker word in "DBFileVersion.dat" (UTF-16LE up
  // to the first zero unit); empty when the file is missing, empty or
  // unmarked.
  CString GetDBFileVersion() const;
  // This build's layout tag.
  CString GetDBOpVersion() const;
  // Writes the marker and this build's tag (UTF-16LE, no byte-order mark, no
  // terminator); 1 on success, 0 when the file cannot be written.
  int ChangeDBFileVersion();
  // 1 when the stored tag is this build's.
  int IsVersionIdentical() const;

 private:
  CQnAMModule() = default;

  CString m_errorText;
};

}  // namespace Qn::Portfolio
