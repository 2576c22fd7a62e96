/*
 * Builds the daily unit NAV table for a period and shows it in a grid below a strip of date
 * controls. The stored period is the reference: showing the page copies it into the controls and
 * builds, while a query reads the controls and puts the old period back if the build is refused.
 * BuildTable detaches the grid, refills the shared table through FillRows, attaches the grid again
 * and then sends the table's address to the parent page. The strip's items hold plain pointers to
 * the controls, so they must be cleared before the controls are destroyed.
 */
#include "portfolio/windows/views/nav/CQnAMWnd_NAVAnalysisData.h"

#include <algorithm>
#include <charconv>

#include "core/ui/ProgressWnd.h"
#include "driver/tables/DisplayText.h"
#include "platform/gui/SystemMetrics.h"
#include "platform/mfc/AfxMessageBox.h"
#include "platform/mfc/CDC.h"
#include "portfolio/app/queries/CHisSerialDataProvider.h"
#include "portfolio/ledger/model/CQnAMDateTime.h"
#include "portfolio/ledger/model/LedgerCalendar.h"
#include "portfolio/windows/DialogPickers.h"
#include "portfolio/windows/PortfolioMessages.h"
#include "widgets/draw/DcStateSaver.h"
#include "widgets/draw/GDIResource.h"
#include "widgets/draw/MemDC.h"

namespace Qn::AM::UI {

namespace navdata {

using Qn::Core::dtype_double;
using Qn::Core::dtype_val_string;
using Qn::Core::FORMAT_STYLE_MONEY;
using Qn::Core::FORMAT_STYLE_PERCENT;
using Qn::Core::FORMAT_STYLE_PLAIN;

// Room for one item of 21 with the margin of 2 above and below it that LayoutHead takes off;
// change these together.
constexpr int kHeadHeight = 25;
constexpr int kItemHeight = 21;
constexpr int kDateCellWidth = 150;
constexpr int kDateLabelWidth = 60;
constexpr int kButtonWidth = 50;
constexpr int kItemGap = 6;
constexpr int kMarginWidth = 8;
constexpr unsigned kProgressItem = 2;
constexpr unsigned kProgressShowPeriod = 500;
constexpr const char16_t* kProgressText = u"信息更新...";
// Below these a day has no shares, no NAV, or the period no base NAV.
constexpr double kMinShares = 0.001;
constexpr double kMinNav = 0.000001;
constexpr double kMinBase = 0.00001;

// The day as the date controls hold it: through a local time value, so that
// a day past its month's end (left by AddMonths) becomes the month's last.
int NormalisedDate(int date) {
  return CQnAMDateTime(CQnAMDateTime(date, 0).ToTime().GetTime()).GetDate();
}

void SetControlDate(CDateTimeCtrl& control, int date) {
  const SYSTEMTIME value = DLG::PickerValue(NormalisedDate(date), 0);
  control.SetTime(&value);
}

int ControlDate(const CDateTimeCtrl& control) {
  SYSTEMTIME value{};
  control.GetTime(&value);
  return DLG::PickerDate(value);
}

}  // namespace navdata

// Works from the displayed text so that later arithmetic agrees with what the user sees.
// "1,234.50" becomes "1234.50" and then 1234.5; with the comma left in, from_chars would stop
// there and return 1.
double ShownNumber(const Qn::Core::Table_Display& table, uint32_t col, uint32_t row) {
  char text[Qn::Core::DisplayText::kBufferSize];
  char* end = text + table.GetNumberText(col, row, text);
  // std::remove only moves the kept characters forward, so its result has to become the new end of
  // the text.
  end = std::remove(text, end, ',');
  // An empty cell shows no number.
  double value = 0;
  std::from_chars(text, end, value);
  return value;
}

CQnAMWnd_NAVAnalysisData::CQnAMWnd_NAVAnalysisData() {
  CQnAMDateTime now(GetServerNowText());
  m_endDate = now.GetDate();
  now.AddMonths(-2);
  // Going back two months can leave a day the month does not have, so the start date is normalised
  // before it is stored.
  m_startDate = navdata::NormalisedDate(now.GetDate());
}

LRESULT CQnAMWnd_NAVAnalysisData::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_DESTROY: {
      const LRESULT result = CQnAMNormalDataWnd::WindowProc(message, wParam, lParam);
      // The items point at the controls released below, so they go first.
      m_headItems.clear();
      m_startCtrl.reset();
      m_endCtrl.reset();
      m_queryButton.reset();
      return result;
    }
    case WM_SIZE: {
      const LRESULT result = CQnAMNormalDataWnd::WindowProc(message, wParam, lParam);
      CRect client;
      GetClientRect(&client);
      m_headRect = client;
      // A client area 400 high gives the strip 0 to 25 and the grid 25 to 400.
      m_headRect.bottom = client.top + navdata::kHeadHeight;
      m_gridRect = client;
      m_gridRect.top = client.top + navdata::kHeadHeight;
      LayoutHead();
      if (::IsWindow(m_grid.m_hWnd)) {
        m_grid.MoveWindow(&m_gridRect);
        // Every resize hands the keyboard focus to the grid.
        m_grid.SetFocus();
      }
      return result;
    }
    case WM_PAINT: PaintHead(); return 1;
    case WM_ERASEBKGND: return 1;
    case WM_COMMAND:
      if (LOWORD(wParam) == kQueryId) {
        OnQuery();
        return 0;
      }
      break;
    case WM_AM_PAGE_SHOW:
      // Dates edited but never queried are overwritten here by the stored period.
      if (SetControlDates()) BuildTable();
      return 0;
    default: break;
  }
  return CQnAMNormalDataWnd::WindowProc(message, wParam, lParam);
}

