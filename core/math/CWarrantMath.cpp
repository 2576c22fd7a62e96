/*
 * Prices options either by closed form or on a recombining binomial tree. Calc_Option_Price is the
 * dispatcher: it hands types 0 and 1 to Black_Scholes, which scales what B_S returns, and types 2
 * and 3 to bi_option. The tree route must run in order: creat_stock_tree fills share prices
 * forward from today, then create_option_tree reads them and works backward to node (0, 0), which
 * is the price. No state is kept between calls.
 */
#include "core/math/CWarrantMath.h"

#include <cmath>
#include <memory>

#include "core/math/B_S.h"

namespace Qn::Core {

int CWarrantMath::Black_Scholes(int type, double S, double K, double r, double q, double T, double sigma,
                                double& out, double dilution) const {
  const int status = B_S().Black_Scholes(type, S, K, r, q, T, sigma, out);
  // Only a successful call value is scaled; a dilution of 10 gives 10 / 20 and halves it, 0 leaves
  // it unchanged.
  if (status == 0 && type == 0) out *= 10 / (10 + dilution);
  return status;
}

int CWarrantMath::implied_volatility(int type, double S, double K, double r, double q, double T, double price,
                                     double& out) const {
  return B_S().implied_volatility(type, S, K, r, q, T, price, out);
}

int CWarrantMath::bi_option(int kind, double S, double K, double r, double T, int steps, double sigma,
                            double& out) const {
  if (T <= 0) return -1;
  if (steps <= 0) return -2;
  if (sigma <= 0) return -3;
  // r compounds once per unit of T, so it is turned into a continuous rate: 0.05 becomes about
  // 0.0488.
  const double rc = std::log(1 + r);
  const double dt = T / steps;
  const double up = std::exp(sigma * std::sqrt(dt));
  const double down = std::exp(-sigma * std::sqrt(dt));
  const double g = std::exp(rc * dt);
  // These weights sum to 1 and make the expected one-step growth, p * up + pDown * down, equal to
  // g.
  const double p = (g - down) / (up - down);
  const double pDown = (up - g) / (up - down);
  const int m = steps + 1;
  // Only the nodes j <= i are written and read.
  const size_t nodes = static_cast<size_t>(m) * static_cast<size_t>(m);
  const auto shareTree = std::make_unique_for_overwrite<double[]>(nodes);
  const auto optionTree = std::make_unique_for_overwrite<double[]>(nodes);
  shareTree[0] = S;
  creat_stock_tree(shareTree.get(), m, up, down);
  create_option_tree(kind, shareTree.get(), optionTree.get(), m, rc, dt, K, p, pDown);
  out = optionTree[0];
  return 0;
}

void CWarrantMath::creat_stock_tree(double* tree, int m, double up, double down) const {
  if (m < 1) return;
  const size_t stride = static_cast<size_t>(m);
  for (size_t i = 0; i + 1 < stride; ++i) {
    tree[i + 1] = tree[i] * up;
    // Since up * down = 1, paths recombine: one up and one down lead back to S in node (1, 2).
    for (size_t j = 0; j <= i; ++j) tree[(j + 1) * stride + i + 1] = tree[j * stride + i] * down;
  }
}

void CWarrantMath::create_option_tree(int kind, const double* shareTree, double* optionTree, int m, double rate,
                                      double dt, double K, double p, double pDown) const {
  if (m < 1) return;
  const size_t stride = static_cast<size_t>(m);
  const bool call = kind == 0 || kind == 2;
  for (size_t i = 0; i < stride; ++i) {
    for (size_t j = 0; j <= i; ++j) {
      const double value = call ? shareTree[j * stride + i] - K : K - shareTree[j * stride + i];
      // Exercise values fill the whole triangle: the last column is the payoff, earlier ones the
      // floor for early exercise.
      optionTree[j * stride + i] = value < 0 ? 0 : value;
    }
  }
  const bool european = kind > 1;
  const double discount = std::exp(-rate * dt);
  // The unsigned countdown starts at column stride - 2 and ends after 0; each column needs the one
  // to its right finished.
  for (size_t i = stride - 1; i-- > 0;) {
    for (size_t j = 0; j <= i; ++j) {
      const double c =
          discount * (p * optionTree[j * stride + i + 1] + pDown * optionTree[(j + 1) * stride + i + 1]);
      double& node = optionTree[j * stride + i];
      if (european || c > node) node = c;
    }
  }
}

double CWarrantMath::Calc_Option_Price(int type, double S, double K, double r, double q, double T, double sigma,
                                       double dilution) const {
  double value = 0;
  switch (type) {
    case 0:
    case 1: Black_Scholes(type, S, K, r, q, T, sigma, value, dilution); break;
    // Types 2 and 3 map to tree kinds 0 and 1; q and dilution play no part here.
    case 2: bi_option(0, S, K, r, T, TREE_STEPS, sigma, value); break;
    case 3: bi_option(1, S, K, r, T, TREE_STEPS, sigma, value); break;
    default: break;
  }
  return value;
}

}  // namespace Qn::Core
