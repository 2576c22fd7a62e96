#pragma once
// The process-wide cache of security tables: nine indicator tables that list
// every security once and split them by kind, so that statistics can fill an
// indicator column for a whole class at once; the global big files that hand
// every security its records in one pass; the security-to-institution
// collections; per-security indicator queries; the one-day quote file of both
// exchanges; and the followers of events 100, 102 and 107, which reload a
// security's daily history, reset its cached information items and drop its
// intraday history.
//
// DataInit creates the one instance (gpTableDataManager) and SecurityEnd
// deletes it. Event 15 starts worker A, which builds the tables, parses the
// System folder's two big files and raises 7; the follower of 7 starts
// worker B, which builds the institution collections and raises 9. The
// destructor stops following, sets the stop flags and joins both workers:
// nothing is terminated, so every loop looks at the stop flag.
//
// The tables are written by worker A under the manager lock and only read
// afterwards; a reader must not hold a table across SecurityEnd.
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

#include "data/datafile/DataFileKinds.h"
#include "data/datafile/DataFileNormal.h"
#include "data/records/HisTradeRecords.h"
#include "driver/engine/FileHeads.h"
#include "driver/tables/Table_Indicator.h"
#include "platform/base/CString.h"

namespace Qn::Data {

class LogicalBusiness;
class Security;

inline constexpr uint32_t DATA_SECURITY_INDICATOR_START = 15;
inline constexpr uint32_t DATA_SECURITY_BASEMENT_LOADED = 7;
inline constexpr uint32_t DATA_SECURITY_TYPE_LOADED = 9;
// (security id, outcome) in, raised by the K-line service after a download;
// answered with (security id, outcome, EventAnswer).
inline constexpr uint32_t EVT_KLINE_RELOAD = 100;
inline constexpr uint32_t DATA_KLINE_RELOADED = 101;
// (security id) in; answered with (security id, 0, 0) when the security exists.
inline constexpr uint32_t EVT_RESET_CACHE = 102;
inline constexpr uint32_t DATA_SECURITY_CACHE_RESET = 103;
// (security id, value) in: drop the security's intraday history; answered
// with (security id, value, EventAnswer).
inline constexpr uint32_t EVT_RELEASE_CACHE = 107;
inline constexpr uint32_t DATA_SECURITY_CACHE_RELEASED = 108;

// The third value of the answers to events 100 and 107.
enum EventAnswer : int64_t {
  kEventDone = 0,
  // Event 100: the download failed or there is no security map. Event 107: no quote holder.
  kEventNotApplied = 1,
  kEventUnknownSecurity = 2,
  // The manager lock stayed taken for kEventLockWaitMs.
  kEventLockBusy = 3,
};

// The nine security tables, as LogicalBusiness::GetSecurityTable numbers them.
enum SecurityTableKind : int32_t {
  kAllSecurities = 0,
  kStockTable = 1,
  kFundTable = 2,
  kBondTable = 3,
  kIndexTable = 4,
  kWarrantTable = 5,
  kCustomIndexTable = 6,
  kRepurchaseTable = 7,
  kFuturesTable = 8,
  kSecurityTableCount = 9,
};

class TableDataManager {
 public:
  // How long the handlers of events 100 and 107 wait for the manager lock.
  static constexpr int kEventLockWaitMs = 3000;
  // A big file whose load failed is tried again after this many milliseconds.
  static constexpr uint32_t kBigFileRetryMs = 60000;
  // The ex-dividend table's two indicators.
  static constexpr int32_t kExdividendIndicator = 30400022;

  // Follows events 15, 7, 100, 102 and 107.
  TableDataManager();
  virtual ~TableDataManager();
  TableDataManager(const TableDataManager&) = delete;
  TableDataManager& operator=(const TableDataManager&) = delete;

  // The table of a kind; null outside 0 to 8. Rows are security ids in
  // column 0 once event 7 has been raised; empty before.
  Core::Table_Indicator* GetSecurityTable(int32_t kind);
  // The manager's own query object.
  LogicalBusiness* GetQueryObject() { return m_query.get(); }

  // Hands every security its records of a big-file kind (5, 6, 7, 11, 12,
  // 13, 15, 66, 67) from the kind's all-securities file, once a trading day:
  // the kind is marked parsed only after a successful load, and a failed
  // load (a file cut short at a bad block among them) is tried again at most
  // once a minute. Kind 18 is only marked; other kinds change nothing.
  // Always true.
  bool ParseBigFiles(tag_DataFile_type kind);

