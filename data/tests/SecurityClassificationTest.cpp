// A security's industries from the stocks' basic facts (global slot 2) and
// the code tables, and the information items it is the target of (global
// slot 15), on the demo's files served to the data engine.
#include <climits>
#include <string>
#include <vector>

#include "data/datafile/GlobalDataFiles.h"
#include "data/datafile/GlobalDataSources.h"
#include "data/securities/Security.h"
#include "data/status/DataStatus.h"
#include "data/tests/ServedExFiles.h"
#include "data/tests/ServedIniFiles.h"
#include "data/tests/TypeIdBits.h"
#include "data/tests/Utf8Text.h"
#include "platform/base/PathConvert.h"
#include "services/DemoBaseInfo.h"
#include "services/DemoSecurityRecords.h"
#include "services/DemoStockInfo.h"

namespace {

using namespace Qn::Data;
namespace Services = Qn::Services;


class SecurityClassificationTest : public ServedExFilesTest {
 protected:
  // The order matters: the ini files are served before the status array is loaded, and the two
  // global slots are created last, so each step finds what the earlier ones prepared.
  void SetUp() override {
    ServedExFilesTest::SetUp();
    for (const char* name : kServedIniFiles)
      UseServedSystemFile(name);
    DataStatus::GetInstance()->LoadDataStatusArray(0, true);
    ASSERT_TRUE(CreateGlobalDataFile(tag_GlobalData_type{2}));
    ASSERT_TRUE(CreateGlobalDataFile(tag_GlobalData_type{15}));
  }
  // The global data files are not members of the fixture and would outlast the test, so they are
  // deleted here, while the base's served files are still in place.
  void TearDown() override {
    DeleteGlobalDataFiles();
    ServedExFilesTest::TearDown();
  }

