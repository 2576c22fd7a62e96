// The ex-file service against the stand-in's file service: stale files come
// whole (plain or zipped) or by a tail, with the status and path of every
// failure. The engine's timer runs the index refresh in driver/tests/engine.
#include "driver/engine/ExFileSvr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "driver/engine/SysConfig.h"
#include "driver/io/Directory.h"
#include "driver/tests/HttpTestSupport.h"
#include "driver/tests/ServedIds.h"
#include "services/DataFormats.h"
#include "services/ExFileTree.h"
#include "services/ZipArchive.h"

namespace {

using Qn::Drive::Engine::SysConfig;
using Qn::Drive::Engine::FileSvr::ExFileSvr;
using Qn::Services::EncodeIndex;
using Qn::Services::EncodePacket;
using Qn::Services::ExFileFault;
using Qn::Services::ExFileQuery;
using Qn::Services::PutInt32;

constexpr int32_t kStructId = 30281;

// The server's tree and the client's share this layout below the temporary folder and differ only
// in the first part, served or client.
std::string Rel(const char* side, int32_t kind, int32_t id, const char* extension = ".dat") {
  return std::string(side) + "/QnExFile/" + std::to_string(kind) + "/" + std::to_string(id) + extension;
}

// An index whose totalLength is one byte off: it passes the packet check and does not parse.
std::string SpoiledIndex() {
  std::string index = EncodeIndex(7, {{kKind, 1}});
  // The total length sits at offset 0. Only that number is raised by one, and the bytes themselves
  // stay as encoded.
  PutInt32(index, 0, static_cast<int32_t>(index.size()) + 1);
  return index;
}

// The test server offers the files under served, and the service under test keeps its copies under
// client. Tests write to the first with Serve, plant old copies in the second with PutLocal, and
// compare the two byte for byte. The request log shows how each file was obtained.
class ExFileSvrTest : public HttpTest {
 protected:
  ExFileSvrTest() : HttpTest("served") {}

  void SetUp() override {
    HttpTest::SetUp();
    root = temp.Windows(u"client\\QnExFile\\");
    Qn::Drive::IO::Directory::FormatPath(root);
    SysConfig& config = *SysConfig::GetInstance();
    // Root and address are set here, ahead of the Start that each test calls for itself, because
    // files usually have to be served before the service first fetches its index.
    config.SetAt(SysConfig::ExFileRoot, root.GetString());
    config.SetAt(SysConfig::ExFileUrl, Url("/PIEFile").GetString());
  }
  void TearDown() override {
    // The service is a process-wide instance, so it is stopped before the base class takes down
    // what the test ran on.
    service.Stop();
    HttpTest::TearDown();
  }

