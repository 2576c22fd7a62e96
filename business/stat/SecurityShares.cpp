/*
 * Reads share counts, listing date and turnover from a stock's basic-facts record. The share
 * getters differ only in the field they hand to one shared reader, which turns a missing record or
 * non-positive figure into the no-value marker.
 */
#include "business/stat/SecurityShares.h"

#include <climits>

#include "core/table/NoValue.h"
#include "data/records/StockNewInfo.h"
#include "data/securities/GlobalRecordOnDemand.h"
#include "data/securities/SecurityQuotation.h"

namespace Qn::Business {

namespace {

constexpr int kStockFactsSlot = 2;

// A share count as recorded; the marker for a missing record or a figure that is not positive.
template <class Field>
double ShareOf(Data::Security* security, Field field) {
  const Data::StockNewInfo* record = StockRecordOf(security);
  const double shares = record ? record->*field : 0.0;
  return shares > 0 ? shares : Core::NOVALUE_DOUBLE;
}

}  // namespace

const Data::StockNewInfo* StockRecordOf(Data::Security* security) {
  if (!security || !security->IsStock())
    return nullptr;
  return Data::GlobalRecordOnDemand<kStockFactsSlot>(security->GetId());
}

double TotalShareOf(Data::Security* security) { return ShareOf(security, &Data::StockNewInfo::totalShare); }
double TradableShareOf(Data::Security* security) { return ShareOf(security, &Data::StockNewInfo::tradableShare); }
double CompanyShareOf(Data::Security* security) {
  return ShareOf(security, &Data::StockNewInfo::totalInstitutionShare);
}
double StateShareOf(Data::Security* security) { return ShareOf(security, &Data::StockNewInfo::stateShare); }

int32_t ListingDateOf(Data::Security* security) {
  const Data::StockNewInfo* record = StockRecordOf(security);
  // A record decides alone: if its date is missing, the security's own date is not consulted. That
  // fallback serves only securities for which no record was found.
  if (record)
    return record->listingDate > 0 ? record->listingDate : INT_MIN;
  if (!security)
    return INT_MIN;
  const int32_t listed = security->GetListedDate();
  return listed > 0 ? listed : INT_MIN;
}

double TurnoverRateOf(Data::SecurityQuotation* security) {
  const double shares = TradableShareOf(security);
  // The volume must be in shares like the divisor: 2,000,000 traded of 100,000,000 tradable shares
  // is 2 percent. A volume of 0 gives no value rather than 0 percent.
  const double volume = security ? security->GetVolume(false) : Core::NOVALUE_DOUBLE;
  return shares > 0 && volume > 0 ? volume / shares * 100 : Core::NOVALUE_DOUBLE;
}

}  // namespace Qn::Business
