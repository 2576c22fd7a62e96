// A security's identity and type over a base-info file laid out as the data
// services write it, with the code registry and the quote holder in place.
#include <climits>
#include <memory>
#include <string>

#include "data/datafile/GlobalDataFiles.h"
#include "data/dictionary/SecurityCodeMap.h"
#include "data/securities/DataLayerObjects.h"
#include "data/securities/Security.h"
#include "data/securities/SecurityDataMem.h"
#include "data/securities/SecurityTypeId.h"
#include "data/securities/TableDataManager.h"
#include "data/tests/DataFileSupport.h"
#include "data/tests/RecordBytes.h"
#include "platform/base/TextConvert.h"

namespace {

using namespace Qn::Data;

// One base-info record with defaults, so a test names only the fields it is about. Designated
// initializers must follow the order of declaration, so moving a member breaks the calls that name
// it.
struct Fields {
  int32_t id;
  std::string code;
  std::string name = "Name";
  int32_t typeId = 0x10;
  uint8_t status = 0;
  int32_t subKind = 0;
  int32_t market = 40030116;
  int32_t security1 = 7;
  int32_t institution = 8;
};

// Lays the record out in the file's order, which is not the order of Fields. The parts add up to
// 401 bytes: three integers, a name of 100, the sub-kind, one byte of status, the type, the
// market, a code of 20 and a fill of 256. After the single byte the integers are no longer
// aligned.
std::string BaseInfo(const Fields& f) {
  return RecordBytes()
      .I32(f.id)
      .I32(f.security1)
      .I32(f.institution)
      .Text(f.name, 100)
      .I32(f.subKind)
      .Byte(f.status)
      .I32(f.typeId)
      .I32(f.market)
      .Text(f.code, 20)
      .Fill(256)
      .bytes;
}

// Starts with base information marked as loaded but with no registry, table data manager or quote
// holder. Tests add these one by one to see what a security answers without them.
class SecurityTest : public DataFileTest {
 protected:
  void SetUp() override {
    DataFileTest::SetUp();
    // The ini file has to exist before the status array is loaded. The loaded flag is set because
    // names and codes stay empty without it.
    WriteDataLoadIni();
    DataStatus::GetInstance()->LoadDataStatusArray(kGlobalDataMarket, false);
    DataStatus::GetInstance()->SetObjectBasicInfoLoaded(true);
  }
  void TearDown() override {
    // These globals point at objects local to a test body or at the fixture's map, so they are
    // cleared here before another test can follow them. The loaded flag is reset for the same
    // reason.
    gpSecurityCodeMap = nullptr;
    gpSecurityDataMem = nullptr;
    gpTableDataManager = nullptr;
    DataStatus::GetInstance()->SetObjectBasicInfoLoaded(false);
    DeleteGlobalDataFiles();
    DataFileTest::TearDown();
  }

  // The base-info file with the records, and the registry built from it.
  void Registry(const std::string& records) {
    // The order matters: the global file is created and loaded, the map is built from it, and the
    // global pointer is set only when the build has succeeded. A failed ASSERT leaves this helper
    // but not the test that called it.
    ASSERT_TRUE(CreateGlobalDataFile(tag_GlobalData_type{1}));
    GetGlobalDataFile<1>()->Load(Write("007_BasicInfoNew.dat", WithHead(records)), true);
    map.noEvent = true;
    ASSERT_TRUE(map.Build());
    gpSecurityCodeMap = &map;
  }

  // Sets the id alone, so the type and the market have to come from the record or from the id's
  // range.
  static std::unique_ptr<Security> Made(int32_t id) {
    auto security = std::make_unique<Security>();
    security->SetId(id);
    return security;
  }

