

/*
 * Creates the demo's securities and trade calendar, and writes everything derived from them into a
 * data folder. A fixed table of kinds comes first, then generated stocks and funds bring the
 * universe up to the requested size; one seeded random engine and one set of used codes run
 * through both, so the order of draws decides the codes. The result is sorted by id, which the
 * share-class helper relies on to place its new fund. Writing runs the individual writers in a
 * chain that ends at the first failure.
 */
#include "services/DataFormats.h"
#include "services/DemoBondInfo.h"
#include "services/DemoBaseInfo.h"
#include "services/DemoCollections.h"
#include "services/DemoCustomIndexIni.h"
#include "services/DemoDataFiles.h"
#include "services/DemoDayQuotes.h"
#include "services/DemoDictionary.h"
#include "services/DemoExRates.h"
#include "services/DemoForecasts.h"
#include "services/DemoFundChartFiles.h"
#include "services/DemoFundInfoFiles.h"
#include "services/DemoFundListFiles.h"
#include "services/DemoFundNav2Days.h"
#include "services/DemoFundRecords.h"
#include "services/DemoHistory.h"
#include "services/DemoIndicators.h"
#include "services/DemoMarket.h"
#include "services/DemoMarketIni.h"
#include "services/DemoMissions.h"
#include "services/DemoMenu.h"
#include "services/DemoMenuPages.h"
#include "services/DemoPricingRecords.h"
#include "services/DemoRecordBlocks.h"
#include "services/DemoSaleAgency.h"
#include "services/DemoSecurityRecords.h"
#include "services/DemoStockInfo.h"
#include "services/DemoSystemBigFiles.h"
#include "services/DemoTables.h"
#include "services/DemoUniverse.h"
#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <iterator>
#include <random>
#include <set>

