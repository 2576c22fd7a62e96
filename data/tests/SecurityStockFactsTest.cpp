// A security's issue, share capital and a stock's basic facts (global slots
// 2, 3 and 4) on the demo's files and on files of the test's own.
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <string>
#include <vector>

#include "data/securities/Security.h"
#include "data/tests/RecordBytes.h"
#include "data/tests/ServedBasicFacts.h"
#include "data/tests/TypeIdBits.h"
#include "data/tests/Utf8Text.h"
#include "platform/base/PrivateProfile.h"
#include "platform/base/SimulatedClock.h"
#include "platform/base/TextConvert.h"
#include "services/DemoStockInfo.h"

namespace {

using namespace Qn::Data;
namespace Services = Qn::Services;

// A fund type that is neither open-end nor closed-end, for which no listing date can be chosen.
constexpr int32_t kNeitherFund = Type(0, 1, 2);
// Must stay equal to the number that SetUp writes under bond_new_info; otherwise the bond file
// would be served under an id that the ini file does not name.
constexpr int32_t kBondInfoFileId = 30199;

class SecurityStockFactsTest : public ServedBasicFactsTest {
 protected:
  // The base class sets up first, then the bond entry is added to the ini file, and only after
  // that are the three global kinds enabled, so that the entry is there when a file is looked up.
  void SetUp() override {
    ServedBasicFactsTest::SetUp();
    WritePrivateProfileString(u"exfiles", u"bond_new_info", u"30199",
                              SystemDataFile(FromUtf8(Services::kExFileIniFile).GetString()));
    EnableGlobalKinds({2, 3, 4});
  }
  // Each call makes a new object, so one id can be tried with several types without sharing cached
  // values. The reference stays valid through later calls: when the vector grows it moves the
  // pointers, not the securities.
  Security& Make(int32_t id, int32_t type) {
    made.push_back(std::make_unique<Security>());
    made.back()->SetId(id);
    made.back()->SetSecurityTypeId(type);
    return *made.back();
  }
  // Owns the securities until the test's fixture is destroyed.
  std::vector<std::unique_ptr<Security>> made;
};

TEST_F(SecurityStockFactsTest, TheDemoStocksFacts) {
  for (const Services::DemoStockInfo& info : Services::DemoStockInfos(universe)) {
    SCOPED_TRACE(info.id);
    Security& stock = Make(info.id, kStockType);
    // Checked first, because without the record the getters below would all answer their unknown
    // values and bury the cause.
    ASSERT_NE(stock.GetStockNewInfo(), nullptr);
    EXPECT_EQ(stock.GetIPOIssueDate(), info.listingDate) << "issued on its listing date";
    EXPECT_EQ(stock.GetIPOListedDate(), info.listingDate);
    EXPECT_EQ(stock.GetIPOIssuePrice(), info.issuePrice);
    EXPECT_EQ(stock.GetIssuePrice(), info.issuePrice);
    EXPECT_EQ(stock.GetTotalShare(), info.totalShare);
    EXPECT_EQ(stock.GetTradableShare(), info.tradableShare);
    EXPECT_EQ(stock.GetTotalInstitutionShare(), info.companyShare);
    EXPECT_EQ(stock.GetNationShare(), info.stateShare);
    EXPECT_EQ(stock.GetFiscalReportDate(), info.listingDate);
    EXPECT_EQ(stock.GetFiscalDataTerminalDate(), info.listingDate);
    // The demo writes its seven company figures as 1e6 times their place.
    const double figures[] = {stock.GetNetValue(), stock.GetIncome(),   stock.GetMainIncome(), stock.GetMainProfit(),
                              stock.GetTZSY(),     stock.GetReturned(), stock.GetInterests()};
    for (int i = 0; i < 7; ++i)
      EXPECT_EQ(figures[i], 1e6 * (i + 1)) << "figure " << i;
    EXPECT_EQ(Utf8(stock.GetRegisterProvance()), info.province);
    EXPECT_EQ(Utf8(stock.GetMainSaler()), info.underwriter);
  }
}

TEST_F(SecurityStockFactsTest, TheProvinceIsTrimmed) {
  Services::DemoStockInfo info = Services::DemoStockInfos(universe).front();
  // Two spaces before and one after, so both ends are tested. The changed record is served before
  // the security is made and asks for it.
  info.province = "  北京 ";
  Serve(Services::kBigFileFolder, Services::kStockNewInfoFileId, Services::EncodeStockNewInfo(info));
  EXPECT_EQ(Utf8(Make(info.id, kStockType).GetRegisterProvance()), "北京");
}

TEST_F(SecurityStockFactsTest, OtherClassesAndMissingRecordsAnswerTheUnknowns) {
  const int32_t stockId = Services::DemoStockInfos(universe).front().id;
  // Three ways to have no stock facts: a fund, a stock whose id has no record, and an id that has
  // a stock record but is typed as a bond. The last shows that the type decides and not just the
  // id. Unknown amounts are -DBL_MAX, unknown dates INT_MIN and unknown texts empty.
  const struct {
    const char* name;
    int32_t id, type;
  } rows[] = {{"fund", 2000001, kOpenFundType},
              {"stock without record", 1999999, kStockType},
              {"stock id as a bond", stockId, kBondType}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Security& s = Make(row.id, row.type);
    EXPECT_EQ(s.GetIssuePrice(), -DBL_MAX);
    EXPECT_EQ(s.GetNationShare(), -DBL_MAX);
    EXPECT_EQ(s.GetNetValue(), -DBL_MAX);
    EXPECT_EQ(s.GetInterests(), -DBL_MAX);
    EXPECT_EQ(s.GetFiscalReportDate(), INT_MIN);
    EXPECT_TRUE(s.GetRegisterProvance().IsEmpty());
    EXPECT_TRUE(s.GetMainSaler().IsEmpty());
  }
  // Asked for the stock only, since a fund answers these two from its own record.
  EXPECT_EQ(Make(1999999, kStockType).GetTotalShare(), -DBL_MAX);
  EXPECT_EQ(Make(1999999, kStockType).GetIPOListedDate(), INT_MIN);
}

TEST_F(SecurityStockFactsTest, AFundIsListedByItsKind) {
  constexpr int32_t kFund = 2000001;
  Security& openEnd = Make(kFund, kOpenFundType);
  const FundNewInfo* info = openEnd.GetFundNewInfo();
  ASSERT_NE(info, nullptr);
  // The three securities share one id and so one fund record; the type alone chooses between the
  // listing date, the establishment date and no date.
  const struct {
    const char* name;
    int32_t type, listed;
  } rows[] = {{"closed-end", kClosedFundType, info->listingDate},
              {"open-end", kOpenFundType, info->establishDate},
              {"neither", kNeitherFund, INT_MIN}};
  for (const auto& row : rows)
    EXPECT_EQ(Make(kFund, row.type).GetIPOListedDate(), row.listed) << row.name;
  EXPECT_EQ(openEnd.GetIPOIssueDate(), int32_t{info->issueDate});
  EXPECT_EQ(openEnd.GetIPOIssuePrice(), double{info->issuePrice});
  EXPECT_EQ(openEnd.GetTotalShare(), double{info->totalShare});
  EXPECT_EQ(openEnd.GetTotalInstitutionShare(), double{info->totalShare}) << "a fund's institution share is its total";
  EXPECT_EQ(openEnd.GetTradableShare(), double{info->tradableShare});
}

TEST_F(SecurityStockFactsTest, ABondsSharesAreItsAmountOverItsUnit) {
  // Builds one bond record of 136 bytes: the id at 0, the amount at 64, the listing date at 100,
  // the unit at 108, the issue price at 124 and the issue date at 132. The fills keep these
  // offsets, so a changed field needs its fill changed too.
  const auto bond = [](int32_t id, double amount, double unit) {
    return RecordBytes()
        .I32(id).Fill(60).F64(amount).Fill(28).I32(20200301).Fill(4).F64(unit).Fill(8).F64(99.5).I32(20200220)
        .bytes;
  };
  Serve(Services::kBigFileFolder, kBondInfoFileId,
        bond(3000001, 5e6, 100) + bond(3000002, 5e6, 0) + bond(3000003, 0, 100));
  // 5e6 / 100 is 50000 shares. A unit of 0 must not be divided by, an amount of 0 counts as
  // unknown and not as zero shares, and the last id has no record at all.
  const struct {
    int32_t id;
    double shares;
  } rows[] = {{3000001, 50000}, {3000002, -DBL_MAX}, {3000003, -DBL_MAX}, {3000004, -DBL_MAX}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.id);
    Security& s = Make(row.id, kBondType);
    EXPECT_EQ(s.GetTotalShare(), row.shares);
    EXPECT_EQ(s.GetTradableShare(), row.shares);
    EXPECT_EQ(s.GetTotalInstitutionShare(), row.shares);
  }
  Security& s = Make(3000001, kBondType);
  EXPECT_EQ(s.GetIPOListedDate(), 20200301);
  EXPECT_EQ(s.GetIPOIssueDate(), 20200220);
  EXPECT_EQ(s.GetIPOIssuePrice(), 99.5);
  EXPECT_EQ(s.GetIssuePrice(), -DBL_MAX) << "a stock's only";
}

TEST_F(SecurityStockFactsTest, ListedTodayOnTheListingDateOnly) {
  const Services::DemoStockInfo info = Services::DemoStockInfos(universe).front();
  Security& stock = Make(info.id, kStockType);
  // The same security is asked on both days, so the answer has to follow the clock and not a
  // stored result. The date is cut into parts for the clock: 20200301 gives 2020, 3 and 1; the 0
  // between month and day is the day of the week.
  for (const int32_t today : {info.listingDate, info.listingDate + 1}) {
    SimulatedClock clock({static_cast<WORD>(today / 10000), static_cast<WORD>(today / 100 % 100), 0,
                          static_cast<WORD>(today % 100), 9, 30, 0, 0});
    EXPECT_EQ(stock.IsTodayListed(), today == info.listingDate) << today;
  }
}

}  // namespace