  // A member and not a local of Registry, since gpSecurityCodeMap points at it for the rest of the
  // test.
  SecurityCodeMap map;
};

TEST_F(SecurityTest, ACustomIndexNeedsNoRecord) {
  // Ids from 4998600 to 4998999 are custom indices: the id alone gives the type 240 (0xF0, class
  // 15), with no file loaded at all.
  const auto custom = Made(4998600);
  EXPECT_EQ(custom->GetSecurityTypeId(), 240);
  EXPECT_EQ(custom->GetTradeStatus(), 0);
  EXPECT_TRUE(custom->IsNormal());
  EXPECT_FALSE(custom->IsIssued() || custom->IsHaltLong() || custom->IsStop());
  EXPECT_FALSE(custom->IsInvalidSecurity());
  // The same object is asked three times: INT_MIN without a manager, 0 with a manager but no quote
  // holder, and the Shanghai market once both are there. The first two answers must therefore not
  // be kept.
  EXPECT_EQ(custom->GetInnerBourseId(), INT_MIN) << "no table data manager yet";
  TableDataManager manager;
  gpTableDataManager = &manager;
  EXPECT_EQ(custom->GetInnerBourseId(), 0) << "no quote holder yet";
  SecurityDataMem holder;
  gpSecurityDataMem = &holder;
  EXPECT_EQ(custom->GetInnerBourseId(), 40030116);
  EXPECT_EQ(Made(4998999)->GetSecurityTypeId(), 240);
  EXPECT_LT(Made(4999000)->GetSecurityTypeId(), 0) << "past the custom range, and no record";
}

TEST_F(SecurityTest, NoSecurityAnswersItsSentinels) {
  Registry(BaseInfo({.id = 11, .code = "600000"}));
  // The registry is filled, so these answers come from the id INT_MIN, which stands for no
  // security, and not from missing data.
  const auto none = Made(INT_MIN);
  EXPECT_EQ(none->GetName(), CString());
  EXPECT_EQ(none->GetCode(true), CString());
  EXPECT_EQ(none->GetTradeStatus(), INT_MIN);
  EXPECT_EQ(none->GetSecurityTypeId(), INT_MIN);
  EXPECT_EQ(none->GetSecurity1Id(INT_MIN), INT_MIN);
  EXPECT_TRUE(none->IsInvalidSecurity());
  // In the text the id follows two dashes and brings its own minus sign, which makes three in a
  // row.
  EXPECT_EQ(Logged("sec|| 判断券种时发现 [---2147483648: m_lSecurityTypeId=-2147483648] 为无效券种."), 1);
  // Regression: the inner market started as an undefined value; no market is INT_MIN.
  EXPECT_EQ(Made(11)->GetInnerBourseId(), INT_MIN);
}

TEST_F(SecurityTest, IdentityComesFromTheRecordAndIsCached) {
  // Status 2 is a long halt and status 3 a stop. The type 0x1210 reads as market 0, class 1,
  // sub-class 2 and third level 1.
  Registry(BaseInfo({.id = 11, .code = "600000.SH", .name = " *ST Alpha ", .typeId = 0x1210, .status = 2,
                     .market = 40030115, .security1 = 501, .institution = 502}) +
           BaseInfo({.id = 12, .code = ".HIDDEN", .subKind = 1006}) + BaseInfo({.id = 13, .code = "X", .subKind = 6}) +
           BaseInfo({.id = 14, .code = "Y", .status = 3}));
  const auto alpha = Made(11);
  EXPECT_EQ(alpha->GetSecurityTypeId(), 0x1210);
  EXPECT_EQ(alpha->GetBourseId(), 40030115);
  EXPECT_EQ(alpha->GetSecurity1Id(), 501);
  EXPECT_EQ(alpha->GetInstitutionId(), 502);
  // With an argument the call answers for that id and not for the object's own: 14 has the default
  // 7, and 99 has no record.
  EXPECT_EQ(alpha->GetSecurity1Id(14), 7);
  EXPECT_EQ(alpha->GetSecurity1Id(99), INT_MIN);
  EXPECT_TRUE(alpha->IsHaltLong());
  // The name loses its outer spaces, and the lookup by name trims its argument in the same way.
  // The lookup by code ignores case.
  EXPECT_EQ(alpha->GetName(), CString(u"*ST Alpha"));
  EXPECT_TRUE(alpha->IsST());
  EXPECT_EQ(alpha->GetId(u"600000.sh"), 11);
  EXPECT_EQ(Security::GetIdByName(u" *ST Alpha "), 11);
  // The record still says 40030115, so an answer of 9 shows that a known market is not read again.
  alpha->SetBourseId(9);
  EXPECT_EQ(alpha->GetBourseId(), 9) << "a positive cache stays";
  EXPECT_TRUE(Made(14)->IsStop());

  // Sub-kinds 1006 and 6 both mark an IOPV, and an IOPV is hidden. Sub-kind 0 is neither, whatever
  // the status.
  const struct {
    int32_t id;
    bool iopv, hidden;
  } rows[] = {{11, false, false}, {12, true, true}, {13, true, true}, {14, false, false}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.id);
    const auto security = Made(row.id);
    EXPECT_EQ(security->IsIOPV(), row.iopv);
    EXPECT_EQ(security->ShouldHidden(), row.hidden);
  }
  // These two ids are hidden by number; the registry has no record for them.
  EXPECT_TRUE(Made(4000916)->ShouldHidden());
  EXPECT_TRUE(Made(4000917)->ShouldHidden());
}

