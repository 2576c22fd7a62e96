// Codes and names as the ledger shows and looks them up, over the demo's
// table of all securities.
#include <string>

#include "core/table/Table.h"
#include "data/securities/DataLayer.h"
#include "data/securities/LogicalBusiness.h"
#include "data/securities/TableDataManager.h"
#include "data/securities/Security.h"
#include "portfolio/ledger/model/LedgerSecurityMaps.h"
#include "portfolio/tests/LedgerMarketWorld.h"

namespace Qn::AM {
namespace {

using namespace LedgerMarketWorld;


// Builds the ledger's code and name maps from a demo universe and looks securities up in them,
// with 0 as the answer for a key that is not found. Code supplies the keys with or without the
// market suffix, and the id it gets must exist in the universe. Two further fixtures alter the
// demo's codes before the base fixture takes it over: one makes two funds share a key, the other
// makes two full codes differ only at the end. Their tests work out the expected ids from the
// table of all securities, because on a shared key the order of its rows decides the winner.
CString Code(int id, bool withSuffix) { return ::GetSecurity(id)->GetCode(withSuffix); }

TEST(LedgerSecurityNameTest, NamesNormaliseForLookUp) {
  // Normalising turns full-width letters into plain ones, drops spaces inside the name as well as
  // around it, and raises the case: " st abc " becomes "STABC".
  const struct {
    const char16_t* name;
    const char16_t* normal;
  } rows[] = {
      {u"万科Ａ", u"万科A"},   {u"万 科 Ｂ", u"万科B"}, {u" st abc ", u"STABC"},
      {u"Ａa Ｂb", u"AABB"}, {u"", u""},
  };
  for (const auto& row : rows)
    EXPECT_EQ(NormalizeSecurityName(row.name), CString(row.normal)) << (&row - rows);
}

TEST_F(LedgerMarketTest, CodeMaps) {
  SecurityKeyMap open, listed, all;
  open[u"stale"] = 1;  // a build starts from an empty map
  BuildOpenFundCodeMap(open);
  BuildListedFundCodeMap(listed);
  BuildSecurityCodeMap(all);

  EXPECT_EQ(open.count(u"stale"), 0u);
  // The LOF and the ETF are expected here and in the listed map below; the closed-end fund is in
  // the listed map alone, the ordinary open-end fund in the open map alone.
  for (const int fund : {kOpenFund, kMoneyFund, kLof, kEtf})
    EXPECT_EQ(FindSecurityByCode(Code(fund, false), open), fund) << fund;
  EXPECT_EQ(FindSecurityByCode(Code(kClosedFund, false), open), 0);
  EXPECT_EQ(FindSecurityByCode(Code(kStock, false), open), 0);

  for (const int fund : {kLof, kEtf, kClosedFund})
    EXPECT_EQ(FindSecurityByCode(Code(fund, false), listed), fund) << fund;
  EXPECT_EQ(FindSecurityByCode(Code(kOpenFund, false), listed), 0);

  EXPECT_EQ(FindSecurityByCode(Code(kStock, true), all), kStock);
  EXPECT_EQ(FindSecurityByCode(Code(kStock, false), all), 0) << "the full map is keyed with suffixes";
  EXPECT_EQ(FindSecurityByCode(Code(kGovernmentBond, true), all), kGovernmentBond);
  for (const auto& [code, id] : all) {
    // Ids start at 1, which keeps 0 free to mean "not found".
    EXPECT_GE(id, 1) << code.Str().size();
    EXPECT_FALSE(::GetSecurity(id)->ShouldHidden()) << id;
  }

  // The combined build must give the same maps as the two single ones. Comparing whole maps also
  // shows that the stale entry is gone.
  SecurityKeyMap bothListed{{u"stale", 1}}, bothOpen;
  BuildFundCodeMaps(bothListed, bothOpen);
  EXPECT_EQ(bothListed, listed);
  EXPECT_EQ(bothOpen, open);
}

TEST_F(LedgerMarketTest, NameMapFindsTypedNames) {
  SecurityKeyMap names;
  BuildSecurityNameMap(names);
  for (const int id : {kStock, kOpenFund, kGovernmentBond}) {
    const CString name = ::GetSecurity(id)->GetName();
    ASSERT_FALSE(name.IsEmpty()) << id;
    // The typed form has outer spaces and lower-case letters, so it is found only if the look-up
    // normalises it as the build did the key.
    CString typed = u" " + name + u" ";
    typed.MakeLower();
    EXPECT_EQ(FindSecurityByName(typed, names), id) << id;
  }
  EXPECT_EQ(FindSecurityByName(u"没有这个名字", names), 0);
}

TEST_F(LedgerMarketTest, CodeAndNameOfOneSecurity) {
  CString code, name;
  GetSecurityCode(kStock, code);
  GetSecurityName(kStock, name);
  EXPECT_EQ(code, Code(kStock, false));
  EXPECT_EQ(code.Find(u'.'), -1);
  EXPECT_EQ(name, ::GetSecurity(kStock)->GetName());
  // Both strings still hold the stock's texts here, so the calls must overwrite them with the text
  // for an unknown security.
  GetSecurityCode(kAbsent, code);
  GetSecurityName(kAbsent, name);
  EXPECT_EQ(code, CString(u"未知"));
  EXPECT_EQ(name, CString(u"未知"));
}

// The demo with the ETF's code given to an ordinary open-end fund too, so
// that both come to one key of the open-end map.
Services::DemoUniverse WithSharedFundCode() {
  Services::DemoUniverse universe = Services::MakeDemoUniverse();
  std::string etfCode;
  // The ETF's code is read in a pass of its own, so the result doesn't depend on which of the two
  // funds comes first in the list. The part before the dot is kept; a code without a dot would be
  // kept whole.
  for (const Services::DemoSecurity& security : universe.securities)
    if (security.id == kEtf)
      etfCode = security.code.substr(0, security.code.find('.'));
  for (Services::DemoSecurity& security : universe.securities)
    if (security.id == kMoneyFund)
      security.code = etfCode;
  return universe;
}

class LedgerSharedCodeTest : public LedgerMarketTest {
 protected:
  LedgerSharedCodeTest() : LedgerMarketTest(WithSharedFundCode()) {}
};

// The one of the two ids the table of all securities lists first.
int FirstInTable(int a, int b) {
  const Core::Table_Indicator* all = Data::LogicalBusiness::GetSecurityTable(Data::kAllSecurities);
  // A missing table skips the loop and gives 0, as does a table with neither id.
  for (uint32_t row = 0; all && row < all->GetRowCount(); ++row) {
    int32_t id = 0;
    all->GetCell(0, row, id);
    if (id == a || id == b)
      return id;
  }
  return 0;
}

TEST_F(LedgerSharedCodeTest, TheFirstIdOfAKeyWins) {
  ASSERT_EQ(Code(kMoneyFund, false), Code(kEtf, false));
  SecurityKeyMap open;
  BuildOpenFundCodeMap(open);
  const int first = FirstInTable(kMoneyFund, kEtf);
  // Without this check a 0 from the helper would equal the look-up's own "not found", and the last
  // expectation could pass with neither fund in the map.
  ASSERT_NE(first, 0);
  EXPECT_EQ(FindSecurityByCode(Code(kEtf, false), open), first);
}

// The demo with the bond's full code differing from the stock's in its last
// character only.
Services::DemoUniverse WithCodesApartAtTheEnd() {
  Services::DemoUniverse universe = Services::MakeDemoUniverse();
  std::string stockCode;
  for (const Services::DemoSecurity& security : universe.securities)
    if (security.id == kStock)
      stockCode = security.code;
  for (Services::DemoSecurity& security : universe.securities)
    if (security.id == kGovernmentBond)
      security.code = stockCode.substr(0, stockCode.find('.')) + (stockCode.ends_with(".SZ") ? ".SH" : ".SZ");
  return universe;
}

class LedgerLongCodeTest : public LedgerMarketTest {
 protected:
  LedgerLongCodeTest() : LedgerMarketTest(WithCodesApartAtTheEnd()) {}
};

TEST_F(LedgerLongCodeTest, TheFullCodeAndNameMapsHoldEveryVisibleSecurityInTableOrder) {
  // With six digits, the dot and the S, the first 8 characters are all of the code but its last.
  // Keys compared on that prefix alone would merge the two securities.
  ASSERT_EQ(Code(kStock, true).Left(8), Code(kGovernmentBond, true).Left(8));
  SecurityKeyMap expected, expectedNames;
  const Core::Table_Indicator* all = Data::LogicalBusiness::GetSecurityTable(Data::kAllSecurities);
  ASSERT_NE(all, nullptr);
  for (uint32_t row = 0; row < all->GetRowCount(); ++row) {
    int32_t id = 0;
    all->GetCell(0, row, id);
    Data::Security* security = id < 1 ? nullptr : ::GetSecurity(id);
    if (security && !security->ShouldHidden()) {
      // emplace leaves an existing key alone, so the first row of the table wins here just as it
      // must in the built maps.
      expected.emplace(security->GetCode(true), id);
      expectedNames.emplace(NormalizeSecurityName(security->GetName()), id);
    }
  }
  SecurityKeyMap codes, names;
  BuildSecurityCodeMap(codes);
  BuildSecurityNameMap(names);
  EXPECT_EQ(codes, expected);
  EXPECT_EQ(names, expectedNames);
  EXPECT_EQ(FindSecurityByCode(Code(kGovernmentBond, true), codes), kGovernmentBond);
}

}  // namespace
}  // namespace Qn::AM
