#pragma once
// What a market's quote thread is started with: its quote server address and
// the keys of its section of "data_market.ini" (System folder), each read as
// trimmed text, taken as a decimal number (0 when it is none) and clamped.
#include <cstdint>
#include <optional>

#include "platform/base/CString.h"

namespace Qn::Data {

struct MarketSettings {
  int32_t market = 0;
  CString url;
  int16_t quotation = 5;        // below 0: 5
  int32_t dealDetail = 1;
  int32_t timeoutMaxCount = 10; // below 0: 0
  int32_t resetMaxCount = 5;    // below 0: 0
  int32_t internal = 1;         // poll interval in seconds; below 0: 1
  int32_t delay = 30;           // below -1: -1
  int32_t open1 = 93000, close1 = 113000, open2 = 130000, close2 = 150000;  // hhmmss; below 0: the default
  int32_t before = 91500, before0 = 92500, beforeClose = 145500, last = 150500;
  int32_t lastDate = 0;         // yyyymmdd; below 1: today
  int32_t defence = 2;          // not clamped
};

// The market's settings; none when its `last` key is present and empty.
std::optional<MarketSettings> ReadMarketSettings(int32_t market, const CString& url);

}  // namespace Qn::Data
