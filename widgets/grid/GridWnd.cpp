/*
 * Lays out and drives the grid window over an adapter it does not own. Assigning an adapter or
 * creating the window leads to Reset, which reloads the column widths, and any layout change ends
 * in _RecalcRect. That step splits the client area into fixed, locked and scrolling parts, then
 * rebuilds the layers, the column edges, the page size and the scroll bars in that order. Messages
 * go to the menus first, then to the cases handled here, and at last to the input handler and the
 * base class.
 */
#include "widgets/grid/GridWnd.h"

#include <algorithm>

#include "platform/gui/Cursor.h"
#include "widgets/grid/CellCommentEdit.h"
#include "widgets/grid/GridFindWnd.h"
#include "widgets/menu/MenuWndBase.h"

IMPLEMENT_DYNAMIC(GridWnd, CWnd)

GridWnd::GridWnd()
    : m_defaultGdi(std::make_unique<GridAdapter::GDIObjects>()),
      m_editor(std::make_unique<EditEx>()),
      m_menuBar(std::make_unique<MenuBar>()),
      m_menuBarRoot(std::make_unique<MenuNode>(MenuNodeData())),
      m_smartMenu(std::make_unique<SmartMenuWnd>()),
      m_commentEdit(std::make_unique<CellCommentEdit>()),
      m_findWnd(std::make_unique<GridFindWnd>()),
      m_dropdown(std::make_unique<DropdownWnd>()),
      m_popRoot(std::make_unique<MenuNode>(MenuNodeData())) {
  m_menuBar->SetCommandTarget(this);
  _InitLayers();
  m_colDragger = std::make_unique<Qn::UI::BehaviorDrag>(this, this);
  // Shared system cursors, which must not be destroyed.
  m_cursors[0] = ::LoadCursor(nullptr, IDC_ARROW);
  m_cursors[1] = ::LoadCursor(nullptr, IDC_SIZEWE);
  m_cursors[2] = ::LoadCursor(nullptr, IDC_SIZEALL);
}

GridWnd::~GridWnd() {
  // The menu windows hand their trees back before the trees go.
  m_popWnd.reset();
  m_menuBar.reset();
  m_menuBarRoot.reset();
}

// The adapter must outlive its use here, since only the pointer is kept; null detaches it. The
// owner is set before the menu and the layout are rebuilt.
void GridWnd::AssignAdapter(GridAdapter* adapter) {
  m_adapter = adapter;
  if (m_adapter) m_adapter->m_owner = this;
  _InitMenu();
  Reset();
}

// Widths are loaded before _RecalcRect, which needs them for the column edges. User-changed widths
// are lost, and scrolling starts right after the locked rows and columns.
void GridWnd::Reset() {
  m_colWidths.clear();
  for (int c = 0; c < GetColCount(); ++c) m_colWidths.push_back(m_adapter->GetColDefaultWidth(c));
  m_topRow = std::max(0, GetLockedRowCount());
  m_topCol = std::max(0, GetLockedColCount());
  ClearSelected();
  m_focus = RowCol(-1, -1);
  _RecalcRect();
  ForceRedraw();
}

// A column outside the loaded widths gets the default width instead of failing.
int GridWnd::GetColWidth(int col) const {
  return col >= 0 && col < static_cast<int>(m_colWidths.size()) ? m_colWidths[col] : m_defaultColWidth;
}

int GridWnd::GetColWidth(int first, int count) const {
  int width = 0;
  for (int c = first; c < first + count; ++c) width += GetColWidth(c);
  return width;
}

// Stops at the first column that passes the scroll area, so the result tells whether the columns
// fit rather than their full width: with an area of 250 and columns of 100 it returns 300, however
// many follow.
int GridWnd::GetVisibleScrollColWidth() const {
  int width = 0;
  for (int c = m_topCol; c < GetColCount() && width <= m_scroll.Width(); ++c) width += GetColWidth(c);
  return width;
}

void GridWnd::SetHasNoCol(bool shown) {
  if (!m_adapter || m_adapter->m_serialShown == shown) return;
  m_adapter->m_serialShown = shown;
  // The serial column widens the fixed area while the client size stays the same, so the parts are
  // recalculated directly.
  if (::IsWindow(m_hWnd)) _RecalcRect();
}

void GridWnd::SetShowMenuBar(bool show) {
  if (m_showMenuBar == show) return;
  m_showMenuBar = show;
  // A made-up WM_SIZE runs the normal layout; the zero size does no harm because OnSize measures
  // the client area itself.
  if (::IsWindow(m_hWnd)) SendMessage(WM_SIZE, SIZE_RESTORED, 0);
}

