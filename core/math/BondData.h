#pragma once
// A bond and its remaining cash flows, as the yield curve reads them.
#include <cstdint>

#include "platform/base/CObject.h"

namespace Qn::Core {

struct BOND_FLOW {
  float m_fAmount = 0;  // the payment
  float m_fTime = 0;    // its term in years
};

// An element of the bond list handed to yield_curve.
struct BOND_DATA : public CObject {
  double m_dMaturity = 0;   // the term on the curve's time axis; places the knots
  double m_dWeightBase = 1; // positive; the regression weight is proportional to its reciprocal
  double m_dPrice = 0;      // in the unit of the flow amounts
  int32_t m_nFlowCount = 0;
  const BOND_FLOW* m_pFlows = nullptr;  // m_nFlowCount flows, not owned
};

}  // namespace Qn::Core
