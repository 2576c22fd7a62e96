/*
 * Registers the import dialog's template and turns the text in its one edit box into rows. Opening
 * loads the kind's definition from the portfolio folder or takes the built-in one; paste, text
 * file and clear replace the box's content; the OK handler passes the lines and m_def to the trade
 * or the cash importer. m_def is the shared state: the labels show it, the define dialog edits a
 * copy of it, and it is saved only after a successful import, so a format edited before leaving
 * with Cancel is not kept.
 */
#include "portfolio/windows/import/CImportRecordDlg.h"

#include "platform/gui/Cursor.h"
#include "platform/gui/Window.h"
#include "platform/gui/controls/ControlMessages.h"
#include "platform/mfc/AfxMessageBox.h"
#include "platform/mfc/CFileDialog.h"
#include "portfolio/app/module/CQnAMModule.h"
#include "portfolio/windows/PortfolioResource.h"
#include "portfolio/windows/import/CDefineTradeImportDlg.h"
#include "portfolio/windows/import/ImportTextFile.h"

namespace Qn::AM::UI::DLG {

namespace importrecord {

// The two labels start empty because ShowDefinition fills them. IDOK and IDCANCEL are the standard
// dialog ids, so those buttons reach OnOK and the base class's cancel without entries in the
// message map below.
DialogTemplateBuilder ImportRecordTemplate() {
  constexpr DWORD kChild = kPortfolioControlStyle;
  constexpr DWORD kButton = kChild | WS_TABSTOP | BS_PUSHBUTTON;
  using Dlg = CImportRecordDlg;
  DialogTemplateBuilder b(kPortfolioDialogStyle, 360, 230, u"历史记录导入", 9, u"宋体");
  b.AddControl(kChild | SS_LEFT, 7, 6, 346, 10, Dlg::kNamesLabelId, kStaticClassAtom, u"")
      .AddControl(kChild | SS_LEFT, 7, 18, 346, 10, Dlg::kFormatsLabelId, kStaticClassAtom, u"")
      .AddControl(kChild | WS_TABSTOP | WS_BORDER | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE | ES_AUTOVSCROLL |
                      ES_AUTOHSCROLL | ES_WANTRETURN,
                  7, 32, 346, 168, Dlg::kTextId, kEditClassAtom, u"")
      .AddControl(kButton, 7, 208, 40, 14, Dlg::kPasteId, kButtonClassAtom, u"粘贴")
      .AddControl(kButton, 51, 208, 40, 14, Dlg::kTextFileId, kButtonClassAtom, u"文本文件")
      .AddControl(kButton, 95, 208, 40, 14, Dlg::kClearId, kButtonClassAtom, u"清空")
      .AddControl(kButton, 139, 208, 56, 14, Dlg::kDefineId, kButtonClassAtom, u"自定义格式...")
      .AddControl(kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, 253, 208, 48, 14, IDOK, kButtonClassAtom, u"开始转换")
      .AddControl(kButton, 305, 208, 48, 14, IDCANCEL, kButtonClassAtom, u"返回");
  return b;
}

// The constant exists for its initialiser, which registers the template under the dialog's id when
// the module is loaded.
const bool kImportRecordRegistered = RegisterPortfolioDialog(CImportRecordDlg::IDD, ImportRecordTemplate());

// The texts joined by the separator; a tab separator doubled after the first.
CString JoinColumns(const std::vector<CString>& texts, const CString& separator) {
  CString joined;
  for (size_t i = 0; i < texts.size(); ++i) {
    if (i > 0) joined += separator;
    joined += texts[i];
    if (i == 0 && separator == u"\t") joined += separator;
  }
  return joined;
}

}  // namespace importrecord

BEGIN_MESSAGE_MAP(CImportRecordDlg, CDialog)
  ON_BN_CLICKED(CImportRecordDlg::kPasteId, &CImportRecordDlg::OnPaste)
  ON_BN_CLICKED(CImportRecordDlg::kClearId, &CImportRecordDlg::OnClear)
  ON_BN_CLICKED(CImportRecordDlg::kTextFileId, &CImportRecordDlg::OnTextFile)
  ON_BN_CLICKED(CImportRecordDlg::kDefineId, &CImportRecordDlg::OnDefine)
END_MESSAGE_MAP()

CImportRecordDlg::CImportRecordDlg(int kind, CWnd* parent) : CDialog(IDD, parent), m_kind(kind) {}

BOOL CImportRecordDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  const CString folder = Portfolio::CQnAMModule::GetInstance()->GetAMDirPath();
  // LoadImportDef appends columns, which is right here because m_def starts without any. A refused
  // file may already have changed the separator or the fee flag, so the fallback assigns a whole
  // definition rather than filling gaps.
  if (!LoadImportDef(folder, ImportDefName(m_kind), m_def)) m_def = BuiltInImportDef(m_kind);
  ShowDefinition();
  return TRUE;
}

