#pragma once
// A fund company's totals in the file of its asset items (folder 30216):
// the records of one company form a run, and its item of kind 4 holds the
// totals. Read by the company allocation and industry pages.
#include "business/fund/FundPageFile.h"
#include "data/records/FundPeriodRecords.h"

namespace Qn::Business {

// The kind-4 record of the company's run (the last one when there are
// several); null when the company has no record or its run none of kind 4.
// The key map may point anywhere into the run.
inline const Data::FundAssetCfg* CompanyAssetTotals(FundPageFile<Data::FundAssetCfg>& file, int32_t id) {
  const Data::FundAssetCfg* found = file.Find(id);
  if (!found || found->institutionId != id)
    return nullptr;
  const Data::FundAssetCfg* first = file.At(0);
  const Data::FundAssetCfg* end = first + file.Count();
  while (found > first && found[-1].institutionId == id)
    --found;
  const Data::FundAssetCfg* totals = nullptr;
  for (; found < end && found->institutionId == id; ++found)
    if (found->itemKind == Data::FundAssetCfg::kTotalsKind)
      totals = found;
  return totals;
}

}  // namespace Qn::Business
