// The container of sub-panes: re-layout when a child group toggles,
// scrolling, and the collection of the children's tables.
#include <algorithm>

#include "widgets/draw/MemDC.h"
#include "widgets/panes/GroupPanes.h"

namespace Qn::UI {

IMPLEMENT_DYNAMIC(GroupPolyPane, PolyPane)

BEGIN_MESSAGE_MAP(GroupPolyPane, PolyPane)
ON_WM_SIZE()
ON_WM_PAINT()
ON_WM_MOUSEACTIVATE()
END_MESSAGE_MAP()

namespace {

bool LaysOut(int type) { return (type >= 7 && type <= 9) || type == 11 || (type >= 14 && type <= 21) || type == 100; }
bool Collects(int type) { return LaysOut(type) && type != 11; }

}  // namespace

// The scroller only stores the pointer here, so it can be given the pane before the window exists.
GroupPolyPane::GroupPolyPane() : scroller(this) { minCtrlWidth = 180; }

// ctrlRects holds unscrolled content coordinates, so the result does not depend on the scroll
// offset. Bottoms of 120 and 340 give 350; a pane without rectangles gives 10.
int GroupPolyPane::GetPaneHeight() {
  int bottom = 0;
  for (const CRect& rect : ctrlRects) bottom = std::max(bottom, static_cast<int>(rect.bottom));
  return paneHeight = bottom + 10;
}

int GroupPolyPane::GetPaneWidth() {
  int right = 0;
  for (const CRect& rect : ctrlRects) right = std::max(right, static_cast<int>(rect.right));
  return paneWidth = right + 10;
}

void GroupPolyPane::SetUpControl(int index, PolyPaneControl* control) {
  ctrlRects[static_cast<size_t>(index)] = DescribedRect(*control);
  // A newly loaded description starts without a toggled child, so the previous id is forgotten.
  toggledId = 0;
}

// Rectangles are kept in content coordinates, and the scroll offset is taken off only when the
// window is placed: a stored top of 300 with ScrollY 120 puts the window at 180. Writing the
// scrolled value back would move the sub-pane further at each layout.
void GroupPolyPane::SetCtrlPos(UINT index) {
  if (index >= ctrlWnds.size() || !ctrlWnds[index]) return;
  CRect& rect = ctrlRects[index];
  rect.right = clientRect.Width() < minCtrlWidth ? rect.left + minCtrlWidth : clientRect.right;
  const PolyPaneControl& control = *parameter->controls[index];
  if (LaysOut(control.type) && static_cast<int>(control.id) == toggledId) Relayout(index, rect);
  ctrlWnds[index]->SetWindowPos(nullptr, rect.left - scroller.ScrollX(), rect.top - scroller.ScrollY(), rect.Width(),
                                rect.Height(), SWP_SHOWWINDOW | SWP_NOACTIVATE);
}

// Compares the height the group should have with the height its window still has. A group
// described 200 high collapses to 17 + 2 = 19, so the shift is -181 and a sub-pane at 300 moves to
// 119. Once the window has been resized the shift is 0, so later layouts with the same toggledId
// move nothing.
void GroupPolyPane::Relayout(UINT index, CRect& rect) {
  auto* group = dynamic_cast<GroupControlPane*>(ctrlWnds[index].get());
  if (!group) return;
  CRect now;
  group->GetWindowRect(&now);
  ScreenToClient(&now);
  const int height =
      group->GetExpandState() ? DescribedRect(*parameter->controls[index]).Height() : group->GetCaptionHeight() + 2;
  // The window's place is in scrolled client coordinates; adding the offset turns it back into a
  // content coordinate.
  rect.top = now.top + scroller.ScrollY();
  rect.bottom = rect.top + height;
  const int shift = height - now.Height();
  // Only tops strictly below the group's top move; a sub-pane beside it with the same top stays.
  for (size_t i = 0; i < ctrlRects.size(); ++i)
    if (i != index && ctrlRects[i].top > rect.top) ctrlRects[i].OffsetRect(0, shift);
}

void GroupPolyPane::FooFuncStat(UINT id) {
  // Each collection starts again at column 0. With 6 columns and sub-panes whose function ids have
  // the low words 2 and 5, the first fills columns 0 to 2, and the second fills 3 to 5 from its
  // own columns 0 to 2.
  colRemaining = colCount;
  for (int i = 0; dataTable && i < ControlCount(); ++i) {
    const PolyPaneControl& control = *parameter->controls[static_cast<size_t>(i)];
    auto* child = dynamic_cast<PolyPane*>(ctrlWnds[static_cast<size_t>(i)].get());
    Core::Table* from = child ? child->GetData() : nullptr;
    // A sub-pane skipped here claims no columns, so the next one starts at the same free column.
    if (!Collects(control.type) || !from || from->GetRowCount() == 0) continue;
    // The claim runs from the first free column to the record's last one, never past the table's end.
    const UINT first = colCount - colRemaining;
    // With colCount 0 the subtraction wraps to a huge number, but colRemaining is 0 as well and
    // the next line skips the sub-pane.
    const UINT last = std::min<UINT>(LOWORD(control.funcId), colCount - 1);
    if (colRemaining == 0 || last < first) continue;
    Core::Table& to = *dataTable;
    // Both tables are brought to the longer row count before the copy, so the child's own table
    // can grow too.
    if (to.GetRowCount() < from->GetRowCount()) to.AddRow(from->GetRowCount() - to.GetRowCount());
    if (from->GetRowCount() < to.GetRowCount()) from->AddRow(to.GetRowCount() - from->GetRowCount());
    for (UINT col = first; col <= last; ++col) {
      if ((control.type == 7 || control.type == 100) && !to.GetColumn(col)->m_bSingleCell)
        for (UINT row = 0; row < to.GetRowCount(); ++row) to.SetCell(col, row, 0);
      to.CopyColumnData(*from, col - first, col);
    }
    colRemaining -= last - first + 1;
  }
  if (id != 0 && GetParent()) GetParent()->PostMessage(WM_GROUPPANE_COLLECTED, static_cast<WPARAM>(GetDlgCtrlID()), id);
}

LRESULT GroupPolyPane::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_GROUPPANE_TOGGLED:
      toggledId = static_cast<int>(wParam);
      // The toggled child moves the rectangles below it, so it is placed first:
      // the file may list a sub-pane below it before it.
      for (int i = 0; i < ControlCount(); ++i)
        if (static_cast<int>(parameter->controls[static_cast<size_t>(i)]->id) == toggledId)
          SetCtrlPos(static_cast<UINT>(i));
      // The second pass places the sub-panes that have just been shifted. The toggled child is met
      // again, but its window already has the new height.
      for (int i = 0; i < ControlCount(); ++i) SetCtrlPos(static_cast<UINT>(i));
      break;
    case WM_GROUPPANE_COLLECT:
      // Collects its own children first and posts upwards afterwards, so an outer container finds
      // this table filled. The argument 0 keeps WM_GROUPPANE_COLLECTED from being posted as well.
      FooFuncStat(0);
      if (GetParent()) GetParent()->PostMessage(WM_GROUPPANE_COLLECT, static_cast<WPARAM>(GetDlgCtrlID()), lParam);
      return 0;
    case WM_HSCROLL:
    case WM_VSCROLL: {
      if (!m_hWnd) return 0;
      // The window's own scroll bars send no handle, which leaves bar null; the scroller then
      // reads the thumb position from the window itself.
      auto* bar = dynamic_cast<CScrollBar*>(CWnd::FromHandlePermanent(reinterpret_cast<HWND>(lParam)));
      if (message == WM_HSCROLL)
        scroller.HandleHScroll(bar, LOWORD(wParam));
      else
        scroller.HandleVScroll(bar, LOWORD(wParam));
      return 0;
    }
    case WM_MOUSEWHEEL:
      return m_hWnd ? scroller.HandleWheel(static_cast<short>(HIWORD(wParam))) : 0;
    default:
      break;
  }
  return PolyPane::WindowProc(message, wParam, lParam);
}

