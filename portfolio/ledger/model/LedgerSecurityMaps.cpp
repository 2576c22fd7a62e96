#include "portfolio/ledger/model/LedgerSecurityMaps.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "business/stat/QnBusiness.h"
#include "core/table/Table.h"
#include "data/securities/DataLayer.h"
#include "data/securities/LogicalBusiness.h"
#include "data/securities/Security.h"
#include "data/securities/TableDataManager.h"
#include "portfolio/ledger/model/LedgerSecurityKinds.h"

namespace Qn::AM {

namespace {

constexpr char16_t kUnknown[] = u"未知";

// Calls visit(security, id) for every visible security of the table of all
// securities that `wanted` takes; the cheap kind tests of `wanted` come before
// the hidden check.
template <class Wanted, class Visit>
void ForEachVisibleSecurity(Wanted wanted, Visit visit) {
  Business::QnBusiness business;
  const Core::Table_Indicator* all = Data::LogicalBusiness::GetSecurityTable(Data::kAllSecurities);
  if (!all)
    return;
  const uint32_t rows = all->GetRowCount();
  for (uint32_t row = 0; row < rows; ++row) {
    int32_t id = 0;
    all->GetCell(0, row, id);
    if (id < 1)
      continue;
    Data::Security* security = ::GetSecurity(id);
    if (security && wanted(*security) && !security->ShouldHidden())
      visit(*security, id);
  }
}

using KeyedIds = std::vector<std::pair<CString, int>>;

// A key's first eight units packed, so that most comparisons of the sort are
// two integer comparisons; the whole key decides only where these agree.
struct SortKey {
  uint64_t high = 0;
  uint64_t low = 0;
  size_t index = 0;

  SortKey(std::u16string_view key, size_t at) : index(at) {
    for (size_t i = 0; i < 8; ++i) {
      const uint64_t unit = i < key.size() ? key[i] : 0;
      (i < 4 ? high : low) |= unit << (16 * (3 - i % 4));
    }
  }
};

// The entries in key order; equal keys keep their table order, so that the
// first id of a key comes first.
std::vector<SortKey> SortedOrder(const KeyedIds& entries) {
  std::vector<SortKey> order;
  order.reserve(entries.size());
  for (size_t i = 0; i < entries.size(); ++i)
    order.emplace_back(entries[i].first.View(), i);
  std::sort(order.begin(), order.end(), [&entries](const SortKey& a, const SortKey& b) {
    if (a.high != b.high) return a.high < b.high;
    if (a.low != b.low) return a.low < b.low;
    const int compared = entries[a.index].first.View().compare(entries[b.index].first.View());
    return compared < 0 || (compared == 0 && a.index < b.index);
  });
  return order;
}

// Fills the map from keys in table order; the first id of a key wins. Sorted
// first, the keys go in at the end of the map instead of each searching it.
void Fill(SecurityKeyMap& map, KeyedIds& entries) {
  map.clear();
  for (const SortKey& key : SortedOrder(entries))
    map.emplace_hint(map.end(), std::move(entries[key.index].first), entries[key.index].second);
}

// The map of the securities `wanted` takes, by `keyOf`.
template <class Wanted, class KeyOf>
void BuildMap(SecurityKeyMap& map, Wanted wanted, KeyOf keyOf) {
  KeyedIds entries;
  ForEachVisibleSecurity(wanted, [&](Data::Security& security, int id) { entries.emplace_back(keyOf(security), id); });
  Fill(map, entries);
}

bool Any(Data::Security&) { return true; }
CString CodeWithoutSuffix(Data::Security& security) { return security.GetCode(false); }

bool IsOpenFundForm(Data::Security& security) {
  return security.IsFund_Open_Normal() || security.IsFund_ETF() || security.IsFund_LOF();
}

int Find(const CString& key, const SecurityKeyMap& map) {
  const auto found = map.find(key);
  return found == map.end() ? 0 : found->second;
}

}  // namespace

void GetSecurityCode(int securityId, CString& out) {
  Data::Security* security = ::GetSecurity(securityId);
  out = security ? security->GetCode(false) : CString(kUnknown);
}

void GetSecurityName(int securityId, CString& out) {
  Data::Security* security = ::GetSecurity(securityId);
  out = security ? security->GetName() : CString(kUnknown);
}

void BuildOpenFundCodeMap(SecurityKeyMap& map) { BuildMap(map, IsOpenFundForm, CodeWithoutSuffix); }

void BuildListedFundCodeMap(SecurityKeyMap& map) {
  BuildMap(map, [](Data::Security& security) { return IsListedFund(security); }, CodeWithoutSuffix);
}

void BuildFundCodeMaps(SecurityKeyMap& listed, SecurityKeyMap& open) {
  // One code and one sort serve both maps: most funds go into both.
  KeyedIds entries;
  std::vector<std::pair<bool, bool>> into;  // listed, open
  ForEachVisibleSecurity([](Data::Security& security) { return security.IsFund(); },
                         [&](Data::Security& security, int id) {
                           const bool toListed = IsListedFund(security);
                           const bool toOpen = IsOpenFundForm(security);
                           if (!toListed && !toOpen)
                             return;
                           entries.emplace_back(security.GetCode(false), id);
                           into.emplace_back(toListed, toOpen);
                         });
  listed.clear();
  open.clear();
  for (const SortKey& key : SortedOrder(entries)) {
    auto& [code, id] = entries[key.index];
    const auto [toListed, toOpen] = into[key.index];
    if (toListed)
      listed.emplace_hint(listed.end(), code, id);
    if (toOpen)
      open.emplace_hint(open.end(), std::move(code), id);
  }
}

void BuildSecurityCodeMap(SecurityKeyMap& map) {
  BuildMap(map, Any, [](Data::Security& security) { return security.GetCode(true); });
}

void BuildSecurityNameMap(SecurityKeyMap& map) {
  BuildMap(map, Any, [](Data::Security& security) { return NormalizeSecurityName(security.GetName()); });
}

CString NormalizeSecurityName(const CString& name) {
  CString normal = name;
  normal.Remove(u' ');
  normal.Replace(u'Ａ', u'A');
  normal.Replace(u'Ｂ', u'B');
  normal.MakeUpper();
  return normal;
}

int FindSecurityByCode(const CString& code, const SecurityKeyMap& map) { return Find(code, map); }

int FindSecurityByName(const CString& name, const SecurityKeyMap& map) {
  return Find(NormalizeSecurityName(name), map);
}

}  // namespace Qn::AM
