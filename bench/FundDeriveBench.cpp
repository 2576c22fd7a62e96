// The fund derived data at the sizes of the fund lists: the indicator values
// at 250 dates of 10,000 funds over a NAV table of 12.5 million rows (the
// rows grouped by fund once, against a peak heap of twice the table), and
// the NAV growth of 10,000 funds over 10 periods from the loopback service,
// beside the service answering the same request by itself.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "bench/HeapCount.h"
#include "business/fund/FillIndicatorAtDates.h"
#include "business/fund/FundDeriveData.h"
#include "core/table/Table.h"
#include "driver/http/NetMissionManage.h"
#include "driver/mem/GLMem.h"
#include "platform/base/tests/TempFolder.h"
#include "profile/SystemInfo.h"
#include "profile/UserInfo.h"
#include "services/DemoServerList.h"
#include "services/FundCalcService.h"
#include "services/StandInServer.h"

namespace {

constexpr int kFunds = 10000;
constexpr int kNavDays = 1250;
constexpr int kAskedDates = 250;
constexpr int kPeriods = 10;
constexpr int kFirstFund = 2000001;

int DayDate(int day) { return 20200101 + day / 28 % 12 * 100 + day % 28 + day / 336 * 10000; }

Qn::Core::Table_Indicator NavColumns() {
  Qn::Core::Table_Indicator table;
  table.AddParameterColumn(Qn::Core::dtype_int4, false);
  table.AddParameterColumn(Qn::Core::dtype_int4, false);
  const uint32_t parameters[] = {0, 1};
  table.AddIndicatorColumn(Qn::Business::FundDeriveData::kUnitNavIndicator, Qn::Core::dtype_double, parameters, 2);
  return table;
}

void FillIndicatorAtDatesOverNavTable(benchmark::State& state) {
  size_t before = g_heapBytes;
  Qn::Core::Table_Indicator rows = NavColumns();
  rows.AddRow(kFunds * kNavDays);
  // Day-major, as a table of daily updates holds them.
  uint32_t row = 0;
  for (int day = 0; day < kNavDays; ++day)
    for (int fund = 0; fund < kFunds; ++fund, ++row) {
      rows.SetCell(0, row, kFirstFund + fund);
      rows.SetCell(1, row, DayDate(day));
      rows.SetCell(2, row, 1.0 + day * 0.001);
    }
  const size_t tableBytes = g_heapBytes - before;
  std::vector<int> funds;
  for (int fund = 0; fund < kFunds; ++fund)
    funds.push_back(kFirstFund + fund);
  std::vector<int> dates;
  for (int day = 0; day < kAskedDates; ++day)
    dates.push_back(DayDate(day * 5 + 2));
  size_t peak = 0;
  for (auto _ : state) {
    before = g_heapBytes;
    ResetHeapPeak();
    Qn::Core::Table_Indicator table = NavColumns();
    benchmark::DoNotOptimize(Qn::Business::FillIndicatorAtDatesFrom(table, rows, funds, dates, 1));
    peak = g_heapPeak - before;
  }
  state.counters["table_MB"] = static_cast<double>(tableBytes) / (1 << 20);
  state.counters["peak_with_table_x"] = static_cast<double>(tableBytes + peak) / static_cast<double>(tableBytes);
}
BENCHMARK(FillIndicatorAtDatesOverNavTable)->Unit(benchmark::kMillisecond)->Iterations(3);

// The stand-in serving the growth, the arena and the network threads, and
// the user's server list pointing at the stand-in.
struct ServiceWorld {
  ServiceWorld() {
    setenv("QN_HOME", home.Linux("").c_str(), 1);
    ready = Qn::Drive::Mem::GLMem::Init(16'777'216) == 1 && server.Start() != 0 &&
            Qn::Drive::Http::NetMissionManage::GetInstance().Init() == 1;
    home.WriteFile("ServerList0.ini", Qn::Services::DemoServerList("http://127.0.0.1:" + std::to_string(server.Port())));
    Qn::Core::UserInfo::SysInfo()->Load();
    for (int fund = 0; fund < kFunds; ++fund) {
      funds.push_back(kFirstFund + fund);
      for (int p = 0; p < kPeriods; ++p)
        server.FundCalc().SetGrowth(kFirstFund + fund, DayDate(p * 20), DayDate(p * 20 + 20), 0.001f * p);
    }
    for (int p = 0; p < kPeriods; ++p)
      periods.emplace(DayDate(p * 20), DayDate(p * 20 + 20));
  }
  ~ServiceWorld() { Qn::Drive::Http::NetMissionManage::GetInstance().UnInit(); }

  TempFolder home;
  Qn::Services::StandInServer server;
  std::vector<int> funds;
  Qn::Business::NavGrowthPeriods periods;
  bool ready = false;
};

ServiceWorld& World() {
  static ServiceWorld world;
  return world;
}

void CalcFundNvrFromLoopbackService(benchmark::State& state) {
  ServiceWorld& world = World();
  if (!world.ready) {
    state.SkipWithError("no service");
    return;
  }
  Qn::Business::FundDeriveData data;
  for (auto _ : state) {
    Qn::Core::Table result;
    if (!data.CalcFundNvr(result, world.funds, world.periods))
      state.SkipWithError("the service failed");
  }
  state.SetItemsProcessed(state.iterations() * kFunds * kPeriods);
}
BENCHMARK(CalcFundNvrFromLoopbackService)->Unit(benchmark::kMillisecond);

// The anchor: the service's own work on the same request.
void NavGrowthServiceAlone(benchmark::State& state) {
  ServiceWorld& world = World();
  const std::vector<uint8_t> request = Qn::Business::EncodeNavGrowthRequest(world.funds, world.periods);
  const std::string body(request.begin(), request.end());
  for (auto _ : state)
    benchmark::DoNotOptimize(world.server.FundCalc().Answer(Qn::Services::kFundCalcPath, body));
  state.SetItemsProcessed(state.iterations() * kFunds * kPeriods);
}
BENCHMARK(NavGrowthServiceAlone)->Unit(benchmark::kMillisecond);

}  // namespace
