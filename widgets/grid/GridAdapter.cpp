/*
 * Keeps the grid's data-side state and answers queries from it, with built-in sample content as
 * the default. Columns have an actual index, their place in m_colInfos, and a grid index, their
 * place in m_visibleCols, which holds actual indexes in display order. Bookmarks, comments and
 * find results are stored under actual keys and turned back into grid positions on the way out, so
 * they stay with their cells when columns move. Code that changes m_colInfos must rebuild
 * m_visibleCols with _InitVisibleColInfo before using grid indexes.
 */
#include "widgets/grid/GridAdapter.h"

#include <algorithm>

#include "widgets/draw/QnColors.h"

namespace {

constexpr UINT kCentredLine = DT_CENTER | DT_VCENTER | DT_SINGLELINE;

GridAdapter::AreaColors Area(const ColorGroup& grid, UINT background) {
  // Entries: 4 selected background, 5 text.
  return {grid.GetColor(background), grid.GetColor(5), grid.GetColor(4), grid.GetColor(5)};
}

}  // namespace

GridAdapter::GDIObjects::GDIObjects() {
  const ColorGroup& grid = *QnColors::GridColors();
  workBackground = grid.GetColor(0u);
  fixed = Area(grid, 1);
  locked = Area(grid, 2);
  active = Area(grid, 3);
  borderPen.SetPen(PS_SOLID, 1, grid.GetColor(6));
  lockedLinePen.SetPen(PS_SOLID | PS_ENDCAP_SQUARE, 1, grid.GetColor(7));
}

GridAdapter::GridAdapter() : m_gdi(std::make_unique<GDIObjects>()) {
  CFont* regular = GDIResource::Font(0, 0, false);
  CFont* bold = GDIResource::Font(0, 0, true);
  const GDIObjects& g = *m_gdi;
  m_dataDrawer = std::make_unique<TextDrawer>(g.active.background, g.active.text, kCentredLine, regular);
  // The order of these four must match kLockedDrawer, kHeaderDrawer, kVertHeaderDrawer and
  // kSerialDrawer, which index the vector. The data drawer is held apart, so _ClearTextDrawer
  // leaves it alone.
  m_drawers.push_back(std::make_unique<TextDrawer>(g.locked.background, g.locked.text, kCentredLine, regular));
  m_drawers.push_back(std::make_unique<TextDrawer>(g.fixed.background, g.fixed.text, kCentredLine, bold));
  m_drawers.push_back(std::make_unique<VertTextDrawer>(g.fixed.background, g.fixed.text, 3, bold, 10));
  m_drawers.push_back(std::make_unique<TextDrawer>(g.fixed.background, g.fixed.text, kCentredLine, bold));
}

GridAdapter::~GridAdapter() = default;

void GridAdapter::InitAdapter() {
  for (int i = 1; i <= 20; ++i) {
    const bool hidden = i == 11 || i == 12 || i == 13 || i == 17 || i == 19;
    if (hidden)
      m_colInfos.emplace_back(FormatString(u"列-%d", i), 60, false, true);
    else
      m_colInfos.emplace_back(FormatString(u"列-%d", i), 80, true, i >= 8);
  }
  m_fixedRowCells.clear();
  m_headerHeight = m_headerRowHeight;
  m_headerLevels = 0;
  // The header starts at one 23-pixel row; the level 1 cell raises it to two levels and 46 pixels,
  // the level 2 cells to three and 69.
  AddFixedRowComplexCell({1, 2, 2, u"2-3"});
  AddFixedRowComplexCell({2, 1, 5, u"1-2-3-4-5"});
  AddFixedRowComplexCell({2, 6, 2, u"6-7"});
  m_fixedColLevelWidths.clear();
  AddFixedColComplexCell({1, 3, 4, u"一二三四五"});
  // Index 1 exists only because the call before grew the list to two entries of 60. After the next
  // pair the widths are 60, 30 and 30.
  m_fixedColLevelWidths[1] = 30;
  AddFixedColComplexCell({2, 1, 8, u"一二三四五"});
  m_fixedColLevelWidths[2] = 30;
  _SetFitNoColWidth();
  _InitVisibleColInfo();
  m_bookmarks.clear();
  m_comments.clear();
  m_findResults.clear();
}

// The header only grows: a cell on a level already covered is stored without changing the height.
void GridAdapter::AddFixedRowComplexCell(const ComplexCell& cell) {
  if (cell.count < 1) return;
  m_fixedRowCells.push_back(cell);
  if (m_headerLevels < cell.level + 1) {
    m_headerLevels = cell.level + 1;
    m_headerHeight = m_headerRowHeight * m_headerLevels;
  }
}

void GridAdapter::AddFixedColComplexCell(const ComplexCell& cell) {
  if (cell.count < 1) return;
  m_fixedColCells.push_back(cell);
  while (static_cast<int>(m_fixedColLevelWidths.size()) < cell.level + 1) m_fixedColLevelWidths.push_back(60);
}

// Shows the grid row but the actual column, so the column number travels with a moved column.
CString GridAdapter::GetCellText(int row, int col) {
  return FormatString(u"%d, %d", row, ColIndexGridToActual(col));
}

