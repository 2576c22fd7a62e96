// Downloading the offered archives from the stand-in: whole, resumed, already
// there, and every archive that is not the signed one deleted and refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "services/DemoUpdateSet.h"
#include "updater/core/CUpdateChecker.h"
#include "updater/core/CUpdateDownloader.h"
#include "updater/core/ManifestDocument.h"
#include "updater/tests/UpdateServiceFixture.h"

namespace {

using namespace Qn::Updater;
using Qn::Services::DemoUpdateArchive;
using Qn::Services::DemoUpdateFiles;
using updatertest::Home;

// Runs the steps before a download in their order: the server and its key, the manifest refreshed
// from it, then the check that fills the lists from that manifest. Nothing is installed here, so
// every demo file is expected as an important update; the size check in SetUp stops a test that
// would otherwise have too little to download.
class UpdateDownloaderTest : public updatertest::UpdateServiceFixture {
 protected:
  void SetUp() override {
    UpdateServiceFixture::SetUp();
    ASSERT_EQ(Refresh(), S_OK);
    ASSERT_EQ(CUpdateChecker().Execute(&lists), S_OK);
    ASSERT_EQ(lists.Entries(UpdateLists::kImportant).size(), DemoUpdateFiles().size());
  }
  // The cache has one folder for each offered version, and in it one archive named by the file's
  // id.
  static std::string Archive(int id) {
    return "Update/UpdateCache/" + std::to_string(Qn::Services::kDemoOfferedVersion) + "/" + std::to_string(id) + ".zip";
  }
  // Counts the requests whose target contains the text anywhere, query included. The text can thus
  // be a whole query or just one parameter of it.
  size_t RequestsOf(const std::string& path) const {
    size_t count = 0;
    for (const auto& request : server.Requests())
      count += request.target.find(path) != std::string::npos;
    return count;
  }
  // Each call uses a new worker and copies its error text out before the worker goes, so a test
  // can read it from the fixture afterwards. The lists are passed for change: a download marks
  // their entries or empties them.
  HRESULT Download() {
    CUpdateDownloader worker(&observer);
    const HRESULT result = worker.Download(&lists, &downloader);
    error = worker.GetErrorText();
    return result;
  }

  UpdateLists lists;
};

TEST_F(UpdateDownloaderTest, ArchivesComeWholeOrResumedAndOnlyTheMissingOnes) {
  const auto& first = DemoUpdateFiles()[0];
  const auto& second = DemoUpdateFiles()[1];
  const std::string firstArchive = DemoUpdateArchive(first);
  // A partial archive must be a true beginning of the signed one, or the joined file would fail
  // its digest. With 1001 bytes, half is 500: bytes 0 to 499 are on disk and the request must ask
  // for offset 500.
  const size_t half = firstArchive.size() / 2;
  Home().WriteFile(Archive(first.id), firstArchive.substr(0, half));
  Home().WriteFile(Archive(second.id), DemoUpdateArchive(second));  // complete already
  // SetUp's refresh has already used the server; the counts below are about this download alone.
  server.Reset();

  ASSERT_EQ(Download(), S_OK);
  EXPECT_EQ(Home().ReadFile(Archive(first.id)), firstArchive);
  EXPECT_EQ(RequestsOf("GetFileEx?iSeq=" + std::to_string(first.id) + "&iOffset=" + std::to_string(half)), 1u);
  EXPECT_EQ(RequestsOf("iSeq=" + std::to_string(second.id)), 0u) << "a complete archive is only recorded";
  ManifestDocument manifest(Settings()->GetManifestPath());
  // Both the resumed archive and the one that was complete beforehand must be recorded in the
  // manifest.
  for (const auto& file : DemoUpdateFiles()) {
    FileEntry entry;
    ASSERT_EQ(manifest.FindFile(file.id, entry), S_OK);
    EXPECT_EQ(entry.updatedVersion, Qn::Services::kDemoOfferedVersion) << file.id;
  }
  for (const FileEntry& entry : lists.Entries(UpdateLists::kImportant))
    EXPECT_EQ(entry.updatedVersion, entry.availableVersion) << "the installation sees the download";
}

TEST_F(UpdateDownloaderTest, AnArchiveOfAnotherSizeOrDigestIsDeletedAndEmptiesTheLists) {
  const int32_t id = DemoUpdateFiles()[0].id;
  // The first three faults change the size and are refused for it. The last keeps the size, so
  // only the digest can tell it apart. The error column is a part of the message, looked up with
  // Find.
  const struct {
    const char* name;
    void (*fault)(Qn::Services::UpdateFaults&, int32_t id);
    const char16_t* error;
  } rows[] = {
      {"more bytes", [](auto& f, int32_t i) { f.longerArchives = {i}; }, u"的大小已更改"},
      {"fewer bytes", [](auto& f, int32_t i) { f.shorterArchives = {i}; }, u"的大小已更改"},
      {"no bytes", [](auto& f, int32_t i) { f.emptyReplies = {i}; }, u"的大小已更改"},
      {"other bytes of the same size", [](auto& f, int32_t i) { f.tamperedArchives = {i}; }, u"的校验值不符"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // The failed download of the round before emptied the lists; without a new check this round
    // would have nothing to download.
    ASSERT_EQ(CUpdateChecker().Execute(&lists), S_OK);
    // A new object each round, so the faults don't add up.
    Qn::Services::UpdateFaults faults;
    row.fault(faults, id);
    server.Update().SetFaults(faults);
    EXPECT_EQ(Download(), HRESULT_FROM_WIN32(ERROR_INVALID_DATA));
    EXPECT_NE(error.Find(row.error), -1) << ToUtf8(error.View());
    EXPECT_FALSE(std::filesystem::exists(Home().Linux(Archive(id))));
    EXPECT_TRUE(lists.Entries(UpdateLists::kImportant).empty());
  }

  // An archive of the right size left with other bytes is refused too.
  server.Update().Clear();
  ASSERT_EQ(CUpdateChecker().Execute(&lists), S_OK);
  // With the size already right there is nothing left to fetch, so the refusal has to come from
  // checking the digest of a file that was there before.
  Home().WriteFile(Archive(id), std::string(DemoUpdateArchive(DemoUpdateFiles()[0]).size(), 'x'));
  EXPECT_EQ(Download(), HRESULT_FROM_WIN32(ERROR_INVALID_DATA));
  EXPECT_FALSE(std::filesystem::exists(Home().Linux(Archive(id))));
}

TEST_F(UpdateDownloaderTest, AStopOrACacheOutsideTheProgramFolderDownloadsNothing) {
  observer.SetCancelled(true);
  EXPECT_EQ(Download(), E_ABORT);
  // Taken back so that the refusal of the cache folder further down cannot come from the stop.
  observer.SetCancelled(false);
  ManifestDocument manifest(Settings()->GetManifestPath());
  FileEntry entry;
  ASSERT_EQ(manifest.FindFile(DemoUpdateFiles()[0].id, entry), S_OK);
  // The stopped download recorded nothing.
  EXPECT_EQ(entry.updatedVersion, 0);
  EXPECT_EQ(CUpdateDownloader().Download(nullptr, &downloader), E_INVALIDARG);
  // The cache is written and deleted: never outside the program folder.
  WritePrivateProfileString(u"Deployment", u"CacheFolder", u"..\\elsewhere", Settings()->GetIniPath());
  EXPECT_EQ(Download(), E_INVALIDARG);
  EXPECT_FALSE(std::filesystem::exists(Home().Linux("../elsewhere")));
}

}  // namespace
