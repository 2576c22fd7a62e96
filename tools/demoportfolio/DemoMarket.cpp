/*
 * Sets up a private demo market inside this process: the demo universe is written to a temporary
 * folder, served over loopback HTTP, and loaded by the client engine and the data layer. Each
 * stage needs the one before it, as the server list needs the port and the engine needs the list.
 * Start notes in the members how far it got, and the destructor undoes just those stages, so a
 * failed Start needs no clean-up by its caller.
 */
#include "tools/demoportfolio/DemoMarket.h"

#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <system_error>
#include <thread>

#include "data/securities/DataLayer.h"
#include "data/status/DataStatus.h"
#include "driver/engine/ClientDataEngineInit.h"
#include "platform/base/PathConvert.h"
#include "profile/SystemInfo.h"
#include "profile/SystemPath.h"
#include "profile/UserInfo.h"
#include "services/DemoServerList.h"
#include "services/DemoUniverse.h"
#include "services/FileStore.h"
#include "services/StandInServer.h"

namespace Qn::DemoPortfolio {

namespace fs = std::filesystem;

namespace {

// The securities' types are the last of the data layer's start-up loads the
// ledger needs; the terminal gives them as long.
bool WaitForSecurityTypes() {
  // The steady clock keeps the limit at 60 seconds even if the system time is changed. This thread
  // only sleeps between checks, so the flag has to be set by another one.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!Data::DataStatus::GetInstance()->GetDATA_SECURITY_TYPE_LOADED()) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

}  // namespace

DemoMarket::DemoMarket() = default;

DemoMarket::~DemoMarket() {
  // Reverse order of Start, so nothing is taken away while a later stage still uses it.
  if (m_dataStarted) SecurityEnd();
  if (m_engineStarted) CQnClientDataEngineInit::GetInstance()->UnInit();
  if (m_server) m_server->Stop();
  // With an error code remove_all reports a failed deletion there instead of throwing out of the
  // destructor.
  std::error_code ignored;
  if (!m_folder.empty()) fs::remove_all(m_folder, ignored);
}

bool DemoMarket::Start(std::string& error) {
  // mkdtemp replaces the six X characters in place, so it needs a writable string, which then
  // holds the real path.
  std::string pattern = (fs::temp_directory_path() / "qn-demo-market-XXXXXX").string();
  if (!mkdtemp(pattern.data())) {
    error = "cannot make a temporary folder";
    return false;
  }
  // Set only once the folder exists, because the destructor deletes whatever this names.
  m_folder = pattern;
  m_home = m_folder + "/home";
  const std::string served = m_folder + "/served";
  std::error_code failed;
  if (!fs::create_directory(m_home, failed)) {
    error = "cannot make the program folder";
    return false;
  }
  // The last argument replaces a QN_HOME that is already set. The environment belongs to the whole
  // process, so it is changed before the server and the engine start.
  setenv("QN_HOME", m_home.c_str(), 1);
  // The server is this process's own: no proxy of the machine stands between.
  for (const char* name : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
    unsetenv(name);

  if (!Services::WriteDemoUniverse(Services::MakeDemoUniverse(), served, error)) return false;
  m_server = std::make_unique<Services::StandInServer>(Services::ServerConfig::Serving(served));
  // Port 0 asks for a free port; the result is the port taken, or 0 on failure.
  const int port = m_server->Start(0);
  if (!port) {
    error = "the demo's server did not start";
    return false;
  }
  if (!Services::WriteWholeFile(fs::path(m_home) / "ServerList0.ini",
                                Services::DemoServerList("http://127.0.0.1:" + std::to_string(port)))) {
    error = "cannot write the server list";
    return false;
  }
  Core::UserInfo::SysInfo()->Load();
  // The start-up files the terminal's update brings into the System folder.
  const fs::path system = ToLinuxPath(Core::SystemPath::GetInstance()->GetSystemDataPath().GetString());
  // Only regular files at the top level are copied. copy_file does not overwrite, so a name
  // already present in the System folder fails the start.
  for (const fs::directory_entry& entry : fs::directory_iterator(served, failed)) {
    if (entry.is_regular_file() && !fs::copy_file(entry.path(), system / entry.path().filename(), failed)) {
      error = "cannot copy the demo's System files: " + failed.message();
      return false;
    }
  }

  m_engineStarted = CQnClientDataEngineInit::GetInstance()->Init() == 1;
  if (!m_engineStarted) {
    error = "the data engine did not start";
    return false;
  }
  // Kept apart from the wait: if the types time out, m_dataStarted is still true and the
  // destructor calls SecurityEnd.
  m_dataStarted = SecurityInit();
  if (!m_dataStarted || !WaitForSecurityTypes()) {
    error = "the data layer did not start";
    return false;
  }
  return true;
}

}  // namespace Qn::DemoPortfolio
