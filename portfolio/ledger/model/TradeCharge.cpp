#include "portfolio/ledger/model/TradeCharge.h"

#include <algorithm>
#include <vector>

#include "portfolio/app/login/CLoginSession.h"
#include "portfolio/ledger/db/CChargeRateTab.h"
#include "portfolio/ledger/model/CAccountSettingManagerProxy.h"
#include "portfolio/ledger/model/LedgerSecurityKinds.h"

namespace Qn::AM {
namespace {

// The charge-rate kind of a trading class, -1 for a class the table has no
// row for. The table's rows are those of the two markets' funds, which
// A-shares share.
int ChargeKind(int marketClass, bool sell) {
  switch (marketClass) {
    case 0:  // Shanghai A-share
    case 4:  // Shanghai listed fund
      return sell ? 1 : 0;
    case 1:  // Shenzhen A-share
    case 5:  // Shenzhen listed fund
      return sell ? 3 : 2;
    default:
      return -1;
  }
}

}  // namespace

double CalcTradeCharge(int securityId, bool sell, double price, double volume) {
  std::vector<GL::CChargeRateTabRow> rows;
  // Only the market classes with charge rows need them read.
  if (ChargeKind(GetMarketClass(securityId), sell) >= 0) LoadCurrentChargeRates(rows);
  return CalcTradeCharge(rows, securityId, sell, price, volume);
}

void LoadCurrentChargeRates(std::vector<GL::CChargeRateTabRow>& rows) {
  rows.clear();
  CLoginSession* session = CLoginSession::GetInstance();
  const auto hold = session->Hold();
  if (LC::CAssetAccount* account = session->GetCurrentAccount())
    LC::CAccountSettingManagerProxy(account).LoadChargeRates(rows);
}

double CalcTradeCharge(const std::vector<GL::CChargeRateTabRow>& rows, int securityId, bool sell, double price,
                       double volume) {
  const double amount = price * volume;
  const double defaultFee = amount * 0.01;
  const int kind = ChargeKind(GetMarketClass(securityId), sell);
  const auto row = std::find_if(rows.begin(), rows.end(), [kind](const auto& r) { return r.type == kind; });
  if (kind < 0 || row == rows.end()) return defaultFee;

  const double stampTax = amount * row->rateOfStampTax;
  const double commission = std::max(amount * row->rateOfCommission, static_cast<double>(row->lowLimitCommission));
  double transferFee = volume * row->rateOfTransfer;
  if (transferFee < row->lowLimitTransfer)
    transferFee = row->lowLimitTransfer;
  else if (transferFee > row->highLimitTransfer && row->lowLimitTransfer < row->highLimitTransfer)
    transferFee = row->highLimitTransfer;
  return stampTax + commission + transferFee;
}

}  // namespace Qn::AM
