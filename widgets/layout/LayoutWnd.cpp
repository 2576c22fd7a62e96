/*
 * Keeps a list of text tabs, divides the client rectangle between their strip and a window area,
 * and reacts to clicks. _Relayout derives the strip, window area, close button and tab rectangles
 * from the last rectangle it was given; the painting code and _PointInTab only read them, so a
 * change of text, side or thickness has to go through RelayoutAndRedraw. A click is resolved by
 * _PointInTab and ends in SetCurrentTab or _ToggleTabClose. The setters also work before the
 * window exists, because each redraw is guarded by IsWindow.
 */
#include "widgets/layout/LayoutWnd.h"

#include <algorithm>

#include "widgets/draw/GDIResource.h"
#include "widgets/draw/MemDC.h"

namespace {

constexpr int kTabStep = LayoutWnd::kSideTabLength + 1;

// A tab of a top or bottom strip is its text's width plus 10, and 40 for a
// text narrower than 30 pixels.
int TabWidth(const CString& text) {
  // Measured with the font DrawTab selects, so text and tab width agree. The two cases meet
  // without a jump: 29 gives 40, 30 gives 40 and 31 gives 41.
  const int width = Qn::UI::MemDC::GetTextSize(text, GDIResource::Font()).cx;
  return width < 30 ? 40 : width + 10;
}

}  // namespace

LayoutWnd::LayoutWnd() = default;

LayoutWnd::~LayoutWnd() {
  if (::IsWindow(m_hWnd)) DestroyWindow();
}

void LayoutWnd::RelayoutAndRedraw() {
  _Relayout(m_layoutRect);
  if (::IsWindow(m_hWnd)) Invalidate(FALSE);
}

void LayoutWnd::AddTab(const CString& text) {
  m_tabs.push_back({text, CRect(0, 0, 0, 0)});
  // The first tab becomes current unless _AfterTabChange vetoes it; m_current then stays -1 and
  // the next AddTab tries again.
  if (m_current == -1) SetCurrentTab(static_cast<int>(m_tabs.size()) - 1);
}

void LayoutWnd::SetTabText(int index, const CString& text) {
  if (index < 0 || index >= static_cast<int>(m_tabs.size())) return;
  m_tabs[index].text = text;
  RelayoutAndRedraw();
}

void LayoutWnd::SetCurrentTab(int index) {
  // The veto is asked first, even for a reselected or out-of-range index.
  if (_AfterTabChange()) return;
  if (index < 0 || index >= static_cast<int>(m_tabs.size())) index = -1;
  if (index == m_current) {
    if (m_reselectToggles && m_closeShown) SetTabClose(!m_closed);
    return;
  }
  // Opens before _OnTabChanged runs, since that reads m_closed for lParam.
  if (m_reselectToggles && m_closed) SetTabClose(false);
  m_current = index;
  if (::IsWindow(m_hWnd)) Invalidate(FALSE);
  _OnTabChanged();
}

void LayoutWnd::SetTabPosition(tagEnumPosition position, tagEnumPosition arrow) {
  switch (arrow) {
    case POS_NONE:
      m_closeShown = false;
      m_openArrow = m_closedArrow = POS_NONE;
      break;
    case POS_LEFT:
    case POS_TOP:
    case POS_RIGHT:
    case POS_BOTTOM: {
      // Indexed by the enum's own values 1, 2, 4 and 8, so 2 gives 8; the zero entries are not
      // read.
      static constexpr int kOpposite[9] = {0, POS_RIGHT, POS_BOTTOM, 0, POS_LEFT, 0, 0, 0, POS_TOP};
      m_closeShown = true;
      m_openArrow = arrow;
      m_closedArrow = kOpposite[arrow];
      break;
    }
    default: break;
  }
  m_position = position;
  RelayoutAndRedraw();
}

void LayoutWnd::SetTabAreaHeight(int height) {
  if (height == m_tabAreaHeight) return;
  m_tabAreaHeight = height;
  RelayoutAndRedraw();
}

