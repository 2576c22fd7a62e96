// The information items a security is the target of: the items of the
// global buffer (slot 15) name a security, or an industry of the maker's
// classification, or every security.
#include "data/datafile/GlobalDataFiles.h"
#include "data/dictionary/InfoData.h"
#include "data/securities/Security.h"

namespace Qn::Data {

bool Security::CheckInfoData(const InfoData* item, int kind) {
  if (!item || (kind >= 1 && kind != item->targetKind))
    return false;
  switch (item->targetKind) {
    case 1:
      return item->targetId == m_lSecurityId;
    case 2:
    case 3:
    case 4: {
      if (item->targetKind == 4 && item->targetId == 0)
        return true;
      // A security without an industry is the target of no industry's item.
      const int32_t industry = GetOrvane_IndustryId();
      return industry > 0 && item->targetId == industry;
    }
    default:
      return false;
  }
}

bool Security::GetInfoDataIndex(std::vector<int>& indexes, int kind) {
  auto* items = GetGlobalDataFile<15>();
  if (!items)
    return false;
  const int32_t count = items->GetCount();
  for (int32_t i = 0; i < count; ++i)
    if (CheckInfoData(items->GetAt(i), kind))
      indexes.push_back(i);
  return true;
}

InfoData* Security::GetInfoData(int index) {
  auto* items = GetGlobalDataFile<15>();
  return items ? items->GetAt(index) : nullptr;
}

}  // namespace Qn::Data