CString GridAdapter::GetRowTitle(int row) { return FormatString(u"第%d行", row + 1); }

// With visible columns {0, 2, 3}, grid column 1 is actual column 2, and actual column 1 has no
// grid column and gives -1 in the reverse lookup.
int GridAdapter::ColIndexGridToActual(int col) const {
  return col >= 0 && col < GetVisibleColCount() ? m_visibleCols[col] : -1;
}

int GridAdapter::ColIndexActualToGrid(int col) const {
  const auto it = std::find(m_visibleCols.begin(), m_visibleCols.end(), col);
  return it == m_visibleCols.end() ? -1 : static_cast<int>(it - m_visibleCols.begin());
}

CString GridAdapter::GetColTitle(int col) const {
  const int actual = ColIndexGridToActual(col);
  return actual < 0 ? CString() : m_colInfos[actual].GetTitle();
}

void GridAdapter::SetColTitle(int col, const CString& text) { SetActualColTitle(ColIndexGridToActual(col), text); }

void GridAdapter::SetActualColTitle(int col, const CString& text) {
  if (col >= 0 && col < GetActualColCount()) m_colInfos[col].SetTitle(text);
}

int GridAdapter::GetColDefaultWidth(int col) const {
  const int actual = ColIndexGridToActual(col);
  return actual < 0 ? 60 : m_colInfos[actual].GetDefaultWidth();
}

bool GridAdapter::IsColSizeable(int col) const {
  if (col < 0) return !m_fixedColLevelWidths.empty();
  const int actual = ColIndexGridToActual(col);
  return actual >= 0 && m_colInfos[actual].IsSizeable();
}

bool GridAdapter::IsActualColVisible(int col) const {
  return col >= 0 && col < GetActualColCount() && m_colInfos[col].IsVisible();
}

void GridAdapter::SetActualColVisible(int col, bool visible) {
  // Leaving early when nothing changes also spares the order made by MoveCol, which the rebuild
  // below replaces with actual order.
  if (col < 0 || col >= GetActualColCount() || m_colInfos[col].IsVisible() == visible) return;
  m_colInfos[col].SetVisible(visible);
  _InitVisibleColInfo();
}

void GridAdapter::HideCol(int col) { SetActualColVisible(ColIndexGridToActual(col), false); }

// The target is the column's index after the move: {0, 1, 2, 3} with from 0 and to 2 becomes {1,
// 2, 0, 3}. Since to is below the old count, it is at most the end of the shortened list, where
// insert is still valid.
bool GridAdapter::MoveCol(int from, int to) {
  const int count = GetVisibleColCount();
  if (from == to || from < 0 || to < 0 || from >= count || to >= count) return false;
  const int actual = m_visibleCols[from];
  m_visibleCols.erase(m_visibleCols.begin() + from);
  m_visibleCols.insert(m_visibleCols.begin() + to, actual);
  return true;
}

// Clamps to the rows there are, so 100 becomes 90 in a 90-row grid; with no rows the old count
// stays.
void GridAdapter::SetLockedRowCount(int n) {
  const int rows = GetRowCount();
  if (rows > 0) m_lockedRows = std::clamp(n, 0, rows);
}

void GridAdapter::SetLockedColCount(int n) {
  const int cols = GetVisibleColCount();
  if (cols > 0) m_lockedCols = std::clamp(n, 0, cols);
}

// In the sample grid this is 40 for the serial column plus 60, 30 and 30, so 160.
int GridAdapter::GetFixedColAreaWidth() const {
  int width = m_serialShown ? m_serialWidth : 0;
  for (int level : m_fixedColLevelWidths) width += level;
  return width;
}

int GridAdapter::IsSortCol(int col) const {
  const int actual = ColIndexGridToActual(col);
  for (const SortKey& key : m_sortKeys)
    if (key.col == actual) return key.ascending ? 1 : -1;
  return 0;
}

// Replaces only the leading key; later ones stay as they are.
void GridAdapter::SetSortKey(int actualCol, bool ascending) {
  if (m_sortKeys.empty())
    m_sortKeys.push_back({actualCol, ascending});
  else
    m_sortKeys.front() = {actualCol, ascending};
}

// With grid column 2 sorted ascending, a double click on 2 or a negative col asks for 2
// descending, while one on 5 asks for 5 ascending. With no sort key, a column starts ascending and
// a negative col does nothing. Sort is virtual, and the base version neither sorts nor records a
// key.
void GridAdapter::DbClkColToSort(int col) {
  if (m_sortKeys.empty()) {
    if (col >= 0) Sort(col, true);
    return;
  }
  const SortKey first = m_sortKeys.front();
  const int sortedCol = ColIndexActualToGrid(first.col);
  if (col < 0 || col == sortedCol)
    Sort(col < 0 ? sortedCol : col, !first.ascending);
  else
    Sort(col, first.ascending);
}

