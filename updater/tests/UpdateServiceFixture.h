#pragma once
// The updater's program folder beside the stand-in's update service: its
// address as Provider, its signing key installed, and the shared downloader
// with an observer attached.
#include <string>

#include "app/common/FileDownloader.h"
#include "app/common/INI4AllUsers.h"
#include "platform/base/PrivateProfile.h"
#include "platform/base/TextConvert.h"
#include "services/DemoUpdateSet.h"
#include "services/StandInServer.h"
#include "updater/core/CUpdateChecker.h"
#include "updater/core/CUpdateDownloader.h"
#include "updater/core/ManifestUpdater.h"
#include "updater/tests/UpdaterHome.h"

namespace updatertest {

// A demo file's path in the program folder, Linux form.
inline std::string InstalledPath(const Qn::Services::DemoUpdateFile& file) {
  std::string name = file.name;
  for (char& c : name)
    if (c == '\\')
      c = '/';
  return name;
}

class UpdateServiceFixture : public UpdaterTest {
 protected:
  void SetUp() override {
    UpdaterTest::SetUp();
    ASSERT_NE(server.Start(), 0);
    const CString provider = FromUtf8("http://127.0.0.1:" + std::to_string(server.Port()) + "/Update/LaunchServer");
    WritePrivateProfileString(u"Deployment", u"Provider", provider, Settings()->GetIniPath());
    Home().WriteFile("UpdateKey.pem", server.Update().PublicKeyPem());
    downloader.SetConfiguration(Settings()->ReadNetwork(), Settings()->ReadLastUsedProxy());
    downloader.Attach(&observer);
  }
  void TearDown() override { server.Stop(); }

  static Qn::App::INI4AllUsers* Settings() { return Qn::App::INI4AllUsers::GetInstance(); }
  // The manifest made and refreshed; the refresh's error text in `error`.
  HRESULT Refresh() {
    Qn::Updater::ManifestUpdater updater(&observer);
    updater.EnsureManifest();
    const HRESULT result = updater.Update(&downloader);
    error = updater.GetErrorText();
    return result;
  }

  Qn::Services::StandInServer server;
  Qn::App::IObserver observer;
  Qn::App::CFileDownloader downloader;
  CString error;
};

// What an installation starts from: the demo files installed in their old
// version, and their updates checked and downloaded into `lists`.
class DownloadedUpdatesFixture : public UpdateServiceFixture {
 protected:
  void SetUp() override {
    UpdateServiceFixture::SetUp();
    for (const auto& file : Qn::Services::DemoUpdateFiles())
      Home().WriteFile(InstalledPath(file), file.installed);
    ASSERT_EQ(Refresh(), S_OK);
    ASSERT_EQ(Qn::Updater::CUpdateChecker().Execute(&lists), S_OK);
    ASSERT_EQ(Qn::Updater::CUpdateDownloader(&observer).Download(&lists, &downloader), S_OK);
  }

  Qn::Updater::UpdateLists lists;
};

}  // namespace updatertest
