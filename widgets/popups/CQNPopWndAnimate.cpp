// The pop-up's animations: a show step per tick of timer 1, the display
// time on timer 2, a hide step per tick of timer 3, and dragging on timer 4.
#include <algorithm>

#include "platform/gui/Input.h"
#include "widgets/popups/CQNPopWnd.h"

// Modes 2 to 5 start one window width or height away from the final place: in mode 5 a window 208
// high with its final top at 832 starts with its top at 1040.
CRect CQNPopWnd::ShowStart() const {
  CRect start = m_final;
  switch (m_mode) {
    case POP_MODE_FROM_LEFT: start.OffsetRect(-m_final.Width(), 0); break;
    case POP_MODE_FROM_RIGHT: start.OffsetRect(m_final.Width(), 0); break;
    case POP_MODE_FROM_TOP: start.OffsetRect(0, -m_final.Height()); break;
    case POP_MODE_RISE: start.OffsetRect(0, m_final.Height()); break;
    case POP_MODE_GROW: {
      // Leaves about 20 pixels of the shorter side: for 384 x 208 the inset is 104 - 10 = 94,
      // giving a start of 196 x 20.
      const int inset = std::min(m_final.Width(), m_final.Height()) / 2 - 10;
      start.DeflateRect(inset, inset);
      break;
    }
    default: break;
  }
  return start;
}

void CQNPopWnd::Place(const CRect& rect, HWND after) {
  ::SetWindowPos(m_hWnd, after, rect.left, rect.top, rect.Width(), rect.Height(), SWP_SHOWWINDOW | SWP_NOACTIVATE);
}

// In mode 5 only m_current.top counts. With the bottom pinned at 1040 and the top at 1030, the
// window is a strip 10 pixels high.
CRect CQNPopWnd::RisingRect() const {
  return CRect(m_current.left, m_current.top, m_current.right, m_final.bottom);
}

void CQNPopWnd::EndShow() {
  KillTimer(kShowTimer);
  // With a display time of 0 no timer follows, so the pop-up stays until CloseWindow or another
  // show cycle.
  if (m_displayTime == 0) return;
  SetTimer(kDisplayTimer, m_displayTime);
  m_displaying = true;
}

void CQNPopWnd::ShowStep() {
  // Modes 5 and 6 change the window's size, and keep it out of the topmost band while they do.
  switch (m_mode) {
    case POP_MODE_AT_ONCE:
      EndShow();
      Place(m_final, HWND_TOPMOST);
      break;
    case POP_MODE_FROM_LEFT:
    case POP_MODE_FROM_RIGHT:
    case POP_MODE_FROM_TOP: {
      const int dx = m_mode == POP_MODE_FROM_LEFT ? m_step : m_mode == POP_MODE_FROM_RIGHT ? -m_step : 0;
      const int dy = m_mode == POP_MODE_FROM_TOP ? m_step : 0;
      m_current.OffsetRect(dx, dy);
      // True while the window has not reached its place. From -384 towards 0 by 10, the 39th tick
      // gives 6, which is past it, so the rectangle snaps to m_final.
      const bool short_ = (dx > 0 && m_current.left < m_final.left) || (dx < 0 && m_current.left > m_final.left) ||
                          (dy > 0 && m_current.top < m_final.top);
      if (!short_) {
        m_current = m_final;
        EndShow();
      }
      Place(m_current, HWND_TOPMOST);
      break;
    }
    case POP_MODE_RISE:
      m_current.top -= m_step;
      if (m_current.top <= m_final.top) {
        // The snap matters beyond this tick, because HideStep starts from m_current. From 1040
        // towards 832 by 10, the 21st tick gives 830 and is corrected to 832.
        m_current = m_final;
        EndShow();
      }
      Place(RisingRect(), HWND_TOP);
      break;
    case POP_MODE_GROW:
      // Each side moves by m_step, so both dimensions grow by twice that: 196 x 20 at step 10
      // reaches 396 x 220 on the tenth tick, which ends the growth at 384 x 208.
      m_current.InflateRect(m_step, m_step);
      if (m_current.Width() >= m_final.Width() || m_current.Height() >= m_final.Height()) {
        m_current = m_final;
        EndShow();
      }
      Place(m_current, HWND_TOP);
      break;
    // Modes are plain integers that callers can set, so an unknown one stops the timer instead of
    // ticking on forever.
    default: KillTimer(kShowTimer); return;
  }
  Invalidate(FALSE);
}

void CQNPopWnd::HideStep() {
  bool done = false;
  switch (m_mode) {
    case POP_MODE_AT_ONCE: done = true; break;
    case POP_MODE_FROM_LEFT:
      m_current.OffsetRect(-m_step, 0);
      // Done once the window has moved its own width away from the final place: 384 pixels at step
      // 10 take 39 ticks.
      done = m_current.right <= m_final.left;
      break;
    case POP_MODE_FROM_RIGHT:
      m_current.OffsetRect(m_step, 0);
      done = m_current.left >= m_final.right;
      break;
    case POP_MODE_FROM_TOP:
      m_current.OffsetRect(0, -m_step);
      done = m_current.bottom <= m_final.top;
      break;
    case POP_MODE_RISE:
      m_current.top += m_step;
      done = m_current.top >= m_final.bottom;
      break;
    case POP_MODE_GROW:
      // Tested before shrinking, so the last tick hides without touching the rectangle: a height
      // of 208 at step 10 is 8 after ten ticks, and the eleventh hides.
      done = m_step >= m_current.Width() || m_step >= m_current.Height();
      if (!done) m_current.DeflateRect(m_step, m_step);
      break;
    default: KillTimer(kHideTimer); return;
  }
  if (done) {
    KillTimer(kHideTimer);
    ShowWindow(SW_HIDE);
    return;
  }
  Place(m_mode == POP_MODE_RISE ? RisingRect() : m_current, HWND_TOP);
  Invalidate(FALSE);
}

void CQNPopWnd::OnTimer(UINT_PTR id) {
  switch (id) {
    case kShowTimer: ShowStep(); break;
    case kDisplayTimer:
      // Windows timers repeat, so the display timer is stopped at its first tick to start the hide
      // steps only once.
      KillTimer(kDisplayTimer);
      m_displaying = false;
      SetTimer(kHideTimer, m_hideStep);
      break;
    case kHideTimer: HideStep(); break;
    case kDragTimer: {
      // The tick that finds the button up still moves the window to the cursor.
      if (!(GetAsyncKeyState(VK_LBUTTON) & 0x8000)) KillTimer(kDragTimer);
      CPoint cursor;
      GetCursorPos(&cursor);
      if (cursor == m_dragPoint) break;
      // A cursor going from (500, 900) to (520, 890) shifts the window 20 right and 10 up. The
      // shifted rectangle is also where the next On_PopWnd takes its corner from.
      m_remembered.OffsetRect(cursor - m_dragPoint);
      SetWindowPos(nullptr, m_remembered.left, m_remembered.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      m_dragPoint = cursor;
      break;
    }
    default: CWnd::OnTimer(id); break;
  }
}
