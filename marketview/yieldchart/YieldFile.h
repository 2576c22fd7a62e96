#pragma once
// A money-market fund's daily yields (kind 30014, id: the fund): 24-byte
// records after the 20-byte head, {int32 not used, int32 date, float64 yield
// per 10,000 units, float64 seven-day annualised yield in percent}; kNoValue
// marks a missing value, and a NaN or an infinity reads as kNoValue. Points
// keep the file's order.
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace Qn::MarketView {

inline constexpr int32_t kYieldFileKind = 30014;
inline constexpr size_t kYieldRecordSize = 24;

struct YieldPoint {
  int32_t date = 0;
  std::array<double, 2> values{};  // [0] per 10,000 units, [1] seven-day yield
};

// The whole records of the file (head included); a record the file cuts
// short is dropped, so that no point dated 0 joins the series.
std::vector<YieldPoint> ParseYieldFile(std::string_view bytes);
// The fund's points; none when the file is missing or 20 bytes or shorter.
std::vector<YieldPoint> LoadYieldFile(int32_t fundId);

}  // namespace Qn::MarketView
