// The NAV analysis page on the headless screen over the demo ledger (server
// date 2024-12-31): the period and its refusals, the daily unit NAV from the
// account's history outline, which a case replaces with its own rows, the
// trading-day filter, the user's sort across queries, the page's layout, and
// the chart pane's table and menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/TextConvert.h"
#include "platform/gui/Input.h"
#include "portfolio/ledger/db/CAssetHisOutlineTab.h"
#include "portfolio/ledger/db/CDBConnection.h"
#include "portfolio/tests/DemoPortfolioWorld.h"
#include "portfolio/tests/MessageAnswerer.h"
#include "portfolio/tests/RecordingWnd.h"
#include "portfolio/windows/DialogPickers.h"
#include "portfolio/windows/views/PortfolioPages.h"
#include "portfolio/windows/charts/CMultiLineChartWnd.h"
#include "portfolio/windows/views/nav/CQnAMWnd_NAVAnalysis.h"
#include "portfolio/windows/views/nav/CQnAMWnd_NAVAnalysisChart.h"
#include "portfolio/windows/views/nav/CQnAMWnd_NAVAnalysisData.h"
#include "widgets/layout/SplitterBarWnd.h"

namespace Qn::AM::Testing {
namespace navpage {

using Data = UI::CQnAMWnd_NAVAnalysisData;
using Rows = std::vector<std::vector<std::string>>;

constexpr DWORD kPageStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
constexpr int kNavPageId = 3006;

// The page as the work window makes it, on the host.
struct NavPage {
  // The two pointers are taken before Create, so the page and its data window already exist as
  // objects while no window does. Create gets an empty rectangle and MoveWindow then gives the
  // page its 900 by height pixels; the pump runs whatever was posted meanwhile. The host must
  // outlive this object.
  explicit NavPage(CWnd& host, int height = 600) : page(UI::MakePortfolioPage(kNavPageId)) {
    nav = static_cast<UI::CQnAMWnd_NAVAnalysis*>(page.get());
    data = &nav->NavData();
    EXPECT_TRUE(page->Create(nullptr, u"资产管理->净值分析", kPageStyle, CRect(), &host, kNavPageId));
    page->MoveWindow(0, 0, 900, height);
    PumpMessages();
  }
  void Show() {
    page->SendMessage(UI::WM_AM_PAGE_SHOW);
    PumpMessages();
  }
  HWND Control(UINT id) const { return ::GetDlgItem(data->m_hWnd, static_cast<int>(id)); }
  int ControlDate(UINT id) const {
    SYSTEMTIME value{};
    ::SendMessage(Control(id), DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&value));
    return UI::DLG::PickerDate(value);
  }
  // Enters the period into the controls and presses the query button.
  void Query(int start, int end) {
    // Both dates go into the controls before the button is pressed, because the query takes its
    // period from them. The command is sent, and the pump then runs what the query posted, so the
    // chart pane has its new table too when this returns.
    for (const auto& [id, date] : {std::pair{Data::kStartDateId, start}, std::pair{Data::kEndDateId, end}}) {
      const SYSTEMTIME value = UI::DLG::PickerValue(date, 0);
      ::SendMessage(Control(id), DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&value));
    }
    data->SendMessage(WM_COMMAND, MAKEWPARAM(Data::kQueryId, BN_CLICKED),
                      reinterpret_cast<LPARAM>(Control(Data::kQueryId)));
    PumpMessages();
  }
  // Every row's shown texts.
  Rows Shown() const {
    Rows rows;
    const Qn::Core::Table_Display& table = data->GetTable();
    // Rows come in the table's present order, so a sort shows up here. Cells are read as text,
    // with the rounding and separators a user sees; an empty table gives an empty list.
    for (uint32_t row = 0; row < table.GetRowCount(); ++row) {
      rows.emplace_back();
      for (uint32_t col = 0; col < table.GetColCount(); ++col) {
        CString text;
        table.GetCellString(col, row, text);
        rows.back().push_back(ToUtf8(text.View()));
      }
    }
    return rows;
  }
  std::vector<std::string> Dates() const {
    std::vector<std::string> dates;
    for (const auto& row : Shown()) dates.push_back(row.front());
    return dates;
  }
  // The screen rectangle is mapped as its two corner points into the client area of the window's
  // own parent, so places of windows with different parents do not share an origin.
  CRect Place(HWND wnd) const {
    CRect rect;
    ::GetWindowRect(wnd, &rect);
    ::MapWindowPoints(nullptr, ::GetParent(wnd), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
  }

  // Owns the page; the two pointers below borrow from it and are valid only while it lives.
  std::unique_ptr<UI::CQnAMNormalWnd> page;
  UI::CQnAMWnd_NAVAnalysis* nav = nullptr;
  Data* data = nullptr;
};

// One history outline record: the day, cash, stock value and shares.
struct Outline {
  const char16_t* date;
  double cash;
  double stockValue;
  double shares;
};

class NavAnalysisPageTest : public DemoPortfolioTest {
 protected:
  // The account's history becomes exactly these records.
  static void ReplaceHistory(const std::vector<Outline>& records) {
    // A failed assertion in this helper ends the helper alone: the calling test is marked as
    // failed but runs on with whatever rows are there by then.
    const CString table = Account().GetDetails()->GetHisOutlineTableName();
    ASSERT_GE(CDBConnection::Execute(u"delete from " + table), 0);
    for (const Outline& record : records) {
      GL::CAssetHisOutlineTabRow row;
      // The day is stored with a midnight time. Total assets are not written here, since the page
      // gets them as cash plus stock value: 4000 + 6000 shows as 10,000.00.
      row.date = CString(record.date) + u" 00:00:00";
      row.totalCash = record.cash;
      row.stockValue = record.stockValue;
      row.assetShares = record.shares;
      ASSERT_TRUE(GL::CAssetHisOutlineTab(table).Insert(row)) << ToUtf8(row.date.View());
    }
  }

