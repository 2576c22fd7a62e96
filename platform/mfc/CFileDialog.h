#pragma once
// CFileDialog: the open or save dialog through the program's file-dialog
// hook, with the filter text "Name|*.a;*.b|...||" offered as the choices. A save with OFN_OVERWRITEPROMPT asks before an existing file is
// chosen; the default extension is added to a name without one.
#include "platform/base/CString.h"
#include "platform/gui/FileDialog.h"

class CWnd;

class CFileDialog {
 public:
  explicit CFileDialog(BOOL openFileDialog, LPCTSTR defaultExt = nullptr, LPCTSTR fileName = nullptr,
                       DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCTSTR filter = nullptr,
                       CWnd* parent = nullptr);
  virtual ~CFileDialog() = default;

  // IDOK with a path, IDCANCEL otherwise.
  virtual INT_PTR DoModal();
  CString GetPathName() const { return m_path; }
  CString GetFileName() const;
  CString GetFileExt() const;
  // The file name without its extension.
  CString GetFileTitle() const;
  const FileDialogRequest& GetRequest() const { return m_request; }
  // The folder the dialog shows first.
  void SetInitialDir(const CString& folder) { m_request.initialDir = folder; }

 private:
  FileDialogRequest m_request;
  CString m_path;
};
