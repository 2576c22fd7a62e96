// Ex-dividend events from a security's block, their hints and their factors.
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "data/datafile/DataFileNormal.h"
#include "data/records/Exdividend.h"
#include "data/tests/DataFileSupport.h"
#include "data/tests/RecordBytes.h"

namespace {

using Qn::Data::ExdividendData;

// Delivered events: date, price before, reference price.
struct ExdividendRow {
  int32_t date;
  double before;
  double reference;
};
// An event takes 4 + 8 + 8 = 20 bytes in the block, in the order date, price before, reference
// price. Three events make 60 bytes.
std::string Block(std::initializer_list<ExdividendRow> events) {
  RecordBytes block;
  for (const ExdividendRow& event : events) block.I32(event.date).F64(event.before).F64(event.reference);
  return block.bytes;
}
// One record of a hint file: the date, one mark byte, then the description in a field of 128
// bytes.
std::string Hint(int32_t date, uint8_t mark, const std::string& text) {
  return RecordBytes().I32(date).Byte(mark).Text(text, 128).bytes;
}

// The kind-7 object as the security keeps it.
class ExdividendTest : public DataFileTest {
 protected:
  ExdividendTest() { events.pathOnly = true; }
  // The byte length always comes from the block itself. A test that needs a wrong length calls
  // FillExdividendData directly.
  bool Fill(const std::string& block, int32_t count) {
    return Qn::Data::FillExdividendData(events, block.data(), count, static_cast<int32_t>(block.size()));
  }
  DataFileNormal<blk_QnExFile_FileHead, ExdividendData> events;
};

TEST_F(ExdividendTest, ThreeEventsAndAHintOnTheSecond) {
  ASSERT_TRUE(Fill(Block({{20220610, 10, 9.5}, {20230612, 11, 10}, {20240614, 12, 11.5}}), 3));
  ASSERT_EQ(events.count, 3);
  EXPECT_TRUE(events.loaded);
  DataFileNormal<blk_QnExFile_FileHead, Qn::Data::ExdividendDataHint> hints;
  // The first hint carries the date of the second event. The second hint lies between two events
  // and must not move to either neighbour.
  const std::string file = Hint(20230612, 3, "10派10元") + Hint(20231201, 4, "between two events");
  ASSERT_TRUE(hints.Load(Write("hints.dat", WithHead(file)), true));
  // The result is 2 although only the event of 20230612 ends up with a hint, so it must not be
  // read as the number of events that show one.
  EXPECT_EQ(Qn::Data::ApplyExdividendHints(events, hints), 2);
  const struct {
    int32_t index;
    int32_t date;
    uint8_t mark;
    std::string description;
  } rows[] = {{0, 20220610, 0, ""}, {1, 20230612, 3, "10派10元"}, {2, 20240614, 0, ""}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.index);
    const ExdividendData& event = events.records[row.index];
    // The braces hand a copy of the field to the check instead of a reference into the record.
    EXPECT_EQ(int32_t{event.date}, row.date);
    EXPECT_EQ(uint8_t{event.mark}, row.mark);
    // The length is bounded by 128 because a description that fills the whole field need not end
    // in a zero byte.
    EXPECT_EQ(std::string(event.description, strnlen(event.description, 128)), row.description);
  }
  EXPECT_EQ(double{events.records[2].referencePrice}, 11.5);
  EXPECT_NE(events.GetDataByDate(20230612, false), nullptr) << "an exact event date";
  EXPECT_EQ(events.GetDataByDate(20230613, false), nullptr);
  // With true the nearest event is taken when the date itself has none: 20230613 gives the event
  // one day earlier, not the one a year later.
  ASSERT_NE(events.GetDataByDate(20230613, true), nullptr);
  EXPECT_EQ(int32_t{events.GetDataByDate(20230613, true)->date}, 20230612) << "nearest";
}

TEST_F(ExdividendTest, ASecondBlockReplacesTheFirst) {
  // A second fill kept the first block's later events and its key map.
  ASSERT_TRUE(Fill(Block({{20220610, 10, 9.5}, {20230612, 11, 10}, {20240614, 12, 11.5}}), 3));
  ASSERT_TRUE(Fill(Block({{20210105, 8, 7}}), 1));
  ASSERT_EQ(events.count, 1);
  EXPECT_EQ(int32_t{events.records[0].date}, 20210105);
  // The date lookup must be rebuilt together with the records. A stale entry for 20230612 would
  // give index 1, beyond the single event now held.
  EXPECT_EQ(events.GetIndexByID(20230612), -1);
  EXPECT_EQ(events.GetDataByDate(20240614, false), nullptr);
  EXPECT_EQ(events.GetIndexByID(20210105), 0);
}

TEST_F(ExdividendTest, ABlockWhoseLengthIsNotWholeEventsIsNotTaken) {
  ASSERT_TRUE(Fill(Block({{20220610, 10, 9.5}}), 1));
  // Two events are 40 bytes. Lengths 39 and 41 are not whole events, and 0 is empty. -40 divides
  // evenly by 20, so the sign needs a check of its own.
  const std::string spoilt = Block({{20230612, 11, 10}, {20240614, 12, 11.5}});
  for (const int32_t bytes : {39, 41, 0, -40}) {
    SCOPED_TRACE(bytes);
    EXPECT_FALSE(Qn::Data::FillExdividendData(events, spoilt.data(), 2, bytes));
    // A refused block must leave the object as it was, which requires the length check to come
    // before the old events are dropped.
    ASSERT_EQ(events.count, 1);
    EXPECT_EQ(int32_t{events.records[0].date}, 20220610) << "the events held stay";
  }
  // Count and length are right here, so the null pointer alone causes the refusal.
  EXPECT_FALSE(Qn::Data::FillExdividendData(events, nullptr, 2, 40));
  EXPECT_FALSE(Qn::Data::FillExdividendData(events, spoilt.data(), 0, 0));
}

TEST_F(ExdividendTest, WithoutAHintFileNothingIsMerged) {
  ASSERT_TRUE(Fill(Block({{20220610, 10, 9.5}}), 1));
  // The failed merge leaves the events untouched, so the mark stays 0.
  EXPECT_FALSE(Qn::Data::MergeExdividendHints(events, 1000001)) << "the engine has not started";
  EXPECT_EQ(uint8_t{events.records[0].mark}, 0);
}

TEST(ExdividendFactorTest, TwoPositivePricesOrOne) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    const char* name;
    // The forward factor is reference over price before, 9.5 / 10 = 0.95, and the backward factor
    // is its inverse. If either price is not positive both factors are 1, which changes nothing
    // when multiplied. NaN ends up there too, since it never compares as greater than 0.
    double before, reference, forward, backward;
  } rows[] = {
      {"a dividend", 10, 9.5, 0.95, 10 / 9.5},
      {"price before 0", 0, 9.5, 1, 1},
      {"negative reference", 10, -1, 1, 1},
      {"no number", nan, 9.5, 1, 1},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ExdividendData event{};
    event.priceBefore = row.before;
    event.referencePrice = row.reference;
    EXPECT_DOUBLE_EQ(Qn::Data::ExdividendFactor(event, true), row.forward);
    EXPECT_DOUBLE_EQ(Qn::Data::ExdividendFactor(event, false), row.backward);
  }
}

}  // namespace
