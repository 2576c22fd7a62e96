/*
 * Derives one quote per security and date from the security's daily bars and writes them as one
 * file per date. DemoDayQuoteDates picks the dates, AddQuotes walks a security's bars once across
 * them and appends to each date's list, and WriteDemoDayQuotes encodes the lists. The walk only
 * moves forward, so the dates have to be in ascending order.
 */
#include "services/DemoDayQuotes.h"

#include <algorithm>

#include "services/DemoHalts.h"
#include "services/DemoMarket.h"
#include "services/DemoSecurityRecords.h"
#include "services/DemoStockInfo.h"
#include "services/ExFileTree.h"

namespace Qn::Services {

namespace {

struct Shares {
  double total = 0, tradable = 0;
};

// An id without stock info gives zero shares, which AddQuotes takes as the sign to leave turnover
// at 0 instead of dividing by it.
Shares SharesOf(const std::vector<DemoStockInfo>& infos, int32_t id) {
  for (const DemoStockInfo& info : infos)
    if (info.id == id)
      return {info.totalShare, info.tradableShare};
  return {};
}

// The product of the backward factors (price before / reference) of the
// events up to the date.
double BackwardFactor(const std::vector<ExdividendEvent>& events, int32_t date) {
  double factor = 1;
  // Prices of 10 before and 8 as reference give 1.25; a later event of 12 and 10 makes it 1.5. An
  // event without two positive prices is skipped, which also avoids a division by zero.
  for (const ExdividendEvent& event : events)
    if (event.date <= date && event.priceBefore > 0 && event.referencePrice > 0)
      factor *= event.priceBefore / event.referencePrice;
  return factor;
}

// The records of one security on the dates, its bars walked once.
void AddQuotes(const DemoUniverse& universe, const DemoSecurity& security, const Shares& shares,
               const std::vector<int32_t>& dates, std::map<int32_t, std::vector<DayQuote>>& files) {
  if (!HasDailyBars(security)) {
    for (const int32_t date : dates)
      files[date].push_back({.securityId = security.id});
    return;
  }
  const std::vector<KLineBar> bars = DemoSecurityBars(universe, security);
  const std::vector<ExdividendEvent> events = DemoExdividendEvents(universe, security.id);
  // Holds only what carries over from date to date. Prices and daily volume are set on the copy
  // below, so none leak into the next date.
  DayQuote running{.securityId = security.id, .tradableShares = shares.tradable, .totalShares = shares.total};
  size_t next = 0;
  for (const int32_t date : dates) {
    // Also takes in the bars before the first date and those between two dates, so the running
    // figures cover the whole history and not just the dates with a file.
    for (; next < bars.size() && bars[next].date <= date; ++next) {
      const KLineBar& bar = bars[next];
      running.tradeDays = static_cast<int32_t>(next + 1);
      running.runningVolume += bar.volume;
      running.runningAmount += bar.amount;
      // In percent: 500 traded of 20000 tradable shares add 2.5.
      if (shares.tradable > 0)
        running.runningTurnover += bar.volume / shares.tradable * 100;
    }
    DayQuote quote = running;
    // Null until the first bar is reached; the quote then keeps its id and share counts but gets
    // no prices.
    const KLineBar* last = next > 0 ? &bars[next - 1] : nullptr;
    if (last && last->date == date) {
      quote.previousClose = last->previousClose;
      quote.open = last->open;
      quote.high = last->high;
      quote.low = last->low;
      quote.close = last->close;
      quote.volume = last->volume;
      quote.amount = last->amount;
      quote.turnover = shares.tradable > 0 ? last->volume / shares.tradable * 100 : 0;
    } else if (last) {  // halted: the last close stands, nothing traded
      quote.previousClose = quote.close = last->close;
    }
    quote.adjustedClose = static_cast<float>(quote.close * BackwardFactor(events, date));
    files[date].push_back(quote);
  }
}

}  // namespace

std::vector<int32_t> DemoDayQuoteDates(const DemoUniverse& universe) {
  const std::vector<int32_t>& all = universe.tradeDates;
  // If the halt date is not a trade date, the search ends at the end of the calendar and the
  // window below is empty; near the end it is cut to the dates left.
  const auto first = std::find(all.begin(), all.end(), DemoHaltDate(universe));
  std::vector<int32_t> dates(first, first + std::min<std::ptrdiff_t>(7, all.end() - first));
  // The two windows can overlap. A date listed twice would put two records of each security into
  // the same file.
  for (const int32_t date : DemoMoneyFlowDates(universe))
    if (std::find(dates.begin(), dates.end(), date) == dates.end())
      dates.push_back(date);
  return dates;
}

std::map<int32_t, std::vector<DayQuote>> DemoDayQuotes(const DemoUniverse& universe) {
  const std::vector<int32_t> dates = DemoDayQuoteDates(universe);
  const std::vector<DemoStockInfo> infos = DemoStockInfos(universe);
  std::map<int32_t, std::vector<DayQuote>> files;
  // With securities in the outer loop, every date's list comes out in universe order.
  for (const DemoSecurity& security : universe.securities)
    AddQuotes(universe, security, SharesOf(infos, security.id), dates, files);
  return files;
}

bool WriteDemoDayQuotes(const DemoUniverse& universe, const std::string& dataFolder, std::string& error) {
  for (const auto& [date, quotes] : DemoDayQuotes(universe)) {
    std::string bytes;
    for (const DayQuote& quote : quotes)
      bytes += EncodeDayQuote(quote);
    if (!WriteExFile(dataFolder, kDayQuoteFolder, date, kDayQuoteFolder, bytes)) {
      error = "cannot write the day quotes of " + std::to_string(date) + " into " + dataFolder;
      return false;
    }
  }
  return true;
}

}  // namespace Qn::Services