  // Serves these records as the stocks' basic facts in place of the demo's.
  void ServeStockInfos(const std::vector<Services::DemoStockInfo>& infos) {
    // The records are joined into one body that stands for the whole file, so a stock left out of
    // `infos` has no basic facts.
    std::string records;
    for (const Services::DemoStockInfo& info : infos)
      records += Services::EncodeStockNewInfo(info);
    Serve(Services::kBigFileFolder, Services::kStockNewInfoFileId, records);
  }
  static std::unique_ptr<Security> Make(int32_t id, int32_t type) {
    auto security = std::make_unique<Security>();
    security->SetId(id);
    security->SetSecurityTypeId(type);
    return security;
  }
};

TEST_F(SecurityClassificationTest, TheDemoStocksIndustries) {
  for (const Services::DemoStockInfo& info : Services::DemoStockInfos(universe)) {
    SCOPED_TRACE(info.id);
    const auto stock = Make(info.id, kStockType);
    EXPECT_EQ(stock->GetCSRC_IndustryId(), info.csrcIndustry);
    EXPECT_EQ(stock->GetOrvane_IndustryId(), info.orvaneIndustry);
    // The FromTable getters read the record and pass over the value cached in the security; here
    // both ways have to agree.
    EXPECT_EQ(stock->GetCsrcIndustryIdFromTable(), info.csrcIndustry);
    EXPECT_EQ(stock->GetQnIndustryIdFromTable(), info.orvaneIndustry);
    EXPECT_FALSE(stock->IsLimited()) << "the user may see every industry";
  }
}

TEST_F(SecurityClassificationTest, IndustryNamesCodesAndBlocks) {
  // The demo's code tables: the maker's 42000001 "银行" under 42000101 "金融",
  // which has no parent and no block; the regulator's 42100001 "J 金融业" with
  // code steps 42100000 (no text) and 1 ("J66").
  ServeStockInfos({{.id = 1000001, .csrcIndustry = 42100001, .orvaneIndustry = 42000001},
                   {.id = 1000002, .csrcIndustry = 42100009, .orvaneIndustry = 42000101}});
  const auto child = Make(1000001, kStockType);
  const auto top = Make(1000002, kStockType);
  // Level 1 gives the industry's own name; level 0 puts the parent's name and a dash in front when
  // there is a parent.
  EXPECT_EQ(Utf8(child->GetOrvaneIndustryName(1)), "银行");
  EXPECT_EQ(Utf8(child->GetOrvaneIndustryName(0)), "金融-银行") << "prefixed by its parent";
  EXPECT_EQ(Utf8(top->GetOrvaneIndustryName(0)), "金融") << "no parent: the plain name";
  EXPECT_EQ(Utf8(child->GetCSRCIndustryName(1)), "J 金融业");
  // The record's id 42100009 is well formed but missing from the code tables, which gives an empty
  // name and not an error.
  EXPECT_EQ(Utf8(top->GetCSRCIndustryName(0)), "") << "an industry the tables do not name";
  // Level 0 joins the texts of all steps with a dash, so the first step without text leaves
  // "-J66". Level 1 is that empty first step and level 2 the second. A level beyond the steps,
  // such as 7, or a negative one gives the last step's code.
  const struct {
    int level;
    const char* code;
  } codes[] = {{0, "-J66"}, {1, ""}, {2, "J66"}, {7, "J66"}, {-1, "J66"}};
  for (const auto& row : codes) {
    SCOPED_TRACE(row.level);
    EXPECT_EQ(Utf8(child->GetCSRCIndustryCode(row.level)), row.code);
  }
  EXPECT_EQ(child->GetOrvane_IndustryBlockId(), 41000001);
  EXPECT_EQ(top->GetOrvane_IndustryBlockId(), INT_MIN);
}

TEST_F(SecurityClassificationTest, IndustriesOfWhatIsNoStockOrHasNoRecord) {
  // Three separate reasons for having no industry: the wrong class, a stock without a record, and
  // an id that is itself the "none" marker. All must end in INT_MIN, and in an empty name where a
  // name is asked.
  const struct {
    const char* name;
    int32_t id, type;
  } rows[] = {{"an open-end fund", 2000001, kOpenFundType},
              {"a stock without basic facts", Services::kReusedCodeSecurityId, kStockType},
              {"a stock of no id", INT_MIN, kStockType}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const auto security = Make(row.id, row.type);
    EXPECT_EQ(security->GetCSRC_IndustryId(), INT_MIN);
    EXPECT_EQ(security->GetOrvane_IndustryId(), INT_MIN);
    EXPECT_EQ(security->GetQnIndustryIdFromTable(), INT_MIN);
    EXPECT_EQ(security->GetOrvane_IndustryBlockId(), INT_MIN);
    EXPECT_EQ(security->GetOrvaneIndustryName(0), CString());
  }
  const auto cached = Make(1000001, kStockType);
  // The setter changes only the cache: the FromTable getter below still answers with the record's
  // industry.
  cached->SetCSRC_IndustryId(42100002);
  EXPECT_EQ(cached->GetCSRC_IndustryId(), 42100002) << "a positive cache is kept";
  EXPECT_EQ(cached->GetCsrcIndustryIdFromTable(), Services::DemoStockInfos(universe).front().csrcIndustry);
}

InfoData Item(int32_t kind, int32_t target) {
  // The braces zero the remaining fields, so only kind and target can decide a match.
  InfoData item{};
  item.targetKind = kind;
  item.targetId = target;
  return item;
}

TEST_F(SecurityClassificationTest, InformationItemsFindTheirTargets) {
  const Services::DemoStockInfo info = Services::DemoStockInfos(universe).front();
  const int32_t industry = info.orvaneIndustry;
  // Kind 1 is matched by security id, kind 2 by industry, and kind 4 by industry or by target 0,
  // which means everyone. Item 7 guards a trap: the fund's industry is INT_MIN too, so a bare
  // comparison would match it, yet the fund row expects item 4 alone.
  const InfoData items[] = {
      Item(1, info.id),       // 0: the stock
      Item(1, info.id + 1),   // 1: another stock
      Item(2, industry),      // 2: its industry
      Item(3, industry + 1),  // 3: another industry
      Item(4, 0),             // 4: every security
      Item(4, industry),      // 5: its industry
      Item(5, info.id),       // 6: a kind that targets nothing
      Item(2, INT_MIN),       // 7: no industry at all
  };
  // The items go straight into the slot, which SetUp created and nothing has filled, so an item's
  // index in the buffer equals its index in `items`.
  auto* buffer = GetGlobalDataFile<15>();
  ASSERT_TRUE(buffer->AddRange(static_cast<int32_t>(std::size(items)), items));

  const auto stock = Make(info.id, kStockType);
  const auto fund = Make(2000001, kOpenFundType);
  const struct {
    const char* name;
    Security* security;
    int kind;
    std::vector<int> indexes;
  } rows[] = {
      {"the stock, any kind", stock.get(), 0, {0, 2, 4, 5}},
      {"the stock, kind below 1", stock.get(), -3, {0, 2, 4, 5}},
      {"the stock, kind 1", stock.get(), 1, {0}},
      {"the stock, kind 4", stock.get(), 4, {4, 5}},
      {"the stock, kind 5", stock.get(), 5, {}},
      {"a fund without industry", fund.get(), 0, {4}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // The -1 shows that indexes are appended to what the vector already holds: it has to be still
    // in front when it is erased below.
    std::vector<int> indexes{-1};
    // True means that the items could be searched, not that one matched: the kind 5 row finds
    // nothing and still expects true.
    EXPECT_TRUE(row.security->GetInfoDataIndex(indexes, row.kind));
    indexes.erase(indexes.begin());
    EXPECT_EQ(indexes, row.indexes);
  }
  EXPECT_FALSE(stock->CheckInfoData(nullptr, 0));
  ASSERT_NE(Security::GetInfoData(2), nullptr);
  EXPECT_EQ(Security::GetInfoData(2)->targetKind, 2);
  EXPECT_EQ(Security::GetInfoData(-1), nullptr);
  // The size is the first index past the end, so this catches a bound check that is off by one.
  EXPECT_EQ(Security::GetInfoData(static_cast<int>(std::size(items))), nullptr);

  // Removes the slot while the securities live on. TearDown deletes again, so a second call has to
  // do no harm.
  DeleteGlobalDataFiles();
  std::vector<int> none;
  EXPECT_FALSE(stock->GetInfoDataIndex(none, 0)) << "no item buffer";
  EXPECT_EQ(Security::GetInfoData(0), nullptr);
}

}  // namespace
