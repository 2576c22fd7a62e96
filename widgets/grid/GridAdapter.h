#pragma once
// The grid window's source of everything it shows: counts, texts, the order
// of visible columns, multi-level headers, locked rows and columns, and the
// state that follows the data rather than the screen (bookmarks, comments,
// find results, sort keys). The defaults make a demonstration grid; table
// adapters override the data side. Indexes of the operations are grid rows
// and grid columns unless named actual; out-of-range ones get neutral
// answers (empty text, 60, false, -1) and change nothing.
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "platform/mfc/CDC.h"
#include "widgets/draw/GDIResource.h"
#include "widgets/draw/TextDrawer.h"
#include "widgets/grid/GridTypes.h"

class EditEx;
class GridWnd;

class GridAdapter {
 public:
  // A title cell spanning columns of the header or rows of the row titles;
  // level 0 lies next to the data.
  struct ComplexCell {
    int32_t level = 0;
    int32_t first = 0;
    int32_t count = 0;
    CString title;
  };

  // Background and text, each plain and selected, of one area.
  struct AreaColors {
    COLORREF background = 0;
    COLORREF text = 0;
    COLORREF selectedBackground = 0;
    COLORREF selectedText = 0;
  };

  // The colours and pens of one grid, from the "Grid" colour group as it is
  // when they are built.
  struct GDIObjects {
    GDIObjects();
    COLORREF workBackground = 0;
    AreaColors fixed;
    AreaColors locked;
    AreaColors active;
    AutoPen borderPen;
    AutoPen lockedLinePen;
  };

  struct SortKey {
    int32_t col = 0;
    bool ascending = true;
  };

  // Border-flag pairs (bit 0 bottom line, bit 1 right line) by kind of cell.
  static constexpr int kBorderData = 0;
  static constexpr int kBorderLockedCol = 2;
  static constexpr int kBorderLockedRow = 4;
  static constexpr int kBorderLockedBoth = 6;
  static constexpr int kBorderRowTitle = 8;
  static constexpr int kBorderColTitle = 10;
  static constexpr int kBorderCorner = 12;
  static constexpr int kBorderSerial = 14;
  static constexpr int kBorderSerialCorner = 18;
  static constexpr uint32_t kLockedRowLine = 1u << 20;
  static constexpr uint32_t kLockedColLine = 1u << 21;
  static constexpr uint32_t kFocusUnderline = 1u << 22;
  static constexpr uint32_t kDefaultBorderFlags = 0xFFBFFFFF;

  GridAdapter();
  virtual ~GridAdapter();
  GridAdapter(const GridAdapter&) = delete;
  GridAdapter& operator=(const GridAdapter&) = delete;

  virtual void InitAdapter();
  virtual int GetRowCount() const { return 90; }
  virtual int GetColCount() const { return GetVisibleColCount(); }
  virtual CString GetCellText(int row, int col);
  virtual CString GetRowTitle(int row);
  virtual int RowIndexGridToActual(int row) const { return row; }
  virtual int RowIndexActualToGrid(int row) const { return row; }
  virtual void Sort(int, bool) {}
  // rects[0] is the selection's bounding box in cells (right and bottom
  // exclusive), the others its pieces.
  virtual void CopySelected(const std::vector<CRect>&) {}
  virtual void CopyAll() {}
  virtual void ExportToExcel() {}
  virtual void DrawCell(CDC* dc, const CRect& rect, int row, int col);
  virtual void DrawFixedRowColCell(CDC* dc, const CRect& rect);
  virtual void DrawFixedRowCell(CDC* dc, const CRect& rect, int col);
  virtual void DrawFixedRowComplexCell(CDC* dc, const CRect& rect, const ComplexCell& cell);
  virtual void DrawFixedColCell(CDC* dc, const CRect& rect, int row);
  virtual void DrawFixedColComplexCell(CDC* dc, const CRect& rect, const ComplexCell& cell);
  virtual TextDrawer* GetTextDrawer(int row, int col);
  virtual TextDrawer* GetFixedRowTextDrawer(int) { return Drawer(kHeaderDrawer); }
  virtual TextDrawer* GetFixedColTextDrawer(int) { return Drawer(kHeaderDrawer); }
  virtual void OnCellClicked(int, int) {}
  virtual void OnCellDblClk(int, int) {}
  virtual void OnRowClicked(int) {}
  virtual void OnRowDblClk(int) {}
  virtual void OnColClicked(int) {}
  virtual void OnColDblClk(int) {}
  virtual void OnFocusCellChanged(int, int) {}
  // True when the click on a column title's button was consumed.
  virtual bool OnTitleButtonClicked(int, CPoint) { return false; }
  virtual void DrawTitleButton(CDC*, const CRect&, int) {}
  // Places the editor over the cell with its text, font and alignment;
  // false without an editor window.
  virtual bool EditCell(int row, int col, const CRect& rect, EditEx* edit);
  // Hides the editor; the default keeps no text.
  virtual void EndEdit(EditEx* edit);

  int GetVisibleColCount() const { return static_cast<int>(m_visibleCols.size()); }
  int GetActualColCount() const { return static_cast<int>(m_colInfos.size()); }
  int ColIndexGridToActual(int col) const;
  int ColIndexActualToGrid(int col) const;
  CString GetColTitle(int col) const;
  void SetColTitle(int col, const CString& text);
  void SetActualColTitle(int col, const CString& text);
  int GetColDefaultWidth(int col) const;
  // A negative col asks whether the row-title area may be dragged wider.
  bool IsColSizeable(int col) const;
  bool IsActualColVisible(int col) const;
  void SetActualColVisible(int col, bool visible);
  void HideCol(int col);
  bool MoveCol(int from, int to);
  int GetLockedRowCount() const { return m_lockedRows; }
  void SetLockedRowCount(int n);
  int GetLockedColCount() const { return m_lockedCols; }
  void SetLockedColCount(int n);
  int GetFixedColAreaWidth() const;
  void SetRowColTitle(const CString& text) { m_cornerTitle = text; }
  const CString& GetRowColTitle() const { return m_cornerTitle; }
  uint32_t GetBorderFlags() const { return m_borderFlags; }
  void SetBorderFlags(uint32_t flags) { m_borderFlags = flags; }

