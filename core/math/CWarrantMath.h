#pragma once
// CWarrantMath: warrant and option values: Black-Scholes with a dilution
// factor for calls, a Cox-Ross-Rubinstein binomial tree for American and
// European options, and Calc_Option_Price, which picks the model by type.
// Conventions as in B_S.
#include "core/math/math_method.h"

namespace Qn::Core {

class CWarrantMath : public math_method {
 public:
  static constexpr int TREE_STEPS = 1500;

  CWarrantMath() = default;
  CWarrantMath(const CWarrantMath&) = default;
  CWarrantMath& operator=(const CWarrantMath&) = default;
  virtual ~CWarrantMath() = default;

  // B_S::Black_Scholes with the call value multiplied by 10 / (10 + dilution).
  int Black_Scholes(int type, double S, double K, double r, double q, double T, double sigma, double& out,
                    double dilution) const;
  // As B_S::implied_volatility (dilution 0).
  int implied_volatility(int type, double S, double K, double r, double q, double T, double price,
                         double& out) const;
  // Kinds: 0 American call, 1 American put, 2 European call, 3 European put.
  // -1 when T <= 0, -2 when steps < 1, -3 when sigma <= 0.
  int bi_option(int kind, double S, double K, double r, double T, int steps, double sigma, double& out) const;
  // The m by m trees hold node (j, i) (j down moves after i steps, j <= i)
  // at index j * m + i. The share tree starts from node (0, 0).
  void creat_stock_tree(double* tree, int m, double up, double down) const;
  void create_option_tree(int kind, const double* shareTree, double* optionTree, int m, double rate, double dt,
                          double K, double p, double pDown) const;
  // Type 0 call and 1 put by Black-Scholes with the dilution, 2 American call
  // and 3 American put by a tree of TREE_STEPS; 0 for another type or a
  // valuation that fails.
  double Calc_Option_Price(int type, double S, double K, double r, double q, double T, double sigma,
                           double dilution) const;
};

}  // namespace Qn::Core
