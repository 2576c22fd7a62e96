#pragma once
// The sums behind the 23 pricing features of a sector ("定价特征") and the
// features themselves: market values, price-earnings and price-to-book
// ratios weighted by total or tradable shares with and without loss-making
// or negative-equity companies, return on equity, average prices, earnings
// per share, net assets and share capital. One security at a time is added;
// the figures follow from the sums alone.
#include <array>

namespace Qn::Business {

// One security's quantities, each already 0 where unknown: last price p,
// total T, tradable F, company C and state-held N shares, net assets A,
// earnings E and price factor k.
struct PricingInputs {
  double price = 0, total = 0, tradable = 0, company = 0, state = 0, netAssets = 0, earnings = 0, factor = 1;
};

// A figure before and after its scaling (10^8 for values and share counts).
struct PricingFigure {
  double raw = 0;    // before the division by 10^8; decides the detail mark
  double value = 0;  // as shown
};

inline constexpr int kPricingFigureCount = 23;

class PricingSums {
 public:
  void Add(const PricingInputs& in);

  // The figures in row order; a quotient whose divisor is unusable is 0.
  std::array<PricingFigure, kPricingFigureCount> Figures() const;

  int included = 0;
  // Over all included, in the order of the features that use them.
  double mv = 0, total = 0, mf = 0, tradable = 0, company = 0, state = 0, earnings = 0, netAssets = 0, kp = 0;
  double earningsGain = 0, companyGain = 0, mvGain = 0, mfGain = 0;  // E >= 0
  double etGain = 0, efGain = 0;                                     // E >= 0 and C > 0
  double et = 0, ef = 0, at = 0, af = 0;                             // C > 0
  double mvEquity = 0, mfEquity = 0, totalEquity = 0, netAssetsEquity = 0;  // A >= 0
  double atEquity = 0, afEquity = 0;                                        // A >= 0 and C > 0
  double earningsBoth = 0, netAssetsBoth = 0;                               // E >= 0 and A >= 0
};

}  // namespace Qn::Business
