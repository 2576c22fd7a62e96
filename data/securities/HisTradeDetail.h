#pragma once
// The intraday detail of one past day of a security: the day's deal records
// (24 bytes each: hhmmss, price, cumulative volume and amount) read from the
// ".deal" history file the data engine gives (a custom index's own file in
// the history real-time folder). One day at a time; loads of a day are
// tried up to the attempt limit, and a day the engine calls invalid is
// not tried again. Each attempt reads into a new detail: a detail handed
// out stays as it was, and valid, for the calling thread until it lets go of
// its holds (platform/base/ThreadHolds.h).
#include <cstdint>
#include <memory>

#include "data/securities/TradeDetail.h"

namespace Qn::Data {

class HisTradeDetail {
 public:
  HisTradeDetail() = default;
  virtual ~HisTradeDetail() = default;
  HisTradeDetail(const HisTradeDetail&) = delete;
  HisTradeDetail& operator=(const HisTradeDetail&) = delete;

  // Loads the day's detail; true when it is loaded (or, for a day whose
  // attempts are used up, left as it is). `localOnly` reads the custom
  // index's own file; otherwise the engine gives the file, downloading it
  // when `download`. A file that is no whole number of records is refused.
  bool Load(long id, int date, bool localOnly, bool download);

  // Held for the calling thread.
  TradeDetail* GetDetail() const;
  bool IsLoaded() const { return m_bLoaded; }
  int GetDate() const { return m_nDate; }
  // Loads tried per day: 0 never, negative without limit.
  void SetAttemptLimit(int limit) { m_nAttemptLimit = limit; }

 private:
  // Reads the day's file into `detail`. The day counts as loaded once read,
  // or when the engine calls its file invalid.
  bool ReadDay(long id, int date, bool localOnly, bool download, TradeDetail& detail);

  std::shared_ptr<TradeDetail> m_pDetail;
  bool m_bLoaded = false;
  int32_t m_nDate = -1;
  int32_t m_nAttemptLimit = 1;
  int32_t m_nAttempts = 0;
};

}  // namespace Qn::Data
