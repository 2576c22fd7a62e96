// The export window against the stand-in's calculation service in this
// process: the demo funds' unit and accumulated NAV go out as a real
// request, and the rows that arrive are ordered by the unit NAV, largest
// first, each holding its fund's latest figures as the data layer reads them
// from the fund's own NAV file (not from the service's calculator); the
// year's return agrees with that file and with the fund page's record.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <utility>

#include "data/records/FundRecords.h"
#include "data/securities/DataLayer.h"
#include "data/securities/GlobalRecordOnDemand.h"
#include "data/securities/Security.h"
#include "formula/config/CalcConfig.h"
#include "screener/export/Calc_ExportWnd.h"
#include "screener/tests/CalcWndWorld.h"

namespace exportservicetest {

using namespace Qn::Screener;

constexpr int kUnitNav = 1001;
constexpr int kAccumulatedNav = 1002;
constexpr int kYearReturn = 1104;
constexpr int kNavRaiseKind = 12;  // the global data kind of the fund page's growth record

// A fund's latest (unit, accumulated) NAV from its NAV file; none without a record.
std::optional<std::pair<double, double>> LatestNav(int fundId) {
  Qn::Data::Security* fund = ::GetSecurity(fundId);
  const int count = fund ? fund->GetFundNetValueDataCount() : 0;
  const Qn::Data::FundNetValueData* last = count > 0 ? fund->GetFundNetValueDataByIndex(count - 1) : nullptr;
  if (!last) return std::nullopt;
  // Copied out first: the packed record's doubles are not aligned.
  const double unitNav = last->unitNav;
  const double accumulatedNav = last->secondFigure;
  return std::pair{unitNav, accumulatedNav};
}

using ExportServiceTest = CalcWndTest<Calc_ExportWnd>;

TEST_F(ExportServiceTest, TheDemoFundsArriveOrderedByTheirUnitNavWithTheirFilesFigures) {
  ASSERT_TRUE(WriteCalcConfig(kCalcServiceAddress, Url("/DIZozEvadivu/WebHandler.ashx")));
  wnd.scripted = false;
  IndicatorInfo* unit = IndInfoManager::GetInstance()->GetIndicatorInfo(kUnitNav);
  IndicatorInfo* accumulated = IndInfoManager::GetInstance()->GetIndicatorInfo(kAccumulatedNav);
  ASSERT_TRUE(unit && accumulated);
  wnd.Choose(calcwndworld::DemoSampleIds(1000));
  const int funds = Table().GetRowCount();
  ASSERT_GT(funds, 2);
  ASSERT_EQ(wnd.InsertItem(-1, unit), 0);
  ASSERT_EQ(wnd.InsertItem(-1, accumulated), 1);
  wnd.OnCalc();
  ASSERT_EQ(wnd.starts, 1);
  ASSERT_TRUE(PumpUntil([&] { return !wnd.IsBusy(); })) << "no answer";
  ASSERT_FALSE(Table().IsTableInvalid()) << "the request failed";
  EXPECT_TRUE(boxes.Take().empty());

  const std::vector<int> shown = Table().GetShownSampleIds();
  ASSERT_EQ(shown.size(), static_cast<size_t>(funds));
  std::vector<double> firstColumn;
  int withNav = 0;
  for (int position = 0; position < funds; ++position) {
    const int row = Table().DisplayRow(position);
    const int id = shown[position];
    SCOPED_TRACE(testing::Message() << "fund " << id << " at " << position);
    const auto nav = LatestNav(id);
    CString reason;
    ASSERT_EQ(Table().IsCellInvalid(row, 0, reason), !nav);
    if (!nav) continue;
    ++withNav;
    // The service sends reals with up to 8 decimals.
    EXPECT_NEAR(Table().GetCellAsDouble(row, 0), nav->first, 5e-9);
    EXPECT_NEAR(Table().GetCellAsDouble(row, 1), nav->second, 5e-9);
    firstColumn.push_back(Table().GetCellAsDouble(row, 0));
  }
  EXPECT_GT(withNav, funds / 2) << "most demo funds publish a NAV";
  EXPECT_TRUE(std::is_sorted(firstColumn.rbegin(), firstColumn.rend())) << "largest first";
}

// A fund's return in percent over the year up to its latest NAV, from its NAV
// file alone: the NAV current on the same day a year before grown day by day
// to the latest, each day's cash (the step of the accumulated NAV over that of
// the unit NAV) put back in. None without a NAV that old.
std::optional<double> YearReturnFromNavFile(int fundId) {
  Qn::Data::Security* fund = ::GetSecurity(fundId);
  const int count = fund ? fund->GetFundNetValueDataCount() : 0;
  if (count == 0) return std::nullopt;
  const Qn::Data::FundNetValueData* last = fund->GetFundNetValueDataByIndex(count - 1);
  const int32_t yearBefore = last->date - 10000;
  for (int i = count - 1; i >= 0; --i) {
    if (fund->GetFundNetValueDataByIndex(i)->date > yearBefore) continue;
    double growth = 1;
    for (int k = i + 1; k < count; ++k) {
      const Qn::Data::FundNetValueData* before = fund->GetFundNetValueDataByIndex(k - 1);
      const Qn::Data::FundNetValueData* day = fund->GetFundNetValueDataByIndex(k);
      const double cash = (day->secondFigure - day->unitNav) - (before->secondFigure - before->unitNav);
      growth *= (day->unitNav + cash) / before->unitNav;
    }
    return (growth - 1) * 100;
  }
  return std::nullopt;
}

// The export's 近一年收益率 read -0.16 % for funds whose fund page said 8.00 %:
// the page's growth record held fixed figures, while the calculation service
// computes from the NAV file. The export, the NAV file and the page's record
// agree on every demo fund.
TEST_F(ExportServiceTest, TheYearsReturnIsTheNavFilesAndTheFundPagesToo) {
  ASSERT_TRUE(WriteCalcConfig(kCalcServiceAddress, Url("/DIZozEvadivu/WebHandler.ashx")));
  wnd.scripted = false;
  IndicatorInfo* year = IndInfoManager::GetInstance()->GetIndicatorInfo(kYearReturn);
  ASSERT_TRUE(year);
  wnd.Choose(calcwndworld::DemoSampleIds(1000));
  const int funds = Table().GetRowCount();
  ASSERT_GT(funds, 2);
  ASSERT_EQ(wnd.InsertItem(-1, year), 0);
  wnd.OnCalc();
  ASSERT_TRUE(PumpUntil([&] { return !wnd.IsBusy(); })) << "no answer";
  ASSERT_FALSE(Table().IsTableInvalid()) << "the request failed";

  const std::vector<int> shown = Table().GetShownSampleIds();
  int compared = 0;
  for (int position = 0; position < funds; ++position) {
    const int id = shown[position];
    const auto expected = YearReturnFromNavFile(id);
    if (!expected) continue;
    SCOPED_TRACE(testing::Message() << "fund " << id << ", " << *expected << " % from its NAV file");
    ++compared;
    EXPECT_NEAR(Table().GetCellAsDouble(Table().DisplayRow(position), 0), *expected, 1e-6);
    const Qn::Data::FundNavRaise* page = Qn::Data::GlobalRecordOnDemand<kNavRaiseKind>(id);
    ASSERT_NE(page, nullptr);
    EXPECT_NEAR(double{page->lastYear}, *expected, 1e-6);
  }
  EXPECT_GT(compared, funds / 2) << "most demo funds have a year of NAVs";
}

}  // namespace exportservicetest
