// The fund list pages over a world of 10,000 open-end funds: each page's
// report-period and institution files, the fee-rate table and the base
// information generated for all of them, the files served from a local
// folder, 150 companies asked for (the files know the demo's two).
//
// Goals: every page under 200 ms (BM_Page/<name>); HoldPersonStruct and
// StatFundFeeRate over 5,000 and 10,000 listed funds grow at most 2.2x
// (BM_HolderStructure/N, BM_FeeRates/N, in the same run).
#include <benchmark/benchmark.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bench/LocalFileServices.h"
#include "bench/SecurityWorld.h"
#include "business/fund/VaZero.h"
#include "data/securities/DataLayer.h"
#include "data/tests/ServedPieceFiles.h"
#include "services/DemoFeeRateTable.h"
#include "services/DemoFundListFiles.h"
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
    // The pages read no file of a single fund: those 10,000s are left out.
    if (!Qn::Services::WriteDemoFundSharedFiles(universe, services.ExFileFolder(), error) ||
        !Qn::Services::WriteDemoFundListFiles(universe, services.ExFileFolder(), error) ||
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
  int32_t managerId = 0;
  std::string error;
  bool ready = false;
};

World& TheWorld() {
  static World world;
  return world;
}

using Page = std::function<bool(Qn::Business::VaZero&, World&)>;

// Each page as the list view calls it, over every fund or company of the world.
std::vector<std::pair<const char*, Page>> Pages() {
  static GridAdapterTable_Display unused;
  GridAdapterTable_Display* adapter = &unused;
  const auto display = [adapter](auto call) {
    return [adapter, call](Qn::Business::VaZero& fund, World& world) {
      Table_Display table;
      return call(fund, world, table, *adapter);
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
       [](auto& fund, auto& world) {
         Table_Indicator table;
         std::vector<int> periods = {kCurrent, kEarlier};
         return fund.HoldPersonStruct(world.funds, table, periods);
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
       [](auto& fund, auto& world) {
         Table_Indicator table;
         return fund.StatFundFeeRate(table, world.funds, 0, 0, 7, true);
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
  };
}

void RunPage(benchmark::State& state, const Page& page) {
  World& world = TheWorld();
  if (!world.ready)
    return state.SkipWithError(world.error.empty() ? "a file could not be written" : world.error.c_str());
  Qn::Business::VaZero fund;
  // The first call fetches the page's files; the runs measure the rest.
  if (!page(fund, world))
    return state.SkipWithError("the page failed");
  for (auto _ : state)
    benchmark::DoNotOptimize(page(fund, world));
  state.counters["funds"] = kFunds;
}

// The first `count` funds of the world.
std::vector<int> FirstFunds(int64_t count) {
  const std::vector<int>& funds = TheWorld().funds;
  return {funds.begin(), funds.begin() + count};
}

void BM_HolderStructure(benchmark::State& state) {
  std::vector<int> funds = FirstFunds(state.range(0));
  RunPage(state, [&funds](auto& fund, auto&) {
    Table_Indicator table;
    std::vector<int> periods = {kCurrent, kEarlier};
    return fund.HoldPersonStruct(funds, table, periods);
  });
}
BENCHMARK(BM_HolderStructure)->Arg(kFunds / 2)->Arg(kFunds)->Unit(benchmark::kMillisecond);

void BM_FeeRates(benchmark::State& state) {
  std::vector<int> funds = FirstFunds(state.range(0));
  RunPage(state, [&funds](auto& fund, auto&) {
    Table_Indicator table;
    return fund.StatFundFeeRate(table, funds, 0, 0, 7, true);
  });
}
BENCHMARK(BM_FeeRates)->Arg(kFunds / 2)->Arg(kFunds)->Unit(benchmark::kMillisecond);

const bool kPagesRegistered = [] {
  for (auto& [name, page] : Pages())
    benchmark::RegisterBenchmark((std::string("BM_Page/") + name).c_str(),
                                 [page = page](benchmark::State& state) { RunPage(state, page); })
        ->Unit(benchmark::kMillisecond);
  return true;
}();

}  // namespace
