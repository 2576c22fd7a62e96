#pragma once
// The toolkit's virtual grid window. It owns no data: counts, texts and
// drawing come from a GridAdapter. The client area is split into a corner,
// a header row, a row-title area, bands of locked rows and locked columns
// that never scroll, and a scrolling area; a menu-bar strip may take the
// top 25 pixels. The visible column positions list the columns that appear
// in the data area by their right edges, so hit tests walk only those.
#include <memory>
#include <vector>

#include "platform/mfc/CWnd.h"
#include "widgets/controls/BehaviorDrag.h"
#include "widgets/controls/EditEx.h"
#include "widgets/grid/GridAdapter.h"
#include "widgets/grid/ScrollInfo.h"
#include "widgets/menu/MenuBar.h"
#include "widgets/menu/SmartMenuWnd.h"

class CellCommentEdit;
class GridFindWnd;
class CMenu;

// lParam points at a RECT whose first two integers hold row and column; the
// grid overwrites it with GetCellRect and answers 1.
constexpr UINT WM_GRID_GET_CELL_RECT = 1426;

// Private messages of the menus, comments, find and dropdown windows.
constexpr UINT WM_GRID_COMMENT_CLOSED = 1334;
constexpr UINT WM_GRID_COMMENT_CHANGED = 1335;
constexpr UINT WM_GRID_FIND_TEXT = 1336;
constexpr UINT WM_GRID_RELOAD = 1425;
constexpr UINT WM_GRID_DROPDOWN_CLICKED = 1547;

// Commands of the grid's own menu items.
constexpr UINT ID_GRID_FIRST_COMMAND = 1124;
constexpr UINT ID_GRID_FIT_COL = 1125;
constexpr UINT ID_GRID_FIT_ALL_COLS = 1126;
constexpr UINT ID_GRID_DEFAULT_COL_WIDTH = 1127;
constexpr UINT ID_GRID_SET_COL_WIDTH = 1128;
constexpr UINT ID_GRID_SORT_ASC = 1130;
constexpr UINT ID_GRID_SORT_DESC = 1131;
constexpr UINT ID_GRID_LOCK_COLS = 1133;
constexpr UINT ID_GRID_MOVE_COL_FIRST = 1134;
constexpr UINT ID_GRID_MOVE_COL_LEFT = 1135;
constexpr UINT ID_GRID_MOVE_COL_RIGHT = 1136;
constexpr UINT ID_GRID_MOVE_COL_LAST = 1137;
constexpr UINT ID_GRID_RENAME_COL = 1138;
constexpr UINT ID_GRID_TOGGLE_BOOKMARK = 1139;
constexpr UINT ID_GRID_NEXT_BOOKMARK = 1140;
constexpr UINT ID_GRID_PREV_BOOKMARK = 1141;
constexpr UINT ID_GRID_CLEAR_BOOKMARKS = 1142;
constexpr UINT ID_GRID_TOGGLE_COMMENT = 1143;
constexpr UINT ID_GRID_EDIT_COMMENT = 1144;
constexpr UINT ID_GRID_SHOW_COMMENT = 1145;
constexpr UINT ID_GRID_LOCK_ROWS = 1146;
constexpr UINT ID_GRID_TOGGLE_NO_COL = 1147;
constexpr UINT ID_GRID_SET_ROW_HEIGHT = 1148;
constexpr UINT ID_GRID_COPY_ALL = 1149;
constexpr UINT ID_GRID_COPY_SELECTION = 1150;
constexpr UINT ID_GRID_EXPORT_EXCEL = 1151;
constexpr UINT ID_GRID_FIND = 1152;
constexpr UINT ID_GRID_FIND_NEXT = 1153;
constexpr UINT ID_GRID_EDIT_CELL = 1154;

