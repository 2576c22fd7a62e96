/*
 * Produces the mission settings, three feeds (bond values, mined news and info items), the news
 * pages and the server list entries that lead to them. The feeds are computed from the universe
 * without random input, so repeated calls give the same records. WriteDemoMissions relies on this
 * when it calls DemoInfoMines once for the feed and again for the pages.
 */
#include "services/DemoMissions.h"

#include <filesystem>

#include "services/FileStore.h"
#include "services/MissionFeedService.h"

namespace Qn::Services {

namespace {

// Must not exceed the number of titles in DemoInfoMines, which are picked by the stock's position.
constexpr size_t kMinedStocks = 3;

}  // namespace

std::string EncodeDemoMissionIni() {
  // The section numbers have to agree: count=1 goes with [thread1], and its mission_list names the
  // three mission sections. Each data_key_name is a key that DemoServerListFeeds writes.
  return "[thread_mode]\r\nmode=1\r\n"
         "[thread]\r\ncount=1\r\n"
         "[thread1]\r\ntype=0\r\nmax_timeout_count=10\r\ndelay=10\r\ninternal=10\r\nmission_list=1, 2, 3\r\n"
         "[mission1]\r\ndata_type=80000002\r\ndata_key_name=mission_bond\r\nbelong_market=40030116\r\n"
         "[mission2]\r\ndata_type=80000004\r\ndata_key_name=mission_feed\r\ndata_fid=" +
         std::to_string(kInfoMineFid) +
         ".dat\r\nbelong_market=40030116\r\nversion=0\r\nlength=0\r\n"
         "[mission3]\r\ndata_type=80000004\r\ndata_key_name=mission_feed\r\ndata_fid=" +
         std::to_string(kInfoItemFid) + "\r\nbelong_market=40030116\r\nversion=0\r\nlength=0\r\n";
}

// The remainders keep the first value between 90 and 96 and the second between 100 and 112, fixed
// for each bond.
std::vector<BondValue> DemoBondValues(const DemoUniverse& universe) {
  std::vector<BondValue> values;
  for (const DemoSecurity& security : universe.securities)
    if (IsBond(security))
      values.push_back({security.id, 90.0f + static_cast<float>(security.id % 7),
                        100.0f + static_cast<float>(security.id % 13)});
  return values;
}

std::vector<InfoMine> DemoInfoMines(const DemoUniverse& universe) {
  static const char* const kTitles[] = {"业绩预告：净利润同比增长", "重大合同公告", "股东减持计划"};
  std::vector<InfoMine> mines;
  // A universe without trade dates still gets a full eight-digit date, which InfoPagePath needs.
  const int32_t date = universe.tradeDates.empty() ? 20240102 : universe.tradeDates.back();
  for (const DemoSecurity& security : universe.securities) {
    if (!IsStock(security) || mines.size() == kMinedStocks)
      continue;
    // Taken before the push, so the stocks get titles 0 to 2 and the item ids 900001 to 900003.
    const auto n = static_cast<int32_t>(mines.size());
    mines.push_back({security.id, date, 900001 + n, kTitles[n]});
  }
  return mines;
}

// The entry for id 0 is there for every universe; the first stock, if there is one, adds a second.
std::vector<InfoItem> DemoInfoItems(const DemoUniverse& universe) {
  std::vector<InfoItem> items = {{0, 4}};
  for (const DemoSecurity& security : universe.securities)
    if (IsStock(security)) {
      items.push_back({security.id, 1});
      break;
    }
  return items;
}

// Splits the date into year and month folders: date 20240102 with item 900001 gives
// 2024/01/20240102900001.htm. A date of fewer than eight digits would be cut in the wrong places.
std::string InfoPagePath(const InfoMine& mine) {
  const std::string date = std::to_string(mine.date);
  return date.substr(0, 4) + "/" + date.substr(4, 2) + "/" + date + std::to_string(mine.itemId) + ".htm";
}

std::vector<std::pair<const char*, int32_t>> DemoMissionExFileKeys() {
  return {{"security_cookies_fid", kInfoMineFid}, {"info_data_fid", kInfoItemFid}};
}

std::string DemoServerListFeeds(const std::string& server) {
  return "mission_bond=" + server + kMissionFeedPath + "?k=bond\r\nmission_feed=" + server + kMissionFeedPath + "\r\n";
}

std::string DemoServerListInfo(const std::string& server) { return "[Info]\r\ninfo_server=" + server + "/info/\r\n"; }

bool WriteDemoMissions(const DemoUniverse& universe, const std::string& dataFolder, std::string& error) {
  const std::filesystem::path folder(dataFolder);
  std::error_code ignored;
  // The error code is dropped because a folder that could not be made shows up as a failed write
  // below.
  std::filesystem::create_directories(folder / "mission", ignored);
  // The chain stops at the first file that fails, and the later ones are not tried.
  bool written = WriteWholeFile(folder / kDataMissionIniFile, EncodeDemoMissionIni()) &&
                 WriteWholeFile(MissionFeedFile(folder, kBondFeedType),
                                Encoded(DemoBondValues(universe), &EncodeBondValue)) &&
                 WriteWholeFile(MissionFeedFile(folder, kInfoMineFid), Encoded(DemoInfoMines(universe), &EncodeInfoMine)) &&
                 WriteWholeFile(MissionFeedFile(folder, kInfoItemFid), Encoded(DemoInfoItems(universe), &EncodeInfoItem));
  for (const InfoMine& mine : DemoInfoMines(universe)) {
    const std::filesystem::path page = folder / "info" / InfoPagePath(mine);
    std::filesystem::create_directories(page.parent_path(), ignored);
    // Testing `written` first keeps an earlier failure from being overwritten by a later success,
    // and skips the remaining pages.
    written = written && WriteWholeFile(page, "<html><head><meta charset=\"utf-8\"><title>" + mine.title +
                                                  "</title></head><body><h1>" + mine.title + "</h1></body></html>\n");
  }
  if (!written)
    error = "cannot write the demo missions into " + dataFolder;
  return written;
}

}  // namespace Qn::Services
