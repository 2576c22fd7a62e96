#pragma once
// The demo universe's two-day NAV files and the purchase and redemption
// status file. All two-day files lie in the folder "data_exfile.ini" names
// "fund_nav_2days": the closed-end funds' daily file (fixed id 30245) and
// weekly file ("fund_close_nav_2days"), the open-end funds' file
// ("fund_open_nav_2days") and the money-market funds' file
// ("fund_currency_nav_2days"). Each holds one record per fund in id order
// and a trailer {int32 INT32_MAX, first date, second date, zeros}; the first
// day is the later one. Closed-end and money-market records take 28 bytes
// {id, float NAV, double accumulated NAV, float NAV, double accumulated NAV}
// (money-market funds: income per 10,000 units and seven-day yield in
// percent), open-end records 36 {id, float NAV, double accumulated NAV,
// float growth estimated for the first day, float NAV, double accumulated
// NAV, 4 zero bytes}. The status file (id 30315 in folder 30007) holds
// 74-byte records {id, 15-, 15- and 40-byte CP936 texts, zero-padded}.
//
// Open-end NAVs are the demo NAV series' last two (or, weekly, five apart)
// trade dates; money-market figures come from the demo incomes.
#include <climits>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "services/DemoUniverse.h"

namespace Qn::Services {

inline constexpr int32_t kTwoDayNavFolder = 30244;      // "fund_nav_2days"
inline constexpr int32_t kCloseDailyNavFileId = 30245;  // fixed by the terminal
inline constexpr int32_t kCloseWeeklyNavFileId = 30246;  // "fund_close_nav_2days"
inline constexpr int32_t kOpenNavFileId = 30247;         // "fund_open_nav_2days"
inline constexpr int32_t kCurrencyNavFileId = 30249;     // "fund_currency_nav_2days"
inline constexpr int32_t kSellStatusFolder = 30007;
inline constexpr int32_t kSellStatusFileId = 30315;
inline constexpr int32_t kTrailerKey = INT32_MAX;

struct TwoDayNav {
  int32_t securityId = 0;
  float firstNav = 0;
  double firstAccumulated = 0;
  float secondNav = 0;
  double secondAccumulated = 0;
  float estimatedGrowth = 0;  // the open-end layout only
};
struct TwoDayNavFile {
  int32_t firstDate = 0;
  int32_t secondDate = 0;
  std::vector<TwoDayNav> records;
};
struct SellStatus {
  int32_t securityId = 0;
  std::string purchase, redemption, limits;  // UTF-8
};

// The keys of "data_exfile.ini" with their values in the demo.
std::vector<std::pair<const char*, int32_t>> DemoTwoDayNavKeys();

TwoDayNavFile DemoCloseNav2Days(const DemoUniverse& universe, bool weekly);
TwoDayNavFile DemoOpenNav2Days(const DemoUniverse& universe);
TwoDayNavFile DemoCurrencyNav2Days(const DemoUniverse& universe);
std::vector<SellStatus> DemoSellStatuses(const DemoUniverse& universe);
// Whether the sell status of an open-end fund (not a money-market one)
// suspends purchases: every fourth fund by id, so that most take them. The
// calculation service's 是否可申购 says the same.
bool DemoPurchaseSuspended(const DemoSecurity& fund);

// A file's records and trailer in the 28-byte layout, or the 36-byte one.
enum class TwoDayLayout { Nav28, Open36 };
std::string EncodeTwoDayNavFile(const TwoDayNavFile& file, TwoDayLayout layout);
std::string EncodeSellStatus(const SellStatus& status);

bool WriteDemoFundNav2Days(const DemoUniverse& universe, const std::string& dataFolder, std::string& error);

}  // namespace Qn::Services
