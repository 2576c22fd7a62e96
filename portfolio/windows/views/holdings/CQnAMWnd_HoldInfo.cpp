/*
 * Hosts the holdings table above a splitter and a tab control with nine charts, and decides which
 * chart is drawn. WM_CREATE builds the child windows, WM_SIZE places them, and a tab change or
 * ReloadData leads to RedrawSelectedTab. ReloadData lets the base refill the table, copies it into
 * m_chartSource and then draws, so a later tab change works from that copy instead of the live
 * table. The line charts instead take their series from a history provider on the current account.
 * Drawing needs the current account, which is kept under the session's hold meanwhile.
 */
#include "portfolio/windows/views/holdings/CQnAMWnd_HoldInfo.h"

#include "platform/gui/SystemMetrics.h"
#include "platform/mfc/CDC.h"
#include "portfolio/app/login/CLoginSession.h"
#include "portfolio/app/queries/CHisSerialDataProvider.h"
#include "portfolio/ledger/model/CAssetAccount.h"
#include "portfolio/ledger/model/CAssetDetails.h"
#include "portfolio/windows/charts/CAM_ChartWnd.h"
#include "portfolio/windows/charts/CAssetDistributeWnd.h"
#include "portfolio/windows/charts/CLineChartWnd.h"
#include "portfolio/windows/frame/CQnAMWnd_TabCtrl.h"
#include "portfolio/windows/views/PageSplitter.h"
#include "portfolio/windows/views/ScaleChartValues.h"
#include "portfolio/windows/views/holdings/CQnAMWnd_HoldInfoData.h"
#include "widgets/draw/GDIResource.h"
#include "widgets/draw/MemDC.h"
#include "widgets/layout/SplitterBarWnd.h"

namespace Qn::AM::UI {

namespace holdinfopage {

// Indexed by tab number, both for the tab labels and for the chart titles, so the order must
// follow the tab constants.
constexpr const char16_t* kTabTexts[kHoldingsChartTabCount] = {
    u"资产变化", u"盈利变化", u"资产分布", u"已实现盈亏", u"浮动盈亏", u"移动平均成本价/市价", u"移动平均成本/市值",
    u"摊薄成本价/市价", u"摊薄成本/市值"};
// The charts are created in control-id order.
constexpr int kCreationOrder[kHoldingsChartTabCount] = {kProfitChangeTab, kAssetChangeTab, kDistributionTab,
                                                        kRealizedTab,     kFloatingTab,    kAvgCostPriceTab,
                                                        kAvgCostTab,      kCostPriceTab,   kCostTab};
// In pixels: the margin applies to the left, right and bottom edges, the gap to the space between
// the tab labels and the chart.
constexpr int kChartMargin = 2;
constexpr int kChartGapBelowTabs = 4;

// Tells a created window from an object that merely exists: the constructor makes the chart
// objects long before OnCreate gives them windows.
bool HasWindow(const CWnd* wnd) { return wnd && ::IsWindow(wnd->m_hWnd); }

}  // namespace holdinfopage

CQnAMWnd_HoldInfo::CQnAMWnd_HoldInfo() : CQnAMWnd_HoldInfo(std::make_unique<CQnAMWnd_HoldInfoData>()) {}

CQnAMWnd_HoldInfo::CQnAMWnd_HoldInfo(std::unique_ptr<CQnAMWnd_HoldInfoData> dataWnd)
    : CQnAMNormalWnd(std::move(dataWnd)),
      m_splitter(std::make_unique<SplitterBarWnd>()),
      m_tabs(std::make_unique<CQnAMWnd_TabCtrl>()),
      m_chartSource(std::make_unique<Qn::Core::Table_Display>()),
      m_distribution(std::make_unique<CAssetDistributeWnd>()),
      m_barCharts{std::make_unique<CAM_ChartWnd>(), std::make_unique<CAM_ChartWnd>()},
      m_twoBarCharts{std::make_unique<CAM_TwoBarChartWnd>(), std::make_unique<CAM_TwoBarChartWnd>(),
                     std::make_unique<CAM_TwoBarChartWnd>(), std::make_unique<CAM_TwoBarChartWnd>()},
      m_assetChart(std::make_unique<CLineChartWnd>()),
      m_profitChart(std::make_unique<CLineChartWnd>()) {}

CQnAMWnd_HoldInfo::~CQnAMWnd_HoldInfo() {
  // The windows go while every object can still answer their messages.
  DestroyWindow();
  m_dataWnd.reset();
  m_splitter.reset();
  m_tabs.reset();
  m_chartSource.reset();
  m_profitChart.reset();
  m_assetChart.reset();
}

// The bar charts are found by subtraction, so their tabs must stay consecutive: kFloatingTab gives
// slot 1 of m_barCharts, and kCostTab slot 3 of m_twoBarCharts.
CWnd* CQnAMWnd_HoldInfo::GetChart(int tab) const {
  switch (tab) {
    case kAssetChangeTab: return m_assetChart.get();
    case kProfitChangeTab: return m_profitChart.get();
    case kDistributionTab: return m_distribution.get();
    case kRealizedTab:
    case kFloatingTab: return m_barCharts[tab - kRealizedTab].get();
    case kAvgCostPriceTab:
    case kAvgCostTab:
    case kCostPriceTab:
    case kCostTab: return m_twoBarCharts[tab - kAvgCostPriceTab].get();
    default: return nullptr;
  }
}

LRESULT CQnAMWnd_HoldInfo::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Trade commands are tried before the switch; one that is handled ends here and does not reach
  // the base.
  if (OpenTradeDialog(message, true)) return 0;
  switch (message) {
    case WM_CREATE:
      // The base goes first because OnCreate hands the data window to the splitter. Returning -1
      // makes the window's creation fail.
      if (CQnAMNormalWnd::WindowProc(message, wParam, lParam) == -1) return -1;
      return OnCreate();
    case WM_SIZE: {
      // Goes straight to CWnd, bypassing CQnAMNormalWnd, since Layout places the panes through the
      // splitter.
      const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
      Layout();
      return result;
    }
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      if (header && header->idFrom == kTabCtrlId && header->code == TCN_SELCHANGE) {
        RedrawSelectedTab();
        return 0;
      }
      return CQnAMNormalWnd::WindowProc(message, wParam, lParam);
    }
    case WM_PAINT: Paint(); return 0;
    // Reports the background as erased; Paint covers the client area itself, which avoids flicker.
    case WM_ERASEBKGND: return 1;
    default: return CQnAMNormalWnd::WindowProc(message, wParam, lParam);
  }
}

