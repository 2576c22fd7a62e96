/*
 * Collects the caller's choices in a request, runs the dialog with it until a path is accepted or
 * the user cancels, and splits the accepted path into its parts. DoModal is what fills m_path, and
 * the name getters only read it, so call them after DoModal has answered IDOK.
 */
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
    // This comes before the overwrite test so that the test sees the final name: "report" with the
    // default "txt" is looked up as "report.txt".
    if (!std::filesystem::path(path.GetString()).has_extension() && !m_request.defaultExt.IsEmpty()) path += u"." + m_request.defaultExt;
    if (m_request.save && (m_request.flags & OFN_OVERWRITEPROMPT) &&
        std::filesystem::exists(ToLinuxPath(path.GetString()))) {
      CString question;
      question.Format(u"%s 已存在。\n要替换它吗?", path.GetString());
      // No is the default button, and any answer but Yes shows the dialog again with the same
      // request.
      if (::MessageBox(m_request.owner, question, u"确认另存为", MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES)
        continue;
    }
    m_path = path;
    return IDOK;
  }
}

namespace {

// The last component of a path in either form.
std::u16string LastComponent(const CString& path) {
  const std::u16string& text = path.Str();
  // Both separators are searched because std::filesystem splits at a backslash only on Windows.
  const size_t slash = text.find_last_of(u"/\\");
  return slash == std::u16string::npos ? text : text.substr(slash + 1);
}

}  // namespace

CString CFileDialog::GetFileName() const { return CString(LastComponent(m_path)); }

CString CFileDialog::GetFileExt() const {
  const std::u16string ext = std::filesystem::path(LastComponent(m_path)).extension().u16string();
  // extension() keeps its dot, so "a.tar.gz" gives "gz"; the empty case is kept apart because
  // substr(1) would throw on it.
  return CString(ext.empty() ? ext : ext.substr(1));
}

CString CFileDialog::GetFileTitle() const {
  return CString(std::filesystem::path(LastComponent(m_path)).stem().u16string());
}
