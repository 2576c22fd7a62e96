#include "services/PricePath.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <deque>
#include <memory>
#include <mutex>
#include <random>
#include <unordered_map>
#include <utility>
#include <vector>

#include "services/DataFormats.h"
#include "services/DemoFundNavs.h"
#include "services/DemoMarket.h"
#include "services/DemoUniverse.h"

namespace Qn::Services {

namespace {

constexpr double kUnknownLevel = 10.0;  // a stock's level, for a code no universe lists
constexpr size_t kCachedDates = 3;      // the clock's day, the day before (a fault's), one more

// The day as the cache keeps it, about 2 KB: the minutes' opens, highs,
// lows and running sums follow from the closes and volumes.
struct DayPath {
  float preClose = 0, open = 0;
  float tick = 0.01f;  // the book's step
  std::array<float, kMinuteSlots> closes{};
  std::array<uint32_t, kMinuteSlots> volumes{};
  double amountScale = 0;  // a minute's amount over its volume times its close
};

double MinuteAmount(const DayPath& day, int slot) {
  return static_cast<double>(day.volumes[slot]) * day.closes[slot] * day.amountScale;
}

struct Listing {
  DemoUniverse universe;
  std::unordered_map<std::string, const DemoSecurity*> byCode;  // upper case

  const DemoSecurity* Find(std::string code) const {
    std::transform(code.begin(), code.end(), code.begin(), [](unsigned char c) { return std::toupper(c); });
    const auto found = byCode.find(code);
    return found == byCode.end() ? nullptr : found->second;
  }
};

// Never destroyed: the server's threads may still quote while the program ends.
const Listing& Listed() {
  static const Listing* const listing = [] {
    auto* made = new Listing{MakeDemoUniverse(kBenchmarkUniverse), {}};
    for (const DemoSecurity& security : made->universe.securities)
      made->byCode.emplace(security.code, &security);
    return made;
  }();
  return *listing;
}

uint64_t Seed(const std::string& code, int32_t date) {
  uint64_t hash = 1469598103934665603ull;  // FNV-1a
  for (const char c : code + "/" + std::to_string(date)) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  return hash;
}

// In [0, 1), from the engine's raw output (the distributions differ between libraries).
double Uniform(std::mt19937_64& random) { return static_cast<double>(random() >> 11) * 0x1p-53; }

// A day on which nothing trades: every price at the last close.
KLineBar StillDay(int32_t date, double price) {
  const auto at = static_cast<float>(price);
  return {date, at, at, at, at, at, 0, 0};
}

// The security's bar of the date, or a still day at its last price.
KLineBar DayOf(const DemoUniverse& universe, const DemoSecurity& security, int32_t date) {
  if (!HasDailyBars(security)) {
    const std::vector<DemoFundNav> navs = DemoFundNavSeries(universe, security.id);
    const DemoFundNav* nav = DemoNavAt(navs, date - 1);  // the NAV published before the date
    return StillDay(date, nav ? nav->nav : navs.empty() ? kUnknownLevel : navs.front().nav);
  }
  const std::vector<KLineBar> bars = DemoSecurityBars(universe, security, date);
  const auto after =
      std::upper_bound(bars.begin(), bars.end(), date, [](int32_t d, const KLineBar& bar) { return d < bar.date; });
  if (after == bars.begin())
    return StillDay(date, bars.empty() ? kUnknownLevel : bars.front().previousClose);
  const KLineBar& last = *(after - 1);
  return last.date == date ? last : StillDay(date, last.close);
}

// The closes: straight legs from the open to the day's high and low (reached
// at two slots drawn in either order) and on to the close, each leg with a
// bridge of noise that vanishes at its ends, kept within the high and low.
void DrawCloses(const KLineBar& bar, std::mt19937_64& random, DayPath& day) {
  const int first = static_cast<int>(random() % (kMinuteSlots - 1));
  int second = static_cast<int>(random() % (kMinuteSlots - 2));
  if (second >= first)
    ++second;
  const bool highFirst = (random() & 1) != 0;
  const struct {
    int slot;
    float price;
  } knots[] = {{-1, bar.open},
               {std::min(first, second), highFirst ? bar.high : bar.low},
               {std::max(first, second), highFirst ? bar.low : bar.high},
               {kMinuteSlots - 1, bar.close}};
  const double noise = (static_cast<double>(bar.high) - bar.low) * 0.06;
  std::array<double, kMinuteSlots + 1> walk{};
  for (size_t k = 0; k + 1 < std::size(knots); ++k) {
    const auto& from = knots[k];
    const auto& to = knots[k + 1];
    const int n = to.slot - from.slot;
    for (int j = 1; j <= n; ++j)
      walk[j] = walk[j - 1] + (2 * Uniform(random) - 1) * noise;
    for (int j = 1; j < n; ++j) {
      const double part = static_cast<double>(j) / n;
      const double price = from.price + (to.price - from.price) * part + walk[j] - walk[n] * part;
      day.closes[from.slot + j] = static_cast<float>(std::clamp(price, static_cast<double>(bar.low),
                                                                static_cast<double>(bar.high)));
    }
    day.closes[to.slot] = to.price;
  }
}

// The volumes: the bar's in whole lots, heavier near the open and the close;
// the amounts scaled so that they sum to the bar's.
void DrawVolumes(const KLineBar& bar, std::mt19937_64& random, DayPath& day) {
  std::array<double, kMinuteSlots> weights{};
  double sum = 0;
  for (int slot = 0; slot < kMinuteSlots; ++slot) {
    const double edge = (slot - kMinuteSlots / 2) / (kMinuteSlots / 2.0);
    sum += weights[slot] = (1 + 1.5 * edge * edge) * (0.5 + Uniform(random));
  }
  const auto total = static_cast<uint32_t>(bar.volume);
  double cumulative = 0, valued = 0;
  uint32_t before = 0;
  for (int slot = 0; slot < kMinuteSlots; ++slot) {
    cumulative += weights[slot];
    const uint32_t upTo = slot == kMinuteSlots - 1
                              ? total
                              : std::min(total, static_cast<uint32_t>(std::round(total * cumulative / sum / 100)) * 100);
    day.volumes[slot] = upTo - before;
    before = upTo;
    valued += static_cast<double>(day.volumes[slot]) * day.closes[slot];
  }
  day.amountScale = valued > 0 ? bar.amount / valued : 0;
}

DayPath MakeDay(const std::string& code, const KLineBar& bar, float tick) {
  DayPath day;
  day.preClose = bar.previousClose;
  day.open = bar.open;
  day.tick = tick;
  if (bar.volume <= 0) {
    day.closes.fill(bar.close);
    return day;
  }
  std::mt19937_64 random(Seed(code, bar.date));
  DrawCloses(bar, random, day);
  DrawVolumes(bar, random, day);
  return day;
}

// The days of the newest few dates, by security id.
class DayCache {
 public:
  std::shared_ptr<const DayPath> Find(int32_t securityId, int32_t date) {
    const std::lock_guard guard(m_lock);
    for (const auto& [cached, days] : m_dates)
      if (cached == date) {
        const auto found = days.find(securityId);
        return found == days.end() ? nullptr : found->second;
      }
    return nullptr;
  }

