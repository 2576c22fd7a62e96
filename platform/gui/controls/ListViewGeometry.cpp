// Where the list view's headings, rows and cells lie, and its scroll bars.
#include <algorithm>

#include "platform/gui/ScrollBars.h"
#include "platform/gui/SystemMetrics.h"
#include "platform/gui/controls/ControlSupport.h"
#include "platform/gui/controls/ListViewState.h"

namespace listview {

const CString& Item::Text(int subItem) const {
  static const CString empty;
  return subItem >= 0 && subItem < static_cast<int>(texts.size()) ? texts[static_cast<size_t>(subItem)] : empty;
}

ListState::ListState() : bkColor(GetSysColor(COLOR_WINDOW)), textColor(GetSysColor(COLOR_WINDOWTEXT)) {}

ListState& State(HWND hwnd) { return *reinterpret_cast<ListState*>(GetWindowLongPtr(hwnd, 0)); }

namespace {

int TextHeight(HWND hwnd, const ListState& st) { return ControlTextHeight(hwnd, st.font); }

RECT Client(HWND hwnd) {
  RECT client;
  GetClientRect(hwnd, &client);
  return client;
}

}  // namespace

int ItemHeight(HWND hwnd, const ListState& st) { return std::max(16, TextHeight(hwnd, st) + 4); }

int HeaderHeight(HWND hwnd, const ListState& st) {
  if (GetWindowLongPtr(hwnd, GWL_STYLE) & LVS_NOCOLUMNHEADER) return 0;
  return TextHeight(hwnd, st) + 8;
}

int TotalWidth(const ListState& st) {
  int width = 0;
  for (const Column& c : st.columns) width += c.width;
  return width;
}

int ItemsPerPage(HWND hwnd, const ListState& st) {
  const RECT client = Client(hwnd);
  return std::max(1, (client.bottom - client.top - HeaderHeight(hwnd, st)) / ItemHeight(hwnd, st));
}

RECT CellRect(HWND hwnd, const ListState& st, int item, int column) {
  const int height = ItemHeight(hwnd, st);
  const int top = HeaderHeight(hwnd, st) + (item - st.top) * height;
  int left = -st.scrollX;
  for (int c = 0; c < column; ++c) left += st.columns[static_cast<size_t>(c)].width;
  const int width = column < static_cast<int>(st.columns.size()) ? st.columns[static_cast<size_t>(column)].width : 0;
  return RECT{left, top, left + width, top + height};
}

RECT RowRect(HWND hwnd, const ListState& st, int item) {
  RECT row = CellRect(hwnd, st, item, 0);
  row.right = row.left + TotalWidth(st);
  return row;
}

void HitTest(HWND hwnd, const ListState& st, LVHITTESTINFO& info) {
  info.flags = 0;
  info.iItem = -1;
  info.iSubItem = 0;
  const RECT client = Client(hwnd);
  const POINT pt = info.pt;
  if (pt.x < client.left) info.flags |= LVHT_TOLEFT;
  if (pt.x >= client.right) info.flags |= LVHT_TORIGHT;
  if (pt.y < client.top + HeaderHeight(hwnd, st)) info.flags |= LVHT_ABOVE;
  if (pt.y >= client.bottom) info.flags |= LVHT_BELOW;
  if (info.flags) return;
  const int item = st.top + (pt.y - HeaderHeight(hwnd, st)) / ItemHeight(hwnd, st);
  int column = -1;
  for (int c = 0; c < static_cast<int>(st.columns.size()) && column < 0; ++c) {
    const RECT cell = CellRect(hwnd, st, item, c);
    if (pt.x >= cell.left && pt.x < cell.right) column = c;
  }
  const bool onItem = column == 0 || (column > 0 && (st.exStyle & LVS_EX_FULLROWSELECT));
  if (item >= static_cast<int>(st.items.size()) || !onItem) {
    info.flags = LVHT_NOWHERE;
    return;
  }
  info.flags = LVHT_ONITEMLABEL;
  info.iItem = item;
  info.iSubItem = column;
}

int HeadingAt(HWND hwnd, const ListState& st, POINT pt) {
  if (pt.y < 0 || pt.y >= HeaderHeight(hwnd, st)) return -1;
  for (int c = 0; c < static_cast<int>(st.columns.size()); ++c) {
    const RECT cell = CellRect(hwnd, st, 0, c);
    if (pt.x >= cell.left && pt.x < cell.right) return c;
  }
  return -1;
}

void UpdateScroll(HWND hwnd, ListState& st) {
  const int count = static_cast<int>(st.items.size());
  const int page = ItemsPerPage(hwnd, st);
  st.top = std::max(0, std::min(st.top, count - page));
  SCROLLINFO vert{sizeof vert, SIF_RANGE | SIF_PAGE | SIF_POS, 0, std::max(0, count - 1), static_cast<UINT>(page),
                  st.top, 0};
  if (count > page || (GetWindowLongPtr(hwnd, GWL_STYLE) & WS_VSCROLL)) SetScrollInfo(hwnd, SB_VERT, &vert, TRUE);
  // Showing a bar narrows the client, so the width is read after the vertical bar is settled.
  const RECT client = Client(hwnd);
  const int width = client.right - client.left;
  const int total = TotalWidth(st);
  st.scrollX = std::max(0, std::min(st.scrollX, total - width));
  SCROLLINFO horz{sizeof horz, SIF_RANGE | SIF_PAGE | SIF_POS, 0, std::max(0, total - 1), static_cast<UINT>(width),
                  st.scrollX, 0};
  if (total > width || (GetWindowLongPtr(hwnd, GWL_STYLE) & WS_HSCROLL)) SetScrollInfo(hwnd, SB_HORZ, &horz, TRUE);
}

}  // namespace listview
