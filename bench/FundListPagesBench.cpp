// The fund list pages over a world of 10,000 open-end funds: each page's
// report-period, institution, growth and two-day NAV files, the fee-rate
// table and the base information generated for all of them, the files served
// from a local folder, 150 companies asked for (the files know the demo's
// two). The pages of closed-end and money-market funds have their own world
// (FundNav2DaysBench.cpp, MoneyFundBench.cpp).
//
// Goals: every page under 300 ms over all funds (BM_Page/<name>), each
// beside a plain anchor (anchor_ms, ratio): the page's rows filled from plain
// arrays of the same figures, one hash look-up per listed key; the fee-rate
// page's anchor selects each fund's latest schedule from plain rows, orders
// it and formats its rates itself. HoldPersonStruct and StatFundFeeRate over 5,000 and
// 10,000 listed funds grow at most 2.2x (BM_HolderStructure/N,
// BM_FeeRates/N, in the same run).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "bench/AnchorPair.h"
#include "bench/LocalFileServices.h"
#include "bench/SecurityWorld.h"
#include "business/fund/VaZero.h"
#include "data/securities/DataLayer.h"
#include "data/tests/ServedPieceFiles.h"
#include "platform/base/TextConvert.h"
#include "services/DemoFeeRateTable.h"
#include "services/DemoFundListFiles.h"
#include "services/DemoFundNav2Days.h"
#include "services/DemoFundRecords.h"
#include "services/DemoTables.h"
#include "widgets/grid/GridAdapterTable.h"

namespace {

using Qn::Core::Table_Display;
using Qn::Core::Table_Indicator;

constexpr int32_t kFunds = 10'000;
constexpr int32_t kFirstFund = 2'000'001;
constexpr int32_t kOpenEnd = 0xA0110;  // an open-end stock fund
constexpr int32_t kCompanies = 150;
constexpr int kEarlier = Qn::Services::kReportPeriods[0];
constexpr int kCurrent = Qn::Services::kReportPeriods[1];

// The demo universe with its funds replaced by the world's.
Qn::Services::DemoUniverse FundWorld() {
  Qn::Services::DemoUniverse universe = Qn::Services::MakeDemoUniverse();
  std::erase_if(universe.securities, Qn::Services::IsFund);
  for (int32_t i = 0; i < kFunds; ++i)
    universe.securities.push_back({kFirstFund + i, std::to_string(100000 + i), 0, kOpenEnd});
  return universe;
}

std::vector<std::vector<int32_t>> IndicatorsOf(const Qn::Services::DemoTable& table) {
  std::vector<std::vector<int32_t>> list;
  for (const auto& value : table.values)
    list.push_back({value.indicator, value.fileId, table.tableId});
  return list;
}

struct World {
  World() {
    WriteSecurityWorld(folder, {.count = kFunds,
                                .suffix = "",
                                .firstId = kFirstFund,
                                .typeId = kOpenEnd,
                                .name = "Fund",
                                .firstCode = 100000});
    const Qn::Services::DemoUniverse universe = FundWorld();
    for (int32_t i = 0; i < kFunds; ++i)
      funds.push_back(kFirstFund + i);
    for (int32_t i = 0; i < kCompanies; ++i)
      companies.emplace(Qn::Services::kDemoFundCompany + i, CString(u"基金公司"));
    managerId = Qn::Services::DemoManagerTenures(universe).front().managerId;
    const Qn::Services::DemoTable fees = Qn::Services::DemoFeeRateTable(funds);
    feeRows = Qn::Services::DemoFeeRows(funds);
    for (int32_t i = 0; i < kFunds; ++i) {
      fundNames.emplace_back(FromUtf8("Fund " + std::to_string(i)).GetString());
      fundCodes.emplace_back(FromUtf8(std::to_string(100000 + i)).GetString());
    }
    // The pages read no file of a single fund: those 10,000s are left out.
    if (!Qn::Services::WriteDemoFundSharedFiles(universe, services.ExFileFolder(), error) ||
        !Qn::Services::WriteDemoFundListFiles(universe, services.ExFileFolder(), error) ||
        !Qn::Services::WriteDemoFundNav2Days(universe, services.ExFileFolder(), error) ||
        !Qn::Services::WriteDemoTable(fees, universe.tradeDates, folder.Linux("tables")))
      return;
    pieces = std::make_unique<ServedPieceFiles>(IndicatorsOf(fees), folder.Linux("tables"));
    services.Start();
    if (!services.Ready() || !SecurityInit()) {
      error = "the data layer did not start";
      return;
    }
    ready = true;
  }
  ~World() { SecurityEnd(); }

