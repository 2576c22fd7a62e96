/*
 * Builds the holdings table, keeps the user's view of it across reloads and runs the auto-refresh
 * timer. Reload queries five fields, widens them to the full column set, prices the rows and then
 * puts back sort, scroll position and focused row before it starts the timer. The timer does not
 * reload directly: it stops itself and posts WM_AM_PAGE_SHOW, and the reload that follows starts
 * it again. Column visibility and order live in the adapter; they are read from the configuration
 * when the window is created and written after a change and on destruction.
 */
#include "portfolio/windows/views/holdings/CQnAMWnd_HoldInfoData.h"

#include <algorithm>
#include <vector>

#include "platform/base/NumberParse.h"
#include "portfolio/app/login/CLoginSession.h"
#include "portfolio/app/queries/AccountStateQueries.h"
#include "portfolio/ledger/db/CConfigTab.h"
#include "portfolio/ledger/model/CAccountSettingManagerProxy.h"
#include "portfolio/ledger/model/LedgerCalendar.h"
#include "portfolio/ledger/model/LedgerSecurityMaps.h"
#include "portfolio/windows/CAM_SelectColItems.h"
#include "portfolio/windows/CHoldinfoAutoRefreashSettingDlg.h"
#include "portfolio/windows/PortfolioMessages.h"
#include "portfolio/windows/views/holdings/HoldInfoColConfig.h"

namespace Qn::AM::UI {

namespace holdinfodata {

using Qn::Core::FORMAT_STYLE_MONEY;
using Qn::Core::FORMAT_STYLE_PERCENT;
using Qn::Core::FORMAT_STYLE_PLAIN;

// The column groups the user shows and hides together; a group of several
// columns also titles them on the header's upper row. The first five take
// their column's own title, which the query gives two of: these titles stand
// in while there is none.
struct ColumnGroup {
  // Stands in for an empty column title in the settings dialog, and is the header text when the
  // group has several columns.
  const char16_t* title;
  std::vector<int> columns;
};
// For these groups the index is also the table's column number, because OnDisplaySettings asks the
// table for the title of column i. They must stay first and in column order.
constexpr size_t kColumnTitledGroups = 5;
const ColumnGroup kColumnGroups[] = {
    {u"代码", {kCodeCol}},
    {u"名称", {kNameCol}},
    {u"交易实体ID", {kSecurityIdCol}},
    {u"持仓量", {kSharesCol}},
    {u"日涨跌", {kDayChangeCol}},
    {u"最近交易日", {kPriceCol, kPrevPriceCol, kDayRateCol}},
    {u"移动平均成本", {kAvgCostPriceCol, kAvgCostCol}},
    {u"摊薄成本", {kCostPriceCol, kCostCol}},
    {u"市值", {kMarketValueCol}},
    {u"已实现盈亏", {kRealizedCol, kRealizedShareCol}},
    {u"浮动盈亏", {kBreakEvenCol, kFloatingCol, kFloatingShareCol, kFloatingRateCol}},
    {u"集中度", {kAvgCostWeightCol, kCostWeightCol, kMarketValueWeightCol}},
};

constexpr int kMarginWidth = 8;
constexpr UINT kMillisecondsPerSecond = 1000;

// The account's auto-refresh settings; false, with the refresh off, without
// an account.
bool ReadAutoRefresh(bool& enabled, int& seconds) {
  // The hold covers the settings reads as well, since the proxy works on the account. Without an
  // account `seconds` is left as the caller set it.
  CLoginSession* session = CLoginSession::GetInstance();
  const auto hold = session->Hold();
  LC::CAssetAccount* account = session->GetCurrentAccount();
  enabled = false;
  if (!account) return false;
  LC::CAccountSettingManagerProxy settings(account);
  enabled = settings.ReadConfigInt(GL::kAutoRefreshSetting) == 1;
  // A stored interval outside what the settings dialog offers would make the
  // timer spin or sleep for days.
  seconds = std::clamp(settings.ReadConfigInt(GL::kAutoRefreshSecondsSetting), GL::kAutoRefreshSecondsSetting.least,
                       GL::kAutoRefreshSecondsSetting.most);
  return true;
}

}  // namespace holdinfodata

LRESULT CQnAMWnd_HoldInfoData::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_TIMER: OnTimer(wParam); return 0;
    case WM_DESTROY:
      // Before the base handles the message, while the window still exists for KillTimer and the
      // adapter still has its columns.
      OnDestroy();
      return CQnAMNormalDataWnd::WindowProc(message, wParam, lParam);
    // Passes -1 as the row, so the row is looked up by the security id in wParam.
    case WM_AM_SELECT_ROW: return OnSelectRow(wParam, -1);
    case WM_AM_AUTO_REFRESH_SETTINGS:
      // The page hears of it first, as of every grid command.
      CQnAMNormalDataWnd::WindowProc(message, wParam, lParam);
      OnAutoRefreshSettings();
      return 0;
    case WM_AM_DISPLAY_SETTINGS:
      CQnAMNormalDataWnd::WindowProc(message, wParam, lParam);
      return OnDisplaySettings();
    default: return CQnAMNormalDataWnd::WindowProc(message, wParam, lParam);
  }
}

