/*
 * Turns the owner's mouse messages into a current item and gives each item its matching state. A
 * button-down hit-tests the items, makes the one hit current, remembers it as captured and takes
 * the mouse capture for the owner. Until the button-up clears it, moves go to the captured item
 * alone and further button-downs are ignored. Repainting is asked for only on a button-down that
 * changes the current item.
 */
#include "widgets/draw/OwnerDrawItemGroup.h"

#include "platform/mfc/CWnd.h"

void OwnerDrawItemGroup::Draw(CDC* dc, int index) {
  for (size_t i = 0; i < m_items.size(); ++i) m_items[i]->Draw(dc, static_cast<int>(i) == index ? 1 : 0);
}

bool OwnerDrawItemGroup::SetCurrentIndex(int index, bool pressed) {
  if (index == m_current) return false;
  m_current = index;
  // An index of -1 matches no position, so it puts every item back to state 0.
  for (size_t i = 0; i < m_items.size(); ++i)
    m_items[i]->m_state = static_cast<int>(i) == index ? (pressed ? 2 : 1) : 0;
  return true;
}

int OwnerDrawItemGroup::HitTest(CPoint point, UINT& code) const {
  // Items are tried in the order they were added, so the earlier one wins where two overlap.
  for (size_t i = 0; i < m_items.size(); ++i)
    if (m_items[i]->HitTest(point, code)) return static_cast<int>(i);
  return -1;
}

bool OwnerDrawItemGroup::WindowProc(CWnd* owner, UINT message, UINT wParam, long lParam) {
  if (!owner || !::IsWindow(owner->GetSafeHwnd())) return false;
  const CPoint point(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
  UINT code = 0;
  switch (message) {
    case WM_MOUSEMOVE: {
      if (m_captured) return m_captured->WindowProc(owner, message, wParam, lParam);
      const int hit = HitTest(point, code);
      if (m_tracking) SetCurrentIndex(hit, true);
      return false;
    }
    case WM_LBUTTONDOWN: {
      if (m_captured) return false;
      if (SetCurrentIndex(HitTest(point, code), true)) owner->Invalidate(TRUE);
      if (m_current >= 0) {
        m_captured = m_items[static_cast<size_t>(m_current)];
        m_tracking = true;
        owner->SetCapture();
      }
      return true;
    }
    case WM_LBUTTONUP:
      m_captured = nullptr;
      SetCurrentIndex(HitTest(point, code), true);
      return false;
    default:
      return false;
  }
}

void OwnerDrawItemGroup::ClearItems() {
  // Dropped before the items are deleted, as it points at one of them. Pointers taken from
  // GetItems are dead after this call too.
  m_captured = nullptr;
  for (OwnerDrawItem* item : m_items) delete item;
  m_items.clear();
  m_current = -1;
}
