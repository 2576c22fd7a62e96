// The byte readers of the chart's data files: NAV records, post dates and
// benchmark pairs, with files cut short and counts that promise too much.
#include "marketview/shared/FundDataFiles.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "data/tests/RecordBytes.h"
#include "marketview/shared/FundBenchmarkMap.h"
#include "marketview/shared/FundChartFormat.h"

namespace {

using namespace Qn::MarketView;

// The tests build whole files in memory, a head followed by records, and hand them straight to the
// parsers, with no server or data engine. The head's filler is not zero, so a parser that took
// head bytes for data would produce entries the tables don't expect. Tables pair the bytes with
// the full expected result, mostly varying how the file ends.
std::string FileHead() { return std::string(kExFileHeadSize, '\x7F'); }

// 24 bytes: the date, the two values, 4 bytes the reader skips.
std::string NavRecord(int32_t date, double unit, double accumulated) {
  return RecordBytes().I32(date).F64(unit).F64(accumulated).Fill(4).bytes;
}

std::vector<int32_t> DatesOf(const std::vector<NavPoint>& points) {
  std::vector<int32_t> dates;
  for (const NavPoint& point : points) dates.push_back(point.date);
  return dates;
}

TEST(FundDataFilesTest, NavRecordsKeepEachKindWithoutItsSentinel) {
  // The five records cover the four cases: both values, unit only, accumulated only and neither.
  // 20240105 has neither and so appears in no list.
  const std::string records = NavRecord(20240102, 1.0, 2.0) + NavRecord(20240103, 1.1, kNoValue) +
                              NavRecord(20240104, kNoValue, 2.2) + NavRecord(20240105, kNoValue, kNoValue) +
                              NavRecord(20240108, 1.3, 2.3);
  const struct {
    const char* what;
    std::string bytes;
    // The two lists differ in their dates as each kind drops its own gaps. With the last byte cut
    // off, 119 bytes hold four whole records, so 20240108 leaves both lists.
    std::vector<int32_t> unitDates;
    std::vector<int32_t> accumulatedDates;
  } rows[] = {
      {"whole records", FileHead() + records, {20240102, 20240103, 20240108}, {20240102, 20240104, 20240108}},
      {"a last record cut short", FileHead() + records.substr(0, records.size() - 1),
       {20240102, 20240103},
       {20240102, 20240104}},
      {"a last record of its date only", FileHead() + NavRecord(20240102, 1.0, 2.0) + std::string(4, '\x01'),
       {20240102},
       {20240102}},
      {"the head only", FileHead(), {}, {}},
      {"less than the head", FileHead().substr(0, 7), {}, {}},
      {"nothing", "", {}, {}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    // Each vector starts with a point that is in no file, so the rows expecting nothing also prove
    // that old contents are removed.
    std::vector<NavPoint> unit = {{1, 1}};
    std::vector<NavPoint> accumulated = {{1, 1}};
    ParseNavFile(row.bytes, unit, accumulated);
    EXPECT_EQ(DatesOf(unit), row.unitDates);
    EXPECT_EQ(DatesOf(accumulated), row.accumulatedDates);
  }
  std::vector<NavPoint> unit;
  std::vector<NavPoint> accumulated;
  ParseNavFile(FileHead() + records, unit, accumulated);
  // The same index can mean different days: unit[1] is 20240103, while accumulated[1] is 20240104,
  // because 20240103 has no accumulated value.
  EXPECT_DOUBLE_EQ(unit[1].value, 1.1);
  EXPECT_DOUBLE_EQ(accumulated[1].value, 2.2);
}

// The count is passed apart from the dates, so a block can promise more dates than it carries, or
// a negative number.
std::string PostBlock(int32_t fundId, int32_t count, const std::vector<int32_t>& dates) {
  RecordBytes block;
  block.I32(fundId).I32(count);
  for (const int32_t date : dates) block.I32(date);
  return block.bytes;
}

TEST(FundDataFilesTest, PostDatesStopAtARecordTheFileCutsShort) {
  // This sound block stands before most of the damaged ones, to show that funds already read are
  // kept when the reading stops.
  const std::string two = PostBlock(2000001, 2, {20240102, 20240105});
  const struct {
    const char* what;
    std::string bytes;
    // A cut block loses its fund entirely: a count of 3 needs 12 bytes, only 8 follow, and 2000002
    // is absent instead of having two dates. For 0x7FFFFFFF, count * 4 in 32 bits would wrap to -4
    // and pass a simple length check. A count of -5 enters the fund with no dates, and the next
    // block is read right after its 8 bytes.
    PostDateMap expected;
  } rows[] = {
      {"two funds", FileHead() + two + PostBlock(2000002, 1, {20240103}),
       {{2000001, {20240102, 20240105}}, {2000002, {20240103}}}},
      {"dates of 0 or below dropped", FileHead() + PostBlock(2000001, 4, {0, 20240102, -20240103, 20240104}),
       {{2000001, {20240102, 20240104}}}},
      {"a count beyond the file", FileHead() + two + PostBlock(2000002, 3, {20240103, 20240104}),
       {{2000001, {20240102, 20240105}}}},
      {"a count near the int32 limit", FileHead() + two + PostBlock(2000002, 0x7FFFFFFF, {20240103}),
       {{2000001, {20240102, 20240105}}}},
      {"a negative count reads no date", FileHead() + PostBlock(2000002, -5, {}) + two,
       {{2000002, {}}, {2000001, {20240102, 20240105}}}},
      {"a last record of its id only", FileHead() + two + std::string(4, '\x03'), {{2000001, {20240102, 20240105}}}},
      {"a last record cut in a date", FileHead() + two + PostBlock(2000002, 1, {20240103}).substr(0, 10),
       {{2000001, {20240102, 20240105}}}},
      {"a fund twice: the first block kept", FileHead() + two + PostBlock(2000001, 1, {20240109}),
       {{2000001, {20240102, 20240105}}}},
      {"the head only", FileHead(), {}},
      {"less than the head", std::string(3, '\0'), {}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(ParsePostDateFile(row.bytes), row.expected);
  }
}

std::string Pair(int32_t fundId, int32_t benchmarkId) { return RecordBytes().I32(fundId).I32(benchmarkId).bytes; }

TEST(FundDataFilesTest, BenchmarkPairs) {
  using Map = std::map<int32_t, int32_t>;
  const std::string pairs = Pair(2000001, 4000001) + Pair(2000002, 4000208);
  const struct {
    const char* what;
    std::string bytes;
    // A tail of 6 of a pair's 8 bytes costs only that pair, but a single extra byte makes the
    // length odd and empties the whole map. For a repeated fund, 2000001 keeps 4000001 and the
    // later 4000301 is ignored.
    Map expected;
  } rows[] = {
      {"whole pairs", FileHead() + pairs, {{2000001, 4000001}, {2000002, 4000208}}},
      {"the first pair of a fund wins", FileHead() + pairs + Pair(2000001, 4000301),
       {{2000001, 4000001}, {2000002, 4000208}}},
      {"an incomplete last pair dropped", FileHead() + pairs + Pair(2000003, 4000001).substr(0, 6),
       {{2000001, 4000001}, {2000002, 4000208}}},
      {"odd length: nothing read", FileHead() + pairs + "x", {}},
      {"the head only", FileHead(), {}},
      {"nothing", "", {}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(ParseBenchmarkFile(row.bytes), row.expected);
  }
}

}  // namespace