  // 1 ascending, -1 descending, 0 not sorted.
  int IsSortCol(int col) const;
  void DbClkColToSort(int col);

  int Find(const CString& text, RowCol& found);
  void FindNext(RowCol& found);

  // 1 set, 0 removed, -1 out of range.
  int ToggleBookmark(int row, int col);
  bool IsBookmark(int row, int col) const;
  void PreviousBookmark(const RowCol& from, RowCol& found) const;
  void NextBookmark(const RowCol& from, RowCol& found) const;
  void ClearBookmarks() { m_bookmarks.clear(); }
  int GetBookmarkCount() const { return static_cast<int>(m_bookmarks.size()); }

  bool AddComment(int row, int col, const CString& text, bool editable, bool deletable);
  bool DeleteComment(int row, int col);
  void SetComment(int row, int col, const CString& text);
  bool GetComment(int row, int col, CString& text) const;
  bool IsComment(int row, int col) const;
  void ClearComments() { m_comments.clear(); }
  int GetCommentCount() const { return static_cast<int>(m_comments.size()); }

  // Read by the grid window.
  int GetHeaderLevelCount() const { return m_headerLevels; }
  int GetHeaderRowHeight() const { return m_headerRowHeight; }
  int GetHeaderHeight() const { return m_headerHeight; }
  const std::vector<ComplexCell>& GetFixedRowComplexCells() const { return m_fixedRowCells; }
  const std::vector<ComplexCell>& GetFixedColComplexCells() const { return m_fixedColCells; }
  const std::vector<int>& GetFixedColLevelWidths() const { return m_fixedColLevelWidths; }
  bool IsSerialColShown() const { return m_serialShown; }
  int GetSerialColWidth() const { return m_serialWidth; }
  const std::vector<SortKey>& GetSortKeys() const { return m_sortKeys; }
  const GDIObjects& GetGDIObjects() const { return *m_gdi; }
  GridWnd* GetOwnerWnd() const { return m_owner; }
  const RowCol& GetEditedCell() const { return m_editedCell; }

 protected:
  friend class GridWnd;

  static constexpr size_t kLockedDrawer = 0;
  static constexpr size_t kHeaderDrawer = 1;
  static constexpr size_t kVertHeaderDrawer = 2;
  static constexpr size_t kSerialDrawer = 3;
  // The room a sorted column's title leaves for its sort mark.
  static constexpr int kSortMarkRoom = 10;

  void _ClearCurrentInfo();
  void _InitVisibleColInfo();
  void _SetFitNoColWidth();
  void _ClearTextDrawer() { m_drawers.clear(); }
  // One of the four drawers; null after _ClearTextDrawer.
  TextDrawer* Drawer(size_t index) const { return index < m_drawers.size() ? m_drawers[index].get() : nullptr; }
  void _RecalcFixedRowCellRect(int col, CRect& rect) const;
  void _RecalcFixedColCellRect(int row, CRect& rect) const;
  void _DrawCellBorder(CDC* dc, const CRect& rect, uint32_t bits);
  // Adds a header cell (count >= 1) and widens the header to its level.
  void AddFixedRowComplexCell(const ComplexCell& cell);
  // Adds a row-title cell (count >= 1), giving missing levels width 60.
  void AddFixedColComplexCell(const ComplexCell& cell);
  // The key of a grid cell: (actual row, actual column).
  RowCol ActualKey(int row, int col) const { return RowCol(RowIndexGridToActual(row), ColIndexGridToActual(col)); }
  RowCol GridPosition(const RowCol& key) const {
    return RowCol(RowIndexActualToGrid(key.row), ColIndexActualToGrid(key.col));
  }
  bool IsCellInRange(int row, int col) const {
    return row >= 0 && row < GetRowCount() && col >= 0 && col < GetVisibleColCount();
  }
  // The border pair of a data cell by its area.
  int DataBorderShift(int row, int col) const;
  void SetSortKey(int actualCol, bool ascending);

  std::vector<ComplexCell> m_fixedRowCells;
  int32_t m_headerLevels = 0;
  int32_t m_headerRowHeight = 23;
  int32_t m_headerHeight = 23;
  std::vector<ComplexCell> m_fixedColCells;
  bool m_serialShown = true;
  int32_t m_serialWidth = 32;
  std::vector<int> m_fixedColLevelWidths;
  int32_t m_lockedRows = 0;
  int32_t m_lockedCols = 0;
  std::unique_ptr<GDIObjects> m_gdi;
  std::unique_ptr<TextDrawer> m_dataDrawer;
  std::vector<std::unique_ptr<TextDrawer>> m_drawers;
  std::vector<GridColInfo> m_colInfos;
  std::vector<int> m_visibleCols;
  std::set<RowCol> m_bookmarks;
  std::map<RowCol, CellComment> m_comments;
  CString m_findText;
  std::set<RowCol> m_findResults;
  RowCol m_currentFind{-1, -1};
  std::vector<SortKey> m_sortKeys;
  GridWnd* m_owner = nullptr;
  CString m_cornerTitle;
  RowCol m_editedCell{-1, -1};
  uint32_t m_borderFlags = kDefaultBorderFlags;
};
