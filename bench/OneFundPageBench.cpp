// The whole statistics of one fund's page on the benchmark universe (5,000
// stocks, 10,000 funds, the five-year calendar): a started data layer whose
// NAV, share, entity, periodic report and holdings-list tables hold every
// fund of the market, day files for the fund and the reference indices, and
// the NAV growth answered by an in-process stand-in.
//
// The page of one exchange-traded fund: its daily NAVs over the five years,
// its monthly NAV growth, weekly premiums, the NAV analysis of six half-years
// against the composite index, the six risk figures over its daily closes, and
// its report values, asset allocation, industries, bond kinds, holder
// structure, top ten stocks, full portfolio, top bonds and stocks bought and
// sold over its five reports. Goal: under 100 ms (BM_OneFundPage), beside
// the same figures from plain arrays of the same records (anchor_ms, ratio).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "bench/AnchorPair.h"
#include "bench/LocalFileServices.h"
#include "bench/PriceWalk.h"
#include "bench/SecurityWorld.h"
#include "business/fund/VaZero.h"
#include "core/math/CStat_Math.h"
#include "data/securities/DataLayer.h"
#include "data/tests/ServedPieceFiles.h"
#include "profile/SystemInfo.h"
#include "services/DemoFundEvents.h"
#include "services/DemoFundHoldingLists.h"
#include "services/DemoFundNavs.h"
#include "services/DemoFundReports.h"
#include "services/DemoTables.h"
#include "services/FundCalcService.h"
#include "services/StandInServer.h"

namespace {

constexpr int kFirstDay = 20200101;
constexpr int kLastDay = 20241231;
constexpr int kDaily = 0, kWeekly = 1, kMonthly = 2;
constexpr int kBothNavs = 3;
constexpr int32_t kIndex = Qn::Services::kCompositeIndexId;
constexpr double kRiskFreeRate = 3.0;
const std::vector<int> kReportDates = {20231231, 20240331, 20240630, 20240930, 20241231};

bool IsStockOrFund(const Qn::Services::DemoSecurity& security) {
  return Qn::Services::IsStock(security) || Qn::Services::IsFund(security);
}

// The tables of the fund market the page reads.
std::vector<Qn::Services::DemoTable> MarketTables(const Qn::Services::DemoUniverse& universe) {
  std::vector<Qn::Services::DemoTable> tables;
  const auto keep = [&tables](std::vector<Qn::Services::DemoTable> made, std::set<int32_t> ids) {
    for (Qn::Services::DemoTable& table : made)
      if (ids.empty() || ids.count(table.tableId))
        tables.push_back(std::move(table));
  };
  keep(Qn::Services::DemoFundNavTables(universe), {});
  keep(Qn::Services::DemoFundEventTables(universe), {Qn::Services::kFundShareTable, Qn::Services::kFundEntityTable});
  keep(Qn::Services::DemoPeriodicReportTables(universe), {});
  keep(Qn::Services::DemoFundHoldingListTables(universe), {});
  return tables;
}

// A demo table as plain arrays: per record its integer key parts and its
// values as doubles (texts 0), records ordered by key.
struct PlainTable {
  struct Row {
    std::vector<int64_t> key;
    std::vector<double> values;
  };
  std::vector<Row> rows;

