// The portfolio's information strip on the ten-year ledger account (50
// holdings, a state row a day and one a trade: about 5,000 rows), on the
// headless backend, the account open in the login session as after a logon.
//
// One totals update (WM_AM_UPDATE_TOTALS: the seven totals computed, written
// and painted). Goals: under 10 ms, and within 3x its anchor timed in the
// same run: the same two sums over the state table in plain SQLite (one
// statement each on the ledger file) plus the valuation loop alone (the
// holdings' current value, all and funds only).
//
// A minute of the visible strip: twelve ticks of its five-second timer, each
// with the update it posts. Goal: under 0.2 s of CPU.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <ctime>
#include <string>

#include "bench/AnchorPair.h"
#include "bench/LedgerAccountLogon.h"
#include "bench/LedgerTenYearAccount.h"
#include "platform/base/TextConvert.h"
#include "portfolio/app/login/CLoginSession.h"
#include "portfolio/ledger/db/CAssetStateTab.h"
#include "portfolio/ledger/model/CAssetDetails.h"
#include "portfolio/windows/PortfolioMessages.h"
#include "portfolio/windows/frame/AMInfoWnd.h"

namespace {

using Qn::AM::CLoginSession;
using Qn::AM::UI::AMInfoWnd;

double CpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// The strip in a top-level host, over the account logged in the day after
// its last save.
struct Strip : LedgerBench::AccountLogon {
  Strip() {
    if (!loggedOn) return;
    host.CreateEx(0, nullptr, u"组合", WS_POPUP | WS_VISIBLE, 0, 0, 900, 55, nullptr, nullptr);
    ready = strip.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 900, 55), &host, 4097) &&
            Details() && Details()->GetHoldingCount() == static_cast<int>(LedgerBench::kHoldings);
    LedgerBench::PumpMessages();
  }
  ~Strip() {
    strip.DestroyWindow();
    host.DestroyWindow();
  }
  static Qn::AM::LC::CAssetDetails* Details() {
    Qn::AM::LC::CAssetAccount* account = CLoginSession::GetInstance()->GetCurrentAccount();
    return account ? account->GetDetails() : nullptr;
  }
  // The anchor's sums: the state table's realised profit and interest, in plain SQLite.
  double PlainSums() const {
    sqlite3* db = nullptr;
    double sum = 0;
    if (sqlite3_open_v2(ledger.folder.Linux("Asset.mdb").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
      return -1;
    const std::string table = ToUtf8(CLoginSession::GetInstance()
                                         ->GetCurrentAccount()
                                         ->GetEventTableName(Qn::AM::LC::CAssetAccount::kAssetStateEventCode)
                                         .View());
    for (const std::string where : {"F_TYPE<>? AND F_TYPE<>?", "F_TYPE=?"}) {
      sqlite3_stmt* query = nullptr;
      const std::string sql = "SELECT SUM(F_PROFIT) FROM " + table + " WHERE " + where;
      if (sqlite3_prepare_v2(db, sql.c_str(), -1, &query, nullptr) != SQLITE_OK) break;
      sqlite3_bind_int(query, 1, Qn::AM::GL::CAssetStateTab::kInterestSettlement);
      sqlite3_bind_int(query, 2, Qn::AM::GL::CAssetStateTab::kInterestCalculation);
      if (sqlite3_step(query) == SQLITE_ROW) sum += sqlite3_column_double(query, 0);
      sqlite3_finalize(query);
    }
    sqlite3_close(db);
    return sum;
  }

  CWnd host;
  AMInfoWnd strip;
  bool ready = false;
};

void BM_StripTotalsUpdate(benchmark::State& state) {
  Strip strip;
  if (!strip.ready) return state.SkipWithError("the ledger account could not be opened in the strip");
  Pair pair;
  for (auto _ : state) {
    const Measured project = Measure([&] { strip.strip.SendMessage(Qn::AM::UI::WM_AM_UPDATE_TOTALS, 0, 0); });
    double sum = 0;
    const Measured anchor = Measure([&] {
      sum = strip.PlainSums() + strip.Details()->CalcStockValue() + strip.Details()->CalcFundValue();
    });
    benchmark::DoNotOptimize(sum);
    pair.Add(state, project, anchor);
  }
  pair.Report(state);
  state.counters["goal_ms"] = 10;
  state.counters["goal_ratio"] = 3;
}
BENCHMARK(BM_StripTotalsUpdate)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(50);

void BM_StripMinuteOfTimer(benchmark::State& state) {
  Strip strip;
  if (!strip.ready) return state.SkipWithError("the ledger account could not be opened in the strip");
  double cpu = 0;
  for (auto _ : state) {
    const double start = CpuSeconds();
    for (int tick = 0; tick < 12; ++tick) {
      strip.strip.SendMessage(WM_TIMER, AMInfoWnd::kTotalsTimer, 0);
      LedgerBench::PumpMessages();
    }
    cpu = CpuSeconds() - start;
    state.SetIterationTime(cpu);
  }
  state.counters["cpu_s"] = cpu;
  state.counters["goal_cpu_s"] = 0.2;
}
BENCHMARK(BM_StripMinuteOfTimer)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

}  // namespace