  // A one-security table of an indicator (under the manager lock):
  // `paramCount` gets the indicator's parameter count. False without the
  // query object, the indicator, or when the table cannot be configured.
  bool GetIndicatorBySecurity(int& paramCount, int32_t indicatorId, int32_t securityId, bool fullData,
                              Core::Table_Indicator& out);
  // Runs `change` under the manager lock: a column a security's filling
  // read adds to a class table is added and filled there.
  template <class Change>
  void ChangeTables(Change&& change) {
    const std::lock_guard hold(m_lock);
    change();
  }
  // The security's rows of the ex-dividend table (built on first use); false
  // when that table is empty.
  bool GetExdividend(int32_t securityId, Core::Table_Indicator& out);

  // Loads the one-day quote file of both exchanges for the date. Not locked:
  // callers on several threads serialise their calls.
  bool LoadOneDayTradeData(int32_t date);
  // The record at the index of that day's file; outside the records the
  // file's invalid-index policy decides (0 none, 2 the last, else the first).
  DAY_HQ_ITEM* GetOneDayTradeData(int32_t date, int32_t index);
  // The record count of that day's file; 0 when it does not load.
  int32_t GetOneDayCount(int32_t date);
  // The security's record in that day's file (id 0: the first); null when absent.
  DAY_HQ_ITEM* GetOneDayTradeDataById(int32_t date, int32_t securityId);
  // The policy GetOneDayTradeData applies outside the records.
  void SetOneDayInvalidIndexPolicy(tag_Data_Invalid_index policy);

  // Adds each security to its underlying entity's collection, the entity to
  // its institution's, and a fund's entity to its custodian's; once.
  void DoSecurityInsituttion();
  // Stops and joins the workers the manager started.
  void TerminalThreadPool();

  // The id of an indicator name (the dictionary's names, read when the
  // tables are built); -1 when absent.
  int32_t GetIndicatorIdByName(const CString& name) const;

  // Event followers.
  void OnIndicatorStart(uint32_t id, uint32_t value1, uint64_t value2, int64_t value3);
  void OnBasementLoaded(uint32_t id, uint32_t value1, uint64_t value2, int64_t value3);
  void OnResetCache(uint32_t id, uint32_t value1, uint64_t value2, int64_t value3);
  // Event 100: the daily history reloads when the download succeeded.
  void OnKLineDownloaded(uint32_t id, uint32_t value1, uint64_t value2, int64_t value3);
  // Event 107: the security's intraday history is dropped.
  void OnReleaseCache(uint32_t id, uint32_t value1, uint64_t value2, int64_t value3);

  // Set once the destructor has begun; no worker starts afterwards.
  bool Stopping() const { return m_stop.load(); }

 private:
  using OneDayFile = DataFileNormal<blk_QnExFile_FileHead, DAY_HQ_ITEM>;
  using BigFileClock = uint32_t;

  // Installs (or removes) the receiver that hands a big file's blocks to
  // the securities of their ids (ParseDataFromMem); unknown ids are skipped.
  static void ReceiveBigFileBlocks(bool on);
  // The securities of the map, walked under its lock and used after it:
  // objects leave memory only at SecurityEnd, after the manager is gone.
  std::vector<Security*> Walk() const;
  // Starts a worker unless the stop flag is set.
  void StartWorker(void (TableDataManager::*body)());
  void WorkerA();
  void WorkerB();
  // Empty tables with the id column.
  void ResetTables();
  // Under the manager lock: fills the tables and the name map.
  void BuildTables();
  void ParseSystemBigFiles();
  // Loads and hands out the big file of a kind; false when the load failed
  // or a bad block stopped the walk.
  bool LoadBigFile(tag_DataFile_type kind);
  bool BuildExdividendTable();
  // The date whose one-day file serves `date`: itself, or, when neither
  // reference index trades on it, the later of their trade dates before it
  // (a date past both calendars stays).
  static int32_t OneDayReferenceDate(int32_t date);
  // Follows (or stops following) the manager's events.
  void FollowEvents(bool on);

  std::atomic<bool> m_stop{false};
  // The table build, GetIndicatorBySecurity and the handlers of events 100 and 107.
  std::timed_mutex m_lock;
  std::mutex m_workersLock;
  std::vector<std::thread> m_workers;
  std::atomic<bool> m_institutionsBuilt{false};
  std::unique_ptr<LogicalBusiness> m_query;
  std::array<std::unique_ptr<Core::Table_Indicator>, kSecurityTableCount> m_tables;
  std::mutex m_exdividendLock;  // GetExdividend builds the table on first use
  Core::Table_Indicator m_exdividend;
  std::unordered_map<std::u16string, int32_t> m_indicatorNames;  // written by the build only

  std::mutex m_bigFileLock;  // one big file is loaded at a time
  std::unordered_map<int32_t, BigFileClock> m_bigFileFailedAt;

  std::unique_ptr<OneDayFile> m_oneDay;
  int32_t m_oneDayDate = 0;
  tag_Data_Invalid_index m_oneDayPolicy = Invalid_Index_First;
};

}  // namespace Qn::Data
