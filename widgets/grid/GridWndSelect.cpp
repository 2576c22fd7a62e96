// The grid window's focus cell and selection. The selection is two regions
// in cell coordinates (x column, y row): a cell is selected when it lies in
// exactly one of them. The toggle region lives only while a Ctrl-drag
// previews the cells that will flip.
#include <algorithm>

#include "platform/gui/Input.h"
#include "widgets/grid/GridWnd.h"

namespace {

// Keeps the focus cell, the moving corner m_selEnd and the two regions in step. SetSel chooses a
// mode from the held keys and passes inclusive cell numbers to SelectCell, which turns them into
// region rectangles whose right and bottom edges lie one past the last cell. IsCellSelected and
// GetSelectedRectArray combine the regions for reading and leave them unchanged.
bool RegionExists(const CRgn& rgn) { return rgn.GetSafeHandle() != nullptr; }

// rgn becomes its union with cells, or cells when it does not exist yet.
void Unite(CRgn& rgn, const CRect& cells) {
  if (!RegionExists(rgn)) {
    rgn.CreateRectRgnIndirect(&cells);
    return;
  }
  CRgn add;
  add.CreateRectRgnIndirect(&cells);
  rgn.CombineRgn(&rgn, &add, RGN_OR);
}

// Leaves rgn without a handle, as the Create calls need before they attach a new region.
void Drop(CRgn& rgn) {
  if (RegionExists(rgn)) rgn.DeleteObject();
}

}  // namespace

void GridWnd::SetFocusCell(int row, int col, bool select, bool ensureVisible) {
  // A value of -1 means no cell. In an empty grid it is the upper limit too, so the bounds stay in
  // order.
  row = std::clamp(row, -1, GetRowCount() - 1);
  col = std::clamp(col, -1, GetColCount() - 1);
  const RowCol previous = m_focus;
  m_focus = RowCol(row, col);
  if (select) {
    m_selEnd = m_focus;
    Drop(m_toggleRgn);
    Drop(m_selRgn);
    m_selRgn.CreateRectRgn(col, row, col + 1, row + 1);
  }
  if (ensureVisible)
    EnsureVisibleCell(row, col);
  else
    ForceRedraw();
  // The adapter is told last, when focus and selection are already set, and only if the focus cell
  // really changed.
  if (m_adapter && previous != m_focus) m_adapter->OnFocusCellChanged(row, col);
}

void GridWnd::SetFocusCell(CPoint point) {
  int row = -1;
  int col = -1;
  GetCellFromPoint(point, row, col);
  SetFocusCell(row, col, true, false);
}

void GridWnd::OffsetCell(int& row, int& col, int dRow, int dCol) const {
  // std::clamp needs a lower bound no greater than the upper one, so an empty grid uses -1 for
  // both.
  row = std::clamp(m_focus.row + dRow, GetRowCount() > 0 ? 0 : -1, GetRowCount() - 1);
  col = std::clamp(m_focus.col + dCol, GetColCount() > 0 ? 0 : -1, GetColCount() - 1);
}

void GridWnd::OffsetFocusCell(int dRow, int dCol) {
  int row = 0;
  int col = 0;
  OffsetCell(row, col, dRow, dCol);
  SetFocusCell(row, col, true, true);
}

void GridWnd::SelectCell(const CRect& cells, int type, bool final) {
  switch (type) {
    case kSelectReplace:
      Drop(m_toggleRgn);
      Drop(m_selRgn);
      m_selRgn.CreateRectRgnIndirect(&cells);
      break;
    case kSelectAdd:
      Drop(m_toggleRgn);
      Unite(m_selRgn, cells);
      break;
    case kSelectToggle:
      if (!final) {
        Unite(m_toggleRgn, cells);
      } else if (RegionExists(m_selRgn)) {
        Unite(m_toggleRgn, cells);
        // If rows 0 to 3 are selected and rows 2 to 5 are toggled, rows 0, 1, 4 and 5 remain
        // selected.
        m_selRgn.CombineRgn(&m_selRgn, &m_toggleRgn, RGN_XOR);
        Drop(m_toggleRgn);
      } else {
        if (RegionExists(m_toggleRgn)) {
          // CopyRgn needs an existing target, so an empty region is created first.
          m_selRgn.CreateRectRgn(0, 0, 0, 0);
          m_selRgn.CopyRgn(&m_toggleRgn);
          Drop(m_toggleRgn);
        } else {
          m_selRgn.CreateRectRgnIndirect(&cells);
        }
      }
      break;
    default: break;
  }
}

