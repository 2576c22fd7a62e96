// Loading a data file: the length rule, files that change or are too long,
// the tries, the engine's status words, path-only and reusable objects.
#include <filesystem>
#include <string>

#include "data/tests/DataFileSupport.h"
#include "driver/tests/EngineHome.h"
#include "platform/base/TextConvert.h"

namespace {

// The folder name and the Fid in the log lines expected below spell out this number, so they
// change together.
constexpr int32_t kNavKind = 30013;

// A head takes 20 bytes and a record 24, and what follows the head must divide by 24. The partial
// record leaves 27 bytes and fails. Twenty bytes read without a head fail too, although the same
// bytes would pass as a head alone.
TEST_F(DataFileTest, TheBodyMustBeAWholeNumberOfRecords) {
  const struct {
    const char* name;
    std::string content;
    bool withHead;
    bool result;
    int32_t count;
    int mismatchLines;
  } rows[] = {
      {"three records", WithHead(NavRecords({20240102, 20240103, 20240104})), true, true, 3, 0},
      {"the head alone", WithHead(""), true, true, 0, 0},
      {"records without a head", NavRecords({20240102, 20240103}), false, true, 2, 0},
      {"a partial record", WithHead(NavRecords({20240102}) + "xyz"), true, false, 0, 1},
      {"shorter than its head", std::string(12, 'h'), true, false, 0, 1},
      {"a head's worth read without head", std::string(20, 'h'), false, false, 0, 1},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Messages pile up over the rows, so each row compares with the number it started from.
    const int before = static_cast<int>(Messages().size());
    NavFile file;
    EXPECT_EQ(file.Load(Write("nav.dat", row.content), row.withHead), row.result);
    EXPECT_EQ(file.loaded, row.result);
    EXPECT_EQ(file.count, row.count);
    // A load can succeed and still leave the pointer null, as the head alone does; callers have to
    // go by the count.
    EXPECT_EQ(file.records != nullptr, row.count > 0);
    const std::vector<std::string> messages = Messages();
    ASSERT_EQ(static_cast<int>(messages.size()) - before, row.mismatchLines) << "a head alone maps nothing, silently";
    if (row.mismatchLines) {
      EXPECT_TRUE(messages.back().starts_with("DATA: DataFile::IsValidRecord [数据结构不一致]")) << messages.back();
    }
  }
}

TEST_F(DataFileTest, LoadKeepsTheHeadAndReadsOnce) {
  NavFile file;
  const CString path = Write("nav.dat", WithHead(NavRecords({20240102, 20240103})));
  ASSERT_TRUE(file.Load(path, true));
  EXPECT_EQ(file.head.version, 11);
  EXPECT_EQ(file.head.structId, 33);
  EXPECT_EQ(file.records[1].date, 20240103);
  EXPECT_EQ(file.GetFileName(), path);

  // The file grows to three records, but the object keeps its two: an object that is not reusable
  // never goes back to the disk once loaded.
  Write("nav.dat", WithHead(NavRecords({20240102, 20240103, 20240104})));
  EXPECT_TRUE(file.Load(path, true)) << "a loaded object";
  EXPECT_EQ(file.count, 2) << "reads nothing again";
}

// An update rewrites the file between the length check and the read.
class CutWhileLoading : public NavFile {
 public:
  // Load calls this after it has taken the length and before it reads the head, which makes it the
  // place to shorten the file unnoticed. The base check still judges the old length, 20 + 3 * 24 =
  // 92, and passes it.
  bool IsValidRecord(int32_t len, int32_t n) override {
    std::filesystem::resize_file(cutPath, cutTo);
    return NavFile::IsValidRecord(len, n);
  }
  std::string cutPath;
  uintmax_t cutTo = 0;
};

// Cut to 54 bytes, the file still has its head and one whole record, but not the three that were
// promised. Nothing of it is kept: a short read leaves the object as empty as a failed open.
TEST_F(DataFileTest, AShortReadFailsTheLoad) {
  const struct {
    const char* name;
    uintmax_t cutTo;
    const char* line;
  } rows[] = {
      {"cut inside the records", 20 + 24 + 10, "DATA: DataFileNormal::ReadData2Mem [读取数据不足]"},
      {"cut inside the head", 10, "DATA: DataFile::Load(filename)[读取文件头失败]"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const int before = static_cast<int>(Messages().size());
    CutWhileLoading file;
    file.cutPath = temp.Linux("nav.dat");
    file.cutTo = row.cutTo;
    // Write runs before Load and puts the full file back for every row, so the cut of the row
    // before does not carry over.
    EXPECT_FALSE(file.Load(Write("nav.dat", WithHead(NavRecords({20240102, 20240103, 20240104}))), true));
    EXPECT_FALSE(file.loaded);
    EXPECT_EQ(file.count, 0);
    EXPECT_EQ(file.records, nullptr);
    EXPECT_EQ(Logged(row.line), 1);
    EXPECT_EQ(static_cast<int>(Messages().size()) - before, 1) << "one line";
  }
}

// A length of 2 GB and more was taken in 32 bits: 2^31 + 44 bytes wrapped to
// a head and one record, and that record was read from the file's start.
TEST_F(DataFileTest, AFileOf2GBOrMoreIsRefused) {
  const std::string path = temp.Linux("huge.dat");
  Write("huge.dat", WithHead(NavRecords({20240102})));
  std::filesystem::resize_file(path, (uintmax_t{1} << 31) + 44);  // sparse
  NavFile file;
  EXPECT_FALSE(file.Load(temp.Windows(u"huge.dat"), true));
  EXPECT_FALSE(file.loaded);
  EXPECT_EQ(file.count, 0);
  // The text matters: the body of 2^31 + 24 bytes leaves 8 over when divided by 24, so the record
  // rule could refuse the file as well. This line shows that the length itself was the reason.
  EXPECT_EQ(Logged("DATA: DataFile::Load(filename)[文件长度无效]"), 1);
}

// Load makes the first try and the first record access the second, which uses up the limit of two.
// Later accesses return nothing without touching the disk.
TEST_F(DataFileTest, AMissingLocalFileIsTriedTryLimitTimes) {
  NavFile file;
  EXPECT_FALSE(file.Load(false, true, 4242, 39999));
  EXPECT_EQ(Logged("[打开文件失败]"), 1);
  EXPECT_TRUE(ToUtf8(file.GetFileName().GetString()).ends_with("Data\\QnExFile\\39999\\4242.dat"));
  EXPECT_EQ(file.GetDataByIndex(0), nullptr);
  EXPECT_EQ(Logged("[打开文件失败]"), 2) << "one retry";
  EXPECT_EQ(file.GetDataByIndex(0), nullptr);
  EXPECT_EQ(file.GetDataByDate(20240102, true), nullptr);
  EXPECT_EQ(file.GetDataByID(20240102), nullptr);
  EXPECT_EQ(Logged("[打开文件失败]"), 2) << "then silence";
  EXPECT_EQ(file.tries, 2);
  // True here only says that there is nothing more to do. The object holds no records, so a caller
  // must not take the answer as proof of data.
  EXPECT_TRUE(file.Load(false, true, 4242, 39999)) << "tries used up: nothing to do";
}

TEST_F(DataFileTest, ALocalFileLiesInTheExFileTree) {
  // The folder is the kind and the file name the id, the same order as in the path checked for the
  // missing file.
  EngineHome().WriteFile("Data/QnExFile/30013/2000001.dat", WithHead(NavRecords({20240102, 20240103})));
  NavFile file;
  ASSERT_TRUE(file.Load(false, true, 2000001, kNavKind));
  EXPECT_EQ(file.count, 2);
  EXPECT_FALSE(file.byDownload);
}

// The status and the path together decide. With -1 the object counts as loaded with no records and
// asks no more; with -2 an existing copy is used, and only without one is the question repeated.
TEST_F(DataFileTest, TheEngineStatusDecidesWhatHappens) {
  const CString good = Write("good.dat", WithHead(NavRecords({20240102, 20240103})));
  const struct {
    const char* name;
    bool result;
    int status;
    CString path;
    bool loads;
    bool loaded;
    int32_t count;
    int asked;  // after the load and three record accesses
    const char* line;
  } rows[] = {
      {"current", true, 0, good, true, true, 2, 1, nullptr},
      {"unobtainable is final", true, -1, u"", true, true, 0, 1,
       "Load=true[文件无效,不再下载 iRtCode=-1] Asyn=0,Fid=30013, id=7"},
      {"download failed, an older copy", true, -2, good, true, true, 2, 1, "Load=true[下载失败 iRtCode=-2]"},
      {"download failed, no copy: retried", true, -2, u"", false, false, 0, 2, "Load=true[下载失败 iRtCode=-2]"},
      // A failed engine call used to count no try, so every access asked the engine again, without end.
      {"the engine call fails: asked as often as the tries allow", false, 0, u"", false, false, 0, 2,
       "DATA: DataFile::Load=false Asyn=0,Fid=30013, id=7"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Two rows expect the same line, so what the earlier one logged has to be subtracted.
    const int before = row.line ? Logged(row.line) : 0;
    ScriptedNavFile file;
    file.result = row.result;
    file.status = row.status;
    file.path = row.path;
    EXPECT_EQ(file.Load(true, true, 7, kNavKind), row.loads);
    // Three accesses are more than the tries allow: the first may ask again, the others show that
    // the asking has stopped. That gives 2 for a failing row, one from Load and one from here.
    for (int i = 0; i < 3; ++i)
      file.GetDataByIndex(0);
    EXPECT_EQ(file.loaded, row.loaded);
    EXPECT_EQ(file.count, row.count);
    EXPECT_EQ(static_cast<int>(file.entryStatuses.size()), row.asked);
    EXPECT_EQ(file.tries, row.asked);
    if (row.line) {
      EXPECT_EQ(Logged(row.line), before + row.asked) << "one line per question";
    }
  }
}

// The status passed into the engine call depends on the Asyn member: 0 when it is set, -3 when
// not.
TEST_F(DataFileTest, AsynChoosesTheEntryStatus) {
  for (const bool asyn : {false, true}) {
    SCOPED_TRACE(asyn);
    ScriptedNavFile file;
    file.Asyn = asyn;
    // -1 is final, so one call settles the load and leaves exactly one entry status to look at.
    file.status = -1;
    file.Load(true, 7, kNavKind);
    ASSERT_EQ(file.entryStatuses.size(), 1u);
    EXPECT_EQ(file.entryStatuses[0], asyn ? 0 : -3);
  }
}

// The file is there and valid, so only the limit keeps it from being read. Load still answers
// true, as it does when the tries are used up.
TEST_F(DataFileTest, ATryLimitBelowOneDisablesLoading) {
  ScriptedNavFile file;
  file.tryLimit = 0;
  file.path = Write("good.dat", WithHead(NavRecords({20240102})));
  EXPECT_TRUE(file.Load(true, true, 7, kNavKind));
  EXPECT_EQ(file.GetDataByIndex(0), nullptr);
  EXPECT_TRUE(file.entryStatuses.empty());
  EXPECT_FALSE(file.loaded);
}

// The engine is asked once for the path and then no more: a record access on such an object
// neither reads the file nor repeats the question.
TEST_F(DataFileTest, APathOnlyObjectOnlyResolvesItsPath) {
  ScriptedNavFile file;
  file.pathOnly = true;
  file.path = Write("good.dat", WithHead(NavRecords({20240102})));
  EXPECT_TRUE(file.Load(true, true, 7, kNavKind));
  EXPECT_EQ(file.GetFileName(), file.path);
  EXPECT_FALSE(file.loaded);
  EXPECT_EQ(file.GetDataByIndex(0), nullptr) << "waits for Parse";
  EXPECT_EQ(file.entryStatuses.size(), 1u);
}

// One object serves ids 1, 2 and 3 in turn. The same id again is answered from memory; another id
// drops the old records first, even if the new file is then refused.
TEST_F(DataFileTest, AReusableObjectMovesToAnotherId) {
  ScriptedNavFile file;
  file.reusable = true;
  file.path = Write("a.dat", WithHead(NavRecords({20240102, 20240103})));
  ASSERT_TRUE(file.Load(true, true, 1, kNavKind));
  EXPECT_TRUE(file.Load(true, true, 1, kNavKind));
  EXPECT_EQ(file.entryStatuses.size(), 1u) << "same id, loaded";

  file.path = Write("b.dat", WithHead(NavRecords({20240102}) + "x"));
  EXPECT_FALSE(file.Load(true, true, 2, kNavKind));
  EXPECT_FALSE(file.loaded);
  EXPECT_EQ(file.records, nullptr) << "the refused file dropped the records of id 1";
  // Without the restart this would be 2, the try for id 1 plus this one, and the limit would
  // already be reached.
  EXPECT_EQ(file.tries, 1) << "a new id restarts the tries";

  file.path = Write("c.dat", WithHead(NavRecords({20240105, 20240106, 20240107})));
  ASSERT_TRUE(file.Load(true, true, 3, kNavKind));
  EXPECT_EQ(file.count, 3);
  EXPECT_EQ(file.id, 3);
}

// Moved to another id, the object kept the records of the id before until a
// file was read: a failing engine call, a file the service cannot give or a
// download without a copy left them to be counted and looked up as the new
// id's, and with the tries used up the move did not even happen.
TEST_F(DataFileTest, AReusableObjectMovedToAnIdItCannotLoadHoldsNoRecords) {
  const struct {
    const char* name;
    bool lastTry;  // id 1 loaded at its last try
    bool result;
    int status;
    bool loaded;  // what the load for id 2 answers, and `loaded` after it
  } rows[] = {
      {"the engine call fails", false, false, 0, false},
      {"the service cannot give the file", false, true, -1, true},
      {"the download failed, no copy", false, true, -2, false},
      {"the engine call fails, the tries of id 1 used up", true, false, 0, false},
      {"the service cannot give the file, the tries of id 1 used up", true, true, -1, true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ScriptedNavFile file;
    file.reusable = true;
    // Uses up the first try without a copy, so that the load of id 1 further down happens at the
    // second and last one.
    if (row.lastTry) {
      file.status = -2;
      EXPECT_FALSE(file.Load(true, true, 1, kNavKind)) << "no copy yet";
      file.status = 0;
    }
    file.path = Write("a.dat", WithHead(NavRecords({20240102, 20240103})));
    // EnsureLoaded takes no arguments; it carries on with the id and kind of the failed Load and
    // leaves tries at the limit.
    if (row.lastTry)
      file.EnsureLoaded();
    else
      ASSERT_TRUE(file.Load(true, true, 1, kNavKind));
    ASSERT_EQ(file.count, 2);
    ASSERT_EQ(file.tries, row.lastTry ? file.tryLimit : 1);
    // One or two questions have been asked by now, depending on the row, so the check after the
    // move counts from here.
    const size_t asked = file.entryStatuses.size();

    file.result = row.result;
    file.status = row.status;
    file.path = CString();
    // When the file cannot be given, the answer is true and the object is loaded but empty; in the
    // other rows it is false. No row leaves a record of id 1 behind.
    EXPECT_EQ(file.Load(true, true, 2, kNavKind), row.loaded);
    EXPECT_EQ(file.entryStatuses.size(), asked + 1) << "the engine is asked for id 2";
    EXPECT_EQ(file.id, 2);
    EXPECT_EQ(file.loaded, row.loaded);
    EXPECT_EQ(file.count, 0);
    EXPECT_EQ(file.records, nullptr);
    // 20240102 is a date id 1 did have, so a leftover record would be found here. The lookups come
    // after the count of questions because an object that is not loaded may ask the engine again.
    EXPECT_EQ(file.GetIndexByID(20240102), -1);
    EXPECT_EQ(file.GetDataByIndex(0), nullptr);
    EXPECT_EQ(file.GetDataByDate(20240102, true), nullptr);
  }
}

}  // namespace
