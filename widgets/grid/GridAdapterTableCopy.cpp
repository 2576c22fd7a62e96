// Copying a table adapter's cells as text: to the clipboard, or into a
// workbook that opens in the desktop's spreadsheet application.
#include "core/table/CExcel.h"
#include "core/util/Commonality.h"
#include "widgets/grid/GridAdapterTable.h"

using Qn::Core::Table;

// Builds the text in a scratch table: the first rows hold bands and titles, the first columns hold
// row titles, and box.left and box.top map to the first data cell. With one row title level and
// box.left 2, grid column 3 lands in text column 2.
CString GridAdapterTable::SelectionText(const CRect& box, const std::vector<CRect>* pieces) {
  // Column titles need a line even when there are no header bands.
  const int levels = m_headerLevels > 0 ? m_headerLevels : 1;
  const int fixedCols = static_cast<int>(m_fixedColLevelWidths.size());
  if (box.Width() < 0 || box.Height() < 0) return CString();
  Table text;
  for (int c = 0; c < fixedCols + box.Width(); ++c) text.AddCol(Qn::Core::dtype_val_string, false);
  text.AddRow(static_cast<uint32_t>(levels + box.Height()));
  // Cells outside the text table (a negative index wraps) are dropped.
  const auto put = [&text](int col, int row, const CString& value) {
    text.SetCell(static_cast<uint32_t>(col), static_cast<uint32_t>(row), value);
  };
  const auto copyBlock = [&](const CRect& block, bool keepBreaks) {
    for (int c = block.left; c < block.right; ++c) {
      CString title = GetColTitle(c);
      if (!keepBreaks) title.Remove(u'\n');
      put(fixedCols + c - box.left, levels - 1, title);
      for (int r = block.top; r < block.bottom; ++r) put(fixedCols + c - box.left, levels + r - box.top, CellString(r, c));
    }
    if (fixedCols > 0)
      for (int r = block.top; r < block.bottom; ++r) put(fixedCols - 1, levels + r - box.top, GetRowTitle(r));
  };
  // Entry 0 is the bounding box and is skipped; cells of the box that no piece covers stay blank.
  if (pieces)
    for (size_t i = 1; i < pieces->size(); ++i) copyBlock((*pieces)[i], true);
  else
    copyBlock(box, false);
  // Band titles go in once, at the band's first row and level: with 2 row title levels, a level 1
  // band lands in column 0, left of the row titles. A band that starts outside the box is left
  // out.
  if (fixedCols > 0)
    for (const ComplexCell& cell : m_fixedColCells)
      if (cell.first >= box.top && cell.first < box.bottom)
        put(fixedCols - cell.level - 1, levels + cell.first - box.top, cell.title);
  for (const ComplexCell& cell : m_fixedRowCells)
    if (cell.first >= box.left && cell.first < box.right)
      put(fixedCols + cell.first - box.left, levels - cell.level - 1, cell.title);
  return text.TableToString();
}

// rects must start with the box around the selection, followed by the selected pieces; a lone box
// copies no cells.
void GridAdapterTable::CopySelected(const std::vector<CRect>& rects) {
  if (!m_table || rects.empty()) return;
  Qn::Core::Commonality::String().StringToClipboard(SelectionText(rects[0], &rects));
}

void GridAdapterTable::CopyAll() {
  if (!m_table) return;
  Qn::Core::Commonality::String().StringToClipboard(SelectionText(CRect(0, 0, GetVisibleColCount(), GetRowCount()), nullptr));
}

// The grid's text goes straight into the workbook: the user's clipboard is
// left alone.
void GridAdapterTable::ExportToExcel() {
  if (!m_table) return;
  Qn::Core::CExcel excel;
  excel.PasteTo(SelectionText(CRect(0, 0, GetVisibleColCount(), GetRowCount()), nullptr), 1, 1, true);
  excel.Show();
}
