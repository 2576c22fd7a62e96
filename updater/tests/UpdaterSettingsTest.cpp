// The shared settings as the updater reads them: its own default file, reads
// that never write, and the update service's address.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/common/INI4AllUsers.h"
#include "platform/base/PrivateProfile.h"
#include "platform/base/TextConvert.h"
#include "updater/core/ServiceAddress.h"
#include "updater/tests/UpdaterHome.h"

namespace {

using Qn::App::INI4AllUsers;
using updatertest::Home;

class UpdaterSettingsTest : public updatertest::UpdaterTest {
 protected:
  INI4AllUsers* Settings() const { return INI4AllUsers::GetInstance(); }
  // The file's bytes are read as UTF-16 code units, two bytes each, so the byte order mark stays
  // as the first character and an odd last byte would be dropped.
  std::u16string FileText() const {
    const std::string bytes = Home().ReadFile("AllUsers.INI");
    return std::u16string(reinterpret_cast<const char16_t*>(bytes.data()), bytes.size() / 2);
  }
};

TEST_F(UpdaterSettingsTest, TheDefaultFileHasTheUpdatersSectionsOnly) {
  // With the file gone beforehand, whatever FileText reads later was created after this point, by
  // the call that fetches the settings.
  std::filesystem::remove(Home().Linux("AllUsers.INI"));
  Settings();
  const std::u16string star = u";**********************************************************\r\n";
  // The comparison covers the whole file, so section order, blank lines, the CRLF line ends and
  // the leading mark all count, not just the values.
  const std::u16string expected =
      u"\uFEFF" + star +
      u";此 INI 文件由程序自动创建，采用 UTF16-little Endian 编码，\r\n"
      u";文件头包含 2 个字节的编码标识（0xFEFF），可在非中文操作系\r\n"
      u";统下正确读、写中文字符。禁止修改文件头！\r\n" +
      star + u"\r\n[General]\r\nVersion=0.0.0.0\r\nIsFirstRun=1\r\n\r\n" + star +
      u";字段：ApplicationUpdates，应用程序更新策略。\r\n;可选值说明：\r\n"
      u";    0，自动安装更新(推荐)。\r\n;    1，从不检查更新(不推荐)。\r\n;\r\n"
      u";字段：AutomaticUpdates，自动更新策略。\r\n;可选值说明：\r\n"
      u";    0，应用程序启动前(推荐)。\r\n;    1，应用程序启动后。\r\n" +
      star +
      u"\r\n[Deployment]\r\nProductId=60\r\nProductName=青禾基金理财终端\r\n"
      u"Provider=http://127.0.0.1/Update/LaunchServer\r\nCacheFolder=Update\\UpdateCache\r\n"
      u"BackupFolder=Update\\Backup\r\nApplicationUpdates=0\r\nAutomaticUpdates=0\r\n\r\n"
      u"[Authentication]\r\nSignKey=\r\n\r\n[MachineKey]\r\nDecryption=3DES\r\n"
      u"DecryptionKey=7F1C0E92B4A6D8E3C5F70B19E2D4A6C8F0B3E5D7A9C1E3F5\r\nValidation=SHA1\r\n"
      u"ValidationKey=3A7E1F0B92C4D6E805B7F9A1C3E5D7F24B6A8C0E1D3F5A7C9E0B2D4F6A8C1E3B5D7F9B2A0C4E6A8DF1B3D5E72A9C0E4B6D8F1A3C5E7B9D1A2C4A6E8B1F3D5B7A\r\n\r\n" +
      star +
      u";字段：ProxySet，代理设置。\r\n;可选值说明：\r\n;    0，不使用代理。（默认值）\r\n"
      u";    1，使用计算机范围的代理设置。\r\n;    2，使用自定义的代理设置。\r\n" +
      star +
      u"\r\n[Network]\r\nServerConfigSrouce=ServerList0.ini\r\nProxySet=0\r\nOpenTimeout=00:01:00\r\n"
      u"CloseTimeout=00:01:00\r\nSendTimeout=00:01:00\r\nReceiveTimeout=00:01:00\r\nMaxBytesPerSend=512\r\n"
      u"MaxBytesPerRead=4096\r\n\r\n[LastUsedProxy]\r\nHost=\r\nPort=80\r\nAuthEnabled=0\r\nName=\r\nPassword=\r\n"
      u"Domain=\r\n\r\n";
  // Both sides are turned into UTF-8 so that a mismatch prints as readable text.
  EXPECT_EQ(ToUtf8(FileText()), ToUtf8(expected));
}

TEST_F(UpdaterSettingsTest, ReadingWritesNothingAndAnEmptyKeyIsEmpty) {
  const CString path = Settings()->GetIniPath();
  // A null value removes the key, while the empty string written to Provider below leaves the key
  // there with nothing after it. The test needs both cases, since they must read differently.
  WritePrivateProfileString(u"Network", u"ProxySet", nullptr, path);
  WritePrivateProfileString(u"Network", u"MaxBytesPerRead", u"8192", path);
  WritePrivateProfileString(u"Deployment", u"Provider", u"", path);
  WritePrivateProfileString(u"Deployment", u"CacheFolder", nullptr, path);
  // The snapshot comes after the edits and before the four reads, so a difference later can only
  // come from reading.
  const std::u16string before = FileText();
  const Qn::App::NetworkSettings network = Settings()->ReadNetwork();
  const Qn::App::DeploymentSettings deployment = Settings()->ReadDeployment();
  Settings()->ReadLastUsedProxy();
  Settings()->ReadMachineKey();
  EXPECT_EQ(network.proxySet, Qn::App::kNoProxy);
  EXPECT_EQ(network.maxBytesPerRead, 8192);
  EXPECT_TRUE(deployment.provider.IsEmpty()) << "present but empty";
  // A missing key falls back to the value the default file would have held, and an empty one does
  // not: Provider above stays empty.
  EXPECT_EQ(deployment.cacheFolder, u"Update\\UpdateCache") << "absent";
  EXPECT_TRUE(FileText() == before) << "the updater never writes the file it did not create";
  // An empty Provider gives an empty service address rather than the default one.
  EXPECT_TRUE(Qn::Updater::UpdateServiceAddress(*Settings()).IsEmpty());
}

// Only the host is taken from the program address. In the first row port 9000 and the path /x/ are
// dropped, while port 8080 and the path come from the provider. A bare host without a scheme works
// too, and an empty address or one with an unclosed bracket leaves the provider as it is.
TEST_F(UpdaterSettingsTest, TheServiceTakesTheHostOfTheServerListsProgramAddress) {
  const CString provider = u"http://127.0.0.1:8080/Update/LaunchServer";
  const struct {
    const char16_t* program;
    const char16_t* address;
  } rows[] = {
      {u"http://update.example.com:9000/x/", u"http://update.example.com:8080/Update/LaunchServer"},
      {u"update.example.com", u"http://update.example.com:8080/Update/LaunchServer"},
      {u"", u"http://127.0.0.1:8080/Update/LaunchServer"},
      {u"http://[::1", u"http://127.0.0.1:8080/Update/LaunchServer"},
  };
  for (const auto& row : rows)
    EXPECT_EQ(Qn::Updater::WithHostOf(provider, row.program), row.address) << ToUtf8(row.program);
  // Without a provider there is nothing to put the host into, so the result stays empty even for a
  // good program address.
  EXPECT_EQ(Qn::Updater::WithHostOf(u"", u"http://update.example.com/"), u"");

  WritePrivateProfileString(u"Deployment", u"Provider", provider, Settings()->GetIniPath());
  // This check has to run before the server list is written, because the same call gives
  // files.example.com once ServerList0.ini exists.
  EXPECT_EQ(Qn::Updater::UpdateServiceAddress(*Settings()), provider) << "without a server list";
  Home().WriteFile("ServerList0.ini", "[Update]\r\nProgram=http://files.example.com/update/\r\n");
  EXPECT_EQ(Qn::Updater::UpdateServiceAddress(*Settings()), u"http://files.example.com:8080/Update/LaunchServer");
}

}  // namespace