  explicit PlainTable(const Qn::Services::DemoTable& table) {
    for (size_t r = 0; r < table.keys.size(); ++r) {
      Row row;
      size_t at = 0;
      for (const Qn::Services::PieceColumn part : table.keyParts) {
        if (part.type != 'S')
          row.key.push_back(Integer(table.keys[r].data() + at, part.size));
        at += part.size;
      }
      for (const Qn::Services::DemoValueFile& file : table.values)
        row.values.push_back(r < file.fields.size() ? Value(file.column, file.fields[r]) : Qn::Services::kNoDouble);
      rows.push_back(std::move(row));
    }
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.key < b.key; });
  }

  // The rows whose first key part is `first`.
  std::pair<const Row*, const Row*> RowsOf(int64_t first) const {
    const auto from = std::partition_point(rows.begin(), rows.end(), [first](const Row& row) { return row.key[0] < first; });
    const auto to = std::partition_point(from, rows.end(), [first](const Row& row) { return row.key[0] <= first; });
    return {rows.data() + (from - rows.begin()), rows.data() + (to - rows.begin())};
  }

 private:
  static int64_t Integer(const char* bytes, uint8_t size) {
    int64_t value = 0;
    std::memcpy(&value, bytes, std::min<size_t>(size, sizeof value));
    if (size < sizeof value && (bytes[size - 1] & 0x80))
      value -= int64_t{1} << (8 * size);
    return value;
  }
  static double Value(Qn::Services::PieceColumn column, const std::string& field) {
    if (column.type == 'D' && field.size() >= sizeof(double)) {
      double value;
      std::memcpy(&value, field.data(), sizeof value);
      return value;
    }
    return column.type == 'S' || field.empty() ? 0 : static_cast<double>(Integer(field.data(), column.size));
  }
};

struct World {
  World() {
    const Qn::Services::DemoUniverse universe = Qn::Services::MakeDemoUniverse(Qn::Services::kBenchmarkUniverse);
    WriteUniverseWorld(folder, universe, IsStockOrFund);
    std::vector<int32_t> funds;
    for (const Qn::Services::DemoSecurity& security : universe.securities)
      if (Qn::Services::IsExchangeFund(security))
        funds.push_back(security.id);
    // A fund from the middle of the market, with a full series of reports.
    fund = funds[funds.size() / 2];
    entity = fund;
    for (const Qn::Services::DemoSecurity& security : universe.securities)
      if (security.id == fund && security.entity)
        entity = security.entity;

    std::vector<std::vector<int32_t>> indicators;
    for (const Qn::Services::DemoTable& table : MarketTables(universe)) {
      if (!Qn::Services::WriteDemoTable(table, universe.tradeDates, folder.Linux("pieces")))
        return;
      for (const Qn::Services::DemoValueFile& file : table.values)
        indicators.push_back({file.indicator, file.fileId, table.tableId});
      plain.emplace(table.tableId, PlainTable(table));
    }
    pieces = std::make_unique<ServedPieceFiles>(indicators, folder.Linux("pieces"));
    const std::vector<Qn::Services::KLineBar> bars = Walk(fund, universe.tradeDates, 1);
    const std::vector<Qn::Services::KLineBar> indexBars = Walk(kIndex, universe.tradeDates, 3000);
    services.WriteDayFile(fund, bars);
    for (const int32_t index : {Qn::Services::kCompositeIndexId, Qn::Services::kReferenceIndexId})
      services.WriteDayFile(index, Walk(index, universe.tradeDates, 3000));
    for (const Qn::Services::KLineBar& bar : bars)
      closes.push_back(bar.close);
    for (const Qn::Services::KLineBar& bar : indexBars)
      indexCloses.push_back(bar.close);
    tradeDates = universe.tradeDates;

    for (const auto& [start, end] : kHalfYears)
      growth.FundCalc().SetGrowth(fund, start, end, 0.01f);
    ready = services.StartWithSecurities(growth);
  }
  ~World() { SecurityEnd(); }

  TempFolder folder;
  LocalFileServices services{folder};
  Qn::Services::StandInServer growth;
  std::unique_ptr<ServedPieceFiles> pieces;
  int32_t fund = 0;
  int32_t entity = 0;
  std::map<int32_t, PlainTable> plain;
  std::vector<int32_t> tradeDates;
  std::vector<double> closes, indexCloses;
  bool ready = false;
};

World& TheWorld() {
  static World world;
  return world;
}

