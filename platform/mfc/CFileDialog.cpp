#include "platform/mfc/CFileDialog.h"

#include <filesystem>

#include "platform/base/PathConvert.h"
#include "platform/gui/MessageBox.h"
#include "platform/mfc/CWnd.h"

CFileDialog::CFileDialog(BOOL openFileDialog, LPCTSTR defaultExt, LPCTSTR fileName, DWORD flags, LPCTSTR filter,
                         CWnd* parent) {
  m_request.save = !openFileDialog;
  m_request.owner = parent ? parent->GetSafeHwnd() : nullptr;
  if (defaultExt) m_request.defaultExt = defaultExt;
  if (fileName) m_request.fileName = fileName;
  if (filter) m_request.filter = filter;
  m_request.flags = flags;
}

INT_PTR CFileDialog::DoModal() {
  for (;;) {
    CString path;
    if (!RunFileDialog(m_request, path) || path.IsEmpty()) return IDCANCEL;
    if (!std::filesystem::path(path.GetString()).has_extension() && !m_request.defaultExt.IsEmpty()) path += u"." + m_request.defaultExt;
    if (m_request.save && (m_request.flags & OFN_OVERWRITEPROMPT) &&
        std::filesystem::exists(ToLinuxPath(path.GetString()))) {
      CString question;
      question.Format(u"%s 已存在。\n要替换它吗?", path.GetString());
      if (::MessageBox(m_request.owner, question, u"确认另存为", MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES)
        continue;
    }
    m_path = path;
    return IDOK;
  }
}

CString CFileDialog::GetFileName() const {
  return CString(std::filesystem::path(m_path.GetString()).filename().u16string());
}

CString CFileDialog::GetFileExt() const {
  const std::u16string ext = std::filesystem::path(m_path.GetString()).extension().u16string();
  return CString(ext.empty() ? ext : ext.substr(1));
}
