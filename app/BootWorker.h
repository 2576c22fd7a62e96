#pragma once
// The start-up after the logon dialog, run on the boot window's worker
// thread: the logon against the authentication service, the remembered
// logon, the data-file list and its changed files, "Login.bin", the Control
// component's Init and Start, the wait for the securities (the data status
// polled every 100 ms, ended by a time-out), and the menu file. Each step
// reports its text and share of the bar; the first failure ends the run with
// the user's message.
#include <functional>
#include <string>

#include "app/AuthClient.h"
#include "driver/engine/EngineInit.h"

namespace Qn::App {

struct BootSettings {
  CString authAddress;     // the server list's [Update] "Auth"
  CString programAddress;  // the server list's [Update] "Program"
  CString secret;          // [Authentication] SignKey
  int requestTimeoutMs = 60000;
  int dataTimeoutMs = 120000;  // the wait for the securities
  int32_t memoryLimitMB = Qn::Drive::Engine::CEngineInit::kDefaultMemoryLimitMB;  // [Engine] MemoryLimitMB
};

// Reads the addresses of the server list named by "AllUsers.INI" and the
// settings of that file.
BootSettings ReadBootSettings();

struct LogonInput {
  CString user;
  CString password;   // empty: the token logs on
  std::string token;  // the remembered one
  bool remember = false;
};

// What the wait for the securities polls: the security objects alone (event
// 3) are not enough; the cached security tables (event 7) or the entity
// mappings after them (event 9) must be built.
bool SecuritiesLoaded();

enum class BootResult { kOk, kLogonRefused, kFailed };

class BootWorker {
 public:
  using Progress = std::function<void(const CString& text, double fraction)>;

  explicit BootWorker(BootSettings settings);

  // The logon alone: kLogonRefused with the service's answer in `auth`.
  BootResult Logon(const LogonInput& input, AuthSession& session, AuthResult& auth, CString& message);
  // Every step after the logon.
  BootResult Load(const AuthSession& session, const Progress& progress, CString& message);

  const BootSettings& Settings() const { return m_settings; }

 private:
  BootSettings m_settings;
};

}  // namespace Qn::App
