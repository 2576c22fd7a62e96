// The statistics base on the started data layer: what a new object holds,
// the small computations, index samples, collections and column settings.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "business/stat/MixTradeDay.h"
#include "business/stat/QnBusiness.h"
#include "business/tests/StatWorld.h"
#include "data/dictionary/FunctionDataManager.h"
#include "data/dictionary/IndicatorData.h"
#include "data/securities/Security.h"
#include "data/securities/SecurityQuotation.h"
#include "core/util/Commonality.h"
#include "platform/base/SimulatedClock.h"
#include "services/DemoCollections.h"

namespace {

using Qn::Business::QnBusiness;

TEST(CalcRatioTest, SimpleAndLogarithmicReturns) {
  // Expected figures from Python: (to - from) / from with fractions, and math.log(to) - math.log(from).
  const struct {
    // Results are fractions, not percent: from 2 to 3 is 0.5. A start of 0 gives 0 in both forms
    // instead of a division by zero, and a logarithmic return to 0 gives 0 instead of minus
    // infinity.
    double from, to;
    bool logarithmic;
    double ratio;
  } rows[] = {
      {5, 5, false, 0},     {5, 5, true, 0},
      {0, 3, false, 0},     {0, 3, true, 0},
      {2, 3, false, 0.5},   {2, 3, true, 0.4054651081081645},
      {4, 3, false, -0.25}, {4, 3, true, -0.2876820724517808},
      {2, 0, false, -1},    {2, 0, true, 0},
      {1.25, 1.3, false, 0.040000000000000036}, {1.25, 1.3, true, 0.039220713153281295},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::Message() << row.from << " -> " << row.to << (row.logarithmic ? " log" : ""));
    EXPECT_NEAR(QnBusiness::CalcRatio(row.from, row.to, row.logarithmic), row.ratio, 1e-15);
  }
}

TEST(GetDataByScaleTest, RoundsHalfAwayFromZeroOnBothSides) {
  // Negative values were truncated toward zero before the rounding step, so
  // -1.2345 at two decimals gave -1220. Expected figures from Python on the
  // exact float32 value: trunc(x * 10^(d+1)), then half away from zero to tens.
  // Products beyond the int range stop 10 short of its ends.
  const struct {
    // The result keeps one digit more than asked for, and that digit is 0 after rounding; value /
    // scale is the rounded number. 1.2345 at two decimals becomes 1234, then 1230, with scale
    // 1000, which is 1.23. At the upper end the product stops at 2147483637, so that rounding up
    // to 2147483640 still fits an int.
    float x;
    int decimals;
    int value;
    int scale;
  } rows[] = {
      {1.2345f, 2, 1230, 1000}, {-1.2345f, 2, -1230, 1000}, {0.0f, 2, 0, 1000},   {2.5f, 0, 30, 10},
      {-2.5f, 0, -30, 10},      {0.04f, 1, 0, 100},         {-0.05f, 1, -10, 100}, {123.456f, 1, 12350, 100},
      {-0.004f, 2, 0, 1000},    {7.0f, 3, 70000, 10000},   {1e20f, 2, 2147483640, 1000},
      {-1e20f, 2, -2147483640, 1000},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::Message() << row.x << " at " << row.decimals);
    // Starts at 0, which is no valid scale, so the check below proves that the call wrote it.
    int scale = 0;
    EXPECT_EQ(QnBusiness::GetDataByScale(row.x, row.decimals, scale), row.value);
    EXPECT_EQ(scale, row.scale);
  }
}

using QnBusinessTest = StatWorldTest;

TEST_F(QnBusinessTest, ANewObjectHoldsTheCompositeIndexAsCurrentSecurity) {
  QnBusiness business;
  ASSERT_NE(business.GetCurrentSecurity(), nullptr);
  EXPECT_EQ(business.GetCurrentSecurity()->GetId(), 4000001);
  EXPECT_EQ(business.GetMixTradeDay(), nullptr) << "the calendar comes on demand";
  EXPECT_EQ(business.GetRuntimeClass()->m_lpszClassName, std::string("QnBusiness"));

  // Looking up a security also makes it the current one, so the composite index set by the
  // constructor is lost here.
  EXPECT_EQ(business.GetSecurityNow(1999999), nullptr);
  EXPECT_EQ(business.GetCurrentSecurity(), nullptr) << "an unknown id is stored as null";
  EXPECT_FALSE(business.GetSecurityHisTrade(1999999));
  EXPECT_FALSE(business.GetSecurityTradeDate(1999999));
}