int CQnAMWnd_HoldInfoData::OnCreate() {
  if (CQnAMNormalDataWnd::OnCreate() == -1) return -1;
  m_grid.SetPageKind(CQnAMGridWnd::kHoldings);
  m_adapter.SetNotifyWnd(this);
  // Read before the id column is hidden, so that a stored configuration cannot bring that column
  // back.
  ReadHoldInfoColConfig(m_adapter, HoldInfoColConfigPath());
  m_adapter.AddHiddenCol(kSecurityIdCol);
  return 0;
}

void CQnAMWnd_HoldInfoData::OnDestroy() {
  if (m_timerRunning) KillTimer(kRefreshTimer);
  // Cleared so that the flag does not claim a timer the window no longer has.
  m_timerRunning = false;
  WriteHoldInfoColConfig(m_adapter, HoldInfoColConfigPath(), true);
}

void CQnAMWnd_HoldInfoData::QueryData() { OpFn::CHoldInfoQuery().Query(m_result); }

void CQnAMWnd_HoldInfoData::BuildColumns() {
  using namespace holdinfodata;
  m_table.Clear();
  const CStringArray& fields = m_result.GetNames();
  // Missing names give empty titles instead of an access past the end.
  const auto field = [&fields](int i) { return i < fields.GetSize() ? fields[i] : CString(); };
  AddColumn(field(0), Qn::Core::dtype_val_string, FORMAT_STYLE_PLAIN, -1);
  // Fund shares are fractional: the shares stay doubles.
  AddColumn(field(1), Qn::Core::dtype_double, FORMAT_STYLE_MONEY, 3);
  AddColumn(field(2), Qn::Core::dtype_double, FORMAT_STYLE_MONEY, 3);
  AddColumn(field(3), Qn::Core::dtype_double, FORMAT_STYLE_MONEY, 3);
  AddColumn(field(4), Qn::Core::dtype_double, FORMAT_STYLE_MONEY, 2);
  const int rows = m_result.GetRowCount();
  m_table.AddRow(static_cast<uint32_t>(rows));
  for (int row = 0; row < rows; ++row) {
    const auto r = static_cast<uint32_t>(row);
    m_table.SetCell(0, r, m_result.GetCell(0, row));
    // The query's cells are text; parsing them here lets the later steps compute with numbers and
    // sort by value.
    for (uint32_t col = 1; col < 5; ++col) m_table.SetCell(col, r, ParseDouble(m_result.GetCell(col, row).View()));
  }
}

