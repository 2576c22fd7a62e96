#pragma once
// B shares are valued in yuan at the exchange rates of two data files of
// kind 30007: id 30253 holds US dollar rates (Shanghai B shares), id 30254
// Hong Kong dollar rates (Shenzhen B shares). A file is downloaded at most
// once a server day; it is read again on every call. Without a usable file
// the default rate is taken.
#include <cstddef>
#include <cstdint>
#include <utility>

namespace Qn::Data {
class Security;
}

namespace Qn::AM {

#pragma pack(push, 1)
// One rate record behind the file's 20-byte head.
struct _AM_ExRate {
  static constexpr size_t kKeyOffset = 0;

  int32_t date;  // yyyymmdd, ascending
  double rate;   // yuan per unit of the foreign currency
};
#pragma pack(pop)
static_assert(sizeof(_AM_ExRate) == 12);

inline constexpr int kExRateFileKind = 30007;
inline constexpr int kShanghaiBRateFileId = 30253;
inline constexpr int kShenzhenBRateFileId = 30254;
inline constexpr double kDefaultShanghaiBRate = 6.84;
inline constexpr double kDefaultShenzhenBRate = 0.883;

// The server dates on which the Shanghai (first) and Shenzhen (second) rate
// files were last loaded; 0 before the first load.
using ExRateLoadDates = std::pair<int, int>;

// The process-wide load dates, which callers hand to every function that may
// convert a B-share price. The ledger uses them on the windows' thread only.
ExRateLoadDates& GetExRateLoadDates();

// The rate of the date: the record of the date or the nearest earlier one,
// the first record before the file's first date (or for date 0), the last
// on or after its last.
double GetShanghaiBRate(ExRateLoadDates& rateDates, int date);
double GetShenzhenBRate(ExRateLoadDates& rateDates, int date);

// A B share's price in yuan at the rate of the date: Shanghai's for a
// Shanghai B share, Shenzhen's for a Shenzhen one; any other price unchanged.
double ToYuan(Data::Security& security, double price, ExRateLoadDates& rateDates, int date);

}  // namespace Qn::AM
