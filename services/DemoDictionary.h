#pragma once
// The dictionary files of the demo universe, served as ex-files: the code
// tables (kind 30118, id the table number; 68 the funds' benchmarks of
// DemoFundChartFiles), the benchmark interest rates
// (30007/30007001) and the three reference lists: data extents per security
// (30118/71), master funds (30118/72) and the currency funds quoted by net value (30007/30380).
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "services/DemoUniverse.h"
#include "services/DictionaryRecords.h"

namespace Qn::Services {

inline constexpr int32_t kCodeTableKind = 30118;
inline constexpr int32_t kInterestFileKind = 30007;
inline constexpr int32_t kInterestFileId = 30007001;
inline constexpr int32_t kExtentFileId = 71;           // of kind 30118
inline constexpr int32_t kMasterFundFileId = 72;       // of kind 30118
inline constexpr int32_t kCurrencyFundFileId = 30380;  // of kind 30007

// One code table, with names or with values, records in file order.
struct CodeTable {
  int32_t number = 0;
  std::vector<std::pair<int32_t, std::string>> names;  // UTF-8
  std::vector<std::pair<int32_t, int32_t>> values;
};

std::vector<CodeTable> DemoCodeTables(const DemoUniverse& universe);
std::vector<InterestRecord> DemoInterestRates();
// {security id, flags: bit 0 history, 1 real-time, 2 sample data}, file order.
std::vector<std::pair<int32_t, int32_t>> DemoExtents(const DemoUniverse& universe);
// {fund id, master fund id}, file order.
std::vector<std::pair<int32_t, int32_t>> DemoMasterFunds(const DemoUniverse& universe);
std::vector<int32_t> DemoCurrencyFunds(const DemoUniverse& universe);

// The records of a code table as its file holds them.
std::string EncodeCodeTable(const CodeTable& table);

// Writes the files into the data folder. False, with the reason, when a
// file cannot be written.
bool WriteDemoDictionary(const DemoUniverse& universe, const std::string& dataFolder, std::string& error);

}  // namespace Qn::Services