// Notifications the grid posts to itself and hands to the adapter.
constexpr UINT WM_GRID_CELL_CLICKED = 1324;  // wParam row, lParam column
constexpr UINT WM_GRID_CELL_DBLCLK = 1325;   // wParam row, lParam column
constexpr UINT WM_GRID_ROW_CLICKED = 1326;   // wParam row
constexpr UINT WM_GRID_ROW_DBLCLK = 1327;    // wParam row
constexpr UINT WM_GRID_COL_CLICKED = 1328;   // lParam column
constexpr UINT WM_GRID_COL_DBLCLK = 1329;    // lParam column
constexpr UINT WM_GRID_FIT_COLUMN = 1330;    // lParam column; the grid fits it with margin 8

constexpr uint32_t GRID_OP_SORT = 0x1;
constexpr uint32_t GRID_OP_COPY = 0x2;
constexpr uint32_t GRID_OP_BOOKMARK = 0x4;
constexpr uint32_t GRID_OP_COMMENT = 0x8;
constexpr uint32_t GRID_OP_FIND = 0x20;
constexpr uint32_t GRID_OP_NO_COLUMN = 0x40;
constexpr uint32_t GRID_OP_COL_WIDTH = 0x80;
constexpr uint32_t GRID_OP_MOVE_COL = 0x100;
constexpr uint32_t GRID_OP_LOCK_COL = 0x200;
constexpr uint32_t GRID_OP_ROW_HEIGHT = 0x400;

class GridWnd : public CWnd {
  DECLARE_DYNAMIC(GridWnd)

 public:
  // Area codes of GetCellFromPoint1.
  enum Area { kNothing = 0, kGrip = 1, kHeader = 2, kRowTitle = 3, kData = 4, kCorner = 5 };
  static constexpr int kMenuBarHeight = 25;
  static constexpr int kLayerCount = 7;
  static constexpr UINT kMenuBarId = 4099;
  static constexpr UINT kEditorId = 4098;

  // The right edge of a column in the data area, measured from its left.
  struct PosCol {
    int32_t right;
    int32_t col;
    friend bool operator==(const PosCol&, const PosCol&) = default;
  };

  GridWnd();
  ~GridWnd() override;

  // Null allowed; records this grid in the adapter and resets the view.
  void AssignAdapter(GridAdapter* adapter);
  GridAdapter* GetAdapter() const { return m_adapter; }
  void Reset();

  int GetRowCount() const { return m_adapter ? m_adapter->GetRowCount() : 0; }
  int GetColCount() const { return m_adapter ? m_adapter->GetVisibleColCount() : 0; }
  int GetTopRow() const { return m_topRow; }
  int GetTopCol() const { return m_topCol; }
  int GetPageRows() const { return m_pageRows; }
  int GetLockedRowCount() const { return m_adapter ? m_adapter->GetLockedRowCount() : 0; }
  int GetLockedColCount() const { return m_adapter ? m_adapter->GetLockedColCount() : 0; }
  int GetFixedRowAreaHeight() const { return m_adapter ? m_adapter->GetHeaderHeight() : 0; }
  int GetFixedColAreaWidth() const { return m_adapter ? m_adapter->GetFixedColAreaWidth() : 0; }
  int GetRowHeight() const { return m_rowHeight; }
  int GetRowHeight(int) const { return m_rowHeight; }
  int GetColWidth(int col) const;
  int GetColWidth(int first, int count) const;
  int GetLockedColWidth() const { return GetColWidth(0, GetLockedColCount()); }
  int GetScrollColWidth() const { return GetColWidth(GetLockedColCount(), GetColCount() - GetLockedColCount()); }
  int GetVisibleScrollColWidth() const;
  bool HasNoCol() const { return m_adapter && m_adapter->m_serialShown; }
  void SetHasNoCol(bool shown);
  bool IsShowMenuBar() const { return m_showMenuBar; }
  void SetShowMenuBar(bool show);
  static constexpr int GetUserCommandIdStart() { return 1156; }
  CWnd* SetUserCommandTargetWnd(CWnd* target);
  uint32_t ModifyOpFlags(uint32_t remove, uint32_t add);
  void ForceRedraw();

