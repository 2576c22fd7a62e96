// A security's type predicates and type names over type ids built bit field
// by bit field.
#include <climits>
#include <set>
#include <string>

#include "data/securities/Security.h"
#include "data/securities/SecurityIds.h"
#include "data/tests/DataFileSupport.h"
#include "data/tests/ServedExFiles.h"
#include "data/tests/TypeIdBits.h"
#include "platform/base/TextConvert.h"

namespace {

using namespace Qn::Data;

class SecurityTypeTest : public DataFileTest {
 protected:
  // Each call replaces the security, so a reference from an earlier call is dead after the next
  // one. A fresh object also keeps anything remembered for one type id from reaching the next row.
  Security& Typed(int32_t type) {
    security = std::make_unique<Security>();
    security->SetId(1000001);
    security->SetSecurityTypeId(type);
    return *security;
  }
  std::unique_ptr<Security> security;
};

using Predicate = bool (Security::*)();

TEST_F(SecurityTypeTest, BitPatterns) {
  // The arguments of Type are the market, the class (0 stock, 1 fund, 2 bond, 3 derivative, 4
  // repurchase, 15 index), the kind within the class, and further bits. The same field can mean
  // different things by kind: category 9 is QDII for an open-end fund only. INT_MIN has its low
  // bits at zero, which in a real id would mean a stock, so it has to be told apart before the
  // bits are read.
  const struct {
    const char* name;
    int32_t type;
    std::vector<Predicate> yes, no;
  } rows[] = {
      {"closed-end fund of market 1", Type(1, 1, 0),
       {&Security::IsFund, &Security::IsFund_Close, &Security::IsFund_Close_Normal},
       {&Security::IsCN_Market, &Security::IsFund_Open, &Security::IsStock, &Security::IsFundTradeInMarket}},
      {"open-end fund of category 1", Type(0, 1, 1, Category(1)),
       {&Security::IsFund_Open, &Security::IsFund_Open_Normal, &Security::IsCN_Market},
       {&Security::IsFund_Stock, &Security::IsFund_Intermix, &Security::IsFund_Bond, &Security::IsFund_Currency,
        &Security::IsFund_QDII, &Security::IsFund_Other}},
      {"open-end QDII", Type(0, 1, 1, Category(9)), {&Security::IsFund_QDII}, {&Security::IsFund_Close}},
      {"closed-end of category 9", Type(0, 1, 0, Category(9)), {&Security::IsFund_Close}, {&Security::IsFund_QDII}},
      {"LOF traded in the market", Type(0, 1, 1, Third(1) | 1u << 16), {&Security::IsFund_LOF,
       &Security::IsFundTradeInMarket}, {&Security::IsFund_ETF, &Security::IsFund_Open_Normal}},
      {"corporation bond", Type(0, 2, 0, BondKind(7)), {&Security::IsBond, &Security::IsBond_Corporation},
       {&Security::IsBond_Company, &Security::IsBond_CenterCompany}},
      // Regression: bit 24 (floating interest) was read as part of the sub-kind.
      {"floating-rate local enterprise bond", Type(0, 2, 0, BondKind(1) | BondSub(1) | Interest(1)),
       {&Security::IsBond_Company, &Security::IsBond_LocalityCompany, &Security::IsBond_FloatInterest},
       {&Security::IsBond_CenterCompany, &Security::IsBond_CompanyShort, &Security::IsBond_FixedInterest}},
      {"short enterprise bond at a fixed rate", Type(0, 2, 0, BondKind(1) | BondSub(2)),
       {&Security::IsBond_CompanyShort, &Security::IsBond_FixedInterest}, {&Security::IsBond_LocalityCompany}},
      {"policy bank bond", Type(0, 2, 2, BondKind(2) | BondSub(2)),
       {&Security::IsBond_Finace, &Security::IsBond_PolicyBank, &Security::IsBank_Market},
       {&Security::IsBond_CommercialBank}},
      {"B share", Type(0, 0, 1), {&Security::IsStock, &Security::IsStockB}, {&Security::IsStockA}},
      {"New York listed", Type(3, 0, 0), {&Security::IsNewYork_CN_Stock, &Security::IsInternational_Market},
       {&Security::IsStockA, &Security::IsCN_Market}},
      {"put warrant", Type(0, 3, 0, Third(1)), {&Security::IsDerivative, &Security::IsWarrant, &Security::IsWarrant_Put},
       {&Security::IsWarrant_Buy, &Security::IsFutures}},
      {"Dalian futures", Type(0, 3, 1, Third(1) | 2u << 16),
       {&Security::IsFuturesCommodity, &Security::IsDalianFutures}, {&Security::IsShanghaiFutures, &Security::IsLME}},
      {"iron ore abroad", Type(3, 3, 1, Third(1) | 4u << 16), {&Security::IsIronOre}, {&Security::IsDalianFutures}},
      {"stock-index futures", Type(0, 3, 1), {&Security::IsFutureStock, &Security::IsCFFEX}, {}},
      {"repurchase", Type(0, 4, 0), {&Security::IsRepurchase, &Security::IsROE_RMB}, {&Security::IsROE_International}},
      {"global stock index with samples", Type(3, 15, 0, 1u << 20),
       {&Security::IsIndex, &Security::IsIndex_Stock, &Security::IsIndex_Global, &Security::IsIndexHaveSample},
       {&Security::IsIndexHaveWeight, &Security::IsIndex_inMarket}},
      {"own industry index", Type(0, 15, 0, Third(1) | 4u << 16),
       {&Security::IsIndex_QN, &Security::IsIndex_Industry}, {&Security::IsIndex_Std, &Security::IsIndex_Global}},
      {"no type id", INT_MIN, {&Security::IsCN_Market},
       {&Security::IsFund, &Security::IsStock, &Security::IsIndex, &Security::IsROE_RMB, &Security::IsFund_2,
        &Security::IsFund_3}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Security& typed = Typed(row.type);
    // A member function pointer prints no name, so a failure gives the position in the row's list,
    // counted from 0.
    for (size_t i = 0; i < row.yes.size(); ++i)
      EXPECT_TRUE((typed.*row.yes[i])()) << "yes #" << i;
    for (size_t i = 0; i < row.no.size(); ++i)
      EXPECT_FALSE((typed.*row.no[i])()) << "no #" << i;
  }
}

TEST_F(SecurityTypeTest, AnyBitAndTheInvalidLine) {
  // Bit 31 is the sign bit, so this type id is negative. It still differs from INT_MIN, which has
  // no other bit set and stands for no type id.
  Security& typed = Typed(Type(0, 1, 1, 1u << 31));
  EXPECT_TRUE(typed.IsSecurityType(4));
  // The argument is a bit number: 36 wraps to 4, which is set, while bit 5 is clear.
  EXPECT_TRUE(typed.IsSecurityType(36)) << "modulo 32";
  EXPECT_TRUE(typed.IsSecurityType(31));
  EXPECT_FALSE(typed.IsSecurityType(5));

  // From here on the reference above must not be used, since this call destroyed its object.
  Security& invalid = Typed(INT_MIN);
  EXPECT_FALSE(invalid.IsFund_Open());
  EXPECT_EQ(Logged("为无效券种"), 1) << "one line per call";
}

TEST_F(SecurityTypeTest, ACustomIndexIsAnIndex) {
  Security custom;
  custom.SetId(kFirstCustomIndexId);
  // No type id was set, so the class comes from the security's id alone; the type name below
  // follows it.
  EXPECT_TRUE(custom.IsIndex());
  EXPECT_FALSE(custom.IsFund());
  EXPECT_TRUE(custom.IsCN_Market());
  EXPECT_EQ(ToUtf8(custom.GetTypeName(0).GetString()), "指数");
}

TEST_F(SecurityTypeTest, TypeNames) {
  // Level 0 names the class, level 1 a fund's category and level 2 its style within the category.
  // A style number has no meaning of its own: 3 is an enhanced index fund in category 5 but a
  // guaranteed fund in category 6. Style 15 has a text in category 5 and none in category 8, and a
  // style without a name gives an empty text, as does a level beyond 2. The leading blank in one
  // name is part of the result.
  const struct {
    const char* name;
    int32_t type;
    int level;
    const char* text;
  } rows[] = {
      {"stock", Type(0, 0, 0), 0, "股票"},
      {"bond", Type(0, 2, 0), 0, "债券"},
      {"warrant", Type(0, 3, 0), 0, "权证"},
      {"repurchase", Type(0, 4, 0), 0, ""},
      {"mixed fund", Type(0, 1, 1, Category(6)), 1, "混合型"},
      {"QDII of no category", Type(0, 1, 1, Category(9)), 1, "QDII"},
      {"stock at level 1", Type(0, 0, 0), 1, ""},
      {"second-level bond fund", Type(0, 1, 1, Category(7) | Style(2)), 2, " 二级债基"},
      {"pure bond fund", Type(0, 1, 1, Category(7) | Style(0)), 2, "纯债型"},
      {"stock fund of style 15", Type(0, 1, 1, Category(5) | Style(15)), 2, "未知型"},
      {"stock fund of style 6", Type(0, 1, 1, Category(5) | Style(6)), 2, ""},
      {"enhanced index fund", Type(0, 1, 1, Category(5) | Style(3)), 2, "增强指数型"},
      {"guaranteed fund", Type(0, 1, 1, Category(6) | Style(3)), 2, "保本型"},
      {"money fund", Type(0, 1, 1, Category(8) | Style(15)), 2, ""},
      {"level 3", Type(0, 1, 1, Category(5)), 3, ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(ToUtf8(Typed(row.type).GetTypeName(row.level).GetString()), row.text);
  }
}

TEST_F(SecurityTypeTest, NoCollectionManagerNoBlocks) {
  // Nothing here sets up collections or tables, so each lookup has to answer with its default:
  // false, an empty text or INT_MIN. HaveVolume is the exception and answers true, so a security
  // without a record is taken to have a volume.
  Security& typed = Typed(Type(0, 15, 0));
  EXPECT_FALSE(typed.InFundOpenBlock());
  EXPECT_FALSE(typed.InXfIndexBlock()) << "no base-information record";
  EXPECT_TRUE(typed.HaveVolume());
  EXPECT_EQ(typed.GetSecurityTypeName(), CString());
  EXPECT_FALSE(typed.Contains(7001));
  EXPECT_FALSE(typed.LoadFundSample());
  EXPECT_EQ(typed.GetLeafCollectionId(u"open_fund"), INT_MIN);
}

TEST_F(SecurityTypeTest, FundStyleIds) {
  // The id is the category plus 16 times the style: category 7 with style 1 gives 23, and category
  // 5 with style 15 gives 245. Bits outside these two fields must not leak in, and a security that
  // is not a fund gets INT_MIN even when the same bits are set.
  const struct {
    const char* name;
    int32_t type;
    int styleId;
  } rows[] = {
      {"bond fund of style 1", Type(0, 1, 1, Category(7) | Style(1)), 7 + 16},
      {"stock fund of style 15", Type(0, 1, 0, Category(5) | Style(15)), 5 + 15 * 16},
      {"bit 25 is not the style's", Type(0, 1, 1, Category(8) | 1u << 25), 8},
      {"a bond", Type(0, 2, 0, Category(7) | Style(1)), INT_MIN},
      {"no type id", INT_MIN, INT_MIN},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(Typed(row.type).GetFundStyleId(), row.styleId);
  }
  EXPECT_EQ(Typed(Type(0, 1, 1)).GetIOPV_Id(), INT_MIN) << "no code tables";
  EXPECT_EQ(Typed(Type(0, 1, 1)).GetFundStyleIName(0), CString());
  EXPECT_EQ(Typed(Type(0, 1, 1)).GetFundTrusteeShipBank(), CString()) << "no basic information";
}

TEST_F(SecurityTypeTest, SalesAgencies) {
  Security& fund = Typed(Type(0, 1, 1));
  // The set starts with a foreign id to show that the call adds to it and does not clear it first.
  std::set<int> ids{5};
  fund.GetSalesAgency(ids);
  EXPECT_EQ(ids, std::set<int>{5}) << "none added: the set is left as it was";
  // The ids come unsorted and 30 comes twice; the set gives each once.
  for (int id : {30, 10, 30, 20})
    fund.AddSalesAgencyId(id);
  fund.GetSalesAgency(ids);
  EXPECT_EQ(ids, (std::set<int>{5, 10, 20, 30})) << "the agencies join what the set held";
}

// The names and entries of the demo's code tables, served to the data engine.
using SecurityCodeTablesTest = ServedExFilesTest;

TEST_F(SecurityCodeTablesTest, NamesFromTheCodeTables) {
  // The id and the category matter here: the stock below has the same two, so only its class can
  // explain the empty answers.
  Security fund;
  fund.SetId(2000008);
  fund.SetInstitutionId(6000001);
  fund.SetSecurityTypeId(Type(0, 1, 1, Category(1)));
  EXPECT_EQ(ToUtf8(fund.GetInstitutionName().GetString()), "演示基金管理有限公司");
  EXPECT_EQ(ToUtf8(fund.GetFundStyleIName(7).GetString()), "平衡型");
  EXPECT_EQ(fund.GetIOPV_Id(), 2000108);

  Security stock;
  stock.SetId(2000008);
  stock.SetSecurityTypeId(Type(0, 0, 0, Category(1)));
  EXPECT_EQ(stock.GetFundStyleIName(0), CString()) << "not a fund";
  EXPECT_EQ(stock.GetIOPV_Id(), INT_MIN);
  // The same object has just found 2000108 under its former id, so this also shows that the lookup
  // follows the current id and not an earlier result.
  fund.SetId(2000009);
  EXPECT_EQ(fund.GetIOPV_Id(), INT_MIN) << "no entry";
}

}  // namespace