// The page's statistics, each into a table of its own; the rows they give.
struct PageTables {
  Qn::Core::Table_Indicator navs, growth, premiums, analysis, risk;
  Qn::Core::Table_Indicator values, allocation, industries, bonds, holders;
  Qn::Core::Table_Indicator topTen, portfolio, topBonds, trades;

  uint32_t Rows() const {
    uint32_t rows = 0;
    for (const Qn::Core::Table_Indicator* table : {&navs, &growth, &premiums, &analysis, &risk, &values, &allocation,
                                                   &industries, &bonds, &holders, &topTen, &portfolio, &topBonds,
                                                   &trades})
      rows += table->GetRowCount();
    return rows;
  }
};

// One statistic of the page: its name and the call.
struct PageStep {
  const char* name;
  bool (*run)(Qn::Business::VaZero& base, int32_t fund, PageTables& page);
};

std::vector<int> One(int32_t fund) { return {fund}; }

// Every statistic of the page, in the order the page shows them.
const std::vector<PageStep>& PageSteps() {
  using Qn::Business::VaZero;
  static const std::vector<PageStep> steps = {
      {"navs",
       [](VaZero& base, int32_t fund, PageTables& page) {
         std::vector<int> funds = One(fund);
         std::vector<CString> groups, titles;
         return base.StatFundNetValueOutput(page.navs, funds, kFirstDay, kLastDay, kDaily, kBothNavs, groups, titles);
       }},
      {"growth",
       [](VaZero& base, int32_t fund, PageTables& page) {
         std::vector<int> funds = One(fund);
         std::vector<CString> titles;
         return base.StatFundNetValueRiseRate(page.growth, funds, kFirstDay, kLastDay, kMonthly, 0, titles);
       }},
      {"premiums",
       [](VaZero& base, int32_t fund, PageTables& page) {
         std::vector<int> funds = One(fund);
         std::vector<CString> titles;
         return base.StatOverflowValueRate(page.premiums, funds, kFirstDay, kLastDay, kWeekly, 0, titles);
       }},
      {"analysis",
       [](VaZero& base, int32_t fund, PageTables& page) {
         std::vector<int> funds = One(fund);
         std::vector<CString> titles, labels;
         return base.StatFundNetValueAnalyse(page.analysis, funds, kLastDay, kHalfYears, {}, {{kIndex, 1.0}}, true, 0,
                                             titles, labels);
       }},
      {"risk",
       [](VaZero& base, int32_t fund, PageTables& page) {
         page.risk = Qn::Core::Table_Indicator();
         page.risk.AddParameterColumn(Qn::Core::dtype_int4, false);
         for (int i = 0; i < 6; ++i)
           page.risk.AddParameterColumn(Qn::Core::dtype_double, false);
         std::set<int> securities = {fund};
         return base.RiskIndicatorAdv(page.risk, securities, kLastDay, kIndex, false, 0, 1249, 0, false, true, 0, 0,
                                      false, 2, kRiskFreeRate, false);
       }},
      {"values",
       [](VaZero& base, int32_t fund, PageTables& page) {
         return base.StatFundHoldingStatistics(page.values, One(fund), kReportDates, 1);
       }},
      {"allocation",
       [](VaZero& base, int32_t fund, PageTables& page) {
         return base.StatAssetAllocation(page.allocation, One(fund), kReportDates, 1);
       }},
      {"industries",
       [](VaZero& base, int32_t fund, PageTables& page) {
         return base.StatIndustryDistribution(page.industries, One(fund), kReportDates, 1);
       }},
      {"bonds",
       [](VaZero& base, int32_t fund, PageTables& page) {
         return base.StatBondDistribution(page.bonds, One(fund), kReportDates, 1);
       }},
      {"holders",
       [](VaZero& base, int32_t fund, PageTables& page) {
         return base.StatFundHoldingStructure(page.holders, One(fund), kReportDates, 1);
       }},
      {"top_ten",
       [](VaZero& base, int32_t fund, PageTables& page) {
         return base.StatStockHoldingTopTen(page.topTen, One(fund), kReportDates, 1);
       }},
      {"portfolio",
       [](VaZero& base, int32_t fund, PageTables& page) {
         return base.StatStockHolding(page.portfolio, One(fund), kReportDates, 1);
       }},
      {"top_bonds",
       [](VaZero& base, int32_t fund, PageTables& page) {
         return base.StatBondHoldingTopFive(page.topBonds, One(fund), kReportDates, 1);
       }},
      {"trades",
       [](VaZero& base, int32_t fund, PageTables& page) {
         return base.StatBuyInSellOutStock(page.trades, One(fund), kReportDates, 1);
       }},
  };
  return steps;
}