int CQnAMWnd_HoldInfo::OnCreate() {
  using namespace holdinfopage;
  m_tabs->Create(WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(), this, kTabCtrlId);
  m_tabs->SetFont(GDIResource::GetInstance()->GetFont(0, 0, false, false, false), TRUE);
  for (int tab = 0; tab < kHoldingsChartTabCount; ++tab) m_tabs->InsertItem(tab, kTabTexts[tab]);
  // The charts are children of the tab control and start with an empty rectangle; Layout gives
  // them their size.
  for (const int tab : kCreationOrder)
    GetChart(tab)->CreateEx(WS_EX_CLIENTEDGE, nullptr, u"", WS_CHILD | WS_VISIBLE, CRect(), m_tabs.get(), kChartIds[tab]);
  // Setting the selection from code sends no TCN_SELCHANGE, so nothing is drawn yet; the first
  // chart comes with ReloadData.
  m_tabs->SetCurSel(0);

  CreatePageSplitter(*m_splitter, *this, kSplitterId, *m_dataWnd, *m_tabs, 0);
  return 0;
}

void CQnAMWnd_HoldInfo::Layout() {
  using namespace holdinfopage;
  CRect client;
  GetClientRect(&client);
  LayOutPageSplitter(*m_splitter, client);
  // A size message may arrive before OnCreate has made the tabs, and there is then no chart to
  // place.
  if (!HasWindow(m_tabs.get())) return;
  if (!m_tabs->IsWindowVisible()) m_tabs->ShowWindow(SW_SHOW);
  CRect charts;
  m_tabs->GetClientRect(&charts);
  CRect item;
  m_tabs->GetItemRect(0, &item);
  charts.DeflateRect(kChartMargin, 0, kChartMargin, kChartMargin);
  // In the tab control's own coordinates. For a control of 400 by 300 with labels 20 high, the
  // charts cover x 2 to 398 and y 24 to 298. They all get this same area, so only one may be
  // visible.
  charts.top += item.Height() + kChartGapBelowTabs;
  for (int tab = 0; tab < kHoldingsChartTabCount; ++tab) {
    CWnd* chart = GetChart(tab);
    if (HasWindow(chart)) chart->MoveWindow(&charts, TRUE);
  }
}

