#pragma once
// The basic facts of the demo's bonds: one 136-byte record per bond, in
// ascending id order, in the ex-file "bond_new_info" of folder "dir_30007"
// (of "data_exfile.ini"): the amount issued, the interest kind, value and
// maturity dates, the coupon period, par value and the issue. A bond is
// listed and issued on its value date.
#include <cstdint>
#include <string>
#include <vector>

#include "services/DemoUniverse.h"

namespace Qn::Services {

inline constexpr int32_t kBondNewInfoFileId = 30167;  // "bond_new_info", in "dir_30007"

// The interest kind of a bond issued at a discount.
inline constexpr int32_t kDiscountInterestKind = 5;

struct DemoBondInfo {
  int32_t id = 0;
  double amount = 0;  // issued, in yuan
  int32_t interestKind = 0;
  int32_t valueDate = 0;
  int32_t maturityDate = 0;
  int32_t couponMonths = 0;  // 0: no coupons
  double parValue = 0;
  double issuePrice = 0;
};

// The universe's bonds that have facts, by ascending id: a government bond
// paying yearly, an enterprise bond paying half-yearly from the 31st of a
// month and a discount bond of one year.
std::vector<DemoBondInfo> DemoBondInfos(const DemoUniverse& universe);
std::string EncodeBondNewInfo(const DemoBondInfo& info);

// Writes the ex-file. False, with the reason, when it cannot be written.
bool WriteDemoBondInfos(const DemoUniverse& universe, const std::string& dataFolder, std::string& error);

}  // namespace Qn::Services
