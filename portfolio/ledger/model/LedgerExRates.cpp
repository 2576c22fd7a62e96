#include "portfolio/ledger/model/LedgerExRates.h"

#include "data/datafile/DataFileNormal.h"
#include "data/securities/Security.h"
#include "driver/engine/FileHeads.h"
#include "portfolio/ledger/model/CQnAMDateTime.h"

namespace Qn::AM {

namespace {

using ExRateFile = DataFileNormal<blk_QnExFile_FileHead, _AM_ExRate>;

// Reads the rate file, downloading it first when it was not loaded today.
double RateOn(int& loadDate, int fileId, int date, double fallback) {
  ExRateFile file;
  const int today = GetServerDate();
  file.Load(today != loadDate, true, fileId, kExRateFileKind);
  if (!file.loaded || file.count <= 0)
    return fallback;
  loadDate = today;
  const _AM_ExRate* record = file.GetDataByDate(date, true);
  return record ? record->rate : fallback;
}

}  // namespace

ExRateLoadDates& GetExRateLoadDates() {
  static ExRateLoadDates dates{0, 0};
  return dates;
}

double GetShanghaiBRate(ExRateLoadDates& rateDates, int date) {
  return RateOn(rateDates.first, kShanghaiBRateFileId, date, kDefaultShanghaiBRate);
}

double GetShenzhenBRate(ExRateLoadDates& rateDates, int date) {
  return RateOn(rateDates.second, kShenzhenBRateFileId, date, kDefaultShenzhenBRate);
}

double ToYuan(Data::Security& security, double price, ExRateLoadDates& rateDates, int date) {
  if (!security.IsStockB())
    return price;
  if (security.IsShanghai())
    return price * GetShanghaiBRate(rateDates, date);
  if (security.IsShenzhen())
    return price * GetShenzhenBRate(rateDates, date);
  return price;
}

}  // namespace Qn::AM
