/*
 * Builds the market settings and the quote entries of the server list as INI text with CR LF line
 * ends. Both walk kDemoMarkets, so a market added there appears in the list, in a section of its
 * own and in the server list under the same id. Only WriteDemoMarketIni touches the disk.
 */
#include "services/DemoMarketIni.h"

#include <filesystem>
#include <iterator>

#include "services/DemoUniverse.h"
#include "services/FileStore.h"
#include "services/MarketClockService.h"

namespace Qn::Services {

std::string EncodeDemoMarketIni() {
  std::string text = "[market_list]\r\nmlcount=" + std::to_string(std::size(kDemoMarkets)) + "\r\n";
  // Keys count from 1: ml1=40030116 up to ml4=40039999, in step with mlcount=4.
  for (size_t i = 0; i < std::size(kDemoMarkets); ++i)
    text += "ml" + std::to_string(i + 1) + "=" + std::to_string(kDemoMarkets[i].id) + "\r\n";
  // The count is written by hand and has to match the number of c lines.
  text += "[check_security_id]\r\ncount=2\r\nc1=" + std::to_string(kCompositeIndexId) +
          "\r\nc2=" + std::to_string(kReferenceIndexId) + "\r\n";
  for (const DemoMarket& market : kDemoMarkets)
    text += "[" + std::to_string(market.id) +
            "]\r\nquotation=5\r\ndealdetail=1\r\ntimeoutmaxcount=10\r\nresetmaxcount=5\r\ninternal=1\r\n"
            "delay=30\r\nopen1=93000\r\nclose1=113000\r\nopen2=130000\r\nclose2=150000\r\nbefore=91500\r\n"
            "before0=92500\r\nbeforeclose=145500\r\nlast=150500\r\nlastdate=0\r\ndefence=2\r\n";
  return text;
}

std::string DemoServerListHq(const std::string& server) {
  std::string text = "[HQ]\r\n";
  for (const DemoMarket& market : kDemoMarkets)
    text += std::to_string(market.id) + "=" + server + QuotePath(market.code) + "?m=" + market.code + "\r\n";
  return text;
}

// `error` is set only on failure.
bool WriteDemoMarketIni(const std::string& dataFolder, std::string& error) {
  if (!WriteWholeFile(std::filesystem::path(dataFolder) / kDataMarketIniFile, EncodeDemoMarketIni())) {
    error = "cannot write the market settings into " + dataFolder;
    return false;
  }
  return true;
}

}  // namespace Qn::Services
