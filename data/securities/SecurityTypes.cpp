// A security's type predicates, block membership and type names.
#include "data/dictionary/Collection.h"
#include "data/dictionary/CollectionManager.h"
#include "data/securities/Security.h"

namespace Qn::Data {

namespace {

struct ProviderKeys {
  const char16_t* keys[4];
};
constexpr ProviderKeys kProviderKeys[] = {
    {{u"xf_zh_index", u"xf_industry_index", u"xf_district_index", u"xf_bond_index"}},
    {{u"zx_stock_index", u"zx_industry_index", u"zx_fund_index", u"zx_bond_index"}},
    {{u"zz_gm_index", u"zz_300_index", nullptr, nullptr}},
};

struct NamedTest {
  SecurityTypeTest test;
  const char16_t* name;
};

// The first test that holds names the security.
template <size_t N>
CString FirstName(Security& security, const NamedTest (&tests)[N]) {
  for (const NamedTest& named : tests)
    if (security.TypeIs(named.test))
      return named.name;
  return {};
}

using T = SecurityTypeTest;
constexpr NamedTest kKindNames[] = {
    {T::kStock, u"股票"}, {T::kFund, u"基金"}, {T::kBond, u"债券"}, {T::kIndex, u"指数"}, {T::kWarrant, u"权证"}};
constexpr NamedTest kCategories[] = {{T::kFund_Stock, u"股票型"},    {T::kFund_Intermix, u"混合型"},
                                     {T::kFund_Bond, u"债券型"},     {T::kFund_Currency, u"货币型"},
                                     {T::kFund_QDII, u"QDII"},       {T::kFund_Other, u"其它"}};
constexpr NamedTest kStockStyles[] = {{T::kFundStyle_StockActive, u"积极型"},
                                      {T::kFundStyle_StockSteady, u"稳健型"},
                                      {T::kFundStyle_Worth, u"纯指数型"},
                                      {T::kFundStyle_StockIndexEnhance, u"增强指数型"}};
constexpr NamedTest kMixedStyles[] = {{T::kFundStyle_FlexibleCombination, u"灵活配置型"},
                                      {T::kFundStyle_FundCombination, u"积极配置型"},
                                      {T::kFundStyle_IntermixOther, u"保守配置型"},
                                      {T::kFund_Breakeven, u"保本型"},
                                      {T::kFundStyle_SpecialCombination, u"特定配置型"}};
// The second-level bond fund's name begins with a blank, as the lists have always shown it.
constexpr NamedTest kBondStyles[] = {{T::kFundStyle_PureBond, u"纯债型"},
                                     {T::kFundStyle_LeanBond, u"一级债基"},
                                     {T::kFund_2, u" 二级债基"},
                                     {T::kFund_3, u"理财债基"}};

// Without a valid type id, a test that needs one logs the security; the
// tests then run from the root down.
bool TypeIsWithoutType(Security& security, SecurityTypeTest test) {
  if (test == SecurityTypeTest::kIndex && security.IsIndexCustomByCode())
    return true;
  const SecurityTypeTestEntry& entry = SecurityTypeTestOf(test);
  if (entry.parent != SecurityTypeTest::kCount && !TypeIsWithoutType(security, entry.parent))
    return false;
  if (entry.needsType && security.IsInvalidSecurity())
    return false;
  return (static_cast<uint32_t>(security.GetSecurityTypeId()) & entry.mask) == entry.value;
}

}  // namespace

// A test holds when its bits and those of its parents do; a custom index is
// an index whatever its bits. Lists test every security many times, so a
// valid type id is read once for the whole chain.
bool Security::TypeIs(SecurityTypeTest test) {
  const int32_t type = GetSecurityTypeId();
  if (type < 0)
    return TypeIsWithoutType(*this, test);
  for (SecurityTypeTest level = test; level != SecurityTypeTest::kCount;) {
    if (level == SecurityTypeTest::kIndex && IsIndexCustomByCode())
      return true;
    const SecurityTypeTestEntry& entry = SecurityTypeTestOf(level);
    if ((static_cast<uint32_t>(type) & entry.mask) != entry.value)
      return false;
    level = entry.parent;
  }
  return true;
}

bool Security::IsSecurityType(int n) {
  return (static_cast<uint32_t>(GetSecurityTypeId()) >> (static_cast<uint32_t>(n) % 32u)) & 1u;
}

bool Security::InProviderBlock(ProviderBlock block) {
  if (!GetObjectMapInfo())
    return false;
  std::atomic<int8_t>& memo = m_providerBlocks[block];
  if (const int8_t known = memo; known >= 0)
    return known == 1;
  bool in = false;
  for (const char16_t* key : kProviderKeys[block].keys)
    if (key && IsLeafCollectionSample(key)) {
      in = true;
      break;
    }
  memo = in ? 1 : 0;
  return in;
}

bool Security::InXfIndexBlock() { return InProviderBlock(kXfBlock); }
bool Security::InZxIndexBlock() { return InProviderBlock(kZxBlock); }
bool Security::InZzIndexBlock() { return InProviderBlock(kZzBlock); }

CString Security::GetTypeName(int level) {
  switch (level) {
    case 0:
      return FirstName(*this, kKindNames);
    case 1:
      return FirstName(*this, kCategories);
    case 2: {
      CString name;
      if (TypeIs(T::kFund_Stock))
        name = FirstName(*this, kStockStyles);
      else if (TypeIs(T::kFund_Intermix))
        name = FirstName(*this, kMixedStyles);
      else if (TypeIs(T::kFund_Bond))
        name = FirstName(*this, kBondStyles);
      else
        return {};
      return name.IsEmpty() && TypeIs(T::kFundStyle_Unknown) ? CString(u"未知型") : name;
    }
    default:
      return {};
  }
}

CString Security::GetSecurityTypeName() {
  CollectionManager* manager = CollectionManager::GetInstance();
  const int32_t type = GetSecurityTypeId();
  const Collection* collection = manager ? manager->GetCollection(type) : nullptr;
  return collection ? collection->GetName() : CString();
}

}  // namespace Qn::Data
