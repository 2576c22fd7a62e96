/*
 * Keeps a window's scroll bars, the stored offsets and the visible contents in step. A new content
 * or window size goes through RefreshBars, where Fit works out page, range and offset for one
 * direction at a time. Scroll requests and wheel turns become pixel changes for Move, which limits
 * them, stores the offset, sets the bar and scrolls the window. Both directions share this code
 * through Direction, whose references write straight into the members.
 */
#include "widgets/panes/PaneScroller.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "platform/gui/ScrollWindow.h"
#include "platform/gui/SystemMetrics.h"

namespace {

// SPI_GETWHEELSCROLLLINES answers this for one page a notch.
constexpr UINT kWheelPageScroll = UINT_MAX;

bool WindowExists(CWnd* window) { return window && IsWindow(window->GetSafeHwnd()); }

}  // namespace

void PaneScroller::SetContentSize(int width, int height) {
  m_contentWidth = width;
  m_contentHeight = height;
  if (WindowExists(m_window)) RefreshBars();
}

// A bar counts as shown when the gap between the client edge and the window edge is at least as
// wide as a bar. A 283 pixel client beside a 17 pixel bar gives 300, so the measured page does not
// shrink because a bar appeared.
void PaneScroller::ClientAreaWithBars(CWnd* window, RECT* out) {
  window->GetClientRect(out);
  RECT client = *out;
  window->ClientToScreen(&client);
  RECT frame;
  window->GetWindowRect(&frame);
  const int barWidth = GetSystemMetrics(SM_CXVSCROLL);
  const int barHeight = GetSystemMetrics(SM_CYHSCROLL);
  if (frame.right - client.right >= barWidth) out->right += barWidth;
  if (frame.bottom - client.bottom >= barHeight) out->bottom += barHeight;
}

// Returns the pixel change of the contents in that direction.
int PaneScroller::Fit(Direction d, int available) {
  const HWND hwnd = m_window->GetSafeHwnd();
  // Read before SetScrollInfo replaces it; the difference to the new offset tells how far the
  // contents must move.
  const int position = GetScrollPos(hwnd, d.bar);
  int maximum = 0;
  int change = 0;
  if (available < d.content) {
    // The range is inclusive, so content of 1000 pixels runs from 0 to 999.
    maximum = d.content - 1;
    // Scales the offset with the page: offset 200 on a page of 400 becomes 150 when the page
    // shrinks to 300. The product is formed in 64 bits so that it cannot overflow.
    if (d.page > 0 && d.offset > 0) d.offset = static_cast<int>(static_cast<int64_t>(d.offset) * available / d.page);
    d.page = available;
    d.offset = std::min(d.offset, d.content - available - 1);
    change = position - d.offset;
  } else {
    // Page 0 with the range 0 to 0 makes Windows hide the bar, and HandleWheel recognizes the
    // equal limits as nothing to scroll.
    d.page = 0;
    d.offset = 0;
    change = position;
  }
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  info.nMin = 0;
  info.nMax = maximum;
  info.nPage = static_cast<UINT>(d.page);
  info.nPos = d.offset;
  SetScrollInfo(hwnd, d.bar, &info, TRUE);
  return change;
}

void PaneScroller::RefreshBars() {
  if (!WindowExists(m_window)) return;
  RECT area;
  ClientAreaWithBars(m_window, &area);
  const int dx = Fit(Along(SB_HORZ), area.right - area.left);
  const int dy = Fit(Along(SB_VERT), area.bottom - area.top);
  if (dx || dy) ScrollWindow(m_window->GetSafeHwnd(), dx, dy, nullptr, nullptr);
}

// The offset stays within 0..(content - page).
void PaneScroller::Move(int bar, int change) {
  Direction d = Along(bar);
  // With content 1000, page 300 and offset 680, a line down asks for 740, is held at 700 and moves
  // 20 pixels. The inner max keeps the upper bound from falling below 0, which std::clamp
  // requires.
  const int offset = std::clamp(d.offset + change, 0, std::max(0, d.content - d.page));
  const int moved = offset - d.offset;
  if (!moved) return;
  d.offset = offset;
  const HWND hwnd = m_window->GetSafeHwnd();
  SetScrollPos(hwnd, bar, offset, TRUE);
  if (bar == SB_HORZ) ScrollWindow(hwnd, -moved, 0, nullptr, nullptr);
  else ScrollWindow(hwnd, 0, -moved, nullptr, nullptr);
}

void PaneScroller::Request(int bar, CScrollBar* control, UINT code) {
  if (!WindowExists(m_window) || code > SB_THUMBTRACK) return;
  const Direction d = Along(bar);
  switch (code) {
    case SB_LINEUP: Move(bar, -kLine); break;
    case SB_LINEDOWN: Move(bar, kLine); break;
    case SB_PAGEUP: Move(bar, -d.page); break;
    case SB_PAGEDOWN: Move(bar, d.page); break;
    // Only SB_THUMBPOSITION and SB_THUMBTRACK get here. Move takes a change, so the current offset
    // is subtracted from the dragged position.
    default: Move(bar, TrackPosition(bar, control) - d.offset); break;
  }
}

void PaneScroller::HandleHScroll(CScrollBar* bar, UINT code) { Request(SB_HORZ, bar, code); }
void PaneScroller::HandleVScroll(CScrollBar* bar, UINT code) { Request(SB_VERT, bar, code); }

// The scroll message itself carries only 16 bits of the thumb position; nTrackPos gives all 32,
// which long contents need.
int PaneScroller::TrackPosition(int bar, CWnd* control) {
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_TRACKPOS;
  if (control) GetScrollInfo(control->GetSafeHwnd(), SB_CTL, &info);
  else GetScrollInfo(m_window->GetSafeHwnd(), bar, &info);
  return info.nTrackPos;
}

BOOL PaneScroller::HandleWheel(short delta) {
  if (!WindowExists(m_window)) return FALSE;
  int minimum = 0, maximum = 0;
  GetScrollRange(m_window->GetSafeHwnd(), SB_VERT, &minimum, &maximum);
  if (minimum == maximum) return FALSE;
  UINT lines = 3;
  SystemParametersInfo(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
  const int sign = delta > 0 ? -1 : 1;
  if (lines == kWheelPageScroll) {
    Move(SB_VERT, sign * m_pageHeight);
    return TRUE;
  }
  // Whole notches count, scaled so that 3 lines make one step: a delta of 240 at 3 lines gives 2
  // steps, or 120 pixels. A partial notch or a setting of 1 line divides down to 0 and is raised
  // to one step.
  const int steps = std::max(1, std::abs(delta) / WHEEL_DELTA * static_cast<int>(lines) / 3);
  Move(SB_VERT, sign * steps * kLine);
  return TRUE;
}
