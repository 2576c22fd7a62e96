#pragma once
// The ten-year ledger account logged in through the login session the day
// after its last save, the server's clock at 10:00 of that day, as the
// portfolio windows' benchmarks open it; logged out when the object goes.
#include "bench/LedgerTenYearAccount.h"
#include "bench/PumpMessages.h"
#include "portfolio/app/login/CLoginSession.h"

namespace LedgerBench {

struct AccountLogon {
  AccountLogon() : ledger(TheLedger()), clock(LocalTimeOf(AddDays(ledger.saveDay, 1), 10)) {
    loggedOn = TheWorld().ready && ledger.ready && ledger.Use("Saved.mdb") &&
               Qn::AM::CLoginSession::GetInstance()->LoadAccount(Qn::AM::Testing::kAccountName, u"bench");
  }
  ~AccountLogon() { Qn::AM::CLoginSession::GetInstance()->UnloadAccount(); }
  AccountLogon(const AccountLogon&) = delete;
  AccountLogon& operator=(const AccountLogon&) = delete;

  Ledger& ledger;
  SimulatedClock clock;
  bool loggedOn = false;
};

}  // namespace LedgerBench
