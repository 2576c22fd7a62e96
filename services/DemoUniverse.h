#pragma once
// The stand-in's demo universe: a small, consistent set of securities in the
// id ranges the terminal expects (stocks of both mainland exchanges, funds of
// each category and trading form, bonds, and indices with the reference
// indices 4000001 and 4000208), one trading calendar, and the files of the
// data folder that serve them. Made the same way every time (a fixed seed),
// so tests can name what they find. More files join as the terminal reads them.
#include <cstdint>
#include <string>
#include <vector>

namespace Qn::Services {

inline constexpr int32_t kShanghaiBourse = 40030116;
inline constexpr int32_t kShenzhenBourse = 40030115;
inline constexpr int32_t kCompositeIndexId = 4000001;
inline constexpr int32_t kReferenceIndexId = 4000208;
// The ex-file kind of a security's trade-date calendar: a head, then int32 dates.
inline constexpr int32_t kTradeDateFileKind = 30281;

struct DemoSecurity {
  int32_t id = 0;
  std::string code;  // with its market suffix
  int32_t bourseId = 0;
  int32_t securityTypeId = 0;  // bit groups: market, class, sub-class, ...
  int32_t entity = 0;          // a further share class: the fund entity it shares; 0 its own
  friend bool operator==(const DemoSecurity&, const DemoSecurity&) = default;
};

struct DemoUniverse {
  std::vector<DemoSecurity> securities;
  std::vector<int32_t> tradeDates;  // yyyymmdd, ascending
  friend bool operator==(const DemoUniverse&, const DemoUniverse&) = default;
};

// The size of a universe: when a count is above the demo's own, generated
// stocks (listed in both markets in turn) and exchange-traded funds join
// them up to that count, with ids after the demo's of their class.
struct DemoUniverseSize {
  int32_t stocks = 0;
  int32_t funds = 0;
};
// The demo's own stocks; a larger universe's generated stocks follow them.
inline constexpr int32_t kDemoOwnStocks = 6;
// The whole market of the benchmarks, over the calendar's five years.
inline constexpr DemoUniverseSize kBenchmarkUniverse{5000, 10000};

DemoUniverse MakeDemoUniverse(const DemoUniverseSize& size = {});

// The universe with a further share class of the fund: the next fund id, a
// code of its own ("99" and four digits of the id), the fund's kind and
// entity. The generators give a fund entity its reports, lists and facts
// once, through its first share class.
DemoUniverse WithDemoShareClass(DemoUniverse universe, int32_t fundId);

// The classes by id range.
inline bool IsStock(const DemoSecurity& security) { return security.id >= 1000001 && security.id < 2000001; }
inline bool IsFund(const DemoSecurity& security) { return security.id >= 2000001 && security.id < 3000001; }
inline bool IsBond(const DemoSecurity& security) { return security.id >= 3000001 && security.id < 4000001; }
inline bool IsOpenEndFund(const DemoSecurity& security) {
  return IsFund(security) && ((security.securityTypeId >> 8) & 0xF) == 1;
}
inline bool IsMoneyMarketFund(const DemoSecurity& security) {
  return IsOpenEndFund(security) && ((security.securityTypeId >> 17) & 0xF) == 8;
}
// A fund that trades on an exchange (LOF, ETF, closed-end): bit 16 of its type id.
inline bool IsExchangeFund(const DemoSecurity& security) {
  return IsFund(security) && (security.securityTypeId & (1 << 16)) != 0;
}
// A fund's category: bits 17 to 20 of its type id (8 money market, 9 QDII).
inline int32_t FundCategoryOf(const DemoSecurity& security) { return (security.securityTypeId >> 17) & 0xF; }

// The fund of that id; null when the universe has no such fund.
inline const DemoSecurity* DemoFundOf(const DemoUniverse& universe, int32_t fundId) {
  for (const DemoSecurity& security : universe.securities)
    if (security.id == fundId && IsFund(security))
      return &security;
  return nullptr;
}

// Writes the universe's files into the data folder (created when missing):
// the calendar of both reference indices as ex-files, the market files
// (DemoMarket), the indicator tables (DemoTables), the record files of the
// data-file objects (DemoDataFiles, DemoSecurityRecords), the fund chart's
// files and its panels' (DemoFundChartFiles, DemoFundInfoFiles) and the code tables,
// interest rates and reference lists (DemoDictionary), and the start-up
// files of the System folder (DemoBaseInfo). False, with the
// reason, when a file cannot be written.
bool WriteDemoUniverse(const DemoUniverse& universe, const std::string& dataFolder, std::string& error);

}  // namespace Qn::Services
