#pragma once
// The day quote files of both markets ("day_trade_data_hu_shen", one file
// per date) as the period statistics read them: each date's file is loaded
// once through the data engine and kept while the object lives, and a
// security's record is read field by field into `DayQuoteFields`.
#include <cstdint>
#include <map>
#include <memory>

namespace Qn::Data {
struct DAY_HQ_ITEM;
}

namespace Qn::Business {

// One security's quote of one day. `Empty` holds the no-value markers.
struct DayQuoteFields {
  float previousClose, open, high, low, close, adjustedClose;
  int32_t tradeDays;
  double volume, amount, runningVolume, runningAmount, tradableShares, totalShares, runningTurnover, turnover;

  static DayQuoteFields Empty();
  static DayQuoteFields From(const Data::DAY_HQ_ITEM& record);
};

class DayQuoteFiles {
 public:
  // The folder id the ex-file ini names for the files (0 when it names none).
  DayQuoteFiles();
  ~DayQuoteFiles();
  DayQuoteFiles(const DayQuoteFiles&) = delete;
  DayQuoteFiles& operator=(const DayQuoteFiles&) = delete;

  // Whether the date's file loads and holds at least one record.
  bool Load(int32_t date);
  // The security's record of the date (its file loaded when needed); null
  // when the file or the record is missing.
  const Data::DAY_HQ_ITEM* Find(int32_t date, int32_t securityId);

 private:
  struct File;
  File& FileOf(int32_t date);

  int32_t m_folder = 0;
  std::map<int32_t, std::unique_ptr<File>> m_files;
};

}  // namespace Qn::Business
