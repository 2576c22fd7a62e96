/*
 * Asks for one value by turning it into text, running a modal box over that text and reading the
 * result back. Ask sets up the box before any window exists; _CreateControls then makes the
 * controls and posts a message that fills them. On OK, _BeforeOnOK copies the edit or the picker
 * into m_text, which Ask hands to the caller. After any other ending the caller's value stays
 * untouched.
 */
#include "widgets/controls/InputWnd.h"

#include <algorithm>
#include <cstdint>
#include <cwchar>
#include <string>

#include "platform/base/NumberParse.h"
#include "platform/mfc/CWinThread.h"

IMPLEMENT_DYNAMIC(InputWnd, DialogWithoutResource)

namespace {

constexpr int kMargin = 8;
constexpr int kRowHeight = 21;
constexpr int kButtonWidth = 60;

// Decimal, saturating at the 32-bit limits, as the C runtime's _wtol and
// _wtoi read text; 0 when the text starts with no number.
int Decimal(const CString& text) {
  // The characters are copied one by one because CString's 16-bit units need not have the size of
  // wchar_t, which wcstoll reads.
  const std::wstring wide(text.GetString(), text.GetString() + text.GetLength());
  const long long read = std::wcstoll(wide.c_str(), nullptr, 10);
  return static_cast<int>(std::clamp<long long>(read, INT32_MIN, INT32_MAX));
}

}  // namespace

InputWnd::InputWnd()
    : m_edit(std::make_unique<EditEx>()),
      m_picker(std::make_unique<CDateTimeCtrl>()),
      m_ok(std::make_unique<CButton>()), m_cancel(std::make_unique<CButton>()) {}

InputWnd::~InputWnd() = default;

bool InputWnd::Ask(CString& text, const CString& caption, CWnd* parent, EditEx::tagEnumNCButtonType buttons,
                   int dataType, int inputKind) {
  std::unique_ptr<InputWnd> box(new InputWnd);
  box->m_text = text;
  box->m_inputKind = inputKind;
  box->m_edit->SetNCButtonOperator(buttons);
  box->m_edit->SetDataType(dataType);
  if (!parent) parent = AfxGetThread() ? AfxGetThread()->GetMainWnd() : nullptr;
  // The height is a margin, the input row, a gap, the button row and a margin: 8 + 21 + 8 + 21 + 8
  // = 66.
  CRect rect(0, 0, 200, 66);
  if (box->ShowModal(parent, caption, rect, true, true) != IDOK) return false;
  text = box->m_text;
  return true;
}

bool InputWnd::InputString(CString& value, const CString& caption, CWnd* parent) {
  return Ask(value, caption, parent, EditEx::NCBTN_NONE, EditChecker::kNone);
}

bool InputWnd::InputInteger(int& value, const CString& caption, CWnd* parent) {
  CString text;
  text.Format(u"%d", value);
  if (!Ask(text, caption, parent, EditEx::NCBTN_SPIN, EditChecker::kInteger)) return false;
  value = Decimal(text);
  return true;
}

bool InputWnd::InputDouble(double& value, const CString& caption, CWnd* parent) {
  CString text;
  text.Format(u"%f", value);
  // Only text with a point is trimmed, or 100 would become 1. "%f" keeps six decimals, so
  // 1.23456789 is shown as 1.234568, and OK without editing returns that rounded value.
  if (text.Find(u'.') >= 0) text.TrimRight(u'0');
  if (!Ask(text, caption, parent, EditEx::NCBTN_NONE, EditChecker::kFloat)) return false;
  value = ParseDouble(std::u16string_view(text.GetString(), static_cast<size_t>(text.GetLength())));
  return true;
}

bool InputWnd::InputDate(int& value, const CString& caption, CWnd* parent) {
  CString text;
  text.Format(u"%d", value);
  if (!Ask(text, caption, parent, EditEx::NCBTN_NONE, EditChecker::kNone, kDateInput)) return false;
  value = Decimal(text);
  return true;
}

