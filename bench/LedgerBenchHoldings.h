#pragma once
// Holdings written straight into the current account of the ten-year ledger
// account, for benchmarks of an account with many holdings.
#include <algorithm>
#include <vector>

#include "bench/LedgerTenYearAccount.h"
#include "data/securities/DataLayer.h"
#include "portfolio/app/login/CLoginSession.h"
#include "portfolio/ledger/db/CInvestItemTab.h"
#include "services/DemoUniverse.h"

namespace LedgerBench {

// The ids of `count` holdings: the world's funds first (listed funds lead),
// then stocks.
inline std::vector<int32_t> HoldingIds(size_t count) {
  std::vector<int32_t> ids = TheWorld().holdings;
  const Qn::Services::DemoUniverse universe = Qn::Services::MakeDemoUniverse(Qn::Services::kBenchmarkUniverse);
  for (const Qn::Services::DemoSecurity& security : universe.securities) {
    if (ids.size() >= count) break;
    if (Qn::Services::IsStock(security) && ::GetSecurity(security.id)) ids.push_back(security.id);
  }
  ids.resize(std::min(ids.size(), count));
  return ids;
}

// The current account's holdings become `count` rows of HoldingIds, the i-th
// with 100(i+1)+0.5 shares at a cost of 9.5 and an average of 10.
inline bool ReplaceHoldings(size_t count) {
  const CString table =
      Qn::AM::CLoginSession::GetInstance()->GetCurrentAccount()->GetDetails()->GetInvestItemTableName();
  const std::vector<int32_t> ids = HoldingIds(count);
  Qn::AM::CDBConnection::CTransaction transaction;
  if (ids.size() != count || !Qn::AM::GL::CInvestItemTab(table).Clear()) return false;
  for (size_t i = 0; i < ids.size(); ++i) {
    const double shares = 100.0 * static_cast<double>(i + 1) + 0.5;
    Qn::AM::LC::CInvestItemRow row(ids[i], shares, shares, 9.5, 10.0);
    row.F_HIS_PROFIT = 25.0 * static_cast<double>(i % 7) - 50;
    if (!row.InsertInto(table)) return false;
  }
  return transaction.Commit() != 0;
}

}  // namespace LedgerBench
