// The chart's files read through the data engine from the stand-in: the NAV
// file's three states, the questions asked while a download fails, the
// tenures, and the process-wide benchmark and post-date maps of the demo.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/tests/RecordBytes.h"
#include "data/tests/ServedExFiles.h"
#include "marketview/shared/FundBenchmarkMap.h"
#include "marketview/shared/FundDataFiles.h"
#include "marketview/shared/FundManagerJobs.h"
#include "services/DemoFundChartFiles.h"
#include "services/ExFileService.h"

namespace {

using namespace Qn::MarketView;

// Each test puts its own bytes behind the file service with Serve, calls the public loader and
// checks both its answer and what it left in the caller's containers. Several loads in one test
// follow each other on purpose: the vectors still hold the earlier result, and a copy fetched by
// one load can be opened by the next. Only the map test serves nothing of its own, because the
// first use fixes those maps for the whole process.
constexpr int32_t kServedFund = 2000001;

// The accumulated value is the unit value plus 1, so swapping the two kinds would show. A record
// takes 4 + 8 + 8 + 4 = 24 bytes, and no file head is added here.
std::string ServedNav(int32_t date, double unit) {
  return RecordBytes().I32(date).F64(unit).F64(unit + 1).Fill(4).bytes;
}

class FundDataEngineFilesTest : public ServedExFilesTest {
 protected:
  // The count runs over the requests the server has recorded so far, so a test takes it before and
  // after a load and compares the difference.
  int FileQuestions() const {
    int count = 0;
    for (const std::string& target : RequestTargets(server, "/PIEFile"))
      count += target.find("st=2") != std::string::npos;
    return count;
  }
};

TEST_F(FundDataEngineFilesTest, NavFileStates) {
  std::vector<NavPoint> unit;
  std::vector<NavPoint> accumulated;
  // Two whole records and three stray bytes: the tail is too short for a record and is dropped,
  // yet the state is still kRead.
  Serve(kNavFileKind, kServedFund, ServedNav(20240102, 1.5) + ServedNav(20240103, 1.25) + "xyz");
  EXPECT_EQ(LoadFundNavFile(kServedFund, unit, accumulated), NavFileState::kRead);
  ASSERT_EQ(unit.size(), 2u);
  EXPECT_EQ(unit[1].date, 20240103);
  EXPECT_DOUBLE_EQ(unit[1].value, 1.25);
  EXPECT_DOUBLE_EQ(accumulated[1].value, 2.25);
  std::vector<NavPoint> series;
  LoadFundNavSeries(series, kServedFund);
  EXPECT_EQ(series.size(), 2u);

  // Both vectors still hold two points from the load above, so finding them empty shows that the
  // loader clears them.
  Serve(kNavFileKind, kServedFund, "");
  EXPECT_EQ(LoadFundNavFile(kServedFund, unit, accumulated), NavFileState::kEmpty);
  EXPECT_TRUE(unit.empty() && accumulated.empty());

  EXPECT_EQ(LoadFundNavFile(2999999, unit, accumulated), NavFileState::kMissing) << "a fund without a file";
}

TEST_F(FundDataEngineFilesTest, AsksThreeTimesWhileTheDownloadFails) {
  using Qn::Services::ExFileFault;
  using Qn::Services::ExFileQuery;
  std::vector<NavPoint> unit;
  std::vector<NavPoint> accumulated;
  // The first load leaves a copy with one record. The served file then grows to two, so the number
  // of points tells which one was read.
  Serve(kNavFileKind, kServedFund, ServedNav(20240102, 1.5));
  ASSERT_EQ(LoadFundNavFile(kServedFund, unit, accumulated), NavFileState::kRead);
  Serve(kNavFileKind, kServedFund, ServedNav(20240102, 1.5) + ServedNav(20240103, 1.6));

  int before = FileQuestions();
  server.ExFiles().SetFault(ExFileQuery::kFile, ExFileFault::kNotFound, 3);
  EXPECT_EQ(LoadFundNavFile(kServedFund, unit, accumulated), NavFileState::kRead);
  EXPECT_EQ(FileQuestions() - before, 3);
  EXPECT_EQ(unit.size(), 1u) << "the older copy, opened after the third question";

  before = FileQuestions();
  server.ExFiles().SetFault(ExFileQuery::kFile, ExFileFault::kNotFound, 2);
  EXPECT_EQ(LoadFundNavFile(kServedFund, unit, accumulated), NavFileState::kRead);
  EXPECT_EQ(FileQuestions() - before, 3);
  EXPECT_EQ(unit.size(), 2u) << "the third question brought the new file";
}

TEST_F(FundDataEngineFilesTest, TenuresOfTheFund) {
  // One record is 20 + 6 * 4 + 4 = 48 bytes. The 30 bytes served after it end inside the next
  // record's fields, which must not add a second tenure.
  const std::string record = RecordBytes()
                                 .Text("Li", 20)
                                 .I32(20200101)
                                 .I32(-1)
                                 .I32(2020)
                                 .I32(1)
                                 .I32(2024)
                                 .I32(6)
                                 .F32(7.25f)
                                 .bytes;
  Serve(kTenureFileKind, kServedFund, record + record.substr(0, 30));
  FundManagerJobs jobs;
  jobs.Load(kServedFund);
  EXPECT_EQ(jobs.GetFundId(), kServedFund);
  ASSERT_EQ(jobs.GetTenures().size(), 1u);
  EXPECT_EQ(jobs.GetTenures()[0].name, CString(u"Li"));
  // The end written as -1 comes back as kOpenTenureEnd.
  EXPECT_EQ(jobs.GetTenures()[0].end, kOpenTenureEnd);
  EXPECT_DOUBLE_EQ(jobs.GetTenures()[0].annualReturn, 7.25);
  jobs.Clear();
  EXPECT_EQ(jobs.GetFundId(), 0);
  EXPECT_TRUE(jobs.GetTenures().empty());

  jobs.Load(2999999);
  EXPECT_EQ(jobs.GetFundId(), 2999999) << "a fund without a file keeps its id and has no tenures";
  EXPECT_TRUE(jobs.GetTenures().empty());
}

// Both maps are built on their first use in the process and kept, so this
// reads them on the demo's files, which every served world has.
TEST_F(FundDataEngineFilesTest, TheDemoBenchmarksAndPostDates) {
  for (const auto& [fund, benchmark] : Qn::Services::DemoFundBenchmarks(universe)) {
    SCOPED_TRACE(fund);
    EXPECT_EQ(GetFundBenchmarkId(fund), benchmark);
  }
  EXPECT_EQ(GetFundBenchmarkId(1000001), 0) << "a stock has no benchmark";

  const auto posts = Qn::Services::DemoPostDates(universe);
  ASSERT_FALSE(posts.empty());
  for (const auto& [fund, dates] : posts) {
    SCOPED_TRACE(fund);
    std::vector<int32_t> read;
    ASSERT_TRUE(GetPostDates(fund, read));
    EXPECT_EQ(read, dates);
  }
  // The vector starts with a value because a failed lookup must leave the caller's list as it was.
  std::vector<int32_t> untouched = {1};
  EXPECT_FALSE(GetPostDates(1000001, untouched));
  EXPECT_EQ(untouched, std::vector<int32_t>{1});
}

}  // namespace
