/*
 * Tests a trade row against the server's date and the day's price range, and turns the text of the
 * price and quantity boxes into a fee. The row checks only answer yes or no and leave messages to
 * the caller.
 */
#include "portfolio/windows/TradeEntryChecks.h"

#include "platform/base/NumberParse.h"
#include "portfolio/ledger/model/CQnAMDateTime.h"
#include "portfolio/ledger/model/LedgerExRates.h"
#include "portfolio/ledger/model/LedgerPrices.h"
#include "portfolio/ledger/model/LedgerTextChecks.h"
#include "portfolio/ledger/model/TradeCharge.h"

namespace Qn::AM::UI::DLG {

namespace tradeentrychecks {

constexpr int kOpeningTime = 93000;
// Prices this close to the day's range lie inside it.
constexpr double kPriceTolerance = 0.001;

}  // namespace tradeentrychecks

bool IsBeforeTodaysOpening(const GL::CTradeTabRow& row) {
  // Times are compared as HHMMSS numbers: 93000 still counts as before the opening, 93001 does
  // not.
  return row.date == GetServerDate() && row.time <= tradeentrychecks::kOpeningTime;
}

bool IsBelowDayLow(const GL::CTradeTabRow& row) {
  // With a low of 1.500, a price of 1.498 differs by -0.002 and is below; 1.4995 differs by
  // -0.0005 and passes.
  return row.price - GetLowPriceOnDate(GetExRateLoadDates(), row.date, row.securityId) <
         -tradeentrychecks::kPriceTolerance;
}

bool IsAboveDayHigh(const GL::CTradeTabRow& row) {
  return row.price - GetHighPriceOnDate(GetExRateLoadDates(), row.date, row.securityId) >
         tradeentrychecks::kPriceTolerance;
}

std::optional<double> AutomaticFee(int securityId, bool sale, CString priceText, CString quantityText) {
  priceText.Trim();
  quantityText.Trim();
  // Text that is no decimal becomes a quantity of 0 or a price of -1, which the test below
  // rejects; a price of 0 still gets a fee.
  const double quantity = IsDecimalText(quantityText) ? ParseDouble(quantityText.View()) : 0;
  const double price = IsDecimalText(priceText) ? ParseDouble(priceText.View()) : -1;
  if (quantity < 0.00001 || price < 0) return std::nullopt;
  return CalcTradeCharge(securityId, sale, static_cast<float>(price), quantity);
}

}  // namespace Qn::AM::UI::DLG
