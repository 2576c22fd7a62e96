#pragma once
// The record files of the demo universe that the terminal's data-file objects
// read: "globalindex.dat" with the object kinds (kinds 1 to 19 without gaps;
// kind 1 covers every quoted id, kind 9, an index sub-kind inside kind 5's
// range, the four market ids), the NAV ex-file of every fund, the
// trading halt of one stock with its texts, and the shared file of fund unit
// splits in blocks {security id, n, records}.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "services/DataFileRecords.h"
#include "services/DemoUniverse.h"

namespace Qn::Services {

inline constexpr char kObjectKindFile[] = "globalindex.dat";
inline constexpr int32_t kNavFileKind = 30013;   // id: the fund's security id
inline constexpr int32_t kHaltFileKind = 30126;  // what "halt_data" names in the demo; id: the security id
inline constexpr int32_t kHaltedSecurityId = 1000002;
inline constexpr int32_t kSharedFileKind = 30007;
inline constexpr int32_t kShareRatioFileId = 30213;  // fund unit splits of every fund with one

std::vector<ObjectKind> DemoObjectKinds();
// The NAV records of a fund: an open-end fund's on every trade date, a
// closed-end fund's on every kClosedEndNavStep-th; empty for any other security.
// The accumulated NAV (the second figure) climbs evenly; the unit NAV is it
// less the dividends paid per unit so far (DemoFundDistributions.h). A
// money-market fund's unit and accumulated NAV are 1 on every date.
inline constexpr size_t kClosedEndNavStep = 5;
std::vector<NavRecord> DemoNavRecords(const DemoUniverse& universe, int32_t securityId);
// The last of the fund's NAV records; none for a security that is not a fund
// or a universe without trade dates.
std::optional<NavRecord> DemoLatestNavRecord(const DemoUniverse& universe, const DemoSecurity& fund);
HaltRecord DemoHalt();
// The funds with unit splits and their splits, in file order.
std::vector<std::pair<int32_t, std::vector<ShareRatioRecord>>> DemoShareRatios(const DemoUniverse& universe);

// Writes the files into the data folder. False, with the reason, when a
// file cannot be written.
bool WriteDemoDataFiles(const DemoUniverse& universe, const std::string& dataFolder, std::string& error);

}  // namespace Qn::Services
