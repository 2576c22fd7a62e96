// The quote panel's state and messages: the master choice, the reload of the
// figures, the calendar of the date row and what a chosen date sends.
#include "marketview/panels/HQInfoWnd.h"

#include "data/datafile/GlobalDataFiles.h"
#include "data/dictionary/ReferenceMaps.h"
#include "data/records/FundRecords.h"
#include "data/securities/DataLayer.h"
#include "data/securities/GlobalRecordOnDemand.h"
#include "data/securities/Security.h"
#include "marketview/panels/FundLatestFiles.h"
#include "marketview/shared/FundChartFormat.h"
#include "marketview/shared/MoneyMarketFund.h"
#include "platform/gui/Cursor.h"
#include "platform/mfc/CDC.h"
#include "platform/mfc/CWinThread.h"
#include "widgets/controls/PopMonthCalCtrl.h"
#include "widgets/draw/GDIResource.h"
#include "widgets/draw/HQColor.h"

namespace Qn::MarketView {

// Named, not anonymous: the unity build joins the module's files.
namespace hqinfo {

// The global data kind of the funds' NAV growth rates.
constexpr int kNavRaiseKind = 12;
constexpr int kMeasureFace = 4;  // "System"
constexpr int kDrawFace = 6;     // "Arial"
constexpr int kFontSize = 1;

// The main window's commands that show a security's page, by its type.
constexpr UINT kHongKongPage = 11801;
constexpr UINT kStockPage = 10201;
constexpr UINT kFundPage = 10401;
constexpr UINT kIndexPage = 10801;
constexpr UINT kBondPage = 11001;
constexpr UINT kWarrantPage = 11201;

// The first match decides. The market is asked before the type, so a security of the Hong Kong
// market gets that page whatever its type. 0 means no page, and OnCalendarDate then stops.
UINT PageCommandOf(Qn::Data::Security& security) {
  if (security.IsHK_Market()) return kHongKongPage;
  if (security.IsStock()) return kStockPage;
  if (security.IsFund()) return kFundPage;
  if (security.IsIndex()) return kIndexPage;
  if (security.IsBond()) return kBondPage;
  if (security.IsWarrant()) return kWarrantPage;
  return 0;
}

// 1.23456 gives "1.2346" and 0 gives "0.0000". The no-value is negative, so it keeps the dash.
CString NavText(double value) {
  CString text(u"-");
  if (value >= 0) text.Format(u"%.4f", value);
  return text;
}

// The parser keeps shares as read, so a negative count is caught here.
CString ShareText(double shares) { return shares >= 0 ? FormatShareCount(shares) : CString(u"-"); }

CString YieldText(double value) { return FormatValue(u"%.2f%%", value); }

}  // namespace hqinfo

IMPLEMENT_DYNAMIC(HQInfoWnd, CWnd)

BEGIN_MESSAGE_MAP(HQInfoWnd, CWnd)
ON_WM_CREATE()
ON_WM_PAINT()
ON_WM_SIZE()
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_MESSAGE(HQInfoWnd::WM_INFO_REFRESH, &HQInfoWnd::OnInfoRefresh)
ON_MESSAGE(HQInfoWnd::WM_CALENDAR_DATE, &HQInfoWnd::OnCalendarDate)
END_MESSAGE_MAP()

HQInfoWnd::HQInfoWnd() : m_calendar(std::make_unique<PopMonthCalCtrl>()) {
  for (CString& value : m_values) value = u"-";
}

HQInfoWnd::~HQInfoWnd() = default;

// Answers -1 when the id names no security. The flag is cleared first, so the caller has a defined
// layout on that path too. The money-market test looks at the fund itself, while the net-value
// test asks about its master.
int32_t HQInfoWnd::MasterOf(int32_t fundId, bool& moneyMarketLayout) {
  moneyMarketLayout = false;
  Qn::Data::Security* security = GetSecurity(fundId);
  if (!security) return -1;
  const int32_t master =
      security->IsFund_Close() ? fundId : Qn::Data::FundNV2MasterMap::GetInstance()->GetMasterId(fundId);
  const bool moneyMarket = IsMoneyMarketFund(*security);
  // A money-market fund quoted by net value reads like any other fund.
  moneyMarketLayout = moneyMarket && !Qn::Data::CurrencyFundTypeMap::GetInstance()->IsFundNetValue(master);
  return master;
}

LRESULT HQInfoWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INFO_RELOAD) {
    // Reloading only changes the texts; the drawing is left to the next paint, without erasing the
    // background.
    Reload();
    Invalidate(FALSE);
    return 1;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

int HQInfoWnd::OnCreate(LPCREATESTRUCT cs) {
  const int result = CWnd::OnCreate(cs);
  m_measureFont = GDIResource::Font(hqinfo::kMeasureFace, hqinfo::kFontSize);
  m_drawFont = GDIResource::Font(hqinfo::kDrawFace, hqinfo::kFontSize);
  CClientDC dc(this);
  // The measuring font is selected only for this one extent. The old font goes back before the DC
  // is destroyed. A digit 16 high gives a title line of 18 and rows of 17.
  CFont* old = dc.SelectObject(m_measureFont);
  m_digitHeight = dc.GetTextExtent(CString(u"9")).cy;
  dc.SelectObject(old);
  m_titleLineHeight = m_digitHeight + 2;
  m_rowHeight = m_digitHeight + 1;
  return result;
}

void HQInfoWnd::OnSize(UINT type, int cx, int cy) {
  CWnd::OnSize(type, cx, cy);
  // A minimised window has a size of 0 and is skipped. UpdateWindow paints at once instead of
  // waiting for the queue to run empty.
  if (cx > 0 && cy > 0) {
    Invalidate(FALSE);
    UpdateWindow();
  }
}

LRESULT HQInfoWnd::OnInfoRefresh(WPARAM, LPARAM) {
  m_refreshOnPaint = true;
  Invalidate(FALSE);
  return 1;
}

// Chooses one of two loaders by the layout MasterOf reports. Without a security or a master it
// returns early and leaves the value texts as they were.
void HQInfoWnd::Reload() {
  if (!GetSecurity(m_fundId)) return;
  m_titleColor = HQColor::GetInstance()->Text2();
  bool moneyMarketLayout = false;
  const int32_t master = MasterOf(m_fundId, moneyMarketLayout);
  if (master < 1) return;
  if (moneyMarketLayout)
    LoadMoneyMarketLayout();
  else
    LoadNavLayout(master);
}

void HQInfoWnd::LoadNavLayout(int32_t master) {
  // m_navRaise doubles as the loaded mark: SetFundId clears it, so a newly set fund is read even
  // when its master is the cached one. While no growth record is found it stays null, and each
  // reload tries again.
  if (master == m_cachedMaster && m_navRaise) return;
  m_cachedMaster = master;
  // Stops at kStyle, because the yields after it belong to the other layout.
  for (int i = kLatestNav; i <= kStyle; ++i) m_values[i] = u"-";
  Qn::Data::Security* security = GetSecurity(master);
  m_navRaise = Qn::Data::GlobalRecordOnDemand<hqinfo::kNavRaiseKind>(master);
  // Without a record the dashes set above remain.
  if (const LatestNav* latest = FindLatestNav(master)) {
    m_values[kLatestNav] = hqinfo::NavText(latest->unitNav);
    m_values[kAccumulatedNav] = hqinfo::NavText(latest->accumulatedNav);
    m_values[kShares] = hqinfo::ShareText(latest->shares);
    m_values[kRiskLevel] = latest->riskLevel;
  }
  if (security) m_values[kStyle] = security->GetFundStyleIName(false);
}

// Looks everything up under the fund's own id, not its master's. As in LoadNavLayout, a non-null
// m_navRaise means the figures are loaded, and SetFundId clears it.
void HQInfoWnd::LoadMoneyMarketLayout() {
  if (m_navRaise) return;
  for (int i = kLatestNav; i < kValueTextCount; ++i)
    if (i != kAccumulatedNav) m_values[i] = u"-";
  m_navRaise = Qn::Data::GlobalRecordOnDemand<hqinfo::kNavRaiseKind>(m_fundId);
  // unitNav holds the yield per 10,000 units here and shares the slot of the latest NAV.
  if (const LatestNav* latest = FindLatestNav(m_fundId)) {
    m_values[kLatestNav] = hqinfo::NavText(latest->unitNav);
    m_values[kShares] = hqinfo::ShareText(latest->shares);
    m_values[kRiskLevel] = latest->riskLevel;
  }
  if (Qn::Data::Security* security = GetSecurity(m_fundId)) m_values[kStyle] = security->GetFundStyleIName(false);
  if (const MoneyYield* yield = FindMoneyYield(m_fundId)) {
    m_values[kYield7] = hqinfo::YieldText(yield->yield7);
    m_values[kYield14] = hqinfo::YieldText(yield->yield14);
    m_values[kYield21] = hqinfo::YieldText(yield->yield21);
    m_values[kYield28] = hqinfo::YieldText(yield->yield28);
  }
}

void HQInfoWnd::OnLButtonDown(UINT, CPoint point) {
  // An empty rectangle means there is no date text to click.
  if (m_dateRect.IsRectEmpty() || !m_dateRect.PtInRect(point)) return;
  // The calendar gets the date's lower left corner, turned into screen coordinates, and this
  // window as the one to answer.
  CPoint corner(m_dateRect.left, m_dateRect.bottom);
  ClientToScreen(&corner);
  m_calendar->PopWindow(corner, m_dataDate, this);
  ::SetCursor(::LoadCursor(nullptr, IDC_HAND));
}

void HQInfoWnd::OnMouseMove(UINT flags, CPoint point) {
  const bool overDate = !m_dateRect.IsRectEmpty() && m_dateRect.PtInRect(point);
  ::SetCursor(::LoadCursor(nullptr, overDate ? IDC_HAND : IDC_ARROW));
  CWnd::OnMouseMove(flags, point);
}

// Tells the main window which security was chosen, then asks for its page, and last passes the
// date to the parent. The first step is sent and so finishes before the next; the other two are
// posted and wait in the queue. A security without a page ends the work before either is posted.
LRESULT HQInfoWnd::OnCalendarDate(WPARAM wParam, LPARAM lParam) {
  Qn::Data::Security* security = GetSecurity(m_fundId);
  if (!security) return 1;
  // Kept in a local, because after the send below the object may be gone and its members must not
  // be read until IsWindow has confirmed the handle.
  const HWND self = m_hWnd;
  CWnd* main = AfxGetMainWnd();
  const HWND mainWnd = main ? main->m_hWnd : nullptr;
  if (mainWnd) ::SendMessage(mainWnd, kSecurityChosenMessage, static_cast<WPARAM>(m_fundId), 0);
  // The main window may have closed the panel while it handled the message.
  if (!::IsWindow(self)) return 1;
  // Fetched again, since the pointer from before the send may no longer hold and the handler may
  // have set another fund.
  security = GetSecurity(m_fundId);
  if (!security) return 1;
  const UINT command = hqinfo::PageCommandOf(*security);
  if (command == 0) return 1;
  if (mainWnd && ::IsWindow(mainWnd)) ::PostMessage(mainWnd, WM_COMMAND, command, 0);
  const HWND parent = ::GetParent(self);
  // A wParam of 0 still opens the page but sends the parent no date.
  if (parent && ::IsWindow(parent) && wParam != 0) ::PostMessage(parent, kDateChosenMessage, wParam, lParam);
  return 1;
}

}  // namespace Qn::MarketView