  // Scrolling and sizing.
  void SetTopRow(int row);
  void SetTopCol(int col);
  // Centres a row that is out of view and scrolls a column to the left.
  void EnsureVisibleCell(int row, int col);
  // Column -1 is the first fixed column of the row-title area; a negative
  // width hides the column but keeps its place.
  void SetColWidth(int col, int width);
  // The width travels with the column.
  void MoveCol(int from, int to);
  void SetLockedRowCount(int n);
  void SetLockedColCount(int n);
  // Heights below 13 pixels are refused.
  void SetDefaultRowHeight(int height);
  const ScrollInfo& GetVScrollInfo() const { return m_vScroll; }
  const ScrollInfo& GetHScrollInfo() const { return m_hScroll; }

  // Hit tests over a client point.
  int GetCellFromPoint1(CPoint point, int& row, int& col) const;
  // The cursor kind: 0 arrow, 1 size west-east, 2 size all.
  int GetCellFromPoint2(CPoint point) const;
  // The cell nearest to the point, for drag selection.
  bool GetCellFromPoint(CPoint point, int& row, int& col) const;
  // Whether the point is in the header button square of a column (the last
  // size pixels of the column at the header's bottom); corner is then the
  // header cell's bottom-right corner.
  bool GetCellFromPoint3(CPoint point, int& col, CPoint& corner, int size) const;

  // The visible part of a data cell; empty when it is not shown.
  void GetCellRect(int row, int col, CRect& rect) const;
  void _GetHeaderCellRect1(int col, CRect& rect) const;
  // Spanning header cells, in drawing coordinates (the layout's top-left
  // corner is the origin vertically).
  void GetFixedRowHeaderCellRect(const GridAdapter::ComplexCell& cell, CRect& rect) const;
  void GetFixedColHeaderCellRect(const GridAdapter::ComplexCell& cell, CRect& rect) const;
  bool IsVisibleRow(int row) const;
  bool IsVisibleCol(int col) const;

  const CRect& GetLayoutRect() const { return m_layout; }
  const CRect& GetHeaderRect() const { return m_header; }
  const CRect& GetCornerRect() const { return m_corner; }
  const CRect& GetRowTitleRect() const { return m_rowTitle; }
  const CRect& GetScrollRect() const { return m_scroll; }
  const CRect& GetLockedRowRect() const { return m_lockedRowBand; }
  const CRect& GetLockedColRect() const { return m_lockedColBand; }
  const std::vector<CRect>& GetLayers() const { return m_layers; }
  const std::vector<PosCol>& GetPosCols() const { return m_posCols; }
  MenuBar* GetMenuBar() const { return m_menuBar.get(); }
  EditEx* GetInPlaceEditor() const { return m_editor.get(); }
  MenuNode* GetMenuBarRoot() const { return m_menuBarRoot.get(); }

  // Menus, commands, bookmarks, comments, find and dropdown
  // (GridWndMenu*.cpp, GridWndCommands.cpp, GridWndComments.cpp, GridWndFind.cpp).

  // A drop-down arrow button that posts WM_GRID_DROPDOWN_CLICKED to the grid.
  class DropdownWnd : public CWnd {
   protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  };
  static constexpr UINT kSmartMenuId = 4097;
  static constexpr UINT kCommentEditId = 4098;
  static constexpr UINT kFindWndId = 4104;
  static constexpr UINT kDropdownId = 1315;

  // Opens the find window (created at the first call).
  void Find();
  // Searches through the adapter and tells the user the outcome in a message
  // box; an empty text does nothing.
  void BeginFind(const CString& text);
  // The next match of the last search; nothing before one.
  void FindNext();
  void CopyAll();
  void CopySelected();
  void ExportToExcel(bool);
  void GenerateExportString(CString&, bool) const {}

