// Fund records and their rules over bytes laid out field by field: the global
// fund file, NAV lookups and daily bars, issue dates, money-market income,
// dividends, splits, the asset allocation and industry shares.
#include <cfloat>
#include <optional>
#include <string>
#include <vector>

#include "data/datafile/DataFileNormal.h"
#include "data/records/FundRules.h"
#include "data/tests/DataFileSupport.h"
#include "data/tests/RecordBytes.h"

namespace {

using namespace Qn::Data;

// The mark for a figure that was not reported. Zero cannot serve for this, since it is a real
// value in the asset figures below.
constexpr double kNoValue = -DBL_MAX;

// Writes the fields in file order without padding between them: 188 bytes in all, the size of
// FundNewInfo. Most fields get a value of their own, so a field read from the wrong place shows.
std::string NewInfo(int32_t securityId, double nav, int32_t code60) {
  return RecordBytes()
      .I32(securityId)
      .F64(nav)
      .F64(2e9)
      .Fill(60)
      .I32(31001)
      .Text("Zhang San", 60)
      .I32(20100105)
      .I32(20100301)
      .F64(1.5e9)
      .I32(5)
      .I32(23007)
      .I32(code60)
      .F64(1.0)
      .I32(20091201)
      .I32(20150105)
      .bytes;
}

TEST_F(DataFileTest, AGlobalFundFileListingAFundTwiceAnswersTheFirst) {
  // The second fund appears twice with different NAVs, 0.98 and 7.77, so the value read tells
  // which record was answered.
  const std::string body = NewInfo(5000001, 1.25, 60001) + NewInfo(5000002, 0.98, INT32_MIN) +
                           NewInfo(5000002, 7.77, 60002) + NewInfo(5000003, 1.01, 60003);
  DataFileNormal<blk_QnExFile_FileHead, FundNewInfo> file;
  ASSERT_TRUE(file.Load(Write("fund_new_info.dat", WithHead(body)), true));
  const int32_t index = file.GetIndexByID(5000002);
  // Index 1 is the first of the two records, and the record is dereferenced next, so a failed
  // lookup must stop the test here.
  ASSERT_EQ(index, 1);
  const FundNewInfo& info = *file.GetDataByIndex(index);
  EXPECT_EQ(double{info.unitNav}, 0.98);
  EXPECT_EQ(int32_t{info.code60Id}, INT32_MIN) << "a QDII fund";
  // The name is shorter than its 60-byte field and is read as a C string, up to the first zero
  // byte.
  EXPECT_STREQ(info.managers, "Zhang San");
  EXPECT_EQ(int32_t{info.establishDate}, 20100105);
  EXPECT_EQ(int32_t{info.listingDate}, 20100301);
  EXPECT_EQ(double{info.tradableShare}, 1.5e9);
  EXPECT_EQ(int32_t{info.termYears}, 5);
  EXPECT_EQ(int32_t{info.code23Id}, 23007);
  EXPECT_EQ(int32_t{info.issueDate}, 20091201);
  EXPECT_EQ(int32_t{info.maturityDate}, 20150105);
  EXPECT_EQ(file.GetIndexByID(5000009), -1);
}

// Each test gets a fresh fixture, so navs starts empty and LoadNavs fills it once. The lookups and
// the bars then work on that one file.
class FundNavTest : public DataFileTest {
 protected:
  // NAV records: the NAV and second figure drawn from the record's place.
  bool LoadNavs(const std::vector<int32_t>& dates) {
    RecordBytes body;
    // A record is 4 + 8 + 8 + 4 = 24 bytes. The third one has NAV 1.0 + 0.25 * 2 = 1.5 and second
    // figure 3.1. Steps of 0.25 are exact in binary, so NAVs can be compared for equality.
    for (size_t i = 0; i < dates.size(); ++i) body.I32(dates[i]).F64(1.0 + 0.25 * i).F64(1.1 + i).Fill(4);
    return navs.Load(Write("nav.dat", WithHead(body.bytes)), true);
  }
  NavFile navs;
};

TEST_F(FundNavTest, TheNavInForceBeforeBetweenAndAfterTheRecords) {
  ASSERT_TRUE(LoadNavs({20240102, 20240105, 20240110}));
  const struct {
    const char* name;
    int32_t date;
    double nav;
  } rows[] = {
      {"before the first", 20231229, 1.0}, {"the first", 20240102, 1.0},      {"between: the earlier", 20240108, 1.25},
      {"the last", 20240110, 1.5},         {"after the last", 20250101, 1.5},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Between two records the earlier NAV holds: 8 January lies after the 5th and before the 10th
    // and gives 1.25. A date before the first record gives the first NAV and not the no-value
    // mark.
    EXPECT_EQ(FundNavOn(navs, row.date), row.nav);
  }
  NavFile empty;
  // With no records there is nothing to fall back on, and the mark for no value is returned.
  EXPECT_EQ(FundNavOn(empty, 20240102), kNoValue);
}

TEST_F(FundNavTest, DailyBarsFromNavRecords) {
  ASSERT_TRUE(LoadNavs({20240102, 20240103, 20240104}));
  // The bar and its previous close are looked up separately, each falling back to the first
  // record. Index 3 is past the end, so the bar is the first record's, 1.0, while the previous
  // close is still record 2's, 1.5. With index 9, 8 is past the end too and both are 1.0.
  const struct {
    const char* name;
    int32_t index;
    int32_t date;
    float previousClose, close;
    double amount;
  } rows[] = {
      {"the first: its own close before", 0, 20240102, 1.0f, 1.0f, double{1.1f}},
      {"the second", 1, 20240103, 1.0f, 1.25f, double{2.1f}},
      {"the last", 2, 20240104, 1.25f, 1.5f, double{3.1f}},
      {"one past the end: the first, after the last", 3, 20240102, 1.5f, 1.0f, double{1.1f}},
      {"far past the end: the first throughout", 9, 20240102, 1.0f, 1.0f, double{1.1f}},
      {"negative: the first throughout", -1, 20240102, 1.0f, 1.0f, double{1.1f}},
  };
  // Whatever the caller's policy, a stray index means the first record.
  for (const tag_Data_Invalid_index policy : {Invalid_Index_None, Invalid_Index_First, Invalid_Index_Last}) {
    // FillBarFromNav has to give the same bars under each of these policies, so it cannot depend
    // on the one its caller left in the file.
    navs.invalidIndexPolicy = policy;
    for (const auto& row : rows) {
      SCOPED_TRACE(std::string(row.name) + ", policy " + std::to_string(policy));
      HisTradeData bar;
      // Fills the bar with junk first, so a field that FillBarFromNav leaves untouched does not
      // pass as zero by chance.
      std::memset(&bar, 0x7F, sizeof bar);
      FillBarFromNav(navs, row.index, bar);
      EXPECT_EQ(int32_t{bar.date}, row.date);
      EXPECT_EQ(float{bar.previousClose}, row.previousClose);
      // A NAV record has a single price a day, so open, high, low and close are the same.
      for (const float price : {float{bar.open}, float{bar.high}, float{bar.low}, float{bar.close}})
        EXPECT_EQ(price, row.close);
      // The figure is narrowed to float on its way into the bar: 2.1 arrives as double{2.1f},
      // which is not equal to the double 2.1.
      EXPECT_EQ(double{bar.amount}, row.amount) << "through float";
      EXPECT_EQ(double{bar.volume}, 0);
      EXPECT_EQ(std::string(reinterpret_cast<const char*>(bar.reserved), 8), std::string(8, '\0'));
    }
  }
}

TEST_F(FundNavTest, WithoutNavRecordsTheBarStaysZero) {
  const std::string zero(sizeof(HisTradeData), '\0');
  for (const bool loadEmpty : {false, true}) {
    SCOPED_TRACE(loadEmpty ? "a file without records" : "no file");
    // A file object that never loaded and one that loaded an empty body must behave alike.
    NavFile file;
    if (loadEmpty) ASSERT_TRUE(file.Load(Write("empty.dat", WithHead("")), true));
    HisTradeData bar;
    std::memset(&bar, 0x7F, sizeof bar);
    FillBarFromNav(file, 0, bar);
    // Compares the whole structure byte by byte, so the bar has to be cleared even when there is
    // no record to fill it from.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bar), sizeof bar), zero);
  }
}

TEST(FundOpenIssueInfoTest, APurchaseStartNotAbove19800100IsNoDate) {
  // The limit is exclusive: 19800100 is no date and 19800101, the first real day above it, is one.
  // Zero and negative numbers fall under the same rule.
  const struct {
    int32_t stored;
    std::optional<int32_t> start;
  } rows[] = {
      {20240115, 20240115}, {19800101, 19800101}, {19800100, std::nullopt}, {0, std::nullopt}, {-1, std::nullopt},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.stored);
    const auto issue =
        RecordBytes().I32(5000001).I32(20231201).I32(20231220).I32(row.stored).Fill(32).As<FundOpenIssueInfo>();
    EXPECT_EQ(PurchaseStartDate(issue), row.start);
  }
}

