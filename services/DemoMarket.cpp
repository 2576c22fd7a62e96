#include "services/DemoMarket.h"

#include <algorithm>
#include <random>

#include "services/ClockTradeDays.h"
#include "services/DemoFundNavs.h"
#include "services/DemoHalts.h"
#include "services/DemoHistory.h"
#include "services/ExFileTree.h"
#include "services/IntradayFiles.h"
#include "services/KLineFiles.h"
#include "services/PricePath.h"
#include "services/XmlDocuments.h"

namespace Qn::Services {

namespace {

constexpr uint32_t kMarketSeed = 20240102;

// A step of at most 2% either way, from the engine's raw output only (the
// standard distributions differ between libraries).
double Step(std::mt19937& random) { return 1.0 + (static_cast<double>(random() % 4001) - 2000.0) / 100000.0; }

constexpr double kFaceValue = 100.0;

double StartPrice(int32_t securityId) {
  if (securityId >= kCompositeIndexId)
    return 3000.0;  // an index's points
  if (IsBond(DemoSecurity{.id = securityId}))
    return kFaceValue;
  if (securityId >= 2000001)
    return 1.0;  // a fund's unit value
  return 10.0;
}

// A bond's steps are a tenth of a share's, and each close gives back a tenth
// of its distance from the face value: the walk stays within about 4 yuan of
// 100, and a day moves it less than 1 %.
constexpr double kBondStepShare = 0.1;
constexpr double kBondPullToPar = 0.1;

// The bars along the dates. Without NAVs a walk of two steps a day (to the
// open, to the close), a bond's drawn to its face value; an exchange fund's
// close stays within 1 % of its NAV current on the date, as arbitrage keeps
// it, and its open within 0.5 % of the last close.
std::vector<KLineBar> Bars(int32_t securityId, const std::vector<int32_t>& dates, const std::vector<DemoFundNav>& navs) {
  std::mt19937 random(kMarketSeed ^ static_cast<uint32_t>(securityId));
  std::vector<KLineBar> bars;
  bars.reserve(dates.size());
  const bool bond = IsBond(DemoSecurity{.id = securityId});
  double close = StartPrice(securityId);
  for (const int32_t date : dates) {
    const DemoFundNav* nav = DemoNavAt(navs, date);
    double open = 0, next = 0;
    if (nav) {
      open = close * (1.0 + (Step(random) - 1.0) / 4);
      next = nav->nav * (1.0 + (Step(random) - 1.0) / 2);
    } else if (bond) {
      open = close * (1.0 + (Step(random) - 1.0) * kBondStepShare);
      next = open * (1.0 + (Step(random) - 1.0) * kBondStepShare) + (kFaceValue - open) * kBondPullToPar;
    } else {
      open = close * Step(random);
      next = open * Step(random);
    }
    const double high = std::max(open, next) * (1.0 + static_cast<double>(random() % 1000) / 100000.0);
    const double low = std::min(open, next) * (1.0 - static_cast<double>(random() % 1000) / 100000.0);
    const double volume = 10000.0 * (1 + random() % 1000);
    bars.push_back({date, static_cast<float>(close), static_cast<float>(open), static_cast<float>(high),
                    static_cast<float>(low), static_cast<float>(next), volume, volume * (open + next) / 2});
    close = next;
  }
  return bars;
}

// The minute file's bars from the day's price path: 09:31 to 11:30 and
// 13:01 to 15:00, the first taking in the opening slot of 09:30.
std::string MinuteBars(const std::string& code, int32_t date) {
  const PricePath path = MakePricePath(code, date);
  std::string minutes;
  for (int slot = 1; slot < kMinuteSlots; ++slot) {
    const PathMinute& at = path.minutes[slot];
    const int32_t time = SlotTime(slot);
    MinuteBar bar{time / 100, at.open, at.high, at.low, at.close, at.volume, at.amount};
    if (slot == 1) {
      const PathMinute& opening = path.minutes[0];
      bar.open = opening.open;
      bar.high = std::max(bar.high, opening.high);
      bar.low = std::min(bar.low, opening.low);
      bar.volume += opening.volume;
      bar.amount += opening.amount;
    }
    minutes += EncodeMinuteBar(bar);
  }
  return minutes;
}

bool WriteIntraday(const DemoSecurity& security, const std::vector<KLineBar>& bars, const std::string& folder) {
  std::vector<int32_t> dates;
  for (size_t i = bars.size() - std::min(bars.size(), kIntradayDays); i < bars.size(); ++i) {
    const KLineBar& bar = bars[i];
    dates.push_back(bar.date);
    if (!WriteIntradayFile(folder, security.id, bar.date, IntradayKind::kDeals, DemoDeals(bar)) ||
        !WriteIntradayFile(folder, security.id, bar.date, IntradayKind::kDaySnapshot,
                           EncodeDaySnapshot({security.id, bar.date, bar.previousClose})) ||
        !WriteIntradayFile(folder, security.id, bar.date, IntradayKind::kMinutes, MinuteBars(security.code, bar.date)))
      return false;
  }
  return WriteIntradayIndex(folder, security.id, dates);
}

std::string PageDocument(const std::string& comment, int32_t code) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + comment + "<page code=\"" + std::to_string(code) +
         "\"><title>demo</title></page>\n";
}

bool WriteDocuments(const std::string& folder) {
  struct Entry {
    int32_t menu, code;
    std::string comment;
  };
  const Entry entries[] = {
      {kXmlMenu, 1, "<!-- 3 -->\n"},
      {kXmlMenu, 2, "<!--12-->\n<!-- 99 -->\n"},
      {kXmlMenu, kXmlWithoutComment, ""},
      {kXmlMenu, kXmlUnclosedComment, "<!-- 7\n-->\n<!-- 8 -->\n"},
      {kOtherXmlMenu, 1, "<!-- 1 -->\n"},
  };
  for (const Entry& entry : entries)
    if (!WriteXmlDocument(folder, entry.menu, entry.code, PageDocument(entry.comment, entry.code)))
      return false;
  return true;
}

}  // namespace

