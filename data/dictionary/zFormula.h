#pragma once
// Small formulas shared by the data layer's clients; stateless, one
// process-wide instance.
namespace Qn::Data {

class zFormula {
 public:
  static zFormula* GetInstance();

  // The average trade price, amount / volume, in the units the caller
  // scaled them to. The no-value mark (the most negative finite double) when
  // the amount is negative or no number, the volume is not above 0, or the
  // quotient is not finite.
  double GetAvgPrice(double amount, double volume) const;
};

}  // namespace Qn::Data
