#pragma once
// The interest period of a bond in force on a date (data kind 4).
#include <cstdint>

#include "data/datafile/DataFile.h"
#include "data/records/BondIndexRecords.h"
#include "driver/engine/FileHeads.h"

namespace Qn::Data {

// The first record in file order that is in force, valid on the date and
// whose period (first day positive, last day 0 = open) covers it; null when
// none does. The key map (by period start) cannot answer this.
const BondCashFlowData* BondCashFlowOnDate(DataFile<blk_QnExFile_FileHead, BondCashFlowData>& periods, int32_t date);

}  // namespace Qn::Data