  // The day kept for the security and date: this one, or one that another thread kept first.
  std::shared_ptr<const DayPath> Keep(int32_t securityId, int32_t date, DayPath day) {
    auto made = std::make_shared<const DayPath>(std::move(day));
    const std::lock_guard guard(m_lock);
    auto bucket = std::find_if(m_dates.begin(), m_dates.end(), [date](const auto& entry) { return entry.first == date; });
    if (bucket == m_dates.end()) {
      if (m_dates.size() == kCachedDates)
        m_dates.pop_front();
      bucket = m_dates.insert(m_dates.end(), {date, {}});
    }
    return bucket->second.emplace(securityId, std::move(made)).first->second;
  }

 private:
  std::mutex m_lock;
  std::deque<std::pair<int32_t, std::unordered_map<int32_t, std::shared_ptr<const DayPath>>>> m_dates;
};

std::shared_ptr<const DayPath> DayPathOf(const std::string& code, int32_t date) {
  const Listing& listing = Listed();
  const DemoSecurity* security = listing.Find(code);
  if (!security)
    return std::make_shared<const DayPath>(MakeDay(code, StillDay(date, kUnknownLevel), 0.01f));
  static DayCache* const cache = new DayCache;  // never destroyed, as the listing
  if (auto kept = cache->Find(security->id, date))
    return kept;
  const float tick = IsFund(*security) || IsBond(*security) ? 0.001f : 0.01f;
  return cache->Keep(security->id, date, MakeDay(security->code, DayOf(listing.universe, *security, date), tick));
}

}  // namespace

PricePath MakePricePath(const std::string& code, int32_t date) {
  const std::shared_ptr<const DayPath> day = DayPathOf(code, date);
  PricePath path;
  path.preClose = day->preClose;
  float last = day->open;
  double totalVolume = 0, totalAmount = 0;
  for (int slot = 0; slot < kMinuteSlots; ++slot) {
    PathMinute& minute = path.minutes[slot];
    minute.open = last;
    minute.close = day->closes[slot];
    minute.high = std::max(minute.open, minute.close);
    minute.low = std::min(minute.open, minute.close);
    minute.volume = day->volumes[slot];
    minute.amount = MinuteAmount(*day, slot);
    minute.totalVolume = totalVolume += minute.volume;
    minute.totalAmount = totalAmount += minute.amount;
    last = minute.close;
  }
  return path;
}

int SlotAt(int32_t time) {
  const int minutes = time / 10000 * 60 + time / 100 % 100;
  if (minutes < 9 * 60 + 30)
    return -1;
  if (minutes <= 11 * 60 + 30)
    return minutes - (9 * 60 + 30);
  if (minutes <= 13 * 60)
    return 120;
  return std::min(120 + minutes - 13 * 60, kMinuteSlots - 1);
}

int32_t SlotTime(int slot) {
  const int minutes = slot <= 120 ? 9 * 60 + 30 + slot : 13 * 60 + slot - 120;
  return minutes / 60 * 10000 + minutes % 60 * 100;
}

QuoteFields QuoteAt(const std::string& code, int32_t date, int32_t time) {
  const std::shared_ptr<const DayPath> day = DayPathOf(code, date);
  QuoteFields quote{};
  quote.code = code;
  quote.stamp = date % 10000 * 1000000 + time;
  quote.preClose = day->preClose;
  const int slot = SlotAt(time);
  float last = day->preClose;
  if (slot >= 0) {
    quote.open = quote.high = quote.low = day->open;
    double volume = 0, amount = 0;
    for (int i = 0; i <= slot; ++i) {
      quote.high = std::max(quote.high, day->closes[i]);
      quote.low = std::min(quote.low, day->closes[i]);
      volume += day->volumes[i];
      amount += MinuteAmount(*day, i);
    }
    quote.close = last = day->closes[slot];
    quote.volume = volume;
    quote.amount = amount;
  }
  // The book on the tick's grid around the last price.
  const double tick = day->tick, at = std::round(last / tick) * tick;
  for (int level = 0; level < 5; ++level) {
    quote.bidPrices[level] = static_cast<float>(at - tick * (level + 1));
    quote.askPrices[level] = static_cast<float>(at + tick * (level + 1));
    quote.bidVolumes[level] = static_cast<uint32_t>(100 * (level + 1) + (slot + 1) % 7 * 100);
    quote.askVolumes[level] = static_cast<uint32_t>(100 * (5 - level) + (slot + 1) % 5 * 100);
  }
  return quote;
}

}  // namespace Qn::Services
