#pragma once
// The demo's market settings: "data_market.ini" of the System folder, written
// into the data folder, with four markets (Shanghai, Shenzhen, Hong Kong and
// the system's own market) and the securities that must exist (the composite
// index 4000001 and the reference index 4000208); and the [HQ] entries of
// the server list that give each market its quote path on a server.
#include <cstdint>
#include <string>

namespace Qn::Services {

inline constexpr char kDataMarketIniFile[] = "data_market.ini";

struct DemoMarket {
  int32_t id;
  const char* code;  // the market code of its quote path
};
inline constexpr DemoMarket kDemoMarkets[] = {
    {40030116, "sh"}, {40030115, "sz"}, {40030057, "hk"}, {40039999, "qh"}};

// The file's text: [market_list], [check_security_id] and one section of
// session times per market.
std::string EncodeDemoMarketIni();
// "[HQ]" CR LF and "<id>=<server>/hq/<code>/hq.aspx?m=<code>" CR LF per market;
// `server` is "http://127.0.0.1:port" without a closing "/".
std::string DemoServerListHq(const std::string& server);

bool WriteDemoMarketIni(const std::string& dataFolder, std::string& error);

}  // namespace Qn::Services
