/*
 * Checks that the average price is amount divided by volume, and that input without a usable
 * quotient gives NOVALUE_DOUBLE instead of infinity or NaN. An infinite volume is the exception
 * and gives 0.
 */
#include "data/dictionary/zFormula.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/table/NoValue.h"

namespace Qn::Data {
namespace {

TEST(zFormulaTest, AveragePrice) {
  constexpr double nan = std::numeric_limits<double>::quiet_NaN();
  constexpr double inf = std::numeric_limits<double>::infinity();
  const struct {
    double amount, volume, price;
  } cases[] = {
      {1000, 200, 5},
      {0, 200, 0},
      {1000, 0, Core::NOVALUE_DOUBLE},
      {-1, 200, Core::NOVALUE_DOUBLE},
      {1000, -5, Core::NOVALUE_DOUBLE},
      {1000, nan, Core::NOVALUE_DOUBLE},
      {nan, 200, Core::NOVALUE_DOUBLE},
      {Core::NOVALUE_DOUBLE, 200, Core::NOVALUE_DOUBLE},  // an amount that is itself no value
      {inf, 200, Core::NOVALUE_DOUBLE},
      {1e308, 1e-10, Core::NOVALUE_DOUBLE},  // the quotient overflows
      {1000, inf, 0},
  };
  const zFormula* formula = zFormula::GetInstance();
  for (const auto& c : cases)
    EXPECT_EQ(formula->GetAvgPrice(c.amount, c.volume), c.price) << c.amount << " / " << c.volume;
  // The marker is the lowest finite double. Being finite it equals itself, so EXPECT_EQ can
  // compare it above; a NaN marker would fail each of those checks.
  EXPECT_EQ(Core::NOVALUE_DOUBLE, -1.7976931348623157e308);
  EXPECT_EQ(zFormula::GetInstance(), formula);
}

}  // namespace
}  // namespace Qn::Data
