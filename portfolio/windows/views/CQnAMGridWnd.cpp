/*
 * Builds the right-button menu and the extra menu-bar entries of a portfolio grid from constant
 * tables picked by page kind, and turns a chosen entry into a message for the parent window. A
 * right-button release joins the page's own entries, the common ones and the page's tail into one
 * popup. The choice returns as a command to OnCommand, which sends the command id itself as the
 * message number. Left clicks and SelectRow both write the clicked row, which the data window
 * reads later to find the focused row.
 */
#include "portfolio/windows/views/CQnAMGridWnd.h"

#include <span>

#include "platform/mfc/CMenu.h"
#include "portfolio/windows/PortfolioMessages.h"

namespace Qn::AM::UI {

namespace {

// A menu entry; id 0 is a separator.
struct GridMenuEntry {
  const char16_t* text;
  UINT id;
};

// The closing {nullptr, 0} separates these entries from the common ones appended after them.
constexpr GridMenuEntry kCashEntries[] = {
    {u"转入资金", WM_AM_CASH_IN},
    {u"转出资金", WM_AM_CASH_OUT},
    {u"导入记录", WM_AM_IMPORT_RECORDS},
    {u"删除记录", WM_AM_DELETE_RECORD},
    {u"修改记录", WM_AM_MODIFY_RECORD},
    {nullptr, 0},
};
constexpr GridMenuEntry kTradeEntries[] = {
    {u"买入基金", WM_AM_BUY},
    {u"卖出基金", WM_AM_SELL},
    {u"认购基金", WM_AM_FUND_SUBSCRIBE},
    {u"申购基金", WM_AM_FUND_PURCHASE},
    {u"赎回基金", WM_AM_FUND_REDEEM},
    {u"批量输入", WM_AM_BATCH_INPUT},
    {u"组合导入", WM_AM_IMPORT_PORTFOLIO},
    {u"删除记录", WM_AM_DELETE_RECORD},
    {u"修改记录", WM_AM_MODIFY_RECORD},
    {nullptr, 0},
};
constexpr GridMenuEntry kHoldingsEntries[] = {
    {u"买入基金", WM_AM_BUY},
    {u"卖出基金", WM_AM_SELL},
    {u"认购基金", WM_AM_FUND_SUBSCRIBE},
    {u"申购基金", WM_AM_FUND_PURCHASE},
    {u"赎回基金", WM_AM_FUND_REDEEM},
    {nullptr, 0},
};
constexpr GridMenuEntry kEveryPageEntries[] = {{u"刷新", WM_AM_REFRESH}, {u"重新计算", WM_AM_RECALCULATE}};
// A tail follows the common entries, so its separator comes first.
constexpr GridMenuEntry kHoldingsTail[] = {{nullptr, 0}, {u"自动刷新设置", WM_AM_AUTO_REFRESH_SETTINGS}};
constexpr GridMenuEntry kInterestTail[] = {{nullptr, 0}, {u"利息显示设置", WM_AM_INTEREST_DISPLAY_SETTINGS}};

constexpr GridMenuEntry kHoldingsBar[] = {{u"自动刷新设置", WM_AM_AUTO_REFRESH_SETTINGS},
                                          {u"显示设置", WM_AM_DISPLAY_SETTINGS}};
constexpr GridMenuEntry kInterestBar[] = {{u"利息显示设置", WM_AM_INTEREST_DISPLAY_SETTINGS}};

void AppendGridEntries(CMenu& menu, std::span<const GridMenuEntry> entries) {
  for (const GridMenuEntry& entry : entries) {
    // The id is tested before the text is touched, so the null text of a separator is not handed
    // on as a string.
    if (entry.id == 0)
      menu.AppendMenu(MF_SEPARATOR);
    else
      menu.AppendMenu(MF_STRING, entry.id, entry.text);
  }
}

std::span<const GridMenuEntry> PageEntries(int kind) {
  switch (kind) {
    case CQnAMGridWnd::kCashRecords: return kCashEntries;
    case CQnAMGridWnd::kTradeRecords: return kTradeEntries;
    case CQnAMGridWnd::kHoldings: return kHoldingsEntries;
    // A kind without entries of its own yields an empty span, so its popup starts directly with
    // the common entries and has no stray separator.
    default: return {};
  }
}

std::span<const GridMenuEntry> PageTail(int kind) {
  switch (kind) {
    case CQnAMGridWnd::kHoldings: return kHoldingsTail;
    case CQnAMGridWnd::kInterestInfo: return kInterestTail;
    default: return {};
  }
}

std::span<const GridMenuEntry> BarEntries(int kind) {
  switch (kind) {
    case CQnAMGridWnd::kHoldings: return kHoldingsBar;
    case CQnAMGridWnd::kInterestInfo: return kInterestBar;
    default: return {};
  }
}

// Every number between the two bounds counts as a portfolio command, so an unrelated id must not
// be placed inside the range.
bool IsPortfolioCommand(WPARAM id) { return id >= kFirstGridCommand && id <= kLastGridCommand; }

}  // namespace

void CQnAMGridWnd::SetPageKind(int kind) {
  m_pageKind = kind;
  // Before the window exists only the kind is stored; _AddMenuBarMenu reads it when the bar is
  // built.
  if (::IsWindow(m_hWnd)) _InitMenu();
}

void CQnAMGridWnd::SelectRow(int row) {
  if (row < 0) {
    m_clickedRow = -1;
    return;
  }
  // With 10 rows a request for row 25 becomes 9; with none the result is -1, which is stored as
  // "no clicked row" before the early return.
  if (row >= GetRowCount()) row = GetRowCount() - 1;
  m_clickedRow = row;
  if (row < 0) return;
  if (!IsVisibleRow(row) || row == 0) SetTopRow(row);
  Invalidate(FALSE);
  SelectCell(row, 0, row, GetColCount() - 1, kSelectReplace, true);
}

LRESULT CQnAMGridWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Unpacked for every message but read only by the mouse cases; the macros keep the sign, so
  // negative coordinates survive.
  const CPoint point(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
  int row = -1;
  int col = -1;
  switch (message) {
    case WM_LBUTTONDOWN:
      GetCellFromPoint1(point, row, col);
      // Stored before the grid's own handling runs, so code called from that handling already sees
      // the new row.
      m_clickedRow = row;
      break;
    // The grid's own right-button handling is skipped, so a right click
    // keeps the selection.
    case WM_RBUTTONDOWN: GetCellFromPoint1(point, row, col); return 0;
    case WM_RBUTTONUP: OnRButtonUp(point); return 0;
    default: break;
  }
  return GridWnd::WindowProc(message, wParam, lParam);
}

void CQnAMGridWnd::OnRButtonUp(CPoint point) {
  CMenu menu;
  if (!menu.CreatePopupMenu()) return;
  AppendGridEntries(menu, PageEntries(m_pageKind));
  AppendGridEntries(menu, kEveryPageEntries);
  AppendGridEntries(menu, PageTail(m_pageKind));
  // Mouse messages carry client coordinates, while TrackPopupMenu expects screen ones.
  ClientToScreen(&point);
  menu.TrackPopupMenu(TPM_LEFTBUTTON, point.x, point.y, this);
}

BOOL CQnAMGridWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  // The whole wParam is compared. A menu choice has a zero high word, so it equals the id; an
  // accelerator for 0x484 would arrive as 0x10484 and fall outside the range.
  if (IsPortfolioCommand(wParam)) {
    CWnd* parent = GetParent();
    // SendMessage waits, so the parent has finished the command, including any dialog it runs,
    // before the default handling below starts.
    if (parent && ::IsWindow(parent->m_hWnd)) parent->SendMessage(static_cast<UINT>(wParam), 0, 0);
  }
  return CWnd::OnCommand(wParam, lParam);
}

bool CQnAMGridWnd::_OnUserCommand(unsigned id) {
  // The portfolio's commands leave through OnCommand as messages, not as
  // commands posted on.
  if (IsPortfolioCommand(id)) return false;
  return GridWnd::_OnUserCommand(id);
}

void CQnAMGridWnd::_AddMenuBarMenu(MenuNode* root) {
  MenuNodeData separator(u"|", 0);
  separator.SetSeparator(true);
  // Added for every page kind, even one whose BarEntries span is empty.
  root->AddChild(separator);
  for (const GridMenuEntry& entry : BarEntries(m_pageKind))
    root->AddChild(MenuNodeData(entry.text, CString(), static_cast<unsigned short>(entry.id)));
}

}  // namespace Qn::AM::UI