// Every statistic of the page for one fund, each step's seconds added to
// `seconds`; the name of the first that failed, or null.
const char* FundPage(int32_t fund, PageTables& page, std::vector<double>& seconds) {
  Qn::Business::VaZero base;
  seconds.resize(PageSteps().size());
  for (size_t i = 0; i < PageSteps().size(); ++i) {
    bool done = false;
    seconds[i] += Measure([&] { done = PageSteps()[i].run(base, fund, page); }).seconds;
    if (!done)
      return PageSteps()[i].name;
  }
  return nullptr;
}

// The same figures from plain arrays of the same records.
struct PlainPage {
  std::vector<double> navs, growth, premiums, analysis, risk, holdings;
  size_t Size() const {
    return navs.size() + growth.size() + premiums.size() + analysis.size() + risk.size() + holdings.size();
  }
};

// The index of the last date at or before `date` in ascending `dates`; -1 before the first.
int AtOrBefore(const std::vector<int32_t>& dates, int32_t date) {
  return static_cast<int>(std::upper_bound(dates.begin(), dates.end(), date) - dates.begin()) - 1;
}

int ReportDateOf(int64_t year, int64_t code) {
  const int monthDay = Qn::Business::VaZero::ReportPeriodMonthDay(static_cast<int>(code));
  return monthDay ? static_cast<int>(year) * 10000 + monthDay : 0;
}

