// A security's basic facts from the global files (fund, bond, warrant and
// institution records, valuation figures), its NAV and bond cash flow, and
// the trading conventions of its class: trading units, price decimals and
// the net-price rule of bonds.
#include <climits>

#include "core/table/NoValue.h"
#include "data/records/BondCashFlow.h"
#include "data/securities/GlobalRecordOnDemand.h"
#include "data/securities/Security.h"
#include "data/securities/SecurityDataKinds.h"

namespace Qn::Data {

using Core::NOVALUE_DOUBLE;

namespace {

// The dates of the net-price rule of bonds.
constexpr int kNetPriceStart = 20030101;
// Dates here are plain yyyymmdd integers, so comparing two of them as numbers puts them in
// calendar order.
constexpr int kEnterpriseNetPriceOnShanghai = 20081013;
constexpr int kNetPriceForAll = 20090330;

}  // namespace

// The template number picks the record kind and must match the return type. The result can be
// null, so the callers below test it before reading a field.
FundNewInfo* Security::GetFundNewInfo() { return GlobalRecordOnDemand<3>(m_lSecurityId); }
BondNewInfo* Security::GetBondNewInfo() { return GlobalRecordOnDemand<4>(m_lSecurityId); }
InstitutionNewInfo* Security::GetInstitutionNewInfo() { return GlobalRecordOnDemand<5>(m_lSecurityId); }
WarrantBasicInfo* Security::GetWarrantBasicInfo() { return GlobalRecordOnDemand<6>(m_lSecurityId); }
FundCloseIssueInfo* Security::GetFundCloseIssueInfo() { return GlobalRecordOnDemand<13>(m_lSecurityId); }
FundOpenIssueInfo* Security::GetFundOpenIssueInfo() { return GlobalRecordOnDemand<14>(m_lSecurityId); }
PePb* Security::GetPePbDataLatest() { return GlobalRecordOnDemand<0>(m_lSecurityId); }

int Security::GetFundEstablishDate() {
  const FundNewInfo* info = IsFund() ? GetFundNewInfo() : nullptr;
  return info ? info->establishDate : INT_MIN;
}

double Security::GetFundNAV() {
  const FundNewInfo* info = IsFund() ? GetFundNewInfo() : nullptr;
  return info ? info->unitNav : NOVALUE_DOUBLE;
}

// Unlike the overload without a date, which reads the unit NAV of the global fund record, this one
// takes it from the fund's net value data for the given date.
double Security::GetFundNAV(int date) {
  const FundNetValueData* nav = IsFund() ? GetFundNetValueDataByDate(date) : nullptr;
  return nav ? nav->unitNav : NOVALUE_DOUBLE;
}

BondCashFlowData* Security::GetBondCashFlowDataByDate(int date) {
  // The cast holds because kind 4 is asked for and SecurityDataFileOf<4> is the matching type;
  // change the two numbers together.
  auto* periods = static_cast<SecurityDataFileOf<4>*>(GetDataPointer(tag_DataFile_type{4}, true));
  if (!periods || GetDataCount(tag_DataFile_type{4}) == 0)
    return nullptr;
  // The const_cast merely fits the return type. The pointer comes from the lookup and is no copy
  // for the caller to own or free.
  return const_cast<BondCashFlowData*>(BondCashFlowOnDate(*periods, date));
}

int Security::BoardLot() {
  if (IsStock() || IsFund() || IsWarrant())
    return 100;
  if (IsRepurchase() || IsBond())
    return 10;
  return 1;
}

// True where volumes already count lots, which is how GetBoardLotVolume uses it.
bool Security::IsBoardLot() {
  return IsShanghai() && (IsRepurchase() || IsBond() || IsWarrant());
}

// Converts a volume to lots or to single units. A Shanghai bond volume of 50 is already in lots:
// 50 with inLots, 50 * 10 = 500 without. A stock volume of 1250 is in units: 12.5 lots, not
// rounded, or 1250 as it stands.
double Security::GetBoardLotVolume(double volume, bool inLots) {
  if (volume <= 0)
    return volume;
  if (IsBoardLot())
    return inLots ? volume : volume * BoardLot();
  return inLots ? volume / BoardLot() : volume;
}

int Security::GetPricePrecision() {
  if (IsStock())
    return IsStockB() && IsShanghai() ? 3 : 2;
  if (IsFund_Close())
    return 3;
  if (IsFund_Open())
    return IsFund_LOF() || IsFund_ETF() ? 3 : 4;
  if (IsBond() || IsRepurchase())
    return 3;
  if (IsIndex())
    return 4;
  if (IsWarrant())
    return 3;
  return 2;
}

// A date of zero or less means the current data date. For a company bond, 20081013 gives true on
// Shanghai and false elsewhere; from 20090330 the exchange no longer matters. Other bonds turn
// true from 20030101.
bool Security::IsBondNetPrice(int date) {
  if (date <= 0)
    date = GetCurDataDate();
  if (date <= 0)
    return true;
  if (date < kNetPriceStart)
    return false;
  if (date < kEnterpriseNetPriceOnShanghai)
    return !IsBond_Company();
  if (date < kNetPriceForAll)
    return !IsBond_Company() || IsShanghai();
  return true;
}

}  // namespace Qn::Data
