// Where the list view's headings, items and their parts lie in each view,
// and its scroll bars.
#include <algorithm>

#include "platform/gui/Paint.h"
#include "platform/gui/Rect.h"
#include "platform/gui/ScrollBars.h"
#include "platform/gui/SystemMetrics.h"
#include "platform/gui/controls/ControlSupport.h"
#include "platform/gui/controls/ListViewState.h"
#include "platform/gui/gdi/Gdi.h"
#include "platform/gui/gdi/GdiText.h"

namespace listview {

// A sub-item that is negative or beyond the stored texts yields one shared empty string, so
// callers can measure or draw it without a check. Otherwise the reference points into texts and
// lasts only until that vector changes.
const CString& Item::Text(int subItem) const {
  static const CString empty;
  return subItem >= 0 && subItem < static_cast<int>(texts.size()) ? texts[static_cast<size_t>(subItem)] : empty;
}

ListState::ListState() : bkColor(GetSysColor(COLOR_WINDOW)), textColor(GetSysColor(COLOR_WINDOWTEXT)) {}

// The state's pointer sits at offset 0 of the window's extra bytes and is dereferenced unchecked,
// so a ListState must be stored there before this is called.
ListState& State(HWND hwnd) { return *reinterpret_cast<ListState*>(GetWindowLongPtr(hwnd, 0)); }

namespace {

constexpr int kIconCellWidth = 75;  // an icon view cell at the least, as the desktop spaces icons
constexpr int kLabelLines = 2;      // the icon view's label under its icon
constexpr int kGap = 4;

int TextHeight(HWND hwnd, const ListState& st) { return ControlTextHeight(hwnd, st.font); }

RECT Client(HWND hwnd) {
  RECT client;
  GetClientRect(hwnd, &client);
  return client;
}

// The image size of the view: its image list's, or the desktop's icon sizes without one.
int IconSize(const ListState& st, DWORD view) {
  // Only the height is returned, and the cells use it for both directions, so images are laid out
  // as squares. The fixed sizes also serve when the image list cannot tell its size.
  int cx = 0, cy = 0;
  if (HIMAGELIST list = st.images[view == LVS_ICON ? LVSIL_NORMAL : LVSIL_SMALL];
      list && ImageList_GetIconSize(list, &cx, &cy))
    return cy;
  return view == LVS_ICON ? 32 : 16;
}

// Measures texts in the list's font while it lives.
class ListTextMeter {
 public:
  // The initializers run in the order the members are declared, so m_dc must stay declared before
  // m_old, which selects the font into it.
  ListTextMeter(HWND hwnd, const ListState& st)
      : m_hwnd(hwnd), m_dc(GetDC(hwnd)), m_old(SelectObject(m_dc, ControlFont(st.font))) {}
  ~ListTextMeter() {
    // The old font goes back before the DC is released, so that the list's font is not left
    // selected in it.
    SelectObject(m_dc, m_old);
    ReleaseDC(m_hwnd, m_dc);
  }
  // A copy would restore the font and release the same DC a second time.
  ListTextMeter(const ListTextMeter&) = delete;
  ListTextMeter& operator=(const ListTextMeter&) = delete;

  int Width(const CString& text) const {
    SIZE size{};
    GetTextExtentPoint32(m_dc, text, text.GetLength(), &size);
    return size.cx;
  }

