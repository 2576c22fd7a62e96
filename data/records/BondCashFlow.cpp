#include "data/records/BondCashFlow.h"

namespace Qn::Data {

namespace {

bool Covers(int32_t first, int32_t last, int32_t date) { return first <= date && (last == 0 || date <= last); }

}  // namespace

const BondCashFlowData* BondCashFlowOnDate(DataFile<blk_QnExFile_FileHead, BondCashFlowData>& periods, int32_t date) {
  periods.EnsureLoaded();
  if (!periods.loaded || !periods.records) return nullptr;
  for (int32_t i = 0; i < periods.count; ++i) {
    const BondCashFlowData& period = periods.records[i];
    if (period.inForce != 0 && period.periodFirstDay > 0 && Covers(period.validFrom, period.validTo, date) &&
        Covers(period.periodFirstDay, period.periodLastDay, date))
      return &period;
  }
  return nullptr;
}

}  // namespace Qn::Data