TEST_F(SecurityTest, TheCodeLosesItsSuffixOnlyAfterAFirstCharacter) {
  Registry(BaseInfo({.id = 11, .code = "600000.sh"}) + BaseInfo({.id = 12, .code = ".HIDDEN"}) +
           BaseInfo({.id = 13, .code = "PLAIN"}) + BaseInfo({.id = 14, .code = "A.B.C"}));
  // The bare code ends at the first dot, so A.B.C becomes A, but a dot in first place does not
  // count and .HIDDEN stays whole. Whole codes come out in capitals, even where the file has
  // 600000.sh, and an unknown id gives an empty code.
  const struct {
    int32_t id;
    const char16_t* bare;
    const char16_t* whole;
  } rows[] = {{11, u"600000", u"600000.SH"},
              {12, u".HIDDEN", u".HIDDEN"},
              {13, u"PLAIN", u"PLAIN"},
              {14, u"A", u"A.B.C"},
              {99, u"", u""}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.id);
    const auto security = Made(row.id);
    EXPECT_EQ(security->GetCode(false), CString(row.bare));
    EXPECT_EQ(security->GetCode(true), CString(row.whole));
  }
  // New objects are made after the flag is cleared, so a code cached earlier cannot answer for
  // them.
  DataStatus::GetInstance()->SetObjectBasicInfoLoaded(false);
  EXPECT_EQ(Made(11)->GetCode(true), CString()) << "nothing before the base information is in";
  EXPECT_EQ(Made(11)->GetName(), CString());
}

TEST_F(SecurityTest, LookupsBeforeAndAfterTheRegistry) {
  // Two different misses: INT_MIN means there is no registry to ask, while -1 means the registry
  // is there and does not know the code or name.
  EXPECT_EQ(Security::GetId(u"600000"), INT_MIN);
  EXPECT_EQ(Security::GetIdByName(u"Name"), INT_MIN);
  EXPECT_EQ(Made(11)->GetCode(true), CString());
  Registry(BaseInfo({.id = 11, .code = "600000"}));
  EXPECT_EQ(Security::GetId(u"600001"), -1);
  EXPECT_EQ(Security::GetIdByName(u"Other"), -1);
}

TEST_F(SecurityTest, AMissingTypeIsLookedUpAgain) {
  // One object is kept across the load. Its failed lookups must not be cached, or the type 0x20
  // and the market would not be seen afterwards.
  const auto alpha = Made(11);
  EXPECT_LT(alpha->GetSecurityTypeId(), 0) << "no base-info file yet";
  EXPECT_LT(alpha->GetBourseId(), 1);
  Registry(BaseInfo({.id = 11, .code = "600000", .typeId = 0x20}));
  EXPECT_EQ(alpha->GetSecurityTypeId(), 0x20);
  EXPECT_EQ(alpha->GetBourseId(), 40030116);
  EXPECT_TRUE(Made(99)->IsInvalidSecurity()) << "no record for the id";
}

TEST_F(SecurityTest, TheDetailBackOffSkipsThenTriesAgain) {
  // The third failure turns skipping on. The next ten calls then answer true, and the eleventh
  // answers false and clears both counts, so a download is tried again.
  const auto security = Made(11);
  for (int i = 0; i < 2; ++i)
    security->TradeDetailDownloadFailure();
  EXPECT_FALSE(security->ShouldSkip()) << "two failures are below the limit";
  security->TradeDetailDownloadFailure();
  for (int i = 0; i < 10; ++i)
    EXPECT_TRUE(security->ShouldSkip()) << i;
  EXPECT_FALSE(security->ShouldSkip()) << "both counts restarted";

  // The same number is set for both limits. Zero or less falls back to ten skips and three
  // failures. With 2, two failures are followed by two skips.
  const struct {
    int set, stored;
  } limits[] = {{0, 10}, {-3, 10}, {2, 2}};
  for (const auto& row : limits) {
    SCOPED_TRACE(row.set);
    const auto probe = Made(11);
    probe->SetMaxTradeDetailSkipCount(row.set);
    probe->SetMaxTradeDetailDownloadFailureCount(row.set);
    const int failures = row.set > 0 ? row.set : 3;
    for (int i = 0; i < failures; ++i)
      probe->TradeDetailDownloadFailure();
    int skips = 0;
    // Ends by itself, because the call that finds the limit reached answers false; the number of
    // true answers is the stored limit.
    while (probe->ShouldSkip())
      ++skips;
    EXPECT_EQ(skips, row.stored);
  }
}