  const RowCol& GetMenuCell() const { return m_menuCell; }
  const RowCol& GetShownCommentCell() const { return m_commentCell; }
  CellCommentEdit* GetCommentEdit() const { return m_commentEdit.get(); }
  GridFindWnd* GetFindWnd() const { return m_findWnd.get(); }
  PopMenuWnd* GetPopMenuWnd() const { return m_popWnd.get(); }
  MenuNode* GetPopMenuRoot() const { return m_popRoot.get(); }
  SmartMenuWnd* GetSmartMenu() const { return m_smartMenu.get(); }
  DropdownWnd* GetDropdownWnd() const { return m_dropdown.get(); }
  // Turns a menu tree into a native pop-up menu.
  static void _GetPopMenu(CMenu* menu, const MenuNode* node);

  // --- Painting, selection, mouse and keyboard ---
  // Modes of the left button: what a press started.
  enum MouseMode { kModeNone = 0, kModeResize = 1, kModeMoveCol = 2, kModeCells = 3, kModeCols = 4, kModeRows = 5 };
  // How SelectCell combines cells with the selection.
  enum SelectType { kSelectReplace = 0, kSelectAdd = 2, kSelectToggle = 3 };

  // Fits a column to the widest text on screen (its title included) plus a
  // margin each side: below 1 it is 8, above 100 it is 100.
  void SetColToFitWidth(int col, int margin);
  void SetAllColFitWidth(int margin);

  // Rows and columns are clamped to the grid (-1 when it has none).
  void SetFocusCell(int row, int col, bool select, bool ensureVisible);
  void SetFocusCell(CPoint point);
  const RowCol& GetFocusCell() const { return m_focus; }
  const RowCol& GetSelEndCell() const { return m_selEnd; }
  void OffsetCell(int& row, int& col, int dRow, int dCol) const;
  void OffsetFocusCell(int dRow, int dCol);
  // cells in cell coordinates: x column, y row, right and bottom exclusive.
  void SelectCell(const CRect& cells, int type, bool final);
  void SelectCell(int row1, int col1, int row2, int col2, int type, bool final);
  // cells = (left column, top row, right column, bottom row), inclusive, in
  // any order; Shift, Ctrl and Alt decide how it combines.
  void SetSel(const CRect& cells, bool final);
  void ClearSelected();
  bool IsCellSelected(int row, int col) const;
  // Element 0 is the bounding box of the selection, the others its pieces
  // (cell coordinates, right and bottom exclusive); returns the count, 0
  // when nothing is selected.
  int GetSelectedRectArray(std::vector<CRect>& rects) const;
  void Sort(int col, bool ascending);
  void _DbClkColToSort(int col);
  bool IsLayerDirty() const { return true; }
  bool IsEditing() const { return m_editing; }
  int GetMouseMode() const { return m_mouseMode; }

 protected:
  virtual void DrawBackground(CDC* dc, const CRect& rect);
  virtual void DrawLayer(int layer, CDC* dc, const CRect& rect);
  virtual void DrawForeground(CDC* dc, const CRect& rect);
  void _OnPaintLayer();
  void _Draw_FRFC(CDC* dc, const CRect& rect);
  void _Draw_FR(CDC* dc, const CRect& rect);
  void _Draw_FC(CDC* dc, const CRect& rect);
  void _Draw_LRLC(CDC* dc, const CRect& rect);
  void _Draw_LRSC(CDC* dc, const CRect& rect);
  void _Draw_SRLC(CDC* dc, const CRect& rect);
  void _Draw_SRSC(CDC* dc, const CRect& rect);
  void _DrawCell(CDC* dc, const CRect& rect, int row, int col);
  // The selected rectangles on screen, in client coordinates.
  void _ResetVisibleSelectRect(std::vector<CRect>& rects) const;
  // Draws or, drawn again at the same x, removes the resize line.
  void _DrawSizeLine(int x, bool headerOnly);
  void _EditCell(const RowCol& cell);
  void _EndEdit();
  // Whatever moved the cells under the editor ends the edit.
  void _OnViewMoved() { _EndEdit(); }
  // Paint, mouse, keyboard and the click notifications; true when the
  // message is answered with result.
  bool OnInputMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
  bool OnGridNotify(UINT message, WPARAM wParam, LPARAM lParam);
  void OnLButtonDown(UINT flags, CPoint point);
  void OnMouseMove(CPoint point);
  void OnLButtonUp(CPoint point);
  void OnLButtonDblClk(CPoint point);
  void OnKeyDown(UINT key);
  void OnKeyUp(UINT key);
  static bool _KeyHeld(int vk);