CWnd* GridWnd::SetUserCommandTargetWnd(CWnd* target) {
  CWnd* previous = m_userTarget;
  m_userTarget = target;
  return previous;
}

// Bits are removed before others are added, so a bit in both ends up set: flags 6 with remove 2
// and add 1 become 5. The layers and the menu are rebuilt only on a real change.
uint32_t GridWnd::ModifyOpFlags(uint32_t remove, uint32_t add) {
  const uint32_t previous = m_opFlags;
  m_opFlags = (m_opFlags & ~remove) | add;
  if (m_opFlags == previous) return previous;
  _InitLayers();
  _InitMenu();
  return previous;
}

void GridWnd::ForceRedraw() {
  if (::IsWindow(m_hWnd)) Invalidate(FALSE);
}

bool GridWnd::_IsColSizeable(int col) const {
  if (!m_adapter) return false;
  // A negative column stands for the row title area, which can be sized only when it has levels.
  if (col < 0) return !m_adapter->GetFixedColLevelWidths().empty();
  return col < GetColCount() && m_adapter->IsColSizeable(col);
}

LRESULT GridWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (LRESULT result = 0; _OnMenuMessage(message, wParam, lParam, result)) return result;
  switch (message) {
    case WM_CREATE: {
      // Returning -1 makes Windows give up the creation.
      if (CWnd::WindowProc(message, wParam, lParam) == -1) return -1;
      return OnCreate();
    }
    case WM_SIZE: {
      const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
      OnSize();
      return result;
    }
    case WM_ERASEBKGND: return TRUE;
    case WM_VSCROLL:
    case WM_HSCROLL: {
      // The thumb position is a signed 16-bit value, so the cast keeps negative positions
      // negative.
      const int thumb = static_cast<int16_t>(HIWORD(wParam));
      if (message == WM_VSCROLL)
        OnVScroll(LOWORD(wParam), thumb);
      else
        OnHScroll(LOWORD(wParam), thumb);
      if (::GetFocus() != m_hWnd) SetFocus();
      return 0;
    }
    case WM_MOUSEWHEEL: {
      if (!(GetStyle() & WS_VSCROLL)) return CWnd::WindowProc(message, wParam, lParam);
      // One row per message, whatever the size of the wheel delta.
      SetTopRow(m_topRow + (GET_WHEEL_DELTA_WPARAM(wParam) > 0 ? -1 : 1));
      return 0;
    }
    case WM_GRID_GET_CELL_RECT: {
      // The RECT carries data both ways: on entry left is the row and top the column, on return it
      // holds the cell's rectangle.
      auto* rect = reinterpret_cast<RECT*>(lParam);
      if (!rect) return 0;
      CRect cell;
      GetCellRect(rect->left, rect->top, cell);
      *rect = cell;
      return 1;
    }
    default: {
      LRESULT result = 0;
      if (OnInputMessage(message, wParam, lParam, result)) return result;
      return CWnd::WindowProc(message, wParam, lParam);
    }
  }
}

int GridWnd::OnCreate() {
  if (!m_editor->Create(WS_CHILD | ES_AUTOHSCROLL, CRect(), this, kEditorId)) return -1;
  if (!m_menuBar->Create(MenuWndBase::WindowClass(), nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(),
                         this, kMenuBarId))
    return -1;
  m_menuBar->AssignMenu(m_menuBarRoot.get());
  if (!_CreateMenuWindows()) return -1;
  // Comes last, when the child windows exist.
  Reset();
  return 0;
}

void GridWnd::OnSize() {
  if (!::IsWindow(m_hWnd)) return;
  CRect client;
  GetClientRect(&client);
  CRect layout = client;
  // Without menu entries the strip takes no room, even when it is switched on.
  const bool strip = m_showMenuBar && m_menuBarRoot->GetChildCount() > 0 && ::IsWindow(m_menuBar->m_hWnd);
  if (strip) {
    m_menuBar->MoveWindow(client.left, client.top, client.Width(), kMenuBarHeight);
    if (!m_menuBar->IsWindowVisible()) m_menuBar->ShowWindow(SW_SHOW);
    layout.top = client.top + kMenuBarHeight;
  } else if (::IsWindow(m_menuBar->m_hWnd)) {
    m_menuBar->ShowWindow(SW_HIDE);
  }
  // The dropdown belongs to one column and is hidden when that column no longer exists.
  const bool dropdownShown = m_dropdownEnabled && m_dropdownCol >= 0 && m_dropdownCol < GetColCount();
  if (!dropdownShown && ::IsWindow(m_dropdown->m_hWnd)) m_dropdown->ShowWindow(SW_HIDE);
  _SetLayoutRect(layout);
}