  TempFolder folder;
  LocalFileServices services{folder};
  std::unique_ptr<ServedPieceFiles> pieces;
  std::vector<int> funds;
  std::map<int, CString> companies;
  // The fee-rate page's records, names and codes as plain arrays, for its anchor.
  std::vector<Qn::Services::DemoFeeRow> feeRows;
  std::vector<std::u16string> fundNames, fundCodes;
  int32_t managerId = 0;
  std::string error;
  bool ready = false;
};

World& TheWorld() {
  static World world;
  return world;
}

// The table a page fills: a display table, or an indicator table for the
// pages that fill one.
struct PageTable {
  Table_Display display;
  Table_Indicator indicator;
  const Qn::Core::Table& Filled() const {
    return display.GetColCount() ? static_cast<const Qn::Core::Table&>(display) : indicator;
  }
};

using Page = std::function<bool(Qn::Business::VaZero&, World&, PageTable&)>;

// Each page as the list view calls it, over every fund or company of the world.
std::vector<std::pair<const char*, Page>> Pages() {
  static GridAdapterTable_Display unused;
  GridAdapterTable_Display* adapter = &unused;
  const auto display = [adapter](auto call) {
    return [adapter, call](Qn::Business::VaZero& fund, World& world, PageTable& table) {
      return call(fund, world, table.display, *adapter);
    };
  };
  return {
      {"IndustryDistribute", display([](auto& fund, auto& world, auto& table, auto& grid) {
         return fund.GetIndustryDistribute(world.funds, kEarlier, kCurrent, table, grid);
       })},
      {"IndustryDistribute_30383", display([](auto& fund, auto& world, auto& table, auto& grid) {
         return fund.GetIndustryDistribute_30383(world.funds, kEarlier, kCurrent, table, grid);
       })},
      {"HoldPersonStruct",
       [](auto& fund, auto& world, auto& table) {
         std::vector<int> periods = {kCurrent, kEarlier};
         return fund.HoldPersonStruct(world.funds, table.indicator, periods);
       }},
      {"HoldPersonStruct_List", display([](auto& fund, auto&, auto& table, auto&) {
         int stock = 1000001, earlier = kEarlier, current = kCurrent;
         int32_t company = Qn::Services::kDemoFundCompany;
         return fund.HoldPersonStruct_List(table, stock, earlier, current, company);
       })},
      {"FundCompanyCrossHolding", display([](auto& fund, auto&, auto& table, auto&) {
         int company = Qn::Services::kDemoFundCompany, current = kCurrent, earlier = kEarlier;
         return fund.FundCompanyCrossHolding(company, table, current, earlier);
       })},
      {"StatFundFeeRate",
       [](auto& fund, auto& world, auto& table) {
         return fund.StatFundFeeRate(table.indicator, world.funds, 0, 0, 7, true);
       }},
      {"FundManager", display([](auto& fund, auto& world, auto& table, auto&) {
         return fund.FundManager(world.funds, table);
       })},
      {"TrusteeBank", display([](auto& fund, auto&, auto& table, auto&) { return fund.TrusteeBank(table); })},
      {"FundPooL", display([](auto& fund, auto& world, auto& table, auto&) { return fund.FundPooL(table, world.funds); })},
      {"FundCompanyInformation", display([](auto& fund, auto& world, auto& table, auto& grid) {
         return fund.GetFundCompanyInformation(world.companies, table, grid);
       })},
      {"FundSaleInstitutionInformation", display([](auto& fund, auto&, auto& table, auto& grid) {
         return fund.GetFundSaleInstitutionInformation(table, grid, 0);
       })},
      {"FundFormatInvest", display([](auto& fund, auto&, auto& table, auto& grid) {
         return fund.GetFundFormatInvest(table, grid, 0);
       })},
      {"FundAssetAllocation", display([](auto& fund, auto& world, auto& table, auto& grid) {
         return fund.GetFundAssetAllocation(world.funds, kCurrent, kEarlier, table, grid);
       })},
      {"FundCompanyAssetAllocation", display([](auto& fund, auto& world, auto& table, auto& grid) {
         return fund.GetFundCompanyAssetAllocation(world.companies, kCurrent, kEarlier, table, grid);
       })},
      {"FundCompanyIndustryDistribute", display([](auto& fund, auto& world, auto& table, auto& grid) {
         return fund.GetFundCompanyIndustryDistribute(world.companies, kEarlier, kCurrent, table, grid);
       })},
      {"FundCompanyIndustryDistribute_30384", display([](auto& fund, auto& world, auto& table, auto& grid) {
         return fund.GetFundCompanyIndustryDistribute_30384(world.companies, kEarlier, kCurrent, table, grid);
       })},
      {"HeldStockAll", display([](auto& fund, auto&, auto& table, auto& grid) {
         return fund.GetHeldStockAll(kCurrent, kEarlier, table, grid);
       })},
      {"FundRank", display([](auto& fund, auto& world, auto& table, auto& grid) {
         return fund.GetFundRank(world.funds, table, grid);
       })},
      {"FundRisk", display([](auto& fund, auto& world, auto& table, auto& grid) {
         return fund.GetFundRisk(world.funds, table, grid);
       })},
      {"FundManagerHistoryAchievement", display([](auto& fund, auto& world, auto& table, auto& grid) {
         return fund.GetFundManagerHistoryAchievement(world.managerId, table, grid);
       })},
      {"FundCompanyNavHis", display([](auto& fund, auto& world, auto& table, auto& grid) {
         return fund.GetFundCompanyNavHis(world.companies, table, grid);
       })},
      {"OpenFundNav2Days", display([](auto& fund, auto& world, auto& table, auto& grid) {
         int first = 0, second = 0;
         return fund.GetOpenFundNav2Days(world.funds, table, grid, first, second);
       })},
      {"FundNav2Days", display([](auto& fund, auto& world, auto& table, auto& grid) {
         return fund.GetFundNav2Days(world.funds, table, grid);
       })},
      {"FundNavRaise", display([](auto& fund, auto& world, auto& table, auto&) {
         return fund.GetFundNavRaise(world.funds, 0, table, false);
       })},
      {"OpenFundNavRaise", display([](auto& fund, auto& world, auto& table, auto&) {
         int date = 0;
         return fund.GetOpenFundNavRaise(world.funds, table, date, false);
       })},
      {"FundPhaseMarket",
       [](auto& fund, auto& world, auto& table) { return fund.FundPhaseMarket(world.funds, table.indicator); }},
  };
}

// A page's rows as plain arrays: per row its numbers and texts, the rows of
// each key of column 0 (the row's place where column 0 holds no int) together.
struct PlainRows {
  std::vector<int32_t> keys;  // each key once, in page order
  std::unordered_map<int32_t, std::pair<uint32_t, uint32_t>> rowsOf;
  std::vector<std::vector<double>> numbers;
  std::vector<std::vector<std::u16string>> texts;

