#pragma once
// The quote thread of one market. It follows the quote server's clock
// through the trading sessions and raises their events, fetches the market's
// daily list (which fixes the order of the quote matrix's rows) and, every
// poll interval, the quote matrix, and writes each row into its security:
// the current quote, the first bid and ask level and the intraday ticks.
//
// The thread is message-driven: 3032 runs one step and posts the next after
// the wait, 3033 leaves the loop, 3034 raises event wParam. Its waits and
// ticks read the program clock, so a simulated clock drives a whole day.
// While the matrix downloads fail the wait between steps backs off
// (RetryDelayMs of the interval), so that a service that is down is asked
// less and less often; the first good download gives the interval again.
// Stop asks it to end from any thread (flags and events); nothing terminates
// it, and a download in flight is bounded by the poll interval.
//
// Other threads read its settings, URL, server clock, the first-quote flag
// and, through DataStatus, its session state and trading day. A thread made
// without Create is a plain record of those, as the quote classes see it.
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "core/datetime/DateTime.h"
#include "data/securities/DailyList.h"
#include "data/securities/MarketSettings.h"
#include "data/securities/QuoteMatrix.h"
#include "data/securities/TradeTimeReply.h"
#include "data/status/DataStatus.h"
#include "driver/io/CLog.h"
#include "driver/threading/Event.h"
#include "platform/base/CString.h"
#include "platform/mfc/CWinThread.h"

namespace Qn::Data {

class SecurityDataMem;
class SecurityQuotation;
class TradeQuotation;

// The data events a quote thread raises, with (server date, server time, market).
inline constexpr uint32_t DATA_AUCTION_START = 21;
inline constexpr uint32_t DATA_AUCTION_END = 22;
inline constexpr uint32_t DATA_MORNING_OPEN = 23;
inline constexpr uint32_t DATA_MORNING_BREAK = 24;
inline constexpr uint32_t DATA_AFTERNOON_OPEN = 25;
inline constexpr uint32_t DATA_MARKET_CLOSE = 27;
inline constexpr uint32_t DATA_CLOSE_PROCESS = 28;
inline constexpr uint32_t DATA_FIRST_QUOTE_RECEIVED = 29;
inline constexpr uint32_t DATA_NEW_TRADING_DAY = 43;
inline constexpr uint32_t DATA_REALTIME_STOP_REQUEST = 44;
inline constexpr uint32_t DATA_NEW_DAY_REQUEST = 4999;

inline constexpr UINT WM_QUOTE_STEP = 3032;
inline constexpr UINT WM_QUOTE_QUIT = 3033;
inline constexpr UINT WM_QUOTE_RAISE = 3034;

class SecurityData : public CWinThread {
 public:
  static constexpr int kJoinWaitMs = 30000;

  explicit SecurityData(MarketSettings settings, SecurityDataMem* owner = nullptr, int32_t slot = 0);
  // Stops the thread and waits for its end.
  ~SecurityData() override;

  // A started thread, or null (nothing logged) unless the owner exists, the
  // slot is not negative, the url has more than 7 characters, quotation,
  // timeoutmaxcount and internal are valid, delay is at least -1 and the
  // session times and lastdate are not negative. A defence below 1 counts
  // as 1 (logged).
  static std::unique_ptr<SecurityData> Create(SecurityDataMem* owner, int32_t slot, const MarketSettings& settings);
  // Asks the thread to end; callable from any thread.
  void Stop();
  // Waits up to `milliseconds` of real time for the thread's end; true once it ended (it is joined then).
  bool WaitForEnd(int32_t milliseconds);

  int32_t GetBourseId() const { return m_settings.market; }
  const MarketSettings& Settings() const { return m_settings; }
  // The poll interval in seconds, at least 1.
  int32_t GetInterval() const { return m_interval; }
  // The market's session state (status integer 0); INT_MIN without one.
  int32_t GetPhase() const;
  bool IsTodayTrade() const;
  // Whether the first matrix of the day was applied.
  bool GetFirstQuoteSeen() const { return m_firstQuoteSeen; }
  // How many steps the thread has run, for those who wait for one.
  uint32_t GetStepCount() const { return m_steps; }