void CQnAMWnd_HoldInfoData::FinishTable() {
  using namespace holdinfodata;
  using Qn::Core::dtype_double;
  // Titles are matched by field name rather than position. The two cost prices get the same title
  // on purpose: the header group above them tells them apart.
  SetTitleByField(u"代码", u"F_SECURITIES_ID");
  SetTitleByField(u"持仓量", u"F_NUMBER");
  SetTitleByField(u"成本价", u"F_AVERAGE_BUY_PRICE");
  SetTitleByField(u"成本价", u"F_COST_PRICE");
  SetTitleByField(u"累计盈亏", u"F_HIS_PROFIT");
  // Inserted from left to right, so that a later insert does not move a column already in its
  // place. The columns from 贡献 on are appended after the query's last one.
  InsertColumn(u"名称", Qn::Core::dtype_val_string, FORMAT_STYLE_PLAIN, -1, kNameCol);
  InsertColumn(u"交易实体ID", Qn::Core::dtype_int4, FORMAT_STYLE_PLAIN, 0, kSecurityIdCol);
  InsertColumn(u"日涨跌", dtype_double, FORMAT_STYLE_MONEY, 2, kDayChangeCol);
  InsertColumn(u"最新价", dtype_double, FORMAT_STYLE_MONEY, 3, kPriceCol);
  InsertColumn(u"前收价", dtype_double, FORMAT_STYLE_MONEY, 3, kPrevPriceCol);
  InsertColumn(u"日涨幅", dtype_double, FORMAT_STYLE_PERCENT, 2, kDayRateCol);
  InsertColumn(u"成本", dtype_double, FORMAT_STYLE_MONEY, 2, kAvgCostCol);
  InsertColumn(u"成本", dtype_double, FORMAT_STYLE_MONEY, 2, kCostCol);
  InsertColumn(u"市值", dtype_double, FORMAT_STYLE_MONEY, 2, kMarketValueCol);
  AddColumn(u"贡献", dtype_double, FORMAT_STYLE_PERCENT, 2);
  AddColumn(u"保本价", dtype_double, FORMAT_STYLE_MONEY, 3);
  AddColumn(u"浮动盈亏", dtype_double, FORMAT_STYLE_MONEY, 2);
  AddColumn(u"贡献", dtype_double, FORMAT_STYLE_PERCENT, 2);
  AddColumn(u"浮盈率", dtype_double, FORMAT_STYLE_PERCENT, 2);
  AddColumn(u"移动平均成本", dtype_double, FORMAT_STYLE_PERCENT, 2);
  AddColumn(u"摊薄成本", dtype_double, FORMAT_STYLE_PERCENT, 2);
  AddColumn(u"市值", dtype_double, FORMAT_STYLE_PERCENT, 2);

  for (uint32_t row = 0; row < m_table.GetRowCount(); ++row) {
    CString text;
    m_table.GetCell(kCodeCol, row, text);
    // At this point the code column still holds the numeric id from the query. It must be parsed
    // and stored in the id column before the security's code overwrites it.
    const int securityId = ParseDecimalLong(text.View());
    m_table.SetCell(kSecurityIdCol, row, int32_t{securityId});
    GetSecurityCode(securityId, text);
    m_table.SetCell(kCodeCol, row, text);
    GetSecurityName(securityId, text);
    m_table.SetCell(kNameCol, row, text);
  }
  // Comes after the loop because pricing needs the ids. The pricer is a temporary that lives until
  // the call returns.
  ValueHoldings(m_table, *MakePricer());
}

std::unique_ptr<HoldingPricer> CQnAMWnd_HoldInfoData::MakePricer() { return std::make_unique<LedgerHoldingPricer>(); }

