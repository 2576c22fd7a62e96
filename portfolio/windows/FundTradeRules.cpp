#include "portfolio/windows/FundTradeRules.h"

#include "data/securities/DataLayer.h"
#include "data/securities/Security.h"
#include "portfolio/app/login/CLoginSession.h"
#include "portfolio/ledger/model/CAssetAccount.h"
#include "portfolio/ledger/model/LedgerSecurityKinds.h"

namespace Qn::AM::UI::DLG {

namespace fundtraderules {

// The current account's fund trade mode; 0 without an account.
int CurrentFundTradeMode() {
  CLoginSession* session = CLoginSession::GetInstance();
  const auto hold = session->Hold();
  const LC::CAssetAccount* account = session->GetCurrentAccount();
  return account ? account->GetFundTradeMode() : 0;
}

bool IsEtfOrLof(Data::Security& security) { return security.IsFund_ETF() || security.IsFund_LOF(); }

}  // namespace fundtraderules

bool CanTradeOnExchange(int securityId) {
  if (!IsListedFund(securityId)) return false;
  Data::Security* security = ::GetSecurity(securityId);
  return !security || !fundtraderules::IsEtfOrLof(*security) || fundtraderules::CurrentFundTradeMode() != 2;
}

bool IsFundSupportedByAccount(int fundId) {
  Data::Security* security = ::GetSecurity(fundId);
  if (!security || !security->IsFund()) return false;
  if (security->IsFund_Open_Normal()) return true;
  return !fundtraderules::IsEtfOrLof(*security) || fundtraderules::CurrentFundTradeMode() != 1;
}

}  // namespace Qn::AM::UI::DLG
