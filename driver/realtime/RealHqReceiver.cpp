// The worker behind the quote receiver's C interface.
#include <algorithm>
#include <atomic>
#include <mutex>

#include "driver/realtime/HttpDownloader.h"
#include "driver/realtime/RealHqReceiverApi.h"
#include "driver/threading/DetachedWorker.h"
#include "platform/base/Clock.h"
#include "platform/base/TextConvert.h"

namespace {

constexpr int kMinIntervalSeconds = 5;
constexpr int32_t kIdleStepMs = 100;

// The receivers of the process poll one at a time. Never destroyed: a
// receiver's thread may still poll while the process exits.
std::mutex& PollLock() {
  static auto* lock = new std::mutex;
  return *lock;
}

// The C functions run on the caller's thread and reach the worker through the two atomics and
// m_data; m_downloader is used by Poll alone, so it needs no lock of its own.
class CRealHqReceiver final : public Qn::Drive::Threading::DetachedWorker {
 public:
  // An interval of 2 is raised to 5. A null URL becomes an empty text, which Poll refuses, so the
  // thread runs without sending a request.
  CRealHqReceiver(const char* url, int intervalSeconds, int rows)
      : m_interval(std::max(intervalSeconds, kMinIntervalSeconds)), m_baseUrl(FromAnsi(url ? url : "")), m_data(rows) {}

  // A plain flag: the thread looks at it at its next step.
  void SetReceiving(int32_t receiving) { m_receiving = receiving; }
  int32_t Receiving() const { return m_receiving; }
  int32_t LastTime() const { return m_lastTime; }
  CRealHqClientData& Data() { return m_data; }

 private:
  void Step() override {
    if (!m_receiving) {
      StopEvent().Wait(kIdleStepMs);
      return;
    }
    // Taken before Poll, so the wait for the lock and the download count towards the interval: a
    // poll of 2 seconds in an interval of 5 leaves 3 to wait.
    const DWORD start = GetTickCount();
    Poll();
    const DWORD wait = static_cast<DWORD>(m_interval) * 1000;
    // The unsigned difference stays right when the tick count wraps to 0. Waiting in short pieces
    // on the stop event lets a stop cut the interval short; clearing m_receiving does not, as it
    // is read again at the next step.
    while (GetTickCount() - start < wait)
      if (StopEvent().Wait(kIdleStepMs))
        return;
  }

  void Poll() {
    if (m_baseUrl.GetLength() < 2)
      return;
    // Held for the whole download, so a slow answer delays the other receivers' polls as well.
    const std::lock_guard guard(PollLock());
    CString request;
    request.Format(u"%s&V=%d", m_baseUrl, m_data.Get_Ver());
    // Any failure returns before the time and the data are touched.
    if (!m_downloader.Download(request, m_interval) || m_downloader.Length() <= 0 || !m_downloader.Data() ||
        !m_downloader.Error().IsEmpty())
      return;
    SYSTEMTIME now;
    GetLocalTime(&now);
    // 09:05:07 becomes 90507, without a leading zero.
    m_lastTime = now.wHour * 10000 + now.wMinute * 100 + now.wSecond;
    m_data.Update(m_downloader.Data(), m_downloader.Length());
  }

  const int32_t m_interval;  // seconds between polls, also the download's time-out
  const CString m_baseUrl;
  CRealHqClientData m_data;
  CHttpDownloader m_downloader;
  std::atomic<int32_t> m_receiving{0};
  std::atomic<int32_t> m_lastTime{0};  // hhmmss of the last successful poll
};

CRealHqReceiver* Receiver(void* handle) { return static_cast<CRealHqReceiver*>(handle); }

}  // namespace

extern "C" {

void* RHqRecver_Create(const char* url, int intervalSeconds, int rows) {
  auto* receiver = new CRealHqReceiver(url, intervalSeconds, rows);
  // Without a running thread nobody else would free the object, so it is deleted here; after a
  // successful start the thread owns it.
  if (!receiver->Start()) {
    delete receiver;
    return nullptr;
  }
  return receiver;
}

void RHqRecver_StartRecv(void* handle) {
  if (handle)
    Receiver(handle)->SetReceiving(1);
}

void RHqRecver_EndRecv(void* handle) {
  if (handle)
    Receiver(handle)->SetReceiving(0);
}

int RHqRecver_IsRecving(void* handle) { return handle ? Receiver(handle)->Receiving() : 0; }

int RHqRecver_GetLastTime(void* handle) { return handle ? Receiver(handle)->LastTime() : 0; }

DBF_REAL* RHqRecver_Read(void* handle, LONG* count, LONG* date, LONG* time) {
  if (!handle)
    return nullptr;
  return Receiver(handle)->Data().Read(count, date, time);
}

HANDLE RHqRecver_GetThreadHandle(void* handle) { return handle ? Receiver(handle)->ThreadHandle() : nullptr; }

// Does not delete the object, because the thread may still be inside a step that uses it.
void RHqRecver_Delete(void* handle) {
  if (handle)
    Receiver(handle)->RequestStop();
}

}
