// How the ledger classes the demo's securities and fixture B shares: asset
// kinds, holding categories, charge-rate classes and the fund forms.
#include "data/securities/DataLayer.h"
#include "data/tests/TypeIdBits.h"
#include "portfolio/ledger/model/LedgerSecurityKinds.h"
#include "portfolio/tests/LedgerMarketWorld.h"

namespace Qn::AM {
namespace {

using namespace LedgerMarketWorld;

// Checks the ledger's classification of the demo securities against a table of expected numbers,
// then the two open-end fund predicates by themselves. The table hands GetAssetKind the security
// object but gives the other three calls the plain id, so both ways in are covered.
TEST_F(LedgerMarketTest, SecurityKindsOfTheDemo) {
  struct Row {
    int id;
    int assetKind, holdingCategory, marketClass;
    bool listedFund;
  };
  const Row rows[] = {
      {kStock, 1, 1, 0, false},
      {kOpenFund, 3, 4, 0, false},
      {kMoneyFund, 3, 6, 0, false},
      {kClosedFund, 3, 5, 5, true},  // Shenzhen
      {kGovernmentBond, 2, 2, 6, false},
      {kConvertibleBond, 2, 2, 7, false},
      {kReferenceIndex, 0, 0, 0, false},
      {kAbsent, 0, 0, 0, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.id);
    EXPECT_EQ(GetAssetKind(::GetSecurity(row.id)), row.assetKind);
    EXPECT_EQ(GetHoldingCategory(row.id), row.holdingCategory);
    EXPECT_EQ(GetMarketClass(row.id), row.marketClass);
    EXPECT_EQ(IsListedFund(row.id), row.listedFund);
  }
  // Both open-end funds have asset kind 3, so in the table only the holding category, 4 against 6,
  // parts them; each predicate must accept one and refuse the other.
  EXPECT_TRUE(IsOpenNonCurrencyFund(::GetSecurity(kOpenFund)));
  EXPECT_FALSE(IsOpenNonCurrencyFund(::GetSecurity(kMoneyFund)));
  EXPECT_TRUE(IsOpenCurrencyFund(::GetSecurity(kMoneyFund)));
  EXPECT_FALSE(IsOpenCurrencyFund(::GetSecurity(kClosedFund)));
  // A null security is a valid argument and counts as no fund.
  EXPECT_FALSE(IsOpenCurrencyFund(nullptr));
  EXPECT_EQ(GetTradeSecurity(kAbsent), nullptr);
}

}  // namespace
}  // namespace Qn::AM