TEST_F(SecurityTest, TheBourseConstantsNeedTheManagerAndTheHolder) {
  // Without a manager the constants are INT_MIN, and with a manager but no holder they are 0, the
  // same two steps as for a custom index's inner market.
  EXPECT_EQ(Security::GetBourseId_ShangHai(), INT_MIN);
  TableDataManager manager;
  gpTableDataManager = &manager;
  EXPECT_EQ(Security::GetBourseId_ShangHai(), 0);
  SecurityDataMem holder;
  gpSecurityDataMem = &holder;
  EXPECT_EQ(Security::GetBourseId_ShangHai(), 40030116);
  EXPECT_EQ(Security::GetBourseId_ShenZhen(), 40030115);
  EXPECT_EQ(Security::GetBourseId_HongKong(), 40030057);
  EXPECT_EQ(Security::GetBourseId_QingHe(), 40039999);
}

TEST_F(SecurityTest, BoursePredicates) {
  Registry(BaseInfo({.id = 11, .code = "600000.SH", .market = 40030116}) +
           BaseInfo({.id = 12, .code = "000001.SZ", .market = 40030115}) +
           BaseInfo({.id = 13, .code = "00700.HK", .market = 40030057}) +
           BaseInfo({.id = 14, .code = "Q1", .market = 40039999}));
  SecurityDataMem holder;
  gpSecurityDataMem = &holder;
  const auto shanghai = Made(11);
  // The record already names the Shanghai market, but the constant it is compared with is unknown
  // until the manager is set.
  EXPECT_FALSE(shanghai->IsShanghai()) << "no table data manager";
  TableDataManager manager;
  gpTableDataManager = &manager;
  const struct {
    int32_t id;
    bool shanghai, shenzhen, hongKong;
  } rows[] = {{11, true, false, false}, {12, false, true, false}, {13, false, false, true}, {14, false, false, false}};
  // New securities are made for each row after the manager is in place, so none brings an answer
  // from the time before.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.id);
    const auto security = Made(row.id);
    EXPECT_EQ(security->IsShanghai(), row.shanghai);
    EXPECT_EQ(security->IsShenzhen(), row.shenzhen);
    EXPECT_EQ(security->IsHongkong(), row.hongKong);
    EXPECT_EQ(security->IsHK_Market(), row.hongKong);
    EXPECT_FALSE(security->IsQinghe()) << "no quote thread names the market";
  }
  const auto qinghe = Made(14);
  // IsQinghe looks at the inner market and not at the record's market, which is 40039999 for this
  // security from the start. Setting the inner market by hand turns the answer to true.
  qinghe->SetInnerBourseId(40039999);
  EXPECT_TRUE(qinghe->IsQinghe());
  EXPECT_FALSE(Made(4998601)->IsQinghe()) << "a custom index is served by Shanghai";
}

TEST_F(SecurityTest, TheRuntimeClassCreatesASecurity) {
  const CRuntimeClass* runtime = RUNTIME_CLASS(Security);
  EXPECT_STREQ(runtime->m_lpszClassName, "Security");
  // CreateObject returns a new object that the caller owns, or null on failure. The unique_ptr
  // deletes it through CObject, whose destructor is virtual.
  const std::unique_ptr<CObject> made(runtime->CreateObject());
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(made->IsKindOf(runtime));
  EXPECT_EQ(static_cast<Security*>(made.get())->GetId(), 0);
}

TEST(SecurityTypeIdTest, GroupsAreReadFromTheirBits) {
  // An open-end ETF of the bond category, on an exchange: market 0, class 1,
  // sub-class 1, third level 2, fund flag, category 7, style 2.
  const int32_t etf = (1 << 4) | (1 << 8) | (2 << 12) | (1 << 16) | (7 << 17) | (2 << 21);
  EXPECT_EQ(SecurityTypeId::Market(etf), 0);
  EXPECT_EQ(SecurityTypeId::Class(etf), 1);
  EXPECT_EQ(SecurityTypeId::SubClass(etf), 1);
  EXPECT_EQ(SecurityTypeId::ThirdLevel(etf), 2);
  EXPECT_TRUE(SecurityTypeId::FundOnExchange(etf));
  EXPECT_EQ(SecurityTypeId::FundCategory(etf), 7);
  EXPECT_EQ(SecurityTypeId::FundStyle(etf), 2);
  // The style id puts the category in the low four bits and the style above it: 7 + 32 is 39.
  EXPECT_EQ(SecurityTypeId::FundStyleId(etf), 7 | (2 << 4));
  EXPECT_EQ(SecurityTypeId::Market(0xF0), 0);
  EXPECT_EQ(SecurityTypeId::Class(0xF0), 15);
  // A negative number shifts in ones from the left, so a group of four bits gives 15 only if the
  // mask is applied after the shift.
  EXPECT_EQ(SecurityTypeId::Market(-1), 15) << "every bit set";
  EXPECT_EQ(SecurityTypeId::BondInterest(-1), 15);
}

}  // namespace
