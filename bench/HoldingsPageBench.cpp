// The portfolio's holdings page on the ten-year ledger account, its holdings
// table rewritten to 30 or 300 holdings of the benchmark universe (the
// account's 50 funds, then stocks), on the headless backend with the account
// open in the login session as after a logon.
//
// One reload of the page (WM_AM_PAGE_SHOW: the holdings query, the 22
// columns, valuation at current prices, totals, the grid attached). Goals:
// under 50 ms for 300 holdings, with as many ledger statements for 300
// holdings as for 30 ("statements"), and within 3x its anchor timed in the
// same run: the table built and valued from the same query rows held in
// memory, without the database and the grid.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/AnchorPair.h"
#include "bench/LedgerBenchHoldings.h"
#include "bench/LedgerAccountLogon.h"
#include "bench/LedgerTenYearAccount.h"
#include "portfolio/app/login/CLoginSession.h"
#include "portfolio/app/queries/AccountStateQueries.h"
#include "portfolio/windows/PortfolioMessages.h"
#include "portfolio/windows/views/PortfolioPages.h"
#include "portfolio/windows/views/holdings/CQnAMWnd_HoldInfoData.h"

namespace {

using Qn::AM::CDBConnection;
using Qn::AM::CLoginSession;

// The anchor: the page's table built from query rows in memory.
class RowsInMemory : public Qn::AM::UI::CQnAMWnd_HoldInfoData {
 public:
  explicit RowsInMemory(const Qn::AM::CQnAMRecordSet& rows) : m_rows(rows) {}
  uint32_t Build() {
    m_result = m_rows;
    BuildColumns();
    FinishTable();
    return m_table.GetRowCount();
  }

 private:
  Qn::AM::CQnAMRecordSet m_rows;
};

// The page in a top-level host over the account logged in the day after its
// last save, its holdings table holding `count` rows.
struct Page : LedgerBench::AccountLogon {
  explicit Page(size_t count) {
    if (!loggedOn || !LedgerBench::ReplaceHoldings(count)) return;
    host.CreateEx(0, nullptr, u"组合", WS_POPUP | WS_VISIBLE, 0, 0, 1200, 600, nullptr, nullptr);
    page = Qn::AM::UI::MakePortfolioPage(3003);
    ready = page && page->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 1200, 600), &host, 3003);
    Reload();
    ready = ready && Table().GetRowCount() == count + 1;
  }
  ~Page() {
    page.reset();
    host.DestroyWindow();
  }
  void Reload() {
    page->SendMessage(Qn::AM::UI::WM_AM_PAGE_SHOW, 0, 0);
    LedgerBench::PumpMessages();
  }
  Qn::Core::Table_Display& Table() const { return page->GetDataWnd()->GetTable(); }

  CWnd host;
  std::unique_ptr<Qn::AM::UI::CQnAMNormalWnd> page;
  bool ready = false;
};

void BM_HoldingsPageReload(benchmark::State& state) {
  const auto count = static_cast<size_t>(state.range(0));
  Page page(count);
  if (!page.ready) return state.SkipWithError("the ledger account's holdings page could not be opened");
  Qn::AM::CQnAMRecordSet rows;
  Qn::AM::OpFn::CHoldInfoQuery().Query(rows);
  RowsInMemory anchorPage(rows);
  Pair pair;
  uint64_t statements = 0;
  for (auto _ : state) {
    const uint64_t before = CDBConnection::GetStatementCount();
    const Measured project =
        Measure([&] { page.page->GetDataWnd()->SendMessage(Qn::AM::UI::WM_AM_PAGE_SHOW, 0, 0); });
    statements = CDBConnection::GetStatementCount() - before;
    // The row selection it posted, and the grid's painting, are not the reload's.
    LedgerBench::PumpMessages();
    const Measured anchor = Measure([&] { benchmark::DoNotOptimize(anchorPage.Build()); });
    pair.Add(state, project, anchor);
  }
  pair.Report(state);
  state.counters["statements"] = static_cast<double>(statements);
  state.counters["goal_ms"] = 50;
  state.counters["goal_ratio"] = 3;
}
BENCHMARK(BM_HoldingsPageReload)->Arg(30)->Arg(300)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

}  // namespace