  explicit PlainRows(const Qn::Core::Table& table) {
    const bool keyed = table.GetColCount() > 0 && table.GetColType(0) == Qn::Core::dtype_int4;
    for (uint32_t row = 0; row < table.GetRowCount(); ++row) {
      int32_t key = static_cast<int32_t>(row);
      if (keyed)
        table.GetCell(0, row, key);
      const auto [at, added] = rowsOf.try_emplace(key, row, row + 1);
      if (added)
        keys.push_back(key);
      else
        at->second.second = row + 1;
      std::vector<double> rowNumbers;
      std::vector<std::u16string> rowTexts;
      for (uint32_t col = 0; col < table.GetColCount(); ++col)
        if (table.GetColType(col) == Qn::Core::dtype_val_string) {
          CString text;
          table.GetCell(col, row, text);
          rowTexts.emplace_back(text.GetString());
        } else {
          rowNumbers.push_back(Number(table, col, row));
        }
      numbers.push_back(std::move(rowNumbers));
      texts.push_back(std::move(rowTexts));
    }
  }

  // The anchor: the page's rows in a fresh plain table, key by key.
  size_t Fill(std::vector<double>& outNumbers, std::vector<std::u16string>& outTexts) const {
    outNumbers.clear();
    outTexts.clear();
    for (const int32_t key : keys) {
      const auto [first, last] = rowsOf.at(key);
      for (uint32_t row = first; row < last; ++row) {
        outNumbers.insert(outNumbers.end(), numbers[row].begin(), numbers[row].end());
        outTexts.insert(outTexts.end(), texts[row].begin(), texts[row].end());
      }
    }
    return outNumbers.size() + outTexts.size();
  }

