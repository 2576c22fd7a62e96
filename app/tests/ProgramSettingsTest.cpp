// The shared settings file's records: defaults written back, records read
// back as written, the proxy password kept out of the file every user reads,
// and the logon's requests through the proxy those settings name.
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

#include "app/AuthClient.h"
#include "app/BootWorker.h"
#include "app/TerminalSettings.h"
#include "app/common/Base64.h"
#include "app/common/INI4AllUsers.h"
#include "app/tests/AppTestSupport.h"
#include "driver/tests/EngineHome.h"
#include "platform/base/PrivateProfile.h"
#include "platform/base/TextConvert.h"

namespace {

using namespace Qn::App;

// Reads the file directly, past INI4AllUsers, so a test sees what is stored and not a default
// filled in on reading. An absent key gives "<missing>", which tells it from a key that is there
// but empty.
CString Raw(const CString& path, const char16_t* section, const char16_t* key) {
  std::vector<char16_t> buffer(512);
  GetPrivateProfileString(section, key, u"<missing>", buffer.data(), static_cast<DWORD>(buffer.size()), path);
  return CString(buffer.data());
}

// Puts the low byte of each character first, as UTF-16 text lies in memory: 密, U+5BC6, gives the
// bytes C6 5B before the encoding.
std::string Utf16Base64(std::u16string_view text) {
  std::string bytes;
  for (const char16_t c : text) {
    bytes += static_cast<char>(c & 0xFF);
    bytes += static_cast<char>(c >> 8);
  }
  return EncodeBase64(bytes);
}

TEST(ProgramSettingsTest, MissingKeysAreWrittenBackAndRecordsReadBackAsWritten) {
  EngineHome();
  INI4AllUsers* ini = INI4AllUsers::GetInstance();
  const CString path = ini->GetIniPath();
  // The two ways a setting can be lacking: this key stays with an empty value, while the null
  // value on the next line deletes its key altogether.
  WritePrivateProfileString(u"Deployment", u"ProductName", u"", path);
  WritePrivateProfileString(u"Network", u"MaxBytesPerRead", nullptr, path);
  // The read itself does the writing back, so these two calls must come before the checks with
  // Raw.
  EXPECT_EQ(ini->ReadDeployment().productName, u"青禾基金理财终端");
  EXPECT_EQ(ini->ReadNetwork().maxBytesPerRead, 4096);
  EXPECT_EQ(Raw(path, u"Deployment", u"ProductName"), u"青禾基金理财终端") << "an empty text is written back";
  EXPECT_EQ(Raw(path, u"Network", u"MaxBytesPerRead"), u"4096") << "a missing number is written back";
  WritePrivateProfileString(u"MachineKey", u"ValidationKey", nullptr, path);
  EXPECT_EQ(ini->ReadMachineKey().validationKey.GetLength(), 128);
  // The stored key is compared with the one of a default-built record, so the default that was
  // returned is also the one that was written.
  EXPECT_EQ(Raw(path, u"MachineKey", u"ValidationKey"), MachineKeySettings{}.validationKey);
  ini->WriteMachineKey({u"AES", u"00FF", u"HMACSHA256", u"11EE"});
  EXPECT_EQ(ini->ReadMachineKey().decryptionKey, u"00FF");
  EXPECT_EQ(ini->ReadMachineKey().validation, u"HMACSHA256");

  NetworkSettings network;
  network.serverConfigSource = u"ServerList1.ini";
  network.proxySet = kCustomProxy;
  // Hours, minutes and seconds: 3600 + 120 + 3 is 3723 seconds, or 3723000 ms when read back.
  network.receiveTimeout = {1, 2, 3};
  network.maxBytesPerSend = 1024;
  ini->WriteNetwork(network);
  EXPECT_EQ(Raw(path, u"Network", u"ReceiveTimeout"), u"01:02:03");
  const NetworkSettings read = ini->ReadNetwork();
  EXPECT_EQ(read.serverConfigSource, u"ServerList1.ini");
  EXPECT_EQ(read.proxySet, kCustomProxy);
  EXPECT_EQ(read.receiveTimeout.Milliseconds(), 3723000) << "the hours count";
  EXPECT_EQ(read.maxBytesPerSend, 1024);

  DeploymentSettings deployment;
  deployment.productId = 61;
  deployment.provider = u"http://update.example/Update/LaunchServer";
  ini->WriteDeployment(deployment);
  EXPECT_EQ(ini->ReadDeployment().productId, 61);
  EXPECT_EQ(ini->ReadDeployment().provider, deployment.provider);

  // The version is one number with a byte for each part, highest first, so 0x01020304 is written
  // as 1.2.3.4.
  ini->WriteGeneral({0x01020304, 0});
  EXPECT_EQ(Raw(path, u"General", u"Version"), u"1.2.3.4");

  WritePrivateProfileString(u"Engine", u"MemoryLimitMB", nullptr, path);
  EXPECT_EQ(ReadEngineMemoryLimitMB(*ini), 2048);
  EXPECT_EQ(Raw(path, u"Engine", u"MemoryLimitMB"), u"2048");
  // A value that is present is taken as it is; the default of 2048 only fills a gap.
  WritePrivateProfileString(u"Engine", u"MemoryLimitMB", u"512", path);
  EXPECT_EQ(ReadEngineMemoryLimitMB(*ini), 512);
}

TEST(ProgramSettingsTest, TheDefaultFileHasAnEmptyMinuteServiceKey) {
  EngineHome();
  UseTerminalSettings();
  INI4AllUsers* ini = INI4AllUsers::GetInstance();
  const CString path = ini->GetIniPath();
  // Removes the whole section, so the empty value found below can only come from
  // CreateDefaultFile. Were the key not written, Raw would return "<missing>" and not an empty
  // text.
  WritePrivateProfileString(u"Quotes", nullptr, nullptr, path);
  ini->CreateDefaultFile();
  EXPECT_EQ(Raw(path, u"Quotes", u"MinuteService"), u"");
  EXPECT_EQ(Raw(path, u"Authentication", u"SignKey"), u"") << "the file was written whole";
}

TEST(ProgramSettingsTest, TheProxyPasswordStaysOutOfTheFileEveryUserReads) {
  EngineHome();
  INI4AllUsers* ini = INI4AllUsers::GetInstance();
  const std::string perUser = EngineHome().Linux("Users/PerUser.INI");
  ini->WriteLastUsedProxy({u"proxy.example", 8080, 1, u"pu", u"p@ss密", u"DOM"});
  EXPECT_EQ(Raw(ini->GetIniPath(), u"LastUsedProxy", u"Password"), u"");
  EXPECT_EQ(EngineHome().ReadFile("AllUsers.INI").find(Utf16Base64(u"p@ss密")), std::string::npos);
  struct stat info{};
  ASSERT_EQ(::stat(perUser.c_str(), &info), 0);
  // Readable and writable by the owner alone, with nothing for the group or others.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  // One read has to join the two files again: the password comes from the per-user file although
  // its place in the shared one is empty.
  ProxySettings proxy = ini->ReadLastUsedProxy();
  EXPECT_EQ(proxy.host, u"proxy.example");
  EXPECT_EQ(proxy.port, 8080);
  EXPECT_EQ(proxy.name, u"pu");
  EXPECT_EQ(proxy.domain, u"DOM");
  EXPECT_EQ(proxy.password, u"p@ss密");

  // A password an older version left in the shared file moves to the user's.
  const struct {
    const char* stored;
    const char16_t* password;
  } rows[] = {{"b2xk", u""}, {"bwBsAGQA", u"old"}, {"not base64!", u"old"}};
  // The rows build on each other, so their order matters. The first can't be decoded and leaves
  // p@ss密 from the write above, which the empty text in the row stands for; the second replaces it
  // with "old"; the third fails again and must still find "old".
  for (const auto& row : rows) {
    SCOPED_TRACE(row.stored);
    WritePrivateProfileString(u"LastUsedProxy", u"Password", FromUtf8(row.stored), ini->GetIniPath());
    EXPECT_EQ(ini->ReadLastUsedProxy().password, *row.password ? CString(row.password) : CString(u"p@ss密"))
        << "an undecodable one leaves the kept password";
    EXPECT_EQ(Raw(ini->GetIniPath(), u"LastUsedProxy", u"Password"), u"") << "wiped";
  }
  // Writing an empty record must clear the kept password too, or the next read would bring it
  // back.
  ini->WriteLastUsedProxy({});
  EXPECT_EQ(ini->ReadLastUsedProxy().password, u"");
}

class ProxyLogonTest : public apptest::AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    Qn::Services::ServerConfig config;
    config.proxy = true;
    config.proxyAccount = {Qn::Services::ProxyAuth::kBasic, "pu", "pp"};
    proxy = std::make_unique<Qn::Services::StandInServer>(config);
    // Start returns the port it listens on, and 0 when it failed.
    ASSERT_NE(proxy->Start(), 0);
  }
  void TearDown() override {
    proxy->Stop();
    AppTest::TearDown();
  }
  // The client is given the address, secret and time-out but no proxy, so the proxy must come from
  // the settings. Both records are therefore written before it is built.
  AuthResult LogonThrough(int32_t proxySet, const ProxySettings& settings) {
    // Read first and changed in one field, so the other network settings go back as they were.
    NetworkSettings network = INI4AllUsers::GetInstance()->ReadNetwork();
    network.proxySet = proxySet;
    INI4AllUsers::GetInstance()->WriteNetwork(network);
    INI4AllUsers::GetInstance()->WriteLastUsedProxy(settings);
    AuthClient client(ReadBootSettings().authAddress, FromUtf8(apptest::kSecret), 5000);
    AuthSession session;
    return client.Logon(u"demo", u"demo", "", session);
  }

  std::unique_ptr<Qn::Services::StandInServer> proxy;
};