  RecordingWnd host;
};

TEST_F(NavAnalysisPageTest, OpensOnTheTwoMonthsUpToTodayNewestFirst) {
  NavPage page(host);
  page.Show();
  EXPECT_EQ(page.ControlDate(Data::kStartDateId), 20241031);
  EXPECT_EQ(page.ControlDate(Data::kEndDateId), 20241231);
  const Qn::Core::Table_Display& table = page.data->GetTable();
  ASSERT_EQ(table.GetColCount(), 5u);
  const char* titles[] = {"日期", "总资产", "份额", "单位净值", "净值增长率(相对于起始日期)"};
  for (uint32_t col = 0; col < 5; ++col) EXPECT_EQ(ToUtf8(table.GetTitle(col).View()), titles[col]);

  const std::vector<std::string> dates = page.Dates();
  ASSERT_GT(dates.size(), 10u) << "the demo account has history in the period";
  // Walking the list backwards must give ascending dates, which means newest first. The
  // year-month-day text sorts as the dates do, so plain string comparison also serves for the
  // period's bounds below.
  EXPECT_TRUE(std::is_sorted(dates.rbegin(), dates.rend()));
  EXPECT_GE(dates.back(), "2024-10-31");
  EXPECT_LE(dates.front(), "2024-12-31");
  // The base is the period's oldest listed day.
  EXPECT_EQ(page.Shown().back()[Data::kGrowthCol], "0.00%");
}

TEST_F(NavAnalysisPageTest, ListsTheUnitNavOfEachTradingDayAndItsGrowth) {
  // In the first case 2024-12-23 is the base with NAV 1.0, so 10,500 / 10,000 gives 5.00%. In the
  // second, 0.0004 shares show as 0.00, which makes the NAV 0 and the growth -100.00%, while the
  // base stays 2.0 and 3.0 gives 50.00%. In the third, 1000.004 and 0.996 are first shown as
  // 1,000.00 and 1.00, so the NAV is 1,000.0000; the unrounded figures would give 1,004.0201.
  const struct {
    const char* name;
    std::vector<Outline> history;
    Rows shown;  // newest first
  } cases[] = {
      {"growth from the first trading day; Sunday 22 and Saturday 28 left out",
       {{u"2024-12-22", 5000, 0, 10000},
        {u"2024-12-23", 4000, 6000, 10000},
        {u"2024-12-24", 500, 10000, 10000},
        {u"2024-12-27", 11000, 0, 10000},
        {u"2024-12-28", 9000, 0, 10000}},
       {{"2024-12-27", "11,000.00", "10,000.00", "1.1000", "10.00%"},
        {"2024-12-24", "10,500.00", "10,000.00", "1.0500", "5.00%"},
        {"2024-12-23", "10,000.00", "10,000.00", "1.0000", "0.00%"}}},
      {"days without shares: left out before the first listed day, NAV 0 after it",
       {{u"2024-12-19", 100, 0, 0},
        {u"2024-12-20", 2000, 0, 1000},
        {u"2024-12-23", 300, 0, 0.0004},
        {u"2024-12-24", 3000, 0, 1000}},
       {{"2024-12-24", "3,000.00", "1,000.00", "3.0000", "50.00%"},
        {"2024-12-23", "300.00", "0.00", "0.0000", "-100.00%"},
        {"2024-12-20", "2,000.00", "1,000.00", "2.0000", "0.00%"}}},
      {"the shown two decimals make the NAV",
       {{u"2024-12-23", 1000.004, 0, 0.996}},
       {{"2024-12-23", "1,000.00", "1.00", "1,000.0000", "0.00%"}}},
      {"no history in the period", {{u"2024-11-29", 1000, 0, 1000}}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ReplaceHistory(c.history);
    NavPage page(host);
    // The period reaches to Saturday the 28th and contains Sunday the 22nd, so those rows are
    // missing because of the trading-day filter and not because of the period's bounds. The
    // November record of the last case lies before the start.
    page.Query(20241218, 20241228);
    EXPECT_EQ(page.Shown(), c.shown);
    // The five columns must be there even when the query lists no row.
    EXPECT_EQ(page.data->GetTable().GetColCount(), 5u);
  }
}

TEST_F(NavAnalysisPageTest, ARefusedPeriodPutsThePreviousOneBack) {
  const struct {
    const char* name;
    int start, end;
    const char16_t* message;
  } cases[] = {
      {"before 1991", 19901231, 20241231, u"日期不能早于1991-01-01！"},
      {"end before start", 20241202, 20241201, u"截止日期不能早于起始日期！"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    NavPage page(host);
    // Showing the page first gives it a valid period and a filled table, which the refused query
    // must then leave in place.
    page.Show();
    const Rows before = page.Shown();
    // The answerer has to exist before the query, as the refusal's message box comes up while the
    // query runs and waits for its OK.
    MessageAnswerer answerer(IDOK);
    page.Query(c.start, c.end);
    EXPECT_EQ(answerer.texts, std::vector<std::u16string>{c.message});
    EXPECT_EQ(page.ControlDate(Data::kStartDateId), 20241031);
    EXPECT_EQ(page.ControlDate(Data::kEndDateId), 20241231);
    // The stored period is checked apart from the controls: putting back only what the controls
    // show would leave the two in disagreement.
    EXPECT_EQ(page.data->GetStartDate(), 20241031);
    EXPECT_EQ(page.data->GetEndDate(), 20241231);
    EXPECT_EQ(page.Shown(), before) << "nothing rebuilt";
  }
}

TEST_F(NavAnalysisPageTest, TheUsersSortStaysAcrossQueries) {
  ReplaceHistory({{u"2024-12-20", 1000, 0, 1000},
                  {u"2024-12-23", 3000, 0, 1000},
                  {u"2024-12-24", 2000, 0, 1000},
                  {u"2024-12-27", 500, 0, 1000}});
  NavPage page(host);
  page.Query(20241220, 20241224);
  EXPECT_EQ(page.Dates(), (std::vector<std::string>{"2024-12-24", "2024-12-23", "2024-12-20"}));
  // Ascending NAV takes over from the default newest-first order. The second query also brings in
  // 2024-12-27 with NAV 0.5, so the order has to be applied to the new rows: 0.5, 1.0, 2.0, 3.0
  // are the 27th, 20th, 24th and 23rd.
  page.data->GetGrid().Sort(Data::kNavCol, true);
  page.Query(20241220, 20241227);
  EXPECT_EQ(page.Dates(), (std::vector<std::string>{"2024-12-27", "2024-12-20", "2024-12-24", "2024-12-23"}));
  const auto& keys = page.data->GetAdapter().GetSortKeys();
  // A single key is left: the user's column replaces the default date order and is not added to
  // it.
  ASSERT_EQ(keys.size(), 1u);
  EXPECT_EQ(keys.front().col, static_cast<int>(Data::kNavCol));
  EXPECT_TRUE(keys.front().ascending);
}

TEST_F(NavAnalysisPageTest, TheHeadStripAndTheSplitterLayTheWindowsOut) {
  NavPage page(host);
  const std::vector<UI::HeadItem>& items = page.data->GetHeadItems();
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(ToUtf8(items[0].label.View()), "起始日期");
  EXPECT_EQ(ToUtf8(items[1].label.View()), "截止日期");
  EXPECT_TRUE(items[2].label.IsEmpty());
  // Each label is 60 pixels wide and its date control 90, with 6 pixels before the next item: 6 to
  // 66, 66 to 156, then 162. The query item has no label, so its 50-pixel button starts right at
  // 318.
  EXPECT_EQ(items[0].GetLabelRect(), CRect(6, 2, 66, 23));
  EXPECT_EQ(page.Place(page.Control(Data::kStartDateId)), CRect(66, 2, 156, 23));
  EXPECT_EQ(items[1].GetLabelRect(), CRect(162, 2, 222, 23));
  EXPECT_EQ(page.Place(page.Control(Data::kEndDateId)), CRect(222, 2, 312, 23));
  EXPECT_EQ(page.Place(page.Control(Data::kQueryId)), CRect(318, 2, 368, 23));
  // The table ends at 298 and the chart starts at 302, as the splitter at 300 takes two pixels on
  // either side.
  EXPECT_EQ(page.Place(page.data->GetGrid().m_hWnd), CRect(0, 25, 900, 298));
  EXPECT_EQ(page.Place(page.data->m_hWnd), CRect(0, 0, 900, 298));

  CRect chart;
  page.nav->GetSplitter().GetRect2(chart);
  EXPECT_EQ(chart, CRect(0, 302, 900, 600));

  // The table keeps its 300 pixels until the chart would have 50 or fewer.
  NavPage low(host, 320);
  // With 320 pixels, a table of 300 would leave the chart 20, so the splitter moves up to 320 - 50
  // = 270 and the table ends two pixels above it.
  EXPECT_EQ(low.nav->GetSplitter().GetPosition(), 270);
  EXPECT_EQ(low.Place(low.data->m_hWnd), CRect(0, 0, 900, 268));
}

// The pane's table comes from the table the data window built, posted on by
// the page: oldest day first whatever the grid's sort, each NAV at the four
// decimals the grid shows, a NAV of thousands read past its separator.
TEST_F(NavAnalysisPageTest, TheChartShowsTheNavOldestDayFirst) {
  ReplaceHistory({{u"2024-12-20", 1000, 0, 1000}, {u"2024-12-23", 1000, 0, 3}, {u"2024-12-24", 2000, 0, 1}});
  NavPage page(host);
  page.Query(20241220, 20241224);
  // The NAVs are 1, 333.3333 and 2,000 from the oldest day to the newest, so descending NAV lists
  // the newest day first, the reverse of what the chart needs. The query that follows rebuilds the
  // chart's table with this sort in force.
  page.data->GetGrid().Sort(Data::kNavCol, false);
  page.Query(20241220, 20241224);
  ASSERT_EQ(page.Dates(), (std::vector<std::string>{"2024-12-24", "2024-12-23", "2024-12-20"}));

  UI::CQnAMWnd_NAVAnalysisChart& pane = page.nav->GetChartPane();
  const Qn::Core::Table_Display& chart = pane.GetChartTable();
  ASSERT_EQ(chart.GetColCount(), 2u);
  EXPECT_EQ(ToUtf8(chart.GetTitle(1).View()), "单位资产净值");
  std::vector<std::pair<int32_t, double>> points;
  for (uint32_t row = 0; row < chart.GetRowCount(); ++row) {
    int32_t date = 0;
    double nav = 0;
    chart.GetCell(0, row, date);
    chart.GetCell(1, row, nav);
    points.emplace_back(date, nav);
  }
  // Comparing doubles exactly works because 1000 / 3 arrives already cut to the four decimals
  // 333.3333.
  EXPECT_EQ(points, (std::vector<std::pair<int32_t, double>>{{20241220, 1.0}, {20241223, 333.3333}, {20241224, 2000.0}}));
  EXPECT_FALSE(pane.GetChart().IsPercent());
  CRect placed;
  pane.GetChart().GetWindowRect(&placed);
  EXPECT_EQ(placed.Size(), CSize(900, 298)) << "the chart fills the pane";
}

// Records the overlay command reaching the pane.
class RecordingPane : public UI::CQnAMWnd_NAVAnalysisChart {
 public:
  int overlays = 0;

 protected:
  // The menu's command arrives as a message of its own, numbered by the command id. It is counted
  // and then still passed to the base class, so the pane behaves as it would without the
  // recording.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == kOverlayCommand) ++overlays;
    return CQnAMWnd_NAVAnalysisChart::WindowProc(message, wParam, lParam);
  }
};

TEST(NavAnalysisChartTest, TheOverlayEntryReachesThePaneAndNothingHandlesIt) {
  RecordingWnd host;
  RecordingPane pane;
  ASSERT_TRUE(pane.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &host, 102));
  // Down and Enter choose the menu's first entry. The step is posted before the right click
  // because the menu runs its own message loop inside that SendMessage, and only that loop can
  // pick the step up.
  host.step = [] {
    for (const UINT vk : {VK_DOWN, VK_RETURN}) ::InjectKey(WM_KEYDOWN, vk), ::InjectKey(WM_KEYUP, vk);
  };
  host.PostMessage(RecordingWnd::kRunStep);
  pane.SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(20, 20));
  host.step = nullptr;
  // The chosen command may still be waiting in the queue when the menu closes, so the count is
  // read after a pump.
  PumpMessages();
  EXPECT_EQ(pane.overlays, 1);
  EXPECT_TRUE(::IsWindow(pane.m_hWnd));
  // A command whose id is a window-system message is not sent on as one.
  pane.SendMessage(WM_COMMAND, WM_CLOSE, 0);
  EXPECT_TRUE(::IsWindow(pane.m_hWnd));
}

// The controls show a period starting on the month's last day where two
// months back has no such day; the stored period and the query agree.
class NavPeriodTest : public LedgerMarketTest {
 protected:
  NavPeriodTest() : LedgerMarketTest(20250430) {}
};

TEST_F(NavPeriodTest, TwoMonthsBeforeTheThirtiethOfAprilIsTheEndOfFebruary) {
  // No window is created: the default period is already set by the constructor. Two months before
  // 30 April would be 30 February, which becomes the 28th in 2025.
  const Data data;
  EXPECT_EQ(data.GetStartDate(), 20250228);
  EXPECT_EQ(data.GetEndDate(), 20250430);
}

}  // namespace navpage
}  // namespace Qn::AM::Testing
