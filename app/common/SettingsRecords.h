#pragma once
// The records of "AllUsers.INI" that the main program and the updater share,
// with their built-in defaults.
#include <cstdint>

#include "platform/base/CString.h"

namespace Qn::App {

// A time setting "hh:mm:ss".
struct TimeSetting {
  int hours = 0;
  int minutes = 1;
  int seconds = 0;
  // The whole time as milliseconds; one minute when it is 0 (which the HTTP
  // library would take as no time-out at all) or out of range.
  int32_t Milliseconds() const;
};

struct GeneralSettings {
  uint32_t version = 0;  // written "a.b.c.d", highest byte first
  int32_t isFirstRun = 1;
};

struct DeploymentSettings {
  int32_t productId = 60;
  CString productName = u"青禾基金理财终端";
  CString provider = u"http://127.0.0.1/Update/LaunchServer";
  CString cacheFolder = u"Update\\UpdateCache";
  CString backupFolder = u"Update\\Backup";
  int32_t applicationUpdates = 0;
  int32_t automaticUpdates = 0;
};

// [MachineKey]: the keys of the updater's deployment. Nothing in this
// program uses them.
struct MachineKeySettings {
  CString decryption = u"3DES";
  CString decryptionKey = u"7F1C0E92B4A6D8E3C5F70B19E2D4A6C8F0B3E5D7A9C1E3F5";
  CString validation = u"SHA1";
  CString validationKey =
      u"3A7E1F0B92C4D6E805B7F9A1C3E5D7F24B6A8C0E1D3F5A7C9E0B2D4F6A8C1E3B5D7F9B2A0C4E6A8DF1B3D5E72A9C0E4B6D8F1A3C5E7B9D1A2C4A6E8B1F3D5B7A";
};

// [Network] ProxySet.
enum ProxyChoice : int32_t { kNoProxy = 0, kSystemProxy = 1, kCustomProxy = 2 };

struct NetworkSettings {
  CString serverConfigSource = u"ServerList0.ini";  // key "ServerConfigSrouce"
  int32_t proxySet = kNoProxy;
  TimeSetting openTimeout, closeTimeout, sendTimeout, receiveTimeout;
  int32_t maxBytesPerSend = 512;
  int32_t maxBytesPerRead = 4096;
  int32_t runDiagnosticsAlways = 1;
  CString diagnosticsUrl = u"http://127.0.0.1/LaunchServer/Network";
  CString downloadSpeed = u"0:5120字节/秒;1:5120字节/秒";
};

// [LastUsedProxy]. The password is never kept in "AllUsers.INI", which every
// user can read: it lives in the user's own "Users\PerUser.INI".
struct ProxySettings {
  CString host;
  int32_t port = 80;
  int32_t authEnabled = 0;
  CString name;
  CString password;
  CString domain;
};

}  // namespace Qn::App
