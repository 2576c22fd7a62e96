// The calculation configuration the stand-in writes into a terminal's
// program folder (what scripts/run.sh leaves there), read by the terminal's
// own readers at the paths the folders name.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "business/tests/MessageRecorder.h"
#include "driver/tests/EngineHome.h"
#include "formula/config/CalcConfig.h"
#include "formula/config/CfgManager.h"
#include "formula/indparam/Ind_Param.h"
#include "formula/param/CalParamManager.h"
#include "formula/sample/IndSample.h"
#include "formula/tests/CalcFolderDictionaries.h"
#include "services/CalcConfigFiles.h"

namespace {

// Each test calls Write first and only then builds the readers. They take no arguments and have no
// separate load call, so the files must already be in place when their constructors run. The
// MessageRecorder is made before the readers, so that it also catches what they report while
// loading.
class StandInCalcConfigTest : public testing::Test {
 protected:
  // The ASSERT inside this helper returns from the helper alone: a failed write marks the test as
  // failed, but the caller goes on to its next line. One test may call it several times, each call
  // writing the configuration for another fault.
  void Write(Qn::Services::CalcConfigFault fault) {
    std::string error;
    ASSERT_TRUE(Qn::Services::WriteCalcConfigFiles(EngineHome().Linux(""), "http://127.0.0.1:8421",
                                                   Qn::Services::MakeDemoUniverse(), error, fault))
        << error;
  }
  // Removes the whole tree, so that a faulty set of files does not reach the next test. remove_all
  // takes a missing folder as nothing to remove.
  void TearDown() override { std::filesystem::remove_all(EngineHome().Linux("Config")); }
};

TEST_F(StandInCalcConfigTest, TheReadersTakeEveryFileWithoutAMessage) {
  Write(Qn::Services::CalcConfigFault::kNone);
  MessageRecorder messages;
  const FolderParamDictionary dictionary;
  const FolderSampleList samples;
  const FolderIndicators indicators;
  EXPECT_TRUE(messages.texts.empty());

  // Every indicator's parameters are a structure of the dictionary, and the
  // ready-made templates name indicators of the catalogue.
  ASSERT_GT(indicators.GetIndCount(), 0);
  // Type 0 passes without a lookup. Every other type must have at least one parameter in the
  // dictionary.
  for (const auto& [id, indicator] : indicators.GetIndicators()) {
    SCOPED_TRACE(id);
    const int structId = indicator->GetParamStructType();
    EXPECT_TRUE(structId == 0 || dictionary.GetParamCount(structId) > 0);
  }
  for (const char16_t* name : {u"filterTemplate.xml", u"reportTemplate.xml"}) {
    SCOPED_TRACE(ToUtf8(name));
    std::vector<Ind_Param*> sets;
    CString condition;
    // The loader turns each stored id into an indicator through the lambda, so the catalogue must
    // outlive the call. The sets come back as raw pointers, which the loop below deletes.
    EXPECT_TRUE(Ind_Param::LoadIndParamArrayXML(CfgManager::GetInstance()->GetCommonIndicatorPath() + name, sets,
                                                condition,
                                                [&](int id) { return indicators.GetIndicatorInfo(id); }));
    EXPECT_FALSE(sets.empty());
    for (Ind_Param* set : sets) {
      // EXPECT rather than ASSERT, so that the delete below still runs after a mismatch.
      EXPECT_NE(set->indicator, nullptr);
      delete set;
    }
  }

  // Every structure 1 to 58 names business types the dictionary knows.
  for (int structId = 1; structId <= 58; ++structId) {
    SCOPED_TRACE(structId);
    ASSERT_GT(dictionary.GetParamCount(structId), 0);
    // Parameter indexes start at 1, so the count itself is the last valid index.
    for (int index = 1; index <= dictionary.GetParamCount(structId); ++index) {
      ASSERT_NE(dictionary.GetBusinessTypePtr(structId, index), nullptr);
      EXPECT_FALSE(dictionary.GetBusinessTypeName(structId, index).IsEmpty());
    }
  }
  // The number just past the range reads as a structure without parameters.
  EXPECT_EQ(dictionary.GetParamCount(59), 0);

  int funds = 0;
  for (const auto& security : Qn::Services::MakeDemoUniverse().securities) {
    // Only funds are expected in the sample list. The comparison of the counts after the loop
    // would show a sample too many, which the lookups by id cannot.
    if (!Qn::Services::IsFund(security)) continue;
    ++funds;
    const IndSample* sample = samples.GetSampleById(security.id);
    ASSERT_NE(sample, nullptr) << security.id;
    // A find result of 0 means that the sample's code opens the universe's code; the latter may go
    // on after it.
    EXPECT_EQ(std::string(security.code).find(ToUtf8(sample->GetCode().View())), 0u);
    EXPECT_FALSE(sample->GetName().IsEmpty());
  }
  EXPECT_EQ(samples.GetCount(), funds);

  EXPECT_EQ(ReadCalcConfig(kCalcServiceAddress), CString(u"http://127.0.0.1:8421/DIZozEvadivu/WebHandler.ashx"));
  EXPECT_EQ(ReadCalcConfig(kServiceListAddress), CString(u"http://127.0.0.1:8421/XGGetServiceFile/GetACL.ashx"));
  EXPECT_EQ(ReadCalcConfig(kResultStoreSwitch), 1);
}

TEST_F(StandInCalcConfigTest, FaultyFilesAreToldOnceAndKeepWhatWasRead) {
  using Qn::Services::CalcConfigFault;
  {
    Write(CalcConfigFault::kNoRoot);
    MessageRecorder messages;
    const FolderParamDictionary dictionary;
    const FolderSampleList samples;
    // Both readers meet files without a root, yet exactly one message is expected, and both stay
    // empty.
    EXPECT_EQ(messages.texts, std::vector<std::string>{"读取指标参数文件失败!"});
    EXPECT_EQ(dictionary.GetParamCount(1), 0);
    EXPECT_EQ(samples.GetCount(), 0);
  }
  // Structure 9 is a date and the price adjustment (business type 12).
  Write(CalcConfigFault::kNoTypeName);
  {
    MessageRecorder messages;
    const FolderParamDictionary dictionary;
    EXPECT_TRUE(messages.texts.empty());
    // The type number survives the missing name, and the neighbouring parameter 1 keeps its own
    // name.
    EXPECT_EQ(dictionary.GetBusinessType(9, 2), 12);
    EXPECT_TRUE(dictionary.GetBusinessTypeName(9, 2).IsEmpty());
    EXPECT_FALSE(dictionary.GetBusinessTypeName(9, 1).IsEmpty());
  }
  Write(CalcConfigFault::kRepeatedIds);
  {
    MessageRecorder messages;
    const FolderParamDictionary dictionary;
    const FolderSampleList samples;
    EXPECT_TRUE(messages.texts.empty());
    EXPECT_EQ(dictionary.GetParamCount(2), 2);
    EXPECT_EQ(dictionary.GetBusinessTypeName(9, 2), CString(u"复权方式"));
    // Looking up the id of row 0 must lead back to row 0, not to a later row with the same id.
    EXPECT_EQ(samples.GetRowById(samples.GetSecurity(0)->GetId()), 0);
  }
  Write(CalcConfigFault::kNonNumeric);
  {
    MessageRecorder messages;
    const FolderParamDictionary dictionary;
    EXPECT_TRUE(messages.texts.empty());
    // A type that is not a number reads as 0, for which no business type is found, and nothing is
    // reported.
    EXPECT_EQ(dictionary.GetBusinessType(1, 1), 0);
    EXPECT_EQ(dictionary.GetBusinessTypePtr(1, 1), nullptr);
  }
}

}  // namespace
