#include "business/stat/PricingSums.h"

#include <cmath>

#include "business/stat/FigureConstants.h"

namespace Qn::Business {

namespace {

// Ratios of rows 2 to 11 need a divisor away from 0, averages a positive one.
double Ratio(double numerator, double divisor) { return std::fabs(divisor) > kTiny ? numerator / divisor : 0; }
double Average(double numerator, double divisor) { return divisor > 0 ? numerator / divisor : 0; }

PricingFigure Plain(double value) { return {value, value}; }
PricingFigure Scaled(double raw) { return {raw, raw / kHundredMillion}; }

}  // namespace

void PricingSums::Add(const PricingInputs& in) {
  const double mvOne = in.price * in.total, mfOne = in.price * in.tradable;
  ++included;
  mv += mvOne;
  total += in.total;
  mf += mfOne;
  tradable += in.tradable;
  company += in.company;
  if (in.state > 0)
    state += in.state;
  earnings += in.earnings;
  netAssets += in.netAssets;
  kp += in.factor * in.price;
  if (in.earnings >= 0) {
    earningsGain += in.earnings;
    companyGain += in.company;
    mvGain += mvOne;
    mfGain += mfOne;
  }
  if (in.company > 0) {
    const double perShareOfTotal = in.total / in.company, perShareOfTradable = in.tradable / in.company;
    et += in.earnings * perShareOfTotal;
    ef += in.earnings * perShareOfTradable;
    at += in.netAssets * perShareOfTotal;
    af += in.netAssets * perShareOfTradable;
    if (in.earnings >= 0) {
      etGain += in.earnings * perShareOfTotal;
      efGain += in.earnings * perShareOfTradable;
    }
    if (in.netAssets >= 0) {
      atEquity += in.netAssets * perShareOfTotal;
      afEquity += in.netAssets * perShareOfTradable;
    }
  }
  if (in.netAssets >= 0) {
    mvEquity += mvOne;
    mfEquity += mfOne;
    totalEquity += in.total;
    netAssetsEquity += in.netAssets;
    if (in.earnings >= 0) {
      earningsBoth += in.earnings;
      netAssetsBoth += in.netAssets;
    }
  }
}

std::array<PricingFigure, kPricingFigureCount> PricingSums::Figures() const {
  return {Scaled(mv),
          Scaled(mf),
          Plain(Ratio(mv, et)),
          Plain(Ratio(mvGain, etGain)),
          Plain(Ratio(mf, ef)),
          Plain(Ratio(mfGain, efGain)),
          Plain(Ratio(mv, at)),
          Plain(Ratio(mvEquity, atEquity)),
          Plain(Ratio(mf, af)),
          Plain(Ratio(mfEquity, afEquity)),
          Plain(Ratio(earnings, netAssets) * 100),
          Plain(Ratio(earningsBoth, netAssetsBoth) * 100),
          Plain(Average(kp, included)),
          Plain(Average(mv, total)),
          Plain(Average(mf, tradable)),
          Plain(Average(earnings, company)),
          Plain(Average(earningsGain, companyGain)),
          Scaled(netAssets),
          Scaled(Average(netAssets * state, total)),
          Plain(Average(netAssetsEquity, totalEquity)),
          Scaled(total),
          Scaled(state),
          Scaled(tradable)};
}

}  // namespace Qn::Business
