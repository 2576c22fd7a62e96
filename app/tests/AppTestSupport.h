#pragma once
// The world of the main program's tests: a program folder of their own
// (QN_HOME), the stand-in with the demo universe in a data folder, the
// settings file with the shared secret, and the server list that points at
// the stand-in.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/base/CString.h"
#include "services/DemoUniverse.h"
#include "services/StandInServer.h"

namespace Qn::App {
class BootWorker;
struct LogonInput;
struct AuthSession;
enum class AuthResult;
enum class BootResult;
}  // namespace Qn::App

namespace apptest {

inline constexpr char kSecret[] = "test-secret";

class AppTest : public ::testing::Test {
 protected:
  void SetUp() override;
  // The universe the stand-in serves: the demo's unless a test asks for more.
  virtual Qn::Services::DemoUniverseSize UniverseSize() const { return {}; }
  void TearDown() override;

  // The stand-in's address, ending in "/".
  std::string Url(const std::string& path = "") const;
  // Writes "AllUsers.INI" with the secret and "ServerList0.ini" for the stand-in.
  void WriteSettings(const std::string& secret = kSecret) const;
  std::string Home(const std::string& relative) const;
  // The calculation folders the run script writes beside the program.
  void WriteCalcFolders() const;
  // The same with the work windows' template tips turned off: a tip is a
  // modal dialog that would wait for an answer.
  void WriteCalcFoldersWithoutTips() const;

  // The worker's logon; its message is kept in `message`.
  Qn::App::BootResult Logon(Qn::App::BootWorker& worker, const Qn::App::LogonInput& input,
                            Qn::App::AuthSession& session, Qn::App::AuthResult& auth);

  std::unique_ptr<Qn::Services::StandInServer> server;
  CString message;
  std::string dataFolder;
};

// Writes the demo's menu file and loads it into the menu model.
void LoadDemoMenu();

// The id of the first fund of the started data layer; 0 without one.
int32_t FirstFund();

// The ASCII of the UTF-16 log "LOG.TXT" at the path, each other unit '?':
// enough to find numbers.
std::string LogText(const std::string& path);

// Dispatches the thread's messages until the condition holds; false when it
// still does not after ten seconds.
bool PumpUntil(const std::function<bool()>& condition);

}  // namespace apptest
