// The cash interest page on the headless screen: daily accruals thinned from
// the day after the first deposit (or the recent months' limit) at the
// account's interval, every settlement shown and restarting the interval, the
// rate in force on each record, newest first; and the interest display
// dialog reloading the page only when accepted.
#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/mfc/tests/DialogScript.h"
#include "portfolio/app/login/CLoginSession.h"
#include "portfolio/ledger/db/CAssetStateTab.h"
#include "portfolio/ledger/db/CConfigTab.h"
#include "portfolio/ledger/db/CFundTab.h"
#include "portfolio/ledger/model/CAccountSettingManagerProxy.h"
#include "portfolio/ledger/model/CQnAMDateTime.h"
#include "portfolio/tests/DemoPortfolioWorld.h"
#include "portfolio/tests/LedgerAccountFixture.h"
#include "portfolio/tests/LedgerAccountTables.h"
#include "portfolio/tests/LedgerDbFixture.h"
#include "portfolio/tests/RecordingWnd.h"
#include "portfolio/windows/CInterestShowDlg.h"
#include "portfolio/windows/views/PortfolioPages.h"
#include "portfolio/windows/views/interest/CQnAMWnd_RelatedInfo.h"
#include "widgets/tests/DialogTestSupport.h"

namespace Qn::AM::Testing {
namespace interestpage {

using Data = UI::CQnAMWnd_RelatedInfoData;
using GL::CAssetStateTab;

constexpr DWORD kPageStyle = WS_CHILD | WS_VISIBLE;
constexpr double kSettlement = 12.34;

// The interest data window counting its reloads.
class CountingInterestData : public Data {
 public:
  int reloads = 0;

 protected:
  void QueryData() override {
    ++reloads;
    Data::QueryData();
  }
};

// A page on the host: the work window's own, or one around a counting data
// window.
struct InterestPage {
  InterestPage(CWnd& host, std::unique_ptr<UI::CQnAMNormalWnd> made) : page(std::move(made)) {
    EXPECT_TRUE(page->Create(nullptr, u"", kPageStyle, CRect(0, 0, 800, 400), &host, 3005));
    data = static_cast<Data*>(page->GetDataWnd());
  }
  void Show() {
    page->SendMessage(UI::WM_AM_PAGE_SHOW);
    PumpMessages();
  }
  std::u16string Text(uint32_t col, uint32_t row) const {
    CString text;
    data->GetTable().GetCellString(col, row, text);
    return text.Str();
  }
  double Cell(uint32_t col, uint32_t row) const {
    double value = 0;
    data->GetTable().GetCell(col, row, value);
    return value;
  }
  std::vector<std::u16string> Dates() const {
    std::vector<std::u16string> dates;
    for (uint32_t row = 0; row < data->GetTable().GetRowCount(); ++row) dates.push_back(Text(Data::kDateCol, row));
    return dates;
  }
  std::unique_ptr<UI::CQnAMNormalWnd> page;
  Data* data = nullptr;
};

// The demo account's cash and interest records replaced: the first deposit
// on 29 February 2024 (a leap year), the ledger's daily accrual (at the
// day's end) from 28 February to 10 July, and a settlement on 21 June. The server's date is 31
// December 2024.
class InterestPageTest : public DemoPortfolioTest {
 protected:
  void SetUp() override {
    DemoPortfolioTest::SetUp();
    GL::CFundTab cash(Account().GetEventTableName(LC::CAssetAccount::kCashEventCode));
    CAssetStateTab states(Account().GetEventTableName(LC::CAssetAccount::kAssetStateEventCode));
    ASSERT_TRUE(cash.DeleteAll());
    ASSERT_TRUE(states.DeleteAll());
    ASSERT_TRUE(cash.Insert({u"2024-02-29 10:00:00", 0, 10000, u""}));
    ASSERT_TRUE(cash.Insert({u"2024-03-05 10:00:00", 0, 500, u""}));
    for (CQnAMDateTime day(20240228, 235959); day.GetDate() <= 20240710; day.AddDays(1)) {
      GL::CAssetStateTabRow row;
      row.type = CAssetStateTab::kInterestCalculation;
      row.date = day.Format();
      row.usableCash = day.GetDate() % 10000;  // mmdd, to tell the rows apart
      row.profit = 0.1;
      ASSERT_TRUE(states.Insert(row));
    }
    GL::CAssetStateTabRow settlement;
    settlement.type = CAssetStateTab::kInterestSettlement;
    settlement.date = u"2024-06-21 23:58:00";
    settlement.usableCash = 10012.34;
    settlement.profit = kSettlement;
    ASSERT_TRUE(states.Insert(settlement));
    LC::CAccountSettingManagerProxy settings(&Account());
    ASSERT_TRUE(settings.ClearInterestRates());
    ASSERT_TRUE(settings.SaveInterestRates({{20240101, 0.35}, {20240601, 1.5}}));
  }

