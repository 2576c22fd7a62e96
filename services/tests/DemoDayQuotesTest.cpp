// The demo's day quotes, halts and pricing records, read back field by field
// at the offsets the terminal reads them from.
#include "services/DemoDayQuotes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>

#include "services/DemoHalts.h"
#include "services/DemoMarket.h"
#include "services/DemoPricingRecords.h"
#include "services/DemoSecurityRecords.h"
#include "services/DemoStockInfo.h"
#include "services/tests/Bytes.h"

namespace {

using namespace Qn::Services;

// Encodes hand-made and demo records and reads them back at literal offsets, then compares the
// demo's quotes with bars computed afresh from the same universe. QuoteOf picks one security's
// record out of a day's file and returns a reference into that vector, so the map of files must
// outlive it. The halt and skipping tests derive each security's own calendar and hold it against
// the common one. The pricing test walks companies and valuations in parallel by position.
const DayQuote& QuoteOf(const std::vector<DayQuote>& file, int32_t id) {
  const auto found = std::find_if(file.begin(), file.end(), [id](const DayQuote& q) { return q.securityId == id; });
  EXPECT_NE(found, file.end()) << id;
  return *found;
}

TEST(DemoDayQuotesTest, TheRecordLayout) {
  // Neighbouring fields hold different values, so two swapped ones show. The values are exact in
  // binary, which lets the checks below use plain equality.
  const DayQuote quote{7, 1.5f, 2.5f, 3.5f, 0.5f, 2.0f, 4.0f, 12, 100, 200, 1000, 2000, 5e8, 1e9, 33.5, 0.25};
  const std::string bytes = EncodeDayQuote(quote);
  ASSERT_EQ(bytes.size(), 96u);
  EXPECT_EQ(At<int32_t>(bytes, 0), 7);
  const float prices[] = {1.5f, 2.5f, 3.5f, 0.5f, 2.0f, 4.0f};
  // Six floats from offset 4 end at 28, where the day count sits; the eight doubles below run from
  // 32 to 96, the end of the record.
  for (size_t i = 0; i < 6; ++i)
    EXPECT_EQ(At<float>(bytes, 4 + 4 * i), prices[i]) << i;
  EXPECT_EQ(At<int32_t>(bytes, 28), 12);
  const double values[] = {100, 200, 1000, 2000, 5e8, 1e9, 33.5, 0.25};
  for (size_t i = 0; i < 8; ++i)
    EXPECT_EQ(At<double>(bytes, 32 + 8 * i), values[i]) << i;
}

TEST(DemoDayQuotesTest, RecordsFollowTheBarsThroughAHaltAndAnExdividendDate) {
  const DemoUniverse universe = MakeDemoUniverse();
  const std::vector<int32_t> dates = DemoDayQuoteDates(universe);
  ASSERT_EQ(dates.size(), 12u) << "a window of seven and the last five";
  EXPECT_EQ(dates.front(), DemoHaltDate(universe));
  EXPECT_EQ(dates.back(), universe.tradeDates.back());
  const auto files = DemoDayQuotes(universe);
  ASSERT_EQ(files.size(), dates.size());
  // A security without a bar on the date still has its record, so each file is as long as the
  // universe.
  for (const auto& [date, file] : files)
    EXPECT_EQ(file.size(), universe.securities.size()) << date;

  const int32_t stock = 1000001;
  // The full calendar is right for this stock because it misses no day, which the next test
  // confirms. A halted stock needs its own dates instead.
  const std::vector<KLineBar> bars = DemoBars(stock, universe.tradeDates);
  const int32_t exdividend = DemoExdividendEvents(universe, stock).front().date;
  for (const int32_t date : {dates[2], exdividend}) {
    SCOPED_TRACE(date);
    // The bars were made from these same dates, so a position in the calendar is also the position
    // of that day's bar.
    const size_t day = std::find(universe.tradeDates.begin(), universe.tradeDates.end(), date) -
                       universe.tradeDates.begin();
    const DayQuote& quote = QuoteOf(files.at(date), stock);
    EXPECT_EQ(quote.close, bars[day].close);
    EXPECT_EQ(quote.previousClose, bars[day].previousClose);
    EXPECT_EQ(quote.volume, bars[day].volume);
    // The count includes the day itself: the calendar's first date, at position 0, gives 1.
    EXPECT_EQ(quote.tradeDays, static_cast<int32_t>(day + 1));
    double volume = 0;
    for (size_t i = 0; i <= day; ++i)
      volume += bars[i].volume;
    EXPECT_DOUBLE_EQ(quote.runningVolume, volume);
    // Turnover is a percentage: 50 shares traded out of 1000 tradable give 5. Entry 0 of the stock
    // infos has to be the stock tested here.
    EXPECT_DOUBLE_EQ(quote.turnover, quote.volume / DemoStockInfos(universe)[0].tradableShare * 100);
  }
  const DayQuote& before = QuoteOf(files.at(dates[2]), stock);
  const DayQuote& on = QuoteOf(files.at(exdividend), stock);
  const ExdividendEvent event = DemoExdividendEvents(universe, stock).front();
  EXPECT_EQ(before.adjustedClose, before.close) << "no event yet";
  // The adjusted close scales up by price before over reference price: with 10 before, 8 as
  // reference and a close of 8 it is 10, so the drop on the date disappears.
  EXPECT_FLOAT_EQ(on.adjustedClose, static_cast<float>(on.close * event.priceBefore / event.referencePrice));

  const DayQuote& halted = QuoteOf(files.at(dates[0]), kDemoHaltedStock);
  const std::vector<int32_t> own = DemoOwnTradeDates(universe, kDemoHaltedStock);
  const std::vector<KLineBar> haltedBars = DemoBars(kDemoHaltedStock, own);
  // The stock's own dates leave out the halt, so this is the position of the first day after it,
  // and next - 1 is the last day traded before it. If next is 10, the halt day repeats bar 9's
  // close and keeps a count of 10, and the following day counts 11.
  const size_t next = std::find(own.begin(), own.end(), dates[1]) - own.begin();
  EXPECT_EQ(halted.volume, 0);
  EXPECT_EQ(halted.close, haltedBars[next - 1].close);
  EXPECT_EQ(halted.tradeDays, static_cast<int32_t>(next));
  EXPECT_EQ(QuoteOf(files.at(dates[1]), kDemoHaltedStock).tradeDays, static_cast<int32_t>(next + 1));
  EXPECT_EQ(QuoteOf(files.at(dates[0]), 2000001).close, 0) << "an open-end fund has no bars";
}

TEST(DemoDayQuotesTest, TheHaltedStockAndTheFundMissTheirDays) {
  const DemoUniverse universe = MakeDemoUniverse();
  const auto missing = [&](int32_t id) {
    std::vector<int32_t> missed;
    const std::vector<int32_t> own = DemoOwnTradeDates(universe, id);
    // Both ranges must be in ascending order for set_difference; what remains are the calendar
    // dates the security did not trade.
    std::set_difference(universe.tradeDates.begin(), universe.tradeDates.end(), own.begin(), own.end(),
                        std::back_inserter(missed));
    return missed;
  };
  EXPECT_EQ(missing(kDemoHaltedStock), std::vector<int32_t>{DemoHaltDate(universe)});
  const std::vector<int32_t> week = missing(kDemoSkippingFund);
  ASSERT_GE(week.size(), 3u);
  EXPECT_LE(week.size(), 5u);
  // The dates are yyyymmdd integers, so the difference counts days only within one month: 20240108
  // to 20240112 gives 4, while 20240129 to 20240202 gives 73. The skipped week therefore has to
  // lie inside a month.
  EXPECT_LE(week.back() - week.front(), 4) << "one calendar week";
  EXPECT_TRUE(missing(1000001).empty());
  EXPECT_TRUE(missing(kCompositeIndexId).empty());
}

TEST(DemoPricingRecordsTest, LayoutsAndTheLossAndNegativeEquityCompanies) {
  const DemoUniverse universe = MakeDemoUniverse();
  const std::vector<CompanyFigures> companies = DemoCompanyFigures(universe);
  const std::vector<ValuationFigures> valuations = DemoValuationFigures(universe);
  ASSERT_EQ(companies.size(), DemoStockInfos(universe).size());
  for (size_t i = 0; i < companies.size(); ++i) {
    SCOPED_TRACE(companies[i].securityId);
    const std::string company = EncodeCompanyFigures(companies[i]);
    ASSERT_EQ(company.size(), 108u);
    EXPECT_EQ(At<int32_t>(company, 0), companies[i].securityId);
    EXPECT_EQ(At<int32_t>(company, 8), companies[i].reportPeriod);
    EXPECT_EQ(At<double>(company, 12), companies[i].netAssets);
    EXPECT_EQ(At<double>(company, 20), companies[i].earnings20);
    EXPECT_EQ(At<double>(company, 28), companies[i].earnings28);
    EXPECT_EQ(At<double>(company, 44), companies[i].earnings44);
    EXPECT_EQ(At<double>(company, 76), companies[i].earnings76);
    EXPECT_EQ(At<int32_t>(company, 4), companies[i].reportYear);
    EXPECT_EQ(At<double>(company, 60), companies[i].forecast60);
    EXPECT_EQ(At<double>(company, 68), companies[i].forecast68);
    EXPECT_EQ(At<double>(company, 84), companies[i].earnings84);
    const std::string valuation = EncodeValuationFigures(valuations[i]);
    ASSERT_EQ(valuation.size(), 128u);
    // Holding the valuation's id against the company's proves that the two lists share one order,
    // on which the pairing by index rests.
    EXPECT_EQ(At<int32_t>(valuation, 0), companies[i].securityId);
    EXPECT_EQ(At<double>(valuation, 24), valuations[i].netAssetsPerShare);
    EXPECT_EQ(At<double>(valuation, 40), valuations[i].earnings40);
    EXPECT_EQ(At<double>(valuation, 56), valuations[i].earnings56);
    EXPECT_EQ(At<double>(valuation, 72), valuations[i].earnings72);
    EXPECT_EQ(At<double>(valuation, 88), valuations[i].earnings88);
    EXPECT_EQ(At<double>(valuation, 16), valuations[i].price);
    // Comparing two booleans checks both directions: the loss maker must be negative here and no
    // other company may be. The next line does the same for net assets.
    EXPECT_EQ(companies[i].earnings28 < 0, companies[i].securityId == kDemoLossMaker);
    EXPECT_EQ(companies[i].netAssets < 0, companies[i].securityId == kDemoNegativeEquity);
  }
  EXPECT_EQ(companies[1].reportPeriod, INT_MIN);
}

}  // namespace
