// The manifest refresh against the stand-in's update service: three signed
// lists merged, any failure or untrusted list leaving the manifest as it was,
// and the manifest made from the installed lists at start-up.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "services/DemoUpdateSet.h"
#include "services/UpdateSigningKey.h"
#include "updater/core/CUpdateChecker.h"
#include "updater/core/ManifestDocument.h"
#include "updater/core/ManifestUpdater.h"
#include "updater/tests/UpdateServiceFixture.h"

namespace {

using namespace Qn::Updater;
using updatertest::Home;

class ManifestUpdaterTest : public updatertest::UpdateServiceFixture {
 protected:
  // Tests compare this text as a whole, so even a partly merged list or a changed time would be
  // noticed.
  static std::string Manifest() { return Home().ReadFile("Update/DeploymentManifest.XML"); }
};

// The refresh only updates the manifest file; the checker then reads the offers from it. Both
// steps are therefore needed before the lists can be compared.
TEST_F(ManifestUpdaterTest, TheThreeSignedListsAreMergedWithTheirDigestsAndOffered) {
  ASSERT_EQ(Refresh(), S_OK);
  UpdateLists lists;
  ASSERT_EQ(CUpdateChecker().Execute(&lists), S_OK);
  std::vector<int32_t> offered;
  for (const FileEntry& entry : lists.Entries(UpdateLists::kImportant)) {
    offered.push_back(entry.id);
    EXPECT_EQ(entry.availableVersion, Qn::Services::kDemoOfferedVersion);
    EXPECT_EQ(entry.digestValue.GetLength(), 64);
  }
  std::vector<int32_t> demo;
  for (const auto& file : Qn::Services::DemoUpdateFiles())
    demo.push_back(file.id);
  // Compares the order as well as the ids: offers appear in the order of the demo files.
  EXPECT_EQ(offered, demo);
  for (const char* kept : {"Update/UpdateCache/20024.zip", "Update/20021.dat", "Update/20021.sig"})
    EXPECT_TRUE(std::filesystem::exists(Home().Linux(kept))) << kept;

  // A file without a digest is merged without one and never offered.
  Qn::Services::UpdateFaults faults;
  // Only the first demo file loses its digest. The offers must then be one fewer and begin with
  // the second file, which shows that the others are not affected.
  faults.missingDigests = {demo.front()};
  server.Update().SetFaults(faults);
  ASSERT_EQ(Refresh(), S_OK);
  ASSERT_EQ(CUpdateChecker().Execute(&lists), S_OK);
  ASSERT_EQ(lists.Entries(UpdateLists::kImportant).size(), demo.size() - 1);
  EXPECT_EQ(lists.Entries(UpdateLists::kImportant).front().id, demo[1]);
}

// A demo's first start handed over to the updater, whose offer of the demo's
// update then waited in its dialog before the logon. Over the installed
// version that a demo folder holds, the service offers the update only while
// its offer is on, and the switch goes both ways.
TEST_F(ManifestUpdaterTest, TheDemoUpdateIsOfferedOnlyWhileTheOfferIsOn) {
  std::string failure;
  ASSERT_TRUE(Qn::Services::SeedDemoUpdateFiles(Home().Linux(""), failure)) << failure;
  // The last round matters most: the manifest already holds the offers of the round before, and
  // the refresh has to withdraw them again.
  for (const auto& [offer, offered] : {std::pair{"0", size_t{0}}, {"1", Qn::Services::DemoUpdateFiles().size()},
                                       {"0", size_t{0}}}) {
    SCOPED_TRACE(std::string("offer=") + offer);
    ASSERT_TRUE(Qn::Services::ControlUpdate({{"offer", offer}}, server.Update(), failure)) << failure;
    ASSERT_EQ(Refresh(), S_OK);
    UpdateLists lists;
    ASSERT_EQ(CUpdateChecker().Execute(&lists), S_OK);
    EXPECT_EQ(lists.Entries(UpdateLists::kImportant).size(), offered);
    EXPECT_TRUE(lists.Entries(UpdateLists::kOptional).empty());
  }
}

TEST_F(ManifestUpdaterTest, AFailedOrUntrustedListLeavesTheManifestAsItWas) {
  ASSERT_EQ(Refresh(), S_OK);
  // The refresh before this succeeded, so the text has real content that a partial merge would
  // change.
  const std::string before = Manifest();
  const struct {
    const char* name;
    // Each row changes either the faults of the service or the key text that is written for the
    // updater. The lambdas capture nothing, which lets them convert to this plain function
    // pointer.
    void (*fault)(Qn::Services::UpdateFaults&, std::string& key);
    HRESULT result;
  } rows[] = {
      {"the second archive missing", [](auto& f, auto&) { f.missingLists = {20022}; },
       HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND)},
      {"a bad signature", [](auto& f, auto&) { f.badSignatures = {20024}; }, HRESULT_FROM_WIN32(ERROR_INVALID_DATA)},
      {"another key", [](auto&, auto& key) { key = Qn::Services::UpdateSigningKey().PublicKeyPem(); },
       HRESULT_FROM_WIN32(ERROR_INVALID_DATA)},
      {"no key", [](auto&, auto& key) { key.clear(); }, HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND)},
      {"a signed list of the wrong length", [](auto& f, auto&) { f.listBytes[20024] = std::string(9 + 268 + 1, '\0'); },
       HRESULT_FROM_WIN32(ERROR_INVALID_DATA)},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Qn::Services::UpdateFaults faults;
    // Starts from the matching key in every row, so a row fails only through the one thing it
    // changes.
    std::string key = server.Update().PublicKeyPem();
    row.fault(faults, key);
    server.Update().SetFaults(faults);
    // An empty key text stands for a missing file, so the file of the previous row has to go
    // first.
    std::filesystem::remove(Home().Linux("UpdateKey.pem"));
    if (!key.empty())
      Home().WriteFile("UpdateKey.pem", key);
    // With the cache emptied, the archive found below must come from this round. It shows that the
    // refresh got past its first download before it failed, and still left the manifest untouched.
    std::filesystem::remove_all(Home().Linux("Update/UpdateCache"));
    EXPECT_EQ(Refresh(), row.result);
    EXPECT_EQ(Manifest(), before);
    EXPECT_TRUE(std::filesystem::exists(Home().Linux("Update/UpdateCache/20021.zip")));
    EXPECT_FALSE(error.IsEmpty()) << "the reason for the user";
  }
}

