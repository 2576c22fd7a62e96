#pragma once
// The checks that the buy and sell dialogs and the batch entry dialog apply
// alike to a trade row of a listed fund or fund order, and the automatic fee
// of their price and quantity boxes.
#include <optional>

#include "platform/base/CString.h"
#include "portfolio/ledger/db/CTradeTab.h"

namespace Qn::AM::UI::DLG {

// Dated on the server's date at 09:30:00 or earlier: before the market opens.
bool IsBeforeTodaysOpening(const GL::CTradeTabRow& row);
// A buy's price more than 0.001 below the security's low of the day (0 when
// the day has none).
bool IsBelowDayLow(const GL::CTradeTabRow& row);
// A sale's price more than 0.001 above the security's high of the day
// (10000 when the day has none).
bool IsAboveDayHigh(const GL::CTradeTabRow& row);

// The fee CalcTradeCharge gives for the boxes' trimmed texts, the price at
// single precision; none, for an emptied fee box, when the quantity is not a
// decimal of at least 0.00001 or the price not a decimal.
std::optional<double> AutomaticFee(int securityId, bool sale, CString priceText, CString quantityText);

}  // namespace Qn::AM::UI::DLG
