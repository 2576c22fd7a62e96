#pragma once
// SecurityDataThread: an intraday mission thread. Its message loop runs one
// step every interval (message 3132): while the Shanghai market trades (or
// its call auction is let through by status bit 11) it starts its missions,
// fetches its feed with up to three downloads and hands the body to
// ParseData. Too many failed downloads replace the thread by a fresh one
// (StartMissionWorker, through the holder of the mission threads).
//
// No thread is ended by force: RequestStop sets the flag and both events,
// the wait between steps ends at once, a download in flight ends within its
// bounded time-out, and the owner joins the thread (Join). The object must
// have been joined before it goes; MissionThreadPtr does so.
//
// Waits between steps follow the replaceable clock, looking at it at least
// every 50 ms of real time, so that a test moves the steps with a
// SimulatedClock. After steps whose downloads failed the wait backs off
// (RetryDelayMs of the interval); a replacement of a failing thread waits
// that long before its first step.
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <vector>

#include "data/missions/MissionSettings.h"
#include "driver/realtime/HttpDownloader.h"
#include "driver/threading/Event.h"
#include "platform/mfc/CWinThread.h"

namespace Qn::Data {

class MissionThreads;
class SecurityDataThread;

// Stops and joins the thread before it frees the object.
struct MissionThreadDeleter {
  void operator()(SecurityDataThread* thread) const;
};
using MissionThreadPtr = std::unique_ptr<SecurityDataThread, MissionThreadDeleter>;

class SecurityDataThread : public CWinThread {
  DECLARE_DYNAMIC(SecurityDataThread)

 public:
  static constexpr UINT kStepMessage = 3132;
  static constexpr UINT kQuitMessage = 3133;
  // A download never waits longer, so that a stop ends within the owner's join.
  static constexpr int32_t kLongestDownloadSeconds = 20;

  // A started thread; null, with a log line, when it cannot start. The owner
  // (may be null) takes the thread's restarts and keeps the caches it fills.
  static MissionThreadPtr Create(const MissionThreadSettings& settings, MissionThreads* owner);
  ~SecurityDataThread() override;

  BOOL InitInstance() override;
  int ExitInstance() override;

  // ---- The mission operations, in the order of the system's classes ----
  // Makes the downloader and marks the missions started; true.
  virtual bool StartMissions();
  // Marks the missions stopped until the next start; true.
  virtual bool StopMissions();
  // One mission: up to three downloads, then ParseData; false without a body.
  virtual bool FetchAndParse();
  // The feed's body; none when stopping, outside the market's session, or
  // when the download fails (counted as an error).
  virtual std::optional<std::vector<uint8_t>> Download();
  // The feed's request; empty when there is nothing to fetch.
  virtual CString GetRequestUrl();
  // Takes a body into the data layer; false when a stop interrupted it.
  virtual bool ParseData(std::span<const uint8_t> body);
  virtual bool ShouldStopMissions() { return false; }
  virtual void OnStopRequest() {}
  // One step; returns the tick at its end.
  virtual uint32_t RunMissionStep();
  // Asks the owner to replace this thread by a fresh one.
  virtual void StartMissionWorker();

  // Asks the thread to end: the stop flag, the missions stopped, both events set.
  void RequestStop();
  // Waits up to that many milliseconds of real time for the thread to end;
  // true when it ended and was joined.
  bool Join(int32_t milliseconds);
  // A new started thread of the same class with these settings; null when it cannot start.
  virtual MissionThreadPtr Recreate(const MissionThreadSettings& settings) const;

  // The settings the thread runs with now (the market may follow its mission).
  MissionThreadSettings Settings() const;
  int32_t Index() const { return m_settings.index; }
  int32_t Type() const { return m_settings.type; }
  int32_t ErrorCount() const { return m_errorCount; }
  // Steps in a row whose downloads failed; 0 after a step that got a body.
  int32_t FailedSteps() const { return m_failedSteps; }
  bool IsStarted() const { return m_started; }
  bool IsFetched() const { return m_fetched; }
  bool IsStopRequested() const { return m_stopRequested; }
  uint32_t LastSuccessTick() const { return m_lastSuccessTick; }

 protected:
  SecurityDataThread(const MissionThreadSettings& settings, MissionThreads* owner);

  // Starts the thread's loop; false when it cannot.
  bool Launch();
  // The started thread, or null; either way logged with the thread's index.
  static MissionThreadPtr Started(SecurityDataThread* thread, const char16_t* created, const char16_t* failed);

  // Up to three downloads, until one yields a body.
  std::optional<std::vector<uint8_t>> DownloadWithTries();
  bool StopSignalled() { return m_stopEvent.Wait(0); }
  bool Stopping() { return m_stopRequested || StopSignalled(); }
  // The download with the settings' data type (80000002 only) for one-mission threads.
  CString BondFeedUrl(const CString& address) const;

  MissionThreads* const m_owner;
  mutable std::mutex m_settingsLock;  // guards m_settings.market
  MissionThreadSettings m_settings;
  std::atomic<uint32_t> m_lastSuccessTick{0};
  std::atomic<bool> m_stopRequested;
  std::atomic<bool> m_stopping{false};  // RequestStop is running
  std::atomic<int32_t> m_errorCount{0};
  std::atomic<int32_t> m_failedSteps;
  std::atomic<bool> m_started{false};
  std::atomic<bool> m_stopTasks{false};
  std::atomic<bool> m_fetched{false};

 private:
  void OnStep(WPARAM, LPARAM);
  void OnQuit(WPARAM, LPARAM);
  // Waits on the wake event until that many milliseconds of the clock passed.
  void WaitForWake(uint32_t milliseconds);
  // The interval, backed off after failed steps.
  int64_t StepPeriodMs() const;
  int32_t Market() const;

  Drive::Threading::Event m_stopEvent{true, false};
  Drive::Threading::Event m_wakeEvent{false, false};
  Drive::Threading::Event m_exited{true, false};
  std::mutex m_downloaderLock;  // guards the creation of the downloader
  std::unique_ptr<CHttpDownloader> m_downloader;

  DECLARE_MESSAGE_MAP()
};

}  // namespace Qn::Data
