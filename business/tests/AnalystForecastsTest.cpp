// The analysts' ratings and profit forecasts of the stock object over the
// demo's files. The expected rows come from the generator's own record list,
// filtered by the rules (a second route to what the statistics select).
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "business/stock/QnStock.h"
#include "business/tests/CellValues.h"
#include "business/tests/StatWorld.h"
#include "data/securities/SecurityQuotation.h"
#include "platform/base/TextConvert.h"
#include "services/DemoForecasts.h"

namespace {

using Qn::Business::QnStock;
namespace Services = Qn::Services;

// The first two institutions are recognised by the name in the result, while rows of the third
// show an empty name. The last id is a security for which the statistics are expected to find no
// file.
constexpr int kNamed = 20000101;
constexpr int kOtherNamed = 20000102;
constexpr int kUnnamed = 20000103;
constexpr int kWithoutFiles = 1000006;

// The using declaration makes CombineDate callable from the tests, so the quarter list can be
// checked without running a statistic.
class ForecastProbe : public QnStock {
 public:
  using QnStock::CombineDate;
};

// (security, date, institution) of each row, in row order.
using Key = std::tuple<int32_t, int32_t, int32_t>;

class AnalystForecastsTest : public StatWorldTest {
 protected:
  void SetUp() override {
    StatWorldTest::SetUp();
    set = Services::DemoForecastSet(universe);
  }

  // The rows the rules select from the demo's ratings: newest first per security.
  std::vector<Key> Expected(const std::vector<int>& institutions, const std::set<int>& securities, int from, int to,
                            bool allDates) const {
    std::vector<Key> rows;
    for (const auto& rating : set.ratings) {
      // Both bounds are exclusive: a rating dated on from or on to is left out. With allDates the
      // bounds play no part.
      const bool dated = allDates || (from < rating.date && rating.date < to);
      if (dated && securities.count(rating.securityId) &&
          std::find(institutions.begin(), institutions.end(), rating.institutionId) != institutions.end())
        rows.emplace_back(rating.securityId, rating.date, rating.institutionId);
    }
    // Securities ascend while dates descend, and the stable sort leaves equal pairs in the order
    // of the record list.
    std::stable_sort(rows.begin(), rows.end(), [](const Key& a, const Key& b) {
      return std::get<0>(a) != std::get<0>(b) ? std::get<0>(a) < std::get<0>(b) : std::get<1>(a) > std::get<1>(b);
    });
    return rows;
  }

  // The result has no institution id among the columns read here, so it is recovered from the name
  // in column 3. Any name other than the two known ones counts as kUnnamed.
  static std::vector<Key> Rows(const Qn::Core::Table& table) {
    std::vector<Key> rows;
    for (uint32_t row = 0; row < table.GetRowCount(); ++row) {
      const CString name = Cell<CString>(table, 3, row);
      const int32_t institution = name == u"演示证券研究所" ? kNamed : name == u"示范研究中心" ? kOtherNamed : kUnnamed;
      rows.emplace_back(Cell<int32_t>(table, 0, row), Cell<int32_t>(table, 4, row), institution);
    }
    return rows;
  }

  // The rows' (security, date) pairs only, since equal dates of one security
  // may come in any institution order.
  static std::multiset<std::pair<int32_t, int32_t>> Dated(const std::vector<Key>& rows) {
    // A multiset keeps repeated pairs, so a row that is lost or doubled makes the comparison fail,
    // which a plain set could hide.
    std::multiset<std::pair<int32_t, int32_t>> dated;
    for (const Key& key : rows) dated.emplace(std::get<0>(key), std::get<1>(key));
    return dated;
  }

  static std::vector<int> Stocks() { return {1000001, 1000002, 1000003, 1000004, 1000005, kWithoutFiles}; }
  // The stocks and five ids that are no stocks: more than ten ids.
  static std::vector<int> Eleven() {
    // Six stocks and five further ids make eleven, enough to send the statistic to the quarter
    // files instead of the files of each stock.
    std::vector<int> ids = Stocks();
    for (const int fund : {2000001, 2000002, 2000003, 2000004, 2999999}) ids.push_back(fund);
    return ids;
  }

