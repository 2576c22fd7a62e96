#pragma once
// The indicator tables of the demo universe, as table piece files: one table
// of the securities' basic figures, keyed by security id, with one value file
// per indicator. Every security has a record; a figure that does not apply to
// its class is the type's no-value (INT32_MIN, the most negative double or
// float).
#include <cstdint>
#include <string>
#include <vector>

#include "services/DemoUniverse.h"

namespace Qn::Services {

inline constexpr int32_t kBasicsTable = 1;
inline constexpr int32_t kBasicsKeyFile = 1000;

// Some indicators of the basics table, by id.
inline constexpr int32_t kAbShareIndicator = 30000042;         // 'I' of 1 byte: 1 A share, 0 not a stock
inline constexpr int32_t kIssueDateIndicator = 30001085;       // 'I' of 4 bytes: yyyymmdd
inline constexpr int32_t kFirstIssuePriceIndicator = 30000063;  // 'D'

// An indicator of the basics table and the file id of its values.
struct DemoIndicator {
  int32_t indicator = 0;
  int32_t fileId = 0;
};
std::vector<DemoIndicator> DemoBasicsIndicators();

// Writes the tables and the indicator list into the data folder. False, with
// the reason, when a file cannot be written.
bool WriteDemoTables(const DemoUniverse& universe, const std::string& dataFolder, std::string& error);

}  // namespace Qn::Services
