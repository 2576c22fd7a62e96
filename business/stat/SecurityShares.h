#pragma once
// What the figures of a sector read of a security beyond its quote: its
// share counts, its listing date, its stock record and the turnover rate of
// today's quote. A stock reads them from its basic-facts record (global
// slot 2); other securities have none of them. Each answer is the no-value
// marker of its type when unknown.
#include <cstdint>

namespace Qn::Data {
class Security;
class SecurityQuotation;
struct StockNewInfo;
}  // namespace Qn::Data

namespace Qn::Business {

// The stock's record; null for other securities or without one.
const Data::StockNewInfo* StockRecordOf(Data::Security* security);
double TotalShareOf(Data::Security* security);
double TradableShareOf(Data::Security* security);
// The issuing company's total share capital.
double CompanyShareOf(Data::Security* security);
double StateShareOf(Data::Security* security);
// The first day of trading (yyyymmdd); INT_MIN when unknown.
int32_t ListingDateOf(Data::Security* security);
// Today's volume in shares over the tradable shares, in percent.
double TurnoverRateOf(Data::SecurityQuotation* security);

}  // namespace Qn::Business
