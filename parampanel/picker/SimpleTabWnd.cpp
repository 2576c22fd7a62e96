/*
 * Keeps parallel lists of tab texts and widths and one current index, and draws them as a strip.
 * Painting and hit testing both go through ForEachTab, so a click lands on the tab that was drawn
 * there. A left click sets the current tab, and one beside the tabs leaves none current.
 */
#include "parampanel/picker/SimpleTabWnd.h"

#include <algorithm>

#include "parampanel/common/CalcGDI.h"
#include "platform/gui/SystemMetrics.h"
#include "platform/mfc/CDC.h"
#include "widgets/draw/DcStateSaver.h"

IMPLEMENT_DYNAMIC(SimpleTabWnd, CWnd)

namespace {

constexpr COLORREF kCurrentFace = RGB(240, 240, 240);
constexpr int kFirstTabLeft = 4;
constexpr int kHitTop = 2;
constexpr int kMinTabWidth = 40;
constexpr int kTextPadding = 14;
constexpr int kTextInset = 4;

}  // namespace

int SimpleTabWnd::AddTab(const CString& text) {
  // A DC for the screen, so tabs can be added before the window is made.
  CClientDC dc(nullptr);
  DcStateSaver saver(&dc);
  dc.SelectObject(CalcGDI::Font());
  const int width = dc.GetTextExtent(text).cx;
  m_texts.push_back(text);
  // The bare text width decides: 39 pixels give 40, 40 pixels give 54.
  m_widths.push_back(width < kMinTabWidth ? kMinTabWidth : width + kTextPadding);
  return GetTabCount() - 1;
}

void SimpleTabWnd::SetCurTab(int index) {
  if (index < 0 || index >= GetTabCount()) index = -1;
  if (index == m_current) return;
  m_current = index;
  if (GetSafeHwnd()) Invalidate();
}

int SimpleTabWnd::GetTabWidth(int index) const {
  return index >= 0 && index < GetTabCount() ? m_widths[static_cast<size_t>(index)] : 0;
}

template <class Fn>
void SimpleTabWnd::ForEachTab(const CRect& client, Fn fn) const {
  // Widths of 60 and 80 in a client area 100 wide give tabs from 4 to 64 and 64 to 100; the second
  // is cut at the edge and ends the walk.
  int left = client.left + kFirstTabLeft;
  for (int i = 0; i < GetTabCount(); ++i) {
    const int right = std::min(left + m_widths[static_cast<size_t>(i)], static_cast<int>(client.right));
    fn(i, CRect(left, client.top, right, client.bottom));
    if (right >= client.right) return;
    left = right;
  }
}

int SimpleTabWnd::HitTest(CPoint point) const {
  CRect client;
  GetClientRect(&client);
  const CRect area(client.left + kFirstTabLeft, client.top + kHitTop, client.right, client.bottom);
  if (m_texts.empty() || !area.PtInRect(point)) return -1;
  int hit = -1;
  ForEachTab(client, [&](int index, const CRect& tab) {
    // The right edge is exclusive, so x = 64 between tabs 4 to 64 and 64 to 100 belongs to the
    // second.
    if (hit < 0 && point.x >= tab.left && point.x < tab.right) hit = index;
  });
  return hit;
}

void SimpleTabWnd::Paint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  dc.FillSolidRect(&client, kCalcPanelColor);
  DcStateSaver saver(&dc);
  dc.SelectObject(CalcGDI::Font());
  dc.SetTextColor(RGB(0, 0, 0));
  dc.SetBkMode(TRANSPARENT);
  ForEachTab(client, [&](int index, const CRect& tab) {
    const bool current = index == m_current;
    // Nested fills leave a dark right edge, a shadow and a light top-left
    // line around the face; the current tab stands 2 pixels higher.
    dc.FillSolidRect(&tab, kCalcPanelColor);
    // For a current tab from 4 to 64 the fills leave column 62 dark, column 61 in shadow, column 6
    // and row 3 in the window colour, and the face from column 7 and row 4.
    CRect r(tab.left + 1, tab.top + (current ? 2 : 4), tab.right - 1, tab.bottom);
    dc.FillSolidRect(&r, GetSysColor(COLOR_3DDKSHADOW));
    r.right -= 1;
    dc.FillSolidRect(&r, kCalcPanelColor);
    r.left += 1;
    r.top += 1;
    dc.FillSolidRect(&r, GetSysColor(COLOR_BTNSHADOW));
    r.right -= 1;
    dc.FillSolidRect(&r, GetSysColor(COLOR_WINDOW));
    r.left += 1;
    r.top += 1;
    dc.FillSolidRect(&r, current ? kCurrentFace : kCalcPanelColor);
    CRect text(tab.left + kTextInset, tab.top, tab.right - kTextInset, tab.bottom);
    const CString& caption = m_texts[static_cast<size_t>(index)];
    dc.DrawText(caption, &text, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
  });
}

LRESULT SimpleTabWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: Paint(); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_LBUTTONDOWN:
      SetCurTab(HitTest(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam))));
      break;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}
