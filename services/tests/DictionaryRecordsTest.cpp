// The dictionary encoders the code tables, the interest table and the
// reference lists are tested against, byte by byte, and the demo's files.
#include <gtest/gtest.h>

#include <set>

#include "services/DataFormats.h"
#include "services/DemoDictionary.h"
#include "services/tests/Bytes.h"

namespace {

using namespace Qn::Services;

TEST(DictionaryRecordsTest, RecordLayouts) {
  const std::string name = EncodeCodeName(0x01020304, "年报");
  ASSERT_EQ(name.size(), kCodeNameRecordSize);
  // The id is little-endian and the name is in GBK, two bytes a character, followed by a zero.
  EXPECT_EQ(name.substr(0, 9), Bytes({4, 3, 2, 1, 0xC4, 0xEA, 0xB1, 0xA8, 0}));
  EXPECT_EQ(name.back(), '\0');
  // One character more than fits: the 201st is dropped.
  const std::string full = EncodeCodeName(1, std::string(201, 'A'));
  ASSERT_EQ(full.size(), kCodeNameRecordSize);
  EXPECT_EQ(full.substr(4), std::string(200, 'A')) << "a long name fills the field without a terminator";

  EXPECT_EQ(EncodeIdValue(7, -1), Bytes({7, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(EncodeId(0x0A0B0C0D), Bytes({0x0D, 0x0C, 0x0B, 0x0A}));

  // The fields are packed without alignment: 34 zero bytes, three int32 values at 34, 38 and 42,
  // eight zero bytes, then two doubles at 54 and 62.
  const std::string rate = EncodeInterestRecord({3, 8, 20240102, 1.0, 2.0});
  ASSERT_EQ(rate.size(), kInterestRecordSize);
  EXPECT_EQ(rate.substr(0, 34), std::string(34, '\0'));
  EXPECT_EQ(GetInt32(rate, 34), 3);
  EXPECT_EQ(GetInt32(rate, 38), 8);
  EXPECT_EQ(GetInt32(rate, 42), 20240102);
  EXPECT_EQ(rate.substr(46, 8), std::string(8, '\0'));
  // 1.0 as a little-endian double, its sign and exponent bytes last.
  EXPECT_EQ(rate.substr(54, 8), Bytes({0, 0, 0, 0, 0, 0, 0xF0, 0x3F}));
  EXPECT_EQ(rate.substr(62, 8), Bytes({0, 0, 0, 0, 0, 0, 0, 0x40}));
}

TEST(DictionaryRecordsTest, DemoTablesHaveOneShapeAndTheNamedCases) {
  std::set<int32_t> numbers;
  bool longName = false, paddedName = false;
  for (const CodeTable& table : DemoCodeTables(MakeDemoUniverse())) {
    SCOPED_TRACE(table.number);
    EXPECT_TRUE(numbers.insert(table.number).second) << "one file a number";
    // The two flags must differ, so exactly one of the lists is filled; a table with both or with
    // neither fails.
    EXPECT_NE(table.names.empty(), table.values.empty()) << "names or values";
    for (const auto& [id, name] : table.names) {
      // Both cases are gathered over all the tables, so it is enough that one name somewhere shows
      // each.
      longName = longName || name.size() >= kCodeNameSize;
      // The empty check comes first because front() and back() need at least one character.
      paddedName = paddedName || (!name.empty() && (name.front() == ' ' || name.back() == ' '));
    }
  }
  EXPECT_TRUE(longName && paddedName);
  EXPECT_TRUE(numbers.count(74) && numbers.count(41) && numbers.count(29) && numbers.count(31) && numbers.count(59));
}

}  // namespace