TEST(FundGainDataTest, IncomePerUnitIsTheStoredFigureOverTenThousand) {
  // The two doubles differ, so taking the second one for the income would show. The expected
  // result is 1.2345 / 10000.
  const auto gain = RecordBytes().I32(7).I32(20240102).F64(1.2345).F64(2.5).As<FundGainData>();
  EXPECT_EQ(int32_t{gain.date}, 20240102);
  EXPECT_DOUBLE_EQ(IncomePerUnit(gain), 1.2345e-4);
}

// The record is 12 + 16 + 20 + 4 + 4 = 56 bytes, with the ex-dividend date at offset 8 and the
// reinvestment date at 48.
FundBonusData Bonus(double units, double cash, int32_t reinvestmentDate) {
  return RecordBytes()
      .I32(1)
      .I32(20240110)
      .I32(20240112)
      .F64(units)
      .F64(cash)
      .Fill(20)
      .I32(reinvestmentDate)
      .Fill(4)
      .As<FundBonusData>();
}

TEST(FundBonusDataTest, DividendPerUnitCashAndReinvestment) {
  // The dividend a unit is cash over units: 1000 / 10000 = 0.1, so 500 units receive 50. With no
  // units the answer is 0 instead of a division by zero. A reinvestment date counts when it is
  // above zero, even the number 1.
  const struct {
    const char* name;
    double units, cash;
    int32_t reinvestmentDate;
    double perUnit, cashOf500;
    std::optional<int32_t> reinvestedOn;
  } rows[] = {
      {"0.1 a unit, reinvested", 10000, 1000, 20240115, 0.1, 50, 20240115},
      {"no units: nothing a unit", 0, 1000, 20240115, 0, 0, 20240115},
      {"reinvestment date 0: cash", 10, 2, 0, 0.2, 100, std::nullopt},
      {"negative reinvestment date: cash", 10, 2, -5, 0.2, 100, std::nullopt},
      {"reinvestment date 1", 10, 2, 1, 0.2, 100, 1},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const FundBonusData bonus = Bonus(row.units, row.cash, row.reinvestmentDate);
    EXPECT_EQ(int32_t{bonus.exDividendDate}, 20240112);
    EXPECT_DOUBLE_EQ(DividendPerUnit(bonus), row.perUnit);
    EXPECT_DOUBLE_EQ(DividendCash(bonus, 500), row.cashOf500);
    EXPECT_EQ(ReinvestmentDate(bonus), row.reinvestedOn);
  }
}