namespace Qn::Services {

namespace {

// Fixed, so that the same requested size gives the same universe on each run. Another seed changes
// the drawn codes.
constexpr uint32_t kUniverseSeed = 20240101;
constexpr int32_t kNoBourse = INT32_MIN;  // funds sold off the exchanges

// Bit groups of the security type id.
constexpr int32_t Class(int value) { return value << 4; }
// The class sits in the bits from 4 up and the subclass from 8 up. The higher bits depend on the
// class, so read the class first.
constexpr int32_t SubClass(int value) { return value << 8; }
constexpr int32_t ThirdLevel(int value) { return value << 12; }  // also the bond kind (bits 12-17)
constexpr int32_t kOnExchange = 1 << 16;                         // a fund that trades on an exchange
// As an example, the ETF row adds up to 16 + 256 + 8192 + 65536 + 655360 + 4194304 = 4923664:
// class 1, subclass 1, third level 2, on an exchange, category 5, style 2.
constexpr int32_t FundCategory(int value) { return value << 17; }
constexpr int32_t FundStyle(int value) { return value << 21; }
// Bits 20 and 21 are shared with the fund fields: FundCategory(8) sets bit 20 and FundStyle(1)
// sets bit 21. They mean samples and weights only for an index.
constexpr int32_t kIndexHasSamples = 1 << 20;
constexpr int32_t kIndexHasWeights = 1 << 21;

constexpr int32_t kStock = Class(0);
constexpr int32_t kFund = Class(1);
constexpr int32_t kBond = Class(2);
constexpr int32_t kIndex = Class(15);
constexpr int32_t kOpenEnd = kFund | SubClass(1);
constexpr int32_t kIndexWithSamples = kIndex | kIndexHasSamples | kIndexHasWeights;

// A row with its own id starts a new range and rows with 0 continue it, so moving a row changes
// the ids that follow.
struct SecurityKind {
  int32_t id;  // 0: the next id of the range
  const char* codePrefix;
  int32_t bourseId;
  int32_t securityTypeId;
};

// In id order within each range: stocks from 1000001, funds from 2000001,
// bonds from 3000001, indices at fixed ids.
constexpr SecurityKind kUniverseKinds[] = {
    {1000001, "600", kShanghaiBourse, kStock},
    {0, "600", kShanghaiBourse, kStock},
    {0, "601", kShanghaiBourse, kStock},
    {0, "000", kShenzhenBourse, kStock},
    {0, "002", kShenzhenBourse, kStock},
    {0, "300", kShenzhenBourse, kStock},
    {2000001, "00", kNoBourse, kOpenEnd | FundCategory(5) | FundStyle(0)},  // stock, active growth
    {0, "00", kNoBourse, kOpenEnd | FundCategory(6) | FundStyle(1)},        // mixed, active allocation
    {0, "00", kNoBourse, kOpenEnd | FundCategory(7) | FundStyle(0)},        // bond, pure bond
    {0, "00", kNoBourse, kOpenEnd | FundCategory(8)},                       // money market
    {0, "00", kNoBourse, kOpenEnd | FundCategory(9)},                       // QDII
    {0, "00", kNoBourse, kOpenEnd | FundCategory(10)},                      // other
    {0, "16", kShenzhenBourse, kOpenEnd | ThirdLevel(1) | kOnExchange | FundCategory(5)},                 // LOF
    {0, "51", kShanghaiBourse, kOpenEnd | ThirdLevel(2) | kOnExchange | FundCategory(5) | FundStyle(2)},  // ETF
    {0, "184", kShenzhenBourse, kFund | SubClass(0) | kOnExchange | FundCategory(5)},                    // closed-end
    {3000001, "019", kShanghaiBourse, kBond | ThirdLevel(0)},  // government
    {0, "122", kShanghaiBourse, kBond | ThirdLevel(1)},        // enterprise
    {0, "128", kShenzhenBourse, kBond | ThirdLevel(4)},        // convertible
    {kCompositeIndexId, "000", kShanghaiBourse, kIndexWithSamples},
    {kReferenceIndexId, "000", kShanghaiBourse, kIndexWithSamples},
    {4000301, "399", kShenzhenBourse, kIndexWithSamples | SubClass(1)},  // fund index
};

// Checked at compile time. Only rows whose type is exactly kStock count, and the generated kinds
// are in separate arrays, so they do not affect it.
static_assert(std::count_if(std::begin(kUniverseKinds), std::end(kUniverseKinds),
                            [](const SecurityKind& kind) { return kind.securityTypeId == kStock; }) == kDemoOwnStocks,
              "kDemoOwnStocks counts the stock kinds of the demo");

// Funds without a bourse get a bare six-digit code.
std::string Suffix(int32_t bourseId) {
  if (bourseId == kShanghaiBourse)
    return ".SH";
  if (bourseId == kShenzhenBourse)
    return ".SZ";
  return "";
}

// Six digits starting with the prefix, drawn until unused. The engine's
// output is fixed by the standard; the distributions' is not, so none is used.
std::string DrawCode(std::mt19937& random, const std::string& prefix, std::set<std::string>& used) {
  // The number of codes the prefix leaves open: "600" gives 1,000 and "00" gives 10,000.
  uint32_t span = 1;
  for (size_t i = prefix.size(); i < 6; ++i)
    span *= 10;
  // Uniqueness is judged on the six digits before any suffix is added, so two bourses do not share
  // a number. The loop ends only if the prefix still has an unused code, which limits how many
  // securities can be generated per prefix.
  for (;;) {
    char digits[8];
    // Padded with zeros to the missing width: a draw of 7 after "600" gives "007" and so the code
    // "600007".
    std::snprintf(digits, sizeof digits, "%0*u", static_cast<int>(6 - prefix.size()),
                  static_cast<unsigned>(random() % span));
    std::string code = prefix + digits;
    if (used.insert(code).second)
      return code;
  }
}

bool IsHoliday(std::chrono::year_month_day day) {
  using namespace std::chrono;
  const unsigned m = static_cast<unsigned>(day.month()), d = static_cast<unsigned>(day.day());
  if ((m == 1 && d == 1) || (m == 5 && d <= 3) || (m == 10 && d <= 7))
    return true;
  // The first day of each year's spring festival week.
  static const year_month_day kSpring[] = {2020y / January / 24, 2021y / February / 11, 2022y / January / 31,
                                           2023y / January / 21, 2024y / February / 10};
  for (const year_month_day first : kSpring) {
    // Whole days since the first day, so offsets 0 to 6 are the week: for 2024 that is February 10
    // to 16. A year without an entry has no spring holiday.
    const auto offset = (sys_days(day) - sys_days(first)).count();
    if (offset >= 0 && offset < 7)
      return true;
  }
  return false;
}

// Weekdays of 2020 to 2024 without the holidays.
std::vector<int32_t> TradeDates() {
  using namespace std::chrono;
  std::vector<int32_t> dates;
  // Stepping through day counts lets the calendar handle month ends and leap days. The dates come
  // out ascending, from 20200102 to 20241231, and users of the last trade date depend on that
  // order.
  for (sys_days day = 2020y / January / 1; day <= sys_days(2024y / December / 31); day += days(1)) {
    const year_month_day date(day);
    const weekday weekday(day);
    if (weekday == Saturday || weekday == Sunday || IsHoliday(date))
      continue;
    dates.push_back(static_cast<int32_t>(int(date.year()) * 10000 + unsigned(date.month()) * 100 +
                                         unsigned(date.day())));
  }
  return dates;
}

// The generated securities of a larger universe, in turn.
const SecurityKind kGeneratedStocks[] = {{0, "60", kShanghaiBourse, kStock}, {0, "00", kShenzhenBourse, kStock}};
const SecurityKind kGeneratedFunds[] = {
    {0, "51", kShanghaiBourse, kOpenEnd | ThirdLevel(2) | kOnExchange | FundCategory(5) | FundStyle(2)},
    {0, "15", kShenzhenBourse, kOpenEnd | ThirdLevel(2) | kOnExchange | FundCategory(5) | FundStyle(2)}};

// Adds securities of the kinds in turn until `count` are of the class.
template <size_t N>
void Generate(DemoUniverse& universe, const SecurityKind (&kinds)[N], bool (*ofClass)(const DemoSecurity&),
              int32_t count, std::mt19937& random, std::set<std::string>& used) {
  // Counts what the class already has, so a request at or below that number adds nothing. New ids
  // continue after the class's highest: with the six own stocks, a request for eight adds 1000007
  // in Shanghai and 1000008 in Shenzhen.
  int32_t have = 0;
  int32_t next = 0;
  for (const DemoSecurity& security : universe.securities)
    if (ofClass(security)) {
      ++have;
      next = std::max(next, security.id + 1);
    }
  for (size_t turn = 0; have < count; ++have, ++turn, ++next) {
    const SecurityKind& kind = kinds[turn % N];
    universe.securities.push_back(
        {next, DrawCode(random, kind.codePrefix, used) + Suffix(kind.bourseId), kind.bourseId, kind.securityTypeId});
  }
}

}  // namespace

DemoUniverse MakeDemoUniverse(const DemoUniverseSize& size) {
  DemoUniverse universe;
  std::mt19937 random(kUniverseSeed);
  std::set<std::string> used;
  int32_t next = 0;
  for (const SecurityKind& kind : kUniverseKinds) {
    // An id of 0 takes the one after the previous row.
    const int32_t id = kind.id ? kind.id : next;
    next = id + 1;
    universe.securities.push_back(
        {id, DrawCode(random, kind.codePrefix, used) + Suffix(kind.bourseId), kind.bourseId, kind.securityTypeId});
  }
  // Drawn after the demo's own, which keep their codes.
  Generate(universe, kGeneratedStocks, IsStock, size.stocks, random, used);
  // Engine and used codes carry on from the stocks, so asking for a different number of stocks can
  // change the codes of the generated funds.
  Generate(universe, kGeneratedFunds, IsFund, size.funds, random, used);
  // Generated securities were appended behind the bonds and indices; sorting brings them back into
  // their class's id range.
  std::stable_sort(universe.securities.begin(), universe.securities.end(),
                   [](const DemoSecurity& a, const DemoSecurity& b) { return a.id < b.id; });
  universe.tradeDates = TradeDates();
  return universe;
}

// Works on its own copy of the universe and returns it with one more fund, a share class of the
// given one. An id that is missing or not a fund's returns the copy unchanged.
DemoUniverse WithDemoShareClass(DemoUniverse universe, int32_t fundId) {
  auto& securities = universe.securities;
  const auto fund = std::find_if(securities.begin(), securities.end(),
                                 [fundId](const DemoSecurity& s) { return s.id == fundId && IsFund(s); });
  if (fund == securities.end())
    return universe;
  // Copied by value before the insertion, which may move the vector's elements. Type and bourse
  // are kept; entity, id and code are replaced.
  DemoSecurity shareClass = *fund;
  shareClass.entity = fundId;
  // The reverse search finds the last fund, and base() turns it into the position just behind. As
  // the list is sorted, that fund has the highest fund id, so the next id fits there without
  // breaking the order.
  const auto after = std::find_if(securities.rbegin(), securities.rend(), IsFund).base();  // past the last fund
  shareClass.id = std::prev(after)->id + 1;
  char code[8];
  // Built from the id instead of drawn: with last fund 2000009 the new id is 2000010 and the code
  // "990010". A second call would give 2000011 and "990011".
  std::snprintf(code, sizeof code, "99%04d", static_cast<int>(shareClass.id % 10000));
  shareClass.code = code + Suffix(shareClass.bourseId);
  securities.insert(after, shareClass);
  return universe;
}

// Short-circuiting stops at the first writer that fails, so the ones after it do not run and
// cannot overwrite its reason. Files already written remain, and a failed call can leave the
// folder partly filled.
bool WriteDemoUniverse(const DemoUniverse& universe, const std::string& dataFolder, std::string& error) {
  return WriteDemoCalendars(universe, dataFolder, error) && WriteDemoMarket(universe, dataFolder, error) &&
         WriteDemoTables(universe, dataFolder, error) && WriteDemoDataFiles(universe, dataFolder, error) &&
         WriteDemoSecurityRecords(universe, dataFolder, error) &&
         WriteDemoFundRecords(universe, dataFolder, error) &&
         WriteDemoDictionary(universe, dataFolder, error) && WriteDemoBaseInfo(universe, dataFolder, error) &&
         WriteDemoCollections(universe, dataFolder, error) && WriteDemoIndicators(universe, dataFolder, error) &&
         WriteDemoMenuPages(universe, dataFolder, error) && WriteDemoSaleAgencies(universe, dataFolder, error) &&
         WriteDemoStockInfos(universe, dataFolder, error) && WriteDemoBondInfos(universe, dataFolder, error) &&
         WriteDemoDayQuotes(universe, dataFolder, error) && WriteDemoPricingRecords(universe, dataFolder, error) &&
         WriteDemoMarketIni(dataFolder, error) && WriteDemoMenu(dataFolder, error) &&
         WriteDemoSystemBigFiles(universe, dataFolder, error) && WriteDemoRecordBlocks(universe, dataFolder, error) &&
         WriteDemoCustomIndexInis(dataFolder, error) && WriteDemoMissions(universe, dataFolder, error) &&
         WriteDemoFundListFiles(universe, dataFolder, error) && WriteDemoFundNav2Days(universe, dataFolder, error) &&
         WriteDemoForecasts(universe, dataFolder, error) && WriteDemoExRates(universe, dataFolder, error) &&
         WriteDemoFundChartFiles(universe, dataFolder, error) && WriteDemoFundInfoFiles(universe, dataFolder, error);
}

}  // namespace Qn::Services
