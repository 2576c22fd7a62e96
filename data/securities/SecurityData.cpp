// The quote thread's record, clock, URL operations, creation, stop and message loop.
#include "data/securities/SecurityData.h"

#include <algorithm>
#include <cstdlib>

#include "core/datetime/TimeSpan.h"
#include "core/events/EventDispatcher.h"
#include "data/securities/QuoteSessions.h"
#include "driver/threading/RetryBackoff.h"
#include "platform/base/Clock.h"
#include "platform/base/ThreadHolds.h"

namespace Qn::Data {

BEGIN_MESSAGE_MAP(SecurityData, CWinThread)
  ON_THREAD_MESSAGE(WM_QUOTE_STEP, &SecurityData::OnPollTick)
  ON_THREAD_MESSAGE(WM_QUOTE_QUIT, &SecurityData::OnQuit)
  ON_THREAD_MESSAGE(WM_QUOTE_RAISE, &SecurityData::OnRaiseEvent)
END_MESSAGE_MAP()

SecurityData::SecurityData(MarketSettings settings, SecurityDataMem* owner, int32_t slot)
    : m_settings(std::move(settings)),
      m_owner(owner),
      m_slot(slot),
      m_interval(std::max(m_settings.internal, 1)),
      m_defence(m_settings.defence) {
  m_times = {m_settings.before, m_settings.before0, m_settings.open1, m_settings.close1,
             m_settings.open2,  m_settings.close2,  m_settings.last};
  m_storedTicks = GetTickCount();
}

SecurityData::~SecurityData() {
  if (m_created) {
    Stop();
    WaitForExit();
  }
}

std::unique_ptr<SecurityData> SecurityData::Create(SecurityDataMem* owner, int32_t slot,
                                                   const MarketSettings& settings) {
  const MarketSettings& s = settings;
  if (!owner || slot < 0 || s.url.GetLength() <= 7 || s.quotation <= 0 || s.timeoutMaxCount < 0 || s.internal <= 0 ||
      s.delay < -1 || s.lastDate < 0)
    return nullptr;
  for (const int32_t time : {s.open1, s.close1, s.open2, s.close2, s.before, s.before0, s.beforeClose, s.last})
    if (time < 0)
      return nullptr;
  auto thread = std::make_unique<SecurityData>(settings, owner, slot);
  // With a defence below 1 the new-day handling could never be reached.
  if (thread->m_defence < 1) {
    Drive::IO::CLog::Write(u"[%d]新交易日延迟周期[defence=%d]无效,按1处理", s.market, thread->m_defence);
    thread->m_defence = 1;
  }
  DataStatus::GetInstance()->SetStatusInt(thread->m_interval, tag_TradeStatusInt{1}, s.market);
  thread->m_created = true;
  if (!thread->CreateThread()) {
    thread->m_created = false;
    Drive::IO::CLog::Write(u"[%d]创建行情线程失败[%s]", s.market, s.url);
    return nullptr;
  }
  Drive::IO::CLog::Write(u"[%d]创建行情线程[%s]", s.market, s.url);
  return thread;
}

void SecurityData::Stop() {
  SetStatus(false, kStatusPolling);
  if (m_stopping.exchange(true))
    return;
  m_quitRequested = true;
  m_busy = true;
  m_wakeEvent.Set();
  m_stopEvent.Set();
  m_stopping = false;
  Drive::IO::CLog::Write(u"[%d]行情线程准备退出[Stop]", m_settings.market);
}

bool SecurityData::WaitForEnd(int32_t milliseconds) {
  if (m_created && !m_endedEvent.Wait(milliseconds))
    return false;
  WaitForExit();
  return true;
}

int32_t SecurityData::GetPhase() const {
  return DataStatus::GetInstance()->GetStatusInt(tag_TradeStatusInt{0}, m_settings.market);
}

bool SecurityData::IsTodayTrade() const { return DataStatus::GetInstance()->GetTodayTradeStatus(m_settings.market); }

bool SecurityData::Status(int32_t bit) const {
  return DataStatus::GetInstance()->GetStatus(tag_TradeStatus{bit}, m_settings.market);
}

void SecurityData::SetStatus(bool on, int32_t bit) const {
  DataStatus::GetInstance()->SetStatus(on, tag_TradeStatus{bit}, m_settings.market);
}

void SecurityData::SetServerDateTime(const MorLib::DateTime& dateTime) {
  const std::lock_guard<std::mutex> hold(m_clockLock);
  m_serverDateTime = dateTime;
  m_storedTicks = GetTickCount();
}

MorLib::DateTime SecurityData::GetStoredServerDateTime() const {
  const std::lock_guard<std::mutex> hold(m_clockLock);
  return m_serverDateTime;
}

void SecurityData::GetStoredServerClock(MorLib::DateTime& dateTime, uint32_t& ticks) const {
  const std::lock_guard<std::mutex> hold(m_clockLock);
  dateTime = m_serverDateTime;
  ticks = m_storedTicks;
}

MorLib::DateTime SecurityData::GetServerDateTime() const {
  const std::lock_guard<std::mutex> hold(m_clockLock);
  const uint32_t elapsed = GetTickCount() - m_storedTicks;
  return m_serverDateTime + MorLib::TimeSpan(0, 0, 0, static_cast<int>(elapsed / 1000), static_cast<int>(elapsed % 1000), 0);
}

SessionTimes SecurityData::GetSessionTimes() const {
  const std::lock_guard<std::mutex> hold(m_clockLock);
  return m_times;
}

void SecurityData::TakeSessionTimes(const TradeTimeReply& reply) {
  const std::lock_guard<std::mutex> hold(m_clockLock);
  for (auto [from, to] : {std::pair{&reply.open1, &m_times.open1}, std::pair{&reply.close1, &m_times.close1},
                          std::pair{&reply.open2, &m_times.open2}, std::pair{&reply.close2, &m_times.close2}})
    if (*from)
      *to = **from;
}

int32_t SecurityData::GetSessionState(int32_t time) const { return SessionStateOf(time, GetSessionTimes()); }

bool SecurityData::IsTimeReached(const MorLib::DateTime& now, int32_t hhmmss, int32_t factor,
                                 int32_t* remaining) const {
  const int32_t distance = std::abs(SecondsOfDay(now.GetTime().GetInt()) - SecondsOfDay(hhmmss));
  if (remaining)
    *remaining = factor - distance / m_interval;
  return distance < int64_t{factor} * m_interval;
}

CString SecurityData::GetUrlParam(const CString& key) const {
  CString url = m_settings.url, name = key;
  url.MakeLower();
  name.MakeLower();
  if (name.IsEmpty() || url.IsEmpty())
    return CString();
  const int at = url.Find(name);
  if (at < 0)
    return CString();
  const int start = at + name.GetLength();
  const int end = url.Find(u'&', start);
  return end < 0 ? url.Mid(start) : url.Mid(start, end - start);
}

CString SecurityData::GetUrlBase() const {
  CString url = m_settings.url;
  url.MakeLower();
  const int query = url.Find(u'?');
  return query < 0 ? CString() : url.Left(query);
}

CString SecurityData::GetUrlPrefix() const {
  CString url = m_settings.url;
  url.MakeLower();
  const int page = url.Find(u"hq.aspx");
  return page < 1 ? CString() : url.Left(page - 1);
}

CString SecurityData::BuildQueryUrl(const CString& query) const {
  return FormatString(u"%s?%s&m=%s", GetUrlBase(), query, GetUrlParam(u"m="));
}

BOOL SecurityData::InitInstance() {
  PostThreadMessage(WM_QUOTE_STEP, 0, 0);
  return TRUE;
}

int SecurityData::ExitInstance() {
  const MorLib::Date base = m_baseDate.GetDate(), server = GetServerTimeNow().GetDate();
  Drive::IO::CLog::Write(u"[%d]行情线程退出[ExitInstance],是否交易日期[%d],行情数据基准日期[%d-%d-%d],行情服务器日期[%d-%d-%d]",
                         m_settings.market, m_tradeDay, base.GetYear(), base.GetMonth(), base.GetDay(),
                         server.GetYear(), server.GetMonth(), server.GetDay());
  const int code = CWinThread::ExitInstance();
  m_endedEvent.Set();
  return code;
}

void SecurityData::OnPollTick(WPARAM, LPARAM) {
  if (m_stopEvent.Wait(0)) {
    PostThreadMessage(WM_QUOTE_QUIT, 0, 0);
    return;
  }
  uint32_t until;
  if (!m_busy) {
    const uint32_t start = GetTickCount();
    const uint32_t end = PollStep();
    int64_t wait = StepPeriodMs() - static_cast<int32_t>(end - start);
    if (wait < 0)
      wait = 5000;
    until = GetTickCount() + static_cast<uint32_t>(wait);
  } else {
    until = GetTickCount() + 100;
  }
  ++m_steps;
  // Between steps the thread keeps no pointer it was handed.
  LetGoOfThreadHolds();
  WaitUntil(until);
  PostThreadMessage(WM_QUOTE_STEP, 0, 0);
}

int64_t SecurityData::StepPeriodMs() const {
  return Drive::Threading::RetryDelayMs(int64_t{m_interval} * 1000, m_failedRefreshes);
}

void SecurityData::WaitUntil(uint32_t until) {
  // Slices of real time, so that a simulated clock moved by another thread is
  // seen. A stop ends the wait too: its wake may have been taken by the step
  // that ran before the stop was set.
  constexpr int32_t kSliceMs = 20;
  for (;;) {
    const auto left = static_cast<int32_t>(until - GetTickCount());
    if (left <= 0 || m_stopEvent.Wait(0) || m_wakeEvent.Wait(std::min(left, kSliceMs)))
      return;
  }
}

void SecurityData::OnQuit(WPARAM, LPARAM) { ::PostQuitMessage(0); }

void SecurityData::OnRaiseEvent(WPARAM event, LPARAM value) {
  const MorLib::DateTime now = GetServerTimeNow();
  Core::EventDispatcher::GetInstance()->Stimulate(static_cast<uint32_t>(event),
                                                  static_cast<uint32_t>(now.GetDate().GetInt()),
                                                  static_cast<uint64_t>(now.GetTime().GetInt()), value);
}

void SecurityData::Raise(uint32_t event) const {
  Core::EventDispatcher::GetInstance()->Stimulate(event, static_cast<uint32_t>(m_serverDate),
                                                  static_cast<uint64_t>(GetServerTimeNow().GetTime().GetInt()),
                                                  m_settings.market);
}

}  // namespace Qn::Data
