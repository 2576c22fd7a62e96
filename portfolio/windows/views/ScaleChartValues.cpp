/*
 * Picks a unit for a chart table from its largest and smallest values and divides the values in
 * place, in two passes over the same cells. The answered exponent doubles as the index for
 * ChartUnitText. A second call on a scaled table would start from the divided values, so callers
 * need to keep the first answer.
 */
#include "portfolio/windows/views/ScaleChartValues.h"

#include <algorithm>

#include "core/table/NoValue.h"
#include "core/table/Table.h"

namespace Qn::AM::UI {

namespace {

// Calls visit(col, row, value) for every value cell that holds a value.
template <class Visit>
void ForEachChartValue(const Qn::Core::Table& table, Visit visit) {
  for (uint32_t col = 1; col < table.GetColCount(); ++col) {
    if (table.GetColType(col) != Qn::Core::dtype_double) continue;
    for (uint32_t row = 0; row < table.GetRowCount(); ++row) {
      double value = Qn::Core::NOVALUE_DOUBLE;
      table.GetCell(col, row, value);
      if (!Qn::Core::IsNoValue(value)) visit(col, row, value);
    }
  }
}

}  // namespace

int ScaleChartValues(Qn::Core::Table& table) {
  if (table.GetColCount() < 2 || table.GetRowCount() == 0) return 0;
  bool found = false;
  double largest = 0;
  double smallest = 0;
  ForEachChartValue(table, [&](uint32_t, uint32_t, double value) {
    // The first value replaces the starting zeros, so a table of only positive or only negative
    // values gets its true range.
    largest = found ? std::max(largest, value) : value;
    smallest = found ? std::min(smallest, value) : value;
    found = true;
  });
  if (!found) return 0;
  int exponent = 0;
  // With a largest value of 2500000 the first step gives 250, so the exponent becomes 2; the
  // second gives 0.025 and stops. The divisor is 1e4 and the cell ends as 250. At 100000 the first
  // step gives exactly 10, and nothing is scaled.
  for (int step = 0; step < 2; ++step) {
    largest /= 10000;
    smallest /= 10000;
    if (largest <= 10 && smallest >= -10) break;
    exponent += 2;
  }
  if (exponent == 0) return 0;
  const double divisor = exponent == 2 ? 1e4 : 1e8;
  ForEachChartValue(table, [&](uint32_t col, uint32_t row, double value) { table.SetCell(col, row, value / divisor); });
  return exponent;
}

CString ChartUnitText(int index) {
  static constexpr const char16_t* kUnits[] = {u"元", u"千元", u"万元", u"百万元", u"亿元"};
  return index >= 0 && index < 5 ? CString(kUnits[index]) : CString();
}

}  // namespace Qn::AM::UI
