/*
 * Wraps the formula editor in a modal dialog: Show turns the formula into items, hands them to the
 * editor object and reads the text back after OK. The editor object exists from construction, but
 * its window is made only in OnInitDialog. From then on _Layout places the editor and the button
 * row on each resize, using the flag that DoDataExchange keeps in step with the check box.
 */
#include "formula/editor/ExprEditDialog.h"

#include <vector>

#include "formula/editor/ExpressionEditWnd.h"
#include "formula/parser/ExprEditItem.h"
#include "formula/parser/ExprParser.h"
#include "platform/mfc/CButton.h"

IMPLEMENT_DYNAMIC(ExprEditDialog, CDialog)

BEGIN_MESSAGE_MAP(ExprEditDialog, CDialog)
  ON_WM_SIZE()
  ON_BN_CLICKED(ExprEditDialog::kShowHelpId, &ExprEditDialog::OnShowHelp)
END_MESSAGE_MAP()

namespace {

// The layout, in pixels from the client area's edges.
constexpr int kMargin = 8;
// Both distances count from the client area already shrunk by kMargin; 29 leaves 8 pixels above
// the 21-pixel button row.
constexpr int kButtonRow = 29;  // the editor ends this far above the bottom
constexpr int kHelpRow = 117;   // or this far, with the help shown
constexpr int kRowHeight = 21;
constexpr int kBoxWidth = 90;
// The button edges are distances from the right: OK runs from 158 to 83, so it is 75 wide and ends
// 8 pixels before Cancel.
constexpr int kCancelLeft = 75;
constexpr int kOkLeft = 158;
constexpr int kOkRight = 83;

}  // namespace

DialogTemplateBuilder ExprEditDialog::Template() {
  DialogTemplateBuilder dialog(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, 422, 271, u"公式编辑器", 9,
                               u"宋体");
  dialog.AddControl(WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 307, 250, 50, 14, IDOK, kButtonClassAtom,
                    u"确定");
  dialog.AddControl(WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 365, 250, 50, 14, IDCANCEL, kButtonClassAtom,
                    u"取消");
  dialog.AddControl(WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 7, 247, 55, 10, kShowHelpId,
                    kButtonClassAtom, u"显示帮助");
  return dialog;
}

bool ExprEditDialog::Show(CString& formula, int conditionCount) {
  std::vector<ExprEditItem> items;
  ExprParser::GenerateEditItems(formula, conditionCount, items);
  ExprEditDialog dialog(nullptr);
  // Must precede DoModal: the editor's OnCreate reads the count to disable the palette buttons of
  // conditions the formula lacks.
  dialog.Editor().SetConditionCount(conditionCount);
  dialog.Editor().SetItems(items);
  if (dialog.DoModal() != IDOK) return false;
  // The items belong to the editor object, not its window, so they can still be read once the
  // dialog has closed.
  formula = dialog.Editor().GetFormulaText();
  return true;
}

ExprEditDialog::ExprEditDialog(CWnd* parent) : m_editor(std::make_unique<ExpressionEditWnd>()), m_template(Template()) {
  InitModalIndirect(m_template.Template(), parent);
}

ExprEditDialog::~ExprEditDialog() {
  // The editor's window goes with the dialog's, before its object.
  if (m_hWnd) DestroyWindow();
}

BOOL ExprEditDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  DoDataExchange(false);
  // Created with an empty rectangle; the _Layout call below gives it its size.
  m_editor->CreateEx(WS_EX_CLIENTEDGE, nullptr, u"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(), this, kEditorId);
  if (CWnd* box = GetDlgItem(kShowHelpId)) box->ShowWindow(SW_HIDE);
  _Layout();
  return TRUE;
}

void ExprEditDialog::DoDataExchange(bool save) {
  CWnd* box = GetDlgItem(kShowHelpId);
  if (!box) return;
  if (save)
    m_showHelp = box->SendMessage(BM_GETCHECK) == BST_CHECKED;
  else
    box->SendMessage(BM_SETCHECK, m_showHelp ? BST_CHECKED : BST_UNCHECKED);
}

void ExprEditDialog::_Layout() {
  // A size message can arrive before OnInitDialog has created the editor, and then there is
  // nothing to place yet.
  if (!m_editor->m_hWnd) return;
  CRect r;
  GetClientRect(&r);
  r.DeflateRect(kMargin, kMargin);
  // In a 600 x 400 client area the editor spans y 8 to 363 and the row starts at 371.
  m_editor->MoveWindow(r.left, r.top, r.Width(), r.bottom - (m_showHelp ? kHelpRow : kButtonRow) - r.top);
  const int rowTop = r.bottom - kRowHeight;
  if (CWnd* box = GetDlgItem(kShowHelpId)) box->MoveWindow(r.left, rowTop, kBoxWidth, kRowHeight);
  if (CWnd* cancel = GetDlgItem(IDCANCEL)) cancel->MoveWindow(r.right - kCancelLeft, rowTop, kCancelLeft, kRowHeight);
  if (CWnd* ok = GetDlgItem(IDOK)) ok->MoveWindow(r.right - kOkLeft, rowTop, kOkLeft - kOkRight, kRowHeight);
}

void ExprEditDialog::OnSize(UINT type, int cx, int cy) {
  CDialog::OnSize(type, cx, cy);
  _Layout();
}

void ExprEditDialog::OnShowHelp() {
  // The flag is read from the box first, because _Layout picks the editor's height by it.
  DoDataExchange(true);
  _Layout();
}

// Delete belongs to the editor, which removes its selected item with it.
BOOL ExprEditDialog::PreTranslateMessage(MSG* msg) {
  // Only a Delete aimed at the editor window itself skips the dialog's handling; with the focus on
  // a child of the editor it goes to CDialog.
  if (msg->message == WM_KEYDOWN && msg->wParam == VK_DELETE && m_editor->m_hWnd && msg->hwnd == m_editor->m_hWnd)
    return FALSE;
  return CDialog::PreTranslateMessage(msg);
}