void GridWnd::SelectCell(int row1, int col1, int row2, int col2, int type, bool final) {
  m_selEnd = RowCol(row2, col2);
  // The corners may come in any order: row 5, column 3 and row 2, column 4 give left 3, top 2,
  // right 5, bottom 6.
  SelectCell(CRect(std::min(col1, col2), std::min(row1, row2), std::max(col1, col2) + 1, std::max(row1, row2) + 1),
             type, final);
}

void GridWnd::SetSel(const CRect& given, bool final) {
  CRect cells = given;
  cells.NormalizeRect();
  // A drag within the same cells has nothing to do, but the final call must get through, because
  // only then is a toggle applied to m_selRgn.
  if (cells == m_lastSel && !final) return;
  m_lastSel = cells;
  if (cells.left >= 0 && cells.top >= 0 && cells.right >= 0 && cells.bottom >= 0) {
    if (_KeyHeld(VK_SHIFT)) {
      // Shift stretches from the focus cell; the release keeps the stretch.
      if (m_selEnd.row >= 0 && m_selEnd.col >= 0 && !final)
        SelectCell(m_focus.row, m_focus.col, cells.top, cells.left, kSelectReplace, false);
    } else {
      // Ctrl wins over Alt when both are held.
      const int type = _KeyHeld(VK_CONTROL) ? kSelectToggle : _KeyHeld(VK_MENU) ? kSelectAdd : kSelectReplace;
      SelectCell(cells.top, cells.left, cells.bottom, cells.right, type, final);
    }
  }
  if (::IsWindow(m_hWnd)) InvalidateRect(&m_layout, FALSE);
}

void GridWnd::ClearSelected() {
  m_selEnd = RowCol(-1, -1);
  Drop(m_selRgn);
  Drop(m_toggleRgn);
  ForceRedraw();
}

bool GridWnd::IsCellSelected(int row, int col) const {
  if (!RegionExists(m_selRgn)) return false;
  // Regions take x first, so the column comes before the row.
  const bool toggled = RegionExists(m_toggleRgn) && m_toggleRgn.PtInRegion(col, row);
  return (m_selRgn.PtInRegion(col, row) != FALSE) != toggled;
}

int GridWnd::GetSelectedRectArray(std::vector<CRect>& rects) const {
  rects.clear();
  if (!RegionExists(m_selRgn)) return 0;
  CRgn selected;
  selected.CreateRectRgn(0, 0, 0, 0);
  if (RegionExists(m_toggleRgn))
    selected.CombineRgn(&m_selRgn, &m_toggleRgn, RGN_XOR);
  else
    selected.CopyRgn(&m_selRgn);
  // Called without a buffer, GetRegionData returns the number of bytes it needs.
  const int size = selected.GetRegionData(nullptr, 0);
  if (size <= 0) return 0;
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  auto* data = reinterpret_cast<RGNDATA*>(bytes.data());
  if (selected.GetRegionData(data, size) <= 0 || data->rdh.nCount == 0) return 0;
  const auto* pieces = reinterpret_cast<const RECT*>(data->Buffer);
  // The bounding box goes first, so a single selected rectangle returns 2 elements and the pieces
  // start at index 1.
  rects.emplace_back(data->rdh.rcBound);
  rects.insert(rects.end(), pieces, pieces + data->rdh.nCount);
  return static_cast<int>(rects.size());
}
