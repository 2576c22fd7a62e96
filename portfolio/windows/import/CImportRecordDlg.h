#pragma once
// The record import dialog: the user pastes, types or loads text, one record
// a line, and "开始转换" turns it into trade rows (kinds 0 trade and 2 combo)
// or cash entries (kind 1) by the kind's import definition, which
// "自定义格式..." edits and a successful import saves. The dialog writes no
// record: after IDOK the caller takes the rows; after IDCANCEL it ignores them.
//
//   CImportRecordDlg dialog(kImportCash, this);
//   if (dialog.DoModal() == IDOK) Record(dialog.m_cashRows);
#include <vector>

#include "platform/mfc/CDialog.h"
#include "portfolio/windows/import/RecordImport.h"

namespace Qn::AM::UI::DLG {

class CImportRecordDlg : public CDialog {
 public:
  enum : UINT {
    IDD = 22126,
    kTextId = 1054,
    kPasteId = 1055,
    kClearId = 1056,
    kTextFileId = 1057,
    kDefineId = 1058,
    kNamesLabelId = 1064,
    kFormatsLabelId = 1065,
  };

  explicit CImportRecordDlg(int kind = kImportTrade, CWnd* parent = nullptr);

  BOOL OnInitDialog() override;
  // Tab and Enter in the text insert a tab and a line break.
  BOOL PreTranslateMessage(MSG* msg) override;

  std::vector<GL::CTradeTabRow> m_tradeRows;  // kinds 0 and 2
  std::vector<CCashEntry> m_cashRows;         // kind 1

 protected:
  void OnOK() override;

 private:
  void OnPaste();
  void OnClear();
  void OnTextFile();
  void OnDefine();
  // The column names and formats of the definition in the two labels.
  void ShowDefinition();
  // The text box; null after the message and log line.
  HWND TextBox();

  int m_kind;
  CImportDef m_def;
  ImportLookupTables m_tables;

  DECLARE_MESSAGE_MAP()
};

}  // namespace Qn::AM::UI::DLG
