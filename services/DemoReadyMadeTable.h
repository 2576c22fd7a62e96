#pragma once
// Table 6 of the demo's indicator tables: the period performance and risk
// figures the data engine delivers ready-made, keyed by security id, one
// double value file per indicator. Every security has a record; its value
// of an indicator is DemoReadyMadeValue.
#include <cstdint>
#include <vector>

#include "services/DemoTable.h"

namespace Qn::Services {

inline constexpr int32_t kReadyMadeTable = 6;
inline constexpr int32_t kReadyMadeKeyFile = 6000;

// The risk indicators (30300194, 30300036 to 30300041) and the period ones
// (30300195, 30300042 to 30300055), in the order the statistics add them.
std::vector<int32_t> DemoRiskIndicators();
std::vector<int32_t> DemoPeriodIndicators();

// (id mod 1000) / 100 + the indicator's place in its list.
double DemoReadyMadeValue(int32_t securityId, int32_t indicator);

DemoTable DemoReadyMadeTable(const DemoUniverse& universe);

}  // namespace Qn::Services
