// The benchmark interest table through the data engine, on the demo's rates
// and on files a test serves: the three series, the rate in force on a date,
// lengths around whole records, a record of another type, and the delay
// before a failed load is tried again.
#include "data/dictionary/BasicInterest.h"

#include <string>
#include <thread>
#include <vector>

#include "data/tests/ServedExFiles.h"
#include "platform/base/SimulatedClock.h"
#include "services/DemoDictionary.h"

namespace {

using Qn::Data::BasicInterest;
using Qn::Services::EncodeInterestRecord;
using Qn::Services::kInterestFileId;
using Qn::Services::kInterestFileKind;

class BasicInterestTest : public ServedExFilesTest {
 protected:
  void SetUp() override {
    ServedExFilesTest::SetUp();
    table = BasicInterest::GetInstance();
    table->Clear();  // a load of the demo, or what an earlier test left
  }
  void TearDown() override {
    table->Clear();
    ServedExFilesTest::TearDown();
  }
  void ServeRates(const std::string& body) { Serve(kInterestFileKind, kInterestFileId, body); }

  BasicInterest* table = nullptr;
};

std::string Rates(int count) {
  std::string body;
  for (int i = 0; i < count; ++i)
    body += EncodeInterestRecord({1, 8, 20200101 + i, 1.0 + i, 0.5});
  return body;
}

// Three series in file order: codes 2 and 8 of the In series change on the
// same dates, Out and Basic follow, and a later In record ends the file.
std::string SeriesFile() {
  std::string body;
  for (const Qn::Services::InterestRecord& record :
       {Qn::Services::InterestRecord{1, 2, 20150301, 2.50, 0.35}, {1, 8, 20150301, 4.35, 0.35},
        {1, 2, 20151024, 1.50, 0.35}, {1, 8, 20151024, 3.50, 0.35}, {2, 1, 20150301, 5.35, 0.00},
        {2, 1, 20151024, 4.35, 0.00}, {3, 1, 20150301, 2.25, 0.00}, {1, 2, 20200101, 1.50, 0.30}})
    body += EncodeInterestRecord(record);
  return body;
}

TEST_F(BasicInterestTest, TheRecordsInTheirSeries) {
  ServeRates(SeriesFile());
  ASSERT_TRUE(table->Load());
  EXPECT_EQ(table->GetInCount(), 5);
  EXPECT_EQ(table->GetOutCount(), 2);
  EXPECT_EQ(table->GetBasicCount(), 1);
  ASSERT_NE(table->GetInByStartDate(20151024), nullptr);
  EXPECT_EQ(int32_t{table->GetInByStartDate(20151024)->code}, 8) << "of two In records on one date, the later";
  EXPECT_EQ(double{table->GetInByStartDate(20151024)->rate}, 3.50);
  EXPECT_EQ(table->GetInByStartDate(20151025), nullptr);
  ASSERT_NE(table->GetOutByIndex(1), nullptr);
  EXPECT_EQ(double{table->GetOutByIndex(1)->rate}, 4.35);
  EXPECT_EQ(double{table->GetBasicByStartDate(20150301)->secondRate}, 0.0);
  EXPECT_EQ(table->GetInByIndex(-1), nullptr);
  EXPECT_EQ(table->GetInByIndex(table->GetInCount()), nullptr);
  EXPECT_EQ(table->GetDataByIndex(-1), nullptr);
  EXPECT_EQ(table->GetDataByIndex(8), nullptr);
  EXPECT_EQ(int32_t{table->GetDataByIndex(7)->startDate}, 20200101);
}

TEST_F(BasicInterestTest, TheRateInForceOnADate) {
  ServeRates(SeriesFile());
  ASSERT_TRUE(table->Load());
  // Code 8 has rates in the In series only; types outside 1 to 3 name no series.
  const struct {
    int date;
    int code;
    int type;
    int index;
  } rows[] = {
      {20150228, 8, 1, -1},  // before the code's first start
      {20150301, 8, 1, 1},  {20151023, 8, 1, 1},  {20151024, 8, 1, 3},  {20991231, 8, 1, 3},
      {20151024, 2, 1, 2},  {20991231, 2, 1, 7},  {20151024, 1, 2, 5},  {20150301, 1, 3, 6},
      {20150301, 8, 2, -1}, {20991231, 1, 4, -1}, {20991231, 1, 0, -1},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::Message() << row.date << " code " << row.code << " type " << row.type);
    EXPECT_EQ(table->GetIndexByDate(row.date, row.code, row.type), row.index);
  }
}

