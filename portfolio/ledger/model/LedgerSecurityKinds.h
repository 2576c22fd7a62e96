#pragma once
// How the ledger classes a security: its asset kind, its holding category,
// the trading class its charge rates are picked by, and the fund forms the
// valuation rules tell apart. An absent security (an id the data layer holds
// no security for) is of no kind.
namespace Qn::Data {
class Security;
class SecurityTrade;
}  // namespace Qn::Data

namespace Qn::AM {

// The security of the id with its quotes; null when the data layer holds none.
Data::SecurityTrade* GetTradeSecurity(int securityId);

// The asset kinds, indexes into the ledger's asset-kind names.
enum AssetKind : int { kCashAsset = 0, kStockAsset = 1, kBondAsset = 2, kFundAsset = 3, kWarrantAsset = 4 };

// Stock, fund, bond, warrant (tested in that order); cash (0) otherwise.
int GetAssetKind(Data::Security* security);
// 1 stock, 2 bond, 3 warrant, 4 open-end fund that is not a money-market
// fund, 6 open-end money-market fund, 5 any other fund, 0 absent or other.
int GetHoldingCategory(int securityId);
// The row of the charge-rate table: Shanghai A share 0, B share 2, listed
// fund 4, bond 6, warrant 8; Shenzhen one more each; 0 for anything else.
int GetMarketClass(int securityId);
// A mainland fund that trades on an exchange: closed-end, ETF or LOF.
bool IsListedFund(int securityId);
bool IsListedFund(Data::Security& security);
bool IsOpenNonCurrencyFund(Data::Security* security);
bool IsOpenCurrencyFund(Data::Security* security);

}  // namespace Qn::AM
