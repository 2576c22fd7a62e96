// The per-account ledger tables at an account's scale, each path beside its
// anchor. An iteration's time is the table class's; the counters give the
// anchor's time and the ratio table / anchor.
// - CTradeTab::SelectAll of 10,000 trades (goal: under 30 ms), against the
//   bare query of the same statement into a CQnAMRecordSet, so the ratio is
//   what reading the rows into CTradeTabRow adds to the connection.
// - CAssetHisDetailTab::SelectAt of one snapshot's 50 holdings from ten years
//   of daily snapshots (182,500 rows; goal: under 1 ms, served by the
//   (F_DATE, F_SECURITIES_ID) key), against the bare query of its statement.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "bench/AnchorPair.h"
#include "platform/base/COleDateTime.h"
#include "platform/base/tests/TempFolder.h"
#include "portfolio/ledger/db/CAssetHisDetailTab.h"
#include "portfolio/ledger/db/CDBConnection.h"
#include "portfolio/tests/LedgerAccountTables.h"
#include "portfolio/ledger/db/CTradeTab.h"

using Qn::AM::CDBConnection;
using Qn::AM::CQnAMRecordSet;

namespace {

// A fresh ledger database with the process-wide connection open on it.
struct LedgerDatabase {
  LedgerDatabase() {
    const CString connection = Qn::AM::Testing::MakeLedgerDatabase(folder);
    if (!CDBConnection::GetInstance()->Open(connection)) std::abort();
  }
  ~LedgerDatabase() { CDBConnection::GetInstance()->Close(); }
  TempFolder folder;
};

// The project's path and the anchor in every iteration.
template <class Project, class Anchor>
void CompareRuns(benchmark::State& state, int items, Project project, Anchor anchor) {
  Pair pair;
  for (auto _ : state) {
    const Measured measured = Measure(project);
    pair.Add(state, measured, Measure(anchor));
  }
  pair.Report(state);
  state.SetItemsProcessed(state.iterations() * items);
}

void BM_TradeTabSelectAll(benchmark::State& state) {
  constexpr int kTrades = 10000;
  LedgerDatabase data;
  Qn::AM::GL::CTradeTab table;
  if (!table.Create()) std::abort();
  {
    // Ten trades a day, a day apart, from 2000-01-03 on, mixed types.
    static constexpr int kTypes[] = {2, 3, 9, 10, 11, 12, 14, 15, 20, 21};
    CDBConnection::CTransaction transaction;
    for (int r = 0; r < kTrades; ++r) {
      Qn::AM::GL::CTradeTabRow row;
      const int day = r / 10;
      row.date = 20000103 + day / 28 % 12 * 100 + day / 336 * 10000 + day % 28;
      row.time = 93000 + r % 10 * 100;
      row.type = kTypes[r % 10];
      row.securityId = 2000001 + r % 50;
      row.price = 1.0 + r * 0.0001;
      row.volume = 1000.0 + r * 1.25;
      row.charge = r * 0.01;
      row.remark = u"定投's 备注";
      if (!table.Insert(row)) std::abort();
    }
    transaction.Commit();
  }
  CompareRuns(
      state, kTrades,
      [&] {
        std::vector<Qn::AM::GL::CTradeTabRow> rows;
        table.SelectAll(rows);
        if (rows.size() != kTrades) std::abort();
        benchmark::DoNotOptimize(rows.data());
      },
      [&] {
        CQnAMRecordSet result;
        const CString statement = u"select * from " + table.GetTableName() + u"  order by F_Date";
        if (!CDBConnection::Query(statement, result) || result.GetRowCount() != kTrades) std::abort();
        benchmark::DoNotOptimize(&result);
      });
}
BENCHMARK(BM_TradeTabSelectAll)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace

namespace {

void BM_HisDetailSnapshotAt(benchmark::State& state) {
  constexpr int kDays = 3650;
  constexpr int kHoldings = 50;
  constexpr double kFirstDay = 40179.0;  // 2010-01-01 as an OLE date
  auto stampOf = [](int day) { return COleDateTime(kFirstDay + day + 0.625).Format(u"%Y-%m-%d %H:%M:%S"); };
  LedgerDatabase data;
  Qn::AM::GL::CAssetHisDetailTab table;
  if (!table.Create()) std::abort();
  {
    CDBConnection::CTransaction transaction;
    for (int day = 0; day < kDays; ++day) {
      Qn::AM::LC::CInvestItemRow row;
      row.F_DATE = stampOf(day);
      for (int h = 0; h < kHoldings; ++h) {
        row.F_SECURITIES_ID = 2000001 + h;
        row.F_NUMBER = row.F_SALEABLE_NUMBER = 1000.0 + day * 0.5 + h;
        row.F_AVERAGE_BUY_PRICE = row.F_COST_PRICE = 1.0 + h * 0.01;
        row.F_HIS_PROFIT = day * 0.25;
        row.F_DATE_CLOSEPRICE = row.F_DATE_AVPRICE = 1.0 + day * 0.0001;
        if (!table.Insert(row)) std::abort();
      }
    }
    transaction.Commit();
  }
  const CString stamp = stampOf(kDays / 2);
  CompareRuns(
      state, kHoldings,
      [&] {
        std::vector<Qn::AM::LC::CInvestItemRow> rows;
        table.SelectAt(stamp, rows);
        if (rows.size() != kHoldings) std::abort();
        benchmark::DoNotOptimize(rows.data());
      },
      [&] {
        CQnAMRecordSet result;
        const CString statement = u"select * from " + table.GetTableName() + u" where F_Date=? order by F_Date";
        if (!CDBConnection::Query(statement, {stamp}, result) || result.GetRowCount() != kHoldings) std::abort();
        benchmark::DoNotOptimize(&result);
      });
}
BENCHMARK(BM_HisDetailSnapshotAt)->Unit(benchmark::kMicrosecond)->UseManualTime();

}  // namespace
