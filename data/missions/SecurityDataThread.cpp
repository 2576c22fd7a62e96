#include "data/missions/SecurityDataThread.h"

#include <algorithm>
#include <climits>
#include <new>

#include "data/missions/MissionRecords.h"
#include "data/missions/MissionThreads.h"
#include "data/securities/DataLayerObjects.h"
#include "data/status/DataStatus.h"
#include "driver/io/CLog.h"
#include "driver/threading/RetryBackoff.h"
#include "platform/base/Clock.h"
#include "platform/base/ThreadHolds.h"

namespace Qn::Data {

namespace {

using Drive::IO::CLog;

constexpr int32_t kLookMs = 50;   // real time between looks at the clock while waiting
constexpr int64_t kLateStepWaitMs = 5000;
constexpr int32_t kStopWaitMs = 100;
constexpr int kTries = 3;

// The session states in which no mission downloads: none, the call auction, the pre-open.
bool OutOfSession(int32_t state) { return state == INT_MIN || state == kBefore || state == kDeal; }

}  // namespace

IMPLEMENT_DYNAMIC(SecurityDataThread, CWinThread)

BEGIN_MESSAGE_MAP(SecurityDataThread, CWinThread)
  ON_THREAD_MESSAGE(SecurityDataThread::kStepMessage, &SecurityDataThread::OnStep)
  ON_THREAD_MESSAGE(SecurityDataThread::kQuitMessage, &SecurityDataThread::OnQuit)
END_MESSAGE_MAP()

void MissionThreadDeleter::operator()(SecurityDataThread* thread) const {
  thread->RequestStop();
  thread->WaitForExit();
  delete thread;
}

SecurityDataThread::SecurityDataThread(const MissionThreadSettings& settings, MissionThreads* owner)
    : m_owner(owner),
      m_settings(settings),
      m_stopRequested(settings.stopRequested),
      m_failedSteps(std::max(settings.failedSteps, 0)) {
  m_settings.interval = std::max(m_settings.interval, 1);
}

SecurityDataThread::~SecurityDataThread() {
  CLog::Write(u"盘中实时任务线程退出[SecurityDataThread][%d]", m_settings.index);
}

MissionThreadPtr SecurityDataThread::Create(const MissionThreadSettings& settings, MissionThreads* owner) {
  return Started(new SecurityDataThread(settings, owner), u"创建盘中实时任务线程[SecurityDataThread][%d]",
                 u"创建盘中实时任务线程失败[SecurityDataThread][%d]");
}

MissionThreadPtr SecurityDataThread::Recreate(const MissionThreadSettings& settings) const {
  return Create(settings, m_owner);
}

MissionThreadPtr SecurityDataThread::Started(SecurityDataThread* thread, const char16_t* created,
                                             const char16_t* failed) {
  MissionThreadPtr owned(thread);
  const int32_t index = thread->Index();
  if (!thread->Launch()) {
    CLog::Write(failed, index);
    return nullptr;
  }
  CLog::Write(created, index);
  return owned;
}

bool SecurityDataThread::Launch() { return CreateThread() != FALSE; }

BOOL SecurityDataThread::InitInstance() {
  // A replacement of a failing thread does not ask the service at once.
  if (m_failedSteps > 0)
    WaitForWake(static_cast<uint32_t>(StepPeriodMs()));
  PostThreadMessage(kStepMessage, 0, 0);
  return TRUE;
}

int SecurityDataThread::ExitInstance() {
  const int code = CWinThread::ExitInstance();
  m_exited.Set();
  return code;
}

bool SecurityDataThread::Join(int32_t milliseconds) {
  if (!m_exited.Wait(milliseconds))
    return false;
  WaitForExit();
  return true;
}

MissionThreadSettings SecurityDataThread::Settings() const {
  const std::lock_guard hold(m_settingsLock);
  MissionThreadSettings settings = m_settings;
  settings.stopRequested = false;
  settings.failedSteps = m_failedSteps;
  return settings;
}

int32_t SecurityDataThread::Market() const {
  const std::lock_guard hold(m_settingsLock);
  return m_settings.market;
}

void SecurityDataThread::OnStep(WPARAM, LPARAM) {
  if (StopSignalled()) {
    PostThreadMessage(kQuitMessage, 0, 0);
    return;
  }
  int64_t wait = kStopWaitMs;
  if (!m_stopRequested) {
    const uint32_t start = GetTickCount();
    const uint32_t end = RunMissionStep();
    wait = StepPeriodMs() - static_cast<int64_t>(static_cast<uint32_t>(end - start));
    if (wait < 0)
      wait = kLateStepWaitMs;
  }
  // Between steps the thread keeps no pointer it was handed.
  LetGoOfThreadHolds();
  WaitForWake(static_cast<uint32_t>(wait));
  PostThreadMessage(kStepMessage, 0, 0);
}

void SecurityDataThread::OnQuit(WPARAM, LPARAM) { ::PostQuitMessage(0); }

int64_t SecurityDataThread::StepPeriodMs() const {
  return Drive::Threading::RetryDelayMs(int64_t{m_settings.interval} * 1000, m_failedSteps);
}

void SecurityDataThread::WaitForWake(uint32_t milliseconds) {
  // A stop ends the wait too: its wake may have been taken by the step that
  // ran before the stop was set.
  const uint64_t end = GetClock().Milliseconds() + milliseconds;
  while (!StopSignalled() && !m_wakeEvent.Wait(kLookMs))
    if (GetClock().Milliseconds() >= end)
      return;
}

uint32_t SecurityDataThread::RunMissionStep() {
  if (Stopping())
    return GetTickCount();
  DataStatus* status = DataStatus::GetInstance();
  const int32_t state = status->GetStatusInt(tag_TradeStatusInt{0}, kShanghaiMarket);
  if ((state == kBefore || state == kDeal) && !status->GetStatus(tag_TradeStatus{11}, kShanghaiMarket))
    return GetTickCount();
  if (!m_started && !m_stopTasks)
    m_started = StartMissions();
  if (m_started) {
    const int32_t errors = m_errorCount;
    if (!FetchAndParse()) {
      // Only failed downloads back off: a step outside the session or
      // without a feed fetches nothing and fails nothing.
      if (m_errorCount > errors)
        ++m_failedSteps;
      if (m_errorCount >= m_settings.maxErrors) {
        StartMissionWorker();
        RequestStop();
      }
      return GetTickCount();
    }
    m_lastSuccessTick = GetTickCount();
    m_failedSteps = 0;
  }
  if ((m_stopTasks || ShouldStopMissions()) && m_fetched)
    StopMissions();
  return GetTickCount();
}

bool SecurityDataThread::StartMissions() {
  {
    const std::lock_guard hold(m_downloaderLock);
    if (!m_downloader)
      m_downloader = std::make_unique<CHttpDownloader>();
  }
  if (!m_started.exchange(true)) {
    m_stopTasks = false;
    CLog::Write(u"修改控制参数，启动盘中实时任务[SecurityDataThread][%d]", m_settings.index);
  }
  return true;
}

bool SecurityDataThread::StopMissions() {
  if (m_started.exchange(false)) {
    m_stopTasks = true;
    m_fetched = false;
    CLog::Write(u"修改控制参数，停止盘中实时任务[SecurityDataThread][%d]", m_settings.index);
  }
  return true;
}

bool SecurityDataThread::FetchAndParse() {
  if (Stopping())
    return false;
  const std::optional<std::vector<uint8_t>> body = DownloadWithTries();
  if (!body)
    return false;
  m_fetched = true;
  ParseData(*body);
  return true;
}

std::optional<std::vector<uint8_t>> SecurityDataThread::DownloadWithTries() {
  std::optional<std::vector<uint8_t>> body;
  for (int i = 0; i < kTries && !body; ++i)
    body = Download();
  return body;
}

std::optional<std::vector<uint8_t>> SecurityDataThread::Download() {
  if (Stopping() || !gpSecurityDataMem)
    return std::nullopt;
  const CString url = GetRequestUrl();
  if (OutOfSession(DataStatus::GetInstance()->GetStatusInt(tag_TradeStatusInt{0}, Market())))
    return std::nullopt;
  // A mission without a feed has nothing to fetch; that is no failure.
  if (url.IsEmpty())
    return std::nullopt;
  CHttpDownloader* downloader = nullptr;
  {
    const std::lock_guard hold(m_downloaderLock);
    downloader = m_downloader.get();
  }
  if (!downloader) {
    CLog::Write(u"盘中实时任务请求数据的时候，发现Downloader为空[SecurityDataThread][%d][%s]", m_settings.index, url);
    return std::nullopt;
  }
  const int32_t timeout = std::clamp(m_settings.timeout, 1, kLongestDownloadSeconds);
  if (!downloader->Download(url, timeout)) {
    ++m_errorCount;
    CLog::Write(u"盘中实时任务请求数据的时候，发现Downloader错误[SecurityDataThread][%d][%s]", m_settings.index,
                downloader->Error());
    return std::nullopt;
  }
  if (downloader->Length() <= 0)
    return std::nullopt;
  try {
    return std::vector<uint8_t>(downloader->Data(), downloader->Data() + downloader->Length());
  } catch (const std::bad_alloc&) {
    CLog::Write(u"盘中实时任务请求数据的时候，发现分配内存失败[SecurityDataThread][%d]", m_settings.index);
    return std::nullopt;
  }
}

CString SecurityDataThread::GetRequestUrl() {
  if (m_settings.dataType != kMissionFeedBonds)
    return {};
  return BondFeedUrl(m_settings.feedAddress);
}

CString SecurityDataThread::BondFeedUrl(const CString& address) const {
  return address.IsEmpty() ? CString() : FormatString(u"%s&fid=%d", address, kMissionFeedBonds);
}

bool SecurityDataThread::ParseData(std::span<const uint8_t>) { return true; }

void SecurityDataThread::StartMissionWorker() {
  if (!Stopping() && m_owner)
    m_owner->Restart(*this);
}

void SecurityDataThread::RequestStop() {
  m_stopRequested = true;
  if (m_stopping.exchange(true))
    return;
  StopMissions();
  OnStopRequest();
  m_wakeEvent.Set();
  m_stopEvent.Set();
  m_stopping = false;
}

}  // namespace Qn::Data
