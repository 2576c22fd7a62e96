/*
 * Fills a table of text values, one list per requested column and one entry per fund. Values looks
 * up each column's meaning once, then walks the funds, sharing one DemoCalcSubject among all
 * columns of a fund; a column without a meaning gets a hashed value from FixedCalcValue. Index
 * bars are cached in the calculator, so every fund compared with the same index reuses them.
 */
#include "services/DemoCalcValues.h"

#include <cmath>
#include <cstdio>
#include <iterator>
#include <optional>
#include <string_view>

#include "services/CalcIndicatorCatalogue.h"
#include "services/DemoCalcSubject.h"
#include "services/DemoForecasts.h"
#include "services/DemoFundRecords.h"
#include "services/DemoMarket.h"

namespace Qn::Services {

namespace {

// An FNV-1a step that takes the running hash, so calls can be chained. The cast to uint8_t stops
// bytes above 127 from being sign-extended.
uint64_t Fnv(uint64_t hash, std::string_view bytes) {
  for (const char c : bytes)
    hash = (hash ^ static_cast<uint8_t>(c)) * 1099511628211ULL;
  return hash;
}

}  // namespace

DemoCalcDates DemoLatestCalcDates(const DemoUniverse& universe) {
  DemoCalcDates dates;
  dates.latest = universe.tradeDates.empty() ? 0 : universe.tradeDates.back();
  dates.stand = std::end(kReportPeriods)[-1];
  dates.bonus = kReportPeriods[0];  // the year end of the latest annual report
  dates.forecast = kDemoForecastLastYear * 10000 + 1231;
  // Keeps the year of the latest report period and sets 30 September: 20240331 becomes 20240930.
  dates.performanceCast = dates.stand / 10000 * 10000 + 930;
  dates.express = dates.stand;
  return dates;
}

std::string CalcRealText(double value) {
  if (!std::isfinite(value))
    return {};
  char text[64];
  std::snprintf(text, sizeof text, "%.8f", value);
  std::string out = text;
  // The decimal point ends the loop, so 100.00000000 becomes 100 and not 1.
  while (out.back() == '0')
    out.pop_back();
  if (out.back() == '.')
    out.pop_back();
  // A tiny negative value rounds to -0.00000000 and is trimmed to -0.
  return out == "-0" ? "0" : out;
}

std::string FixedCalcValue(const CalcColumnRequest& column, int32_t fund, const DemoUniverse& universe) {
  uint64_t hash = Fnv(14695981039346656037ULL, std::to_string(column.indicator) + ":" + std::to_string(fund));
  // The line break separates parameters, so "1", "23" and "12", "3" hash differently. The same
  // request always gives the same value.
  for (const std::string& parameter : column.parameters)
    hash = Fnv(hash, "\n" + parameter);
  switch (column.returnType) {
    case kCalcInteger:
      return std::to_string(static_cast<int32_t>(hash % 200001) - 100000);
    case kCalcText:
      return "值" + std::to_string(hash % 10000);
    case kCalcBoolean:
      return std::to_string(hash & 1);
    case kCalcDate:
      return universe.tradeDates.empty() ? std::string()
                                         : std::to_string(universe.tradeDates[hash % universe.tradeDates.size()]);
    default:
      // Spans -100 to 100 in steps of 0.00000001, the precision CalcRealText prints.
      return CalcRealText(static_cast<double>(static_cast<int64_t>(hash % 20000000001ULL) - 10000000000LL) / 1e8);
  }
}

DemoCalculator::DemoCalculator(const DemoUniverse& universe)
    : m_universe(universe), m_dates(DemoLatestCalcDates(universe)) {
  for (const DemoSecurity& security : universe.securities)
    if (IsFund(security))
      m_funds.push_back(security.id);
  for (FundInfo& info : DemoFundInfos(universe))
    m_infos.emplace(info.securityId, std::move(info));
}

const std::vector<KLineBar>& DemoCalculator::IndexBars(int32_t indexId) {
  const auto isIndex = [this](int32_t id) {
    for (const DemoSecurity& security : m_universe.securities)
      if (security.id == id)
        return id >= kCompositeIndexId && id < 5000000 && HasDailyBars(security);
    return false;
  };
  if (const auto found = m_indexBars.find(indexId); found != m_indexBars.end())
    return found->second;
  // An id that does not pass isIndex gets the reference index's bars, stored under the requested
  // id so the securities are not scanned again.
  const int32_t source = isIndex(indexId) ? indexId : kReferenceIndexId;
  return m_indexBars.emplace(indexId, DemoBars(source, m_universe.tradeDates)).first->second;
}

std::vector<std::vector<std::string>> DemoCalculator::Values(const std::vector<CalcColumnRequest>& columns) {
  std::vector<DemoCalcMeaning> meanings;
  std::vector<CalcParams> params;
  bool anyMeaning = false;
  for (const CalcColumnRequest& column : columns) {
    meanings.push_back(DemoCalcMeaningOf(column.indicator));
    // CalcParams keeps references to the column's parameters and to m_dates, so both must outlive
    // the loop below.
    params.emplace_back(column.parameters, m_dates);
    anyMeaning = anyMeaning || meanings.back();
  }
  std::vector<std::vector<std::string>> values(columns.size());
  for (auto& column : values)
    column.reserve(m_funds.size());
  size_t at = 0;  // the funds keep universe order
  for (const int32_t fund : m_funds) {
    // m_funds was filled in universe order, so the cursor only moves forward and one pass serves
    // all funds.
    while (m_universe.securities[at].id != fund)
      ++at;
    std::optional<DemoCalcSubject> subject;
    // Built only when some column has a meaning, which is also the only case where the subject is
    // dereferenced below. The at() call throws if the fund has no info.
    if (anyMeaning)
      subject.emplace(*this, m_universe.securities[at], m_infos.at(fund));
    for (size_t c = 0; c < columns.size(); ++c)
      values[c].push_back(meanings[c] ? meanings[c](*subject, params[c])
                                      : FixedCalcValue(columns[c], fund, m_universe));
  }
  return values;
}

}  // namespace Qn::Services
