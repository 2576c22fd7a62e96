#pragma once
// The fund-portfolio alert settings as plain values, for the settings dialog:
// read from the configuration's two nodes (CFundWarn_Cfg::m_warnNode and
// m_subNode, the n-th Fund of each one portfolio) and written back as new
// nodes. A bound is text in percent; empty means no bound, which is how a
// limit of 0 is read as well, since the check passes over a limit of 0.
#include <vector>

#include "platform/base/CString.h"

namespace Qn::Business {

class CFundWarn_Cfg;

struct FundWarnHolding {
  int fundId = 0;  // the security id
  int date = 0;    // start day yyyymmdd
  CString units;
  bool operator==(const FundWarnHolding&) const = default;
};

struct FundWarnPortfolio {
  CString id;
  CString name;
  bool stop = false;
  CString lower;  // percent; empty: none
  CString upper;
  std::vector<FundWarnHolding> holdings;
  bool operator==(const FundWarnPortfolio&) const = default;
};

// The portfolios of Warn in order, each with the holdings of the WarnSub
// Fund at its position (none when WarnSub is shorter).
std::vector<FundWarnPortfolio> ReadFundWarnPortfolios(CFundWarn_Cfg& cfg);
// Replaces both nodes with new ones holding the portfolios: a bound's Item
// only when the bound is set, the WarnSub Fund taking the portfolio's id.
void WriteFundWarnPortfolios(CFundWarn_Cfg& cfg, const std::vector<FundWarnPortfolio>& portfolios);
// One more than the largest decimal id; "1" for none.
CString NewFundWarnPortfolioId(const std::vector<FundWarnPortfolio>& portfolios);

}  // namespace Qn::Business