TEST_F(ManifestUpdaterTest, TheInstalledListsMakeTheManifestAndABrokenOneIsKeptAside) {
  // The installed lists lie directly in the home folder, while the lists fetched by a refresh are
  // kept under Update.
  for (const int32_t list : Qn::Services::kUpdateListNumbers)
    Home().WriteFile(std::to_string(list) + ".dat", Qn::Services::DemoInstalledList(list));
  // The text breaks off inside a tag, so it cannot be loaded. EnsureManifest has to move it aside
  // with its content unchanged and build a new manifest from the installed lists.
  Home().WriteFile("Update/DeploymentManifest.XML", "<manifest><file id='1'");
  ManifestUpdater().EnsureManifest();
  EXPECT_EQ(Home().ReadFile("Update/DeploymentManifest.XML.bad"), "<manifest><file id='1'");
  ManifestDocument manifest(Settings()->GetManifestPath());
  ASSERT_TRUE(manifest.IsValid());
  std::vector<FileEntry> files;
  manifest.ReadFiles(files);
  ASSERT_EQ(files.size(), Qn::Services::DemoUpdateFiles().size());
  // Files keep the order of the demo set, and their sizes are those of the installed contents. The
  // available version is still 0 because no server list has been merged yet.
  for (size_t i = 0; i < files.size(); ++i) {
    EXPECT_EQ(files[i].id, Qn::Services::DemoUpdateFiles()[i].id);
    EXPECT_EQ(files[i].version, Qn::Services::kDemoInstalledVersion);
    EXPECT_EQ(files[i].size, static_cast<int32_t>(Qn::Services::DemoUpdateFiles()[i].installed.size()));
    EXPECT_EQ(files[i].availableVersion, 0);
  }
}

}  // namespace
