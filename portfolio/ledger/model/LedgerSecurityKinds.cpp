#include "portfolio/ledger/model/LedgerSecurityKinds.h"

#include "data/securities/DataLayer.h"
#include "data/securities/SecurityTrade.h"

namespace Qn::AM {

Data::SecurityTrade* GetTradeSecurity(int securityId) {
  return dynamic_cast<Data::SecurityTrade*>(::GetSecurity(securityId));
}

int GetAssetKind(Data::Security* security) {
  if (!security)
    return kCashAsset;
  if (security->IsStock())
    return kStockAsset;
  if (security->IsFund())
    return kFundAsset;
  if (security->IsBond())
    return kBondAsset;
  if (security->IsWarrant())
    return kWarrantAsset;
  return kCashAsset;
}

int GetHoldingCategory(int securityId) {
  Data::Security* security = ::GetSecurity(securityId);
  if (!security)
    return 0;
  if (security->IsStock())
    return 1;
  if (security->IsBond())
    return 2;
  if (security->IsWarrant())
    return 3;
  if (!security->IsFund())
    return 0;
  if (IsOpenNonCurrencyFund(security))
    return 4;
  return IsOpenCurrencyFund(security) ? 6 : 5;
}

int GetMarketClass(int securityId) {
  Data::Security* security = ::GetSecurity(securityId);
  if (!security)
    return 0;
  int market = 0;
  if (security->IsShanghai())
    market = 0;
  else if (security->IsShenzhen())
    market = 1;
  else
    return 0;
  if (security->IsStockA())
    return market;
  if (security->IsStockB())
    return 2 + market;
  if (security->IsFund_Close() || security->IsFund_ETF() || security->IsFund_LOF())
    return 4 + market;
  if (security->IsBond())
    return 6 + market;
  if (security->IsWarrant())
    return 8 + market;
  return 0;
}

bool IsListedFund(int securityId) {
  Data::Security* security = ::GetSecurity(securityId);
  return security && IsListedFund(*security);
}

bool IsListedFund(Data::Security& security) {
  return security.IsCN_Market() && security.IsFund() &&
         (security.IsFund_Close() || security.IsFund_ETF() || security.IsFund_LOF());
}

bool IsOpenNonCurrencyFund(Data::Security* security) {
  return security && security->IsFund_Open_Normal() && !security->IsFund_Currency();
}

bool IsOpenCurrencyFund(Data::Security* security) {
  return security && security->IsFund_Open_Normal() && security->IsFund_Currency();
}

}  // namespace Qn::AM
