#pragma once
// The sales agencies of the demo's funds: an ex-file of 8-byte records
// {int32 fund id, int32 institution id}, grouped by fund, in the folder
// "dir_30007" and under the file number "sale_agency" of "data_exfile.ini".
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "services/DemoUniverse.h"

namespace Qn::Services {

inline constexpr int32_t kSaleAgencyFileId = 30180;  // "sale_agency", in "dir_30007"
inline constexpr int32_t kDemoSaleAgencies[] = {6000002, 6000003};

// {fund id, agency id} in file order.
std::vector<std::pair<int32_t, int32_t>> DemoSaleAgencies(const DemoUniverse& universe);

// Writes the file into the data folder. False, with the reason, when it cannot be written.
bool WriteDemoSaleAgencies(const DemoUniverse& universe, const std::string& dataFolder, std::string& error);

}  // namespace Qn::Services
