#pragma once
// The intraday-history files that the stand-in serves, kept in its data
// folder under HisReal: index/{securityId}.dat, the int32 dates for which the
// security has intraday files, and {yyyy}/{m}/{d}/{securityId}/{securityId}
// with the extension of the kind (month and day without leading zeros).
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Qn::Services {

enum class IntradayKind { kDeals, kDaySnapshot, kMinutes };  // .deal, .hr5, .mik

std::filesystem::path IntradayIndexPath(const std::string& dataFolder, int32_t securityId);
std::filesystem::path IntradayFilePath(const std::string& dataFolder, int32_t securityId, int32_t date,
                                       IntradayKind kind);

// False when the file cannot be written.
bool WriteIntradayIndex(const std::string& dataFolder, int32_t securityId, const std::vector<int32_t>& dates);
bool WriteIntradayFile(const std::string& dataFolder, int32_t securityId, int32_t date, IntradayKind kind,
                       std::string_view records);

}  // namespace Qn::Services
