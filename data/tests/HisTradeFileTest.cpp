// Price history: K-line bars from the engine's bytes and from a custom
// index's local day file, the day quotes of a trading date, and intraday
// files of a security and date.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data/datafile/DataFileHisData.h"
#include "data/datafile/DataFileHisTradeData.h"
#include "data/records/HisTradeRecords.h"
#include "data/tests/DataFileSupport.h"
#include "data/tests/KLineDayFiles.h"
#include "data/tests/KnownIds.h"
#include "data/tests/RecordBytes.h"
#include "platform/base/PathConvert.h"

namespace {

using Qn::Data::DAY_HQ_ITEM;
using Qn::Data::HisTradeData;
using Qn::Data::HisTradeDataCustomStruct;
using Qn::Data::HisTradeLatestDataOfaDayStruct;
using KLineFile = DataFileHisTradeData<blk_KLine_File_Header, HisTradeData>;
using DayQuoteFile = DataFileHisTradeData<blk_QnExFile_FileHead, DAY_HQ_ITEM>;


TEST_F(DataFileTest, KLineBytesGiveTheirWholeBars) {
  const std::string tenBars = KLineDayFile(TenTradingDays());
  const struct {
    const char* name;
    std::string bytes;
    bool loads;
    int32_t bars;
  } rows[] = {
      {"ten bars", tenBars, true, 10},
      {"the head alone", tenBars.substr(0, 32), false, 0},
      {"less than the head", tenBars.substr(0, 20), false, 0},
      {"a bar cut short is not read", tenBars.substr(0, 32 + 48 * 10 - 8), true, 9},
      {"bytes after the last bar", tenBars + std::string(20, '\x7F'), true, 10},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    KLineFile file;
    file.pathOnly = true;
    EXPECT_EQ(file.ParseKLineBytes(row.bytes.data(), row.bytes.size()), row.loads);
    EXPECT_EQ(file.loaded, row.loads);
    ASSERT_EQ(file.count, row.bars);
    if (row.bars > 0) {
      EXPECT_EQ(int32_t{file.records[row.bars - 1].date}, TenTradingDays()[row.bars - 1]);
      EXPECT_EQ(float{file.records[row.bars - 1].close}, static_cast<float>(row.bars - 1 + 10));
      EXPECT_EQ(double{file.records[0].amount}, 10.0 * 1000.0);
    }
  }
  EXPECT_EQ(Logged("数据记录数无效"), 2) << "the two buffers without a bar";
}

TEST_F(DataFileTest, KLineBarsWithoutTheEngineDoNotLoadAndCountATry) {
  KLineFile file;  // nothing has started the K-line service
  file.pathOnly = true;
  file.tryLimit = 4;
  EXPECT_FALSE(file.Load(true, true, 1000001, 0));
  EXPECT_FALSE(file.loaded);
  EXPECT_EQ(file.tries, 1);
}

TEST_F(DataFileTest, ACustomIndexReadsItsLocalDayFile) {
  WriteBelow(Folders().GetHisHqPath(), u"4998600.day", KLineDayFile(TenTradingDays()));
  KLineFile file;
  file.pathOnly = true;
  file.buildMaps = false;
  file.tryLimit = 4;
  ASSERT_TRUE(file.Load(false, true, kCustomIndex, 0));
  ASSERT_EQ(file.count, 10);
  EXPECT_TRUE(ToUtf8(file.GetFileName().GetString()).ends_with("\\4998600.day"));
  const struct {
    int32_t date;
    int32_t index;
  } dates[] = {{20231229, 0}, {20240102, 0}, {20240106, 3}, {20240108, 4}, {20240115, 9}, {20250101, 9}};
  for (const auto& row : dates) {
    SCOPED_TRACE(row.date);
    EXPECT_EQ(file.GetIndexByDate(row.date), row.index);
  }
  EXPECT_TRUE(file.Load(false, true, kCustomIndex, 0));
  EXPECT_EQ(file.tries, 1) << "loaded: the next request reads nothing";
}

TEST_F(DataFileTest, AMissingCustomIndexDayFileIsTriedFourTimes) {
  KLineFile file;
  file.pathOnly = true;
  file.tryLimit = 4;
  for (int request = 0; request < 6; ++request) file.Load(false, true, kCustomIndex + 1, 0);
  EXPECT_EQ(Logged("[打开文件失败]"), 4);
  EXPECT_FALSE(file.loaded);
}

TEST_F(DataFileTest, LocalPathsFollowTheDownloadMode) {
  const struct {
    int32_t mode;
    CString path;
  } rows[] = {
      {0, Folders().GetHisHqPath() + u"\\1000001.day"},
      {1, Folders().GetHisDayPath() + u"\\1000001.dat"},
      {2, Folders().GetHisDayPath() + u"\\1000001.dat"},
      {7, CString()},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.mode);
    KLineFile file;
    file.DownloadMode = row.mode;
    file.id = 1000001;
    CString path = u"stale";
    EXPECT_TRUE(file.GetLocalFile(path, 0));
    EXPECT_EQ(path, row.path);
  }
}

