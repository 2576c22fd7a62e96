#pragma once
// The program-wide settings file "AllUsers.INI" in the program folder (UTF-16
// with a byte-order mark), shared with the updater. GetInstance creates it
// with the defaults when it is missing. Each read goes to the file afresh.
//
// [Authentication] SignKey is the secret that signs the authentication
// requests; its default is empty, and without it no logon is tried. The
// deployment writes it (scripts/run.sh writes a fresh one for the demo).
#include <cstdint>

#include "app/common/SettingsRecords.h"
#include "platform/base/CString.h"

namespace Qn::App {

// How a program reads and creates the file, chosen once at start.
enum class SettingsForm {
  // A missing key (or an empty text) is written back with its default.
  kTerminal,
  // Reads only: an absent key gives its default, a key present but empty the
  // empty value. Its default file's [Network] holds only the keys it reads.
  kUpdater,
};

class INI4AllUsers {
 public:
  // Before the first GetInstance. `addDefaults` writes the program's own keys
  // at the end of a new file.
  static void UseForm(SettingsForm form, void (*addDefaults)(const CString& iniPath) = nullptr);
  // Creates the file first when it is missing. The first call must come
  // before a second thread uses the object.
  static INI4AllUsers* GetInstance();
  virtual ~INI4AllUsers() = default;

  // Writes the header, then the defaults section by section with the
  // comment blocks between them.
  virtual void CreateDefaultFile();

  const CString& GetProgramFolder() const { return m_programFolder; }
  const CString& GetIniPath() const { return m_iniPath; }

  const CString& GetUpdateFolder() const { return m_updateFolder; }
  const CString& GetManifestPath() const { return m_manifestPath; }
  const CString& GetInstallStatePath() const { return m_installStatePath; }

  // The terminal's readers write a missing or empty text key and a missing
  // number back with its default first (the time keys excepted).
  DeploymentSettings ReadDeployment() const;
  NetworkSettings ReadNetwork() const;
  // The password comes from the user's own file. One still found in this
  // file (Base64 of its UTF-16LE bytes) moves there and is wiped here (by
  // the terminal; the updater only reads it).
  ProxySettings ReadLastUsedProxy() const;
  MachineKeySettings ReadMachineKey() const;
  // A number of another section, by the form's rule.
  int32_t ReadNumber(const char16_t* section, const char16_t* key, int32_t fallback) const;
  // [Network] ServerConfigSrouce: the server list's file name in the program
  // folder ("ServerList0.ini").
  CString ReadServerListName() const;
  // A service address of the server list's [Update] section ("Program",
  // "Auth"), trimmed; empty when the list or the key is missing.
  CString ReadServerListAddress(const char16_t* key) const;
  // [Network] ReceiveTimeout as milliseconds.
  int32_t ReadReceiveTimeoutMs() const;
  // [Authentication] SignKey; empty when not set.
  CString ReadSignKey() const;

  void WriteGeneral(const GeneralSettings& general) const;
  void WriteDeployment(const DeploymentSettings& deployment) const;
  void WriteAuthentication(const CString& signKey) const;
  void WriteMachineKey(const MachineKeySettings& keys) const;
  // The updater's form writes only the keys it reads.
  void WriteNetwork(const NetworkSettings& network) const;
  // The password goes to the user's own file (owner-only), never here.
  void WriteLastUsedProxy(const ProxySettings& proxy) const;

 protected:
  INI4AllUsers();

 private:
  // The keys of [LastUsedProxy] with an empty password.
  void WriteProxyKeys(const ProxySettings& proxy) const;
  bool WritesBack() const;

  CString m_programFolder;
  CString m_iniPath;
  CString m_updateFolder;
  CString m_manifestPath;
  CString m_installStatePath;
};

}  // namespace Qn::App