 private:
  HWND m_hwnd;
  HDC m_dc;
  HGDIOBJ m_old;
};

// The widest sub-item text of the items.
int WidestText(HWND hwnd, const ListState& st, int subItem) {
  const ListTextMeter meter(hwnd, st);
  int widest = 0;
  for (const Item& item : st.items) widest = std::max(widest, meter.Width(item.Text(subItem)));
  return widest;
}

// Shows the bar while the content is larger than the page, or updates a bar
// already shown so that it goes when it is no longer needed.
void SetBar(HWND hwnd, int bar, int total, int page, int pos) {
  // The range's upper end is inclusive, hence total - 1. With a total of 10 and a page of 4 the
  // range is 0 to 9 and the furthest position is 6, which matches the limits UpdateScroll keeps.
  SCROLLINFO info{sizeof info, SIF_RANGE | SIF_PAGE | SIF_POS, 0, std::max(0, total - 1), static_cast<UINT>(page),
                  pos, 0};
  const LONG_PTR shown = bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL;
  if (total > page || (GetWindowLongPtr(hwnd, GWL_STYLE) & shown)) SetScrollInfo(hwnd, bar, &info, TRUE);
}

}  // namespace

DWORD ViewOf(HWND hwnd) { return static_cast<DWORD>(GetWindowLongPtr(hwnd, GWL_STYLE)) & LVS_TYPEMASK; }

// Text 13 pixels high gives rows of 17; text of 11 would give 15 and is raised to 16.
int ItemHeight(HWND hwnd, const ListState& st) { return std::max(16, TextHeight(hwnd, st) + 4); }

int HeaderHeight(HWND hwnd, const ListState& st) {
  // Zero outside report view lets HitTest subtract the band without asking for the view first.
  if (ViewOf(hwnd) != LVS_REPORT || (GetWindowLongPtr(hwnd, GWL_STYLE) & LVS_NOCOLUMNHEADER)) return 0;
  return TextHeight(hwnd, st) + 8;
}

int TotalWidth(const ListState& st) {
  int width = 0;
  for (const Column& c : st.columns) width += c.width;
  return width;
}

int FittingColumnWidth(HWND hwnd, const ListState& st, int column, bool heading) {
  const Column& c = st.columns[static_cast<size_t>(column)];
  // The temporary meter lives until the end of the expression, so its DC is still held while the
  // heading is measured. The column index is not checked and must be valid.
  const int text = heading ? ListTextMeter(hwnd, st).Width(c.heading) : WidestText(hwnd, st, c.subItem);
  return text + 2 * kCellTextMargin;
}

int ItemsPerPage(HWND hwnd, const ListState& st) {
  const RECT client = Client(hwnd);
  // The division drops a row that is only partly visible: 200 pixels of client, 21 of headings and
  // rows of 17 give 10. The floor of 1 holds even when the headings fill the client.
  return std::max(1, (client.bottom - client.top - HeaderHeight(hwnd, st)) / ItemHeight(hwnd, st));
}

// Nothing is cached: the client size, style and font are read anew on each call, and the small
// icon and list views measure every label. Take one Grid and pass it to PartsOf for many items, as
// PaintList does.
Grid GridOf(HWND hwnd, const ListState& st) {
  Grid grid;
  grid.view = ViewOf(hwnd);
  const int count = static_cast<int>(st.items.size());
  if (grid.view == LVS_REPORT) {
    // perLine keeps its default of 1 here, since a report line is one item.
    grid.cellWidth = TotalWidth(st);
    grid.cellHeight = ItemHeight(hwnd, st);
    grid.lines = count;
    grid.pageLines = ItemsPerPage(hwnd, st);
    return grid;
  }
  const RECT client = Client(hwnd);
  const int width = client.right - client.left;
  const int height = client.bottom - client.top;
  grid.icon = IconSize(st, grid.view);
  if (grid.view == LVS_ICON) {
    grid.cellWidth = std::max(kIconCellWidth, grid.icon + 2 * kGap);
    // With an icon of 32 and text 13 high this is 4 + 32 + 4 + 26 + 4 = 70, the same sum that
    // PartsOf takes apart again.
    grid.cellHeight = kGap + grid.icon + kGap + kLabelLines * TextHeight(hwnd, st) + kGap;
  } else {
    // As wide as the widest label beside its icon, within the client.
    grid.cellWidth = std::clamp(kGap + grid.icon + kGap + WidestText(hwnd, st, 0) + 2 * kGap, 1, std::max(1, width));
    grid.cellHeight = std::max(ItemHeight(hwnd, st), grid.icon + 2);
  }
  const bool columns = grid.view == LVS_LIST;
  // At least one item a line, even in a client smaller than a cell, because the next line and
  // PartsOf divide by perLine.
  grid.perLine = std::max(1, columns ? height / grid.cellHeight : width / grid.cellWidth);
  // Rounds up so that a partly filled last line counts: 10 items at 4 a line make 3 lines.
  grid.lines = (count + grid.perLine - 1) / grid.perLine;
  grid.pageLines = std::max(1, columns ? width / grid.cellWidth : height / grid.cellHeight);
  return grid;
}

// The column may equal the number of columns, which gives an empty cell at the right end of the
// last one; anything larger would read past the vector. Rows above st.top get positions above the
// first row shown. With top 3, headings of 21 and rows of 17, item 5 starts at 21 + 2 * 17 = 55.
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

ItemParts PartsOf(HWND hwnd, const ListState& st, const Grid& grid, int item) {
  ItemParts parts{};
  if (grid.view == LVS_REPORT) {
    parts.bounds = RowRect(hwnd, st, item);
    parts.label = CellRect(hwnd, st, item, 0);
    // Zero width, so the label starts at the row's left edge.
    parts.icon = RECT{parts.label.left, parts.label.top, parts.label.left, parts.label.bottom};
    return parts;
  }
  const int line = item / grid.perLine;
  const int place = item % grid.perLine;
  const int left = grid.view == LVS_LIST ? line * grid.cellWidth - st.scrollX : place * grid.cellWidth;
  const int top = grid.view == LVS_LIST ? place * grid.cellHeight : (line - st.top) * grid.cellHeight;
  parts.bounds = RECT{left, top, left + grid.cellWidth, top + grid.cellHeight};
  if (grid.view == LVS_ICON) {
    // Centres the image across the cell: an icon of 32 in a cell of 75 starts 21 pixels in.
    const int x = left + (grid.cellWidth - grid.icon) / 2;
    parts.icon = RECT{x, top + kGap, x + grid.icon, top + kGap + grid.icon};
    parts.label = RECT{left + kGap / 2, parts.icon.bottom + kGap, parts.bounds.right - kGap / 2, parts.bounds.bottom};
  } else {
    const int y = top + (grid.cellHeight - grid.icon) / 2;
    parts.icon = RECT{left + kGap, y, left + kGap + grid.icon, y + grid.icon};
    parts.label = RECT{parts.icon.right + kGap, top, parts.bounds.right, parts.bounds.bottom};
  }
  return parts;
}

namespace {

// The icon and list views: the item whose cell holds the point, and the part hit.
void HitTestCells(HWND hwnd, const ListState& st, LVHITTESTINFO& info) {
  const Grid grid = GridOf(hwnd, st);
  const POINT pt = info.pt;
  const bool columns = grid.view == LVS_LIST;
  // HitTest has already turned away points outside the client, so neither coordinate is negative
  // and the divisions round down as needed.
  const int line = columns ? (pt.x + st.scrollX) / grid.cellWidth : st.top + pt.y / grid.cellHeight;
  const int place = columns ? pt.y / grid.cellHeight : pt.x / grid.cellWidth;
  const int item = line * grid.perLine + place;
  info.flags = LVHT_NOWHERE;
  if (place >= grid.perLine || item >= static_cast<int>(st.items.size())) return;
  const ItemParts parts = PartsOf(hwnd, st, grid, item);
  // A point in the gaps around the image and label hits neither, and iItem keeps the -1 that
  // HitTest set.
  if (PtInRect(&parts.icon, pt)) info.flags = LVHT_ONITEMICON;
  else if (PtInRect(&parts.label, pt)) info.flags = LVHT_ONITEMLABEL;
  else return;
  info.iItem = item;
}

}  // namespace

void HitTest(HWND hwnd, const ListState& st, LVHITTESTINFO& info) {
  // The results are reset first, so every early return reports no item. The flags for outside can
  // combine, as for a point both left of and below the client, and the headings count as above.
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
  if (ViewOf(hwnd) != LVS_REPORT) return HitTestCells(hwnd, st, info);
  const int item = st.top + (pt.y - HeaderHeight(hwnd, st)) / ItemHeight(hwnd, st);
  int column = -1;
  for (int c = 0; c < static_cast<int>(st.columns.size()) && column < 0; ++c) {
    const RECT cell = CellRect(hwnd, st, item, c);
    // The right edge is exclusive, so neighbouring columns never both match and a column of zero
    // width cannot be hit.
    if (pt.x >= cell.left && pt.x < cell.right) column = c;
  }
  // Without full row select only the first column belongs to the item; a point on another column,
  // or right of them all, is nowhere.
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
  // Without headings the height is 0 and this test fails for every point.
  if (pt.y < 0 || pt.y >= HeaderHeight(hwnd, st)) return -1;
  for (int c = 0; c < static_cast<int>(st.columns.size()); ++c) {
    // Row 0 serves only for its left and right edges, which are the same for all rows.
    const RECT cell = CellRect(hwnd, st, 0, c);
    if (pt.x >= cell.left && pt.x < cell.right) return c;
  }
  return -1;
}

void UpdateScroll(HWND hwnd, ListState& st) {
  Grid grid = GridOf(hwnd, st);
  if (grid.view == LVS_REPORT) {
    // The lower limit is applied last: 10 lines with 4 on a page cap top at 6, while 3 lines would
    // give -1 and end at 0.
    st.top = std::max(0, std::min(st.top, grid.lines - grid.pageLines));
    SetBar(hwnd, SB_VERT, grid.lines, grid.pageLines, st.top);
    // Showing a bar narrows the client, so the width is read after the vertical bar is settled.
    const int width = Client(hwnd).right;
    const int total = TotalWidth(st);
    st.scrollX = std::max(0, std::min(st.scrollX, total - width));
    SetBar(hwnd, SB_HORZ, total, width, st.scrollX);
    return;
  }
  // The other views scroll one way. A bar shown narrows or shortens the
  // client, so the cells are laid out again after it.
  const bool columns = grid.view == LVS_LIST;
  if (columns) st.top = 0;
  else st.scrollX = 0;
  // An empty total never shows a bar; it only makes one left over from another view go away.
  SetBar(hwnd, columns ? SB_VERT : SB_HORZ, 0, 1, 0);
  const int bar = columns ? SB_HORZ : SB_VERT;
  for (int pass = 0; pass < 2; ++pass) {
    // The first grid was taken before either bar was set, so the second pass measures the client
    // as the bars have left it.
    if (pass) grid = GridOf(hwnd, st);
    if (columns) {
      const int width = Client(hwnd).right;
      const int total = grid.lines * grid.cellWidth;
      // Three columns of 100 in a client of 250 let the list scroll by 50 pixels at most.
      st.scrollX = std::max(0, std::min(st.scrollX, total - width));
      SetBar(hwnd, bar, total, width, st.scrollX);
    } else {
      st.top = std::max(0, std::min(st.top, grid.lines - grid.pageLines));
      SetBar(hwnd, bar, grid.lines, grid.pageLines, st.top);
    }
  }
}

}  // namespace listview