  void Serve(int32_t kind, int32_t id, const std::string& records, int32_t structId = kStructId) {
    // A failed assertion leaves only this helper. The calling test is marked as failed but runs
    // on.
    ASSERT_TRUE(Qn::Services::WriteExFile(temp.Linux("served"), kind, id, structId, records));
  }
  std::string Served(int32_t kind, int32_t id) const { return temp.ReadFile(Rel("served", kind, id)); }
  std::string Local(int32_t kind, int32_t id, const char* extension = ".dat") const {
    return temp.ReadFile(Rel("client", kind, id, extension));
  }
  bool LocalExists(int32_t kind, int32_t id, const char* extension = ".dat") const {
    return std::filesystem::exists(temp.Linux(Rel("client", kind, id, extension)));
  }
  // Writes the data file alone, without a kind index, so the service still has to fetch that index
  // to judge the copy.
  void PutLocal(int32_t kind, int32_t id, const std::string& bytes) const {
    temp.WriteFile(Rel("client", kind, id), bytes);
  }
  CString PathOf(int32_t kind, int32_t id) const { return FormatString(u"%s%ld\\%ld.dat", root, kind, id); }
  // The names in a kind's local folder.
  std::vector<std::string> LocalFolder(int32_t kind) const {
    std::vector<std::string> names;
    for (const auto& item : std::filesystem::directory_iterator(temp.Linux("client/QnExFile/" + std::to_string(kind))))
      names.push_back(item.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  struct Checked {
    CString path;
    // No test expects 99, so a CheckFile that returned without setting the status would show up.
    int32_t status = 99;
  };
  Checked Check(int32_t kind, int32_t id) {
    Checked checked;
    service.CheckFile(kind, id, checked.path, &checked.status);
    // LastStatus must agree with the status handed out, and this holds for every check made
    // through this helper.
    EXPECT_EQ(service.LastStatus(), checked.status);
    return checked;
  }
  // Starting again makes the service ask for the ex-file index at once, so the tests need not wait
  // for the timed refresh to see newly served files.
  void Restart() {
    service.Stop();
    ASSERT_TRUE(service.Start());
  }

  // The queries of one type (st) the server got, in order.
  std::vector<std::string> Queries(int st) const {
    std::vector<std::string> found;
    for (const auto& request : server.Requests())
      if (request.target.find("&st=" + std::to_string(st) + "&") != std::string::npos)
        found.push_back(request.target);
    return found;
  }

  CString root;
  ExFileSvr& service = ExFileSvr::GetInstance();
};

TEST_F(ExFileSvrTest, StaleFilesOfAnyKindAndIdComeWholePlainOrZipped) {
  struct Row {
    int32_t kind;
    int32_t id;
    bool zip;
  };
  // The ids include 0 and the largest int32. The record length depends on the kind, for example
  // 10,007 bytes for kind 7, so a file stored under the wrong kind would not compare equal.
  const Row rows[] = {{kKind, 4000001, true}, {30007, 2000001, false}, {1, 0, true}, {7, 2147483647, false}};
  for (const Row& row : rows)
    Serve(row.kind, row.id, std::string(10'000 + row.kind % 97, static_cast<char>(row.kind)));
  ASSERT_TRUE(service.Start());

  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << "kind " << row.kind << ", id " << row.id << (row.zip ? ", zipped" : ", plain"));
    // Only the server's answer changes. The client's query asks with zip=1 in both cases and has
    // to accept either form.
    server.ExFiles().SetZip(row.zip);
    const Checked checked = Check(row.kind, row.id);
    EXPECT_EQ(checked.status, 0);
    EXPECT_EQ(checked.path, PathOf(row.kind, row.id));
    EXPECT_EQ(Local(row.kind, row.id), Served(row.kind, row.id));
    ASSERT_FALSE(Queries(2).empty());
    EXPECT_NE(Queries(2).back().find("&s=0&zip=1"), std::string::npos) << Queries(2).back();
    std::vector<std::string> expected{std::to_string(row.id) + ".dat", std::to_string(row.kind) + ".tat"};
    // The names sort as text, so the order depends on the row: 30281.tat comes before 4000001.dat,
    // but 2000001.dat before 30007.tat.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(LocalFolder(row.kind), expected) << "no .zip or half-written file is left";

    // Counted after the first check, so that a request of any type during the second one is
    // noticed.
    const size_t requests = server.Requests().size();
    EXPECT_EQ(Check(row.kind, row.id).status, 0);
    EXPECT_EQ(server.Requests().size(), requests) << "a current file asks for nothing";
  }
}

TEST_F(ExFileSvrTest, AKindIndexIsFetchedOnceAndThenReadFromDisk) {
  Serve(kKind, 1, "a");
  Serve(kKind, 2, "b");
  Serve(30007, 1, "c");
  ASSERT_TRUE(service.Start());
  EXPECT_EQ(Check(kKind, 1).status, 0);
  EXPECT_EQ(Check(kKind, 2).status, 0);
  EXPECT_EQ(Queries(1).size(), 1u) << "two files of one kind";
  EXPECT_EQ(Check(30007, 1).status, 0);
  // Another kind was checked in between, and coming back to the first must not ask for its index
  // again. The total stays at two, one for each kind.
  EXPECT_EQ(Check(kKind, 1).status, 0);
  EXPECT_EQ(Queries(1).size(), 2u) << "the kind's index on disk is current";
}

TEST_F(ExFileSvrTest, AFileOfTheSameStructureGrowsByATail) {
  const std::string first(6'000, 'a');
  Serve(kKind, 4000001, first);
  ASSERT_TRUE(service.Start());
  ASSERT_EQ(Check(kKind, 4000001).status, 0);
  // This is the length of the whole file, head included, and it is the offset the tail request has
  // to carry.
  const size_t oldLength = Local(kKind, 4000001).size();

  // The new records begin with the old ones, which is what makes a tail enough: 300 bytes are
  // added behind the 6,000 already there.
  Serve(kKind, 4000001, first + std::string(300, 'b'));
  Restart();  // the ex-file index moved
  const Checked checked = Check(kKind, 4000001);
  EXPECT_EQ(checked.status, 0);
  EXPECT_EQ(checked.path, PathOf(kKind, 4000001));
  // The first query fetched the whole file and the second is the tail, so a silent second full
  // download would fail on the offset below.
  ASSERT_EQ(Queries(2).size(), 2u);
  EXPECT_NE(Queries(2).back().find("&s=" + std::to_string(oldLength) + "&"), std::string::npos) << Queries(2).back();
  EXPECT_EQ(Local(kKind, 4000001), Served(kKind, 4000001)) << "old bytes, the index's stamps, the tail";
}

TEST_F(ExFileSvrTest, TheLocalHeadDecidesWhatIsAskedFor) {
  struct Row {
    const char* name;
    int32_t id;
    // The local copy made from the served file; none when empty.
    std::string (*local)(std::string served);
    const char* from;  // the s asked for; null: nothing asked
  };
  // A copy too short for its head, or with another structId, cannot be extended and is asked for
  // from 0. In the version and revision rows only the head was altered, so the copy already has
  // the served length. The request then starts at the very end, and what changes is the stamps.
  const Row rows[] = {
      {"no local file", 1, [](std::string) { return std::string(); }, "0"},
      {"19 bytes", 2, [](std::string served) { return served.substr(0, 19); }, "0"},
      {"another structId", 3, [](std::string served) { PutInt32(served, 8, 1); return served; }, "0"},
      {"another version", 4, [](std::string served) { PutInt32(served, 0, 1); return served; }, "length"},
      {"another revision", 5, [](std::string served) { PutInt32(served, 4, 1); return served; }, "length"},
      {"current", 6, [](std::string served) { return served; }, nullptr},
  };
  for (const Row& row : rows) {
    Serve(kKind, row.id, std::string(100, 'r'));
    const std::string local = row.local(Served(kKind, row.id));
    if (!local.empty())
      PutLocal(kKind, row.id, local);
  }
  ASSERT_TRUE(service.Start());
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Queries pile up over the rows, so each row is judged by the growth since this point.
    const size_t asked = Queries(2).size();
    EXPECT_EQ(Check(kKind, row.id).status, 0);
    EXPECT_EQ(Local(kKind, row.id), Served(kKind, row.id));
    if (!row.from) {
      EXPECT_EQ(Queries(2).size(), asked);
      continue;
    }
    ASSERT_EQ(Queries(2).size(), asked + 1);
    // Comparing with a std::string compares the text. Two plain pointers would compare addresses.
    const std::string from = row.from == std::string("length") ? std::to_string(Served(kKind, row.id).size()) : row.from;
    EXPECT_NE(Queries(2).back().find("&s=" + from + "&"), std::string::npos) << Queries(2).back();
  }
}

// Status -1 is final for the data objects, so it is kept for what the
// service does not list (and a tail for a file that is not there); every
// other failure is -2, and a retry after it succeeds. An older copy stays
// whole and its path is given.
TEST_F(ExFileSvrTest, EachFailureGivesItsStatusAndKeepsAnOlderCopy) {
  // These change the surroundings of a row, whereas an ExFileFault spoils a single type of answer.
  // The last one puts a folder where the file has to be written.
  enum class Setup { kNone, kHideKind, kHideFile, kFolderInTheWay };
  struct Row {
    const char* name;
    ExFileQuery query;
    ExFileFault fault;
    Setup setup;
    bool olderCopy;
    int32_t status;
    const char16_t* log;
  };
  // The log text belongs to the expectation because several causes share a status, and the text
  // tells which step gave up. For example, a 404 and an unknown flag both end in -2, but one fails
  // the download and the other the parsing.
  const Row rows[] = {
      {"kind not listed", ExFileQuery::kFile, ExFileFault::kNone, Setup::kHideKind, false, -1, u"fail to find fn-index"},
      {"kind not listed, older copy", ExFileQuery::kFile, ExFileFault::kNone, Setup::kHideKind, true, -1,
       u"fail to find fn-index"},
      {"id not listed", ExFileQuery::kFile, ExFileFault::kNone, Setup::kHideFile, true, -1, u"fail to find 1 in"},
      {"kind index 404", ExFileQuery::kKindIndex, ExFileFault::kNotFound, Setup::kNone, true, -2,
       u"fail to dnload fn-index"},
      {"kind index not answered", ExFileQuery::kKindIndex, ExFileFault::kNoAnswer, Setup::kNone, false, -2,
       u"fail to dnload fn-index"},
      {"kind index flags 0x21", ExFileQuery::kKindIndex, ExFileFault::kZipAndAppend, Setup::kNone, false, -2,
       u"fail to parse fn-index packet"},
      {"kind index flags 0x02", ExFileQuery::kKindIndex, ExFileFault::kUnknownFlag, Setup::kNone, false, -2,
       u"fail to parse fn-index packet"},
      {"kind index length one off", ExFileQuery::kKindIndex, ExFileFault::kLengthOneOff, Setup::kNone, false, -2,
       u"fail to parse fn-index packet"},
      {"kind index empty", ExFileQuery::kKindIndex, ExFileFault::kEmptyBody, Setup::kNone, false, -2,
       u"fail to parse fn-index packet"},
      {"file 404", ExFileQuery::kFile, ExFileFault::kNotFound, Setup::kNone, true, -2, u"fail to dnload "},
      {"file not answered", ExFileQuery::kFile, ExFileFault::kNoAnswer, Setup::kNone, false, -2, u"fail to dnload "},
      {"file flags 0x21", ExFileQuery::kFile, ExFileFault::kZipAndAppend, Setup::kNone, true, -2,
       u"fail to parse packet(exFile"},
      {"file flags 0x02", ExFileQuery::kFile, ExFileFault::kUnknownFlag, Setup::kNone, false, -2,
       u"fail to parse packet(exFile"},
      {"file length one off", ExFileQuery::kFile, ExFileFault::kLengthOneOff, Setup::kNone, true, -2,
       u"fail to parse packet(exFile"},
      {"file empty", ExFileQuery::kFile, ExFileFault::kEmptyBody, Setup::kNone, false, -2,
       u"fail to parse packet(exFile"},
      {"tail without a local file", ExFileQuery::kFile, ExFileFault::kTailWithoutFile, Setup::kNone, false, -1,
       u"fail to seq-trans data"},
      {"the file's name taken by a folder", ExFileQuery::kFile, ExFileFault::kNone, Setup::kFolderInTheWay, false, -2,
       u"fail to unpacket to"},
  };
  // Each row has a kind of its own, so each asks for its kind's index.
  const auto kindOf = [&](const Row& row) { return static_cast<int32_t>(100 + (&row - rows)); };
  // The kind is worked out from the row's address within the array, giving 100 to 116 for these 17
  // rows. The loops therefore have to take rows by reference, since a copy would lie elsewhere.
  for (const Row& row : rows) {
    Serve(kindOf(row), 1, "new records");
    // The structId matches the served file, so this copy counts as an older state of the same file
    // and not as one of another layout.
    if (row.olderCopy)
      PutLocal(kindOf(row), 1, Qn::Services::EncodeExFileHead({1, 2, kStructId}) + "old");
    // A kind has to be hidden before Start, since the ex-file index fetched there is what lists
    // the kinds.
    if (row.setup == Setup::kHideKind)
      server.ExFiles().HideKind(kindOf(row));
    if (row.setup == Setup::kFolderInTheWay)
      std::filesystem::create_directories(temp.Linux(Rel("client", kindOf(row), 1)));
  }
  ASSERT_TRUE(service.Start());

  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const int32_t kind = kindOf(row);
    const std::string before = row.olderCopy ? Local(kind, 1) : std::string();
    // Several rows share a log text and the messages add up over the loop, so a row passes only if
    // the count grows.
    const int logged = Logged(row.log);
    // Hiding a file can wait until here, because the kind's index is not fetched before the first
    // check of that kind.
    if (row.setup == Setup::kHideFile)
      server.ExFiles().HideFile(kind, 1);
    if (row.fault != ExFileFault::kNone)
      server.ExFiles().SetFault(row.query, row.fault);

    const Checked checked = Check(kind, 1);
    EXPECT_EQ(checked.status, row.status);
    EXPECT_GT(Logged(row.log), logged);
    if (row.olderCopy) {
      EXPECT_EQ(checked.path, PathOf(kind, 1));
      EXPECT_EQ(Local(kind, 1), before);
    } else if (row.setup != Setup::kFolderInTheWay) {
      // The row with the folder in the way is left out, since the folder itself would count as
      // existing.
      EXPECT_EQ(checked.path, CString());
      EXPECT_FALSE(LocalExists(kind, 1));
    }
    // Lifts the fault and the hiding, so that the retry meets a healthy server and later rows are
    // not affected.
    server.ExFiles().Clear();
    // Only -2 is worth a retry. The folder row is excluded because its folder is still there and
    // would fail the write again.
    if (row.status == -2 && row.setup == Setup::kNone) {
      EXPECT_EQ(Check(kind, 1).status, 0) << "retried";
      EXPECT_EQ(Local(kind, 1), Served(kind, 1));
    }
  }
}

// An ex-file index answer that did not parse used to empty the index held,
// so every file was refused as not listed (-1, final) until a later refresh.
TEST_F(ExFileSvrTest, AnExIndexThatDoesNotParseKeepsTheIndexAndItsFile) {
  Serve(kKind, 1, "records");
  ASSERT_TRUE(service.Start());
  ASSERT_EQ(Check(kKind, 1).status, 0);
  const std::string exIndex = temp.ReadFile("client/QnExFile/exindex.dat");

  Serve(30007, 1, "new kind");
  // The answer is sound as a packet and spoiled only inside, so the failure comes from parsing the
  // index and not from the transfer.
  server.Answer("/PIEFile", Reply(200, EncodePacket(0, SpoiledIndex())));
  service.Stop();
  EXPECT_FALSE(service.Start());
  // Three open failures but one start failure: a single Start tries the index three times before
  // it gives up.
  EXPECT_EQ(Logged(u"fail to open ex-index."), 3);
  EXPECT_EQ(Logged(u"fail to check ex-index on start."), 1);
  EXPECT_EQ(temp.ReadFile("client/QnExFile/exindex.dat"), exIndex);
  server.Reset();
  EXPECT_EQ(Check(kKind, 1).status, 0) << "the index held still lists the kind";
  // Status -1 comes from the index still held, which was fetched before this kind was served.
  EXPECT_EQ(Check(30007, 1).status, -1) << "the new kind never arrived";
}

// A kind index answer that did not parse used to give -1 (final), and its
// stale copy stayed loaded, so files of the kind listed in the new index
// were refused as final too.
TEST_F(ExFileSvrTest, AKindIndexThatDoesNotParseKeepsItsFileAndIsAskedForAgain) {
  // The flag 0x20 marks the body as zipped, so the same spoiled index is met once directly and
  // once after unpacking.
  const std::string zipped = EncodePacket(0x20, Qn::Services::ZipOneFile("30281.tat", SpoiledIndex()));
  for (const std::string& answer : {EncodePacket(0, SpoiledIndex()), zipped}) {
    SCOPED_TRACE(answer == zipped ? "zipped" : "plain");
    // The second pass runs on the files the first one left, where 2 is already listed, so it needs
    // a new id to make the index on disk stale again.
    const int32_t id = answer == zipped ? 3 : 2;
    Serve(kKind, 1, "records");
    Restart();
    ASSERT_EQ(Check(kKind, 1).status, 0);
    const std::string kindIndex = Local(kKind, kKind, ".tat");

    Serve(kKind, id, "a file the index on disk does not list");
    // The restart comes before the spoiled answer is set. The ex-file index thus arrives intact
    // and shows the kind's index as out of date, and only the kind index request meets the bad
    // answer.
    Restart();
    server.Answer("/PIEFile", Reply(200, answer));
    EXPECT_EQ(Check(kKind, id).status, -2);
    EXPECT_GT(Logged(u"fail to open fn-index"), 0);
    EXPECT_EQ(Local(kKind, kKind, ".tat"), kindIndex);
    server.Reset();
    EXPECT_EQ(Check(kKind, id).status, 0);
    EXPECT_EQ(Local(kKind, id), Served(kKind, id));
    std::vector<std::string> expected{"1.dat", std::to_string(id) + ".dat", "30281.tat"};
    if (id == 3)
      expected.insert(expected.begin() + 1, "2.dat");
    EXPECT_EQ(LocalFolder(kKind), expected) << "nothing is left beside the index";
  }
}

// The head used to be read with the whole file into the 16 MB buffer pool,
// so a larger file was never current: it was fetched again on every request.
TEST_F(ExFileSvrTest, ALargeCurrentFileIsReadNoFurtherThanItsHead) {
  // That is 17,825,792 bytes, above the 16,777,216 of a 16 MB pool.
  Serve(kKind, 1, std::string(17 << 20, 'x'));
  PutLocal(kKind, 1, Served(kKind, 1));
  ASSERT_TRUE(service.Start());
  EXPECT_EQ(Check(kKind, 1).status, 0);
  EXPECT_TRUE(Queries(2).empty());
}

TEST_F(ExFileSvrTest, APathOf260CharactersOrMoreIsRefused) {
  // A root that leaves exactly 259 characters for "30281\7.dat".
  const CString base = temp.Windows(u"");
  // The file part is 11 characters long. With a base of 40, fill is 259 - 40 - 11 = 208, made of
  // 207 letters and the closing backslash. Id 17 is one digit longer and brings the path to 260.
  const int fill = 259 - base.GetLength() - static_cast<int>(std::char_traits<char16_t>::length(u"30281\\7.dat"));
  // A very long temporary folder would leave too little to fill, and the count passed to the
  // string below must not become negative.
  ASSERT_GT(fill, 10);
  root = base + CString(std::u16string(fill - 1, u'd').c_str()) + u"\\";
  Qn::Drive::IO::Directory::FormatPath(root);
  SysConfig::GetInstance()->SetAt(SysConfig::ExFileRoot, root.GetString());
  Serve(kKind, 7, "fits");
  Serve(kKind, 17, "one character too many");
  ASSERT_TRUE(service.Start());

  const Checked fits = Check(kKind, 7);
  EXPECT_EQ(fits.path.GetLength(), 259);
  EXPECT_EQ(fits.status, 0);
  const size_t requests = server.Requests().size();
  const Checked tooLong = Check(kKind, 17);
  EXPECT_EQ(tooLong.status, -2);
  EXPECT_EQ(tooLong.path, CString());
  // The path is refused before any request goes out, although the server does list the file.
  EXPECT_EQ(server.Requests().size(), requests);
}

TEST_F(ExFileSvrTest, AStartWithoutItsFolderOrItsServiceFails) {
  temp.WriteFile("file", "");
  // The parent is a plain file, so the root folder cannot be made and Start fails at that step.
  SysConfig::GetInstance()->SetAt(SysConfig::ExFileRoot, temp.Windows(u"file\\QnExFile\\").GetString());
  EXPECT_FALSE(service.Start());
  EXPECT_EQ(Logged(u"fail to check dir of ExFile: "), 1);

  // Offline, the indexes on disk still serve the files that are current.
  SysConfig::GetInstance()->SetAt(SysConfig::ExFileRoot, root.GetString());
  Serve(kKind, 1, "records");
  ASSERT_TRUE(service.Start());
  ASSERT_EQ(Check(kKind, 1).status, 0);
  server.Answer("/PIEFile", Reply(404, ""));
  service.Stop();
  EXPECT_FALSE(service.Start());
  // A refused download is tried three times per Start, just like an index that does not parse.
  EXPECT_EQ(Logged(u"fail to dnload ex-index."), 3);
  // Start returned false, yet the service still answers, and the file checked earlier is still
  // current by the index it has.
  EXPECT_EQ(Check(kKind, 1).status, 0);
}

}  // namespace
