#include "services/PricePath.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace Qn::Services {

namespace {

uint64_t Seed(const std::string& code, int32_t date) {
  uint64_t hash = 1469598103934665603ull;  // FNV-1a
  for (const char c : code + "/" + std::to_string(date)) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  return hash;
}

float Cents(double price) { return static_cast<float>(std::round(price * 100) / 100); }

}  // namespace

PricePath MakePricePath(const std::string& code, int32_t date) {
  std::mt19937_64 random(Seed(code, date));
  PricePath path;
  path.preClose = Cents(std::uniform_real_distribution<double>(5, 50)(random));
  std::normal_distribution<double> step(0, 0.002);
  std::uniform_int_distribution<int> lots(10, 500);
  const double floor = path.preClose * 0.9, ceiling = path.preClose * 1.1;
  double last = path.preClose, totalVolume = 0, totalAmount = 0;
  for (PathMinute& minute : path.minutes) {
    minute.open = Cents(last);
    const float close = Cents(std::clamp(last * (1 + step(random)), floor, ceiling));
    minute.close = close;
    minute.high = std::max(minute.open, close);
    minute.low = std::min(minute.open, close);
    minute.volume = lots(random) * 100.0;
    minute.amount = minute.volume * close;
    minute.totalVolume = totalVolume += minute.volume;
    minute.totalAmount = totalAmount += minute.amount;
    last = close;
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
  const PricePath path = MakePricePath(code, date);
  QuoteFields quote{};
  quote.code = code;
  quote.stamp = date % 10000 * 1000000 + time;
  quote.preClose = path.preClose;
  const int slot = SlotAt(time);
  float last = path.preClose;
  if (slot >= 0) {
    const PathMinute& now = path.minutes[slot];
    quote.open = path.minutes[0].open;
    quote.high = quote.open;
    quote.low = quote.open;
    for (int i = 0; i <= slot; ++i) {
      quote.high = std::max(quote.high, path.minutes[i].high);
      quote.low = std::min(quote.low, path.minutes[i].low);
    }
    quote.close = last = now.close;
    quote.volume = now.totalVolume;
    quote.amount = now.totalAmount;
  }
  for (int level = 0; level < 5; ++level) {
    quote.bidPrices[level] = Cents(last - 0.01 * (level + 1));
    quote.askPrices[level] = Cents(last + 0.01 * (level + 1));
    quote.bidVolumes[level] = static_cast<uint32_t>(100 * (level + 1) + (slot + 1) % 7 * 100);
    quote.askVolumes[level] = static_cast<uint32_t>(100 * (5 - level) + (slot + 1) % 5 * 100);
  }
  return quote;
}

}  // namespace Qn::Services