TEST_F(BasicInterestTest, TheDemoRatesCoverTheCalendarInEverySeries) {
  // The demo's Out and Basic series stopped in 2015 and its In series had one
  // record after it: the lending and central bank rates of the calendar's
  // years were those of 2015. Each series and code the demo has now changes
  // within 2020 to 2024, in order of start date, at a rate a bank could give.
  ASSERT_TRUE(table->Load());
  const struct {
    int type, code;
  } codes[] = {{1, 2}, {1, 8}, {2, 1}, {3, 1}};
  for (const auto& c : codes) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << " code " << c.code);
    int changes = 0, last = 0;
    for (int index = 0; const Qn::Data::BasicInterestData* record = table->GetDataByIndex(index); ++index) {
      if (record->type != c.type || record->code != c.code)
        continue;
      const int32_t start = record->startDate;
      EXPECT_GT(start, last) << "in order of start date";
      last = start;
      changes += start >= 20200101 && start <= 20241231;
      const double rate = record->rate, second = record->secondRate;
      EXPECT_TRUE(rate > 0 && rate < 10 && second >= 0 && second < rate) << start;
    }
    EXPECT_GT(changes, 0) << "a change within the calendar";
    for (const int date : {20200102, 20221230, 20241231}) {
      const int index = table->GetIndexByDate(date, c.code, c.type);
      ASSERT_GE(index, 0) << date;
      EXPECT_GE(date, int32_t{table->GetDataByIndex(index)->startDate});
    }
  }
  EXPECT_EQ(table->GetInCount() + table->GetOutCount() + table->GetBasicCount(),
            static_cast<int>(Qn::Services::DemoInterestRates().size()))
      << "every record in a series";
}

TEST_F(BasicInterestTest, OnlyWholeRecordsAfterTheHeadLoad) {
  const struct {
    std::string body;
    int records;  // -1: the load fails
  } rows[] = {
      {Rates(1), 1}, {Rates(1) + "x", 1}, {Rates(2) + std::string(69, 'x'), 2},
      {"", -1},      {"x", -1},           {std::string(69, 'x'), -1},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::Message() << 20 + row.body.size() << " bytes");
    ServeRates(row.body);
    table->Clear();
    EXPECT_EQ(table->Load(), row.records >= 0);
    EXPECT_EQ(table->GetInCount(), row.records < 0 ? 0 : row.records);
    EXPECT_EQ(table->GetDataByIndex(0) != nullptr, row.records > 0);
  }
}

TEST_F(BasicInterestTest, ARecordOfAnotherTypeEndsTheSeries) {
  ServeRates(EncodeInterestRecord({1, 8, 20200101, 2.0, 0}) + EncodeInterestRecord({2, 8, 20200101, 3.0, 0}) +
             EncodeInterestRecord({7, 8, 20200101, 4.0, 0}) + EncodeInterestRecord({1, 8, 20210101, 5.0, 0}));
  ASSERT_TRUE(table->Load());
  EXPECT_EQ(table->GetInCount(), 1);
  EXPECT_EQ(table->GetOutCount(), 1);
  EXPECT_EQ(table->GetIndexByDate(20211231, 8, 1), 0) << "the record after the type 7 is in no series";
  ASSERT_NE(table->GetDataByIndex(3), nullptr);
  EXPECT_EQ(double{table->GetDataByIndex(3)->rate}, 5.0);
}

// A missing rate file made every GetInstance ask the engine again, each time
// waiting for a download under the ex-file lock, once per trading day of a risk statistic.
TEST_F(BasicInterestTest, AFailedLoadIsTriedAgainAfterTheDelay) {
  SimulatedClock clock({2024, 3, 2, 5, 9, 30, 0, 0});
  ServeRates("");
  EXPECT_EQ(BasicInterest::GetInstance()->GetInCount(), 0);
  ServeRates(Rates(3));
  EXPECT_EQ(BasicInterest::GetInstance()->GetInCount(), 0) << "at once";
  clock.Advance(BasicInterest::kRetryDelayMs - 1);
  EXPECT_EQ(BasicInterest::GetInstance()->GetInCount(), 0) << "just before the delay";
  clock.Advance(1);
  EXPECT_EQ(BasicInterest::GetInstance()->GetInCount(), 3) << "after the delay";
}

TEST_F(BasicInterestTest, ThreadsFirstUsingTheTableAllSeeItLoaded) {
  std::vector<int> counts(8);
  std::vector<std::thread> threads;
  for (size_t i = 0; i < counts.size(); ++i)
    threads.emplace_back([&counts, i] { counts[i] = BasicInterest::GetInstance()->GetInCount(); });
  for (std::thread& thread : threads)
    thread.join();
  int demoIn = 0;
  for (const Qn::Services::InterestRecord& record : Qn::Services::DemoInterestRates())
    demoIn += record.type == 1;
  for (const int count : counts)
    EXPECT_EQ(count, demoIn);
}

}  // namespace
