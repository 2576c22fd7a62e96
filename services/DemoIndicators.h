#pragma once
// The indicator dictionary of the demo universe: "Indicator.dat" with one
// 464-byte record per indicator of the indicator tables (ascending ids; the
// parameter types are the key parts of the indicator's table, its value type
// the type of its value file) and "IndicatorParamDesc.dat" with one 204-byte
// description per key part of each table. Both files have no head.
#include <cstdint>
#include <string>
#include <vector>

#include "services/DemoUniverse.h"

namespace Qn::Services {

inline constexpr char kIndicatorFile[] = "Indicator.dat";
inline constexpr char kIndicatorParamDescFile[] = "IndicatorParamDesc.dat";

struct DemoIndicatorEntry {
  int32_t id = 0;
  std::string name;  // UTF-8
  uint8_t valueType = 0;  // a column type code of the tables
  std::vector<uint8_t> paramTypes;
  std::vector<int32_t> paramDescIds;
  std::string unit;  // UTF-8
  double ratio = 1.0;
  uint8_t precision = 2;
  uint8_t keyKind = 0;  // 0 the security, 1 its entity, 2 its institution
};

// One 464-byte record of "Indicator.dat".
std::string EncodeIndicatorRecord(const DemoIndicatorEntry& entry);

// In ascending id order.
std::vector<DemoIndicatorEntry> DemoIndicatorEntries(const DemoUniverse& universe);
// The description id of a table's key part.
int32_t DemoParamDescId(int32_t tableId, size_t part);

bool WriteDemoIndicators(const DemoUniverse& universe, const std::string& dataFolder, std::string& error);

}  // namespace Qn::Services