void GroupPolyPane::OnSize(UINT type, int cx, int cy) {
  PolyPane::OnSize(type, cx, cy);
  // Content that fits in height gets size 0 x 0, which removes both bars. Otherwise only a 0 x 0
  // size is replaced by the client size; one given through SetScrollDisplaySize is kept.
  if (clientRect.Height() > GetPaneHeight())
    scroller.SetContentSize(0, 0);
  else if (scroller.ContentWidth() == 0 && scroller.ContentHeight() == 0 && clientRect.Width() > 0 &&
           clientRect.Height() > 0)
    scroller.SetContentSize(clientRect.Width(), clientRect.Height());
  // Needed when the content size was kept: the page has changed with the window, yet
  // SetContentSize was not called.
  scroller.RefreshBars();
}

int GroupPolyPane::OnMouseActivate(CWnd*, UINT, UINT) {
  const int answer = static_cast<int>(Default());
  // WM_MOUSEWHEEL goes to the window with the focus, so a click must bring the focus here for the
  // wheel to scroll the pane.
  SetFocus();
  return answer;
}

void GroupPolyPane::OnPaint() {
  CPaintDC paint(this);
  CRect client;
  GetClientRect(&client);
  if (client.IsRectEmpty()) return;
  MemDC dc(&paint, client, RGB(230, 228, 224));
}

}  // namespace Qn::UI
