/*
 * Joins one INI text from fixed keys, the server prefix and the section pieces that other builders
 * return.
 */
#include "services/DemoServerList.h"

#include "services/AuthService.h"
#include "services/DemoMarketIni.h"
#include "services/DemoMissions.h"
#include "services/DemoRecordBlocks.h"
#include "services/FundCalcService.h"
#include "services/FundWebPages.h"
#include "services/MenuWebPages.h"

namespace Qn::Services {

std::string DemoServerList(const std::string& server) {
  // An INI key belongs to the last section header before it. The "File" menu settings must
  // therefore come before the later pieces, and the Web line after DemoServerListInfo, whose
  // [Info] section is still open there.
  return "[Update]\r\nProgram=" + server + "/update/\r\nAuth=" + server + kAuthPath + "\r\n[File]\r\nPIEFile=" +
         server + "/\r\nKLine=" + server + "/kline/\r\nHisHq=" + server + "/hishq/\r\nsecurity_limite_rec=" + server + "/" +
         kPriceLimitBlockFile + "\r\nFund_Inc_data=" + server + "/" + kFundGrowthBlockFile +
         "\r\nFundNavRaiseRate=" + server + kFundCalcPath + "\r\n" + MenuWebPageSettings(server, "File") +
         DemoServerListFeeds(server) + DemoServerListHq(server) + DemoServerListInfo(server) +
         // Still in [Info], the last section: the fund web pages and the menu's pages.
         "Web=" + server + kFundWebPrefix + "\r\n" + MenuWebPageSettings(server, "Info");
}

}  // namespace Qn::Services