LRESULT CQnAMWnd_HoldInfoData::Reload() {
  // Both are read before the adapter is detached, as they describe the grid's present state and
  // are needed again at the end.
  const int focusRow = m_grid.GetClickedRow();
  const int topCol = m_grid.GetTopCol();
  m_grid.AssignAdapter(nullptr);
  QueryData();
  BuildColumns();
  FinishTable();
  // The totals row stays last whatever the user sorts by.
  const uint32_t rows = m_table.GetRowCount();
  // The count is unsigned, so below two rows the subtraction would wrap around. With five rows,
  // rows 0 to 3 are sorted and row 4 stays put.
  if (rows >= 2) m_table.SetSortRange(0, rows - 2);
  m_adapter.SetSecurityCol(kSecurityIdCol);
  // The new table comes in query order: the user's sort is applied again.
  const std::vector<GridAdapter::SortKey> rules = m_adapter.GetSortKeys();
  m_adapter.AssignTable(&m_table);
  // Only the first sort key is applied again; without one the query order stands.
  if (!rules.empty()) {
    m_adapter.SetSortRule(rules.front().col, rules.front().ascending);
    m_adapter.ApplySortRule();
  }
  // Done once the table is assigned and before the grid gets the adapter, so the grid sees the
  // finished header.
  AddHeaderGroups();

  m_grid.ModifyOpFlags(224, 0);
  m_grid.AssignAdapter(&m_adapter);
  m_grid.SetLockedColCount(kLockedCols);
  m_grid.SetAllColFitWidth(holdinfodata::kMarginWidth);
  m_grid.SetFocus();
  // The scroll position is kept only if it lay beyond the locked columns and unlocked ones are
  // still visible. With two locked columns, a top column of 5 is kept and one of 0 becomes 1.
  const bool keepTopCol = topCol > kLockedCols - 1 && kLockedCols < m_adapter.GetVisibleColCount();
  m_grid.SetTopCol(keepTopCol ? topCol : std::max(0, kLockedCols - 1));

  if (rows == 0) {
    if (CWnd* notify = m_adapter.GetNotifyWnd()) notify->PostMessage(WM_AM_ROW_SELECTED, 1, -1);
  } else {
    // The row is kept by number, not by security, so after a change in order it may be another
    // holding. A focused row 6 in a table that now has four rows falls back to row 0.
    m_adapter.NotifyRow(focusRow < 0 || focusRow >= static_cast<int>(rows) ? 0 : focusRow);
  }
  // Last, so that the interval counts from the end of the reload and changed settings take effect
  // with it.
  StartAutoRefresh();
  return 0;
}

void CQnAMWnd_HoldInfoData::AddHeaderGroups() {
  for (const auto& group : holdinfodata::kColumnGroups) {
    // A single column needs no title on the upper row, as its own title says enough.
    if (group.columns.size() < 2) continue;
    const int first = m_adapter.ColIndexActualToGrid(group.columns.front());
    // A negative index means the group's first column has no place in the grid; the whole group
    // then goes without a title.
    if (first < 0) continue;
    // Only the group's shown columns lie under its title.
    const auto shown = std::ranges::count_if(group.columns, [this](int col) { return m_adapter.IsActualColVisible(col); });
    // The span is the number of shown columns: if one of the three under 最近交易日 is hidden, the
    // title covers two.
    m_adapter.AddHeaderGroup(first, static_cast<int>(shown), group.title);
  }
}

void CQnAMWnd_HoldInfoData::StartAutoRefresh() {
  bool enabled = false;
  int seconds = 0;
  holdinfodata::ReadAutoRefresh(enabled, seconds);
  if (enabled) {
    // Setting a timer with an id already in use replaces it, so repeated reloads do not pile up
    // timers. An interval of 30 seconds is passed as 30000.
    SetTimer(kRefreshTimer, static_cast<UINT>(seconds) * holdinfodata::kMillisecondsPerSecond);
  } else if (m_timerRunning) {
    KillTimer(kRefreshTimer);
  }
  m_timerRunning = enabled;
}

void CQnAMWnd_HoldInfoData::OnTimer(UINT_PTR id) {
  // Returns with the timer still running, so a hidden page or a closed market only skips this tick
  // and the next one checks again.
  if (id != kRefreshTimer || !IsWindowVisible() || !IsTradingTime()) return;
  // The reload starts the timer again; a dropped reload leaves it off.
  KillTimer(kRefreshTimer);
  m_timerRunning = false;
  PostMessage(WM_AM_PAGE_SHOW);
}

