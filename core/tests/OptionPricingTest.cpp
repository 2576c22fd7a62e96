/*
 * Checks the option valuations of B_S and CWarrantMath against fixed figures and against a formula
 * worked out in the test itself. The valuing methods return a status, 0 for success, and write the
 * value through a reference, so the tests mostly preset that variable to -1 or -7 to tell a result
 * from an output left alone. Calc_Option_Price returns the value itself instead. Later tests cover
 * expiry, refused arguments, the way back from a price to its volatility, and the array layout of
 * the binomial trees.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "core/math/B_S.h"
#include "core/math/CWarrantMath.h"

using namespace Qn::Core;

// S = K = 100, r = 0.05 (compounded once a year), q = 0, T = 1, sigma = 0.2.
TEST(OptionPricing, ValuesOfTheStandardOption) {
  struct Case {
    const char* name;
    std::function<double()> value;
    double expected;
    double tolerance;
  };
  const B_S bs;
  const CWarrantMath warrant;
  auto blackScholes = [&](int type) {
    double out = -1;
    EXPECT_EQ(bs.Black_Scholes(type, 100, 100, 0.05, 0, 1, 0.2, out), 0);
    return out;
  };
  // Kinds 0 and 1 are the American call and put, 2 and 3 the European ones. Calc_Option_Price
  // numbers its types differently: there 1 is the European put and 3 the American one.
  auto tree = [&](int kind, int steps) {
    double out = -1;
    EXPECT_EQ(warrant.bi_option(kind, 100, 100, 0.05, 1, steps, 0.2, out), 0);
    return out;
  };
  // Dilution 10 halves the call, from 10.3848 to 5.1924.
  auto warrantCall = [&](double dilution) {
    double out = -1;
    EXPECT_EQ(warrant.Black_Scholes(0, 100, 100, 0.05, 0, 1, 0.2, out, dilution), 0);
    return out;
  };
  // Without a dividend early exercise gains a call nothing, so both calls come to 10.3849, while
  // the American put is worth more than the European one, 6.1266 against 5.6230. A tolerance of 0
  // demands exactly 0 for type 4 and for the failed valuation.
  const Case cases[] = {
      {"call", [&] { return blackScholes(0); }, 10.3848, 1e-4},
      {"put", [&] { return blackScholes(1); }, 5.6229, 1e-4},
      {"warrant call, dilution 10", [&] { return warrantCall(10); }, 5.1924, 1e-4},
      {"warrant put is not diluted",
       [&] {
         double out = -1;
         warrant.Black_Scholes(1, 100, 100, 0.05, 0, 1, 0.2, out, 10);
         return out;
       },
       5.6229, 1e-4},
      {"European call, 1500 steps", [&] { return tree(2, 1500); }, 10.3849, 1e-4},
      {"European put, 1500 steps", [&] { return tree(3, 1500); }, 5.6230, 1e-4},
      {"American put, 1500 steps", [&] { return tree(1, 1500); }, 6.1266, 1e-4},
      {"American call, 1500 steps", [&] { return tree(0, 1500); }, 10.3849, 1e-4},
      {"European call, 3 steps", [&] { return tree(2, 3); }, 10.9830, 1e-4},
      {"American put, 3 steps", [&] { return tree(1, 3); }, 6.5487, 1e-4},
      {"Calc type 0", [&] { return warrant.Calc_Option_Price(0, 100, 100, 0.05, 0, 1, 0.2, 10); }, 5.1924, 1e-4},
      {"Calc type 1", [&] { return warrant.Calc_Option_Price(1, 100, 100, 0.05, 0, 1, 0.2, 10); }, 5.6229, 1e-4},
      {"Calc type 3", [&] { return warrant.Calc_Option_Price(3, 100, 100, 0.05, 0.03, 1, 0.2, 10); }, 6.1266, 1e-4},
      {"Calc type 4", [&] { return warrant.Calc_Option_Price(4, 100, 100, 0.05, 0, 1, 0.2, 10); }, 0, 0},
      {"Calc of a failing valuation", [&] { return warrant.Calc_Option_Price(2, 100, 100, 0.05, 0, 0, 0.2, 0); }, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(c.value(), c.expected, c.tolerance);
  }
}

TEST(OptionPricing, BlackScholesAgreesWithTheExactNormalDistribution) {
  // Put-call parity and the exact formula (erfc) with a dividend yield; the
  // distribution approximation costs at most about 1e-5 per unit of price.
  const double S = 42, K = 40, r = 0.1, q = 0.03, T = 0.5, sigma = 0.25;
  // r is compounded yearly, so the formula takes ln(1.1) = 0.0953; q goes in as it is, as a
  // continuous yield.
  const double rc = std::log(1 + r);
  // About 0.549 here, which makes d2 about 0.372.
  const double d1 = (std::log(S / K) + T * (rc - q + sigma * sigma / 2)) / (sigma * std::sqrt(T));
  const double d2 = d1 - sigma * std::sqrt(T);
  auto N = [](double x) { return 0.5 * std::erfc(-x / std::sqrt(2.0)); };
  const double A = S * std::exp(-q * T);
  const double B = K * std::exp(-rc * T);
  double call, put;
  // An assertion, because call and put are not initialised and must not be read after a failure.
  ASSERT_EQ(B_S().Black_Scholes(0, S, K, r, q, T, sigma, call), 0);
  ASSERT_EQ(B_S().Black_Scholes(1, S, K, r, q, T, sigma, put), 0);
  EXPECT_NEAR(call, N(d1) * A - N(d2) * B, 1e-3);
  EXPECT_NEAR(put, N(-d2) * B - N(-d1) * A, 1e-3);
  // Parity holds far more tightly than the values themselves: the approximated N(x) and N(-x) must
  // add up to 1, so the errors of call and put cancel. A - B is about 41.375 - 38.139 = 3.236.
  EXPECT_NEAR(call - put, A - B, 1e-12);
}

TEST(OptionPricing, ExpiryAndTypeLimits) {
  struct Case {
    int type;
    double T;
    int status;
    double expected;
  };
  // At expiry the value is what exercise gives: S 110, K 100.
  const Case cases[] = {{0, 0, 0, 10}, {1, 0, 0, 0}, {2, 1, -2, -7}, {0, -1, -1, -7}};
  // A refused type or a negative T has to leave the preset -7 in place.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type * 10 + c.T);
    double out = -7;
    EXPECT_EQ(B_S().Black_Scholes(c.type, 110, 100, 0.05, 0, c.T, 0.2, out), c.status);
    EXPECT_DOUBLE_EQ(out, c.expected);
  }
}

TEST(OptionPricing, ImpliedVolatility) {
  struct Case {
    int type;
    double price;
    int status;
    double expected;
  };
  // The two prices within reach are the call and put values at sigma 0.2. The put's limit is 100 /
  // 1.05 = 95.24, so 99 has no solution.
  const Case cases[] = {
      {0, 10.384836, 0, 0.2},
      {1, 5.622932, 0, 0.2},
      {0, 120, -3, -7},  // above the share price: out of reach
      {1, 99, -3, -7},  // above the strike's present value
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.price);
    for (bool warrant : {false, true}) {
      double out = -7;
      const int status = warrant ? CWarrantMath().implied_volatility(c.type, 100, 100, 0.05, 0, 1, c.price, out)
                                 : B_S().implied_volatility(c.type, 100, 100, 0.05, 0, 1, c.price, out);
      EXPECT_EQ(status, c.status);
      // Checks both outcomes: 0.2 when solved, the untouched -7 when refused.
      EXPECT_NEAR(out, c.expected, 1e-4);
    }
  }
  double out = -7;
  EXPECT_EQ(B_S().implied_volatility(0, 100, 100, 0.05, 0, -1, 10, out), -1);
  EXPECT_EQ(B_S().implied_volatility(5, 100, 100, 0.05, 0, 1, 10, out), -2);
  // At expiry with S = K every valuation is NaN: no bracket, not a volatility.
  EXPECT_EQ(B_S().implied_volatility(0, 100, 100, 0.05, 0, 0, 10, out), -3);
  EXPECT_EQ(out, -7);
}

TEST(OptionPricing, TreeArgumentsAndLayout) {
  struct Case {
    double T;
    int steps;
    double sigma;
    int status;
  };
  // One bad argument per row: T gives -1, the step count -2, and a zero or negative sigma -3.
  const Case cases[] = {{0, 10, 0.2, -1}, {1, 0, 0.2, -2}, {1, 10, 0, -3}, {1, 10, -0.1, -3}};
  const CWarrantMath warrant;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    double out = -7;
    EXPECT_EQ(warrant.bi_option(0, 100, 100, 0.05, c.T, c.steps, c.sigma, out), c.status);
    EXPECT_EQ(out, -7);
  }
  // Node (j, i) at j * m + i is S * up^(i - j) * down^j.
  double tree[9] = {100, -1, -1, -1, -1, -1, -1, -1, -1};
  // Slot 0 must hold the share price beforehand. Slot 5, node (1, 2), becomes 100 * 2 * 0.5 = 100.
  // Slots 3, 6 and 7 have i < j, belong to no node and keep their -1.
  warrant.creat_stock_tree(tree, 3, 2, 0.5);
  const double expected[9] = {100, 200, 400, -1, 50, 100, -1, -1, 25};
  for (int k = 0; k < 9; ++k) EXPECT_EQ(tree[k], expected[k]) << k;
  // One step, no discounting, K = 160: the European put is the expectation
  // of the exercise values (0 and 110), the American put exercises at once
  // (60) because that is more.
  const double oneStep[4] = {100, 200, -1, 50};
  double option[4];
  warrant.create_option_tree(3, oneStep, option, 2, 0, 1, 160, 0.5, 0.5);
  // Both branches weigh 0.5: 0.5 * 0 + 0.5 * (160 - 50) = 55.
  EXPECT_DOUBLE_EQ(option[0], 55);
  warrant.create_option_tree(1, oneStep, option, 2, 0, 1, 160, 0.5, 0.5);
  EXPECT_DOUBLE_EQ(option[0], 60);
}
