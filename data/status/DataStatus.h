#pragma once
// The process-wide record of what the data layer has loaded and where each
// market stands in its trading day: the load flags that follow the data
// layer's events, per market the status bits, the session state and poll
// interval, the trade-today and reset marks and the switches of the data
// kinds (from "data_load.ini"), the marks of the global big files already
// parsed, and the readers of the INI files that name the data service's files.
//
// The per-market maps are read and changed under one lock and hand out
// copies, so a quote thread's Reset never frees what another thread reads.
#include <array>
#include <atomic>
#include <bitset>
#include <climits>
#include <cstdint>
#include <mutex>
#include <optional>
#include <unordered_map>

#include "data/datafile/DataFileKinds.h"
#include "platform/base/CString.h"

namespace Qn::Data {

// The process-wide data files, by their slot (0 to 15).
enum tag_GlobalData_type : int32_t {};
// A market's status bit (0 to 14).
enum tag_TradeStatus : int32_t {};
// A market's status integer: 0 the session state, 1 the poll interval in seconds.
enum tag_TradeStatusInt : int32_t {};

// The session states of a market (status integer 0).
enum SessionState : int32_t {
  kBeforeBefore = -3,
  kBefore = -2,
  kDeal = -1,
  kMorning = 0,
  kNoon = 1,
  kAfternoon = 2,
  kAfternoonForFuture = 3,
  kFinished = 4,
  kAfterFinished = 5,
};

// A market's session times (hhmmss), with the defaults of "data_market.ini".
struct SessionTimes {
  int32_t before = 91500;   // call auction start
  int32_t before0 = 92500;  // call auction end
  int32_t open1 = 93000;
  int32_t close1 = 113000;
  int32_t open2 = 130000;
  int32_t close2 = 150000;
  int32_t last = 150500;    // last processing time
};

// The state of server time t (hhmmss); both closes belong to their session.
SessionState SessionStateOf(int32_t t, const SessionTimes& times);

class DataStatus {
 public:
  static constexpr int32_t kSecurityKinds = 69;
  static constexpr int32_t kGlobalKinds = 16;
  static constexpr int32_t kStatusBits = 15;
  static constexpr int32_t kStatusInts = 2;
  static constexpr int32_t kNoValue = INT_MIN;
  using StatusBits = std::bitset<kStatusBits>;
  using StatusInts = std::array<int32_t, kStatusInts>;

  static DataStatus* GetInstance();
  DataStatus(const DataStatus&) = delete;
  DataStatus& operator=(const DataStatus&) = delete;

  // The value of the key in folder\file, at most 200 characters, trimmed; empty when absent.
  static CString GetStrDataFromIni(const CString& folder, const CString& file, const CString& section,
                                   const CString& key);
  // The same value as a decimal integer; 0 when absent or not a number.
  static int GetIntDataFromIni(const CString& folder, const CString& file, const CString& section,
                               const CString& key);
  // An INI value's leading decimal integer; 0 when it does not start with one.
  static int32_t IniNumber(const CString& text);
  // A file or folder number of the data service, from section "exfiles" of "data_exfile.ini".
  static int GetExFileIdFromIni(const CString& folder, const CString& key);
  static CString GetExFileStrIdFromIni(const CString& folder, const CString& key);

  bool GetDATA_INIT() const { return Flag(kInit); }
  bool GetDATA_INIT_OK() const { return Flag(kInitOk); }
  bool GetDATA_SECURITY_LOADED() const { return Flag(kSecurityLoaded); }
  bool GetDATA_SECURITY_PRO_LOADED() const { return Flag(kSecurityProLoaded); }
  bool GetDATA_GLOBALINDEX_LOADED() const { return Flag(kGlobalIndexLoaded); }
  bool GetDATA_TREE_LOADED() const { return Flag(kTreeLoaded); }
  bool GetDATA_SECURITY_BASEMENT_LOADED() const { return Flag(kBasementLoaded); }
  bool GetDATA_SECURITY_EXDIVIDEND_LOADED() const { return Flag(kExdividendLoaded); }
  bool GetDATA_SECURITY_TYPE_LOADED() const { return Flag(kTypeLoaded); }
  bool GetDATA_SECURITY_INDICATOR_START() const { return Flag(kIndicatorStart); }
  bool GetDATA_SECURITY_INDICATOR_FINISHED() const { return Flag(kIndicatorFinished); }
  bool GetDATA_COLLECTION_MAP_BULD() const { return Flag(kCollectionMapBuilt); }
  bool GetDATA_INDICATOR_KEY_LOADED() const { return Flag(kIndicatorKeyLoaded); }
  void SetDATA_SECURITY_INDICATOR_FINISHED(bool on) { m_flags[kIndicatorFinished] = on; }
  void SetDATA_COLLECTION_MAP_BULD(bool on) { m_flags[kCollectionMapBuilt] = on; }

