#pragma once
// The demo's fund managers, the one source of every table that names them:
// the tenure file of each fund (kind 30363, DemoFundChartFiles), table 537
// (DemoFundEvents), the managers' tenure file 30236 (DemoFundListFiles) and
// the managers' text of the fund facts (DemoFundRecords).
//
// A manager is one person with one number, name and gender code in every
// fund. Each fund has two managers in turn over the calendar, the
// second from the trade date after the middle one to the last;
// kDemoSevenManagerFund has seven overlapping tenures, the last to the
// calendar's end (the seventh name fills the tenure file's 20 bytes and is
// cut at 10 bytes in file 30236), kDemoOpenTenureFund's second tenure is still
// open (end -1) and kDemoNoReturnFund's second has no return (-FLT_MAX).
#include <cstdint>
#include <string>
#include <vector>

#include "services/DemoUniverse.h"

namespace Qn::Services {

inline constexpr int32_t kDemoSevenManagerFund = 2000001;
inline constexpr int32_t kDemoOpenTenureFund = 2000002;
inline constexpr int32_t kDemoNoReturnFund = 2000003;

struct DemoManager {
  int32_t number = 0;
  std::string name;    // UTF-8
  std::string gender;  // "1" male, "0" female; 王芳's 9 is a code without a name
};

struct DemoManagerTenure {
  DemoManager manager;
  int32_t start = 0;
  int32_t end = 0;         // -1 while the tenure is open
  double periodReturn = 0;  // percent over the tenure, from the fund's NAV; -FLT_MAX without one
  double annualReturn = 0;  // the same annualised
};

// In start order; empty for a security that is not a fund.
std::vector<DemoManagerTenure> DemoManagerTenuresOf(const DemoUniverse& universe, int32_t fundId);
// The names of the managers in office on the last trade date, space-separated.
std::string DemoManagersText(const DemoUniverse& universe, int32_t fundId);

}  // namespace Qn::Services