void GridWnd::_SetLayoutRect(const CRect& rect) {
  // An unchanged area skips the work, so changes inside the same area must call _RecalcRect
  // themselves.
  if (rect == m_layout) return;
  m_layout = rect;
  _RecalcRect();
}

// Each edge is clamped to the layout, so a small window gives empty parts instead of inverted
// ones. In a 400 by 300 layout with a fixed area of 50 by 20, one locked row of 18 and locked
// columns of 80, the scroll part runs from (130, 38) to (400, 300).
void GridWnd::_RecalcRect() {
  const CRect& l = m_layout;
  const int h = m_rowHeight;
  const int x1 = std::min<int>(l.left + GetFixedColAreaWidth(), l.right);
  const int y1 = std::min<int>(l.top + GetFixedRowAreaHeight(), l.bottom);
  m_corner.SetRect(l.left, l.top, x1, y1);
  m_header.SetRect(x1, l.top, l.right, y1);
  m_rowTitle.SetRect(l.left, y1, x1, l.bottom);
  const int y2 = std::min<int>(y1 + GetLockedRowCount() * h, l.bottom);
  const int x2 = std::min<int>(x1 + GetLockedColWidth(), l.right);
  // Both locked bands include the cells locked both ways; _ResetLayersLayout separates them.
  m_lockedRowBand.SetRect(x1, y1, l.right, y2);
  m_lockedColBand.SetRect(x1, y1, x2, l.bottom);
  m_scroll.SetRect(x2, y2, l.right, l.bottom);
  _ResetLayersLayout();
  _ResetPosCol();
  CountPageRows();
  _ResetVScrollBar();
  _ResetHScrollBar();
}

void GridWnd::_ResetLayersLayout() {
  const CRect& rows = m_lockedRowBand;
  const CRect& cols = m_lockedColBand;
  m_layers = {m_corner,
              m_header,
              m_rowTitle,
              CRect(cols.left, rows.top, cols.right, rows.bottom),
              CRect(m_scroll.left, rows.top, m_scroll.right, rows.bottom),
              CRect(cols.left, m_scroll.top, cols.right, m_scroll.bottom),
              m_scroll};
}

// Gives the column drawn at place n: locked ones first, then those from m_topCol. With 2 locked
// columns and m_topCol 5, places 0 to 3 give 0, 1, 5 and 6; past the last column it returns -1.
int GridWnd::BuildOrderCol(size_t n) const {
  const int locked = GetLockedColCount();
  if (static_cast<int>(n) < locked) return static_cast<int>(n);
  const int col = m_topCol + static_cast<int>(n) - locked;
  return col < GetColCount() ? col : -1;
}

// Appends right edges until one passes the limit and keeps that one for the partly visible column:
// widths of 60 and a limit of 130 give 0, 60, 120, 180. The list must not be empty.
void GridWnd::ExtendPosCol() {
  const int limit = PosColLimit();
  int x = m_posCols.back().right;
  // The locked part stops the whole list when it passes the limit.
  while (x <= limit) {
    // The leading entry holds no column, so the size less one is the next place.
    const int col = BuildOrderCol(m_posCols.size() - 1);
    if (col < 0) break;
    x += GetColWidth(col);
    m_posCols.push_back({x, col});
  }
}

void GridWnd::_ResetPosCol() {
  // The start entry gives the left edge of the first column and keeps back() valid.
  m_posCols.assign(1, PosCol{0, -1});
  ExtendPosCol();
}

// Scrolling leaves the locked columns where they are, so their edges are kept and only those after
// them are rebuilt.
void GridWnd::_ResetPosCol_Scroll() {
  if (m_posCols.empty()) return _ResetPosCol();
  const size_t lockedEntries = 1 + static_cast<size_t>(std::max(0, GetLockedColCount()));
  if (m_posCols.size() > lockedEntries) m_posCols.resize(lockedEntries);
  // A locked part cut short by the limit is the whole list.
  if (m_posCols.size() < lockedEntries && m_posCols.back().right > PosColLimit()) return;
  ExtendPosCol();
}

// Reuses the stored edges, which holds only while widths and order are unchanged and just the
// limit moved. With edges 0, 60, 120, 180 and a new limit of 100, 120 is the first past it and
// stays, while 180 is dropped; a larger limit only adds edges.
void GridWnd::_ResetPosCol_Resize() {
  if (m_posCols.empty()) return _ResetPosCol();
  const int limit = PosColLimit();
  const auto past = std::find_if(m_posCols.begin(), m_posCols.end(), [limit](const PosCol& p) { return p.right > limit; });
  if (past != m_posCols.end()) m_posCols.erase(past + 1, m_posCols.end());
  ExtendPosCol();
}
