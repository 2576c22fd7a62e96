// The account management dialog's import and export of account archives.
#include <vector>

#include "platform/mfc/AfxMessageBox.h"
#include "platform/mfc/CFileDialog.h"
#include "portfolio/ledger/datamanage/CAcImportAndExport.h"
#include "portfolio/ledger/datamanage/LedgerConstants.h"
#include "portfolio/ledger/model/LedgerTextChecks.h"
#include "portfolio/windows/CListCtrlWrapper.h"
#include "portfolio/windows/CUaManageDlg.h"
#include "portfolio/windows/PortfolioTexts.h"

namespace Qn::AM::UI::DLG {

namespace uatransfer {

// The overwrite prompt acts only in a save dialog, so import and export can share one set of
// flags.
constexpr DWORD kArchiveDialogFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST;

// A chosen archive: its folder (the file's parent, with the separator), its
// file name, and the account name (the file name up to its last ".").
struct ArchivePath {
  CString folder;
  CString fileName;
  CString accountName;
};

// False, told, when the file is no ".zip" (letter case aside).
bool SplitArchivePath(const CFileDialog& chosen, ArchivePath& archive) {
  // The dialog adds its default extension only to a name typed without one, so another extension
  // can still arrive here.
  if (chosen.GetFileExt().CompareNoCase(u"zip") != 0) {
    AfxMessageBox(u"文件类型错误!\r\n只能识别zip文件!");
    return false;
  }
  const CString path = chosen.GetPathName();
  archive.fileName = chosen.GetFileName();
  // Cutting the name's length off the full path keeps the separator: "D:\bak\my.zip" has 13
  // characters and "my.zip" has 6, so the first 7, "D:\bak\", remain.
  archive.folder = path.Left(path.GetLength() - archive.fileName.GetLength());
  archive.accountName = chosen.GetFileTitle();
  return true;
}

}  // namespace uatransfer

void CUaManageDlg::OnImport() {
  using namespace uatransfer;
  CFileDialog chosen(TRUE, u"zip", nullptr, kArchiveDialogFlags, kArchiveFilter, this);
  ArchivePath archive;
  if (chosen.DoModal() != IDOK || !SplitArchivePath(chosen, archive)) return;
  // The file name serves as the account name, so it has to pass the name check before the import
  // starts.
  if (!IsValidNameOrPassword(archive.accountName)) {
    AfxMessageBox(kBadAccountNameText);
    return;
  }
  CListCtrlWrapper list(&m_list);
  // A name already taken comes back as the negated kResultRecordExists; results other than that
  // and kResultOk are reported as a failed import.
  const int result = DataManage::CAcImportAndExport().ImportAccounts(archive.folder, archive.accountName);
  if (result == kResultOk) {
    const int row = list.AddRow(archive.accountName);
    list.ClearSelection();
    list.AutoSizeColumns();
    list.SelectItem(row);
    m_listsChanged = m_currentChanged = true;
    AfxMessageBox(FormatString(u"账户%s导入成功！", archive.accountName));
    EndDialog(IDOK);
  } else if (result == -kResultRecordExists) {
    AfxMessageBox(u"账户名已存在.");
    list.ClearSelection();
    list.SelectItem(0);
  } else {
    AfxMessageBox(FormatString(u"账户%s导入失败！", archive.accountName));
  }
}

void CUaManageDlg::OnExport() {
  using namespace uatransfer;
  CListCtrlWrapper list(&m_list);
  std::vector<int> rows;
  list.GetSelectedItems(rows);
  // An export takes exactly one account; selecting none and selecting several each have their own
  // message.
  if (rows.size() != 1) {
    AfxMessageBox(rows.empty() ? u"请选择要导出的账户！" : u"不能同时导出多个账户！");
    return;
  }
  CFileDialog chosen(FALSE, u"zip", u"", kArchiveDialogFlags, kArchiveFilter, this);
  ArchivePath archive;
  if (chosen.DoModal() != IDOK || !SplitArchivePath(chosen, archive)) return;
  if (archive.folder.IsEmpty() || archive.accountName.IsEmpty()) {
    AfxMessageBox(u"请填写文件名！");
    return;
  }
  // The account comes from the list row and the archive's name from the dialog, so account "A" can
  // be saved as "B.zip"; OnImport would then pass "B" as the account name.
  CString account;
  list.GetItemText(rows.front(), 0, account);
  // ExportAccount gets the file name with its extension, where ImportAccounts gets the name
  // without it; only 1 counts as success.
  const bool exported = DataManage::CAcImportAndExport().ExportAccount(account, archive.folder, archive.fileName) == 1;
  AfxMessageBox(FormatString(exported ? u"账户%s导出成功！" : u"账户%s导出失败，请重试！", account));
}

}  // namespace Qn::AM::UI::DLG
