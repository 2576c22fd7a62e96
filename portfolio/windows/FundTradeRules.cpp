/*
 * Decides from a security's kind and a fund trade mode whether the trade dialogs may enter it. The
 * forms without a mode read the current account's and pass it on; the forms with one never touch
 * the session, so several trades can be tested under one assumed mode.
 */
#include "portfolio/windows/FundTradeRules.h"

#include "data/securities/DataLayer.h"
#include "data/securities/Security.h"
#include "portfolio/app/login/CLoginSession.h"
#include "portfolio/ledger/model/CAssetAccount.h"
#include "portfolio/ledger/model/LedgerSecurityKinds.h"

namespace Qn::AM::UI::DLG {

namespace fundtraderules {

bool IsEtfOrLof(Data::Security& security) { return security.IsFund_ETF() || security.IsFund_LOF(); }

}  // namespace fundtraderules

int CurrentFundTradeMode() {
  CLoginSession* session = CLoginSession::GetInstance();
  // Taken before the account pointer and kept until the return, so it covers the read of the mode.
  const auto hold = session->Hold();
  const LC::CAssetAccount* account = session->GetCurrentAccount();
  return account ? account->GetFundTradeMode() : 0;
}

bool CanTradeOnExchange(int securityId) { return CanTradeOnExchange(securityId, CurrentFundTradeMode()); }

bool IsFundSupportedByAccount(int fundId) { return IsFundSupportedByAccount(fundId, CurrentFundTradeMode()); }

bool CanTradeOnExchange(int securityId, int fundTradeMode) {
  if (!IsListedFund(securityId)) return false;
  Data::Security* security = ::GetSecurity(securityId);
  // A listed id without a security object passes; an ETF or LOF fails in mode 2 alone, so mode 0
  // lets it through.
  return !security || !fundtraderules::IsEtfOrLof(*security) || fundTradeMode != 2;
}

bool IsFundSupportedByAccount(int fundId, int fundTradeMode) {
  Data::Security* security = ::GetSecurity(fundId);
  if (!security || !security->IsFund()) return false;
  // Tested before the ETF and LOF rule, so a fund that answers true here passes even in mode 1.
  if (security->IsFund_Open_Normal()) return true;
  return !fundtraderules::IsEtfOrLof(*security) || fundTradeMode != 1;
}

}  // namespace Qn::AM::UI::DLG