void CQnAMWnd_HoldInfo::Paint() {
  // CPaintDC must be created even though nothing else is drawn: it validates the update region,
  // without which WM_PAINT would keep coming. The buffer is declared last and so is destroyed
  // first, while the paint DC is still alive.
  CPaintDC paint(this);
  CRect client;
  GetClientRect(&client);
  Qn::UI::MemDC dc(&paint, client, ::GetSysColor(COLOR_BTNFACE));
}

void CQnAMWnd_HoldInfo::ReloadData() {
  CQnAMNormalWnd::ReloadData();
  // Must follow the base's reload and precede the drawing, or the charts would show the previous
  // holdings.
  TakeChartSource();
  RedrawSelectedTab();
}

void CQnAMWnd_HoldInfo::TakeChartSource() {
  m_chartSource->Clear();
  if (m_dataWnd) m_chartSource->Clone(m_dataWnd->GetTable());
}

void CQnAMWnd_HoldInfo::DrawLineChart(CLineChartWnd& chart, const CString& title, Qn::Core::Table_Display& table) {
  if (table.GetRowCount() == 0) {
    chart.ShowWindow(SW_HIDE);
    return;
  }
  // Runs before SetData because the chart needs the unit that belongs to the table's values.
  const int unit = ScaleChartValues(table);
  if (!chart.SetData(table, title, ChartUnitText(unit))) return;
  chart.ShowWindow(SW_SHOW);
  chart.Invalidate(FALSE);
}

void CQnAMWnd_HoldInfo::RedrawSelectedTab() {
  using namespace holdinfopage;
  CLoginSession* session = CLoginSession::GetInstance();
  // Held until the function returns, since the provider and the account details are used
  // throughout.
  const auto hold = session->Hold();
  LC::CAssetAccount* account = session->GetCurrentAccount();
  if (!account || !HasWindow(m_tabs.get())) return;
  OpFn::CHisSerialDataProvider provider(account);
  Qn::Core::Table_Display table;
  const int selected = m_tabs->GetCurSel();
  CWnd* shown = GetChart(selected);
  // Also catches the case of no selected tab: GetCurSel gives -1, GetChart gives null, and the
  // title array is not read with a negative index.
  if (!HasWindow(shown)) return;
  const CString title = kTabTexts[selected];
  switch (selected) {
    case kAssetChangeTab:
      provider.GetMarketValueSeries(table);
      DrawLineChart(*m_assetChart, title, table);
      break;
    case kProfitChangeTab:
      provider.GetProfitSeries(table);
      DrawLineChart(*m_profitChart, title, table);
      break;
    case kDistributionTab:
      // Without details the table stays empty and the distribution window is hidden, just as for
      // an account with nothing to show.
      if (const LC::CAssetDetails* details = account->GetDetails())
        BuildDistributionTable(*m_chartSource, details->F_TOTALCASH, table);
      if (table.GetRowCount() == 0) {
        m_distribution->ShowWindow(SW_HIDE);
        break;
      }
      m_distribution->ShowWindow(SW_SHOW);
      m_distribution->SetData(table);
      break;
    default: {
      // The tabs left for this case are those GetChart serves from the two bar chart arrays, whose
      // elements are AM_BarChartWnd, so the cast holds.
      auto& chart = static_cast<AM_BarChartWnd&>(*shown);
      BuildHoldingChartTable(*m_chartSource, selected, table);
      if (table.GetRowCount() == 0) {
        chart.ShowWindow(SW_HIDE);
        // Leaves only the switch: the loop below must still hide the other charts, or the previous
        // tab's chart would stay on screen.
        break;
      }
      chart.ShowWindow(SW_SHOW);
      const int unit = ScaleChartValues(table);
      chart.SetData(table, title, unit);
    }
  }
  for (int tab = 0; tab < kHoldingsChartTabCount; ++tab) {
    CWnd* chart = GetChart(tab);
    if (tab != selected && HasWindow(chart)) chart->ShowWindow(SW_HIDE);
  }
}

}  // namespace Qn::AM::UI