int CQnAMWnd_NAVAnalysisData::OnCreate() {
  // Until the first WM_SIZE sets the rectangles, the empty strip makes PaintHead return early.
  m_headRect.SetRectEmpty();
  m_gridRect.SetRectEmpty();
  if (CQnAMNormalDataWnd::OnCreate() == -1) return -1;
  m_grid.SetPageKind(CQnAMGridWnd::kNavAnalysis);
  m_grid.ModifyOpFlags(224, 0);
  CreateControls();
  return 0;
}

// A control joins the strip only if its window was created, and the order of joining is the order
// from left to right. After a failed Create the pointer is still set, which is why HasDateControls
// also tests the window.
void CQnAMWnd_NAVAnalysisData::CreateControls() {
  const auto add = [this](const char16_t* label, CWnd* control) {
    control->SetFont(GDIResource::Font());
    HeadItem& item = m_headItems.emplace_back();
    item.label = label;
    item.control = control;
  };
  m_startCtrl = std::make_unique<CDateTimeCtrl>();
  if (m_startCtrl->Create(WS_CHILD | WS_VISIBLE, CRect(), this, kStartDateId))
    add(u"起始日期", m_startCtrl.get());
  m_endCtrl = std::make_unique<CDateTimeCtrl>();
  if (m_endCtrl->Create(WS_CHILD | WS_VISIBLE, CRect(), this, kEndDateId)) add(u"截止日期", m_endCtrl.get());
  m_queryButton = std::make_unique<CButton>();
  if (m_queryButton->Create(u"查询", WS_CHILD | WS_VISIBLE, CRect(), this, kQueryId)) add(u"", m_queryButton.get());
}

void CQnAMWnd_NAVAnalysisData::LayoutHead() {
  using namespace navdata;
  CRect strip = m_headRect;
  // With the client's left edge at 0, the start date cell spans 6 to 156 with its control from 66,
  // the end date cell 162 to 312 and the button 318 to 368.
  strip.DeflateRect(6, 2, 6, 2);
  int left = strip.left;
  const int top = strip.top;
  for (HeadItem& item : m_headItems) {
    if (item.control == m_queryButton.get()) {
      const CRect cell(left, top, left + kButtonWidth, top + kItemHeight);
      // The button carries its own text, so its label rectangle is empty and the control fills the
      // cell.
      item.SetRects(cell, CRect(), cell);
      left += kButtonWidth + kItemGap;
    } else {
      const CRect cell(left, top, left + kDateCellWidth, top + kItemHeight);
      const int split = left + kDateLabelWidth;
      item.SetRects(cell, CRect(left, top, split, cell.bottom), CRect(split, top, cell.right, cell.bottom));
      left += kDateCellWidth + kItemGap;
    }
  }
}

void CQnAMWnd_NAVAnalysisData::PaintHead() {
  CPaintDC paint(this);
  // An empty rectangle would make the memory DC cover the whole window.
  if (m_headRect.IsRectEmpty()) return;
  const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
  Qn::UI::MemDC dc(&paint, m_headRect, face);
  DcStateSaver saved(&dc);
  dc.SelectObject(GDIResource::Font());
  for (HeadItem& item : m_headItems) {
    // Set at each paint, so a changed system colour reaches the labels.
    item.backColor = face;
    item.Draw(&dc);
  }
}

bool CQnAMWnd_NAVAnalysisData::HasDateControls() const {
  return m_startCtrl && ::IsWindow(m_startCtrl->m_hWnd) && m_endCtrl && ::IsWindow(m_endCtrl->m_hWnd);
}

bool CQnAMWnd_NAVAnalysisData::SetControlDates() {
  if (!HasDateControls()) return false;
  navdata::SetControlDate(*m_startCtrl, m_startDate);
  navdata::SetControlDate(*m_endCtrl, m_endDate);
  return true;
}

void CQnAMWnd_NAVAnalysisData::OnQuery() {
  if (!HasDateControls()) return;
  const int start = m_startDate;
  const int end = m_endDate;
  m_startDate = navdata::ControlDate(*m_startCtrl);
  m_endDate = navdata::ControlDate(*m_endCtrl);
  // BuildTable reads the members, so they must hold the new period before the call; the old values
  // are kept only for the refusal below.
  if (BuildTable()) return;
  m_startDate = start;
  m_endDate = end;
  SetControlDates();
}

