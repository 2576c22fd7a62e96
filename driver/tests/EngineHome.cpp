/*
 * Builds the shared program folder on first use and writes the server list into it before loading
 * that list. The service names are appended directly, so the address must end with a slash.
 */
#include "driver/tests/EngineHome.h"

#include <cstdlib>

#include "platform/base/TextConvert.h"
#include "platform/base/tests/Utf16File.h"
#include "profile/SystemInfo.h"
#include "profile/UserInfo.h"

const TempFolder& EngineHome() {
  struct Home : TempFolder {
    // The TempFolder base is already built when this body runs, so its path can be used.
    Home() { setenv("QN_HOME", Linux("").c_str(), 1); }
  };
  static const Home home;
  return home;
}

void LoadServerList(const std::string& url) {
  const std::u16string address = FromUtf8(url).GetString();
  EngineHome().WriteFile("ServerList0.ini",
                         Utf16File(u"[File]\r\nPIEFile=" + address + u"\r\nKLine=" + address + u"kline/\r\nHisHq=" +
                                   address + u"hishq/\r\n[Update]\r\nProgram=" + address + u"update/\r\n"));
  Qn::Core::UserInfo::SysInfo()->Load();
}