TEST_F(QnBusinessTest, PeYearTurnsInApril) {
  QnBusiness business;
  const struct {
    // The year has two digits. In 2010, January to March still count as 9 and April to December as
    // 10; the rows take both sides of the turn and both ends of the year.
    int month;
    int year;
  } rows[] = {{1, 9}, {3, 9}, {4, 10}, {12, 10}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.month);
    // The simulated time holds as long as this object lives, so it must be in scope when the year
    // is asked for. Each pass sets its own month.
    SimulatedClock clock(SYSTEMTIME{2010, static_cast<WORD>(row.month), 0, 20, 10, 0, 0, 0});
    EXPECT_EQ(business.GetPeYear(), row.year) << "no market record: the server clock is the local one";
  }
}

TEST_F(QnBusinessTest, IndexSamplesAreCountedOnlyForAnIndexWithSamples) {
  QnBusiness business;
  // Starting from 7 shows that a refused call resets the counters to 0 and does not leave the
  // caller's old numbers in place.
  int up = 7, down = 7, flat = 7, limitUp = 7, limitDown = 7, halted = 7;
  EXPECT_FALSE(business.GetIndexSamplesStatus(1000001, up, down, flat)) << "a stock is no index";
  EXPECT_EQ(up + down + flat, 0);
  // The overload with six counters takes the security itself, and a null one is refused in the
  // same way as a stock.
  EXPECT_FALSE(business.GetIndexSamplesStatus(nullptr, up, down, flat, limitUp, limitDown, halted));
  EXPECT_EQ(limitUp + limitDown + halted, 0);

  Qn::Data::SecurityQuotation* index = business.GetSecurityNow(4000001);
  ASSERT_NE(index, nullptr);
  const int samples = index->GetIndexConstituentDataCount();
  // Without this guard an index with no samples would meet the comparisons below with zeros and
  // prove nothing.
  ASSERT_GT(samples, 0);
  ASSERT_TRUE(business.GetIndexSamplesStatus(index, up, down, flat, limitUp, limitDown, halted));
  EXPECT_EQ(up + down, 0) << "no quotes: every sample is unchanged";
  EXPECT_EQ(flat, samples);
}

TEST_F(QnBusinessTest, ColumnSettingsComeFromTheDictionary) {
  QnBusiness business;
  Qn::Core::Table_Display table;
  for (int i = 0; i < 3; ++i)
    table.AddCol(Qn::Core::dtype_double, false);
  // A title of its own makes it visible whether the later calls on this column overwrite it.
  table.SetTitle(2, u"原题");

  // The title is the indicator's name with its unit in brackets. The ratio of 10000 belongs to
  // that unit, which counts shares in ten thousands.
  business.SetDisplayTableColInfo(&table, 0, StatWorld::kTradableShares, true);
  EXPECT_EQ(table.GetTitle(0), CString(u"流通股本(万股)"));
  EXPECT_EQ(table.GetPrecise(0), 2);
  EXPECT_EQ(table.GetOutputItemRatio(0), 10000.0);
  // The call also remembers the indicator it looked up, and the last lookup decides what is
  // current.
  ASSERT_NE(business.GetCurrentIndicator(), nullptr);
  EXPECT_EQ(business.GetCurrentIndicator()->id, StatWorld::kTradableShares);

  business.SetDisplayTableColInfo(&table, 1, StatWorld::kTotalShares, true);
  EXPECT_EQ(table.GetTitle(1), CString(u"总股本")) << "no unit: the bare name";
  EXPECT_EQ(table.GetPrecise(1), 0);

  // The flag governs the title alone; the ratio is still taken from the dictionary.
  business.SetDisplayTableColInfo(&table, 2, StatWorld::kTradableShares, false);
  EXPECT_EQ(table.GetTitle(2), CString(u"原题")) << "without the title flag the title stays";
  EXPECT_EQ(table.GetOutputItemRatio(2), 10000.0);

  // The column stays as it is, but the remembered indicator is replaced by null, so a caller must
  // not rely on the earlier one after a failed lookup.
  business.SetDisplayTableColInfo(&table, 2, 39999999, true);
  EXPECT_EQ(table.GetTitle(2), CString(u"原题")) << "an unknown indicator changes nothing";
  EXPECT_EQ(business.GetCurrentIndicator(), nullptr);
  // There is nothing to compare afterwards: the call must simply return when it gets no table.
  business.SetDisplayTableColInfo(nullptr, 0, StatWorld::kTotalShares, true);
}

