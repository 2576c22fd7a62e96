// Painting the list view. Report: the heading band, then the rows in view,
// each cell clipped to its column, the selection, the hot item and the grid
// lines. The other views: each item's image and its label, the selection
// behind the label.
#include <algorithm>

#include "platform/gui/Rect.h"
#include "platform/gui/SystemMetrics.h"
#include "platform/gui/controls/ControlSupport.h"
#include "platform/gui/controls/ListViewState.h"
#include "platform/gui/gdi/GdiDraw.h"
#include "platform/gui/gdi/GdiText.h"

namespace listview {
namespace {

// The mask drops the other format bits, and whatever is neither right nor centred falls back to
// left.
UINT Alignment(int fmt) {
  switch (fmt & LVCFMT_JUSTIFYMASK) {
    case LVCFMT_RIGHT: return DT_RIGHT;
    case LVCFMT_CENTER: return DT_CENTER;
    default: return DT_LEFT;
  }
}

// The cell is a copy, so the margins do not change the caller's rectangle. A column of 12 pixels
// or less has no room between its margins and shows no text. DT_NOPREFIX draws an ampersand as it
// is instead of underlining the next letter.
void DrawCellText(HDC dc, const CString& text, RECT cell, UINT align) {
  cell.left += kCellTextMargin;
  cell.right -= kCellTextMargin;
  if (cell.right <= cell.left) return;
  DrawText(dc, text, text.GetLength(), &cell, align | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
}

void PaintHeadings(HWND hwnd, HDC dc, const ListState& st, const RECT& client) {
  const int height = HeaderHeight(hwnd, st);
  if (height == 0) return;
  RECT band{client.left, client.top, client.right, client.top + height};
  FillSolid(dc, band, GetSysColor(COLOR_BTNFACE));
  SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
  for (int c = 0; c < static_cast<int>(st.columns.size()); ++c) {
    // CellRect supplies the horizontal place, scrolling included; its top and bottom belong to row
    // 0 and are replaced by the band's.
    RECT cell = CellRect(hwnd, st, 0, c);
    cell.top = band.top;
    cell.bottom = band.bottom;
    DrawEdge(dc, &cell, EDGE_RAISED, BF_RECT | BF_SOFT);
    const Column& column = st.columns[static_cast<size_t>(c)];
    // The first column is drawn left-aligned whatever its fmt says, and PaintItem does the same so
    // that heading and cells agree.
    DrawCellText(dc, column.heading, cell, c == 0 ? DT_LEFT : Alignment(column.fmt));
  }
  // Asking for the column after the last gives the right end of the headings. The rest of the band
  // gets its own raised edge unless the columns already reach the client's right side.
  RECT rest{CellRect(hwnd, st, 0, static_cast<int>(st.columns.size())).left, band.top, band.right, band.bottom};
  if (rest.left < rest.right) DrawEdge(dc, &rest, EDGE_RAISED, BF_RECT | BF_SOFT);
}

// Without the focus a selected item looks unselected, unless the style has LVS_SHOWSELALWAYS.
bool ShowsSelection(HWND hwnd, const Item& item) {
  return (item.state & LVIS_SELECTED) && (GetFocus() == hwnd || (GetWindowLongPtr(hwnd, GWL_STYLE) & LVS_SHOWSELALWAYS));
}

COLORREF TextColor(const ListState& st, int index) {
  return index == st.hot && (st.exStyle & LVS_EX_TRACKSELECT) ? GetSysColor(COLOR_HOTLIGHT) : st.textColor;
}

void PaintItem(HWND hwnd, HDC dc, const ListState& st, int index) {
  const Item& item = st.items[static_cast<size_t>(index)];
  const bool focused = GetFocus() == hwnd;
  const bool showSelection = ShowsSelection(hwnd, item);
  const bool fullRow = st.exStyle & LVS_EX_FULLROWSELECT;
  const COLORREF text = TextColor(st, index);
  for (int c = 0; c < static_cast<int>(st.columns.size()); ++c) {
    const RECT cell = CellRect(hwnd, st, index, c);
    // The selection covers the first column alone, or every cell with full row select.
    const bool highlighted = showSelection && (c == 0 || fullRow);
    if (highlighted) FillSolid(dc, cell, GetSysColor(focused ? COLOR_HIGHLIGHT : COLOR_BTNFACE));
    // The highlight's text colour goes only with the focused fill; on the paler fill of an
    // unfocused list the item keeps its normal or hot colour.
    SetTextColor(dc, highlighted && focused ? GetSysColor(COLOR_HIGHLIGHTTEXT) : text);
    const Column& column = st.columns[static_cast<size_t>(c)];
    // The text is looked up by the column's subItem, not its position, so the two may differ; an
    // item lacking that text draws an empty cell.
    DrawCellText(dc, item.Text(column.subItem), cell, c == 0 ? DT_LEFT : Alignment(column.fmt));
  }
}

// Grid lines close every row and column down the whole client, as far as the columns reach.
void PaintGrid(HWND hwnd, HDC dc, const ListState& st, const RECT& client) {
  const COLORREF color = GetSysColor(COLOR_BTNFACE);
  const int header = HeaderHeight(hwnd, st);
  const int right = std::min<int>(client.right, RowRect(hwnd, st, 0).right);
  // Each line takes the last pixel of its row: with headings of 21 and rows of 17 the first lies
  // at 37. The loop runs to the client's bottom, past the last item.
  for (int y = header + ItemHeight(hwnd, st) - 1; y < client.bottom; y += ItemHeight(hwnd, st))
    FillSolid(dc, RECT{client.left, y, right, y + 1}, color);
  for (int c = 0; c < static_cast<int>(st.columns.size()); ++c) {
    const int x = CellRect(hwnd, st, 0, c).right - 1;
    FillSolid(dc, RECT{x, header, x + 1, client.bottom}, color);
  }
}

// An item of the icon and list views; the icon view's label takes two lines under the image.
void PaintCell(HWND hwnd, HDC dc, const ListState& st, const Grid& grid, int index) {
  const Item& item = st.items[static_cast<size_t>(index)];
  const ItemParts parts = PartsOf(hwnd, st, grid, index);
  const bool focused = GetFocus() == hwnd;
  const bool highlighted = ShowsSelection(hwnd, item);
  HIMAGELIST images = st.images[grid.view == LVS_ICON ? LVSIL_NORMAL : LVSIL_SMALL];
  // A negative image index draws no image, but the label stays where PartsOf put it.
  if (images && item.image >= 0) ImageList_Draw(images, item.image, dc, parts.icon.left, parts.icon.top, ILD_TRANSPARENT);
  if (highlighted) FillSolid(dc, parts.label, GetSysColor(focused ? COLOR_HIGHLIGHT : COLOR_BTNFACE));
  SetTextColor(dc, highlighted && focused ? GetSysColor(COLOR_HIGHLIGHTTEXT) : TextColor(st, index));
  RECT label = parts.label;
  // Insets the text by 2 pixels on each side, after the fill has used the whole label.
  InflateRect(&label, -2, 0);
  // DT_VCENTER works only with a single line, so the wrapped icon label starts at the top of its
  // rectangle.
  const UINT format = grid.view == LVS_ICON ? DT_CENTER | DT_WORDBREAK : DT_LEFT | DT_SINGLELINE | DT_VCENTER;
  DrawText(dc, item.Text(0), item.Text(0).GetLength(), &label, format | DT_NOPREFIX | DT_END_ELLIPSIS);
}

}  // namespace

void PaintList(HWND hwnd, HDC dc) {
  const ListState& st = State(hwnd);
  RECT client;
  GetClientRect(hwnd, &client);
  FillSolid(dc, client, st.bkColor);
  HGDIOBJ oldFont = SelectObject(dc, ControlFont(st.font));
  SetBkMode(dc, TRANSPARENT);
  const Grid grid = GridOf(hwnd, st);
  if (grid.view == LVS_REPORT) {
    // One row more than fits whole, so that a partly visible row at the bottom is painted too:
    // with top 5 and 10 rows a page, rows 5 to 15 are drawn if they exist.
    const int last = std::min<int>(static_cast<int>(st.items.size()), st.top + ItemsPerPage(hwnd, st) + 1);
    for (int index = st.top; index < last; ++index) PaintItem(hwnd, dc, st, index);
    // The grid comes after the rows, because the selection's fill would cover its lines.
    if (st.exStyle & LVS_EX_GRIDLINES) PaintGrid(hwnd, dc, st, client);
    PaintHeadings(hwnd, dc, st, client);
  } else {
    for (int index = 0; index < static_cast<int>(st.items.size()); ++index) {
      RECT shown;
      // Every item is placed and tested against the client, so only the visible ones are drawn;
      // the one grid taken above saves measuring all labels again for each.
      const RECT bounds = PartsOf(hwnd, st, grid, index).bounds;
      if (IntersectRect(&shown, &bounds, &client)) PaintCell(hwnd, dc, st, grid, index);
    }
  }
  // The DC belongs to the caller and gets its own font back.
  SelectObject(dc, oldFont);
}

}  // namespace listview
