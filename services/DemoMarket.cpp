#include "services/DemoMarket.h"

#include <random>

#include "services/DemoHalts.h"
#include "services/DemoHistory.h"
#include "services/ExFileTree.h"
#include "services/IntradayFiles.h"
#include "services/KLineFiles.h"
#include "services/XmlDocuments.h"

namespace Qn::Services {

namespace {

constexpr uint32_t kMarketSeed = 20240102;

// A step of at most 2% either way, from the engine's raw output only (the
// standard distributions differ between libraries).
double Step(std::mt19937& random) { return 1.0 + (static_cast<double>(random() % 4001) - 2000.0) / 100000.0; }

double StartPrice(int32_t securityId) {
  if (securityId >= 4000001)
    return 3000.0;  // an index's points
  if (securityId >= 3000001)
    return 100.0;  // a bond's face value
  if (securityId >= 2000001)
    return 1.0;  // a fund's unit value
  return 10.0;
}

std::string Concat(const std::vector<std::string>& records) {
  std::string bytes;
  for (const std::string& record : records)
    bytes += record;
  return bytes;
}

std::string MinuteBars(std::mt19937& random, float open) {
  std::vector<std::string> minutes;
  float last = open;
  for (size_t i = 0; i < kMinutesPerDay; ++i) {
    // 09:31 to 11:30, then 13:01 to 15:00.
    const int32_t minute = static_cast<int32_t>(i < 120 ? 9 * 60 + 31 + i : 13 * 60 + 1 + (i - 120));
    const float close = static_cast<float>(last * (1.0 + (Step(random) - 1.0) / 10.0));
    const double volume = 1000.0 * (1 + random() % 100);
    minutes.push_back(EncodeMinuteBar({minute / 60 * 100 + minute % 60, last, std::max(last, close),
                                       std::min(last, close), close, volume, volume * close}));
    last = close;
  }
  return Concat(minutes);
}

bool WriteIntraday(int32_t securityId, const std::vector<KLineBar>& bars, const std::string& folder) {
  std::mt19937 random(kMarketSeed ^ static_cast<uint32_t>(securityId) ^ 0x5A5Au);
  std::vector<int32_t> dates;
  for (size_t i = bars.size() - std::min(bars.size(), kIntradayDays); i < bars.size(); ++i) {
    const KLineBar& bar = bars[i];
    dates.push_back(bar.date);
    if (!WriteIntradayFile(folder, securityId, bar.date, IntradayKind::kDeals, DemoDeals(bar)) ||
        !WriteIntradayFile(folder, securityId, bar.date, IntradayKind::kDaySnapshot,
                           EncodeDaySnapshot({securityId, bar.date, bar.previousClose})) ||
        !WriteIntradayFile(folder, securityId, bar.date, IntradayKind::kMinutes, MinuteBars(random, bar.open)))
      return false;
  }
  return WriteIntradayIndex(folder, securityId, dates);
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
  std::mt19937 random(kMarketSeed ^ static_cast<uint32_t>(securityId));
  std::vector<KLineBar> bars;
  bars.reserve(dates.size());
  double close = StartPrice(securityId);
  for (const int32_t date : dates) {
    const double open = close * Step(random);
    const double next = open * Step(random);
    const double high = std::max(open, next) * (1.0 + static_cast<double>(random() % 1000) / 100000.0);
    const double low = std::min(open, next) * (1.0 - static_cast<double>(random() % 1000) / 100000.0);
    const double volume = 10000.0 * (1 + random() % 1000);
    bars.push_back({date, static_cast<float>(close), static_cast<float>(open), static_cast<float>(high),
                    static_cast<float>(low), static_cast<float>(next), volume, volume * (open + next) / 2});
    close = next;
  }
  return bars;
}

bool WriteDemoMarket(const DemoUniverse& universe, const std::string& dataFolder, std::string& error) {
  for (const DemoSecurity& security : universe.securities) {
    if (!HasDailyBars(security))
      continue;
    const std::vector<KLineBar> bars = DemoBars(security.id, DemoOwnTradeDates(universe, security.id));
    std::string bytes;
    for (const KLineBar& bar : bars)
      bytes += EncodeKLineBar(bar);
    if (!WriteKLineFile(dataFolder, security.id, Stamp(bytes), bars)) {
      error = "cannot write the daily bars of " + std::to_string(security.id) + " into " + dataFolder;
      return false;
    }
    for (const int32_t intraday : kIntradaySecurities)
      if (intraday == security.id && !WriteIntraday(security.id, bars, dataFolder)) {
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
