/*
 * Keeps the highlighted item of a borrowed menu tree and paints the window through a memory
 * bitmap. Changing the highlight only invalidates the window; the next paint draws all items and
 * then the current one over them. The searches for keys and mnemonics change nothing and leave the
 * selecting to the caller.
 */
#include "widgets/menu/MenuWndBase.h"

#include "platform/base/CaseMap.h"
#include "platform/mfc/CDC.h"
#include "widgets/draw/MemDC.h"

IMPLEMENT_DYNAMIC(MenuWndBase, CWnd)

LPCTSTR MenuWndBase::WindowClass() { return AfxRegisterWndClass(0); }

bool MenuWndBase::_SetCurrentItem(int index) {
  if (!m_root) return false;
  if (index < 0 || index >= m_root->GetChildCount()) index = -1;
  if (index == m_current) return false;
  m_current = index;
  if (::IsWindow(m_hWnd)) Invalidate(TRUE);
  return true;
}

namespace {

bool KeyboardSelectable(const MenuNodeData& item) { return item.IsEnabled() && !item.IsSeparator(); }

}  // namespace

// Starting just outside the row makes the first step land on an end: with 4 items, -1 steps to 0
// going forward, and 4 steps to 3 going back. The item at from is tried last, so it is the answer
// when no other qualifies. With no items the loop is never entered, which also avoids a modulo by
// zero.
int MenuWndBase::_NextItem(int from, int step) const {
  const int count = m_root ? m_root->GetChildCount() : 0;
  int index = from >= 0 && from < count ? from : (step > 0 ? -1 : count);
  for (int i = 0; i < count; ++i) {
    index = (index + step + count) % count;
    if (KeyboardSelectable(m_root->GetChild(index)->GetItem())) return index;
  }
  return -1;
}

int MenuWndBase::_MnemonicItem(char16_t ch) const {
  const char16_t wanted = ToUpperUnit(ch);
  for (int i = 0; m_root && i < m_root->GetChildCount(); ++i) {
    const MenuNodeData& item = m_root->GetChild(i)->GetItem();
    if (KeyboardSelectable(item) && item.GetMnemonic() == wanted) return i;
  }
  return -1;
}

void MenuWndBase::_DrawAllItems(CDC* dc, const CRect& client) { dc->FillSolidRect(&client, m_background); }

LRESULT MenuWndBase::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZE: {
      const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
      GetClientRect(&m_client);
      return result;
    }
    case WM_PAINT: {
      CPaintDC dc(this);
      // Declared after dc, so that it is destroyed first, while the paint DC still exists.
      Qn::UI::MemDC memory(&dc, m_client, m_background);
      _DrawAllItems(&memory, m_client);
      _DrawCurrent(&memory, m_client);
      return 1;
    }
    case WM_ERASEBKGND:
      return 1;
    default:
      return CWnd::WindowProc(message, wParam, lParam);
  }
}
