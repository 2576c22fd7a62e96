/*
 * Runs a modal dialog in which the user ticks and reorders column groups. FillList turns the
 * column order into rows that carry their group index as item data, the buttons change only those
 * rows, and CollectLists turns them back into hidden and ordered column ids. The dialog works on
 * its own copies of both lists, and SelectColumnItems hands them back only on OK.
 */
#include "portfolio/windows/CAM_SelectColItems.h"

#include <algorithm>
#include <numeric>
#include <utility>

#include "platform/gui/controls/ControlMessages.h"

namespace Qn::AM::UI::DLG {
namespace {

struct ChooserButton {
  UINT id;
  const char16_t* text;
  int slot;  // place in the right-hand column from the top; -1 and -2 sit at the bottom
};

// In creation order.
constexpr std::array<ChooserButton, 9> kChooserButtons{{{CAM_SelectColItems::kOkId, u"确定", -2},
                                                        {CAM_SelectColItems::kCancelId, u"取消", -1},
                                                        {CAM_SelectColItems::kSelectAllId, u"全选", 0},
                                                        {CAM_SelectColItems::kClearAllId, u"全清", 1},
                                                        {CAM_SelectColItems::kUpId, u"上移", 4},
                                                        {CAM_SelectColItems::kDownId, u"下移", 5},
                                                        {CAM_SelectColItems::kTopId, u"最上", 3},
                                                        {CAM_SelectColItems::kBottomId, u"最下", 6},
                                                        {CAM_SelectColItems::kDefaultId, u"默认", 8}}};

constexpr int kMargin = 8;
constexpr int kButtonWidth = 65;
constexpr int kButtonHeight = 21;
constexpr int kButtonGap = 4;
constexpr int kRowHeight = 18;

bool HoldsColumn(const std::vector<int>& columns, int column) {
  return std::ranges::find(columns, column) != columns.end();
}

}  // namespace

CAM_SelectColItems::CAM_SelectColItems(const CAM_ColGroupSet* groups, std::vector<int> hidden, std::vector<int> order)
    : m_groups(groups), m_hidden(std::move(hidden)), m_order(std::move(order)) {}

CAM_SelectColItems::~CAM_SelectColItems() = default;

void CAM_SelectColItems::_CreateControls() {
  m_list.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL, CRect(), this, kListId);
  m_list.ModifyStyleEx(0, WS_EX_CLIENTEDGE, SWP_FRAMECHANGED);
  m_list.SetItemHeight(0, kRowHeight);
  FillList(false);
  for (size_t i = 0; i < kChooserButtons.size(); ++i)
    m_buttons[i].Create(kChooserButtons[i].text, WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(), this,
                        kChooserButtons[i].id);
}

void CAM_SelectColItems::PlaceControls() {
  // A size message can arrive before the controls exist. The last button is created last, so its
  // handle shows that all of them do.
  if (!m_list.m_hWnd || !m_buttons.back().m_hWnd) return;
  CRect r;
  GetClientRect(&r);
  r.DeflateRect(kMargin, kMargin);
  const int left = r.right - kButtonWidth;
  m_list.MoveWindow(CRect(r.left, r.top, left - kMargin, r.bottom), TRUE);
  for (size_t i = 0; i < kChooserButtons.size(); ++i) {
    const int slot = kChooserButtons[i].slot;
    // Slot 0 starts 4 below the top and slot 1 at 29. From the bottom, slot -1 starts at -21 and
    // slot -2 at -46, which leaves the same gap of 4 between them.
    const int top = slot >= 0 ? r.top + kButtonGap + slot * (kButtonHeight + kButtonGap)
                              : r.bottom + slot * kButtonHeight + (slot + 1) * kButtonGap;
    m_buttons[i].MoveWindow(CRect(left, top, r.right, top + kButtonHeight), TRUE);
  }
}

void CAM_SelectColItems::FillList(bool reset) {
  m_list.ResetContent();
  if (reset) m_order.clear();
  size_t count = 0;
  for (const CAM_ColGroup& group : m_groups->GetGroups()) count += group.m_columns.size();
  // An order whose length differs from the groups' total column count is replaced by 0 to count -
  // 1; a reset reaches this by emptying it first.
  if (m_order.size() != count) {
    m_order.resize(count);
    std::iota(m_order.begin(), m_order.end(), 0);
  }
  int previous = -1;
  bool listed = false;
  for (int& column : m_order) {
    if (column == kReservedColumn) continue;
    const int group = m_groups->FindGroupOfColumn(column);
    // Neighbouring columns of one group share a row, so groups 0, 0, 1 give two rows. The listed
    // flag matters before the first row, where previous is -1 and would equal the result for a
    // column without a group.
    if (listed && group == previous) continue;
    const CString name = m_groups->GetGroupName(group);
    if (name.IsEmpty()) {
      column = -1;
      continue;
    }
    const int row = m_list.AddString(name);
    m_list.SetItemData(row, static_cast<DWORD_PTR>(group));
    // The first column of the run alone decides the tick, though the row stands for the whole
    // group.
    m_list.SetCheck(row, !HoldsColumn(m_hidden, column));
    previous = group;
    listed = true;
  }
}

