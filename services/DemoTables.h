#pragma once
// The indicator tables of the demo universe, as table piece files: one table
// of the securities' basic figures, keyed by security id, with one value file
// per indicator. Every security has a record; a figure that does not apply to
// it is the type's no-value.
#include <cstdint>
#include <string>

#include "services/DemoUniverse.h"

namespace Qn::Services {

inline constexpr int32_t kBasicsTable = 1;
inline constexpr int32_t kBasicsKeyFile = 1000;

// The demo indicators and the file ids of their values in the basics table.
inline constexpr int32_t kAbShareIndicator = 30000042;  // 'I' of 1 byte: 1 A share, 2 B share
inline constexpr int32_t kIssueDateIndicator = 30001085;  // 'I' of 4 bytes: yyyymmdd
inline constexpr int32_t kFirstIssueDateIndicator = 30300146;  // 'I' of 4 bytes: yyyymmdd, stocks
inline constexpr int32_t kFirstIssuePriceIndicator = 30000063;  // 'D'
inline constexpr int32_t kAbShareFile = 1001;
inline constexpr int32_t kIssueDateFile = 1002;
inline constexpr int32_t kFirstIssueDateFile = 1003;
inline constexpr int32_t kFirstIssuePriceFile = 1004;

// Writes the tables and the indicator list into the data folder. False, with
// the reason, when a file cannot be written.
bool WriteDemoTables(const DemoUniverse& universe, const std::string& dataFolder, std::string& error);

}  // namespace Qn::Services
