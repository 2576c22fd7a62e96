#pragma once
// The two small shared data files the quote panel reads directly: the latest
// NAV figures of every fund (kind 30007, id 30370) and the money-market
// yields (kind 30007, id 30373). Each file is a 20-byte head followed by
// fixed-size little-endian records. The byte forms take the whole file and
// never read past its end: an incomplete last record is dropped. Of two
// records with one fund id the first is kept.
#include <cstdint>
#include <string_view>
#include <unordered_map>

#include "platform/base/CString.h"

namespace Qn::MarketView {

inline constexpr int32_t kLatestNavFileId = 30370;   // of kind 30007
inline constexpr int32_t kMoneyYieldFileId = 30373;  // of kind 30007
inline constexpr size_t kLatestNavRecordSize = 30;
inline constexpr size_t kMoneyYieldRecordSize = 20;

// One fund's latest figures. A negative NAV in the file becomes the
// no-value (-DBL_MAX); shares are kept as read. For a money-market fund the
// unit NAV is the yield per 10,000 units.
struct LatestNav {
  int32_t fundId = 0;
  double unitNav = 0;
  double accumulatedNav = 0;
  double shares = 0;
  CString riskLevel;  // up to 10 bytes of GBK, read within the field
};

// One money-market fund's annualised yields in percent; -FLT_MAX in the
// file becomes the no-value (-DBL_MAX).
struct MoneyYield {
  int32_t fundId = 0;
  double yield7 = 0;
  double yield14 = 0;
  double yield21 = 0;
  double yield28 = 0;
};

using LatestNavMap = std::unordered_map<int32_t, LatestNav>;
using MoneyYieldMap = std::unordered_map<int32_t, MoneyYield>;

LatestNavMap ParseLatestNavFile(std::string_view bytes);
MoneyYieldMap ParseMoneyYieldFile(std::string_view bytes);

// The process-wide maps, each built from its file on first use and kept
// until the process ends; a file that cannot be opened gives an empty map.
// Null when the fund has no record.
const LatestNav* FindLatestNav(int32_t fundId);
const MoneyYield* FindMoneyYield(int32_t fundId);
// Empties both maps so that the next lookup reads the files again: tests and
// benchmarks start from cold maps with it; the program never calls it.
void ForgetFundLatestFiles();

}  // namespace Qn::MarketView
