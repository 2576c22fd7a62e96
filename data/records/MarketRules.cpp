/*
 * Turns stored market records into answers: a period's money flow, one security's row in a day
 * file, an item's page address and a halt test. Missing figures pass as nullopt from PeriodFigure
 * through MoneyFlow, so NetInflow and Ratio yield nothing instead of a false number.
 */
#include "data/records/MarketRules.h"

namespace Qn::Data {

namespace {

// A cumulative figure already includes its own day, so firstDay restores what the subtraction
// removes: 5 + 130 - 100 = 35.
std::optional<double> PeriodFigure(double firstDay, double lastCumulative, double firstCumulative) {
  if (firstDay < 0 || lastCumulative < 0 || firstCumulative < 0) return std::nullopt;
  return firstDay + lastCumulative - firstCumulative;
}

}  // namespace

std::optional<double> MoneyFlow::NetInflow() const {
  if (!buying || !selling) return std::nullopt;
  return *buying - *selling;
}

std::optional<double> MoneyFlow::Ratio() const {
  if (!buying || !selling || *buying <= 0 || *selling <= 0) return std::nullopt;
  return *buying / *selling;
}

MoneyFlow MoneyFlowOfPeriod(const AmountFlowForDate* first, const AmountFlowForDate* last,
                            const AmountFlowForDate* today) {
  MoneyFlow flow;
  if (!first || !last) return flow;
  flow.buying = PeriodFigure(first->buying, last->cumulativeBuying, first->cumulativeBuying);
  flow.selling = PeriodFigure(first->selling, last->cumulativeSelling, first->cumulativeSelling);
  // Intraday flow is added only to a figure the period has; it never stands in for an absent one.
  if (today) {
    if (flow.buying) *flow.buying += today->buying;
    if (flow.selling) *flow.selling += today->selling;
  }
  return flow;
}

const AmountFlowForDate* MoneyFlowOfSecurity(DataFile<blk_QnExFile_FileHead, AmountFlowForDate>& dayFile,
                                             int32_t securityId) {
  dayFile.EnsureLoaded();
  if (!dayFile.loaded) return nullptr;
  const int32_t index = dayFile.GetIndexByID(securityId);
  // The result points into dayFile.records, so it lives no longer than they do.
  return index >= 0 && index < dayFile.count ? &dayFile.records[index] : nullptr;
}

CString SecurityCookiePage(const CString& serverAddress, const SecurityCookies& item) {
  if (serverAddress.IsEmpty()) return {};
  if (item.date == -1) return FormatString(u"%s%d.htm", serverAddress, item.itemId);
  // Date 20240305 with item 7 gives 2024/03/202403057.htm.
  return FormatString(u"%s%d/%02d/%d%d.htm", serverAddress, item.date / 10000, item.date / 100 % 100, item.date,
                      item.itemId);
}

bool IsHaltOn(DataFile<blk_QnExFile_FileHead, HaltData>& halts, int32_t date) {
  const HaltData* first = halts.GetDataByIndex(0);
  return first && first->firstDay <= date && date <= first->lastDay;
}

}  // namespace Qn::Data