TEST_F(DataFileTest, AnInvalidDownloadModeFailsAndCountsNoTry) {
  // The line printed the id as Fid and the Fid as id; and since tries are
  // counted before the engine is asked, a mode that asks it nothing used one.
  DayQuoteFile file;
  file.DownloadMode = 7;
  EXPECT_FALSE(file.Load(true, true, 30231, 20240105));
  EXPECT_EQ(file.tries, 0);
  EXPECT_FALSE(file.loaded);
  EXPECT_EQ(Logged("[行情数据文件下载模式无效 DownloadMode=7] Fid=20240105, id=30231"), 1);
  EXPECT_EQ(Logged("DataFile::Load=false"), 1);
}

TEST_F(DataFileTest, FilesTheEngineDoesNotKeepLeaveTheLoadWithoutAName) {
  const struct {
    const char* name;
    int32_t mode;
    int32_t id;
  } rows[] = {{"a K-line file", 0, 1000001}, {"a daily-history file", 1, 0}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    DayQuoteFile file;
    file.DownloadMode = row.mode;
    EXPECT_FALSE(file.Load(true, true, row.id, 20240105));
    EXPECT_EQ(file.tries, 1);
  }
  EXPECT_EQ(Logged("DATA: DataFile::Load(filename)[文件名为空]"), 2);
}

// Day quotes whose engine answers with a local file per date, counting the questions.
class LocalDayQuotes : public DayQuoteFile {
 public:
  LocalDayQuotes() { DownloadMode = kExFile; }
  bool DownloadDataFile(CString& path, int32_t, int32_t date, int*) override {
    asked.push_back(date);
    path = folder + FormatString(u"\\%d.dat", date);
    return true;
  }
  CString folder;
  std::vector<int32_t> asked;
};

std::string DayQuotes(const std::vector<int32_t>& securityIds) {
  RecordBytes file;
  file.I32(static_cast<int32_t>(securityIds.size())).Fill(16, '\0');
  for (const int32_t id : securityIds) file.I32(id).Fill(92);
  return file.bytes;
}

TEST_F(DataFileTest, TheDayQuotesReloadForAnotherDateOnly) {
  Write("quotes/20240104.dat", DayQuotes({1000001, 1000002}));
  Write("quotes/20240105.dat", DayQuotes({1000001, 1000003, 1000004}));
  LocalDayQuotes file;
  file.folder = temp.Windows(u"quotes");
  const struct {
    int32_t date;
    bool asks;
    int32_t count;
  } requests[] = {{20240104, true, 2}, {20240104, false, 2}, {20240105, true, 3},
                  {20240104, true, 2}, {20240105, true, 3},  {20240105, false, 3}};
  for (size_t i = 0; i < std::size(requests); ++i) {
    SCOPED_TRACE(i);
    const size_t asked = file.asked.size();
    ASSERT_TRUE(file.LoadTradingDate(30231, requests[i].date));
    EXPECT_EQ(file.asked.size(), asked + (requests[i].asks ? 1 : 0));
    ASSERT_EQ(file.count, requests[i].count);
    EXPECT_EQ(file.Fid, requests[i].date);
  }
  EXPECT_EQ(file.GetIndexByID(1000004), 2);
  EXPECT_EQ(file.GetIndexByID(1000002), -1);
}

using MinuteFile = DataFileHisData<blk_QnExFile_FileHead, HisTradeDataCustomStruct>;
using SnapshotFile = DataFileHisData<blk_QnExFile_FileHead, HisTradeLatestDataOfaDayStruct>;

std::string Minutes(int32_t n) {
  RecordBytes minutes;
  for (int32_t i = 0; i < n; ++i) minutes.I32(930 + i).Fill(32);
  return minutes.bytes;
}

