/*
 * Sets up the horizontal bar between a page's table and its charts, and keeps room for the charts
 * whenever the page is laid out. The bar must be created first, since layout does nothing without
 * its window.
 */
#include "portfolio/windows/views/PageSplitter.h"

#include "widgets/layout/SplitterBarWnd.h"

namespace Qn::AM::UI {

void CreatePageSplitter(SplitterBarWnd& bar, CWnd& page, UINT id, CWnd& upper, CWnd& lower, int hideButton) {
  bar.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, CRect(), &page, id);
  bar.SetShowHideButton(hideButton);
  bar.Set3D(true);
  bar.SetBKColor(RGB(160, 0, 0));
  bar.SetBarWidth(4);
  bar.SetDirection(SplitterBarWnd::DIRECTION_HORI);
  // The position counts from the top: the table keeps its height.
  bar.SetPrimary(1);
  bar.SetPosition(kPageSplitterPosition);
  bar.SetDragable(true);
  bar.SetWnd1(&upper);
  bar.SetWnd2(&lower);
}

void LayOutPageSplitter(SplitterBarWnd& bar, const CRect& client) {
  if (!::IsWindow(bar.m_hWnd)) return;
  if (!bar.IsWindowVisible()) bar.ShowWindow(SW_SHOWNORMAL);
  bar.SetLayoutRect(client);
  // At a height of 340 the bar at 300 leaves 40, so it moves to 290 and leaves 50. A client area
  // of 50 or less keeps the position, which would otherwise become zero or negative. Nothing here
  // moves the bar down again when the page grows.
  if (client.Height() - bar.GetPosition() <= kLeastBelowPageSplitter && client.Height() > kLeastBelowPageSplitter) {
    bar.SetPosition(client.Height() - kLeastBelowPageSplitter);
    // The second call places both windows by the changed position.
    bar.SetLayoutRect(client);
  }
}

}  // namespace Qn::AM::UI
