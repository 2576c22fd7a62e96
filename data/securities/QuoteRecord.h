#pragma once
// The 132-byte quote record of the quote service ("t=curReals",
// "t=customReals"), little-endian: the code with suffix (12 bytes, at most
// 11 count), MMDDhhmmss, pre-close, open, high, low, close (floats),
// cumulative volume and amount (doubles), five bid and five ask prices
// (floats), five bid and five ask volumes (uint32).
#include <array>
#include <cstdint>

#include "platform/base/CString.h"

namespace Qn::Data {

struct QuoteRecord {
  static constexpr int kSize = 132;

  CString code;
  int32_t stamp;  // MMDDhhmmss
  float preClose, open, high, low, close;
  double volume, amount;
  std::array<float, 5> bidPrices, askPrices;
  std::array<uint32_t, 5> bidVolumes, askVolumes;

  int MonthDay() const { return stamp / 1000000; }
  int TimeOfDay() const { return stamp % 1000000; }
};

// Decodes the record at `data` (kSize bytes).
QuoteRecord DecodeQuoteRecord(const unsigned char* data);

// Applies a quote reply: every record whose code and day fit; unknown codes
// and other days are skipped with their log lines. A body that is no whole
// number of records is refused whole. `contextId` names the security of a
// single-security request (INT_MIN for a list), which gets DATA_TICK.
bool ApplyQuoteReply(const unsigned char* body, int length, int32_t contextId);

}  // namespace Qn::Data
