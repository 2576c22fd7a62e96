/*
 * Loads a security's ex-dividend records and close prices, and adjusts a series of points for
 * distributions. LoadExdividendList supplies the items from which BuildAdjustFactors makes
 * quotients and BuildDividendNotes makes chart notes, both through one walk that ends at today.
 * ApplyAdjustment then changes the points in place, so applying it twice adjusts twice. Items,
 * factors and points must ascend by date, because the walks go through them once without sorting.
 */
#include "marketview/shared/FundAdjustment.h"

#include <cmath>

#include "data/datafile/DataFile.h"
#include "data/records/CorporateActionRecords.h"
#include "data/records/FieldText.h"
#include "data/securities/DataLayer.h"
#include "data/securities/HisTrade.h"
#include "data/securities/Security.h"
#include "marketview/shared/DataServerDate.h"
#include "marketview/shared/FundChartFormat.h"

namespace Qn::MarketView {

namespace {

// A date later than any point, for the walks' "no next factor".
constexpr int32_t kNoLaterFactorDate = 21001231;

// A record of a day still to come, and every record after it, is not yet due.
template <class Take>
void WalkDueExdividends(const std::vector<ExdividendItem>& list, int32_t today, Take take) {
  for (const ExdividendItem& item : list) {
    if (item.date > today)
      break;
    // A negative date is passed over without ending the walk, unlike a later one.
    if (item.date >= 0)
      take(item);
  }
}

// Multiplies from the oldest factor on. With factors 1.1 at 20200110 and 1.2 at 20210110, a point
// of 20200105 stays, one of 20200110 is multiplied by 1.1 and one of 20210111 by 1.32.
void AdjustBackward(std::vector<NavPoint>& points, const std::vector<AdjustFactor>& factors) {
  const size_t n = factors.size();
  double g = factors[0].factor;
  int32_t from = factors[0].date;
  int32_t next = n < 2 ? kNoLaterFactorDate : factors[1].date;
  size_t k = 1;
  for (NavPoint& point : points) {
    if (point.date < from)
      continue;
    // Past the last factor's date nothing more is taken in, even for a point
    // dated at or after the end marker itself.
    if (point.date >= next && k < n) {
      g *= factors[k].factor;
      ++k;
      from = next;
      next = k < n ? factors[k].date : kNoLaterFactorDate;
    }
    point.value *= g;
  }
}

// Divides from the newest point back, leaving points on or after the last factor's date as they
// are. With the same two factors a point of 20210105 is divided by 1.2 and one of 20200105 by
// 1.32.
void AdjustForward(std::vector<NavPoint>& points, const std::vector<AdjustFactor>& factors) {
  const int n = static_cast<int>(factors.size());
  double r = factors[n - 1].factor;
  int32_t at = factors[n - 1].date;
  // Signed, because k runs down to -1 once the oldest factor is taken in.
  int k = n - 2;
  int32_t before = k >= 0 ? factors[k].date : 0;
  for (auto point = points.rbegin(); point != points.rend(); ++point) {
    if (point->date >= at)
      continue;
    if (point->date < before && k >= 0) {
      r *= factors[k].factor;
      --k;
      at = before;
      before = k >= 0 ? factors[k].date : 0;
    }
    point->value /= r;
  }
}

}  // namespace

void LoadExdividendList(std::vector<ExdividendItem>& list, int32_t securityId) {
  list.clear();
  if (securityId == 0)
    return;
  Qn::Data::Security* security = GetSecurity(securityId);
  if (!security || security->GetId() == 0)
    return;
  const int count = security->GetExdividendDataCount(true);
  for (int i = 0; i < count; ++i) {
    const Qn::Data::ExdividendData* record = security->GetExdividendDataByIndex(i);
    if (!record)
      continue;
    list.push_back({record->date, record->priceBefore, record->referencePrice, record->mark,
                    Qn::Data::FieldText(record->description)});
  }
}

void BuildAdjustFactors(std::vector<AdjustFactor>& factors, const std::vector<ExdividendItem>& list, int32_t today) {
  factors.clear();
  WalkDueExdividends(list, today, [&factors](const ExdividendItem& item) {
    // A record without one of its values (0 or the no-value) has no usable
    // quotient: an infinite, zero or negative factor would ruin the series.
    const double factor = item.first / item.second;
    // Division by 0 gives infinity or NaN, which isfinite rejects. The first value is tested by
    // itself, as a no-value there could still leave a finite positive quotient.
    if (!std::isfinite(factor) || factor <= 0 || IsNoValue(item.first))
      return;
    factors.push_back({item.date, factor});
  });
}

void BuildAdjustFactors(std::vector<AdjustFactor>& factors, const std::vector<ExdividendItem>& list) {
  BuildAdjustFactors(factors, list, DataServerDate());
}

void BuildDividendNotes(std::vector<DividendNote>& notes, const std::vector<ExdividendItem>& list, int32_t today) {
  notes.clear();
  // A record whose values give no usable factor still gets its note.
  WalkDueExdividends(list, today, [&notes](const ExdividendItem& item) { notes.push_back({item.date, item.hint}); });
}

void BuildDividendNotes(std::vector<DividendNote>& notes, const std::vector<ExdividendItem>& list) {
  BuildDividendNotes(notes, list, DataServerDate());
}

void ApplyAdjustment(int mode, std::vector<NavPoint>& points, const std::vector<AdjustFactor>& factors) {
  // Both adjusters read the first or last factor unchecked, so an empty list must end here.
  if (mode == kAdjustNone || factors.empty())
    return;
  if (mode > 0)
    AdjustBackward(points, factors);
  else
    AdjustForward(points, factors);
}

void LoadPriceSeries(std::vector<NavPoint>& points, int32_t securityId) {
  points.clear();
  Qn::Data::HisTrade history;
  history.Load(securityId, false, true);
  const int32_t count = history.GetDataCount();
  // A negative count cast to size_t would ask for an enormous reserve.
  points.reserve(static_cast<size_t>(count > 0 ? count : 0));
  for (int32_t i = 0; i < count; ++i) {
    const Qn::Data::HisTradeData* bar = history.GetDataByIndex(i, Invalid_Index_None);
    if (!bar)
      continue;
    const double close = bar->close;
    if (close < 0 || IsNearZero(close))
      continue;
    points.push_back({bar->date, close});
  }
}

}  // namespace Qn::MarketView
