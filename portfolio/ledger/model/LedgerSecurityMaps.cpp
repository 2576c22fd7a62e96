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

// Fills the map from keys in table order; the first id of a key wins. Sorted
// first (as light views of the keys), the keys go in at the end of the map
// instead of each searching it.
void Fill(SecurityKeyMap& map, KeyedIds& entries) {
  map.clear();
  std::vector<std::pair<std::u16string_view, size_t>> order;
  order.reserve(entries.size());
  for (size_t i = 0; i < entries.size(); ++i)
    order.emplace_back(entries[i].first.View(), i);
  // Equal keys keep their table order.
  std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
    const int compared = a.first.compare(b.first);
    return compared < 0 || (compared == 0 && a.second < b.second);
  });
  for (const auto& [key, i] : order)
    map.emplace_hint(map.end(), std::move(entries[i].first), entries[i].second);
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
  KeyedIds listedEntries, openEntries;
  ForEachVisibleSecurity([](Data::Security& security) { return security.IsFund(); },
                         [&](Data::Security& security, int id) {
                           const bool toListed = IsListedFund(security);
                           const bool toOpen = IsOpenFundForm(security);
                           if (!toListed && !toOpen)
                             return;
                           const CString code = security.GetCode(false);
                           if (toListed)
                             listedEntries.emplace_back(code, id);
                           if (toOpen)
                             openEntries.emplace_back(code, id);
                         });
  Fill(listed, listedEntries);
  Fill(open, openEntries);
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