  CRgn m_selRgn;
  CRgn m_toggleRgn;
  CRect m_lastSel;
  RowCol m_clickCell{-2, -2};
  bool m_buttonDown = false;
  int32_t m_mouseMode = kModeNone;
  int32_t m_modeCol = -3;
  int32_t m_modeOrigin = 0;
  int32_t m_sizeLineX = 0;
  int32_t m_cursorKind = 0;
  HCURSOR m_cursors[3] = {};
  std::unique_ptr<Qn::UI::BehaviorDrag> m_colDragger;
  bool m_extending = false;
  int32_t m_extRowOffset = -1;
  int32_t m_extColOffset = -1;
  bool m_editing = false;
  // The comment call-out's pointer line, drawn while start.x >= 0.
  CPoint m_calloutFrom{-1, -1};
  CPoint m_calloutTo{-1, -1};

 protected:
  virtual void _AddMenuBarMenu(MenuNode*) {}
  virtual void OnLocationChanged(int) {}

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  int OnCreate();
  void OnSize();

  bool _TestOp(uint32_t mask) const { return (m_opFlags & mask) != 0; }
  const GridAdapter::GDIObjects& _GetGDI() const { return m_adapter ? m_adapter->GetGDIObjects() : *m_defaultGdi; }
  bool _IsColSizeable(int col) const;
  void _SetLayoutRect(const CRect& rect);
  void _RecalcRect();
  void _ResetPosCol();
  // After the top column changed: the locked part stays, the rest is redone.
  void _ResetPosCol_Scroll();
  // After the scroll area changed width: the list is trimmed or extended.
  void _ResetPosCol_Resize();
  void _InitLayers() { m_layers.assign(kLayerCount, CRect()); }
  void _ResetLayersLayout();
  void _ResetVScrollBar();
  void _ResetHScrollBar();
  void _HScroll_PageLeft();
  void _HScroll_PageRight();
  // Makes the first column whose running width from the locked columns
  // reaches the pixel offset the top column.
  void _HScroll_Pos(int pixels, bool viaSetTopCol);
  void OnVScroll(UINT code, int thumb);
  void OnHScroll(UINT code, int thumb);
  // Rebuilds the menu-bar tree from the operation flags and the client's
  // items, with the bar's overflow items given back first.
  void _InitMenu();

