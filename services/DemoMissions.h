#pragma once
// The demo's intraday missions: "data_mission.ini" of the System folder (one
// list thread running the bond feed, the info mines and the information
// items), the feeds' records in the data folder's "mission" folder, the
// information server's page of each info mine under "info", the [File] and
// [Info] entries of the server list, and the two feed file numbers of
// "data_exfile.ini".
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "services/DemoUniverse.h"
#include "services/MissionFeedRecords.h"

namespace Qn::Services {

inline constexpr char kDataMissionIniFile[] = "data_mission.ini";
inline constexpr int32_t kInfoMineFid = 30160;  // "security_cookies_fid"
inline constexpr int32_t kInfoItemFid = 30161;  // "info_data_fid"

std::string EncodeDemoMissionIni();
std::vector<BondValue> DemoBondValues(const DemoUniverse& universe);
std::vector<InfoMine> DemoInfoMines(const DemoUniverse& universe);
std::vector<InfoItem> DemoInfoItems(const DemoUniverse& universe);
// The page of an info mine below the information server's address.
std::string InfoPagePath(const InfoMine& mine);
// The keys of "data_exfile.ini" that name the feeds.
std::vector<std::pair<const char*, int32_t>> DemoMissionExFileKeys();
// The feeds' keys of section [File] (without the section line) and the
// [Info] section; `server` is the stand-in's address without a closing "/".
std::string DemoServerListFeeds(const std::string& server);
std::string DemoServerListInfo(const std::string& server);

bool WriteDemoMissions(const DemoUniverse& universe, const std::string& dataFolder, std::string& error);

}  // namespace Qn::Services
