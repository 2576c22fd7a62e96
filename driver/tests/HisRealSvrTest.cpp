// The intraday-history service against the stand-in's scripted answers:
// index and day files, synchronous and through the worker.
#include "driver/engine/HisRealSvr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "driver/tests/HttpTestSupport.h"
#include "driver/tests/LittleEndian.h"
#include "driver/tests/ZipWriter.h"

namespace {

using Qn::Drive::Engine::FileSvr::HisRealSvr;

constexpr int32_t kSecurity = 1000001;
// The status argument works both ways: on entry it selects the mode, on return it holds the
// outcome. Success is also 0, so a status reused without being set again would turn the next call
// into an asynchronous one.
constexpr int kAsynchronous = 0;

class HisRealSvrTest : public HttpTest {
 protected:
  // The base class comes first here and last in TearDown, so the service's worker is stopped
  // before the server and the folder it works with are taken down.
  void SetUp() override {
    HttpTest::SetUp();
    ASSERT_TRUE(service.Start(temp.Windows(u"his"), Url("/hishq")));
  }
  void TearDown() override {
    service.Stop();
    HttpTest::TearDown();
  }

  // Each call adds one answer that is used once, so the calls must stand in the order in which the
  // service will send its requests.
  void Answer(const std::string& body, int status = 200) { server.Answer("/hishq", ReplyOnce(status, body)); }
  // A path below the root as the service spells it: '\' throughout, and
  // the day files after a doubled separator.
  std::string InTree(const std::string& relative) const {
    std::string path = ToUtf8(temp.Windows(u"his\\").GetString()) + relative;
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
  }
  static std::string Text(const CString& path) { return ToUtf8(path.GetString()); }
  // Also checks that the return value agrees with the status: 1 exactly when the status comes back
  // as 0. A queued asynchronous request counts as success too, although its path is empty.
  std::string FilePath(int32_t kind, int32_t date, int& status) {
    CString path;
    const int result = service.FilePath(kind, kSecurity, date, path, &status);
    EXPECT_EQ(result, status == 0 ? 1 : 0);
    return Text(path);
  }

