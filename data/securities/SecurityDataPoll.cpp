// The quote thread's poll step: the session state and events, the pre-open
// window, a new trading day, the refresh and the stop after the close.
#include "core/datetime/TimeSpan.h"
#include "data/securities/QuoteSessions.h"
#include "data/securities/SecurityData.h"
#include "data/securities/SecurityDataMem.h"
#include "data/securities/SecurityIds.h"
#include "data/securities/SecurityQuotation.h"
#include "platform/base/Clock.h"

namespace Qn::Data {

void SecurityData::PrepareQuoteMatrix() {
  Drive::IO::CLog::Write(u"[%d]启动实时行情下载线程", m_settings.market);
  Matrix().SetUrl(m_settings.url);
  Matrix().SetTimeout(m_interval * 1000);
  m_busy = true;
  const MorLib::Date base = m_baseDate.GetDate(), server = GetServerTimeNow().GetDate();
  Drive::IO::CLog::Write(u"[%d]行情服务器日期[本地],行情数据基准日期[%d-%d-%d],行情服务器日期[%d-%d-%d]",
                         m_settings.market, base.GetYear(), base.GetMonth(), base.GetDay(), server.GetYear(),
                         server.GetMonth(), server.GetDay());
}

void SecurityData::BeginPolling() {
  LogStamped(u"[%d-%d][%d]实时行情线程尚未启动,现在启动");
  PrepareQuoteMatrix();
  m_started = true;
  m_serverTimeKnown = false;
  RequestServerTime();
  const MorLib::Date base = m_baseDate.GetDate(), server = GetServerTimeNow().GetDate();
  LogStamped(u"[%d-%d][%d]行情服务器日期[远程],行情数据基准日期[%d-%d-%d],行情服务器日期[%d-%d-%d]", base.GetYear(),
             base.GetMonth(), base.GetDay(), server.GetYear(), server.GetMonth(), server.GetDay());
  for (int32_t i = 0; i <= m_settings.timeoutMaxCount && !m_quitRequested; ++i)
    if (RequestDailyList())
      break;
  SetStatus(true, kStatusPolling);
}

uint32_t SecurityData::PollStep() {
  if (!m_started && !m_stoppedAfterClose)
    BeginPolling();
  const MorLib::DateTime now = GetServerTimeNow();
  const int32_t time = now.GetTime().GetInt();
  const int32_t state = GetSessionState(time);
  DataStatus::GetInstance()->SetStatusInt(state, tag_TradeStatusInt{0}, m_settings.market);
  m_serverDate = now.GetDate().GetInt();
  m_tradeDate = state >= kDeal && state <= kAfternoon ? m_serverDate : m_baseDate.GetDate().GetInt();
  if (!m_serverTimeKnown)
    RequestServerTime();

  // The pre-open window.
  if (m_times.before < time && time <= m_times.last && m_tradeDay && time < m_times.open1) {
    m_stoppedAfterClose = false;
    Raise(DATA_NEW_TRADING_DAY);
    if (m_settings.market != kBourseHongKong && m_owner) {
      m_owner->ClearMoneyFlow(m_settings.market);
      const MorLib::Date base = m_baseDate.GetDate(), server = now.GetDate();
      LogStamped(u"[%d-%d][%d]清空资金流向数据,行情数据基准日期[%d-%d-%d],行情服务器日期[%d-%d-%d]", base.GetYear(),
                 base.GetMonth(), base.GetDay(), server.GetYear(), server.GetMonth(), server.GetDay());
    }
    if (IsTimeReached(now, m_times.before0, 1)) {
      LogStamped(u"[%d-%d][%d]集合竞价结束事件[%d]", m_times.before0);
      m_stoppedAfterClose = false;
      Raise(DATA_AUCTION_END);
    }
  }

  // The server's date moved on: ask its clock again until the new day is pending.
  if (m_serverDate != m_tradeDate) {
    m_serverTimeKnown = false;
    RequestServerTime();
    m_newDayPending = true;
    return GetTickCount();
  }

  if (m_newDayPending) {
    if (m_newDayTime <= 0) {
      // The delay is (defence + 2) poll intervals, in seconds.
      const MorLib::DateTime later = now + MorLib::TimeSpan(0, 0, 0, (m_defence + 2) * m_interval, 0, 0);
      m_newDayTime = later.GetTime().GetInt();
      if (m_tradeDay) {
        DataStatus::GetInstance()->Reset(m_settings.market);
        if (Status(kStatusRestarted))
          SetStatus(false, kStatusRestarted);
        LogStamped(u"[%d-%d][%d]重置数据层状态,准备接收最新数据,只处理交易日期");
      }
    }
    int32_t waits = 0;
    if (m_tradeDay && IsTimeReached(now, m_newDayTime, m_defence, &waits)) {
      m_lastProcessedDate = m_serverDate;
      LogStamped(u"[%d-%d][%d]修正最新日期");
      if (!Status(kStatusRestarted) || Status(kStatusFirstQuote)) {
        LogStamped(u"[%d-%d][%d]新的交易日开始啦[defence=%d,dbfupdatetime=%d,iWaitTimes=%d]", m_defence, m_newDayTime,
                   waits);
        StartNewTradingDay();
      }
      m_stoppedAfterClose = false;
      m_newDayPending = false;
      return GetTickCount();
    }
  }

  if (m_lastProcessedDate != m_serverDate) {
    m_lastProcessedDate = m_serverDate;
    m_firstQuoteSeen = false;
    m_stoppedAfterClose = false;
  }

  if (m_tradeDay) {
    if (IsTimeReached(now, m_times.open2, 4)) {
      m_stoppedAfterClose = false;
      Raise(DATA_NEW_TRADING_DAY);
    }
    const struct {
      int32_t time, status;
      uint32_t event;
      const char16_t* log;
    } sessions[] = {
        {m_times.open1, kStatusMorningOpen, DATA_MORNING_OPEN, u"[%d-%d][%d]早市开盘事件[%d]"},
        {m_times.close1, kStatusMorningBreak, DATA_MORNING_BREAK, u"[%d-%d][%d]早市休市事件[%d]"},
        {m_times.open2, kStatusAfternoonOpen, DATA_AFTERNOON_OPEN, u"[%d-%d][%d]午市开盘事件[%d]"},
        {m_times.close2, kStatusClosed, DATA_MARKET_CLOSE, u"[%d-%d][%d]收盘事件[%d]"},
        {m_times.before, kStatusAuctionStarted, DATA_AUCTION_START, u"[%d-%d][%d]集合竞价开始事件[%d]"},
        {m_times.last, kStatusCloseProcess, DATA_CLOSE_PROCESS, u"[%d-%d][%d]收盘处理事件[%d]"},
    };
    for (const auto& session : sessions) {
      if (!IsTimeReached(now, session.time, 1))
        continue;
      RequestServerTime();
      if (session.event == DATA_AUCTION_START)
        m_newDayTime = 0;
      if (!Status(session.status)) {
        LogStamped(session.log, session.time);
        Raise(session.event);
      }
      break;
    }
  }

  const bool window = IsQuoteWindowOpen(state, time, m_times, m_tradeDay, now.GetDate().GetDayOfWeek());
  bool halfInterval = false;
  if ((window || !Status(kStatusFirstQuote)) && !m_busy) {
    RefreshQuotes(halfInterval);
    // The tick comes with every refresh, so it has no log line.
    if (m_owner && (m_settings.market == kBourseShangHai || m_settings.market == kBourseHongKong))
      Raise(DATA_TICK);
  }

  if (m_started && IsPastPolling(time, m_times, m_tradeDay) && Status(kStatusFirstQuote)) {
    LogStamped(u"[%d-%d][%d]通知实时行情线程停止请求");
    SetStatus(false, kStatusPolling);
    m_started = false;
    m_stoppedAfterClose = true;
    Raise(DATA_REALTIME_STOP_REQUEST);
  }
  return GetTickCount() + (halfInterval ? static_cast<uint32_t>(m_interval * 500) : 0);
}

void SecurityData::StartNewTradingDay() {
  for (int32_t i = 0; i <= m_settings.timeoutMaxCount && !m_quitRequested; ++i)
    if (RequestDailyList())
      break;
  if (m_owner)
    m_owner->ResetRealtimeData(m_settings.market);
  DataStatus::GetInstance()->Reset(m_settings.market);
  if (m_owner)
    m_owner->ResetDataFiles(m_settings.market);
  SetStatus(false, kStatusFirstQuote);
  Raise(DATA_NEW_DAY_REQUEST);
  m_firstQuoteSeen = false;
  LogStamped(u"[%d-%d][%d]实时行情线程启动数据请求[针对新交易日]");
  m_serverTimeKnown = false;
  RequestServerTime();
}

}  // namespace Qn::Data
