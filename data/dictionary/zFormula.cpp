#include "data/dictionary/zFormula.h"

#include <cmath>

#include "core/table/NoValue.h"

namespace Qn::Data {

zFormula* zFormula::GetInstance() {
  static zFormula instance;
  return &instance;
}

double zFormula::GetAvgPrice(double amount, double volume) const {
  // Written so that a NaN on either side fails the test.
  if (!(amount >= 0) || !(volume > 0)) return Core::NOVALUE_DOUBLE;
  // An infinite amount, or a volume so small that the quotient overflows, has no price either.
  const double price = amount / volume;
  return std::isfinite(price) ? price : Core::NOVALUE_DOUBLE;
}

}  // namespace Qn::Data