bool CQnAMWnd_NAVAnalysisData::BuildTable() {
  using namespace navdata;
  // A call arriving during a build is refused, so the table is not cleared under the running one.
  if (m_busy) return false;
  // Dates are yyyymmdd numbers, so comparing them as integers follows the calendar. Equal dates
  // pass and give a period of one day.
  if (m_endDate < m_startDate) {
    AfxMessageBox(u"截止日期不能早于起始日期！", MB_OK);
    return false;
  }
  if (m_startDate < kEarliestDate) {
    AfxMessageBox(u"日期不能早于1991-01-01！", MB_OK);
    return false;
  }
  m_busy = true;
  // The adapter forgets its sort when it takes the table again.
  const std::vector<GridAdapter::SortKey>& keys = m_adapter.GetSortKeys();
  // Copied out now, since keys refers to the adapter's own list, which AssignTable resets. Without
  // a sort key the date column is used, newest first.
  const int sortCol = keys.empty() ? static_cast<int>(kDateCol) : keys.front().col;
  const bool ascending = !keys.empty() && keys.front().ascending;

  // The grid must not read the table while it is cleared and refilled.
  m_grid.AssignAdapter(nullptr);
  {
    Qn::Core::ProgressWnd progress;
    progress.AddItem(kProgressItem, kProgressText, 0);
    progress.Show(kProgressShowPeriod);
    m_table.Clear();
    AddColumn(u"日期", dtype_val_string, FORMAT_STYLE_PLAIN, -1);
    AddColumn(u"总资产", dtype_double, FORMAT_STYLE_MONEY, 2);
    AddColumn(u"份额", dtype_double, FORMAT_STYLE_MONEY, 2);
    AddColumn(u"单位净值", dtype_double, FORMAT_STYLE_MONEY, 4);
    AddColumn(u"净值增长率(相对于起始日期)", dtype_double, FORMAT_STYLE_PERCENT, 2);
    FillRows(progress);
    progress.SetPercent(kProgressItem, 1.0);
    progress.SetText(kProgressItem, CString(kProgressText) + u",完成!");
  }
  m_adapter.SetSecurityCol(-1);
  m_adapter.AssignTable(&m_table);
  m_grid.AssignAdapter(&m_adapter);
  m_grid.Sort(sortCol, ascending);
  m_grid.SetAllColFitWidth(kMarginWidth);
  CWnd* parent = GetParent();
  // Sent for an empty table too, so the chart follows a period without rows.
  if (parent && ::IsWindow(parent->m_hWnd)) parent->SendMessage(WM_AM_NAV_TABLE, reinterpret_cast<WPARAM>(&m_table));
  m_busy = false;
  return true;
}

void CQnAMWnd_NAVAnalysisData::FillRows(Qn::Core::ProgressWnd& progress) {
  using namespace navdata;
  Qn::Core::Table_Display series;
  // A failed fetch leaves the columns without rows; BuildTable still counts that as done and keeps
  // the period.
  if (!OpFn::CHisSerialDataProvider::GetNAVSeries(series, m_startDate, m_endDate)) return;
  progress.SetPercent(kProgressItem, 0.2);
  const uint32_t count = series.GetRowCount();
  const TradeDayCheck tradeDays(kReferenceSecurityId);
  double base = 0;
  for (uint32_t row = 0; row < count; ++row) {
    CString date;
    series.GetCell(0, row, date);
    if (!tradeDays.CanTradeOn(DateOfDayText(date))) continue;
    // At the two decimals the series shows.
    const double assets = ShownNumber(series, 1, row);
    const double shares = ShownNumber(series, 2, row);
    const double nav = shares > kMinShares ? assets / shares : 0;
    // A day without NAV counts only once the period has a base to fall from.
    if (nav < kMinNav && base < kMinBase) continue;
    const uint32_t at = m_table.GetRowCount();
    if (at == 0) base = nav;
    // Assets of 105000 over 100000 shares give a NAV of 1.05; against a base of 1.00 the growth is
    // 0.05. The first listed day sets the base, so its own growth is 0.
    const double growth = base > kMinBase ? (nav - base) / base : 0;
    m_table.AddRow(1);
    m_table.SetCell(kDateCol, at, date);
    m_table.SetCell(kAssetsCol, at, assets);
    m_table.SetCell(kSharesCol, at, shares);
    m_table.SetCell(kNavCol, at, nav);
    m_table.SetCell(kGrowthCol, at, growth);
    // Counts listed rows, so skipped days do not move the bar: 50 rows listed out of 100 give 0.6.
    // The value stays below 1, which BuildTable sets at the end.
    progress.SetPercent(kProgressItem, 0.2 + 0.8 * at / count);
  }
}

}  // namespace Qn::AM::UI
