#include "business/stat/DayQuoteFiles.h"

#include "business/stat/RecordFields.h"
#include "core/table/NoValue.h"
#include "data/datafile/DataFileNormal.h"
#include "driver/engine/FileHeads.h"
#include "data/records/HisTradeRecords.h"
#include "data/status/DataStatus.h"
#include "profile/SystemPath.h"

namespace Qn::Business {

struct DayQuoteFiles::File {
  DataFileNormal<blk_QnExFile_FileHead, Data::DAY_HQ_ITEM> records;
  bool usable = false;
};

DayQuoteFields DayQuoteFields::Empty() {
  const float nf = Core::NOVALUE_FLOAT;
  const double nd = Core::NOVALUE_DOUBLE;
  return {nf, nf, nf, nf, nf, nf, Core::NOVALUE_INT4, nd, nd, nd, nd, nd, nd, nd, nd};
}

DayQuoteFields DayQuoteFields::From(const Data::DAY_HQ_ITEM& record) {
  DayQuoteFields fields;
  float* prices[] = {&fields.previousClose, &fields.open, &fields.high, &fields.low, &fields.close,
                     &fields.adjustedClose};
  for (size_t i = 0; i < std::size(prices); ++i)
    *prices[i] = FieldAt<float>(&record, 4 + 4 * i);
  fields.tradeDays = FieldAt<int32_t>(&record, 28);
  double* values[] = {&fields.volume,         &fields.amount,      &fields.runningVolume,   &fields.runningAmount,
                      &fields.tradableShares, &fields.totalShares, &fields.runningTurnover, &fields.turnover};
  for (size_t i = 0; i < std::size(values); ++i)
    *values[i] = FieldAt<double>(&record, 32 + 8 * i);
  return fields;
}

DayQuoteFiles::DayQuoteFiles()
    : m_folder(Data::DataStatus::GetExFileIdFromIni(Core::SystemPath::GetInstance()->GetSystemDataPath(),
                                                    u"day_trade_data_hu_shen")) {}

DayQuoteFiles::~DayQuoteFiles() = default;

DayQuoteFiles::File& DayQuoteFiles::FileOf(int32_t date) {
  std::unique_ptr<File>& file = m_files[date];
  if (!file) {
    file = std::make_unique<File>();
    file->usable = m_folder != 0 && date > 0 && file->records.Load(true, date, m_folder) && file->records.loaded &&
                   file->records.count > 0;
  }
  return *file;
}

bool DayQuoteFiles::Load(int32_t date) { return FileOf(date).usable; }

const Data::DAY_HQ_ITEM* DayQuoteFiles::Find(int32_t date, int32_t securityId) {
  File& file = FileOf(date);
  return file.usable ? file.records.GetDataByID(securityId) : nullptr;
}

}  // namespace Qn::Business
