// The two alert checks on a started data layer of 1,000 open-end funds, each
// with its latest NAV in the fund facts and a year of NAV records served as
// ex-files (fetched once before the runs).
//
// - CFundWarn_Cfg::Alert: 10 portfolios of 10 funds each, valued from the
//   loopback NAV growth service answering after 20 ms: goal 1 s. The counter
//   gives the service requests per check (one per portfolio).
// - CWarn_Cfg::Check over 1,000 alerts, one a fund, every tenth firing:
//   goal 50 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "bench/LocalFileServices.h"
#include "bench/PriceWalk.h"
#include "bench/SecurityWorld.h"
#include "business/alerts/CFundWarn_Cfg.h"
#include "business/alerts/CWarn_Cfg.h"
#include "business/alerts/FundWarnXml.h"
#include "data/securities/DataLayer.h"
#include "platform/base/PathConvert.h"
#include "profile/SystemInfo.h"
#include "profile/SystemPath.h"
#include "profile/UserInfo.h"
#include "services/BaseInfoFiles.h"
#include "services/DataFileRecords.h"
#include "services/DemoDataFiles.h"
#include "services/DemoFundRecords.h"
#include "services/DemoSecurityRecords.h"
#include "services/DemoServerList.h"
#include "services/ExFileTree.h"

namespace {

constexpr int32_t kFunds = 1'000;
constexpr int32_t kFirstFund = 2'000'001;
// An open-end stock fund: class 1, sub-class 1, category 5.
constexpr int32_t kFundType = 0x10 | 0x100 | (5 << 17);
constexpr int kPortfolios = 10;
constexpr int kHoldings = 10;
constexpr int kServiceLatencyMs = 20;

double LatestNav(int32_t fund) { return 1.0 + (fund % 100) / 100.0; }

class BenchFundWarn : public Qn::Business::CFundWarn_Cfg {};

struct World {
  World() {
    WriteSecurityWorld(folder, {.count = kFunds,
                                .suffix = ".OF",
                                .firstId = kFirstFund,
                                .typeId = kFundType,
                                .name = "Fund",
                                .firstCode = 100000,
                                .ownEntity = true});
    // The fund NAV records (2) and the fund facts (3) besides the registry's slots.
    const std::string system = ToLinuxPath(Qn::Core::SystemPath::GetInstance()->GetSystemDataPath().GetString());
    Qn::Services::WriteWholeFile(std::filesystem::path(system) / Qn::Services::kDataLoadIniFile,
                                 Qn::Services::EncodeDataLoadIni({{40030116, {2}, {1, 3, 7}}}));
    ready = WriteFundFiles();
    for (const int32_t index : {Qn::Services::kCompositeIndexId, Qn::Services::kReferenceIndexId})
      services.WriteDayFile(index, Walk(index, dates, 3000));
    services.Start();
    ready = ready && services.Ready() && growth.Start() != 0 && SecurityInit();
    folder.WriteFile("ServerList0.ini",
                     Qn::Services::DemoServerList("http://127.0.0.1:" + std::to_string(growth.Port())));
    Qn::Core::UserInfo::SysInfo()->Load();
    auto* paths = Qn::Core::SystemPath::GetInstance();
    paths->SetUserName(u"bench");
    paths->CreateUserPath();
    warnings = ToLinuxPath(paths->GetWarningPath().GetString());
    WritePortfolios();
    WriteAlerts();
    growth.FundCalc().SetLatency(kServiceLatencyMs);
  }
  ~World() { SecurityEnd(); }

  bool WriteFundFiles() {
    std::string facts;
    for (int32_t fund = kFirstFund; fund < kFirstFund + kFunds; ++fund) {
      Qn::Services::FundInfo info;
      info.securityId = fund, info.unitNav = LatestNav(fund), info.totalShare = 1e9;
      facts += Qn::Services::EncodeFundInfo(info);
      std::string navs;
      for (size_t day = 0; day < dates.size(); ++day)
        navs += Qn::Services::EncodeNavRecord({dates[day], 1.0 + (fund % 7 + day % 50) / 100.0, 2.0});
      if (!Qn::Services::WriteExFile(services.ExFileFolder(), Qn::Services::kNavFileKind, fund,
                                     Qn::Services::kNavFileKind, navs))
        return false;
    }
    return Qn::Services::WriteExFile(services.ExFileFolder(), Qn::Services::kBigFileFolder,
                                     Qn::Services::kFundNewInfoFileId, Qn::Services::kBigFileFolder, facts);
  }

