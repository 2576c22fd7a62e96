#pragma once
// The records of price history: daily K-line bars, the day's quotes of all
// securities, and a security's intraday history of one date (the day
// snapshot, per-security data kind 0, and the per-minute records, kind 1).
#include <cstddef>
#include <cstdint>

namespace Qn::Data {

#pragma pack(push, 1)

// One daily bar. A price not above 0 is missing; amount / volume is the
// day's average price.
struct HisTradeData {
  static constexpr size_t kKeyOffset = 0;

  int32_t date;  // yyyymmdd, the key; bars ascend by date
  float previousClose;
  float open;
  float high;
  float low;
  float close;
  double volume;
  double amount;
  uint8_t reserved[8];  // not interpreted
};

// One security's quote of one trading day, keyed by security id.
struct DAY_HQ_ITEM {
  static constexpr size_t kKeyOffset = 0;

  int32_t securityId;
  uint8_t quote[92];  // not interpreted
};

// The day snapshot of one security.
struct HisTradeLatestDataOfaDayStruct {
  static constexpr size_t kKeyOffset = 0;

  int32_t key;
  int32_t date;           // yyyymmdd of the data
  float previousClose;    // the intraday chart's base price on a past date
  uint8_t snapshot[288];  // not interpreted
};

// One per-minute intraday record.
struct HisTradeDataCustomStruct {
  static constexpr size_t kKeyOffset = 0;

  int32_t key;
  uint8_t minute[32];  // not interpreted
};

#pragma pack(pop)

}  // namespace Qn::Data
