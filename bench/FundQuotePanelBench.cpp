// The quote panel's first reload with cold maps: a money-market fund's
// panel reads the latest-NAV file and the yield file, each of 10,000 funds,
// from the client's copies and parses them into their maps, then takes the
// fund's figures. The data layer is started on the demo universe, and the
// files were fetched once before the runs, as the data engine keeps them.
//
// Goal: under 50 ms.
#include <benchmark/benchmark.h>

#include <bit>
#include <cfloat>
#include <string>

#include "bench/LocalFileServices.h"
#include "bench/SecurityWorld.h"
#include "data/dictionary/ReferenceMaps.h"
#include "data/securities/DataLayer.h"
#include "marketview/panels/FundLatestFiles.h"
#include "marketview/panels/HQInfoWnd.h"
#include "marketview/shared/FundDataFiles.h"
#include "services/ExFileTree.h"
#include "services/LittleEndian.h"

namespace {

using Qn::MarketView::HQInfoWnd;

constexpr int32_t kFunds = 10'000;
constexpr int32_t kFirstFund = 2'000'001;
constexpr int32_t kMoneyFund = 2'000'004;  // the demo's money-market fund

template <class T>
void Append(std::string& bytes, T value) {
  Qn::Services::AppendLittleEndian(bytes, value);
}

std::string LatestNavRecords() {
  std::string bytes;
  for (int32_t i = 0; i < kFunds; ++i) {
    Append(bytes, kFirstFund + i);
    Append(bytes, std::bit_cast<uint32_t>(1.0f + i % 300 * 0.01f));
    Append(bytes, std::bit_cast<uint32_t>(2.0f + i % 300 * 0.01f));
    Append(bytes, std::bit_cast<uint64_t>(1e6 * (i + 1)));
    bytes += i % 2 ? std::string("\xD6\xD0\xB7\xE7\xCF\xD5\0\0\0\0", 10) : std::string(10, '\0');
  }
  return bytes;
}

std::string MoneyYieldRecords() {
  std::string bytes;
  for (int32_t i = 0; i < kFunds; ++i) {
    Append(bytes, kFirstFund + i);
    for (int k = 0; k < 4; ++k) Append(bytes, std::bit_cast<uint32_t>(i % 7 ? 1.5f + k * 0.1f : -FLT_MAX));
  }
  return bytes;
}

std::string OwnMasters() {
  std::string bytes;
  for (int32_t i = 0; i < kFunds; ++i) {
    Append(bytes, kFirstFund + i);
    Append(bytes, kFirstFund + i);
  }
  return bytes;
}

class Panel : public HQInfoWnd {
 public:
  using HQInfoWnd::m_values;
};

struct World {
  World() {
    WriteUniverseWorld(folder, Qn::Services::MakeDemoUniverse(), Qn::Services::IsFund);
    using Qn::Data::CurrencyFundTypeMap;
    using Qn::Data::FundNV2MasterMap;
    const std::string served = services.ExFileFolder();
    bool written = Qn::Services::WriteExFile(served, Qn::MarketView::kSharedFileKind,
                                             Qn::MarketView::kLatestNavFileId, 0, LatestNavRecords()) &&
                   Qn::Services::WriteExFile(served, Qn::MarketView::kSharedFileKind,
                                             Qn::MarketView::kMoneyYieldFileId, 0, MoneyYieldRecords()) &&
                   Qn::Services::WriteExFile(served, FundNV2MasterMap::kFileKind, FundNV2MasterMap::kFileId, 0,
                                             OwnMasters()) &&
                   Qn::Services::WriteExFile(served, CurrencyFundTypeMap::kFileKind, CurrencyFundTypeMap::kFileId,
                                             0, "");
    services.Start();
    ready = written && services.Ready() && SecurityInit();
    if (!ready) return;
    FundNV2MasterMap::GetInstance()->Load();
    CurrencyFundTypeMap::GetInstance()->Load();
    panel.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, 0, 0, 240, 360, nullptr, nullptr);
    // The first reload fetches both files and the NAV growth file; the runs
    // find them on disk.
    Reload();
    ready = panel.m_values[HQInfoWnd::kYield7] == CString(u"1.50%") &&
            Qn::MarketView::FindLatestNav(kFirstFund + kFunds - 1) != nullptr;
  }
  ~World() {
    panel.DestroyWindow();
    SecurityEnd();
  }
  void Reload() {
    Qn::MarketView::ForgetFundLatestFiles();
    panel.SetFundId(kMoneyFund);
    panel.SendMessage(HQInfoWnd::WM_INFO_RELOAD, 0, 0);
  }

  TempFolder folder;
  LocalFileServices services{folder};
  Panel panel;
  bool ready = false;
};

World& TheWorld() {
  static World world;
  return world;
}

void BM_FirstReloadColdMaps(benchmark::State& state) {
  World& world = TheWorld();
  if (!world.ready) return state.SkipWithError("the data layer or the files are missing");
  for (auto _ : state) world.Reload();
  if (world.panel.m_values[HQInfoWnd::kYield7] != CString(u"1.50%")) state.SkipWithError("the yields were not read");
  state.counters["goal_ms"] = 50;
}
BENCHMARK(BM_FirstReloadColdMaps)->Unit(benchmark::kMillisecond);

}  // namespace