void CQnAMWnd_HoldInfoData::OnAutoRefreshSettings() {
  DLG::CHoldinfoAutoRefreashSettingDlg dialog(this);
  // Reloading is what applies the new settings, because StartAutoRefresh reads them again at its
  // end.
  if (dialog.DoModal() == IDOK) SendMessage(WM_AM_PAGE_SHOW);
}

LRESULT CQnAMWnd_HoldInfoData::OnDisplaySettings() {
  // Stays set while the dialog is open and is cleared on both outcomes, before the reload is
  // posted.
  m_busy = true;
  DLG::CAM_ColGroupSet groups;
  for (size_t i = 0; i < std::size(holdinfodata::kColumnGroups); ++i) {
    const auto& group = holdinfodata::kColumnGroups[i];
    CString title = i < holdinfodata::kColumnTitledGroups ? m_table.GetTitle(static_cast<uint32_t>(i)) : CString();
    groups.Add(DLG::CAM_ColGroup(title.IsEmpty() ? CString(group.title) : title, group.columns));
  }
  // Hidden columns and order are copies: the dialog edits them freely, and the adapter changes
  // only after IDOK.
  std::vector<int> hidden = m_adapter.GetHiddenCols();
  std::vector<int> order = m_adapter.GetColOrder();
  if (DLG::SelectColumnItems(groups, hidden, order, this) == IDOK) {
    m_adapter.SetHiddenCols(std::move(hidden));
    m_adapter.SetColOrder(std::move(order));
    // SetHiddenCols replaced the whole list, so the id column has to be hidden again, and before
    // the configuration is written.
    m_adapter.AddHiddenCol(kSecurityIdCol);
    WriteHoldInfoColConfig(m_adapter, HoldInfoColConfigPath(), false);
  }
  m_busy = false;
  // Posted after a cancel as well, so the table is reloaded whatever the user chose.
  PostMessage(WM_AM_PAGE_SHOW);
  return 1;
}

LRESULT CQnAMWnd_HoldInfoData::OnSelectRow(WPARAM wParam, LPARAM lParam) {
  if (!::IsWindow(m_grid.m_hWnd)) return 1;
  int row = static_cast<int>(lParam);
  // A row given directly wins; a negative one means the search by security id decides. A security
  // without a row ends with 0 and leaves the selection alone.
  if (row < 0) row = FindSecurityRow(static_cast<int>(wParam));
  if (row < 0) return 0;
  m_grid.SelectRow(row);
  return 1;
}

int CQnAMWnd_HoldInfoData::GetPointBelowSecurity(int securityId, CPoint& point) {
  return PointBeside(securityId, point, true);
}

int CQnAMWnd_HoldInfoData::GetPointAboveSecurity(int securityId, CPoint& point) {
  return PointBeside(securityId, point, false);
}

// Gives a screen point at the middle of the window's width and at the row's lower or upper edge.
// For a window from x 100 to 700 and a row from y 200 to 220, that is (400, 220) below or (400,
// 200) above. A security not in the table gives (-1, -1) and 0.
int CQnAMWnd_HoldInfoData::PointBeside(int securityId, CPoint& point, bool below) {
  const int row = FindSecurityRow(securityId);
  if (row < 0) {
    point = CPoint(-1, -1);
    return 0;
  }
  CRect window;
  GetWindowRect(&window);
  CRect cell;
  // Only the cell's top and bottom are used, so the column chosen does not affect the point.
  m_grid.GetCellRect(row, 2, cell);
  m_grid.ClientToScreen(&cell);
  point = CPoint((window.left + window.right) / 2, below ? cell.bottom : cell.top);
  return 1;
}

}  // namespace Qn::AM::UI
