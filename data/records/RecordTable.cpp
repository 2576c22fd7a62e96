// The record layouts of the data files, one row each: the slot size of the
// length rule and the offset of the key.
#include <cstddef>

#include "data/datafile/RecordTraits.h"
#include "data/records/FundNetValueData.h"
#include "data/records/HaltData.h"

namespace Qn::Data {

static_assert(RecordSize<FundNetValueData>() == 24 &&
              FundNetValueData::kKeyOffset == offsetof(FundNetValueData, date) &&
              offsetof(FundNetValueData, secondFigure) == 12);
static_assert(RecordSize<HaltData>() == 24 && HaltData::kKeyOffset == offsetof(HaltData, firstDay) &&
              offsetof(HaltData, firstText) == 16);

}  // namespace Qn::Data
