#include "services/DemoHistory.h"

#include <vector>

#include "services/DemoHalts.h"
#include "services/DemoMarket.h"
#include "services/ExFileTree.h"

namespace Qn::Services {

namespace {

// The bar's price at step k of n: straight legs from the open to the high
// (at n / 3), to the low (at 2n / 3) and to the close (at n - 1).
double PathPrice(const KLineBar& bar, size_t k, size_t n) {
  const double corners[] = {bar.open, bar.high, bar.low, bar.close};
  const size_t at[] = {0, n / 3, 2 * n / 3, n - 1};
  size_t leg = 0;
  while (leg < 2 && k > at[leg + 1])
    ++leg;
  const double part = static_cast<double>(k - at[leg]) / static_cast<double>(at[leg + 1] - at[leg]);
  return corners[leg] + (corners[leg + 1] - corners[leg]) * part;
}

// hhmmss of deal k: every 12 minutes from 09:30 in the morning, from 13:00 after noon.
int32_t DealTime(size_t k, size_t n) {
  const size_t half = n / 2;
  const int32_t start = k < half ? 9 * 60 + 30 : 13 * 60;
  const auto minute = static_cast<int32_t>(start + 12 * (k < half ? k : k - half));
  return minute / 60 * 10000 + minute % 60 * 100;
}

}  // namespace

std::string DemoDeals(const KLineBar& bar) {
  const size_t n = kDealsPerDay;
  std::vector<double> prices(n);
  double weights = 0;
  for (size_t k = 0; k < n; ++k) {
    prices[k] = PathPrice(bar, k, n);
    weights += prices[k];
  }
  std::string bytes;
  double volume = 0, amount = 0;
  for (size_t k = 0; k < n; ++k) {
    volume += bar.volume / static_cast<double>(n);
    amount += bar.amount * prices[k] / weights;
    bytes += EncodeDeal({DealTime(k, n), static_cast<float>(prices[k]), volume, amount});
  }
  return bytes;
}

bool WriteDemoCalendars(const DemoUniverse& universe, const std::string& dataFolder, std::string& error) {
  for (const DemoSecurity& security : universe.securities) {
    if (!HasDailyBars(security))  // the reference indices among them
      continue;
    const std::string calendar = EncodeDateList(DemoOwnTradeDates(universe, security.id));
    if (!WriteExFile(dataFolder, kTradeDateFileKind, security.id, kTradeDateFileKind, calendar)) {
      error = "cannot write the trade-date calendar of " + std::to_string(security.id) + " into " + dataFolder;
      return false;
    }
  }
  return true;
}

}  // namespace Qn::Services
