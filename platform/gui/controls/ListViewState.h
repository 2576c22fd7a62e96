#pragma once
// Inside the list view: its state, kept in the window's first extra bytes,
// and the geometry that painting, hit testing and scrolling share.
#include <vector>

#include "platform/gui/Window.h"
#include "platform/gui/controls/ImageList.h"
#include "platform/gui/controls/ListView.h"

namespace listview {

struct Column {
  CString heading;
  int width = 0;
  int fmt = LVCFMT_LEFT;
  int subItem = 0;
};

struct Item {
  std::vector<CString> texts;  // by sub-item; missing ones are empty
  LPARAM param = 0;
  UINT state = 0;  // LVIS_SELECTED, LVIS_FOCUSED
  int image = 0;

  const CString& Text(int subItem) const;
};

struct ListState {
  std::vector<Column> columns;
  std::vector<Item> items;
  DWORD exStyle = 0;
  HFONT font = nullptr;
  COLORREF bkColor;
  COLORREF textColor;
  int top = 0;  // first item shown
  int scrollX = 0;  // pixels scrolled to the right
  int hot = -1;  // the item under the mouse, with LVS_EX_TRACKSELECT
  int mark = -1;  // the selection mark
  int pressed = -1;  // the item the left button went down on, -2 none
  bool buttonDown = false;
  HIMAGELIST images[2] = {};  // LVSIL_NORMAL, LVSIL_SMALL; not owned
  HWND edit = nullptr;        // the label editor while an edit runs
  int editing = -1;           // the item being edited

  ListState();
};

ListState& State(HWND hwnd);

// The view the style names: LVS_ICON, LVS_SMALLICON, LVS_LIST or LVS_REPORT.
DWORD ViewOf(HWND hwnd);

// How the items lie in the current view. Report: one row an item under the
// headings. Icon and small icon: cells of one size filling rows from left to
// right, scrolled by rows (top is the first row shown). List: cells filling
// columns from top to bottom, scrolled by pixels to the right.
struct Grid {
  DWORD view = LVS_REPORT;
  int cellWidth = 0;
  int cellHeight = 0;
  int perLine = 1;    // items in a row (icon views) or a column (list)
  int lines = 0;      // rows or columns holding the items; report: the items
  int pageLines = 1;  // whole rows or columns in the client
  int icon = 0;       // the image size of the view
};
Grid GridOf(HWND hwnd, const ListState& st);

// An item's parts in client coordinates, whether shown or not. Report: the
// row, an empty icon at its left and the first column's cell as the label.
struct ItemParts {
  RECT bounds;
  RECT icon;
  RECT label;
};
ItemParts PartsOf(HWND hwnd, const ListState& st, const Grid& grid, int item);

int ItemHeight(HWND hwnd, const ListState& st);
// The band of column headings; 0 with LVS_NOCOLUMNHEADER.
int HeaderHeight(HWND hwnd, const ListState& st);
int TotalWidth(const ListState& st);
// The space left and right of a cell's text.
constexpr int kCellTextMargin = 6;
// The width that shows the column's widest cell text whole, or its heading's
// with `heading`, margins included.
int FittingColumnWidth(HWND hwnd, const ListState& st, int column, bool heading);
// Report view: whole rows that fit below the headings, at least one.
int ItemsPerPage(HWND hwnd, const ListState& st);
// The column's cell of an item in client coordinates, whether shown or not.
RECT CellRect(HWND hwnd, const ListState& st, int item, int column);
// The whole row across every column.
RECT RowRect(HWND hwnd, const ListState& st, int item);
// Fills flags, iItem and iSubItem (the column) for info.pt; in the icon and
// list views LVHT_ONITEMICON or LVHT_ONITEMLABEL for the part hit.
void HitTest(HWND hwnd, const ListState& st, LVHITTESTINFO& info);
// The column whose heading holds the client point, or -1.
int HeadingAt(HWND hwnd, const ListState& st, POINT pt);
// Keeps top and scrollX in range and sets the scroll bars of the view.
void UpdateScroll(HWND hwnd, ListState& st);

void PaintList(HWND hwnd, HDC dc);

// The label editor (ListViewEdit.cpp). Begin answers the editor, or null when
// the item does not exist, the style lacks LVS_EDITLABELS or the parent
// refused; End answers whether the parent took the text.
HWND BeginLabelEdit(HWND hwnd, ListState& st, int item);
bool EndLabelEdit(HWND hwnd, ListState& st, bool cancel);
// Drops a running edit without asking the parent (its item is going).
void DropLabelEdit(ListState& st);

}  // namespace listview