  // Portfolio p holds funds 10p to 10p + 9 from the first trade date, with
  // a lower bound that every second portfolio's return falls below.
  void WritePortfolios() {
    const int start = dates.front();
    const int yesterday = Qn::Business::FundWarnXml::DayBefore(Qn::Business::FundWarnXml::Today());
    std::string warn, sub;
    for (int p = 0; p < kPortfolios; ++p) {
      const std::string id = std::to_string(p + 1);
      warn += "<Fund id=\"" + id + "\" name=\"组合" + id + "\" stop=\"0\"><Item id=\"1\" limit=\"" +
              (p % 2 ? "50" : "-50") + "\"/><Item id=\"2\" limit=\"90\"/></Fund>";
      sub += "<Fund id=\"" + id + "\">";
      for (int k = 0; k < kHoldings; ++k) {
        const int fund = kFirstFund + p * kHoldings + k;
        sub += "<Item id=\"" + std::to_string(fund) + "\" date=\"" + std::to_string(start) + "\" value=\"1000\"/>";
        growth.FundCalc().SetGrowth(fund, start, yesterday, 0.01f * static_cast<float>(k));
        disclosureStarts[fund] = start;
      }
      sub += "</Fund>";
    }
    Qn::Services::WriteWholeFile(warnings + "/Fund_warncfg.xml",
                                 "<Data><Config last=\"5\" pause=\"0\"/><Warn>" + warn + "</Warn><WarnSub>" + sub +
                                     "</WarnSub></Data>");
  }

  void WriteAlerts() {
    Qn::Business::CWarn_Cfg cfg;
    cfg.m_vecWarn.clear();
    for (int32_t fund = kFirstFund; fund < kFirstFund + kFunds; ++fund) {
      Qn::Business::CStockWarn alert;
      alert.m_lSecurityId = fund;
      const double nav = LatestNav(fund);
      alert.m_dHighPrice = fund % 10 == 0 ? nav - 0.1 : nav + 0.1;
      alert.m_dLowPrice = nav - 0.2;
      alert.m_dChangeRate = 500;  // beyond any change of the files
      cfg.m_vecWarn.push_back(alert);
    }
    ready = ready && cfg.Save();
  }

  size_t GrowthRequests() const {
    const auto requests = growth.Requests();
    return static_cast<size_t>(std::count_if(requests.begin(), requests.end(), [](const auto& request) {
      return request.target.rfind(Qn::Services::kFundCalcPath, 0) == 0;
    }));
  }

  TempFolder folder;
  LocalFileServices services{folder};
  Qn::Services::StandInServer growth;
  std::vector<int32_t> dates = WeekdaysOf2024();
  std::map<int, int> disclosureStarts;
  std::string warnings;
  bool ready = false;
};

World& TheWorld() {
  static World world;
  return world;
}

void BM_FundPortfolioAlert(benchmark::State& state) {
  World& world = TheWorld();
  if (!world.ready)
    return state.SkipWithError("the data layer did not start");
  BenchFundWarn cfg;
  // The disclosure starts as the first check reads them once.
  cfg.m_disclosureStarts = world.disclosureStarts;
  if (!cfg.Alert())  // the NAV files are fetched once
    return state.SkipWithError("no hit");
  const size_t before = world.GrowthRequests();
  size_t hits = 0;
  for (auto _ : state) {
    state.PauseTiming();
    cfg.m_keys.clear();
    state.ResumeTiming();
    if (!cfg.Alert())
      state.SkipWithError("no hit");
    hits = cfg.m_curHits.GetRowCount();
  }
  state.counters["hits"] = static_cast<double>(hits);
  state.counters["requests_per_check"] =
      static_cast<double>(world.GrowthRequests() - before) / static_cast<double>(state.iterations());
  state.counters["goal_ms"] = 1000;
}
BENCHMARK(BM_FundPortfolioAlert)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_StockAlertCheck(benchmark::State& state) {
  World& world = TheWorld();
  if (!world.ready)
    return state.SkipWithError("the data layer did not start");
  Qn::Business::CWarn_Cfg cfg;  // checks on every call at the 20-second interval
  Qn::Core::Table out;
  cfg.Check(out);  // the NAV files are fetched once
  for (auto _ : state)
    cfg.Check(out);
  if (out.GetRowCount() != kFunds / 10)
    state.SkipWithError("unexpected hits");
  state.counters["alerts"] = static_cast<double>(cfg.m_vecWarn.size());
  state.counters["hits"] = static_cast<double>(out.GetRowCount());
  state.counters["goal_ms"] = 50;
}
BENCHMARK(BM_StockAlertCheck)->Unit(benchmark::kMillisecond);

}  // namespace
