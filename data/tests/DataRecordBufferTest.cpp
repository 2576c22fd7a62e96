// The record buffer: copies in, slots that never move, Clear keeping the
// records, and one thread filling while another reads.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "data/datafile/DataRecordBuffer.h"

namespace {

struct Cookie {
  int32_t date;
  char text[28];
};

using Qn::Data::DataRecordBuffer;

TEST(DataRecordBufferTest, GrowthKeepsRecordsInPlace) {
  DataRecordBuffer<Cookie> buffer;
  const Cookie three[] = {{1, "a"}, {2, "b"}, {3, "c"}};
  EXPECT_TRUE(buffer.AddRange(3, three));
  EXPECT_EQ(buffer.GetCount(), 3);
  // The address of the first record is kept here and compared again after growth and after Clear.
  Cookie* first = buffer.GetAt(0);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    ASSERT_NE(buffer.GetAt(i), nullptr);
    EXPECT_EQ(buffer.GetAt(i)->date, three[i].date);
    EXPECT_STREQ(buffer.GetAt(i)->text, three[i].text);
    EXPECT_NE(buffer.GetAt(i), &three[i]) << "a copy";
  }
  EXPECT_EQ(buffer.GetAt(3), nullptr);
  EXPECT_EQ(buffer.GetAt(-1), nullptr);

  // Three records are already in, so 97 more make 100, and index 99 holds date 100.
  for (int32_t date = 4; date <= 100; ++date)
    EXPECT_TRUE(buffer.Add({date, "more"}));
  EXPECT_EQ(buffer.GetAt(0), first) << "growing moves no record";
  EXPECT_EQ(buffer.GetAt(99)->date, 100);

  buffer.Clear();
  // Clear sets the count back, so index 0 is out of range although its memory remains. The next
  // Add fills that same slot.
  EXPECT_EQ(buffer.GetAt(0), nullptr);
  EXPECT_TRUE(buffer.Add({7, "again"}));
  EXPECT_EQ(buffer.GetAt(0), first) << "Clear keeps the records for reuse";
  EXPECT_EQ(buffer.GetAt(0)->date, 7);

  buffer.FreeAll();
  EXPECT_EQ(buffer.GetCount(), 0);
  EXPECT_EQ(buffer.GetAt(0), nullptr);
  // An empty range succeeds and adds nothing, while a null source with a count of 1 is refused.
  // Neither changes the count.
  EXPECT_TRUE(buffer.AddRange(0, three));
  EXPECT_FALSE(buffer.AddRange(1, nullptr));
  EXPECT_EQ(buffer.GetCount(), 0);
}

TEST(DataRecordBufferTest, OneThreadFillsWhileAnotherReads) {
  DataRecordBuffer<Cookie> buffer;
  constexpr int32_t kRecords = 5000;
  std::thread filler([&] {
    for (int32_t date = 0; date < kRecords; ++date)
      buffer.Add({date, "x"});
  });
  int32_t seen = 0;
  // The reader takes the count and then reads only below it, without a lock of its own. That works
  // only if a record is completely written before the count includes it, and if growth moves no
  // record.
  while (seen < kRecords) {
    const int32_t count = buffer.GetCount();
    // The position carries over between rounds, so each record is checked once and the loop ends
    // at 5000.
    for (; seen < count; ++seen)
      ASSERT_EQ(buffer.GetAt(seen)->date, seen);
    std::this_thread::yield();
  }
  filler.join();
}

}  // namespace
