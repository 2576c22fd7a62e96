/*
 * Checks where the program's configuration and template folders lie, and how config.ini is read
 * and written. The folder tests build their own layout inside a temporary folder, while the
 * configuration tests use the process-wide one and delete its Config folder before and after each
 * case. Values are written and read back through the same entries, which carry section, key and
 * default.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "driver/tests/EngineHome.h"
#include "formula/config/CalcConfig.h"
#include "formula/config/CfgManager.h"
#include "formula/config/FileSyn.h"
#include "platform/base/tests/TempFolder.h"

namespace {

// A folder layout built by the test rather than the process-wide one.
class LocalCfgManager : public CfgManager {
 public:
  LocalCfgManager(const CString& exeFolder, const CString& templates) : CfgManager(exeFolder, templates) {}
};

TEST(CfgManagerTest, FoldersLieUnderTheProgramAndTheUserTemplates) {
  TempFolder folder;
  const CString program = folder.Windows(u"");
  const LocalCfgManager cfg(program, folder.Windows(u"Users\\demo\\StatTemplate"));
  EXPECT_EQ(cfg.GetFundIndicatorPath(), program + u"Config\\Report\\Fund\\");
  EXPECT_EQ(cfg.GetCommonIndicatorPath(), program + u"Config\\Report\\Common\\");
  EXPECT_EQ(cfg.GetStockIndicatorPath(), program + u"Config\\Report\\Stock\\");
  EXPECT_EQ(cfg.GetExportTemplatePath(), folder.Windows(u"Users\\demo\\StatTemplate\\Export"));
  EXPECT_EQ(cfg.GetFilterTemplatePath(), folder.Windows(u"Users\\demo\\StatTemplate\\Filter"));
  // The test makes no folder itself, so this one was created while the layout was set up or asked
  // for its paths.
  EXPECT_TRUE(std::filesystem::is_directory(folder.Linux("Users/demo/StatTemplate/Filter")));
}

TEST(CfgManagerTest, TemplateFoldersThatCannotBeMadeFallBackToTheProgramFolder) {
  TempFolder folder;
  // A plain file takes the name of the parent folder, so no directory can be created beneath it.
  folder.WriteFile("blocked", "a file where a folder should go");
  const CString program = folder.Windows(u"");
  const LocalCfgManager cfg(program, folder.Windows(u"blocked\\StatTemplate"));
  // The fallback is the program folder itself, without an Export or Filter folder below it.
  EXPECT_EQ(cfg.GetExportTemplatePath(), program);
  EXPECT_EQ(cfg.GetFilterTemplatePath(), program);
}

// The process-wide folders lie in the tests' program folder; each case
// starts without config.ini.
class CalcConfigTest : public testing::Test {
 protected:
  void SetUp() override {
    EngineHome();
    // Removes the whole folder, so that a value written by an earlier case cannot pass for a
    // default.
    std::filesystem::remove_all(EngineHome().Linux("Config"));
  }
  void TearDown() override { std::filesystem::remove_all(EngineHome().Linux("Config")); }
};

TEST_F(CalcConfigTest, AMissingFileGivesTheDefaultsAndTheFirstWriteCreatesIt) {
  EXPECT_EQ(CalcConfigPath(), EngineHome().Windows(u"Config\\Report\\Common\\config.ini"));
  EXPECT_EQ(ReadCalcConfig(kCalcServiceAddress), CString(u"http://127.0.0.1/DIZozEvadivu/WebHandler.ashx"));
  EXPECT_EQ(ReadCalcConfig(kServiceListAddress), CString(u"http://127.0.0.1/XGGetServiceFile/GetACL.ashx"));
  const struct {
    CalcConfigInt entry;
    int value;
  } defaults[] = {{kResultStoreSwitch, 1}, {kResultStoreMax, 65535}, {kTipReport, 0},    {kTipFilter, 0},
                  {kExcelFormat, 1},       {kFiscalStand, 0},        {kLatestDate, 0}};
  for (const auto& row : defaults) {
    // Prints the key's address, since a char16_t string has no readable stream output; the row is
    // identified by its expected value.
    SCOPED_TRACE(testing::Message() << static_cast<const void*>(row.entry.key));
    EXPECT_EQ(ReadCalcConfig(row.entry), row.value);
  }

  // The folder is made first, which leaves config.ini itself for the first write to create.
  std::filesystem::create_directories(EngineHome().Linux("Config/Report/Common"));
  ASSERT_TRUE(WriteCalcConfig(kTipFilter, 1));
  ASSERT_TRUE(WriteCalcConfig(kCalcServiceAddress, u"http://127.0.0.1:8421/DIZozEvadivu/WebHandler.ashx"));
  EXPECT_TRUE(std::filesystem::exists(EngineHome().Linux("Config/Report/Common/config.ini")));
  EXPECT_EQ(ReadCalcConfig(kTipFilter), 1);
  // Writing one key must leave the others at their defaults, even though the file now exists.
  EXPECT_EQ(ReadCalcConfig(kTipReport), 0);
  EXPECT_EQ(ReadCalcConfig(kCalcServiceAddress), CString(u"http://127.0.0.1:8421/DIZozEvadivu/WebHandler.ashx"));
}

TEST_F(CalcConfigTest, LongValuesAreCutAndNumbersReadAsLeadingIntegers) {
  std::filesystem::create_directories(EngineHome().Linux("Config/Report/Common"));
  // 17 characters and 300 more make 317, of which a read returns the first 255.
  const CString longAddress = CString(u"http://127.0.0.1/") + CString(u'x', 300);
  ASSERT_TRUE(WriteCalcConfig(kCalcServiceAddress, longAddress));
  EXPECT_EQ(ReadCalcConfig(kCalcServiceAddress), longAddress.Left(255));
  // Writes text under the key of a number, which the int entry would not allow; the empty third
  // field is only the default and plays no part in writing.
  ASSERT_TRUE(WriteCalcConfig(CalcConfigText{kResultStoreMax.section, kResultStoreMax.key, u""}, u"12ab"));
  EXPECT_EQ(ReadCalcConfig(kResultStoreMax), 12);
  ASSERT_TRUE(WriteCalcConfig(CalcConfigText{kResultStoreMax.section, kResultStoreMax.key, u""}, u"ab"));
  // The key is present, so text without digits reads as 0 and not as the default 65535.
  EXPECT_EQ(ReadCalcConfig(kResultStoreMax), 0);
}

TEST_F(CalcConfigTest, PublishedDatesStartEmptyWhateverTheFileRecords) {
  std::filesystem::create_directories(EngineHome().Linux("Config/Report/Common"));
  ASSERT_TRUE(WriteCalcConfig(kLatestDate, 20241231));
  ASSERT_TRUE(WriteCalcConfig(kFiscalStand, 20240930));
  // The dates just written must not show up here: they stay 0 until they are published during the
  // run.
  const FileSyn* syn = FileSyn::GetInstance();
  EXPECT_EQ(syn->latestDate, 0);
  EXPECT_EQ(syn->fiscalStand, 0);
  EXPECT_EQ(syn->fiscalBonus + syn->fiscalForecast + syn->fiscalPerformanceCast + syn->fiscalExpress, 0);
  EXPECT_TRUE(syn->ServerAddress().IsEmpty());
}

}  // namespace
