#include "portfolio/ledger/model/LedgerSecurityMaps.h"

#include <algorithm>
#include <array>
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

// A key's first eight units packed, so that the sort orders most keys by
// these two integers alone; the whole key decides only where they agree.
struct SortKey {
  uint64_t high = 0;
  uint64_t low = 0;
  size_t index = 0;

  SortKey() = default;
  SortKey(std::u16string_view key, size_t at) : index(at) {
    for (size_t i = 0; i < 8; ++i) {
      const uint64_t unit = i < key.size() ? key[i] : 0;
      (i < 4 ? high : low) |= unit << (16 * (3 - i % 4));
    }
  }

  // Byte 0 is the lowest of `low`, byte 15 the highest of `high`.
  uint8_t Byte(int at) const { return static_cast<uint8_t>((at < 8 ? low : high) >> (8 * (at % 8))); }
};

// Stable radix sort of the packed units, a pass for each byte in which the
// keys differ: codes are mostly digits, so only a few bytes take a pass, and
// no pass mispredicts a comparison as a sort of random codes does.
void SortByPackedUnits(std::vector<SortKey>& keys) {
  constexpr int kBytes = 16;
  std::array<std::array<size_t, 256>, kBytes> counts{};
  for (const SortKey& key : keys)
    for (int at = 0; at < kBytes; ++at)
      ++counts[at][key.Byte(at)];
  std::vector<SortKey> sorted(keys.size());
  for (int at = 0; at < kBytes; ++at) {
    std::array<size_t, 256>& count = counts[at];
    if (count[keys.front().Byte(at)] == keys.size())
      continue;
    size_t start = 0;
    for (size_t& n : count)
      start += std::exchange(n, start);
    for (const SortKey& key : keys)
      sorted[count[key.Byte(at)]++] = key;
    keys.swap(sorted);
  }
}

// The entries in key order; equal keys keep their table order, so that the
// first id of a key comes first.
std::vector<SortKey> SortedOrder(const KeyedIds& entries) {
  std::vector<SortKey> order;
  order.reserve(entries.size());
  for (size_t i = 0; i < entries.size(); ++i)
    order.emplace_back(entries[i].first.View(), i);
  if (order.empty())
    return order;
  SortByPackedUnits(order);
  // Keys longer than eight units that agree on those: by the whole key.
  for (auto run = order.begin(); run != order.end();) {
    const auto end =
        std::find_if(run, order.end(), [&](const SortKey& key) { return key.high != run->high || key.low != run->low; });
    if (end - run > 1)
      std::stable_sort(run, end, [&entries](const SortKey& a, const SortKey& b) {
        return entries[a.index].first.View() < entries[b.index].first.View();
      });
    run = end;
  }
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