void PlainFundPage(const World& world, PlainPage& page) {
  page = PlainPage();
  // NAV rows of the fund: (fund, date) -> unit, accumulated.
  const auto [navFrom, navTo] = world.plain.at(Qn::Services::kFundNavTable).RowsOf(world.fund);
  std::vector<int32_t> navDates;
  for (const PlainTable::Row* row = navFrom; row != navTo; ++row)
    navDates.push_back(static_cast<int32_t>(row->key[1]));
  const auto navAt = [&](int32_t date, size_t value) {
    const int at = AtOrBefore(navDates, date);
    return at < 0 ? Qn::Services::kNoDouble : navFrom[at].values[value];
  };
  const std::vector<int32_t>& days = world.tradeDates;
  const int first = AtOrBefore(days, kFirstDay) + 1, last = AtOrBefore(days, kLastDay);
  for (int d = first; d <= last; ++d) {
    page.navs.push_back(navAt(days[d], 0));
    page.navs.push_back(navAt(days[d], 1));
  }
  // Monthly growth and weekly premiums.
  for (int d = first + 1; d <= last; ++d) {
    if (days[d] / 100 != days[d - 1] / 100)
      page.growth.push_back(navAt(days[d - 1], 0) / navAt(days[d - 21 > 0 ? d - 21 : 0], 0) - 1);
    if (d % 5 == 0)
      page.premiums.push_back(world.closes[d] / navAt(days[d], 0) - 1);
  }
  // Six half-years: growth, benchmark growth and the mean premium.
  for (const auto& [start, end] : kHalfYears) {
    const int s = AtOrBefore(days, start), e = AtOrBefore(days, end);
    page.analysis.push_back(navAt(end, 0) / navAt(start, 0) - 1);
    page.analysis.push_back(world.indexCloses[e] / world.indexCloses[s] - 1);
    double sum = 0;
    for (int d = s + 1; d <= e; ++d)
      sum += world.closes[d] / navAt(days[d], 0) - 1;
    page.analysis.push_back(sum / (e - s));
  }
  // The six risk figures over the daily closes.
  const int n = static_cast<int>(world.closes.size()) - 1;
  std::vector<double> r(n), b(n), f(n, kRiskFreeRate / 100 / 365);
  for (int j = 0; j < n; ++j) {
    r[j] = world.closes[j + 1] / world.closes[j] - 1;
    b[j] = world.indexCloses[j + 1] / world.indexCloses[j] - 1;
  }
  Qn::Core::CStat_Math stat;
  const double deviation = stat.Std(n, r.data());
  const double beta = stat.Beta(n, r.data(), f.data(), b.data());
  page.risk = {deviation, beta, stat.Alpha(n, beta, r.data(), f.data(), b.data()),
               stat.Sharpe(n, deviation, r.data(), f.data()), stat.Treynor(n, beta, r.data(), f.data()),
               stat.TrackError(n, r.data(), b.data())};
  // Each report table's and list's rows of the fund's reports at the dates,
  // with each value in percent of the report's net assets.
  std::map<int, double> netAssets;
  const auto [reportFrom, reportTo] = world.plain.at(Qn::Services::kPeriodicReportTable).RowsOf(world.entity);
  for (const PlainTable::Row* row = reportFrom; row != reportTo; ++row)
    netAssets[ReportDateOf(row->key[1], row->key[2])] = row->values[1];
  const std::set<int> dates(kReportDates.begin(), kReportDates.end());
  for (const auto& [tableId, table] : world.plain) {
    if (tableId == Qn::Services::kFundNavTable || tableId == Qn::Services::kFundDividendTable ||
        tableId == Qn::Services::kFundShareTable || tableId == Qn::Services::kFundEntityTable ||
        tableId == Qn::Services::kBrokerNameTable)
      continue;
    const auto [from, to] = table.RowsOf(tableId == Qn::Services::kHolderStructureTable ? world.fund : world.entity);
    for (const PlainTable::Row* row = from; row != to; ++row) {
      const int date = row->key.size() > 2 ? ReportDateOf(row->key[1], row->key[2]) : static_cast<int>(row->key[1]);
      if (!dates.count(date))
        continue;
      const auto base = netAssets.find(date);
      for (const double value : row->values) {
        page.holdings.push_back(value);
        page.holdings.push_back(base == netAssets.end() || !(base->second > 0) ? Qn::Services::kNoDouble
                                                                               : value / base->second * 100);
      }
    }
  }
}

void BM_OneFundPage(benchmark::State& state) {
  World& world = TheWorld();
  if (!world.ready)
    return state.SkipWithError("the data layer did not start");
  PageTables page;
  PlainPage plainPage;
  std::vector<double> seconds;
  // The first call fetches the files; the runs measure the rest.
  if (const char* failed = FundPage(world.fund, page, seconds))
    return state.SkipWithError((std::string("the page failed: ") + failed).c_str());
  seconds.assign(seconds.size(), 0);
  Pair pair;
  for (auto _ : state) {
    const char* failed = nullptr;
    const Measured project = Measure([&] { failed = FundPage(world.fund, page, seconds); });
    const Measured anchor = Measure([&] { PlainFundPage(world, plainPage); });
    if (failed)
      return state.SkipWithError((std::string("the page failed: ") + failed).c_str());
    pair.Add(state, project, anchor);
  }
  pair.Report(state);
  // Each statistic's share of the page.
  for (size_t i = 0; i < seconds.size(); ++i)
    state.counters[std::string("ms_") + PageSteps()[i].name] = seconds[i] / static_cast<double>(state.iterations()) * 1e3;
  state.counters["rows"] = page.Rows();
  state.counters["plain_figures"] = static_cast<double>(plainPage.Size());
  state.counters["goal_ms"] = 100;
}
BENCHMARK(BM_OneFundPage)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
