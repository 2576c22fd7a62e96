#include "driver/engine/UpdateIndex.h"

#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include "driver/tests/LittleEndian.h"

namespace {

using namespace Qn::Drive::Engine;

// An index file of `count` entries, each of `fields` int32 values key, key+1,
// ... made from the entry's number, with the head's length and count as given.
std::string IndexFile(int32_t totalLength, int32_t count, int32_t version, int fields, int entries) {
  std::string bytes = Int32s({totalLength, count, version});
  for (int i = 0; i < entries; ++i)
    for (int f = 0; f < fields; ++f)
      bytes += Int32s({100 * (i + 1) + f});
  return bytes;
}

std::string WholeIndex(int fields, int entries) {
  return IndexFile(12 + 4 * fields * entries, entries, 9, fields, entries);
}

template <class Entry>
bool Parses(const std::string& bytes) {
  UpdateIndex<Entry> index;
  return UpdateIndex<Entry>::Parse(BytesOf(bytes), bytes.size(), index);
}

// Every kind of index takes the same rules with its own entry size.
template <class Entry>
void CheckLengthRules(const char* name) {
  SCOPED_TRACE(name);
  constexpr int fields = sizeof(Entry) / 4;
  const int whole = 12 + 4 * fields * 2;
  struct Case {
    const char* name;
    std::string bytes;
    bool valid;
  } cases[] = {
      {"two entries", WholeIndex(fields, 2), true},
      {"head only, count 0", WholeIndex(fields, 0), true},
      {"totalLength one more", IndexFile(whole + 1, 2, 9, fields, 2), false},
      {"totalLength one less", IndexFile(whole - 1, 2, 9, fields, 2), false},
      {"count one more", IndexFile(whole, 3, 9, fields, 2), false},
      {"count one less", IndexFile(whole, 1, 9, fields, 2), false},
      {"a stray byte after the entries", IndexFile(whole + 1, 2, 9, fields, 2) + "x", false},
      {"negative count", IndexFile(12 - 4 * fields, -1, 9, fields, 0), false},
      {"negative totalLength", IndexFile(-whole, 2, 9, fields, 2), false},
      // 12 + count x size wraps to 12 in 32 bits.
      {"count that wraps", IndexFile(12, int32_t{1} << (32 - std::countr_zero(sizeof(Entry))), 9, fields, 0), false},
      {"shorter than a head", WholeIndex(fields, 0).substr(0, 11), false},
      {"empty", std::string(), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Parses<Entry>(c.bytes), c.valid);
  }
}

TEST(UpdateIndexTest, EveryIndexIsTakenWholeOrNotAtAll) {
  CheckLengthRules<ExIndexEntry>("exindex.dat");
  CheckLengthRules<KindIndexEntry>("per-kind index");
  CheckLengthRules<KLineIndexEntry>("Kindex.dat");
  CheckLengthRules<XmlIndexEntry>("xml.dat");
  CheckLengthRules<MenuIndexEntry>("menu index");
  CheckLengthRules<PFIndexEntry>("PFIndex.dat");
  CheckLengthRules<TabUpdateIndexEntry>("TabUpdateIndex.dat");
  CheckLengthRules<TableIndexEntry>("table index");
}

TEST(UpdateIndexTest, EntriesAreFoundByTheirKeyAndTheFirstOfARepeatedKeyWins) {
  // Per-kind index: id 5 twice, then id 6.
  const std::string bytes = Int32s({12 + 48, 3, 41}) + Int32s({5, 1, 2, 3}) + Int32s({5, 9, 9, 9}) +
                            Int32s({6, 4, 5, 6});
  UpdateIndex<KindIndexEntry> index;
  ASSERT_TRUE(UpdateIndex<KindIndexEntry>::Parse(BytesOf(bytes), bytes.size(), index));
  EXPECT_EQ(index.Version(), 41);
  EXPECT_EQ(index.Count(), 2u);
  const KindIndexEntry* five = index.Find(5);
  ASSERT_NE(five, nullptr);
  EXPECT_EQ(five->version, 1);
  EXPECT_EQ(five->revision, 2);
  EXPECT_EQ(five->structId, 3);
  EXPECT_EQ(index.Find(7), nullptr);

  // The table index is keyed by its third field, the file id.
  const std::string table = Int32s({12 + 28, 1, 3}) + Int32s({10, 11, 30001, 13, 14, 15, 16});
  UpdateIndex<TableIndexEntry> tables;
  ASSERT_TRUE(UpdateIndex<TableIndexEntry>::Parse(BytesOf(table), table.size(), tables));
  ASSERT_NE(tables.Find(30001), nullptr);
  EXPECT_EQ(tables.Find(30001)->e4, 14);
}

TEST(UpdateIndexTest, AnInvalidIndexLeavesTheHeldOneAsItWas) {
  const std::string good = Int32s({20, 1, 7}) + Int32s({30007, 3});
  UpdateIndex<ExIndexEntry> index;
  ASSERT_TRUE(UpdateIndex<ExIndexEntry>::Parse(BytesOf(good), good.size(), index));
  const std::string bad = Int32s({21, 1, 8}) + Int32s({30008, 4}) + "x";
  EXPECT_FALSE(UpdateIndex<ExIndexEntry>::Parse(BytesOf(bad), bad.size(), index));
  EXPECT_EQ(index.Version(), 7);
  ASSERT_NE(index.Find(30007), nullptr);
  EXPECT_EQ(index.Find(30008), nullptr);
  index.Clear();
  EXPECT_EQ(index.Version(), 0);
  EXPECT_EQ(index.Count(), 0u);
}

TEST(UpdateIndexTest, EveryEntryIsVisitedInFileOrderRepeatsIncluded) {
  // The PF index feeds two maps; the second one needs the entries the first drops.
  const std::string bytes = Int32s({36, 2, 5}) + Int32s({1, 30001, 7}) + Int32s({1, 30002, 8});
  std::vector<int32_t> files;
  int32_t version = 0;
  ASSERT_TRUE(ForEachIndexEntry<PFIndexEntry>(BytesOf(bytes), bytes.size(), version,
                                              [&](const PFIndexEntry& entry) { files.push_back(entry.fileId); }));
  EXPECT_EQ(version, 5);
  EXPECT_EQ(files, (std::vector<int32_t>{30001, 30002}));
}

TEST(UpdateIndexTest, AnIntradayIndexIsAWholeNumberOfDates) {
  struct Case {
    const char* name;
    std::string bytes;
    bool valid;
  } cases[] = {
      {"two dates", Int32s({20120507, 20120508}), true},
      {"one date", Int32s({20120507}), true},
      {"empty", std::string(), false},
      {"a broken date", Int32s({20120507}) + "xx", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<int32_t> dates{1};
    EXPECT_EQ(ParseIntradayIndex(BytesOf(c.bytes), c.bytes.size(), dates), c.valid);
    if (c.valid)
      EXPECT_EQ(dates.size(), c.bytes.size() / 4);
    else
      EXPECT_EQ(dates, std::vector<int32_t>{1});
  }
}

}  // namespace