// Collects the cells whose text contains the search text and returns their number, with found set
// to the first in key order. Empty text drops the old results and returns 0 without touching
// found.
int GridAdapter::Find(const CString& text, RowCol& found) {
  m_findResults.clear();
  if (text.IsEmpty()) return 0;
  m_findText = text;
  const int rows = GetRowCount();
  const int cols = GetColCount();
  for (int row = 0; row < rows; ++row)
    for (int col = 0; col < cols; ++col)
      if (GetCellText(row, col).Find(text) >= 0) m_findResults.insert(ActualKey(row, col));
  if (m_findResults.empty()) {
    m_currentFind = RowCol(-1, -1);
    found = m_currentFind;
    return 0;
  }
  m_currentFind = *m_findResults.begin();
  found = GridPosition(m_currentFind);
  return static_cast<int>(m_findResults.size());
}

void GridAdapter::FindNext(RowCol& found) {
  if (m_findResults.empty()) {
    found = RowCol(-1, -1);
    return;
  }
  auto it = m_findResults.find(m_currentFind);
  // Wraps to the first result after the last one, and also starts there if the current key is not
  // among the results. The end test comes first because end must not be incremented.
  if (it == m_findResults.end() || ++it == m_findResults.end()) it = m_findResults.begin();
  m_currentFind = *it;
  found = GridPosition(m_currentFind);
}

int GridAdapter::ToggleBookmark(int row, int col) {
  if (!IsCellInRange(row, col)) return -1;
  const RowCol key = ActualKey(row, col);
  if (m_bookmarks.erase(key) > 0) return 0;
  m_bookmarks.insert(key);
  return 1;
}

// A column out of range maps to actual column -1, which ToggleBookmark never stores, so the answer
// is false.
bool GridAdapter::IsBookmark(int row, int col) const { return m_bookmarks.count(ActualKey(row, col)) > 0; }

void GridAdapter::NextBookmark(const RowCol& from, RowCol& found) const {
  if (m_bookmarks.empty()) {
    found = RowCol(-1, -1);
    return;
  }
  // upper_bound skips the starting cell itself. With bookmarks (2, 0), (5, 1) and (9, 3), going on
  // from (5, 1) gives (9, 3), and from there wraps to (2, 0); a lone bookmark leads back to
  // itself.
  auto it = m_bookmarks.upper_bound(ActualKey(from.row, from.col));
  if (it == m_bookmarks.end()) it = m_bookmarks.begin();
  found = GridPosition(*it);
}

void GridAdapter::PreviousBookmark(const RowCol& from, RowCol& found) const {
  if (m_bookmarks.empty()) {
    found = RowCol(-1, -1);
    return;
  }
  auto it = m_bookmarks.lower_bound(ActualKey(from.row, from.col));
  // lower_bound stops at the starting cell or the first key after it, so one step back is strictly
  // earlier. At the beginning it wraps to the last key, which exists because the set is not empty.
  it = it == m_bookmarks.begin() ? std::prev(m_bookmarks.end()) : std::prev(it);
  found = GridPosition(*it);
}

bool GridAdapter::AddComment(int row, int col, const CString& text, bool editable, bool deletable) {
  if (!IsCellInRange(row, col)) return false;
  // emplace keeps an existing entry, so a second comment on a cell is refused with false;
  // SetComment is the way to change its text.
  return m_comments.emplace(ActualKey(row, col), CellComment(text, editable, deletable)).second;
}

bool GridAdapter::DeleteComment(int row, int col) { return m_comments.erase(ActualKey(row, col)) > 0; }

void GridAdapter::SetComment(int row, int col, const CString& text) {
  const auto it = m_comments.find(ActualKey(row, col));
  if (it != m_comments.end()) it->second.SetComment(text);
}

bool GridAdapter::GetComment(int row, int col, CString& text) const {
  const auto it = m_comments.find(ActualKey(row, col));
  if (it == m_comments.end()) return false;
  text = it->second.GetComment();
  return true;
}

bool GridAdapter::IsComment(int row, int col) const { return m_comments.count(ActualKey(row, col)) > 0; }

void GridAdapter::_ClearCurrentInfo() {
  m_colInfos.clear();
  m_fixedRowCells.clear();
  m_headerHeight = m_headerRowHeight;
  m_headerLevels = 0;
  m_fixedColLevelWidths.clear();
  m_lockedRows = 0;
  m_lockedCols = 0;
  _SetFitNoColWidth();
  // Must follow the clearing of m_colInfos, so that the visible list ends up empty too.
  _InitVisibleColInfo();
  m_bookmarks.clear();
  m_comments.clear();
  m_findResults.clear();
  m_sortKeys.clear();
}

void GridAdapter::_InitVisibleColInfo() {
  m_visibleCols.clear();
  for (int i = 0; i < GetActualColCount(); ++i)
    if (m_colInfos[i].IsVisible()) m_visibleCols.push_back(i);
}

// Allows 8 pixels a digit plus 8, and at least 40: 90 rows need 24 and get 40, 12345 rows get 48.
// The width is not updated by itself when the row count changes.
void GridAdapter::_SetFitNoColWidth() {
  const int digits = FormatString(u"%d", GetRowCount()).GetLength();
  m_serialWidth = std::max(40, digits * 8 + 8);
}