TEST(FundShareRatioTest, TheRatioMultipliesTheUnits) {
  const struct {
    float ratio;
    double units, after;
  } rows[] = {{2.0f, 1500, 3000}, {0.5f, 1500, 750}, {1.0f, 1500, 1500}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.ratio);
    // The ratios are powers of two and exact as floats, so the products can be compared for
    // equality.
    EXPECT_EQ(UnitsAfterSplit(RecordBytes().I32(20240301).F32(row.ratio).As<FundShareRatio>(), row.units), row.after);
  }
}

// The groups are not stored in the order they are returned: 500 stands third here and 300 last.
// The record is 60 + 16 + 16 + 32 = 124 bytes.
FundInvesmentGroup Allocation(double net, double total) {
  return RecordBytes()
      .I32(6000001)
      .F64(100)
      .F64(200)
      .F64(500)
      .F64(41)
      .F64(42)
      .F64(43)
      .F64(300)
      .Fill(16)
      .F64(net)
      .F64(total)
      .Fill(32)
      .As<FundInvesmentGroup>();
}

TEST(FundInvesmentGroupTest, TheFiveGroupsAndTheMissingFigures) {
  const std::array<double, 5> groups = AssetGroupValues(Allocation(1000, 1200));
  // The parts 41, 42 and 43 make the fourth group, 126; the group stored third comes out fifth.
  EXPECT_EQ(groups, (std::array<double, 5>{100, 200, 300, 126, 500})) << "the fourth is the sum of its parts";
  const struct {
    const char* name;
    double net, total;
    std::optional<double> presentNet, presentTotal;
  } rows[] = {
      {"both present", 1000, 1200, 1000, 1200},
      {"net missing", kNoValue, 1200, std::nullopt, 1200},
      {"total missing", 1000, kNoValue, 1000, std::nullopt},
      {"zero is a value", 0, 0, 0, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const FundInvesmentGroup group = Allocation(row.net, row.total);
    // Just the mark for no value becomes an empty optional; a zero stays a present figure.
    EXPECT_EQ(NetAssetValue(group), row.presentNet);
    EXPECT_EQ(TotalAssetValue(group), row.presentTotal);
  }
}

TEST(IndustryDistributionTest, AnIndustrysShareOfTheNetAssets) {
  // Slots are counted from 1 and hold ten times their number. Slot 5 starts at 4 + 4 * 8 = 36, the
  // slots end at 188, and after 8 bytes of filler the net assets stand at 196, in a record of 212
  // bytes.
  const auto distribution = [](double netAssets) {
    RecordBytes bytes;
    bytes.I32(6000001);
    for (int slot = 1; slot <= 23; ++slot) bytes.F64(slot * 10.0);
    return bytes.Fill(8).F64(netAssets).Fill(8).As<FundCombineInvestmentIndustryDistribute>();
  };
  // The share is a percentage: slot 5 holds 50, and 50 / 400 * 100 = 12.5. Slots 0 and 24 lie just
  // outside the 23 industries and give no share, and neither do net assets that are zero or not
  // reported.
  const struct {
    const char* name;
    double netAssets;
    int slot;
    std::optional<double> share;
  } rows[] = {
      {"slot 5: offset 36 over offset 196", 400, 5, 12.5},
      {"slot 1", 400, 1, 2.5},
      {"slot 23", 460, 23, 50},
      {"slot 0", 400, 0, std::nullopt},
      {"slot 24", 400, 24, std::nullopt},
      {"no net assets", kNoValue, 5, std::nullopt},
      {"zero net assets", 0, 5, std::nullopt},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(IndustryShareOfNetAssets(distribution(row.netAssets), row.slot), row.share);
  }
}

}  // namespace
