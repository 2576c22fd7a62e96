#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "data/dictionary/MenuItemMapData.h"
#include "data/tests/DataFileSupport.h"
#include "data/tests/RecordBytes.h"
#include "platform/base/FileContent.h"
#include "platform/base/PathConvert.h"
#include "profile/SystemPath.h"
#include "services/DemoMenuPages.h"

namespace {

using Qn::Data::MenuItemMapData;

std::string Int32Records(const std::vector<std::vector<int32_t>>& records) {
  RecordBytes bytes;
  for (const auto& record : records)
    for (const int32_t field : record) bytes.I32(field);
  return bytes.bytes;
}

class MenuItemMapDataTest : public DataFileTest {
 protected:
  void SetUp() override {
    DataFileTest::SetUp();
    map->Reset();
  }
  void TearDown() override {
    std::filesystem::remove(ToLinuxPath(Path()));
    map->Reset();
    DataFileTest::TearDown();
  }
  static CString Path() { return Qn::Core::SystemPath::GetInstance()->GetSystemDataPath() + u"\\Menu_Item_Map.dat"; }
  static void Install(const std::string& bytes) { ASSERT_TRUE(ReplaceFileContent(Path(), bytes.data(), bytes.size())); }

  MenuItemMapData* map = MenuItemMapData::GetInstance();
};

}  // namespace

TEST_F(MenuItemMapDataTest, AnswersFromTheStandInsMapFile) {
  std::string error;
  ASSERT_TRUE(Qn::Services::WriteDemoMenuPages(Qn::Services::MakeDemoUniverse(), temp.Linux("served"), error))
      << error;
  Install(temp.ReadFile(std::string("served/") + Qn::Services::kMenuItemMapFile));
  std::vector<int> indicators;
  ASSERT_TRUE(map->GetIndicatorByMenuItemId(indicators, Qn::Services::kSecurityPageMenuItem));
  EXPECT_EQ(indicators, (std::vector<int>{30000042, 30001085, 30000042}));
  EXPECT_EQ(map->GetFirstIndicatorIdByMenuItemId(Qn::Services::kSecurityPageMenuItem), 30000042);
  EXPECT_EQ(map->GetOrderIdInXml(Qn::Services::kSecurityPageMenuItem, 30000042), 2);  // the first record's order
  EXPECT_EQ(map->GetOrderIdInXml(Qn::Services::kInstitutionPageMenuItem, 30300146), 1);
  EXPECT_EQ(map->GetOrderIdInXml(Qn::Services::kInstitutionPageMenuItem, 30000042), -1);
}

TEST_F(MenuItemMapDataTest, ReadsWholeRecordsInFileOrder) {
  const int m = 7001;
  // 25 bytes: two records and one byte of a third.
  Install(Int32Records({{m, 5, 2}, {m, 7, 1}}) + "\x01");
  std::vector<int> indicators{99};
  ASSERT_TRUE(map->GetIndicatorByMenuItemId(indicators, m));
  EXPECT_EQ(indicators, (std::vector<int>{5, 7}));
  EXPECT_EQ(map->GetFirstIndicatorIdByMenuItemId(m), 5);
  EXPECT_EQ(map->GetOrderIdInXml(m, 7), 1);
  ASSERT_TRUE(map->GetIndicatorByMenuItemId(indicators, 7002));
  EXPECT_TRUE(indicators.empty());
  EXPECT_EQ(map->GetFirstIndicatorIdByMenuItemId(7002), -1);
}

TEST_F(MenuItemMapDataTest, AFileWithoutAWholeRecordAnswersNothing) {
  struct Case {
    const char* row;
    bool present;
    std::string bytes;
  };
  const Case cases[] = {{"missing", false, ""}, {"empty", true, ""}, {"eleven bytes", true, std::string(11, '\1')}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    std::filesystem::remove(ToLinuxPath(Path()));
    if (c.present) Install(c.bytes);
    map->Reset();
    std::vector<int> indicators{99};
    EXPECT_FALSE(map->GetIndicatorByMenuItemId(indicators, 1));
    EXPECT_EQ(indicators, std::vector<int>{99});
    EXPECT_EQ(map->GetFirstIndicatorIdByMenuItemId(1), -1);
    EXPECT_EQ(map->GetOrderIdInXml(1, 1), -1);
  }
  Install(Int32Records({{1, 2, 3}}));  // a failed load is tried again at the next query, without Reset
  EXPECT_EQ(map->GetOrderIdInXml(1, 2), 3);
}

TEST_F(MenuItemMapDataTest, ReadsAChangedFileOnlyAfterReset) {
  Install(Int32Records({{1, 2, 3}}));
  EXPECT_EQ(map->GetFirstIndicatorIdByMenuItemId(1), 2);
  Install(Int32Records({{1, 4, 5}}));
  EXPECT_EQ(map->GetFirstIndicatorIdByMenuItemId(1), 2);
  EXPECT_TRUE(map->Reset());
  EXPECT_EQ(map->GetFirstIndicatorIdByMenuItemId(1), 4);
  EXPECT_EQ(map->GetOrderIdInXml(1, 4), 5);
}
