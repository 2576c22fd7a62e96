#pragma once
// A listed company's statements, notes and shareholder lists: a file per
// company (its institution id) and kind, keyed by the report date; the system
// passes everything after the key on unchanged.
#include "data/records/KeyOnlyRecord.h"

namespace Qn::Data {

struct Balance : KeyOnlyRecord<564> {};                           // kind 22
struct Financial : KeyOnlyRecord<148> {};                         // kind 23
struct Income : KeyOnlyRecord<380> {};                            // kind 24
struct CashFlow : KeyOnlyRecord<564> {};                          // kind 25
struct Holder : KeyOnlyRecord<105, true> {};                      // kind 26
struct TradeableHolder : KeyOnlyRecord<113, true> {};             // kind 27
struct PrimeOperatingRevenue : KeyOnlyRecord<104, true> {};       // kind 31
struct AssetsDepreciationReserves : KeyOnlyRecord<164, true> {};  // kind 33
struct NonRecurringGainsAndLosses : KeyOnlyRecord<92, true> {};   // kind 34
struct AccountsReceivable : KeyOnlyRecord<88, true> {};           // kind 35
struct FinanceCharge : KeyOnlyRecord<60, true> {};                // kind 36

}  // namespace Qn::Data