  // Settings 3 to 5: the given ones stored, the others removed.
  static void StoreSettings(const std::map<int, int>& values) {
    LC::CAccountSettingManagerProxy settings(&Account());
    GL::CConfigTab table(Account().GetSettingTableName(LC::CAssetAccount::kMainSettingTable));
    for (const int id : {3, 4, 5}) {
      const auto value = values.find(id);
      ASSERT_TRUE(value == values.end() ? table.Delete(id) : settings.WriteConfigInt(value->second, id));
    }
  }

  RecordingWnd host;
};

std::vector<std::u16string> Days(const char16_t* month, std::initializer_list<int> days) {
  std::vector<std::u16string> out;
  for (const int day : days) out.push_back(FormatString(u"%s-%02d", month, day).Str());
  return out;
}

std::vector<std::u16string> Joined(std::initializer_list<std::vector<std::u16string>> parts) {
  std::vector<std::u16string> out;
  for (const auto& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

// Worked out by hand: every five days from 1 March (the day after the first
// deposit) to 19 June, the settlement of 21 June, then every five days from
// it. The second deposit changes nothing.
const std::vector<std::u16string> kEveryFiveDays =
    Joined({Days(u"2024-03", {1, 6, 11, 16, 21, 26, 31}), Days(u"2024-04", {5, 10, 15, 20, 25, 30}),
            Days(u"2024-05", {5, 10, 15, 20, 25, 30}), Days(u"2024-06", {4, 9, 14, 19, 21, 26}),
            Days(u"2024-07", {1, 6})});

TEST_F(InterestPageTest, AccrualsAreThinnedFromTheStartDateAndSettlementsRestartTheInterval) {
  const struct {
    const char* name;
    std::map<int, int> settings;
    std::vector<std::u16string> shownOldestFirst;
  } cases[] = {
      {"settings missing", {}, kEveryFiveDays},
      {"all dates, interval 10",
       {{3, 0}, {4, 2}, {5, 10}},
       Joined({Days(u"2024-03", {1, 11, 21, 31}), Days(u"2024-04", {10, 20, 30}), Days(u"2024-05", {10, 20, 30}),
               Days(u"2024-06", {9, 19, 21}), Days(u"2024-07", {1})})},
      // Six months back from 31 December is "31 June", after the 30th.
      {"only the last six months", {{3, 1}, {4, 6}}, Days(u"2024-07", {1, 6})},
      {"a month count beyond the dialog's range is its most, 36", {{3, 1}, {4, 99}}, kEveryFiveDays},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StoreSettings(c.settings);
    InterestPage page(host, UI::MakePortfolioPage(3005));
    page.Show();
    const std::vector<std::u16string> dates = page.Dates();
    EXPECT_EQ(std::vector<std::u16string>(dates.rbegin(), dates.rend()), c.shownOldestFirst);
  }
}

TEST_F(InterestPageTest, EachRowHasTheRateInForceAndTheTypeColumnNeverShows) {
  InterestPage page(host, UI::MakePortfolioPage(3005));
  page.Show();
  const Qn::Core::Table_Display& table = page.data->GetTable();
  const char16_t* titles[] = {u"日期", u"F_TYPE", u"现金总额", u"年利率", u"现金利息", u"备注"};
  ASSERT_EQ(table.GetColCount(), std::size(titles));
  for (uint32_t col = 0; col < std::size(titles); ++col) EXPECT_EQ(table.GetTitle(col).Str(), titles[col]) << col;
  ASSERT_EQ(table.GetRowCount(), kEveryFiveDays.size());

  const struct {
    uint32_t row;
    const char16_t* date;
    const char16_t* type;
    double cash;
    double rate;
    double interest;
  } rows[] = {
      {0, u"2024-07-06", u"利息计算", 706, 0.015, 0.1},
      {3, u"2024-06-21", u"结息", 10012.34, 0.015, kSettlement},
      {4, u"2024-06-19", u"利息计算", 619, 0.015, 0.1},
      {26, u"2024-03-01", u"利息计算", 301, 0.0035, 0.1},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.row);
    EXPECT_EQ(page.Text(Data::kDateCol, r.row), r.date);
    EXPECT_EQ(page.Text(Data::kTypeCol, r.row), r.type);
    EXPECT_DOUBLE_EQ(page.Cell(Data::kCashCol, r.row), r.cash);
    EXPECT_NEAR(page.Cell(Data::kRateCol, r.row), r.rate, 1e-9) << "rates are stored in single precision";
    EXPECT_DOUBLE_EQ(page.Cell(Data::kInterestCol, r.row), r.interest);
  }

  UI::CAdapterTab_AM& adapter = page.data->GetAdapter();
  EXPECT_EQ(adapter.GetHiddenCols(), std::vector<int>{Data::kTypeCol});
  EXPECT_EQ(adapter.GetSecurityCol(), -1);
  page.Show();
  EXPECT_EQ(adapter.GetHiddenCols(), std::vector<int>{Data::kTypeCol}) << "hidden once";
  EXPECT_EQ(adapter.GetVisibleColCount(), 5);
  EXPECT_EQ(page.data->GetGrid().GetPageKind(), UI::CQnAMGridWnd::kInterestInfo);
}

// An account without records on the real clock, so that the dialog can be
// scripted.
class InterestSettingsTest : public CurrentAccountTest {
 protected:
  RecordingWnd host;
};

TEST_F(InterestSettingsTest, AcceptingTheDialogReloadsAtOnceAndCancellingDoesNot) {
  auto owned = std::make_unique<CountingInterestData>();
  CountingInterestData& data = *owned;
  InterestPage page(host, std::make_unique<UI::CQnAMNormalWnd>(std::move(owned)));
  page.Show();
  ASSERT_EQ(data.reloads, 1);
  using Dialog = UI::DLG::CInterestShowDlg;
  const struct {
    const char* name;
    UINT button;
    int reloads;
    int days;
  } cases[] = {{"cancel", IDCANCEL, 1, 5}, {"OK", IDOK, 2, 12}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    dialogtest::DialogScript script({[](HWND dialog) { ::SetWindowText(::GetDlgItem(dialog, static_cast<int>(Dialog::kDaysEditId)), u"12"); },
                                     [&c](HWND dialog) { dialogtest::ClickControl(dialog, static_cast<int>(c.button)); },
                                     [](HWND dialog) { ::PostMessage(dialog, WM_COMMAND, IDCANCEL, 0); }});
    EXPECT_EQ(data.SendMessage(UI::WM_AM_INTEREST_DISPLAY_SETTINGS), 0);
    EXPECT_EQ(data.reloads, c.reloads) << "at once, before any message is pumped";
    LC::CAccountSettingManagerProxy settings(CLoginSession::GetInstance()->GetCurrentAccount());
    EXPECT_EQ(settings.ReadConfigInt(GL::kInterestStepDaysSetting), c.days);
  }
}

}  // namespace interestpage
}  // namespace Qn::AM::Testing
