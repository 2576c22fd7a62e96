// Data-file objects downloading through the data engine from the stand-in's
// demo universe: a NAV file, a halt record with texts, a shared file split
// into the funds, and a file the service does not list.
#include <string>

#include "data/datafile/DataFileDivid.h"
#include "data/datafile/DataFileVarString.h"
#include "data/records/HaltData.h"
#include "data/tests/DataFileSupport.h"
#include "data/tests/RecordingReceiver.h"
#include "data/tests/StandInFixture.h"
#include "services/DemoDataFiles.h"

namespace {

TEST_F(DataFileStandInTest, AFundsNavRecordsLoadThroughTheEngine) {
  constexpr int32_t kFund = 2000001;
  const auto expected = Qn::Services::DemoNavRecords(universe, kFund);
  ASSERT_FALSE(expected.empty());
  NavFile file;
  ASSERT_TRUE(file.Load(true, kFund, Qn::Services::kNavFileKind));
  EXPECT_TRUE(file.byDownload);
  ASSERT_EQ(file.count, static_cast<int32_t>(expected.size()));
  for (const size_t i : {size_t{0}, expected.size() / 2, expected.size() - 1}) {
    SCOPED_TRACE(i);
    EXPECT_EQ(file.records[i].date, expected[i].date);
    EXPECT_EQ(double{file.records[i].unitNav}, expected[i].nav);
    EXPECT_EQ(double{file.records[i].secondFigure}, expected[i].second);
  }
  EXPECT_EQ(file.GetIndexByID(expected[10].date), 10);
  EXPECT_EQ(file.GetDataByDate(expected[11].date - 1, true)->date, expected[10].date) << "the nearest earlier record";
}

TEST_F(DataFileStandInTest, AHaltRecordWithItsTexts) {
  DataFileVarString<blk_QnExFile_FileHead, Qn::Data::HaltData> file;
  ASSERT_TRUE(file.Load(true, Qn::Services::kHaltedSecurityId, Qn::Services::kHaltFileKind));
  ASSERT_GE(file.count, 1);
  const Qn::Services::HaltRecord halt = Qn::Services::DemoHalt();
  EXPECT_EQ(file.records[0].firstDay, halt.firstDay);
  EXPECT_EQ(file.records[0].lastDay, halt.lastDay);
  EXPECT_EQ(std::string(file.records[0].firstText), Qn::Services::ToCp936(halt.firstText));
  EXPECT_EQ(std::string(file.records[0].secondText), Qn::Services::ToCp936(halt.secondText));
}

TEST_F(DataFileStandInTest, ASharedFileSplitIntoTheFunds) {
  RecordingReceiver receiver;
  Qn::Data::DataFileDivid<blk_QnExFile_FileHead, ShareRatio> divid;
  divid.pathOnly = true;
  ASSERT_TRUE(divid.Load(true, Qn::Services::kShareRatioFileId, Qn::Services::kSharedFileKind));
  EXPECT_FALSE(divid.loaded) << "path only";
  ASSERT_TRUE(divid.Parse2Security(divid.GetFileName(), true));
  const auto expected = Qn::Services::DemoShareRatios(universe);
  ASSERT_EQ(receiver.blocks.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(expected[i].first);
    EXPECT_EQ(receiver.blocks[i].securityId, expected[i].first);
    ASSERT_EQ(receiver.blocks[i].count, static_cast<int32_t>(expected[i].second.size()));
    DataFileNormal<blk_QnExFile_FileHead, ShareRatio> fund;  // as the fund's own object receives it
    ASSERT_TRUE(fund.Parse(receiver.blocks[i].count, receiver.blocks[i].bytes.data(), false));
    EXPECT_EQ(fund.records[1].date, expected[i].second[1].date);
    EXPECT_EQ(float{fund.records[1].ratio}, expected[i].second[1].ratio);
  }
}

TEST_F(DataFileStandInTest, AFileTheServiceDoesNotListIsFinal) {
  NavFile file;
  EXPECT_TRUE(file.Load(true, 1000001, Qn::Services::kNavFileKind)) << "a stock has no NAV file";
  EXPECT_TRUE(file.loaded);
  EXPECT_EQ(file.count, 0);
  EXPECT_EQ(file.GetDataByIndex(0), nullptr);
  EXPECT_EQ(Logged(u"文件无效,不再下载 iRtCode=-1"), 1);
}

}  // namespace