TEST_F(DataFileTest, ACustomIndexReadsItsLocalMinuteFile) {
  WriteBelow(Folders().GetHisRealPath(), u"2014\\10\\27\\4998600\\4998600.Min", Minutes(3));
  MinuteFile file;
  file.FileIndex = MinuteFile::kMin;
  ASSERT_TRUE(file.Load(false, false, kCustomIndex, 20141027));
  ASSERT_EQ(file.count, 3);
  EXPECT_EQ(int32_t{file.records[2].key}, 932);
  EXPECT_EQ(file.GetFileName(), Folders().GetHisRealPath() + u"\\2014\\10\\27\\4998600\\4998600.Min");
  EXPECT_FALSE(file.Load(false, false, kCustomIndex, 20141028)) << "no file of that date";
  EXPECT_EQ(file.tries, 1) << "another date starts its tries afresh";
}

// Another date's file that could not be had left the records of the date
// before in the object, to be counted and read as the new date's.
TEST_F(DataFileTest, AnIntradayFileOfAnotherDateHoldsNoRecordsOfTheDateBefore) {
  WriteBelow(Folders().GetHisRealPath(), u"2014\\10\\27\\4998600\\4998600.Min", Minutes(3));
  const struct {
    const char* name;
    bool download;
  } rows[] = {{"a local file", false}, {"through the engine", true}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    MinuteFile file;
    file.FileIndex = MinuteFile::kMin;
    ASSERT_TRUE(file.Load(false, false, kCustomIndex, 20141027));
    ASSERT_EQ(file.count, 3);
    // No file of that date, and nothing has started the intraday-history service.
    EXPECT_FALSE(file.Load(row.download, false, kCustomIndex, 20141028));
    EXPECT_EQ(file.Fid, 20141028);
    EXPECT_FALSE(file.loaded);
    EXPECT_EQ(file.count, 0);
    EXPECT_EQ(file.records, nullptr);
    EXPECT_EQ(file.GetDataByIndex(0), nullptr);
  }
}

TEST_F(DataFileTest, TheDaySnapshotGivesDateAndPreviousClose) {
  WriteBelow(Folders().GetHisRealPath(), u"2024\\1\\5\\1000001\\1000001.Hr5",
             RecordBytes().I32(1000001).I32(20240105).F32(12.5f).Fill(288).bytes);
  SnapshotFile file;
  file.FileIndex = SnapshotFile::kHr5;
  ASSERT_TRUE(file.Load(false, false, 1000001, 20240105)) << "month and day without a leading zero";
  ASSERT_EQ(file.count, 1);
  EXPECT_EQ(int32_t{file.records[0].date}, 20240105);
  EXPECT_EQ(float{file.records[0].previousClose}, 12.5f);
}

TEST_F(DataFileTest, AnUnknownIntradayFileIsRefused) {
  // The download line printed the id as Fid and the Fid as id; and a file
  // index that asks the engine nothing used a try.
  MinuteFile file;
  file.FileIndex = 5;
  CString path = u"stale";
  EXPECT_FALSE(file.GetLocalFile(path, 20141027));
  EXPECT_TRUE(path.IsEmpty());
  EXPECT_EQ(Logged("DATA: DataFileHisData::GetLocalFile [无效数据类型 FileIndex=5] Fid=20141027"), 1);
  EXPECT_FALSE(file.Load(true, false, 1000001, 20141027));
  EXPECT_EQ(file.tries, 0);
  EXPECT_EQ(Logged("[无效数据类型 FileIndex=5]  Fid=20141027, id=1000001"), 1);
  file.FileIndex = 0;
  EXPECT_FALSE(file.GetLocalFile(path, 20141027));
  EXPECT_FALSE(file.Load(true, false, 1000001, 20141027));
  EXPECT_EQ(file.tries, 0);
  EXPECT_EQ(Logged("FileIndex=0"), 0) << "no file asked for: no line";
}

TEST_F(DataFileTest, AnIntradayFileTheEngineCannotGiveFailsAndCountsATry) {
  // The line printed the id as Fid and the Fid as id.
  MinuteFile file;  // nothing has started the intraday-history service
  file.FileIndex = MinuteFile::kMin;
  EXPECT_FALSE(file.Load(true, false, 1000001, 20141027));
  EXPECT_EQ(file.tries, 1);
  EXPECT_EQ(Logged("[下载数据文件失败 iRetCode="), 1);
  EXPECT_EQ(Logged("Fid=20141027, id=1000001, FileName=,type=3"), 1);
}

}  // namespace
