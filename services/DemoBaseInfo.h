#pragma once
// The demo universe's start-up files of the System folder, written into the
// data folder beside "data_exfile.ini": the base information of every
// security ("007_BasicInfoNew.dat", with the ex-file head) followed by two
// records a registry must weigh (a stopped security that reuses the first
// stock's code, and a security not yet listed whose code is blank), the
// custom indices ("IndexSearch.dat", one name filling its 11 bytes) and the
// load switches of both exchanges ("data_load.ini").
#include <cstdint>
#include <string>
#include <vector>

#include "services/BaseInfoFiles.h"
#include "services/DemoUniverse.h"

namespace Qn::Services {

inline constexpr char kBaseInfoFile[] = "007_BasicInfoNew.dat";
inline constexpr char kCustomIndexFile[] = "IndexSearch.dat";
inline constexpr char kDataLoadIniFile[] = "data_load.ini";

inline constexpr int32_t kReusedCodeSecurityId = 1000998;  // stopped; the first stock's code
inline constexpr int32_t kBlankCodeSecurityId = 1000999;   // not yet listed; a blank code

// The per-security kinds without a record type, which no switch turns on.
inline constexpr int32_t kKindsWithoutRecords[] = {30, 32};
// The global kinds that have a slot object (all switched on).
inline constexpr int32_t kGlobalSlotKinds[] = {0, 1, 2, 3, 4, 5, 7, 11, 12, 13, 14, 15};

// The underlying entity: a fund is its own, a stock or bond trades an issue
// of kind 2 (5000000 + the id's last six digits); indices have none (0).
int32_t Security1Of(const DemoSecurity& security);
// In file order.
std::vector<BaseInfoRecord> DemoBaseInfo(const DemoUniverse& universe);
std::vector<CustomIndexRecord> DemoCustomIndices();
std::vector<MarketLoadSwitches> DemoLoadSwitches();

// Writes the three files into the data folder. False, with the reason, when
// a file cannot be written.
bool WriteDemoBaseInfo(const DemoUniverse& universe, const std::string& dataFolder, std::string& error);

}  // namespace Qn::Services