TEST_F(QnBusinessTest, CollectionsThatDoNotExistGiveFalse) {
  QnBusiness business;
  // Not empty at the start, so the test can tell a list left alone from one that was cleared.
  std::vector<int> items{1, 2};
  EXPECT_FALSE(business.GetItemsBySecurity(59999999, items));
  EXPECT_FALSE(business.GetItemsByInstitution(59999999, items, true));
  EXPECT_EQ(items, (std::vector<int>{1, 2})) << "the list stays";
  EXPECT_FALSE(business.IsValidSecurity()) << "the sample collection 0 holds nothing";
}

TEST_F(QnBusinessTest, ItemsOfACollectionAndOfItsChildCollections) {
  const auto set = Qn::Services::DemoCollectionSet(universe);
  // Takes the expected members straight from the demo's collections. The id must exist there,
  // since the search result is used without a check.
  const auto members = [&](int32_t id) {
    return std::find_if(set.begin(), set.end(), [&](const auto& c) { return c.id == id; })->members;
  };
  constexpr int32_t kBondLeaf = 50010201;  // its samples come with the start
  QnBusiness business;
  std::vector<int> items;
  ASSERT_TRUE(business.GetItemsBySecurity(kBondLeaf, items));
  const std::vector<int32_t> bonds = members(kBondLeaf);
  EXPECT_EQ(items, std::vector<int>(bonds.begin(), bonds.end()));

  std::vector<int> plain{1};
  // With the last argument false the old content, here the 1, is discarded and the collection's
  // direct items take its place.
  ASSERT_TRUE(business.GetItemsByInstitution(kBondLeaf, plain, false));
  EXPECT_EQ(plain, items) << "replaced by the items in their order";
  std::vector<int> kept{1};
  // With the last argument true the items are treated as child collections, and what those hold is
  // appended to the list.
  ASSERT_TRUE(business.GetItemsByInstitution(kBondLeaf, kept, true));
  EXPECT_EQ(kept, std::vector<int>{1}) << "securities are no collections: nothing to add";

  // "a_stock" holds the two A-share leaves; with children their securities are appended, distinct and ascending.
  ASSERT_TRUE(business.GetFunctionDataManager()->LoadRciSample(u"ha_stock"));
  // A set gives the distinct, ascending order that the nested lookup promises, whatever the order
  // of the two leaves.
  std::set<int> expected;
  for (const int32_t leaf : {50010011, 50010013}) {
    const std::vector<int32_t> stocks = members(leaf);
    expected.insert(stocks.begin(), stocks.end());
  }
  // The -5 is no security id. It must survive in front, which shows that the securities are added
  // behind the existing content.
  std::vector<int> nested{-5};
  ASSERT_TRUE(business.GetItemsByInstitution(Qn::Services::kAllStocksId, nested, true));
  std::vector<int> want{-5};
  want.insert(want.end(), expected.begin(), expected.end());
  EXPECT_EQ(nested, want);
}

TEST_F(QnBusinessTest, TableOutputPutsTheTablesTextOnTheClipboard) {
  QnBusiness business;
  Qn::Core::Table_Indicator table;
  table.AddCol(Qn::Core::dtype_int4, false);
  table.AddCol(Qn::Core::dtype_double, false);
  // Two of the four cells stay unset, so the text also covers cells without a value.
  table.AddRow(2);
  table.SetCell(0, 1, int32_t{42});
  table.SetCell(1, 0, 1.5);
  business.TableOutput(table);
  // Read back through the clipboard itself, so the test replaces whatever it held before.
  CString pasted;
  Qn::Core::Commonality::String().ClipboardToString(pasted);
  EXPECT_EQ(pasted, table.TableToString());
  // Rules out that the comparison above held merely because both texts were empty.
  EXPECT_FALSE(pasted.IsEmpty());
}

}  // namespace