  // Menus, commands, bookmarks, comments, find and dropdown.
  // Client commands (ids from 1156): true when handled here; the base posts
  // them on to the user command target (or the parent) and answers false.
  virtual bool _OnUserCommand(unsigned id);
  virtual void _AddUserPopupMenu_FixedRowArea(MenuNode*, int) {}
  virtual void _AddUserPopupMenu_FixedColArea(MenuNode*, int) {}
  virtual void _AddUserPopupMenu_DataArea(MenuNode*, int, int) {}
  // Messages of the menus, comments and find; true with result when handled.
  bool _OnMenuMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
  bool _CreateMenuWindows();
  void _OnGridCommand(unsigned id);
  void _OnRButtonUp(CPoint point);
  // Empties the pop-up tree; answers it, or null without an adapter.
  MenuNode* _StartPopMenu();
  void _PopFixedRowMenu(int, int);
  void _PopFixedColMenu(int, int);
  void _PopDataAreaMenu(int, int);
  void _PopupMenu(int row, int col);
  void _HidePopMenu();
  // Nothing registers menu objects with the grid, so there is nothing to free.
  void _ClearMenu() {}
  void _ToggleBookmark(const RowCol& cell);
  void _NextBookmark(const RowCol& cell);
  void _PreviousBookmark(const RowCol& cell);
  void _ClearBookmarks();
  void _OnMenuKey(UINT key);
  void _ToggleComment(const RowCol& cell);
  void _EditComment(const RowCol& cell);
  void _ToggleCommentVisible(const RowCol& cell);
  void _ShowComment(const RowCol& cell);
  void _HideComment();
  // Places the open call-out again after the view moved.
  void _ReplaceComment() { _ShowComment(RowCol(m_commentCell)); }
  // A further hidden comment editor, owned by the caller; null when it
  // cannot be created.
  CellCommentEdit* _GetNewCommentItem();
  void _ShowSmartMenu(int row, int col);
  void _OnMouseHover();
  void _ToggleSerialColumn();
  void _AskColWidth(int col);
  void _AskColTitle(int col);
  void _AskRowHeight();
  void _LockColsAt(int col);
  void _LockRowsAt(int row);

  GridAdapter* m_adapter = nullptr;
  CRect m_layout;
  CRect m_header;
  CRect m_corner;
  CRect m_rowTitle;
  CRect m_scroll;
  CRect m_lockedRowBand;
  CRect m_lockedColBand;
  int32_t m_topRow = 0;
  int32_t m_topCol = 0;
  int32_t m_pageRows = 0;
  int32_t m_rowHeight = 23;
  int32_t m_defaultColWidth = 60;
  std::vector<int> m_colWidths;
  std::vector<PosCol> m_posCols;
  ScrollInfo m_vScroll;
  ScrollInfo m_hScroll;
  std::unique_ptr<GridAdapter::GDIObjects> m_defaultGdi;
  std::vector<CRect> m_layers;
  std::unique_ptr<EditEx> m_editor;
  std::unique_ptr<MenuBar> m_menuBar;
  std::unique_ptr<MenuNode> m_menuBarRoot;
  CWnd* m_userTarget = nullptr;
  RowCol m_selEnd{-1, -1};
  RowCol m_focus{-1, -1};
  uint32_t m_opFlags = 0xFFFFFFFF;
  bool m_showMenuBar = true;

  // Menus, commands, bookmarks, comments, find and dropdown.
  std::unique_ptr<SmartMenuWnd> m_smartMenu;
  std::unique_ptr<CellCommentEdit> m_commentEdit;
  std::unique_ptr<GridFindWnd> m_findWnd;
  std::unique_ptr<DropdownWnd> m_dropdown;
  std::unique_ptr<MenuNode> m_popRoot;
  std::unique_ptr<PopMenuWnd> m_popWnd;
  RowCol m_menuCell{-1, -1};
  RowCol m_commentCell{-1, -1};
  bool m_dropdownEnabled = true;
  int32_t m_dropdownCol = -1;

 private:
  // The column of position n of the build order (locked columns, then the
  // scrolling ones from the top column); -1 past the end.
  int BuildOrderCol(size_t n) const;
  // Continues the position list from its current last entry.
  void ExtendPosCol();
  void CountPageRows() { m_pageRows = m_rowHeight > 0 ? m_scroll.Height() / m_rowHeight : 0; }
  // The locked-column band and the scroll area's left edge after the locked
  // columns' width changed.
  void PlaceLockedColBand();
  int PosColLimit() const { return GetLockedColWidth() + m_scroll.Width(); }
  // The left edge of a column and the edge that bounds it, or false when
  // the column is scrolled out.
  bool ColumnSpan(int col, int& left, int& bound) const;
  // The column whose grip the header point at d (from the data area's left)
  // falls on, for a point in the first 3 pixels of entry i.
  int LeftGripColumn(size_t i) const;
  // The entry (>= 1) whose range holds d; 0 when none.
  size_t PosColAt(int d) const;
};
