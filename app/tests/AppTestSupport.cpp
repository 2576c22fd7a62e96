#include "app/tests/AppTestSupport.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "app/BootWorker.h"
#include "core/menu/MenuItemMap.h"
#include "data/securities/DataLayer.h"
#include "data/securities/Security.h"
#include "driver/tests/EngineHome.h"
#include "formula/config/CalcConfig.h"
#include "platform/base/tests/Utf16File.h"
#include "platform/base/TextConvert.h"
#include "platform/gui/MessageQueue.h"
#include "services/CalcConfigFiles.h"
#include "services/DemoMenu.h"
#include "services/DemoServerList.h"

namespace apptest {

// The order matters: the data is written before the server that serves it is made, the secret is
// set before Start, and the settings come last because they contain the server's port.
void AppTest::SetUp() {
  EngineHome();
  dataFolder = EngineHome().Linux("served");
  std::string error;
  ASSERT_TRUE(Qn::Services::WriteDemoUniverse(Qn::Services::MakeDemoUniverse(UniverseSize()), dataFolder, error))
      << error;
  server = std::make_unique<Qn::Services::StandInServer>(Qn::Services::ServerConfig::Serving(dataFolder));
  server->Auth().SetSecret(kSecret);
  ASSERT_NE(server->Start(), 0);
  WriteSettings();
}

void AppTest::TearDown() { server->Stop(); }

std::string AppTest::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(server->Port()) + "/" + path;
}

std::string AppTest::Home(const std::string& relative) const { return EngineHome().Linux(relative); }

// The secret is a parameter so that a test can give the client one that differs from the server's,
// which SetUp sets to kSecret. The receive time-out is five seconds.
void AppTest::WriteSettings(const std::string& secret) const {
  EngineHome().WriteFile("AllUsers.INI", Utf16File(u"[Authentication]\r\nSignKey=" +
                                                   std::u16string(FromUtf8(secret).GetString()) +
                                                   u"\r\n[Network]\r\nServerConfigSrouce=ServerList0.ini\r\n"
                                                   u"ReceiveTimeout=00:00:05\r\n"));
  // Url() ends in a slash and the list takes the address without it, hence the cut of one
  // character.
  EngineHome().WriteFile("ServerList0.ini", Qn::Services::DemoServerList(Url().substr(0, Url().size() - 1)));
}

void AppTest::WriteCalcFolders() const {
  std::string error;
  ASSERT_TRUE(Qn::Services::WriteCalcConfigFiles(EngineHome().Linux(""), Url().substr(0, Url().size() - 1),
                                                 Qn::Services::MakeDemoUniverse(), error))
      << error;
}

void AppTest::WriteCalcFoldersWithoutTips() const {
  // The folders come first, then the two tip settings on top. A failed assertion inside
  // WriteCalcFolders leaves only that function, so this one would still go on.
  WriteCalcFolders();
  ASSERT_TRUE(WriteCalcConfig(kTipReport, 1));
  ASSERT_TRUE(WriteCalcConfig(kTipFilter, 1));
}

Qn::App::BootResult AppTest::Logon(Qn::App::BootWorker& worker, const Qn::App::LogonInput& input,
                                   Qn::App::AuthSession& session, Qn::App::AuthResult& auth) {
  return worker.Logon(input, session, auth, message);
}

void LoadDemoMenu() {
  std::string error;
  ASSERT_TRUE(Qn::Services::WriteDemoMenu(EngineHome().Linux("menu"), error)) << error;
  ASSERT_TRUE(Qn::Core::MenuItemMap::GetInstance()->Load(
      EngineHome().Windows(u"menu\\" + std::u16string(u"MenuItem_Fund.dat"))));
}

int32_t FirstFund() {
  int32_t fund = 0;
  // The lambda captures nothing; the id travels out through the untyped pointer, and fund stays 0
  // when no security qualifies.
  ForEachSecurity(
      [](Qn::Data::Security* security, void* found) {
        if (!security->IsFundByCode())
          return false;
        *static_cast<int32_t*>(found) = security->GetId();
        return true;
      },
      &fund);
  return fund;
}

std::string LogText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string bytes(std::istreambuf_iterator<char>(in), {});
  std::string ascii;
  // Takes two bytes at a time, low byte first, and ignores an odd last byte. The mark FF FE
  // becomes '?', 41 00 becomes 'A'. A file that cannot be opened gives an empty text.
  for (size_t i = 0; i + 1 < bytes.size(); i += 2)
    ascii += bytes[i + 1] == 0 ? bytes[i] : '?';
  return ascii;
}

bool PumpUntil(const std::function<bool()>& condition) {
  // 1000 rounds with a 10 ms sleep make the ten seconds; time spent in handlers comes on top. The
  // queue is emptied before each check, so the condition sees the effects of messages already
  // posted.
  for (int i = 0; i < 1000; ++i) {
    MSG msg;
    while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
      ::TranslateMessage(&msg);
      ::DispatchMessage(&msg);
    }
    if (condition())
      return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

}  // namespace apptest
