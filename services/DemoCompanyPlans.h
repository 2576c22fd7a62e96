#pragma once
// The distribution and financing plans of the demo's companies, by the
// stock's place k among the stocks:
// - table 32, distribution plans by (company, announcement date) for places
//   0 to 3: the 2024 interim plan (year 30300067 2024, period 30300068
//   40040003) announced 20240820 and the 2024 annual plan (40040009)
//   announced 20250320; place 1 also the 2023 annual plan of 20240320.
//   30300069 the plan text "10派k元", doubles 30300073 to 30300080 (the
//   indicator's last two digits + k);
// - table 33, financing plans by (company, date, round 1) of places 0 and 1
//   dated 20240315 and 20240916: 30600039 the amount 2,345,678 (place 0)
//   and 0 (place 1), votes 30600043 = 1 and 30600044 = 2 (1 byte), texts
//   30600036, 30600042 and 30600047, ints 30600041 and 30600048 (the last
//   two digits + k), the other figures doubles (the last two digits + k).
#include <cstdint>

#include "services/DemoTable.h"

namespace Qn::Services {

inline constexpr int32_t kDistributionPlanTable = 32;
inline constexpr int32_t kFinancingPlanTable = 33;

DemoTable DemoDistributionPlanTable(const DemoUniverse& universe);
DemoTable DemoFinancingPlanTable(const DemoUniverse& universe);

}  // namespace Qn::Services
