// The trade charge with an account open in the login session: each call
// reads the account's charge rows from the ledger (goal: under 2 ms a call),
// against the bare query of the same statement into a CQnAMRecordSet, so the
// ratio is what the session, the settings manager and the fee add to the
// connection. No data layer runs, so the security is unknown and takes the
// Shanghai A-share row, the path of every A-share and listed fund.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>

#include "bench/AnchorPair.h"
#include "platform/base/tests/TempFolder.h"
#include "portfolio/app/login/CLoginSession.h"
#include "portfolio/ledger/db/CDBConnection.h"
#include "portfolio/ledger/model/TradeCharge.h"
#include "portfolio/tests/LedgerAccountTables.h"

using Qn::AM::CDBConnection;
using Qn::AM::CLoginSession;
using Qn::AM::CQnAMRecordSet;

namespace {

// A fresh ledger holding the account, open in the session until the end.
struct OpenAccount {
  OpenAccount() {
    const CString connection = Qn::AM::Testing::MakeLedgerDatabase(folder);
    if (!CDBConnection::GetInstance()->Open(connection) ||
        !Qn::AM::Testing::CreateAccountWithSysTables(Qn::AM::Testing::kAccountName, u"2020-01-01 09:00:00") ||
        CLoginSession::GetInstance()->LoadAccount(Qn::AM::Testing::kAccountName, u"QnUser") != 1)
      std::abort();
    chargeTable = CLoginSession::GetInstance()->GetCurrentAccount()->GetSettingTableName(
        Qn::AM::LC::CAssetAccount::kChargeRateTable);
  }
  ~OpenAccount() {
    CLoginSession::GetInstance()->UnloadAccount();
    CDBConnection::GetInstance()->Close();
  }
  TempFolder folder;
  CString chargeTable;
};

void BM_CalcTradeChargeWithAccount(benchmark::State& state) {
  OpenAccount account;
  const CString statement = u"select * from " + account.chargeTable + u" order by F_TYPE";
  Pair pair;
  for (auto _ : state) {
    const Measured project = Measure([] {
      // 1000 shares at 10.00: 0.3 % commission of the default row, not 1 %.
      const double fee = Qn::AM::CalcTradeCharge(1000001, true, 10.0, 1000);
      if (std::fabs(fee - 30) > 1e-3) std::abort();
      benchmark::DoNotOptimize(fee);
    });
    const Measured anchor = Measure([&] {
      CQnAMRecordSet result;
      if (!CDBConnection::Query(statement, result) || result.GetRowCount() != 4) std::abort();
      benchmark::DoNotOptimize(&result);
    });
    pair.Add(state, project, anchor);
  }
  pair.Report(state);
}
BENCHMARK(BM_CalcTradeChargeWithAccount)->Unit(benchmark::kMicrosecond)->UseManualTime();

}  // namespace
