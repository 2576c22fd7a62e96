#pragma once
// HisTrade: the daily history of one security. The bars of its K-line file,
// or, for a fund whose history is its NAV, the NAV records presented as
// bars, made once for each NAV file. It also builds the security's trade
// calendar from those dates.
//
// Every access takes the history's own lock, so the quote threads and the
// windows may share it. A returned bar stays valid for the calling thread
// until it lets go of its holds (platform/base/ThreadHolds.h): a reload reads
// a new K-line file, and a new NAV file brings new bars, while the bars
// handed out before stay with their readers.
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "data/datafile/DataFileHisTradeData.h"
#include "data/datafile/DataFileNormal.h"
#include "data/records/FundRecords.h"
#include "data/records/HisTradeRecords.h"
#include "driver/engine/FileHeads.h"

namespace Qn::Data {

class SecurityTradeDate;

class HisTrade {
 public:
  using KLineFile = DataFileHisTradeData<blk_KLine_File_Header, HisTradeData>;
  using NavFile = DataFileNormal<blk_QnExFile_FileHead, FundNetValueData>;
  // Loads of the K-line file tried in a row; once they fail, the next
  // request tries again after kRetryDelayMs of the program's clock, since
  // the day file may still appear.
  static constexpr int32_t kLoadTries = 4;
  static constexpr uint64_t kRetryDelayMs = 60'000;

  // An empty, unloaded K-line file that loads only through `Load`.
  HisTrade();
  virtual ~HisTrade();
  HisTrade(const HisTrade&) = delete;
  HisTrade& operator=(const HisTrade&) = delete;

  // Drops the K-line files and the NAV, so that the history answers
  // nothing until loaded again; the bars handed out stay with their readers.
  void UnLoad();
  // Loads the security's K-line file: through the data engine when
  // `throughEngine` (asynchronously when `download`: the first request may
  // find no bars yet), else from the local day
  // file. False, with a log line, when the load fails; false without a
  // K-line file (a NAV history). After `UnLoad` the K-line history starts afresh.
  bool Load(long id, bool download, bool throughEngine);
  // Lets the next `Load` read the file again, into a new K-line file that
  // replaces the bars whole once loaded (until then the old bars are
  // shown); false without a K-line file.
  bool Reset();

  // Bars of the K-line file, else records of the NAV file, else 0.
  int32_t GetDataCount();
  // Bar i; outside the bars the policy decides (0 none, 2 the last, else the
  // first). Null while the K-line file is not loaded. A NAV history answers
  // the bar of record i, of the first record outside them.
  HisTradeData* GetDataByIndex(int32_t index, tag_Data_Invalid_index policy);
  // The bar of the date or the nearest earlier one (date 0: the first bar);
  // the first bar for a date before the first, the last at or after the last.
  HisTradeData* GetDataByDate(int32_t date, tag_Data_Invalid_index policy);
  // Makes the NAV file the history for good (a later file replaces it);
  // false for null.
  bool DealFundOpenHisTrade(std::shared_ptr<NavFile> navs);
  // Fills a calendar that is not yet loaded from the dates of the bars (or
  // of the NAV records when that file is loaded) and marks it loaded, also
  // when there was no date. False for a null calendar.
  bool LoadTradeDate(SecurityTradeDate* calendar);
  // A number that changes whenever other bars take the place of those shown
  // (a reload swapped in, a new NAV file, UnLoad), so that a calendar built
  // from the old ones can go with them.
  uint64_t BarsVersion();

 private:
  using NavBars = std::vector<HisTradeData>;

  void CreatePointer();
  // The NAV file's records as bars, made once it has loaded; null before.
  NavBars* ConvertFundData2HisTradeData();

  std::shared_ptr<KLineFile> m_pKLine;   // the bars the readers see
  std::shared_ptr<KLineFile> m_pReload;  // read by Load after a Reset, shown once loaded
  uint64_t m_retryAt = 0;  // clock milliseconds before which used-up tries are not restarted
  std::shared_ptr<NavFile> m_pNavs;
  std::shared_ptr<NavBars> m_pNavBars;  // of m_pNavs, once made
  uint64_t m_barsVersion = 0;
  std::recursive_mutex m_lock;
};

}  // namespace Qn::Data