  // Stores the server's date-time as read now.
  void SetServerDateTime(const MorLib::DateTime& dateTime);
  // The stored date-time, and the same advanced by the time since it was stored.
  MorLib::DateTime GetStoredServerDateTime() const;
  // The stored date-time with the tick count it was stored at, read together.
  void GetStoredServerClock(MorLib::DateTime& dateTime, uint32_t& ticks) const;
  MorLib::DateTime GetServerDateTime() const;
  MorLib::DateTime GetServerTimeNow() const { return GetServerDateTime(); }

  // The thread's session times: the settings', then those the server's
  // clock document gives. Any thread may ask.
  SessionTimes GetSessionTimes() const;
  // The state of a time of day (hhmmss) by the thread's session times.
  int32_t GetSessionState(int32_t time) const;
  // Whether now lies less than factor × interval seconds from today's hhmmss;
  // `remaining` gets factor − distance / interval.
  bool IsTimeReached(const MorLib::DateTime& now, int32_t hhmmss, int32_t factor, int32_t* remaining = nullptr) const;

  // URL operations on the lower-cased address: a query parameter's value
  // (empty when absent), the address before "?", the folder before
  // "hq.aspx" (without its slash), and "%s?%s&m=%s" of base, query and "m=".
  CString GetUrlParam(const CString& key) const;
  CString GetUrlBase() const;
  CString GetUrlPrefix() const;
  CString BuildQueryUrl(const CString& query) const;

  // The daily list's entries (empty, the no-value or 0 without a list).
  CString GetListCode(int32_t index) const { return m_list.GetCode(index, m_settings.market); }
  float GetListPreClose(int32_t index) const { return m_list.GetPreClose(index); }
  CString GetListSuffix(int32_t index) const { return m_list.GetSuffix(index); }
  int32_t GetListEntryCount() const { return m_list.GetEntryCount(); }
  int32_t GetListSuffixCount() const { return m_list.GetSuffixCount(); }

  // ---- The steps, run on the thread (and by tests on theirs) ----
  bool RequestDailyList();
  void RequestServerTime();
  // `halfInterval` is set when the matrix reply was empty.
  void RefreshQuotes(bool& halfInterval);
  void StartNewTradingDay();
  // One poll step; the tick count it ends at.
  uint32_t PollStep();
  // The poll interval, backed off after failed refreshes in a row.
  int64_t StepPeriodMs() const;

 protected:
  // What the refresh does with a matrix download's outcome: counts a failure,
  // halves the wait on an empty reply, checks the matrix against the list
  // and writes its rows. Reached by derived classes that download apart.
  void ApplyQuotes(bool fetched, int32_t size, bool& halfInterval);
  QuoteMatrix& Matrix();
  DailyList& List() { return m_list; }
  void SetTradeDay(bool on) { m_tradeDay = on; }
  // The session starts and ends the clock document gives replace the thread's.
  void TakeSessionTimes(const TradeTimeReply& reply);

  BOOL InitInstance() override;
  int ExitInstance() override;
  void OnPollTick(WPARAM, LPARAM);
  void OnQuit(WPARAM, LPARAM);
  void OnRaiseEvent(WPARAM event, LPARAM value);
  DECLARE_MESSAGE_MAP()

 private:
  // The market's status bits the thread reads and sets.
  static constexpr int32_t kStatusAuctionStarted = 0, kStatusFirstQuote = 4, kStatusMorningOpen = 5,
                           kStatusMorningBreak = 6, kStatusAfternoonOpen = 7, kStatusClosed = 9,
                           kStatusCloseProcess = 10, kStatusRestarted = 11, kStatusServerTime = 13,
                           kStatusPolling = 14;

