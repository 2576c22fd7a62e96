#include "formula/sample/IndSample.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data/securities/LogicalBusiness.h"
#include "data/securities/DataLayerObjects.h"
#include "data/securities/TableDataManager.h"
#include "data/status/DataStatus.h"
#include "data/tests/StartedDataLayer.h"
#include "driver/tests/EngineHome.h"
#include "platform/base/TextConvert.h"
#include "platform/base/tests/TempFolder.h"
#include "services/BaseInfoFiles.h"
#include "services/DemoBaseInfo.h"

namespace {

// The protected constructors, as the process's list and a test list use them.
class SampleListForTest : public IndSampleManager {
 public:
  SampleListForTest() = default;
  explicit SampleListForTest(const Qn::Core::Table_Indicator& funds) : IndSampleManager(funds) {}
  explicit SampleListForTest(const CString& securityXml) : IndSampleManager(securityXml) {}
};

class BlockOfListForTest : public IndBlock {
 public:
  explicit BlockOfListForTest(const IndSampleManager& samples) : IndBlock(samples) {}
};

std::vector<CString> SampleCodesOf(const std::vector<const IndSample*>& samples) {
  std::vector<CString> codes;
  for (const IndSample* sample : samples) codes.push_back(sample->GetCode());
  return codes;
}

std::vector<CString> SampleBlockCodes(const IndBlock& block) {
  std::vector<const IndSample*> samples;
  block.GetBlock(samples, true);
  return SampleCodesOf(samples);
}

// ---- The list of security.xml, without a data layer ----

// The comment takes row 1, so the rows have a gap; the fourth entry repeats
// the id of the second, and the last reads its id as a leading integer.
constexpr char kSampleSecurityXml[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<securities>\n"
    "  <security id=\"2000003\" code=\"000003\" name=\"演示三号\"/>\n"
    "  <!-- funds of the first company -->\n"
    "  <security id=\"2000001\" code=\"000001\" name=\"演示一号\"/>\n"
    "  <security id=\"2000002\" code=\"000002\" name=\"演示ST二号\"/>\n"
    "  <security id=\"2000001\" code=\"000009\" name=\"重号\"/>\n"
    "  <security id=\"2000005x\" code=\"000005\" name=\"演示五号\"/>\n"
    "</securities>\n";

class SecurityXmlSamplesTest : public testing::Test {
 protected:
  CString Write(const std::string& bytes) const {
    folder.WriteFile("security.xml", bytes);
    return folder.Windows(u"security.xml");
  }

  TempFolder folder;
};

TEST_F(SecurityXmlSamplesTest, EachEntryTakesItsChildIndexAsRow) {
  const SampleListForTest list(Write(kSampleSecurityXml));
  EXPECT_EQ(list.GetCount(), 5);
  struct Row {
    int row;
    int id;
    const char16_t* code;
    const char16_t* name;
  };
  const Row rows[] = {{0, 2000003, u"000003", u"演示三号"},
                      {2, 2000001, u"000001", u"演示一号"},
                      {3, 2000002, u"000002", u"演示ST二号"},
                      {4, 2000001, u"000009", u"重号"},
                      {5, 2000005, u"000005", u"演示五号"}};
  for (const Row& expected : rows) {
    SCOPED_TRACE(expected.row);
    const IndSample* sample = list.GetSecurity(expected.row);
    ASSERT_NE(sample, nullptr);
    EXPECT_EQ(sample->GetId(), expected.id);
    EXPECT_EQ(sample->GetCode(), expected.code);
    EXPECT_EQ(sample->GetName(), expected.name);
  }
  EXPECT_EQ(list.GetSecurity(1), nullptr) << "the comment's row stays empty";
  EXPECT_EQ(list.GetSecurity(6), nullptr);
  EXPECT_EQ(list.GetSecurity(-1), nullptr);
  EXPECT_EQ(list.GetRowById(2000001), 2) << "a repeated id keeps its first row";
  EXPECT_EQ(list.GetRowById(2000005), 5);
  EXPECT_EQ(list.GetSampleById(2000001)->GetCode(), u"000001");
}

TEST_F(SecurityXmlSamplesTest, AnAbsentIdGetsTheNumberOfIdsButNoSample) {
  // Four ids over rows 0 and 2 to 5: the count names the repeated entry's row.
  const SampleListForTest list(Write(kSampleSecurityXml));
  EXPECT_EQ(list.GetRowById(2999999), 4);
  EXPECT_NE(list.GetSecurity(list.GetRowById(2999999)), nullptr);
  EXPECT_EQ(list.GetSampleById(2999999), nullptr);

  // Without gaps the count is one past the last row.
  const SampleListForTest plain(Write("<s><a id=\"7\" code=\"7\"/><a id=\"8\" code=\"8\"/></s>"));
  EXPECT_EQ(plain.GetRowById(9), 2);
  EXPECT_EQ(plain.GetSecurity(plain.GetRowById(9)), nullptr);
}

TEST_F(SecurityXmlSamplesTest, AFileThatCannotBeReadLeavesTheListEmpty) {
  const struct {
    const char* what;
    const char* bytes;
  } cases[] = {{"malformed", "<securities><security id=\"1\" code=\"1\">"},
               {"empty", ""},
               {"root only", "<securities/>"}};
  for (const auto& row : cases) {
    SCOPED_TRACE(row.what);
    const SampleListForTest list(Write(row.bytes));
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(list.GetRowById(1), 0);
  }
  const SampleListForTest missing(folder.Windows(u"none.xml"));
  EXPECT_EQ(missing.GetCount(), 0);
}

TEST_F(SecurityXmlSamplesTest, WithoutAFundTableTheListReadsTheFundFolder) {
  ASSERT_EQ(Qn::Data::LogicalBusiness::GetSecurityTable(Qn::Data::kFundTable), nullptr) << "no data layer runs";
  EngineHome().WriteFile("Config/Report/Fund/security.xml", kSampleSecurityXml);
  const SampleListForTest list;
  std::filesystem::remove(EngineHome().Linux("Config/Report/Fund/security.xml"));
  EXPECT_EQ(list.GetCount(), 5);
  EXPECT_EQ(list.GetRowById(2000002), 3);
}

// ---- Blocks over the list of security.xml ----

class SampleBlockTest : public SecurityXmlSamplesTest {
 protected:
  SampleBlockTest() : list(Write(kSampleSecurityXml)) {}
  const SampleListForTest list;
};

TEST_F(SampleBlockTest, ABlockLoadsInCodeOrder) {
  BlockOfListForTest block(list);
  std::vector<const IndSample*> samples;
  EXPECT_FALSE(block.GetBlock(samples, true)) << "never loaded";
  ASSERT_TRUE(block.LoadBlock({2000003, 2000001, 2000002}));
  EXPECT_EQ(SampleBlockCodes(block), (std::vector<CString>{u"000001", u"000002", u"000003"}));
  std::vector<int> ids{42};
  block.GetSampleId(ids);
  EXPECT_EQ(ids, (std::vector<int>{2000001, 2000002, 2000003}));

  // A repeated id comes twice; an unknown one is skipped; the old contents go.
  ASSERT_TRUE(block.LoadBlock({2000005, 2999999, 2000005}));
  EXPECT_EQ(SampleBlockCodes(block), (std::vector<CString>{u"000005", u"000005"}));
  ASSERT_TRUE(block.LoadBlock({}));
  EXPECT_EQ(block.GetCount(), 0);
  EXPECT_TRUE(block.GetBlock(samples, true)) << "loaded, though empty";
  EXPECT_TRUE(samples.empty());
}

TEST_F(SampleBlockTest, AnAbsentIdNeverTakesTheSampleOfItsCountRow) {
  // The absent id's count (4) is the row of the repeated entry "000009".
  ASSERT_NE(list.GetSecurity(list.GetRowById(2999999)), nullptr);
  BlockOfListForTest block(list);
  block.LoadBlock({2999999});
  EXPECT_EQ(block.GetCount(), 0);
  EXPECT_FALSE(block.Merge({2999999}));
  EXPECT_EQ(block.GetCount(), 0);
}

TEST_F(SampleBlockTest, MergeAddsOnlyNewKnownIds) {
  const struct {
    const char* what;
    std::vector<int> ids;
    bool added;
    std::vector<CString> codes;
  } cases[] = {
      {"all present", {2000003, 2000001}, false, {u"000001", u"000003"}},
      {"empty list", {}, false, {u"000001", u"000003"}},
      {"absent ids", {2999999, 0}, false, {u"000001", u"000003"}},
      {"repeated within the call", {2000005, 2000005}, true, {u"000001", u"000003", u"000005"}},
      {"new, present and absent", {2000002, 2000001, 2999999}, true, {u"000001", u"000002", u"000003"}},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.what);
    BlockOfListForTest block(list);
    block.LoadBlock({2000003, 2000001});
    EXPECT_EQ(block.Merge(row.ids), row.added);
    EXPECT_EQ(SampleBlockCodes(block), row.codes);
  }

  BlockOfListForTest unloaded(list);
  EXPECT_TRUE(unloaded.Merge({2000001}));
  std::vector<const IndSample*> samples;
  EXPECT_FALSE(unloaded.GetBlock(samples, true)) << "merging does not load";
  EXPECT_EQ(unloaded.GetCount(), 1);
}

TEST_F(SampleBlockTest, AClearedBlockAndItsCopiesReadAsUnloaded) {
  BlockOfListForTest block(list);
  block.LoadBlock({2000001, 2000002});
  IndBlock copy = block;
  block.Clear();
  std::vector<const IndSample*> samples{list.GetSecurity(0)};
  EXPECT_FALSE(block.GetBlock(samples, true));
  EXPECT_FALSE(block.GetBlock(samples, false));
  EXPECT_EQ(samples.size(), 1u) << "a refused read leaves the output";
  EXPECT_EQ(block.GetCount(), 0);
  EXPECT_EQ(SampleBlockCodes(copy), (std::vector<CString>{u"000001", u"000002"}));
  copy = block;
  EXPECT_FALSE(copy.GetBlock(samples, true));
}

TEST_F(SampleBlockTest, SamplesTheDataLayerDoesNotKnowStayWithoutST) {
  // No data layer runs: no sample has a current security, not even the one
  // whose own name carries "ST".
  BlockOfListForTest block(list);
  block.LoadBlock({2000002, 2000001});
  std::vector<const IndSample*> samples;
  ASSERT_TRUE(block.GetBlock(samples, false));
  EXPECT_EQ(SampleCodesOf(samples), (std::vector<CString>{u"000001", u"000002"}));
}

// ---- The list of the data layer's fund table ----

constexpr int kSampleStFundId = 2000990;

// The demo universe with one more fund whose name carries "ST".
class DataLayerSamplesTest : public StartedDataLayerTest {
 protected:
  void SetUp() override {
    StartedDataLayerTest::SetUp();
    const auto records = Qn::Services::DemoBaseInfo(universe);
    const auto fund = std::find_if(records.begin(), records.end(), [](const auto& r) { return r.id == 2000001; });
    ASSERT_NE(fund, records.end());
    Qn::Services::BaseInfoRecord st = *fund;
    st.id = st.security1Id = kSampleStFundId;
    st.name = "演示ST基金";
    st.code = "009990";
    std::ofstream(System(Qn::Services::kBaseInfoFile), std::ios::binary | std::ios::app)
        << Qn::Services::EncodeBaseInfoRecord(st);
    ASSERT_TRUE(StartAndWait());
  }
};

TEST_F(DataLayerSamplesTest, EveryFundOfTheTableIsASample) {
  const Qn::Core::Table_Indicator* funds = Qn::Data::LogicalBusiness::GetSecurityTable(Qn::Data::kFundTable);
  ASSERT_NE(funds, nullptr);
  const SampleListForTest list;
  ASSERT_GT(funds->GetRowCount(), 1u);
  EXPECT_EQ(list.GetCount(), static_cast<int>(funds->GetRowCount()));
  for (uint32_t row = 0; row < funds->GetRowCount(); ++row) {
    int32_t id = 0;
    funds->GetCell(0, row, id);
    SCOPED_TRACE(id);
    const IndSample* sample = list.GetSecurity(static_cast<int>(row));
    ASSERT_NE(sample, nullptr);
    EXPECT_EQ(sample->GetId(), id);
    EXPECT_EQ(list.GetRowById(id), static_cast<int>(row));
  }
  // Codes and names as the universe gives them.
  for (const Qn::Services::DemoSecurity& security : universe.securities) {
    if (!Qn::Services::IsFund(security)) continue;
    SCOPED_TRACE(security.id);
    const IndSample* sample = list.GetSampleById(security.id);
    ASSERT_NE(sample, nullptr);
    const std::string code = security.code.substr(0, security.code.find('.'));
    EXPECT_EQ(sample->GetCode(), FromUtf8(code));
    EXPECT_EQ(sample->GetName(), FromUtf8("演示基金" + std::to_string(security.id % 1000)));
  }
  EXPECT_EQ(list.GetSampleById(kSampleStFundId)->GetName(), u"演示ST基金");
}

// A list first used after the data layer started but before its build filled
// the fund table read the empty table once and stayed empty for the process.
// The fixture puts the started layer back into that window: the tables marked
// incomplete and the fund table emptied, as the build leaves them at its start.
TEST_F(DataLayerSamplesTest, AListFirstUsedBeforeTheFundTableFillsFillsOnceItIsComplete) {
  Qn::Core::Table_Indicator* funds = Qn::Data::LogicalBusiness::GetSecurityTable(Qn::Data::kFundTable);
  ASSERT_NE(funds, nullptr);
  const Qn::Core::Table_Indicator filled = *funds;
  ASSERT_GT(filled.GetRowCount(), 1u);
  Qn::Data::DataStatus& status = *Qn::Data::DataStatus::GetInstance();
  Qn::Data::TableDataManager& manager = *Qn::Data::gpTableDataManager;
  const auto startBuild = [&] {
    status.SetSecurityPropertyInited(false);
    manager.ChangeTables([funds] {
      *funds = Qn::Core::Table_Indicator();
      funds->AddParameterColumn(Qn::Core::dtype_int4, false);
    });
  };
  const auto endBuild = [&] {
    manager.ChangeTables([&] { *funds = filled; });
    status.SetSecurityPropertyInited(true);
  };

  startBuild();
  const SampleListForTest list;
  EXPECT_EQ(list.GetCount(), 0);
  manager.ChangeTables([&] { *funds = filled; });
  EXPECT_EQ(list.GetSampleById(2000001), nullptr) << "the build has not marked the tables complete";
  status.SetSecurityPropertyInited(true);
  EXPECT_EQ(list.GetCount(), static_cast<int>(filled.GetRowCount()));
  const IndSample* sample = list.GetSampleById(2000001);
  ASSERT_NE(sample, nullptr);
  EXPECT_EQ(sample->GetId(), 2000001);

  // Filled once: a later build neither empties nor rebuilds it, so the
  // samples blocks point at stay.
  startBuild();
  EXPECT_EQ(list.GetSampleById(2000001), sample);
  endBuild();
  EXPECT_EQ(list.GetSampleById(2000001), sample);
  EXPECT_EQ(list.GetCount(), static_cast<int>(filled.GetRowCount()));
}

TEST_F(DataLayerSamplesTest, AFundRowWithoutASecurityLeavesAGap) {
  Qn::Core::Table_Indicator funds;
  funds.AddParameterColumn(Qn::Core::dtype_int4, false);
  funds.AddRow(3);
  const int32_t ids[] = {2000001, 2999999, 2000002};
  for (uint32_t row = 0; row < 3; ++row) funds.SetCell(0, row, ids[row]);
  const SampleListForTest list(funds);
  EXPECT_EQ(list.GetCount(), 2);
  EXPECT_EQ(list.GetSecurity(1), nullptr);
  EXPECT_EQ(list.GetRowById(2000002), 2);
  // The absent id's count is the row of 2000002; the block must not take it.
  EXPECT_EQ(list.GetRowById(2999999), 2);
  BlockOfListForTest block(list);
  block.LoadBlock({2999999, 2000001});
  std::vector<int> inBlock;
  block.GetSampleId(inBlock);
  EXPECT_EQ(inBlock, std::vector<int>{2000001});
}

TEST_F(DataLayerSamplesTest, STFundsLeaveTheBlockOnlyWhenAsked) {
  const SampleListForTest list;
  BlockOfListForTest block(list);
  block.LoadBlock({kSampleStFundId, 2000002, 2000001});
  std::vector<int> all;
  block.GetSampleId(all);
  ASSERT_EQ(all.size(), 3u);
  std::vector<const IndSample*> samples;
  ASSERT_TRUE(block.GetBlock(samples, true));
  EXPECT_EQ(samples.size(), 3u);
  ASSERT_TRUE(block.GetBlock(samples, false));
  std::vector<int> withoutST;
  for (const IndSample* sample : samples) withoutST.push_back(sample->GetId());
  all.erase(std::find(all.begin(), all.end(), kSampleStFundId));
  EXPECT_EQ(withoutST, all) << "block order, the ST fund left out";
}

}  // namespace