  bool GetSecurityPropertyInited() const { return m_securityPropertyInited; }
  void SetSecurityPropertyInited(bool on) { m_securityPropertyInited = on; }
  bool GetDataRestart() const { return m_dataRestart; }
  void SetDataRestart(bool on) { m_dataRestart = on; }
  bool GetObjectBasicInfoLoaded() const { return m_objectBasicInfoLoaded; }
  void SetObjectBasicInfoLoaded(bool on) { m_objectBasicInfoLoaded = on; }
  void SetInit(bool on) { m_initialised = on; }

  // Clears the load flags but DATA_INDICATOR_KEY_LOADED.
  void Clear();
  // Rebuilds the whole state once, until SetInit(false): the markets of
  // "data_market.ini" and "data_load.ini" with no reset marks left, the
  // flags and marks cleared, and the followers of the data events.
  void Init();

  // Fresh status bits and integers for the market, or every market "data_market.ini" lists when `all`.
  void CreateStatusArray(int32_t market, bool all);
  // Reads the switches of the market, or of every market "data_load.ini" lists when `all`.
  void LoadDataStatusArray(int32_t market, bool all);
  // A new trading day of the market: status, session and switches afresh.
  void Reset(int32_t market);

  // Copies of a market's values; empty when the market has none.
  std::optional<StatusBits> GetTradeStatus(int32_t market) const;
  std::optional<StatusInts> GetTradeStatusInt(int32_t market) const;
  bool GetResetStatus(int32_t market) const;
  bool GetTodayTradeStatus(int32_t market) const;
  void SetTodayTradeStatus(int32_t market, bool on);

  // While the market's reset mark is set, or for a market without values or
  // a number out of range, setters do nothing and getters answer false or INT_MIN.
  void SetStatus(bool on, tag_TradeStatus bit, int32_t market);
  bool GetStatus(tag_TradeStatus bit, int32_t market) const;
  void SetStatusInt(int value, tag_TradeStatusInt index, int32_t market);
  int GetStatusInt(tag_TradeStatusInt index, int32_t market) const;
  void SetSecurityDataLoadStatus(bool on, tag_DataFile_type kind, int32_t market);
  bool GetSecurityDataLoadStatus(tag_DataFile_type kind, int32_t market) const;
  void SetGlobalDataLoadStatus(bool on, tag_GlobalData_type kind, int32_t market);
  bool GetGlobalDataLoadStatus(tag_GlobalData_type kind, int32_t market) const;

  // Trading: a trading day, no reset, and a state from the call auction to the close processing.
  bool IsTrading(int32_t market) const;
  // The session state equals the test's; with `checkTradeDay` today must be a trading day.
  bool IsBeforeBefore(int32_t market, bool checkTradeDay) const {
    return IsState(market, checkTradeDay, kBeforeBefore);
  }
  bool IsBefore(int32_t market, bool checkTradeDay) const { return IsState(market, checkTradeDay, kBefore); }
  bool IsDeal(int32_t market, bool checkTradeDay) const { return IsState(market, checkTradeDay, kDeal); }
  bool IsMorning(int32_t market, bool checkTradeDay) const { return IsState(market, checkTradeDay, kMorning); }
  bool IsNoon(int32_t market, bool checkTradeDay) const { return IsState(market, checkTradeDay, kNoon); }
  bool IsAfternoon(int32_t market, bool checkTradeDay) const { return IsState(market, checkTradeDay, kAfternoon); }
  bool IsAfternoonForFuture(int32_t market, bool checkTradeDay) const {
    return IsState(market, checkTradeDay, kAfternoonForFuture);
  }
  bool IsFinished(int32_t market, bool checkTradeDay) const { return IsState(market, checkTradeDay, kFinished); }
  bool IsAfterFinished(int32_t market, bool checkTradeDay) const {
    return IsState(market, checkTradeDay, kAfterFinished);
  }

  // The marks of the big files of kinds 5, 6, 7, 11, 12, 13, 15, 18, 66 and
  // 67; other kinds are refused (false) and read false.
  bool SetSecurityBigFileStatus(bool on, tag_DataFile_type kind);
  bool GetSecurityBigFileStatus(tag_DataFile_type kind) const;
  void InitBigFileStatus(bool on);

  // The market's clock document from its quote service ("t=tradetime" on the
  // address of section "HQ" of the server list), as text. False, with a log
  // line, when the address, the request or the body fails.
  static bool GetSrvDateTimeXml(CString& xml, int32_t market, int timeoutSeconds);
  // The server's own date (yyyymmdd) and time (hhmmss). False when the
  // document cannot be had or lacks the node; an empty attribute leaves its
  // output unchanged.
  static bool GetServerDate(int32_t market, int& date, int& time, int timeoutSeconds);
  // The market's data date and time and whether it is a trading day, alike.
  static bool GetDataDate(int32_t market, int& date, int& time, bool& tradeDay, int timeoutSeconds);

