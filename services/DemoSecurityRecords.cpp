/*
 * Makes up the per-security records of the demo and writes them into the data folder, together
 * with the ini file that names the file numbers. The record functions compute their results from
 * the universe and the security id alone, so repeated calls agree and no state is shared. Most of
 * them pick the kind of security by its id range and give an empty list for an id they do not
 * cover. The writer gathers the ids by kind, then passes the functions' encoded results to files
 * per date, per security or for many securities together.
 */
#include "services/DemoSecurityRecords.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "services/DataFileRecords.h"
#include "services/DemoBondInfo.h"
#include "services/DemoCollections.h"
#include "services/DemoCorporateActions.h"
#include "services/DemoDataFiles.h"
#include "services/DemoForecasts.h"
#include "services/DemoFundChartFiles.h"
#include "services/DemoFundListFiles.h"
#include "services/DemoFundNav2Days.h"
#include "services/DemoFundRecords.h"
#include "services/DemoMarket.h"
#include "services/DemoMissions.h"
#include "services/DemoPricingRecords.h"
#include "services/DemoSaleAgency.h"
#include "services/DemoStockInfo.h"
#include "services/ExFileTree.h"
#include "services/FileStore.h"

namespace Qn::Services {

// With 240 dates, 1/4 and `back` 2 give index 60 - 2 = 58; going back beyond the start stops at
// the first date. The calendar must not be empty, and with `back` 0 the numerator must be below
// the denominator.
int32_t DemoDateAt(const DemoUniverse& universe, size_t numerator, size_t denominator, size_t back) {
  const size_t index = universe.tradeDates.size() * numerator / denominator;
  return universe.tradeDates[index >= back ? index - back : 0];
}

namespace {

// The kind of a security is read from its id alone, so an id in range need not exist in the
// universe; callers that care also ask IsListed.
bool IsStockId(int32_t id) { return id >= 1000001 && id < 2000000; }
bool IsFundId(int32_t id) { return id >= 2000001 && id < 3000001; }
bool IsStockOrFundId(int32_t id) { return IsStockId(id) || IsFundId(id); }
bool IsBondId(int32_t id) { return id >= 3000001 && id < 4000000; }
bool IsIndexId(int32_t id) { return id >= 4000001 && id < 5000000; }

bool IsListed(const DemoUniverse& universe, int32_t id) {
  return std::any_of(universe.securities.begin(), universe.securities.end(),
                     [id](const DemoSecurity& security) { return security.id == id; });
}

// A null `wanted` takes every security. The ids come out ascending whatever the order of the
// universe, and DemoConstituents relies on that to pick the lowest ones.
std::vector<int32_t> SortedIds(const DemoUniverse& universe, bool (*wanted)(int32_t)) {
  std::vector<int32_t> ids;
  for (const DemoSecurity& security : universe.securities)
    if (!wanted || wanted(security.id)) ids.push_back(security.id);
  std::sort(ids.begin(), ids.end());
  return ids;
}

// The trading date at the fraction of the calendar, or `back` dates before it.

std::string Dated(const std::vector<int32_t>& dates, size_t size) {
  // Makes one record of `size` bytes per date, in the order given.
  std::string bytes;
  for (const int32_t date : dates) bytes += EncodeDatedRecord(date, size);
  return bytes;
}

std::string ExFileIni() {
  std::vector<std::pair<const char*, int32_t>> keys = {
      {"dir_30007", kBigFileFolder},
      {"event_excluding_dividend", kExdividendFileId},
      {"stock_right_issue", kRightsIssueFileId},
      {"security_latest_date", kLatestDateFileId},
      {"amount_flow", kMoneyFlowFolder},
      {"amount_flow_for_date", kDayMoneyFlowFolder},
      {"security_cookies", kCookieFolder},
      {"halt_data", kHaltFileKind},
      {"bond_cash_flow_data", kBondPeriodFolder},
      {"day_trade_data_hu_shen", kDayQuoteFolder},
      {"collection_samples_file", kCollectionSampleKind},
      {"sale_agency", kSaleAgencyFileId},
      {"stock_new_info", kStockNewInfoFileId},
      {"bond_new_info", kBondNewInfoFileId},
      {"institution_new_info", kInstitutionInfoFileId},
  };
  // The other demo modules supply their own keys. They are appended without a check for
  // duplicates, so a key must be named in one place.
  for (const auto& key : DemoFundExFileKeys()) keys.push_back(key);
  for (const auto& key : DemoMissionExFileKeys()) keys.push_back(key);
  for (const auto& key : DemoFundListExFileKeys()) keys.push_back(key);
  for (const auto& key : DemoTwoDayNavKeys()) keys.push_back(key);
  for (const auto& key : DemoForecastExFileKeys()) keys.push_back(key);
  std::string ini = "[exfiles]\r\n";
  for (const auto& [key, value] : keys) ini += std::string(key) + "=" + std::to_string(value) + "\r\n";
  return ini;
}

}  // namespace

std::vector<ExdividendEvent> DemoExdividendEvents(const DemoUniverse& universe, int32_t securityId) {
  // Funds have their own events and leave before the stock lookup, which would turn them away.
  if (IsFundId(securityId)) return DemoFundExdividendEvents(universe, securityId);
  const auto stock = std::find_if(universe.securities.begin(), universe.securities.end(),
                                  [securityId](const DemoSecurity& security) { return security.id == securityId; });
  if (!IsStockId(securityId) || stock == universe.securities.end()) return {};
  // The price before is the close of the stock's last bar before the date,
  // and the dividend, in whole fen, 3 % of it.
  const std::vector<KLineBar> bars = DemoSecurityBars(universe, *stock);
  std::vector<ExdividendEvent> events;
  for (size_t quarter = 1; quarter <= 3; ++quarter) {
    const int32_t date = DemoDateAt(universe, quarter, 4);
    // Finds the first bar on or after the date, which needs the bars in ascending order of date.
    // The bar before it is thus strictly earlier, even when the stock did not trade on the date
    // itself.
    const auto after = std::lower_bound(bars.begin(), bars.end(), date,
                                        [](const KLineBar& bar, int32_t day) { return bar.date < day; });
    // Without an earlier bar there is no price before, so the quarter is left out and a stock can
    // have fewer than three events. This also covers a stock without bars.
    if (after == bars.begin()) continue;
    const double before = std::prev(after)->close;
    // Three percent of the price in fen is the price times 3. A close of 9.00 gives 27 fen, a
    // dividend of 0.27 and a reference price of 8.73; the lower limit of one fen keeps cheap
    // stocks from paying nothing.
    const double dividend = std::max(1.0, std::round(before * 3)) / 100;
    events.push_back({date, before, before - dividend});
  }
  return events;
}

std::vector<ExdividendHint> DemoExdividendHints(const DemoUniverse& universe, int32_t securityId) {
  if (IsFundId(securityId)) return DemoFundExdividendHints(universe, securityId);
  const std::vector<ExdividendEvent> events = DemoExdividendEvents(universe, securityId);
  // The hint describes the second event, so a stock with fewer events gets none.
  if (events.size() < 2) return {};
  // The second event's dividend for ten shares: its fen per share are jiao per ten shares ("10派2.7元(含税)").
  const auto fen = static_cast<int>(std::lround((events[1].priceBefore - events[1].referencePrice) * 100));
  // The decimal is left out when it is zero: 27 fen become "2.7" and 30 become "3". Rounding above
  // matters because the difference of two doubles can fall just short of a whole fen.
  const std::string yuan = std::to_string(fen / 10) + (fen % 10 ? "." + std::to_string(fen % 10) : "");
  return {{events[1].date, 1, "10派" + yuan + "元(含税)"}};
}

std::vector<ShareTotals> DemoShareCapital(const DemoUniverse& universe, int32_t securityId) {
  if (!IsStockId(securityId) || !IsListed(universe, securityId)) return {};
  // Two records, the second with larger figures from the middle of the calendar on, so that a
  // reader must choose by date.
  return {{universe.tradeDates.front(), 1e9, 6e8}, {DemoDateAt(universe, 1, 2), 1.2e9, 9e8}};
}

std::vector<int32_t> DemoMoneyFlowDates(const DemoUniverse& universe) {
  // A calendar shorter than five dates is used whole, which keeps the iterator below from going
  // before its start.
  const size_t n = std::min<size_t>(5, universe.tradeDates.size());
  return {universe.tradeDates.end() - static_cast<std::ptrdiff_t>(n), universe.tradeDates.end()};
}

std::vector<MoneyFlowRecord> DemoMoneyFlow(const DemoUniverse& universe, int32_t securityId) {
  if (!IsStockId(securityId) || !IsListed(universe, securityId)) return {};
  std::vector<MoneyFlowRecord> flows;
  double buying = 0, selling = 0;
  const std::vector<int32_t> dates = DemoMoneyFlowDates(universe);
  for (size_t day = 0; day < dates.size(); ++day) {
    // Stock 1000003 buys 103 and sells 80 on the first day, then 113 and 85; the running sums
    // after the second day are 216 and 165.
    const double dayBuying = 100.0 + 10.0 * static_cast<double>(day) + securityId % 10;
    const double daySelling = 80.0 + 5.0 * static_cast<double>(day);
    buying += dayBuying;
    selling += daySelling;
    flows.push_back({dates[day], dayBuying, daySelling, buying, selling});
  }
  return flows;
}

std::vector<CookieRecord> DemoCookies(const DemoUniverse& universe, int32_t securityId) {
  if (!IsStockId(securityId) || !IsListed(universe, securityId)) return {};
  // Numbers the items by stock with room for ten each: 1000003 has 30 and 31.
  const int32_t item = (securityId % 1000) * 10;
  // The first item has -1 in place of a date. The second is dated on the last trading date but
  // one, so the calendar needs at least two dates.
  return {{-1, item, "公司简介"}, {universe.tradeDates[universe.tradeDates.size() - 2], item + 1, "业绩预告"}};
}

std::vector<BondPeriod> DemoBondPeriods(int32_t securityId) {
  // Every id in the bond range gets the same three records, listed or not, as there is no universe
  // here to look it up in.
  if (!IsBondId(securityId)) return {};
  return {{3.0, 20200101, 20221231, 20190101, 0, 1},
          {3.5, 20220101, 0, 20190101, 0, 1},
          {9.9, 20230101, 0, 20190101, 0, 0}};
}

std::vector<int32_t> DemoConstituents(const DemoUniverse& universe, int32_t indexId) {
  if (!IsIndexId(indexId) || !IsListed(universe, indexId)) return {};
  std::vector<int32_t> stocks = SortedIds(universe, IsStockId);
  // The minimum keeps resize from padding a short list with zero ids.
  stocks.resize(std::min<size_t>(stocks.size(), 10));
  return stocks;
}

bool WriteDemoSecurityRecords(const DemoUniverse& universe, const std::string& dataFolder, std::string& error) {
  // Set in advance so that each early return carries the reason; it is cleared at the end on
  // success.
  error = "cannot write the security records into " + dataFolder;
  // The check for an empty calendar comes first because the steps below take the last date and
  // index into the dates.
  if (universe.tradeDates.empty() || !WriteWholeFile(std::filesystem::path(dataFolder) / kExFileIniFile, ExFileIni()))
    return false;
  const std::vector<int32_t> all = SortedIds(universe, nullptr);
  const std::vector<int32_t> stocks = SortedIds(universe, IsStockId);
  const std::vector<int32_t> withDividends = SortedIds(universe, IsStockOrFundId);
  const std::vector<int32_t> bonds = SortedIds(universe, IsBondId);
  const std::vector<int32_t> indices = SortedIds(universe, IsIndexId);
  const int32_t lastDate = universe.tradeDates.back();
  // In ascending order, the later date last; the dated records below are written in this order.
  const std::vector<int32_t> recent = {DemoDateAt(universe, 1, 3), lastDate};

  std::string latest;
  for (const int32_t id : all)
    latest += EncodeLatestTradeDate(id, lastDate);
  if (!WriteExFile(dataFolder, kBigFileFolder, kLatestDateFileId, kBigFileFolder, latest))
    return false;
  for (const int32_t date : DemoMoneyFlowDates(universe)) {
    std::string day;
    // Turns the flows around, from one list per stock keyed by date to one file per date keyed by
    // stock id. The flow is taken by value so that its key can be replaced, and the ascending
    // stock ids give the file its order.
    for (const int32_t id : stocks)
      for (MoneyFlowRecord flow : DemoMoneyFlow(universe, id))
        if (flow.key == date) {
          flow.key = id;
          day += EncodeMoneyFlow(flow);
        }
    if (!WriteExFile(dataFolder, kDayMoneyFlowFolder, date, kDayMoneyFlowFolder, day)) return false;
  }

  // The chain stops at the first file group that cannot be written. The ids passed decide who gets
  // a file: dividend hints go to stocks and funds, bond periods to bonds, constituents to indices.
  const bool perSecurity =
      WritePerSecurity(dataFolder, kMoneyFlowFolder, stocks,
                       [&](int32_t id) { return Encoded(DemoMoneyFlow(universe, id), EncodeMoneyFlow); }) &&
      WritePerSecurity(dataFolder, kCookieFolder, stocks,
                       [&](int32_t id) { return Encoded(DemoCookies(universe, id), EncodeCookie); }) &&
      WritePerSecurity(dataFolder, kExdividendHintFolder, withDividends,
                       [&](int32_t id) { return Encoded(DemoExdividendHints(universe, id), EncodeExdividendHint); }) &&
      WritePerSecurity(dataFolder, kRepurchaseFolder, stocks, [&](int32_t) { return Dated(recent, 12); }) &&
      WritePerSecurity(dataFolder, kBondPeriodFolder, bonds,
                       [](int32_t id) { return Encoded(DemoBondPeriods(id), EncodeBondPeriod); }) &&
      WritePerSecurity(dataFolder, kBondAmountFolder, bonds, [&](int32_t) { return Dated(recent, 20); }) &&
      WritePerSecurity(dataFolder, kBondGeneralFolder, bonds, [&](int32_t) { return Dated({lastDate}, 44); }) &&
      WritePerSecurity(dataFolder, kConstituentFolder, indices,
                       [&](int32_t id) {
                         std::string bytes;
                         for (const int32_t stock : DemoConstituents(universe, id)) bytes += EncodeConstituent(stock);
                         return bytes;
                       }) &&
      WritePerSecurity(dataFolder, kSampleChangeFolder, indices,
                       [&](int32_t) { return EncodeSampleChange(recent[0]) + EncodeSampleChange(recent[1]); }) &&
      WritePerSecurity(dataFolder, kIndexSharesFolder, indices, [&](int32_t) {
        return EncodeIndexShares({recent[0], 5e10, 4e10}) + EncodeIndexShares({recent[1], 6e10, 4.5e10});
      });
  // Evaluated even when the chain above failed, as the two results are checked together
  // afterwards.
  const bool divided =
      WriteDivided(dataFolder, kBigFileFolder, kExdividendFileId, withDividends, 20,
                   [&](int32_t id) { return Encoded(DemoExdividendEvents(universe, id), EncodeExdividendEvent); }) &&
      WriteDivided(dataFolder, kBigFileFolder, kShareCapitalFileId, stocks, 36,
                   [&](int32_t id) { return Encoded(DemoShareCapital(universe, id), EncodeShareCapital); }) &&
      WriteDivided(dataFolder, kBigFileFolder, kEarningsFileId, stocks, 20, [&](int32_t) { return Dated({lastDate}, 20); }) &&
      WriteDemoCorporateActions(universe, dataFolder);
  // Files written before a failure stay in the folder; nothing is rolled back.
  if (!perSecurity || !divided) return false;
  error.clear();
  return true;
}

}  // namespace Qn::Services