TEST_F(ProxyLogonTest, TheLogonGoesThroughTheProxyOfTheSettingsWithItsAccount) {
  const struct {
    const char* name;
    // What the proxy demands, while the settings are what the program sends. In the ntlm row the
    // proxy knows the name as DOM\pu, whereas the settings hold domain and name in separate
    // fields.
    Qn::Services::ProxyAccount account;
    ProxySettings settings;
    AuthResult result;
  } rows[] = {
      {"basic", {Qn::Services::ProxyAuth::kBasic, "pu", "pp"}, {u"127.0.0.1", 0, 1, u"pu", u"pp", u""}, AuthResult::kOk},
      {"ntlm", {Qn::Services::ProxyAuth::kNtlm, "DOM\\pu", ""}, {u"127.0.0.1", 0, 1, u"pu", u"pp", u"DOM"},
       AuthResult::kOk},
      {"no account", {Qn::Services::ProxyAuth::kBasic, "pu", "pp"}, {u"127.0.0.1", 0, 0, u"", u"", u""},
       AuthResult::kProxyAccount},
  };
  // Taken by copy, because the port in the settings is 0 in the table and filled in once the proxy
  // of this row has started.
  for (auto row : rows) {
    SCOPED_TRACE(row.name);
    // Each row needs a proxy with another account, so the running one is stopped before a new
    // server takes its place.
    proxy->Stop();
    Qn::Services::ServerConfig config;
    config.proxy = true;
    config.proxyAccount = row.account;
    proxy = std::make_unique<Qn::Services::StandInServer>(config);
    row.settings.port = proxy->Start();
    ASSERT_NE(row.settings.port, 0);
    EXPECT_EQ(LogonThrough(kCustomProxy, row.settings), row.result);
    // A request sent to a proxy carries the full address of its target, so one that starts with
    // the logon server's host and port proves the way taken. This holds for the refused logon as
    // well, whose request still reached the proxy.
    bool proxied = false;
    for (const auto& request : proxy->Requests())
      proxied = proxied || request.target.rfind("http://127.0.0.1:" + std::to_string(server->Port()), 0) == 0;
    EXPECT_TRUE(proxied);
  }
  EXPECT_NE(AuthMessage(AuthResult::kProxyAccount).Find(u"127.0.0.1"), -1) << "the message names the proxy";
}

TEST_F(ProxyLogonTest, WithoutAProxySetTheEnvironmentsProxyIsNotUsed) {
  setenv("http_proxy", ("http://127.0.0.1:" + std::to_string(proxy->Port())).c_str(), 1);
  // Both the settings and the environment name a working proxy here, and kNoProxy must override
  // the two.
  EXPECT_EQ(LogonThrough(kNoProxy, {u"127.0.0.1", proxy->Port(), 1, u"pu", u"pp", u""}), AuthResult::kOk);
  // Checked before the next logon, whose requests land in the same list.
  EXPECT_TRUE(proxy->Requests().empty());
  // The settings give no host, so the proxy's address can only come from the environment; the
  // account pu still comes from the settings.
  EXPECT_EQ(LogonThrough(kSystemProxy, {u"", 80, 1, u"pu", u"pp", u""}), AuthResult::kOk);
  EXPECT_FALSE(proxy->Requests().empty()) << "the computer's proxy is the environment's";
  // The variable belongs to the whole process and would otherwise reach the tests that run after
  // this one.
  unsetenv("http_proxy");
}

}  // namespace