  Services::ForecastSet set;
};

TEST_F(AnalystForecastsTest, QuartersOfADateRange) {
  ForecastProbe stock;
  // Each quarter the range touches is expected by its closing day, even when the range stops
  // earlier: 20081115 still brings 20081231, and the single day 20080401 brings 20080630. Reversed
  // bounds bring nothing.
  const struct {
    int from, to;
    std::vector<int> quarters;
  } rows[] = {
      // The quarters between a bound and its year's end were skipped, and their records lost.
      {20080115, 20081115, {20080331, 20080630, 20080930, 20081231}},
      {20070115,
       20091115,
       {20070331, 20070630, 20070930, 20071231, 20080331, 20080630, 20080930, 20081231, 20090331, 20090630, 20090930,
        20091231}},
      {20080401, 20080401, {20080630}},
      {20080101, 20080331, {20080331}},
      {20081231, 20090101, {20081231, 20090331}},
      {20090101, 20080101, {}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::Message() << row.from << " to " << row.to);
    // A fresh set for each case keeps quarters of one range out of the next, and its ascending
    // order lets the result be compared with the list directly.
    std::set<int> quarters;
    stock.CombineDate(row.from, row.to, quarters);
    EXPECT_EQ(std::vector<int>(quarters.begin(), quarters.end()), row.quarters);
  }
}

// Six ids stay below the limit for quarter files. The test checks the column types, the selected
// rows, their order and finally every row's contents against the generator's record.
TEST_F(AnalystForecastsTest, RatingsOfAFewStocksFromTheirOwnFiles) {
  QnStock stock;
  Qn::Core::Table_Indicator table;
  std::vector<int> institutions{kNamed, kUnnamed};
  std::vector<int> stocks = Stocks();
  ASSERT_TRUE(stock.StatEvaluteData(table, institutions, stocks, 20240331, 20241115, false));
  ASSERT_EQ(table.GetColCount(), 8u);
  const Qn::Core::tagDataType types[] = {
      Qn::Core::dtype_int4, Qn::Core::dtype_val_string, Qn::Core::dtype_val_string, Qn::Core::dtype_val_string,
      Qn::Core::dtype_int4, Qn::Core::dtype_val_string, Qn::Core::dtype_float,      Qn::Core::dtype_float};
  for (uint32_t col = 0; col < 8; ++col) EXPECT_EQ(table.GetColType(col), types[col]) << col;
  const std::set<int> sample(stocks.begin(), stocks.end());
  const std::vector<Key> expected = Expected(institutions, sample, 20240331, 20241115, false);
  // Without this check an empty expectation would match an empty result, and the comparison would
  // prove nothing.
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(Dated(Rows(table)), Dated(expected));
  EXPECT_EQ(Rows(table).size(), expected.size());
  std::vector<Key> rows = Rows(table);
  // Order is checked separately, because Dated discards it. Equal security and date pairs may
  // follow each other in either order.
  EXPECT_TRUE(std::is_sorted(rows.begin(), rows.end(), [](const Key& a, const Key& b) {
    return std::get<0>(a) != std::get<0>(b) ? std::get<0>(a) < std::get<0>(b) : std::get<1>(a) > std::get<1>(b);
  })) << "by security, newest first";
  EXPECT_EQ(std::count_if(rows.begin(), rows.end(), [](const Key& k) { return std::get<1>(k) == 20240331; }), 0)
      << "a record on the lower bound is not kept";

  // Row contents against the record they came from.
  for (uint32_t row = 0; row < table.GetRowCount(); ++row) {
    const int32_t id = Cell<int32_t>(table, 0, row);
    const int32_t date = Cell<int32_t>(table, 4, row);
    const CString institution = Cell<CString>(table, 3, row);
    const auto record = std::find_if(set.ratings.begin(), set.ratings.end(), [&](const Services::Rating& r) {
      // Comparing named with unnamed is enough to identify the institution here, since the request
      // holds one of each.
      return r.securityId == id && r.date == date && (r.institutionId == kUnnamed) == institution.IsEmpty();
    });
    // An assertion that ends the test is needed, as the lines below dereference the record.
    ASSERT_NE(record, set.ratings.end()) << row;
    // The result holds at most the first 30 characters of the rating's text, so the record is cut
    // the same way before comparing.
    EXPECT_EQ(Cell<CString>(table, 5, row), FromUtf8(record->text).Left(30)) << row;
    EXPECT_EQ(Cell<float>(table, 6, row), record->first) << row;
    EXPECT_EQ(Cell<float>(table, 7, row), record->second) << row;
  }
  // Rows ascend by security, so the first one is expected to belong to 1000001, the lowest id
  // asked for.
  EXPECT_EQ(Cell<CString>(table, 1, 0), stock.GetSecurityNow(1000001)->GetName());
}

// Eleven ids read the quarters' files. With every quarter of the range read,
// they give the rows of the stocks' own files.
TEST_F(AnalystForecastsTest, ManyIdsReadTheQuarterFiles) {
  std::vector<int> institutions{kNamed, kOtherNamed, kUnnamed};
  std::vector<int> eleven = Eleven();
  ASSERT_EQ(eleven.size(), 11u);
  std::vector<int> stocks = Stocks();

  QnStock stock;
  Qn::Core::Table_Indicator byQuarter, byStock, everyDate;
  // The same range is asked twice, once with eleven ids and once with the six stocks, so the two
  // ways of reading can be compared with each other and then with the record list.
  ASSERT_TRUE(stock.StatEvaluteData(byQuarter, institutions, eleven, 20230115, 20241115, false));
  ASSERT_TRUE(stock.StatEvaluteData(byStock, institutions, stocks, 20230115, 20241115, false));
  EXPECT_EQ(Dated(Rows(byQuarter)), Dated(Rows(byStock)));
  // The expectation names the six stocks alone, so a row for one of the five other ids would fail
  // the comparison.
  const std::set<int> sample(stocks.begin(), stocks.end());
  EXPECT_EQ(Dated(Rows(byQuarter)), Dated(Expected(institutions, sample, 20230115, 20241115, false)));

  // With exclusive bounds no date fits between 20240101 and 20240102, so rows can come only from
  // the flag for all dates. The expected list passes 0 and 0 for the same reason.
  ASSERT_TRUE(stock.StatEvaluteData(everyDate, institutions, eleven, 20240101, 20240102, true));
  EXPECT_EQ(Dated(Rows(everyDate)), Dated(Expected(institutions, sample, 0, 0, true)))
      << "every date from the stocks' own files";
}

TEST_F(AnalystForecastsTest, ProfitForecastCells) {
  QnStock stock;
  Qn::Core::Table_Indicator table;
  std::vector<int> institutions{kOtherNamed};
  std::vector<int> one{1000002};
  ASSERT_TRUE(stock.StatForcastData(table, institutions, one, 20240101, 20241231, false));
  ASSERT_EQ(table.GetColCount(), 12u);
  EXPECT_EQ(table.GetColType(5), Qn::Core::dtype_int4);
  EXPECT_EQ(table.GetColType(8), Qn::Core::dtype_float);
  EXPECT_EQ(table.GetColType(9), Qn::Core::dtype_double);
  std::vector<Services::ProfitForecast> expected;
  for (const auto& forecast : set.forecasts)
    if (forecast.securityId == 1000002 && forecast.institutionId == kOtherNamed && forecast.date > 20240101 &&
        forecast.date < 20241231)
      expected.push_back(forecast);
  // The table is expected newest first, so the filtered records are turned round. This relies on
  // the generator listing one stock's forecasts of one institution from old to new.
  std::reverse(expected.begin(), expected.end());
  // Stops the test on a different count, since the loop indexes the expected list by table row.
  ASSERT_EQ(table.GetRowCount(), expected.size());
  for (uint32_t row = 0; row < table.GetRowCount(); ++row) {
    SCOPED_TRACE(row);
    const auto& forecast = expected[row];
    EXPECT_EQ(Cell<int32_t>(table, 4, row), forecast.date);
    EXPECT_EQ(Cell<CString>(table, 3, row), u"示范研究中心");
    EXPECT_EQ(Cell<int32_t>(table, 5, row), forecast.intValue);
    // Columns 6 to 8 hold the three floats and columns 9 to 11 the three doubles, so k = 2 reads
    // columns 8 and 11.
    for (uint32_t k = 0; k < 3; ++k) {
      EXPECT_EQ(Cell<float>(table, 6 + k, row), forecast.floats[k]);
      EXPECT_EQ(Cell<double>(table, 9 + k, row), forecast.doubles[k]);
    }
  }
}

// The service sends one quarter's file a byte short: it does not load and
// gives no rows, while the other quarters of the range still do.
TEST_F(AnalystForecastsTest, ATornQuarterFileGivesNoRows) {
  std::string torn;
  // Rebuilds the content of one quarter's file from the generator's records, in their order.
  for (const auto& rating : set.ratings)
    if (Services::QuarterEndOf(rating.date) == 20230630) torn += Services::EncodeRatingOfQuarter(rating);
  ASSERT_FALSE(torn.empty());
  // The short file has to be served before the statistic runs, so that this is the content it
  // receives. The check above makes sure there is a byte to cut off.
  Serve(Services::kGradeOfQuarterFolder, 20230630, torn.substr(0, torn.size() - 1));

  std::vector<int> institutions{kNamed, kOtherNamed, kUnnamed};
  std::vector<int> eleven = Eleven();
  QnStock stock;
  Qn::Core::Table_Indicator table;
  // The call still succeeds, because the other three quarters of 2023 load.
  ASSERT_TRUE(stock.StatEvaluteData(table, institutions, eleven, 20230101, 20231231, false));
  const std::set<int> sample(eleven.begin(), eleven.end());
  std::vector<Key> expected;
  // The expectation drops just the ratings of the torn quarter, so the test also fails if the
  // damage costs rows of its neighbours.
  for (const Key& key : Expected(institutions, sample, 20230101, 20231231, false))
    if (Services::QuarterEndOf(std::get<1>(key)) != 20230630) expected.push_back(key);
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(Dated(Rows(table)), Dated(expected));
}

// Both statistics said true when no file loaded at all.
TEST_F(AnalystForecastsTest, NoFileLoadedIsAFailure) {
  QnStock stock;
  std::vector<int> institutions{kNamed};
  // Two ids keep the call on the files of each security, and neither id has one.
  std::vector<int> withoutFiles{kWithoutFiles, 2999999};
  Qn::Core::Table_Indicator ratings, forecasts, quarters;
  EXPECT_FALSE(stock.StatEvaluteData(ratings, institutions, withoutFiles, 20230101, 20241231, false));
  // The eight columns are laid out even when the call fails, so a caller gets an empty table of
  // the usual shape.
  EXPECT_EQ(ratings.GetColCount(), 8u);
  EXPECT_EQ(ratings.GetRowCount(), 0u);
  EXPECT_FALSE(stock.StatForcastData(forecasts, institutions, withoutFiles, 20230101, 20241231, true));

  std::vector<int> eleven = Eleven();
  // The start lies after the end, so the range yields no quarter and there is no file to load,
  // although eleven ids are asked for.
  EXPECT_FALSE(stock.StatEvaluteData(quarters, institutions, eleven, 20300101, 20291231, false))
      << "a range without quarters";

  Qn::Core::Table_Indicator none;
  std::vector<int> nobody;
  // Success tells that files were loaded, not that rows were found: an empty institution list
  // filters out every row and the call still returns true.
  EXPECT_TRUE(stock.StatEvaluteData(none, nobody, eleven, 20230101, 20241231, false))
      << "files loaded, no institution kept";
  EXPECT_EQ(none.GetRowCount(), 0u);
}

}  // namespace
