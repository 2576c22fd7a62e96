// The ledger's rules on trade rows and cash entries: the event-type code a
// trade kind gives for a row's security and moment, and record equality.
#include <cmath>
#include <iterator>

#include "data/securities/DataLayer.h"
#include "portfolio/ledger/datamanage/CCashEntry.h"
#include "portfolio/ledger/datamanage/LedgerConstants.h"
#include "portfolio/ledger/db/CTradeTab.h"
#include "portfolio/ledger/model/LedgerCalendar.h"
#include "portfolio/ledger/model/LedgerSecurityKinds.h"

namespace Qn::AM {
namespace {

// Volumes, charges and amounts this close are the same figure.
constexpr double kLedgerAmountTolerance = 0.00001;

bool SameLedgerAmount(double a, double b) { return std::fabs(a - b) <= kLedgerAmountTolerance; }

}  // namespace

bool CCashEntry::operator==(const CCashEntry& other) const {
  return date == other.date && time == other.time && type == other.type && SameLedgerAmount(amount, other.amount);
}

namespace GL {

CTradeTabRow& CTradeTabRow::SetTradeKind(const CString& tradeKindName) {
  for (int index = 0; index < static_cast<int>(std::size(TradeKindNames)); ++index) {
    if (tradeKindName == TradeKindNames[index]) {
      kind = index;
      break;
    }
  }
  type = GetTradeTypeCode(kind);
  return *this;
}

int CTradeTabRow::GetTradeTypeCode(int tradeKind) const {
  const bool sell = tradeKind == 1;
  Data::Security* security = ::GetSecurity(securityId);
  switch (GetAssetKind(security)) {
    case kStockAsset: return sell ? 3 : 2;
    case kBondAsset: return sell ? 7 : 6;
    case kWarrantAsset: return sell ? 5 : 4;
    case kFundAsset: break;  // below
    default: return 2;       // no security, or of no kind
  }
  static constexpr int kMoneyFundCodes[6] = {20, 21, 19, 20, 21, 22};
  if (IsOpenCurrencyFund(security) && tradeKind >= 0 && tradeKind < static_cast<int>(std::size(kMoneyFundCodes)))
    return kMoneyFundCodes[tradeKind];
  switch (tradeKind) {
    case 0: return 9;
    case 1: return 10;
    case 2: return 8;
    default: break;
  }
  // Purchases and redemptions wait for the net value of the trade's day.
  const bool known = IsNavKnownForTrade(date, time);
  if (tradeKind == 3) return known ? 11 : 12;
  return known ? 14 : 15;
}

bool CTradeTabRow::operator==(const CTradeTabRow& other) const {
  return date == other.date && time == other.time && type == other.type && securityId == other.securityId &&
         price == other.price && SameLedgerAmount(volume, other.volume) && SameLedgerAmount(charge, other.charge);
}

}  // namespace GL
}  // namespace Qn::AM