void CImportRecordDlg::ShowDefinition() {
  std::vector<CString> names;
  std::vector<CString> formats;
  for (const CImportDefItem& item : m_def.items) {
    names.push_back(RoleName(item.role, m_kind == kImportCash));
    formats.push_back(item.format);
  }
  // An unknown separator gives -1, which must not index kSeparatorNames; the label then shows an
  // empty name.
  const int separator = SeparatorIndex(m_def.separator);
  const CString separatorName = separator < 0 ? CString() : CString(kSeparatorNames[separator]);
  const CString namesText = u"导入格式 [" + importrecord::JoinColumns(names, m_def.separator) + u"]" +
                            FormatString(u"(用%s分隔)", separatorName);
  const CString formatsText = u"格式(单位) [" + importrecord::JoinColumns(formats, m_def.separator) + u"]";
  if (HWND label = ::GetDlgItem(m_hWnd, kNamesLabelId)) ::SetWindowText(label, namesText);
  if (HWND label = ::GetDlgItem(m_hWnd, kFormatsLabelId)) ::SetWindowText(label, formatsText);
}

HWND CImportRecordDlg::TextBox() {
  HWND box = ::GetDlgItem(m_hWnd, kTextId);
  if (!box) {
    Portfolio::CQnAMModule::LogMsg(u"获取控件指针失败.");
    AfxMessageBox(u"获取控件指针失败.");
  }
  return box;
}

// Emptying the box first makes the paste replace the old text instead of inserting at the caret.
void CImportRecordDlg::OnPaste() {
  if (HWND box = TextBox()) {
    ::SetWindowText(box, u"");
    ::SendMessage(box, WM_PASTE, 0, 0);
  }
}

void CImportRecordDlg::OnClear() {
  if (HWND box = TextBox()) ::SetWindowText(box, u"");
}

void CImportRecordDlg::OnTextFile() {
  CFileDialog dialog(TRUE, u"txt", nullptr, OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY,
                     u"Text Files (*.txt)|*.txt||", this);
  if (dialog.DoModal() != IDOK) return;
  // The filter does not stop the user from typing another file name, so the extension is checked
  // again, in lower case so that "TXT" passes too.
  CString extension = dialog.GetFileExt();
  extension.MakeLower();
  if (extension != u"txt") {
    AfxMessageBox(u"文件类型错误!\r\n只能识别TXT文件!");
    return;
  }
  CString text;
  HWND box = ::GetDlgItem(m_hWnd, kTextId);
  if (box && ReadImportTextFile(dialog.GetPathName(), text)) ::SetWindowText(box, text);
}

void CImportRecordDlg::OnDefine() {
  CDefineTradeImportDlg dialog(m_kind == kImportCash ? CDefineTradeImportDlg::kCashMode
                                                     : CDefineTradeImportDlg::kTradeMode,
                               this);
  dialog.m_def = m_def;
  if (dialog.DoModal() != IDOK) return;
  m_def = dialog.m_def;
  ShowDefinition();
}

// Sees the key before the dialog manager, which would otherwise use Tab to move the focus.
// Returning TRUE ends the handling, so the key is not entered twice.
BOOL CImportRecordDlg::PreTranslateMessage(MSG* msg) {
  HWND box = ::GetDlgItem(m_hWnd, kTextId);
  if (msg->message == WM_KEYDOWN && box && msg->hwnd == box && (msg->wParam == VK_TAB || msg->wParam == VK_RETURN)) {
    // Only the start of the selection is fetched and the selection is collapsed to it, so the key
    // inserts and does not overwrite: with characters 3 to 7 selected, a tab goes in at 3 and the
    // selected text stays.
    DWORD start = 0;
    ::SendMessage(box, EM_GETSEL, reinterpret_cast<WPARAM>(&start), 0);
    ::SendMessage(box, EM_SETSEL, start, start);
    ::SendMessage(box, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(msg->wParam == VK_TAB ? u"\t" : u"\r\n"));
    return TRUE;
  }
  return CDialog::PreTranslateMessage(msg);
}

void CImportRecordDlg::OnOK() {
  HWND box = ::GetDlgItem(m_hWnd, kTextId);
  const CString text = box ? ::GetWindowTextString(box) : CString();
  // Blanks are stripped from a copy just for the emptiness test; the importer needs the original
  // text, whose tabs and line breaks mark columns and records.
  CString compact = text;
  for (const WCHAR blank : {u' ', u'\t', u'\r', u'\n'}) compact.Remove(blank);
  if (compact.IsEmpty()) {
    AfxMessageBox(u"请先导入要转换的交易数据!");
    return;
  }
  HCURSOR previous = ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
  const std::vector<CString> lines = SplitImportText(text);
  const bool done = m_kind == kImportCash ? ImportCashRecords(lines, m_def, m_cashRows)
                                          : ImportTradeRecords(lines, m_kind, m_def, m_tables, m_tradeRows);
  if (done) SaveImportDef(ImportDefName(m_kind), Portfolio::CQnAMModule::GetInstance()->GetAMDirPath(), m_def);
  ::SetCursor(previous);
  // After a failed import the dialog stays open with its text, so the user can correct it and
  // convert again.
  if (done) CDialog::OnOK();
}

}  // namespace Qn::AM::UI::DLG