// Rebuilds both lists from the rows. A row contributes its group's columns in the group's own
// order: group 1 {2, 3} ticked above group 0 {0, 1} unticked gives the order 2, 3, 0, 1 and hides
// 0, 1.
void CAM_SelectColItems::CollectLists() {
  m_hidden.clear();
  m_order.clear();
  const std::vector<CAM_ColGroup>& groups = m_groups->GetGroups();
  for (int row = 0; row < m_list.GetCount(); ++row) {
    const auto group = static_cast<size_t>(m_list.GetItemData(row));
    if (group >= groups.size()) continue;
    const std::vector<int>& columns = groups[group].m_columns;
    if (!m_list.GetCheck(row)) m_hidden.insert(m_hidden.end(), columns.begin(), columns.end());
    m_order.insert(m_order.end(), columns.begin(), columns.end());
  }
  // FillList makes no row for the reserved column, so it is added to both lists here unless a
  // group already brought it in.
  if (!HoldsColumn(m_hidden, kReservedColumn)) m_hidden.push_back(kReservedColumn);
  if (!HoldsColumn(m_order, kReservedColumn)) m_order.push_back(kReservedColumn);
}

void CAM_SelectColItems::CheckMovableRows(bool check) {
  // SetCheck does not pass through the list's mouse and key filter, so the lock limit has to be
  // tested here too.
  for (int row = 0; row < m_list.GetCount(); ++row)
    if (static_cast<int>(m_list.GetItemData(row)) > m_list.GetLockLimit()) m_list.SetCheck(row, check);
}

// The target is an insertion point counted before the old row is removed, so it may equal the row
// count, and moving one place down takes from + 2.
bool CAM_SelectColItems::MoveRow(int from, int to) {
  const int count = m_list.GetCount();
  if (count < m_list.GetLockLimit() || from == to || from < 0 || from >= count || to < 0 || to > count) return false;
  CString text;
  m_list.GetText(from, text);
  const DWORD_PTR data = m_list.GetItemData(from);
  const int check = m_list.GetCheck(from);
  const int row = m_list.InsertString(to, text);
  m_list.SetItemData(row, data);
  m_list.SetCheck(row, check);
  // The copy goes in before the original is deleted. Moving 5 to 3 pushes the original to 6, which
  // is deleted; moving 5 to 7 deletes 5 and the copy slides to 6, hence the selection at to - 1.
  m_list.DeleteString(static_cast<UINT>(to < from ? from + 1 : from));
  m_list.SetCurSel(to < from ? to : to - 1);
  return true;
}

void CAM_SelectColItems::OnButton(UINT id) {
  const int selected = m_list.GetCurSel();
  const int count = m_list.GetCount();
  // The first m_fixedRows rows neither move nor get passed: the row just below them can sink but
  // not rise.
  const bool canRise = selected > m_fixedRows;
  const bool canSink = selected >= m_fixedRows && selected < count - 1;
  switch (id) {
    case kOkId:
      CollectLists();
      OnOK();
      break;
    case kCancelId: OnCancel(); break;
    case kSelectAllId: CheckMovableRows(true); break;
    case kClearAllId: CheckMovableRows(false); break;
    case kUpId:
      if (canRise) MoveRow(selected, selected - 1);
      break;
    case kDownId:
      if (canSink) MoveRow(selected, selected + 2);
      break;
    case kTopId:
      if (canRise) MoveRow(selected, m_fixedRows);
      break;
    case kBottomId:
      if (canSink) MoveRow(selected, count);
      break;
    case kDefaultId:
      // The rows' ticks survive the new order.
      CollectLists();
      // Must follow CollectLists: refilling empties the list, and the ticks come back only through
      // m_hidden. The order just collected is discarded by the reset.
      FillList(true);
      break;
    default: break;
  }
}

LRESULT CAM_SelectColItems::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_SIZE) PlaceControls();
  if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
    const UINT id = LOWORD(wParam);
    // Clicks with ids outside the button table go on to the base class.
    if (std::ranges::any_of(kChooserButtons, [id](const ChooserButton& b) { return b.id == id; })) {
      OnButton(id);
      return 0;
    }
  }
  return DialogWithoutResource::WindowProc(message, wParam, lParam);
}

BOOL CAM_SelectColItems::PreTranslateMessage(MSG* msg) {
  // Reporting the key as handled keeps Enter from pressing a button or closing the dialog.
  if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) return TRUE;
  return DialogWithoutResource::PreTranslateMessage(msg);
}

int SelectColumnItems(const CAM_ColGroupSet& groups, std::vector<int>& hidden, std::vector<int>& order, CWnd* parent) {
  CAM_SelectColItems chooser(&groups, hidden, order);
  CRect size(0, 0, 240, 288);
  const int result = chooser.ShowModal(parent, u"显示设置", size, true, true);
  // The default button rewrites the chooser's lists even if the user then cancels, so the caller's
  // vectors are touched only on OK.
  if (result == IDOK) {
    hidden = chooser.GetHidden();
    order = chooser.GetOrder();
  }
  return result;
}

}  // namespace Qn::AM::UI::DLG
