// The money-market income figures at the size of a year's statistic: both
// figures of 500 funds for 365 days from the loopback service into their
// tables, and the long list of those days condensed per month.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "business/fund/VaZero.h"
#include "core/datetime/Date.h"
#include "driver/http/NetMissionManage.h"
#include "driver/mem/GLMem.h"
#include "platform/base/tests/TempFolder.h"
#include "services/FundCalcService.h"
#include "services/StandInServer.h"

namespace {

// Both benchmarks share one world of this size, 500 × 365 = 182,500 fund-days. The first fetches
// two figures for each over HTTP, the second condenses a table filled in memory.
constexpr int kFunds = 500;
constexpr int kDays = 365;
constexpr int kFirstFund = 2100001;
constexpr int kFirstDay = 20230101;

// The stand-in with a figure for every fund and day, and the arena and
// network threads the client needs.
struct MoneyWorld {
  MoneyWorld() {
    setenv("QN_HOME", home.Linux("").c_str(), 1);
    // The chain stops at the first failure, so the network manager is started only once the arena
    // and the server are up. The constructor carries on either way and leaves ready false.
    ready = Qn::Drive::Mem::GLMem::Init(16'777'216) == 1 && server.Start() != 0 &&
            Qn::Drive::Http::NetMissionManage::GetInstance().Init() == 1;
    // The port can be written only now, because it is read from the started server.
    home.WriteFile("config.ini", "[MMFService]\r\nHost=http://127.0.0.1:" + std::to_string(server.Port()) + "\r\n");
    // Steps by calendar date, weekends included, so month ends roll over correctly: 365 days from
    // 20230101 end at 20231231.
    for (int day = kFirstDay; days.size() < kDays; day = MorLib::Date::CalculateDateOffsetDays(day, 1))
      days.push_back(day);
    for (int fund = 0; fund < kFunds; ++fund) {
      funds.push_back(kFirstFund + fund);
      for (size_t k = 0; k < days.size(); ++k) {
        // Figure 3 cycles through seven values by day, 0.60 to 0.66, so k = 8 gives 0.61; figure 4
        // stays at 2.3.
        server.FundCalc().SetMoneyFigure(3, kFirstFund + fund, days[k], 0.6f + 0.01f * static_cast<float>(k % 7));
        server.FundCalc().SetMoneyFigure(4, kFirstFund + fund, days[k], 2.3f);
      }
    }
  }
  // Runs before the members are destroyed, so the server still exists while the network side shuts
  // down.
  ~MoneyWorld() { Qn::Drive::Http::NetMissionManage::GetInstance().UnInit(); }

  TempFolder home;
  Qn::Services::StandInServer server;
  std::vector<int> funds, days;
  bool ready = false;
};

MoneyWorld& World() {
  // Built on the first call, which both benchmarks make before their timed loops.
  static MoneyWorld world;
  return world;
}

void BothFiguresFromLoopbackService(benchmark::State& state) {
  MoneyWorld& world = World();
  if (!world.ready) {
    state.SkipWithError("no service");
    return;
  }
  Qn::Business::VaZero vaZero;
  for (auto _ : state) {
    Qn::Core::Table_Indicator income, yield;
    if (!vaZero.GetMmfFundNvr(world.funds, world.days, &income) ||
        !vaZero.GetMmfFundAcuNvr(world.funds, world.days, &yield))
      state.SkipWithError("the service failed");
  }
  // Times 2 for the two figures: 365,000 items per iteration.
  state.SetItemsProcessed(state.iterations() * kFunds * kDays * 2);
}
BENCHMARK(BothFiguresFromLoopbackService)->Unit(benchmark::kMillisecond);

void MonthlySumsOfTheLongList(benchmark::State& state) {
  // ready is not needed here, since funds and days are filled even when the service did not start.
  MoneyWorld& world = World();
  Qn::Core::Table_Indicator longList;
  for (const Qn::Core::tagDataType type :
       {Qn::Core::dtype_int4, Qn::Core::dtype_int4, Qn::Core::dtype_double, Qn::Core::dtype_double})
    longList.AddParameterColumn(type, false);
  longList.AddRow(kFunds * kDays);
  uint32_t row = 0;
  for (const int fund : world.funds)
    for (const int day : world.days) {
      longList.SetCell(0, row, static_cast<int32_t>(fund));
      longList.SetCell(1, row, static_cast<int32_t>(day));
      longList.SetCell(2, row, 0.6);
      // The increment belongs on the last cell of the record; rows run fund by fund, so the second
      // fund starts at row 365.
      longList.SetCell(3, row++, 2.3);
    }
  Qn::Business::VaZero vaZero;
  for (auto _ : state) {
    // A new result each time, so every iteration starts from the same three empty columns.
    Qn::Core::Table_Indicator result;
    result.AddCol(Qn::Core::dtype_int4, false);
    result.AddCol(Qn::Core::dtype_val_string, false);
    result.AddCol(Qn::Core::dtype_val_string, false);
    std::vector<CString> titles, unused;
    benchmark::DoNotOptimize(vaZero.AddUpCalculator(result, longList, world.funds, world.days.front(),
                                                    world.days.back(), 3, 2, false, titles, unused));
  }
  // Counts the input rows condensed, not the monthly rows produced.
  state.SetItemsProcessed(state.iterations() * kFunds * kDays);
}
BENCHMARK(MonthlySumsOfTheLongList)->Unit(benchmark::kMillisecond);

}  // namespace