 private:
  template <class T>
  static double As(const Qn::Core::Table& table, uint32_t col, uint32_t row) {
    T value{};
    table.GetCell(col, row, value);
    return static_cast<double>(value);
  }
  static double Number(const Qn::Core::Table& table, uint32_t col, uint32_t row) {
    switch (table.GetColType(col)) {
      case Qn::Core::dtype_byte:
        return As<uint8_t>(table, col, row);
      case Qn::Core::dtype_int4:
        return As<int32_t>(table, col, row);
      case Qn::Core::dtype_float:
        return As<float>(table, col, row);
      case Qn::Core::dtype_double:
      case Qn::Core::dtype_decimal:
        return As<double>(table, col, row);
      default:
        return 0;
    }
  }
};

// The plain work a page is timed beside; by default PlainRows::Fill of its rows.
using Anchor = std::function<size_t(World&)>;

// The page timed beside its anchor, both over every iteration.
void RunPage(benchmark::State& state, const Page& page, const Anchor& ownAnchor = {}) {
  World& world = TheWorld();
  if (!world.ready)
    return state.SkipWithError(world.error.empty() ? "a file could not be written" : world.error.c_str());
  Qn::Business::VaZero fund;
  auto table = std::make_unique<PageTable>();
  // The first call fetches the page's files; the runs measure the rest.
  if (!page(fund, world, *table))
    return state.SkipWithError("the page failed");
  const PlainRows plain(table->Filled());
  std::vector<double> numbers;
  std::vector<std::u16string> texts;
  Pair pair;
  for (auto _ : state) {
    bool built = false;
    const Measured project = Measure([&] {
      table = std::make_unique<PageTable>();
      built = page(fund, world, *table);
    });
    const Measured anchor =
        Measure([&] { benchmark::DoNotOptimize(ownAnchor ? ownAnchor(world) : plain.Fill(numbers, texts)); });
    if (!built)
      return state.SkipWithError("the page failed");
    pair.Add(state, project, anchor);
  }
  pair.Report(state);
  state.counters["funds"] = kFunds;
  state.counters["rows"] = table->Filled().GetRowCount();
  state.counters["goal_ms"] = 300;
}

// The fee-rate page over plain arrays of the same schedule rows: each
// listed fund's latest version, its rows ordered by descending serial, with
// name, code and the rate text; the number of rows.
size_t PlainFeeRates(World& world) {
  std::unordered_map<int32_t, std::pair<size_t, size_t>> rowsOf;
  for (size_t i = 0; i < world.feeRows.size(); ++i) {
    const auto [at, added] = rowsOf.try_emplace(world.feeRows[i].fundId, i, i + 1);
    if (!added)
      at->second.second = i + 1;
  }
  struct Row {
    const Qn::Services::DemoFeeRow* fee;
    const std::u16string* name;
    const std::u16string* code;
    std::u16string rate;
  };
  std::vector<Row> rows;
  for (size_t f = 0; f < world.funds.size(); ++f) {
    const auto found = rowsOf.find(world.funds[f]);
    if (found == rowsOf.end())
      continue;
    const auto [first, last] = found->second;
    int32_t latest = 0;
    for (size_t i = first; i < last; ++i)
      latest = std::max(latest, world.feeRows[i].version);
    const size_t from = rows.size();
    for (size_t i = first; i < last; ++i)
      if (world.feeRows[i].version == latest)
        rows.push_back({&world.feeRows[i], &world.fundNames[f], &world.fundCodes[f], {}});
    std::sort(rows.begin() + static_cast<std::ptrdiff_t>(from), rows.end(),
              [](const Row& a, const Row& b) { return a.fee->serial > b.fee->serial; });
  }
  char text[32];
  for (Row& row : rows) {
    const double rate = row.fee->rate;
    const int length = rate == Qn::Services::kNoDouble || rate == 0 ? std::snprintf(text, sizeof text, "--")
                                                                     : std::snprintf(text, sizeof text, "%.2f", rate);
    row.rate.assign(text, text + length);
  }
  return rows.size();
}

// The first `count` funds of the world.
std::vector<int> FirstFunds(int64_t count) {
  const std::vector<int>& funds = TheWorld().funds;
  return {funds.begin(), funds.begin() + count};
}

void BM_HolderStructure(benchmark::State& state) {
  std::vector<int> funds = FirstFunds(state.range(0));
  RunPage(state, [&funds](auto& fund, auto&, auto& table) {
    std::vector<int> periods = {kCurrent, kEarlier};
    return fund.HoldPersonStruct(funds, table.indicator, periods);
  });
}
BENCHMARK(BM_HolderStructure)->Arg(kFunds / 2)->Arg(kFunds)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_FeeRates(benchmark::State& state) {
  std::vector<int> funds = FirstFunds(state.range(0));
  RunPage(state, [&funds](auto& fund, auto&, auto& table) {
    return fund.StatFundFeeRate(table.indicator, funds, 0, 0, 7, true);
  });
}
BENCHMARK(BM_FeeRates)->Arg(kFunds / 2)->Arg(kFunds)->UseManualTime()->Unit(benchmark::kMillisecond);

const bool kPagesRegistered = [] {
  for (auto& [name, page] : Pages()) {
    const Anchor anchor = std::string(name) == "StatFundFeeRate" ? Anchor(PlainFeeRates) : Anchor();
    benchmark::RegisterBenchmark((std::string("BM_Page/") + name).c_str(),
                                 [page = page, anchor](benchmark::State& state) { RunPage(state, page, anchor); })
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
  }
  return true;
}();

}  // namespace