  HisRealSvr service;
};

TEST_F(HisRealSvrTest, ASynchronousFileNeedsSomeIndexedDayNotAfterItsDate) {
  // The 0 between the dates must not count as a day. It is smaller than 20120104, so it would
  // otherwise let the first row through.
  Answer(PacketBytes(0, Int32s({20120105, 0, 20120507})));
  Answer(PacketBytes(0, "DEALS OF 7 MAY"));
  Answer(PacketBytes(0, "MIK OF 1 JUNE"));
  const struct {
    const char* name;
    int32_t kind;
    int32_t date;
    int status;
    std::string path;  // below the root
  } cases[] = {
      {"before the first indexed day", 1, 20120104, -1, ""},
      {"an indexed day", 1, 20120507, 0, "\\2012\\5\\7\\1000001\\1000001.deal"},
      {"after the last indexed day: the date asked for", 3, 20120601, 0, "\\2012\\6\\1\\1000001\\1000001.mik"},
      {"a kind without path or query", 4, 20120507, -2, ""},
      {"the index itself", 0, 20120507, 0, "index\\1000001.dat"},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    // Set anew for each row, because the call overwrites it with its outcome.
    int status = HisRealSvr::kSynchronous;
    EXPECT_EQ(FilePath(row.kind, row.date, status), row.path.empty() ? "" : InTree(row.path));
    EXPECT_EQ(status, row.status);
  }
  EXPECT_EQ(temp.ReadFile("his/2012/5/7/1000001/1000001.deal"), "DEALS OF 7 MAY");
  EXPECT_EQ(temp.ReadFile("his/2012/6/1/1000001/1000001.mik"), "MIK OF 1 JUNE");
  EXPECT_EQ(Logged(u"fail to find 20120104 in index(hisReal: 1000001)."), 1);
  EXPECT_EQ(Logged(u"fail to dnload :"), 1);
  // The st number is not the file kind: the index asks for st=0, kind 1 for st=2, kind 2 for st=1
  // and kind 3 for st=4. The rows that fail send nothing, so three requests cover five rows.
  EXPECT_EQ(RequestTargets(server), (std::vector<std::string>{"/hishq?t=4&st=0&code=1000001",
                                                 "/hishq?t=4&st=2&code=1000001&date=20120507",
                                                 "/hishq?t=4&st=4&code=1000001&date=20120601"}))
      << "the index is asked for once";
}

TEST_F(HisRealSvrTest, LocalFilesAreUsedAsTheyAre) {
  temp.WriteFile("his/index/1000001.dat", Int32s({20120507}));
  temp.WriteFile("his/2012/5/7/1000001/1000001.hr5", "HR5");
  int status = HisRealSvr::kSynchronous;
  EXPECT_EQ(FilePath(2, 20120507, status), InTree("\\2012\\5\\7\\1000001\\1000001.hr5"));
  EXPECT_EQ(status, 0);
  CString index;
  EXPECT_EQ(service.IndexPath(kSecurity, index), 1);
  EXPECT_EQ(Text(index), InTree("index\\1000001.dat"));
  // With the index and the day file both on disk, neither call may reach the server.
  EXPECT_TRUE(RequestTargets(server).empty());
}

TEST_F(HisRealSvrTest, TheDayComesAsFourPathsWithTheFirstEmpty) {
  temp.WriteFile("his/index/1000001.dat", Int32s({20120507}));
  temp.WriteFile("his/2012/5/7/1000001/1000001.deal", "DEAL");
  // The deal file is already on disk, so the two answers go to the hr5 and mik files, in that
  // order.
  Answer(PacketBytes(0, "HR5"));
  Answer(PacketBytes(0, "MIK"));
  CStringArray paths;
  int status = HisRealSvr::kSynchronous;
  ASSERT_EQ(service.DayPaths(kSecurity, 20120507, paths, &status), 1);
  EXPECT_EQ(status, 0);
  ASSERT_EQ(paths.GetSize(), 4);
  EXPECT_EQ(Text(paths[0]), "");
  const char* const extensions[] = {"deal", "hr5", "mik"};
  // The position in the array is the file kind. Position 0 belongs to the index, which is no day
  // file, and stays empty; the extensions start at kind 1, hence the shift by one.
  for (int kind = 1; kind <= 3; ++kind)
    EXPECT_EQ(Text(paths[kind]), InTree("\\2012\\5\\7\\1000001\\1000001.") + extensions[kind - 1]);
  EXPECT_EQ(RequestTargets(server), (std::vector<std::string>{"/hishq?t=4&st=1&code=1000001&date=20120507",
                                                 "/hishq?t=4&st=4&code=1000001&date=20120507"}));

  // 20120508 lies after the last indexed day, so the index lets it pass and the download itself
  // fails. That gives -2, and the four paths of the earlier call must be gone from the array.
  Answer("", 404);
  status = HisRealSvr::kSynchronous;
  EXPECT_EQ(service.DayPaths(kSecurity, 20120508, paths, &status), 0);
  EXPECT_EQ(status, -2);
  EXPECT_EQ(paths.GetSize(), 0);
}

TEST_F(HisRealSvrTest, AnswersThatCannotBeStoredGiveMinusOne) {
  temp.WriteFile("his/index/1000001.dat", Int32s({20120507}));
  // Both answers arrive but are refused at different steps: the first when the zip is saved, the
  // second when the packet is parsed. Either way the caller gets -1, unlike the -2 of a failed
  // download.
  Answer(PacketBytes(0x20, ZipBytes(temp.Linux("made.zip"), {{"1000001.deal", "DEAL"}})));
  Answer(PacketBytes(0x21, "DEAL"));
  int status = HisRealSvr::kSynchronous;
  EXPECT_EQ(FilePath(1, 20120507, status), "");
  EXPECT_EQ(status, -1);
  EXPECT_EQ(Logged(u"fail to save zipfile to disk.("), 1);
  status = HisRealSvr::kSynchronous;
  EXPECT_EQ(FilePath(1, 20120507, status), "");
  EXPECT_EQ(status, -1);
  EXPECT_EQ(Logged(u"fail to parse packet(hisReal, "), 1);
  // A leftover file would be taken as a good local copy by the next request.
  EXPECT_FALSE(std::filesystem::exists(temp.Linux("his/2012/5/7/1000001/1000001.deal")));

  // An index file that does not hold whole dates is fetched again and refused.
  Answer(PacketBytes(0, "123"));
  status = HisRealSvr::kSynchronous;
  CString path;
  // This security has no index on disk, so its index is requested first. The answer has 3 bytes,
  // less than one 32-bit date.
  EXPECT_EQ(service.FilePath(1, 1000002, 20120507, path, &status), 0);
  EXPECT_EQ(status, -1);
  EXPECT_EQ(Logged(u"fail to open index(hisReal, 1000002): "), 1);
}

TEST_F(HisRealSvrTest, TheWorkerFetchesWhatAnAsynchronousRequestQueued) {
  // The index does not cover 2012-05-07, so a request for that day served
  // by the worker would leave "fail to find" in the log.
  temp.WriteFile("his/index/1000001.dat", Int32s({20120601}));
  temp.WriteFile("his/2012/5/7/1000001/1000001.deal", "LOCAL");
  int status = kAsynchronous;
  // A file on disk is returned at once even in asynchronous mode, and without a look at the index,
  // which lists no day up to 20120507.
  EXPECT_EQ(FilePath(1, 20120507, status), InTree("\\2012\\5\\7\\1000001\\1000001.deal"));
  EXPECT_EQ(status, 0);

  Answer(PacketBytes(0, "FETCHED"));
  status = kAsynchronous;
  // Success with an empty path means the file is not there yet; the caller has to ask again once
  // the worker has stored it.
  EXPECT_EQ(FilePath(2, 20120601, status), "") << "queued";
  EXPECT_EQ(status, 0);
  ASSERT_TRUE(WaitUntil([&] { return temp.ReadFile("his/2012/6/1/1000001/1000001.hr5") == "FETCHED"; }));

  Answer(PacketBytes(0, "D"));
  Answer(PacketBytes(0, "H"));
  Answer(PacketBytes(0, "M"));
  CStringArray paths;
  // The call must empty the array, or the caller would take the old entry for a path of this day.
  paths.Add(u"stale");
  status = kAsynchronous;
  EXPECT_EQ(service.DayPaths(kSecurity, 20120602, paths, &status), 1);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(paths.GetSize(), 0);
  // The mik file is the last of the three to be fetched, so its content shows that the answers
  // were used up in the order deal, hr5, mik.
  ASSERT_TRUE(WaitUntil([&] { return temp.ReadFile("his/2012/6/2/1000001/1000001.mik") == "M"; }));
  EXPECT_EQ(Logged(u"fail to find"), 0) << "a local file queues nothing";
}

// The service used to have neither root nor address: data paths began at
// the root of the file system and every request went to "?t=4...". It now
// downloads nothing without them and answers -2.
TEST_F(HisRealSvrTest, WithoutFolderOrAddressNothingIsFetchedOrWritten) {
  const struct {
    const char* name;
    CString root;
    CString address;
  } cases[] = {{"no address", temp.Windows(u"his"), CString()}, {"no folder", CString(), Url("/hishq")}};
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    HisRealSvr unconfigured;
    // Start accepts an empty folder or address; the lack shows in the status of the later calls.
    ASSERT_TRUE(unconfigured.Start(row.root, row.address));
    for (const int entry : {HisRealSvr::kSynchronous, kAsynchronous}) {
      int status = entry;
      // Filled beforehand to show that a refused call clears the path instead of leaving it alone.
      CString path = u"stale";
      unconfigured.FilePath(1, kSecurity, 20120507, path, &status);
      EXPECT_EQ(status, -2) << entry;
      EXPECT_TRUE(path.IsEmpty()) << entry;
      CStringArray paths;
      status = entry;
      EXPECT_EQ(unconfigured.DayPaths(kSecurity, 20120507, paths, &status), 0);
      EXPECT_EQ(status, -2) << entry;
    }
    CString index;
    EXPECT_EQ(unconfigured.IndexPath(kSecurity, index), 0);
  }
  EXPECT_TRUE(RequestTargets(server).empty());
  // Holds for the row without address as well, although that one names this folder: starting and
  // asking must not create it.
  EXPECT_FALSE(std::filesystem::exists(temp.Linux("his")));
}

}  // namespace