void LayoutWnd::SetCloseButtonText(const CString& openText, const CString& closedText, int width) {
  m_openText = openText;
  m_closedText = closedText;
  m_closeWidth = width;
  if (::IsWindow(m_hWnd)) RelayoutAndRedraw();
}

void LayoutWnd::SetTabClose(bool closed) {
  if (closed == m_closed) return;
  m_closed = closed;
  if (::IsWindow(m_hWnd)) Invalidate(FALSE);
}

void LayoutWnd::_OnTabChanged() {
  if (!m_notify || !::IsWindow(m_notify->m_hWnd)) return;
  m_notify->PostMessage(WM_LAYOUT_TAB_CHANGED, static_cast<WPARAM>(m_current), m_closed ? 0 : 1);
}

void LayoutWnd::_ToggleTabClose() {
  if (m_closeShown) SetTabClose(!m_closed);
}

int LayoutWnd::_PointInTab(CPoint point) const {
  // Comes first because the button lies inside the strip, and tabs are not shortened to make room
  // for it.
  if (m_closeRect.PtInRect(point)) return -2;
  for (size_t i = 0; i < m_tabs.size(); ++i)
    if (m_tabs[i].rect.PtInRect(point)) return static_cast<int>(i);
  return -1;
}

void LayoutWnd::_Relayout(const CRect& rect) {
  m_layoutRect = rect;
  const int h = m_tabAreaHeight;
  m_tabArea = m_wndArea = rect;
  m_closeRect.SetRectEmpty();
  switch (m_position) {
    case POS_LEFT:
      m_tabArea.right = rect.left + h;
      m_wndArea.left = rect.left + h;
      break;
    case POS_RIGHT:
      m_tabArea.left = rect.right - h;
      m_wndArea.right = rect.right - h;
      break;
    case POS_TOP:
      m_tabArea.bottom = rect.top + h;
      m_wndArea.top = rect.top + h;
      break;
    case POS_BOTTOM:
      m_tabArea.top = rect.bottom - h;
      m_wndArea.bottom = rect.bottom - h;
      break;
    // Without a strip the window area keeps the whole rectangle, and the emptied tab rectangles
    // cannot be hit.
    default:
      m_tabArea.SetRectEmpty();
      for (Tab& tab : m_tabs) tab.rect.SetRectEmpty();
      return;
  }
  if (m_closeShown) {
    m_closeRect = m_tabArea;
    if (Vertical()) {
      m_closeRect.top = m_tabArea.bottom - h;
    } else {
      // In a strip from 0 to 300 with m_closeWidth 60 the button takes 240 to 300; a strip
      // narrower than the button is taken up whole.
      m_closeRect.left = std::max(m_tabArea.right - m_closeWidth, m_tabArea.left);
    }
  }
  int x = rect.left + 2;
  for (size_t i = 0; i < m_tabs.size(); ++i) {
    CRect& r = m_tabs[i].rect;
    const int down = static_cast<int>(i) * kTabStep;
    switch (m_position) {
      case POS_LEFT: r.SetRect(rect.left + 2, rect.top + 2 + down, m_tabArea.right, rect.top + 72 + down); break;
      case POS_RIGHT: r.SetRect(m_tabArea.left, rect.top + 2 + down, m_tabArea.right - 2, rect.top + 72 + down); break;
      case POS_TOP: r.SetRect(x, rect.top + 2, x + TabWidth(m_tabs[i].text), m_tabArea.bottom); break;
      default: r.SetRect(x, m_tabArea.top, x + TabWidth(m_tabs[i].text), m_tabArea.bottom - 2); break;
    }
    x = r.right + 1;
  }
}

LRESULT LayoutWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZE: {
      CRect client;
      GetClientRect(&client);
      _Relayout(client);
      break;
    }
    case WM_PAINT: OnPaint(); return 0;
    // OnPaint covers the client area itself, so erasing first would only add flicker.
    case WM_ERASEBKGND: return 1;
    case WM_LBUTTONDOWN: {
      const int hit = _PointInTab(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
      if (hit == -2) {
        _ToggleTabClose();
      } else if (hit >= 0) {
        SetCurrentTab(hit);
      }
      break;
    }
    default: break;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}