  // ---- The data layer's start and end, for callers that hold the status object ----
  // The same as the free functions DataInit, TradeStart, BusinessStart,
  // SecurityStart, SecurityEnd and the three setters of the data layer.
  bool _gDataInit();
  bool _gTradeStart();
  bool _gBusinessStart();
  bool _gSecurityStart();
  bool _gDataUnInit();
  // Re-reads the collections' sample files; false without a collection manager.
  bool _gReLoadCollection();
  void _gSetResetMaxCount(int16_t count);
  void _gSetResetWhenTimeout(bool on);
  void _gSetSecurityMaxCount(long count);

  // The followers of events 1 to 9 and 15 (load flags), then 21, 22, 43, 44,
  // 29, 23 to 28, 41 and 42 (status bits 0 to 12 of the market in the low 32
  // bits of the last value).
  void OnEvent1(uint32_t id, uint32_t value1, uint64_t value2, int64_t value3);
  void OnEvent2(uint32_t id, uint32_t value1, uint64_t value2, int64_t value3);
  void OnEvent3(uint32_t id, uint32_t value1, uint64_t value2, int64_t value3);
  void OnEvent4(uint32_t id, uint32_t value1, uint64_t value2, int64_t value3);
  void OnEvent5(uint32_t id, uint32_t value1, uint64_t value2, int64_t value3);
  void OnEvent6(uint32_t id, uint32_t value1, uint64_t value2, int64_t value3);
  void OnEvent7(uint32_t id, uint32_t value1, uint64_t value2, int64_t value3);
  void OnEvent8(uint32_t id, uint32_t value1, uint64_t value2, int64_t value3);
  void OnEvent9(uint32_t id, uint32_t value1, uint64_t value2, int64_t value3);
  void OnEvent10(uint32_t id, uint32_t value1, uint64_t value2, int64_t value3);
  void OnEvent11(uint32_t id, uint32_t value1, uint64_t value2, int64_t value3);
  void OnEvent12(uint32_t id, uint32_t value1, uint64_t value2, int64_t value3);
  void OnEvent13(uint32_t id, uint32_t value1, uint64_t value2, int64_t value3);
  void OnEvent14(uint32_t id, uint32_t value1, uint64_t value2, int64_t value3);
  void OnEvent15(uint32_t id, uint32_t value1, uint64_t value2, int64_t value3);
  void OnEvent16(uint32_t id, uint32_t value1, uint64_t value2, int64_t value3);
  void OnEvent17(uint32_t id, uint32_t value1, uint64_t value2, int64_t value3);
  void OnEvent18(uint32_t id, uint32_t value1, uint64_t value2, int64_t value3);
  void OnEvent19(uint32_t id, uint32_t value1, uint64_t value2, int64_t value3);
  void OnEvent20(uint32_t id, uint32_t value1, uint64_t value2, int64_t value3);
  void OnEvent21(uint32_t id, uint32_t value1, uint64_t value2, int64_t value3);
  void OnEvent22(uint32_t id, uint32_t value1, uint64_t value2, int64_t value3);
  void OnEvent23(uint32_t id, uint32_t value1, uint64_t value2, int64_t value3);

 private:
  enum LoadFlag : size_t {
    kInit,
    kInitOk,
    kSecurityLoaded,
    kSecurityProLoaded,
    kGlobalIndexLoaded,
    kTreeLoaded,
    kBasementLoaded,
    kExdividendLoaded,
    kTypeLoaded,
    kIndicatorStart,
    kIndicatorFinished,
    kCollectionMapBuilt,
    kIndicatorKeyLoaded,
    kLoadFlags
  };
  using Follower = void (DataStatus::*)(uint32_t, uint32_t, uint64_t, int64_t);
  struct FollowedEvent {
    uint32_t id;
    Follower follower;
  };
  static const std::array<FollowedEvent, 23> kFollowedEvents;

  DataStatus() = default;
  ~DataStatus();

  bool Flag(LoadFlag flag) const { return m_flags[flag]; }
  void SetMarketBit(int32_t bit, int64_t value3);
  bool IsState(int32_t market, bool checkTradeDay, SessionState state) const;
  void FollowEvents(bool follow);
  // The caller holds m_lock.
  bool InReset(int32_t market) const;
  void ClearLoadStatus(int32_t market, bool all);
  void ClearMap(int32_t market, bool all);

  std::array<std::atomic<bool>, kLoadFlags> m_flags{};
  mutable std::mutex m_lock;  // guards the six per-market maps
  std::unordered_map<int32_t, StatusBits> m_status;
  std::unordered_map<int32_t, bool> m_resetMarks;
  std::unordered_map<int32_t, bool> m_tradeToday;
  std::unordered_map<int32_t, StatusInts> m_statusInts;
  std::unordered_map<int32_t, std::bitset<kSecurityKinds>> m_securitySwitches;
  std::unordered_map<int32_t, std::bitset<kGlobalKinds>> m_globalSwitches;
  std::array<std::atomic<bool>, kSecurityKinds> m_bigFiles{};
  std::atomic<bool> m_initialised{false};
  std::atomic<bool> m_dataRestart{false};
  std::atomic<bool> m_securityPropertyInited{false};
  std::atomic<bool> m_objectBasicInfoLoaded{false};
};

}  // namespace Qn::Data
