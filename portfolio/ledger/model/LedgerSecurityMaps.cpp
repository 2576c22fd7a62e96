#include "portfolio/ledger/model/LedgerSecurityMaps.h"

#include <cstdint>
#include <optional>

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

// Walks the table of all securities; `keyOf` gives a security's key, or
// nothing for a security the map leaves out.
template <class KeyOf>
void BuildMap(SecurityKeyMap& map, KeyOf keyOf) {
  map.clear();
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
    if (!security || security->ShouldHidden())
      continue;
    if (const std::optional<CString> key = keyOf(*security))
      map.emplace(*key, id);
  }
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

void BuildOpenFundCodeMap(SecurityKeyMap& map) {
  BuildMap(map, [](Data::Security& security) -> std::optional<CString> {
    if (security.IsFund_Open_Normal() || security.IsFund_ETF() || security.IsFund_LOF())
      return security.GetCode(false);
    return std::nullopt;
  });
}

void BuildListedFundCodeMap(SecurityKeyMap& map) {
  BuildMap(map, [](Data::Security& security) -> std::optional<CString> {
    if (IsListedFund(security.GetId()))
      return security.GetCode(false);
    return std::nullopt;
  });
}

void BuildSecurityCodeMap(SecurityKeyMap& map) {
  BuildMap(map, [](Data::Security& security) -> std::optional<CString> { return security.GetCode(true); });
}

void BuildSecurityNameMap(SecurityKeyMap& map) {
  BuildMap(map, [](Data::Security& security) -> std::optional<CString> {
    return NormalizeSecurityName(security.GetName());
  });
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
