// The frame of the fund list pages on the started data layer: the reference
// trade date, the data-file ids of "data_exfile.ini", the fund rows and the
// fund facts. Expected names, codes and facts come from the generator's own
// lists (base information, fund records, code tables, the calendar).
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>

#include "business/fund/FundPage.h"
#include "business/fund/FundPageFile.h"
#include "business/fund/VaZero.h"
#include "business/tests/MessageRecorder.h"
#include "business/tests/StatWorld.h"
#include "business/tests/VaZeroProbe.h"
#include "data/records/FundRecords.h"
#include "data/securities/SecurityQuotation.h"
#include "platform/base/SimulatedClock.h"
#include "platform/base/TextConvert.h"
#include "services/DemoDictionary.h"
#include "services/DemoFundRecords.h"

namespace {

using Qn::Business::AppendFundRow;
using Qn::Business::DefineColumns;
using Qn::Business::ExFileIdOf;
using Qn::Business::FundBasicFacts;
using Qn::Business::FundCompanies;
using Qn::Business::FundNavRaiseOf;
using Qn::Business::FundPageFile;
using Qn::Business::PageColumn;

using StatWorld::kOpenFund;

class FundPageFrameTest : public StatWorldTest {
 protected:
  // Counts back from the calendar's last day, 0 being that day. The argument must be below the
  // number of trade dates, as the unsigned subtraction would wrap around.
  int32_t TradeDate(size_t fromEnd) const { return universe.tradeDates[universe.tradeDates.size() - 1 - fromEnd]; }
};

TEST_F(FundPageFrameTest, TheReferenceDateIsTheLastCompletedTradeDay) {
  // The cases below are written around this fixed date, so a longer demo calendar stops the test
  // here instead of failing each case.
  ASSERT_EQ(TradeDate(0), 20241231) << "the demo calendar ends on a Tuesday";
  const struct {
    const char* name;
    // The fields run year, month, day of week, day, hour. So {2024, 12, 2, 31, 10} is Tuesday,
    // December 31 at 10:00, and {2025, 1, 6, 4, 10} is a Saturday.
    SYSTEMTIME now;
    int requested;
    // A request that is no trade day does not move to the nearest one. Saturday 20241228 gives
    // 20241231, the same day as no request at all, not Friday 20241227.
    int expected;
  } cases[] = {
      {"today is the latest trade day: the day before", {2024, 12, 2, 31, 10, 0, 0, 0}, 0, 20241230},
      {"after the latest trade day: that day", {2025, 1, 6, 4, 10, 0, 0, 0}, 0, 20241231},
      {"a requested trade day stands", {2024, 12, 2, 31, 10, 0, 0, 0}, 20240102, 20240102},
      {"a requested weekend day is replaced", {2025, 1, 6, 4, 10, 0, 0, 0}, 20241228, 20241231},
      {"a negative request is replaced", {2024, 12, 2, 31, 10, 0, 0, 0}, -5, 20241230},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    // The clock is set before the fund object exists and lasts for one case, so no case sees the
    // time of another.
    SimulatedClock clock(row.now);
    VaZeroProbe fund;
    int date = 0;
    ASSERT_TRUE(fund.GetReferenceTradeDate(row.requested, date));
    EXPECT_EQ(date, row.expected);
  }
}

TEST_F(FundPageFrameTest, FundRowsAndFacts) {
  VaZeroProbe fund;
  Qn::Data::Security* security = fund.GetSecurityNow(kOpenFund);
  ASSERT_NE(security, nullptr);
  Qn::Core::Table_Display table;
  DefineColumns(table, std::initializer_list<PageColumn>{{Qn::Core::dtype_int4},
                                                         {Qn::Core::dtype_val_string, u"名称"},
                                                         {Qn::Core::dtype_val_string, u"代码", 3}});
  EXPECT_EQ(table.GetTitle(1), CString(u"名称"));
  EXPECT_EQ(table.GetPrecise(2), 3);
  EXPECT_EQ(table.GetDefaultWidth(2), 100) << "untouched settings keep a new column's defaults";
  // AppendFundRow returns the index of its new row, which callers need to fill the remaining
  // cells. It does not look for an earlier row of the same fund.
  EXPECT_EQ(AppendFundRow(table, *security), 0u);
  EXPECT_EQ(AppendFundRow(table, *security), 1u) << "a fund listed twice gets two rows";
  EXPECT_EQ(Cell<int32_t>(table, 0, 1), kOpenFund);
  EXPECT_EQ(Cell<CString>(table, 2, 1), security->GetCode(false));

  const auto infos = Qn::Services::DemoFundInfos(universe);
  const auto info = std::find_if(infos.begin(), infos.end(), [](const auto& i) { return i.securityId == kOpenFund; });
  ASSERT_NE(info, infos.end());
  const FundBasicFacts facts = FundBasicFacts::Of(*security);
  EXPECT_TRUE(facts.known);
  EXPECT_EQ(facts.foundingDate, info->establishDate);
  EXPECT_EQ(facts.maturityDate, info->maturityDate);
  EXPECT_EQ(ToUtf8(facts.manager.GetString()), info->managers);

  // The expected company name is looked up in the generator's table 51 by the fund's institution
  // id, independently of FundCompanies. Without the check for an empty result, a missing entry
  // would match an equally empty answer.
  std::string company;
  for (const auto& codeTable : Qn::Services::DemoCodeTables(universe))
    if (codeTable.number == 51)
      for (const auto& [id, text] : codeTable.names)
        if (id == security->GetInstitutionId())
          company = text;
  ASSERT_FALSE(company.empty()) << "the demo names the fund's company";
  EXPECT_EQ(ToUtf8(FundCompanies().NameOf(*security).GetString()), company);

  const Qn::Data::FundNavRaise* raise = FundNavRaiseOf(kOpenFund);
  ASSERT_NE(raise, nullptr);
  EXPECT_EQ(raise->securityId, kOpenFund);
  EXPECT_EQ(FundNavRaiseOf(1999999), nullptr);
}

TEST_F(FundPageFrameTest, AFileOfAMissingKeyDoesNotLoad) {
  // A missing key gives id 0 rather than an error, and it is Load that turns this into a failure.
  EXPECT_EQ(ExFileIdOf(u"no_such_key"), 0);
  EXPECT_EQ(ExFileIdOf(u"dir_30007"), IniValue(u"dir_30007"));
  FundPageFile<Qn::Data::FundNewInfo> file;
  EXPECT_FALSE(file.Load(ExFileIdOf(u"no_such_key"), ExFileIdOf(u"dir_30007")));
  // Find may be called after a failed Load and answers nullptr, as it would for an unknown id.
  EXPECT_EQ(file.Find(kOpenFund), nullptr);
  // A second object with the same directory id loads, so the failure above comes from the file id
  // alone.
  FundPageFile<Qn::Data::FundNewInfo> infos;
  ASSERT_TRUE(infos.Load(Qn::Services::kFundNewInfoFileId, ExFileIdOf(u"dir_30007")));
  ASSERT_NE(infos.Find(kOpenFund), nullptr);
  EXPECT_EQ(infos.Find(kOpenFund)->securityId, kOpenFund);
}

}  // namespace
