// The demo bonds' basic facts: the record read back at the offsets the
// terminal reads, the file of the three bonds and the ini key naming it.
#include "services/DemoBondInfo.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/base/tests/TempFolder.h"
#include "services/DataFormats.h"
#include "services/DemoSecurityRecords.h"
#include "services/ExFileTree.h"
#include "services/FileStore.h"
#include "services/tests/Bytes.h"

namespace {

using namespace Qn::Services;

// Checks the bond encoder against a hand-made record, then the demo universe's bonds field by
// field, then the files written from them into a temporary folder. The second test builds its
// expected bytes with the same encoder, so a wrong offset would stand on both sides of its
// comparison. Only the first test, which reads literal offsets, would notice it.
TEST(DemoBondInfoTest, TheRecordLayout) {
  const std::string bytes = EncodeBondNewInfo({7, 5e8, 5, 20240101, 20241231, 6, 100, 97.5});
  ASSERT_EQ(bytes.size(), 136u);
  EXPECT_EQ(At<int32_t>(bytes, 0), 7);
  EXPECT_EQ(At<double>(bytes, 64), 5e8);
  EXPECT_EQ(At<int32_t>(bytes, 88), 5);
  EXPECT_EQ(At<int32_t>(bytes, 92), 20240101);
  EXPECT_EQ(At<int32_t>(bytes, 96), 20241231);
  EXPECT_EQ(At<int32_t>(bytes, 100), 20240101) << "listed on the value date";
  EXPECT_EQ(At<int32_t>(bytes, 104), 6);
  EXPECT_EQ(At<double>(bytes, 108), 100.0);
  EXPECT_EQ(At<double>(bytes, 124), 97.5);
  EXPECT_EQ(At<int32_t>(bytes, 132), 20240101) << "issued on the value date";
  // The fields without a known meaning stay zero.
  const std::pair<size_t, size_t> unknown[] = {{4, 60}, {72, 16}, {116, 8}};
  // Together with the fields read above, these ranges cover the 136 bytes without a gap: 4+60=64,
  // 72+16=88 and 116+8=124 are where the next known fields begin.
  for (const auto& [from, size] : unknown)
    EXPECT_EQ(bytes.substr(from, size), std::string(size, '\0')) << from;
}

TEST(DemoBondInfoTest, TheThreeBondsInIdOrderInTheFileTheIniNames) {
  const DemoUniverse universe = MakeDemoUniverse();
  const std::vector<DemoBondInfo> infos = DemoBondInfos(universe);
  const struct {
    int32_t id, kind, valueDate, maturity, months;
    double issuePrice;
  } expected[] = {{3000001, 1, 20200315, 20300315, 12, 100},
                  {3000002, 1, 20200831, 20250831, 6, 100},
                  {3000003, kDiscountInterestKind, 20240101, 20241231, 0, 97.5}};
  // Must stop the test on a mismatch, because the loop indexes expected by the position in infos.
  ASSERT_EQ(infos.size(), std::size(expected));
  for (size_t i = 0; i < infos.size(); ++i) {
    SCOPED_TRACE(expected[i].id);
    EXPECT_EQ(infos[i].id, expected[i].id);
    EXPECT_EQ(infos[i].interestKind, expected[i].kind);
    EXPECT_EQ(infos[i].valueDate, expected[i].valueDate);
    EXPECT_EQ(infos[i].maturityDate, expected[i].maturity);
    EXPECT_EQ(infos[i].couponMonths, expected[i].months);
    EXPECT_EQ(infos[i].parValue, 100.0);
    EXPECT_EQ(infos[i].issuePrice, expected[i].issuePrice);
    EXPECT_GT(infos[i].amount, 0.0);
  }

  TempFolder temp;
  std::string error;
  ASSERT_TRUE(WriteDemoBondInfos(universe, temp.Linux("data"), error)) << error;
  ASSERT_TRUE(WriteDemoSecurityRecords(universe, temp.Linux("data"), error)) << error;
  const auto file = ExFileTree(temp.Linux("data")).Read(kBigFileFolder, kBondNewInfoFileId);
  ASSERT_TRUE(file);
  std::string records;
  for (const DemoBondInfo& info : infos)
    records += EncodeBondNewInfo(info);
  // Comparing the whole rest of the file also catches a surplus record, another order or trailing
  // bytes.
  EXPECT_EQ(file->content.substr(kExFileHeadSize), records);
  const auto ini = ReadWholeFile(std::filesystem::path(temp.Linux("data")) / kExFileIniFile);
  ASSERT_TRUE(ini);
  // The line breaks on both sides make this match a whole line, so a longer key ending in the same
  // name, or an id with further digits, does not pass.
  EXPECT_NE(ini->find("\r\nbond_new_info=" + std::to_string(kBondNewInfoFileId) + "\r\n"), std::string::npos);
}

}  // namespace