  // A log line that begins "[server date-server time][market]".
  template <class... Args>
  void LogStamped(const char16_t* format, const Args&... args) const {
    const MorLib::DateTime now = GetServerTimeNow();
    Drive::IO::CLog::Write(format, now.GetDate().GetInt(), now.GetTime().GetInt(), m_settings.market, args...);
  }
  void Raise(uint32_t event) const;
  bool Status(int32_t bit) const;
  void SetStatus(bool on, int32_t bit) const;
  // Starting to poll: the matrix, the server time and the daily list.
  void BeginPolling();
  void PrepareQuoteMatrix();
  void ClearDailyList();
  // The security of a list entry's code, made when absent; null when the
  // code is no trade entity (logged) or the security cannot be had.
  SecurityQuotation* ListedSecurity(const CString& code);
  // Each list entry's security as resolved (null when it was not), so a
  // refresh looks no code up twice; objects stay valid until Shutdown. With
  // it, where the security's quote and intraday detail lay at its last
  // write: a refresh fetches them a few rows ahead, as the securities are
  // scattered and each write waits behind its lock. A stale address (a reset
  // quote) costs a wasted prefetch only; nothing is read through it.
  struct ListedRow {
    SecurityQuotation* security = nullptr;
    const void* quote = nullptr;
    const void* detail = nullptr;
  };
  void ApplyRow(ListedRow& listed, int32_t index, const QuoteMatrixRow& row, const MorLib::DateTime& quoteTime);
  // The row's tick into the security's intraday detail; the caller holds its quote lock.
  void AddTick(SecurityQuotation& security, TradeQuotation* book, const QuoteMatrixRow& row,
               const MorLib::DateTime& quoteTime) const;
  // Only the quote time of a row the last reply left as it was.
  static void StampRow(ListedRow& listed, const MorLib::DateTime& quoteTime);
  void ClearDetailsAfterFailures();
  // Waits on the wake event until the program clock reaches `until` (ticks).
  void WaitUntil(uint32_t until);

  const MarketSettings m_settings;
  SecurityDataMem* const m_owner;
  const int32_t m_slot;
  const int32_t m_interval;
  int32_t m_defence;

  // Guards the two clock fields, and m_times against other threads: the
  // thread writes them under it and reads them without.
  mutable std::mutex m_clockLock;
  MorLib::DateTime m_serverDateTime = MorLib::DateTime::getCurrentTime();
  uint32_t m_storedTicks = 0;
  MorLib::DateTime m_baseDate = MorLib::DateTime::getCurrentTime();

  SessionTimes m_times;  // the settings', then the server's
  std::atomic<bool> m_quitRequested{false};
  std::atomic<bool> m_stopping{false};
  std::atomic<bool> m_busy{false};
  std::atomic<bool> m_firstQuoteSeen{false};
  std::atomic<uint32_t> m_steps{0};
  bool m_created = false;  // by Create: the thread runs until stopped
  bool m_serverTimeKnown = false;
  bool m_newDayPending = false;
  bool m_started = false;
  bool m_tradeDay = false;
  bool m_stoppedAfterClose = false;
  int32_t m_lastProcessedDate = 0;
  int32_t m_serverDate = 0;
  int32_t m_tradeDate = 0;
  int32_t m_newDayTime = 0;
  int32_t m_invalidCount = 0;
  // Failed refreshes in a row, for the back-off (m_invalidCount restarts at its limit).
  int32_t m_failedRefreshes = 0;
  // An empty reply to a request for the whole matrix was logged.
  bool m_emptyFullLogged = false;

  Drive::Threading::Event m_stopEvent{true, false};
  Drive::Threading::Event m_wakeEvent{false, false};
  Drive::Threading::Event m_endedEvent{true, false};
  DailyList m_list;
  std::vector<ListedRow> m_listed;  // one per list entry
  // Every row is written at the next refresh (a new list, a new day).
  bool m_writeAll = true;
  std::unique_ptr<QuoteMatrix> m_matrix;
};

}  // namespace Qn::Data
