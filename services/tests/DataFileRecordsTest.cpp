// The record encoders the data-file objects are tested against, byte by
// byte, and the demo universe's object kinds.
#include <gtest/gtest.h>

#include "services/DataFileRecords.h"
#include "services/DataFormats.h"
#include "services/DemoDataFiles.h"
#include "services/tests/Bytes.h"

namespace {

using namespace Qn::Services;

TEST(DataFileRecordsTest, RecordLayouts) {
  // Strings carry a 4-byte length that counts encoded bytes and not characters: the single Chinese
  // character takes two bytes in CP936, hence the 2 before it.
  EXPECT_EQ(EncodeHaltRecord({1, 2, 3, 4, "ab", "停"}),
            Bytes({1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 4, 0, 0, 0, 2, 0, 0, 0, 'a', 'b', 2, 0, 0, 0, 0xCD, 0xA3}));
  EXPECT_EQ(EncodeSharedBlock(7, 1, "xyzw"), Bytes({7, 0, 0, 0, 1, 0, 0, 0, 'x', 'y', 'z', 'w'}));
  EXPECT_EQ(EncodeShareRatioRecord({0x01020304, 1.0f}), Bytes({4, 3, 2, 1, 0, 0, 0x80, 0x3F}));
  const std::string nav = EncodeNavRecord({20240102, 1.0, 2.0});
  ASSERT_EQ(nav.size(), kNavRecordSize);
  // The first double follows the 4-byte date directly, without alignment padding; the two doubles
  // end at 20, where four zero bytes close the record.
  EXPECT_EQ(nav.substr(4, 8), Bytes({0, 0, 0, 0, 0, 0, 0xF0, 0x3F}));
  EXPECT_EQ(nav.substr(20), Bytes({0, 0, 0, 0}));

  const std::string kind = EncodeObjectKind({3, "机构", 10, 20, 30});
  ASSERT_EQ(kind.size(), kObjectKindRecordSize);
  // The name starts at 4 and ends with a zero byte, while the numbers start at 304, which leaves
  // 300 bytes for it.
  EXPECT_EQ(kind.substr(4, 5), Bytes({0xBB, 0xFA, 0xB9, 0xB9, 0}));
  EXPECT_EQ(GetInt32(kind, 304), 10);
  EXPECT_EQ(GetInt32(kind, 308), 20);
  EXPECT_EQ(GetInt32(kind, 312), 30);
  EXPECT_EQ(ToCp936("a😀b"), "a?b") << "a character CP936 lacks";
}

TEST(DataFileRecordsTest, DemoKindsAreNumberedWithoutGapsAndCoverTheUniverse) {
  const std::vector<ObjectKind> kinds = DemoObjectKinds();
  // The numbering has to match the position, since the checks below pick kinds 1 and 9 by index.
  for (size_t i = 0; i < kinds.size(); ++i)
    EXPECT_EQ(kinds[i].kind, static_cast<int32_t>(i + 1));
  for (const DemoSecurity& security : MakeDemoUniverse().securities) {
    SCOPED_TRACE(security.id);
    EXPECT_TRUE(kinds[0].lowest <= security.id && security.id <= kinds[0].highest);
  }
  // Kind 9 must span these market ids, both ends of its range included.
  for (const int32_t market : {40030116, 40030115, 40030057, 40039999}) {
    SCOPED_TRACE(market);
    EXPECT_TRUE(kinds[8].lowest <= market && market <= kinds[8].highest);
  }
}

}  // namespace