void InputWnd::_CreateControls() {
  m_edit->Create(WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, CRect(), this, kEditId);
  m_edit->ModifyStyleEx(0, WS_EX_CLIENTEDGE, SWP_FRAMECHANGED);
  if (m_inputKind == kDateInput) {
    m_picker->Create(WS_CHILD | WS_VISIBLE, CRect(), this, kPickerId);
    m_edit->ShowWindow(SW_HIDE);
    m_picker->ModifyStyleEx(0, WS_EX_CLIENTEDGE, SWP_FRAMECHANGED);
  }
  m_ok->Create(u"确定", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(), this, kOkId);
  m_cancel->Create(u"取消", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(), this, kCancelId);
  // Posted rather than sent, so the controls are filled only after this function has returned.
  PostMessage(kInitMessage);
}

void InputWnd::PlaceControls() {
  // WM_SIZE can arrive before the controls exist.
  if (!m_edit->m_hWnd || !m_ok->m_hWnd || !m_cancel->m_hWnd) return;
  CRect row;
  GetClientRect(&row);
  row.DeflateRect(kMargin, kMargin);
  row.bottom = row.top + kRowHeight;
  if (m_inputKind == kDateInput && m_picker->m_hWnd) m_picker->MoveWindow(&row, TRUE);
  else m_edit->MoveWindow(&row, TRUE);
  // In a client area of 200 x 66 the input row spans 8 to 192 across and 8 to 29 down. The buttons
  // stand at 37 to 58, Cancel from 132 to 192 and OK from 64 to 124.
  row.OffsetRect(0, kRowHeight + kMargin);
  row.left = row.right - kButtonWidth;
  m_cancel->MoveWindow(&row, TRUE);
  row.OffsetRect(-(kButtonWidth + kMargin), 0);
  m_ok->MoveWindow(&row, TRUE);
}

void InputWnd::FillEdit() {
  if (!m_edit->m_hWnd) return;
  m_edit->SetWindowText(m_text);
  m_edit->SetFocus();
  m_edit->SendMessage(EM_SETSEL, 0, -1);
  m_edit->SendMessage(EM_SCROLLCARET);
}

void InputWnd::FillPicker() {
  if (m_inputKind != kDateInput || !m_picker->m_hWnd) return;
  // 20240229 splits into 2024, 02 and 29. Text such as "0" or 20230230 makes no valid date, and
  // the picker is then left alone.
  const int year = Decimal(m_text.Left(4));
  const int month = Decimal(m_text.Mid(4, 2));
  const int day = Decimal(m_text.Right(2));
  COleDateTime date(year, month, day, 0, 0, 0);
  if (date.GetStatus() == COleDateTime::valid) m_picker->SetTime(date);
}

LRESULT InputWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_SIZE) {
    const LRESULT result = DialogWithoutResource::WindowProc(message, wParam, lParam);
    PlaceControls();
    return result;
  }
  // A high word of 0 is a button click; the edit's notifications carry other codes. The command
  // posted for Enter also has 0 there, so it takes the same path.
  if (message == WM_COMMAND && HIWORD(wParam) == 0) {
    if (LOWORD(wParam) == kOkId) OnOK();
    if (LOWORD(wParam) == kCancelId) OnCancel();
  }
  if (message == kInitMessage) {
    FillEdit();
    FillPicker();
    return 0;
  }
  return DialogWithoutResource::WindowProc(message, wParam, lParam);
}

// Only Enter in the edit is the box's own key: the dialog manager's keys
// (Escape as Cancel, Tab, Enter on a button) do not apply.
BOOL InputWnd::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN && m_edit->m_hWnd && msg->hwnd == m_edit->m_hWnd) {
    PostMessage(WM_COMMAND, kOkId);
    // TRUE stops the key here, so the edit does not receive it as well.
    return TRUE;
  }
  return CWnd::PreTranslateMessage(msg);
}

void InputWnd::_BeforeOnOK(bool& cancel) {
  cancel = false;
  COleDateTime date;
  if (m_inputKind != kDateInput) {
    if (m_edit->m_hWnd) m_edit->GetWindowText(m_text);
  } else if (m_picker->m_hWnd && m_picker->GetTime(date)) {
    m_text = date.Format(u"%Y%m%d");
  }
}

void InputWnd::OnGetDataFromWnd() {
  if (m_nModalResult == IDOK && m_edit->m_hWnd) m_edit->GetWindowText(m_text);
}