bool HasDailyBars(const DemoSecurity& security) { return security.bourseId == kShanghaiBourse ||
                                                         security.bourseId == kShenzhenBourse; }

std::vector<KLineBar> DemoBars(int32_t securityId, const std::vector<int32_t>& dates) {
  return Bars(securityId, dates, {});
}

std::vector<KLineBar> DemoSecurityBars(const DemoUniverse& universe, const DemoSecurity& security, int32_t through) {
  if (!HasDailyBars(security))
    return {};
  std::vector<int32_t> dates = DemoOwnTradeDates(universe, security.id);
  if (!universe.tradeDates.empty())
    for (int32_t date = NextClockTradeDay(universe.tradeDates.back()); date <= through; date = NextClockTradeDay(date))
      dates.push_back(date);
  return Bars(security.id, dates, IsExchangeFund(security) ? DemoFundNavSeries(universe, security.id)
                                                           : std::vector<DemoFundNav>{});
}

bool WriteDemoMarket(const DemoUniverse& universe, const std::string& dataFolder, std::string& error) {
  for (const DemoSecurity& security : universe.securities) {
    if (!HasDailyBars(security))
      continue;
    const std::vector<KLineBar> bars = DemoSecurityBars(universe, security);
    std::string bytes;
    for (const KLineBar& bar : bars)
      bytes += EncodeKLineBar(bar);
    if (!WriteKLineFile(dataFolder, security.id, Stamp(bytes), bars)) {
      error = "cannot write the daily bars of " + std::to_string(security.id) + " into " + dataFolder;
      return false;
    }
    for (const int32_t intraday : kIntradaySecurities)
      if (intraday == security.id && !WriteIntraday(security, bars, dataFolder)) {
        error = "cannot write the intraday history of " + std::to_string(security.id) + " into " + dataFolder;
        return false;
      }
  }
  if (!WriteDocuments(dataFolder)) {
    error = "cannot write the XML documents into " + dataFolder;
    return false;
  }
  return true;
}

}  // namespace Qn::Services
