/*
 * Derives the last NAVs or incomes of each kind of fund, together with one earlier trade day's,
 * and packs them into fixed-size binary records. The Demo functions build plain structures, the
 * Encode functions turn them into bytes, and WriteDemoFundNav2Days joins the two and writes the
 * files. The later day comes first throughout. Funds without figures for both days are left out
 * instead of being filled with zeros.
 */
#include "services/DemoFundNav2Days.h"

#include "services/DataFileRecords.h"
#include "services/DemoDataFiles.h"
#include "services/DemoFundRecords.h"
#include "services/ExFileTree.h"
#include "services/RecordFields.h"

namespace Qn::Services {

namespace {

// Counted in trade days, not calendar days.
constexpr size_t kWeekDays = 5;

bool IsClosedEndFund(const DemoSecurity& security) { return IsFund(security) && !IsOpenEndFund(security); }

// The dates of a file: the last trade date and the one `apart` trade days before.
TwoDayNavFile FileDates(const DemoUniverse& universe, size_t apart) {
  // The calendar must hold more than `apart` dates. With ten dates and apart = 5 the earlier one
  // is at index 9 - 5 = 4.
  const std::vector<int32_t>& dates = universe.tradeDates;
  return {dates.back(), dates[dates.size() - 1 - apart], {}};
}

}  // namespace

std::vector<std::pair<const char*, int32_t>> DemoTwoDayNavKeys() {
  return {{"fund_nav_2days", kTwoDayNavFolder},
          {"fund_close_nav_2days", kCloseWeeklyNavFileId},
          {"fund_open_nav_2days", kOpenNavFileId},
          {"fund_currency_nav_2days", kCurrencyNavFileId}};
}

TwoDayNavFile DemoCloseNav2Days(const DemoUniverse& universe, bool weekly) {
  const size_t apart = weekly ? kWeekDays : 1;
  TwoDayNavFile file = FileDates(universe, apart);
  const size_t last = universe.tradeDates.size() - 1;
  // Closed-end funds have no NAV series of their own in the demo.
  const auto nav = [](int32_t id, size_t day) {
    return 0.9 + static_cast<double>(id % 10) / 100.0 + static_cast<double>(day % 250) / 1000.0;
  };
  for (const DemoSecurity& fund : universe.securities) {
    if (!IsClosedEndFund(fund))
      continue;
    const double first = nav(fund.id, last), second = nav(fund.id, last - apart);
    // The estimated growth is left at its default of 0, as the 28-byte layout does not store it.
    file.records.push_back({fund.id, static_cast<float>(first), first + 0.3, static_cast<float>(second), second + 0.3});
  }
  return file;
}

TwoDayNavFile DemoOpenNav2Days(const DemoUniverse& universe) {
  TwoDayNavFile file = FileDates(universe, 1);
  for (const DemoSecurity& fund : universe.securities) {
    if (!IsOpenEndFund(fund) || IsMoneyMarketFund(fund))
      continue;
    const std::vector<NavRecord> series = DemoNavRecords(universe, fund.id);
    // Two records are needed, both for the pair of NAVs and for the growth between them.
    if (series.size() < 2)
      continue;
    const NavRecord& first = series.back();
    const NavRecord& second = series[series.size() - 2];
    // The estimate made for the first day missed by -0.1, 0 or +0.1 points.
    const double estimate = (first.nav - second.nav) / second.nav + 0.001 * (fund.id % 3 - 1);
    file.records.push_back({fund.id, static_cast<float>(first.nav), first.second, static_cast<float>(second.nav),
                            second.second, static_cast<float>(estimate)});
  }
  return file;
}

TwoDayNavFile DemoCurrencyNav2Days(const DemoUniverse& universe) {
  TwoDayNavFile file = FileDates(universe, 1);
  for (const DemoSecurity& fund : universe.securities) {
    const std::vector<std::pair<int32_t, double>> gains = DemoFundGains(universe, fund.id);
    const size_t n = gains.size();
    // Securities are not tested for their kind here: one enters the file only if it has a
    // seven-day yield at both of its last two incomes. The second yield is asked for only when n >
    // 1, so passing the test below also proves that both incomes read there exist.
    const auto first = DemoSevenDayYield(gains, n - 1), second = n > 1 ? DemoSevenDayYield(gains, n - 2) : std::nullopt;
    if (!first || !second)
      continue;
    file.records.push_back({fund.id, static_cast<float>(gains[n - 1].second), *first,
                            static_cast<float>(gains[n - 2].second), *second});
  }
  return file;
}

bool DemoPurchaseSuspended(const DemoSecurity& fund) {
  // The kind is tested along with the id, so a money-market fund or a stock is not reported as
  // suspended, whatever its id.
  return IsOpenEndFund(fund) && !IsMoneyMarketFund(fund) && fund.id % 4 == 0;
}

std::vector<SellStatus> DemoSellStatuses(const DemoUniverse& universe) {
  std::vector<SellStatus> statuses;
  for (const DemoSecurity& fund : universe.securities)
    if (IsOpenEndFund(fund) && !IsMoneyMarketFund(fund))
      statuses.push_back(
          {fund.id, DemoPurchaseSuspended(fund) ? "暂停申购" : "开放申购", "开放赎回", "单日申购上限100万元"});
  return statuses;
}

std::string EncodeTwoDayNavFile(const TwoDayNavFile& file, TwoDayLayout layout) {
  const bool open = layout == TwoDayLayout::Open36;
  std::string bytes;
  // The order of the appends is the file layout and differs from the struct's order: the estimate,
  // last in the struct, is written between the two days. The fields take 4 + 4 + 8 + 4 + 8 = 28
  // bytes, and the estimate and the closing zeros bring the open layout to 36.
  for (const TwoDayNav& record : file.records) {
    AppendLittleEndian(bytes, record.securityId);
    AppendFloat(bytes, record.firstNav);
    AppendDouble(bytes, record.firstAccumulated);
    if (open)
      AppendFloat(bytes, record.estimatedGrowth);
    AppendFloat(bytes, record.secondNav);
    AppendDouble(bytes, record.secondAccumulated);
    if (open)
      AppendZeros(bytes, 4);
  }
  for (const int32_t value : {kTrailerKey, file.firstDate, file.secondDate})
    AppendLittleEndian(bytes, value);
  // The zeros pad the 12 bytes of key and dates to exactly one record, 12 + 16 = 28 or 12 + 24 =
  // 36, so the file length remains a multiple of the record size. The key, the largest int32,
  // keeps the trailer last in id order.
  AppendZeros(bytes, open ? 24 : 16);
  return bytes;
}

std::string EncodeSellStatus(const SellStatus& status) {
  std::string bytes;
  AppendLittleEndian(bytes, status.securityId);
  // The widths are part of the record format: with the 4-byte id they make 74 bytes, and a changed
  // width would shift every later record.
  AppendText(bytes, status.purchase, 15);
  AppendText(bytes, status.redemption, 15);
  AppendText(bytes, status.limits, 40);
  return bytes;
}

bool WriteDemoFundNav2Days(const DemoUniverse& universe, const std::string& dataFolder, std::string& error) {
  std::string statuses;
  for (const SellStatus& status : DemoSellStatuses(universe))
    statuses += EncodeSellStatus(status);
  // All four files are encoded before the first is written, so a write failure can leave some
  // files missing but does not interrupt the encoding.
  const struct {
    int32_t id;
    std::string records;
  } files[] = {
      {kCloseDailyNavFileId, EncodeTwoDayNavFile(DemoCloseNav2Days(universe, false), TwoDayLayout::Nav28)},
      {kCloseWeeklyNavFileId, EncodeTwoDayNavFile(DemoCloseNav2Days(universe, true), TwoDayLayout::Nav28)},
      {kOpenNavFileId, EncodeTwoDayNavFile(DemoOpenNav2Days(universe), TwoDayLayout::Open36)},
      {kCurrencyNavFileId, EncodeTwoDayNavFile(DemoCurrencyNav2Days(universe), TwoDayLayout::Nav28)},
  };
  for (const auto& file : files) {
    if (!WriteExFile(dataFolder, kTwoDayNavFolder, file.id, kTwoDayNavFolder, file.records)) {
      // Names the file that failed and stops; files already written stay. On success the error
      // text is not touched.
      error = "cannot write the two-day NAV file " + std::to_string(file.id);
      return false;
    }
  }
  if (!WriteExFile(dataFolder, kSellStatusFolder, kSellStatusFileId, kSellStatusFolder, statuses)) {
    error = "cannot write the fund sell status file";
    return false;
  }
  return true;
}

}  // namespace Qn::Services
