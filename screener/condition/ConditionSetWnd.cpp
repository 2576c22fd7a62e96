/*
 * Runs the condition band through WindowProc: it creates the children, places them on each resize,
 * paints the background and the label, and passes commands and double clicks on to the parent.
 * Conditions come in through Reset, which has the list rebuild itself from the table, and the
 * default combination is then derived from the list's entries. The combination text is held in the
 * edit control alone, so it can be neither stored nor read before that control exists. The
 * condition count and current index are remembered, so that enabling the window again gives the
 * delete buttons their proper state.
 */
#include "screener/condition/ConditionSetWnd.h"

#include <algorithm>

#include "formula/editor/ExprEditDialog.h"
#include "formula/indparam/IndEditArray.h"
#include "formula/indparam/Ind_Param.h"
#include "parampanel/common/CalcGDI.h"
#include "parampanel/param/ConditionListBox.h"
#include "platform/mfc/AfxMessageBox.h"
#include "platform/mfc/CDC.h"
#include "screener/module/ScreenerResource.h"
#include "widgets/draw/DcStateSaver.h"

namespace Qn::Screener {

namespace conditionset {

// The band under the list: the combination row, then the button row.
constexpr int kListBottomGap = 54;
// Measured upwards from the client's bottom: the row runs from 48 to 27 and is 21 pixels high. The
// list ends at 54, which leaves 6 pixels between them.
constexpr int kCombinationTop = 48;
constexpr int kCombinationBottom = 27;
constexpr int kLabelLeft = 4;
constexpr int kCombinationLeft = 80;
constexpr int kCombinationMaxWidth = 500;
// Room kept to the right of the text: a gap of 6 pixels and a button of 50.
constexpr int kEditButtonRoom = 56;
constexpr int kEditButtonGap = 6;
constexpr int kButtonGap = 6;

// A bitmap button of the bottom row, with its caption and images.
struct BitmapButtonInfo {
  // Also the button's child id, so a click comes back as this value in the low word of WM_COMMAND.
  UINT command;
  const char16_t* caption;
  ButtonBitmaps bitmaps;
};

constexpr BitmapButtonInfo kDeleteColumn{CMD_SCREENER_DELETE_COLUMN, u"删除一列", kBitmapsDeleteColumn};
constexpr BitmapButtonInfo kDeleteAll{CMD_SCREENER_DELETE_ALL, u"删除所有条件", kBitmapsDeleteAll};
constexpr BitmapButtonInfo kSaveBlock{CMD_SCREENER_SAVE_BLOCK, u"结果存为板块", kBitmapsSaveBlock};
constexpr BitmapButtonInfo kExcel{CMD_SCREENER_EXCEL, u"输出到Excel", kBitmapsExcel};

// If creation fails, m_hWnd stays null, which the later enabling and placing test for. The
// rectangle is empty because Layout sets the position.
void CreateBitmapButton(CBitmapButton& button, const BitmapButtonInfo& info, CWnd* parent) {
  if (!button.Create(info.caption, WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(), parent, info.command)) return;
  button.LoadBitmaps(info.bitmaps.normal, info.bitmaps.pressed, info.bitmaps.disabled);
  button.SetFont(CalcGDI::Font());
}

void EnableIfMade(CWnd* button, bool enable) {
  if (button && button->m_hWnd) button->EnableWindow(enable);
}

// The commands that go on to the parent unchanged.
bool IsRelayedCommand(UINT id) {
  return id == CMD_SCREENER_EXCEL || id == CMD_SCREENER_DELETE_COLUMN || id == CMD_SCREENER_DELETE_ALL ||
         id == CMD_SCREENER_SAVE_BLOCK || id == CMD_CHECK_COMBINATION;
}

}  // namespace conditionset

IMPLEMENT_DYNAMIC(ConditionSetWnd, CWnd)

ConditionSetWnd::ConditionSetWnd()
    : m_list(std::make_unique<ConditionListBox>()),
      m_combination(std::make_unique<CEdit>()),
      m_editButton(std::make_unique<CButton>()),
      m_deleteColumn(std::make_unique<CBitmapButton>()),
      m_deleteAll(std::make_unique<CBitmapButton>()),
      m_saveBlock(std::make_unique<CBitmapButton>()),
      m_excel(std::make_unique<CBitmapButton>()) {}

ConditionSetWnd::~ConditionSetWnd() {
  // The entries go before the list; the members then go in reverse order.
  m_list->Clear();
}

void ConditionSetWnd::Clear() {
  m_list->Clear();
  if (m_combination->m_hWnd) m_combination->SetWindowText(u"");
}

// A call made before the child windows exist is dropped, not remembered, so the table must be
// given again after creation.
void ConditionSetWnd::Reset(IndSampleTable* table) {
  if (!table || !m_list->m_hWnd || !m_combination->m_hWnd) return;
  m_list->ResetList(table);
}

// Each name is the entry's place in the list, not a running number over the comparing ones. If the
// second of three entries has operator 0, the result is "#1 AND #3", so the numbers still match
// the list.
CString ConditionSetWnd::GetDefaultConditionString() const {
  CString text;
  if (!m_list->m_hWnd) return text;
  const int count = m_list->GetCount();
  for (int i = 0; i < count; ++i) {
    // The item data of each list line is a pointer to its edit item; it is only read here.
    const auto* entry = reinterpret_cast<const IndEditItem*>(m_list->GetItemData(i));
    if (!entry || !entry->param || entry->param->compOp == 0) continue;
    if (!text.IsEmpty()) text += u" AND ";
    CString name;
    name.Format(u"#%d", i + 1);
    text += name;
  }
  return text;
}

void ConditionSetWnd::GetConditionCombinString(CString& text) const {
  // Emptied first, so the caller does not keep an old text when the edit control does not exist.
  text.Empty();
  if (m_combination->m_hWnd) m_combination->GetWindowText(text);
}

void ConditionSetWnd::SetConditionCombinString(const CString& text) {
  if (m_combination->m_hWnd) m_combination->SetWindowText(text);
}

// This also turns on buttons that EnableButtons(false) had turned off.
void ConditionSetWnd::EnableButtons(int count, int current) {
  m_count = count;
  m_current = current;
  EnableButtons(true);
}

void ConditionSetWnd::EnableButtons(bool enable) {
  using conditionset::EnableIfMade;
  // The remembered values outlast a disabling, so EnableButtons(true) needs no new ones. With 3
  // conditions and a current index of -1, deleting all is possible but deleting one is not.
  EnableIfMade(m_deleteColumn.get(), enable && m_count > 0 && m_current >= 0);
  EnableIfMade(m_deleteAll.get(), enable && m_count > 0);
  EnableIfMade(m_saveBlock.get(), enable);
  EnableIfMade(m_excel.get(), enable);
}

// The message box comes first because it takes the focus. The edit control hides its selection
// without the focus, so SetFocus has to follow the box.
void ConditionSetWnd::ReportError(const CString& text, int start, int length) {
  if (!text.IsEmpty()) AfxMessageBox(text, MB_OK | MB_ICONERROR);
  if (!m_combination->m_hWnd) return;
  m_combination->SetFocus();
  // SetSel wants an end position, not a length: start 3 and length 2 give 3 to 5, which selects
  // the characters at 3 and 4.
  m_combination->SetSel(start, start + length);
  // Setting a selection does not scroll by itself; without this, an error far to the right could
  // stay out of sight.
  m_combination->SendMessage(EM_SCROLLCARET);
}

// The base class handles the message first, and its -1 ends the creation. A child that cannot be
// made does not fail the window, which is why the other methods test handles.
LRESULT ConditionSetWnd::OnCreate(WPARAM wParam, LPARAM lParam) {
  const LRESULT result = CWnd::WindowProc(WM_CREATE, wParam, lParam);
  if (result == -1) return result;
  CFont* font = CalcGDI::Font();
  // LBS_NOTIFY is what makes the list report double clicks to WindowProc. LBS_NOINTEGRALHEIGHT
  // keeps the exact height that Layout gives, instead of rounding it to whole lines.
  if (m_list->Create(
          WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOINTEGRALHEIGHT | LBS_HASSTRINGS | LBS_OWNERDRAWFIXED | LBS_NOTIFY,
          CRect(), this, kListId))
    m_list->ModifyStyleEx(0, WS_EX_CLIENTEDGE, SWP_FRAMECHANGED);
  if (m_combination->Create(WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, CRect(), this, kCombinationId)) {
    // SWP_FRAMECHANGED makes Windows recompute the frame; without it the new edge would not show
    // at once.
    m_combination->ModifyStyleEx(0, WS_EX_CLIENTEDGE, SWP_FRAMECHANGED);
    m_combination->SetFont(font);
  }
  if (m_editButton->Create(u"编辑", WS_CHILD | WS_VISIBLE, CRect(), this, CMD_EDIT_COMBINATION))
    m_editButton->SetFont(font);
  conditionset::CreateBitmapButton(*m_deleteColumn, conditionset::kDeleteColumn, this);
  conditionset::CreateBitmapButton(*m_deleteAll, conditionset::kDeleteAll, this);
  conditionset::CreateBitmapButton(*m_saveBlock, conditionset::kSaveBlock, this);
  conditionset::CreateBitmapButton(*m_excel, conditionset::kExcel, this);
  return result;
}

void ConditionSetWnd::Layout() {
  using namespace conditionset;
  CRect client;
  GetClientRect(&client);
  if (m_list->m_hWnd)
    m_list->MoveWindow(client.left, client.top, client.Width(), client.bottom - kListBottomGap - client.top);
  const int top = client.bottom - kCombinationTop;
  const int bottom = client.bottom - kCombinationBottom;
  const int left = client.left + kCombinationLeft;
  // The text keeps to 500 pixels when the room allows, else leaves the button its room.
  const int room = client.Width() - kCombinationLeft - kEditButtonRoom;
  // At a width of 800 the room is 800 - 80 - 56 = 664, so the text ends at 80 + 500 = 580. At 600
  // the room is 464 and the text ends at 600 - 56 = 544, with the button from 550 to 600.
  const int right = room > kCombinationMaxWidth ? left + kCombinationMaxWidth : client.right - kEditButtonRoom;
  if (m_combination->m_hWnd) m_combination->MoveWindow(left, top, right - left, bottom - top);
  m_editButton->MoveWindow(right + kEditButtonGap, top, kEditButtonRoom - kEditButtonGap, bottom - top);
  // The bottom row, left to right; "结果存为板块" keeps the empty place of its creation.
  int x = client.left;
  for (CBitmapButton* button : {m_deleteColumn.get(), m_deleteAll.get(), m_excel.get()}) {
    if (button->m_hWnd)
      button->MoveWindow(x, client.bottom - kButtonBitmapHeight, kButtonBitmapWidth, kButtonBitmapHeight);
    // Advanced even for a button that was not made, so the others keep their places.
    x += kButtonBitmapWidth + kButtonGap;
  }
}

void ConditionSetWnd::Paint() {
  using namespace conditionset;
  // CPaintDC also validates the update region; without it Windows would go on sending WM_PAINT.
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  // Declared after the paint dc, so it is destroyed before it, while the dc can still be used.
  DcStateSaver saved(&dc);
  dc.FillSolidRect(&client, kCalcPanelColor);
  CRect label(client.left + kLabelLeft, client.bottom - kCombinationTop, client.left + kCombinationLeft,
              client.bottom - kCombinationBottom);
  dc.SelectObject(CalcGDI::Font());
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(RGB(0, 0, 0));
  dc.DrawText(CString(u"选股条件组合"), &label, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

// The editor works on a copy of the text and is told the number of conditions, 0 without a list.
// The edit control changes only when the editor is confirmed.
void ConditionSetWnd::EditCombination() {
  CString text;
  GetConditionCombinString(text);
  const int count = m_list->m_hWnd ? m_list->GetCount() : 0;
  const HWND self = m_hWnd;
  if (!ExprEditDialog::Show(text, count)) return;
  // The editor ran its own loop: this window may be gone.
  if (CWnd::FromHandlePermanent(self) != this) return;
  SetConditionCombinString(text);
}

// The column is sent, so the parent has handled it before the dialog command arrives. That command
// is posted, so the list finishes its double click before the dialog opens. The value sent is the
// entry's table column, which can differ from its line in the list.
void ConditionSetWnd::OpenSelectedCondition() {
  if (!m_list->m_hWnd) return;
  const int selected = m_list->GetCurSel();
  if (selected < 0) return;
  const auto* entry = reinterpret_cast<const IndEditItem*>(m_list->GetItemData(selected));
  if (!entry) return;
  const HWND parent = ::GetParent(m_hWnd);
  if (!parent) return;
  ::SendMessage(parent, WM_CONDITION_SELECT_COLUMN, static_cast<WPARAM>(entry->position), 0);
  ::PostMessage(parent, WM_COMMAND, CMD_SCREENER_MODIFY_PARAMS, 0);
}

LRESULT ConditionSetWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: return OnCreate(wParam, lParam);
    case WM_SIZE:
      // Layout moves the edit button without a test of its own, so no layout may run before that
      // button exists.
      if (m_editButton->m_hWnd) Layout();
      break;
    // Follows the window's own state, then goes on to the default handling.
    case WM_ENABLE: EnableButtons(wParam != 0); break;
    case WM_PAINT: Paint(); return 0;
    // Reports the background as erased, because Paint fills the whole client area; erasing it as
    // well would flicker.
    case WM_ERASEBKGND: return 1;
    case WM_COMMAND: {
      const UINT id = LOWORD(wParam);
      const UINT code = HIWORD(wParam);
      // A button click has notification code 0, so other notifications with the same id are not
      // taken for commands. The parent gets the bare id, with code 0 and no control handle.
      if (code == 0 && conditionset::IsRelayedCommand(id)) {
        const HWND parent = ::GetParent(m_hWnd);
        return parent ? ::SendMessage(parent, WM_COMMAND, id, 0) : 0;
      }
      if (code == 0 && id == CMD_EDIT_COMBINATION) {
        EditCombination();
        return 0;
      }
      if (id == kListId && code == LBN_DBLCLK) {
        OpenSelectedCondition();
        return 0;
      }
      break;
    }
    case WM_CONDITION_DELETE_COLUMN:
      // Handed up with both parameters unchanged.
      if (const HWND parent = ::GetParent(m_hWnd)) ::SendMessage(parent, message, wParam, lParam);
      break;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

}  // namespace Qn::Screener
