// The worker behind the simple downloader's C interface.
#include <algorithm>
#include <list>
#include <mutex>
#include <optional>

#include "driver/realtime/HttpDownloader.h"
#include "driver/realtime/HttpDownloaderApi.h"
#include "driver/threading/DetachedWorker.h"
#include "platform/base/TextConvert.h"
#include "platform/gui/MessageQueue.h"
#include "platform/gui/Window.h"

namespace {

constexpr int kDefaultTimeoutSeconds = 30;
constexpr DWORD kIdlePollMs = 10;

// The id stays 0 until Add assigns one. Real ids start at 1, which leaves 0 free to mean a refused
// task.
struct DownloadTask {
  CString url;
  int32_t id = 0;
  HWND window = nullptr;
  unsigned message = 0;
  int timeoutSeconds = kDefaultTimeoutSeconds;
};

// Copies text into a record field; "..." when it does not fit with its terminator.
template <size_t N>
void PutText(WCHAR (&field)[N], const CString& text) {
  // The comparison is strict to leave room for the terminator: in a field of 1024, a text of 1023
  // characters fits and one of 1024 becomes "...".
  const std::u16string_view view(text.GetString(), static_cast<size_t>(text.GetLength()));
  const std::u16string_view put = view.size() < N ? view : u"...";
  std::copy(put.begin(), put.end(), field);
  field[put.size()] = 0;
}

// Callers' threads touch only the task list, through Add, Cancel and Pending under m_lock. The
// worker takes tasks out under the same lock and then works on its own copy.
class CHttpDownloaderThread final : public Qn::Drive::Threading::DetachedWorker {
 public:
  explicit CHttpDownloaderThread(int maxTasks) : m_maxTasks(maxTasks) {}

  int Add(DownloadTask task) {
    const std::lock_guard guard(m_lock);
    // Checked under the same lock as the insertion, so two callers cannot both take the last
    // place. A limit of 0 or less refuses every task.
    if (static_cast<int>(m_tasks.size()) >= m_maxTasks)
      return 0;
    task.id = m_nextId++;
    m_tasks.push_back(std::move(task));
    return m_tasks.back().id;
  }
  // Finds only tasks still in the list; TakeNewest has already removed the one being downloaded.
  // An unknown id changes nothing.
  void Cancel(int taskId) {
    const std::lock_guard guard(m_lock);
    m_tasks.remove_if([taskId](const DownloadTask& task) { return task.id == taskId; });
  }
  int Pending() {
    const std::lock_guard guard(m_lock);
    return static_cast<int>(m_tasks.size());
  }

 private:
  // One round of the worker: take a task, download it, report it. The download and the message
  // both run without m_lock, so callers can add or cancel tasks meanwhile, even from the window's
  // message handler.
  void Step() override {
    std::optional<DownloadTask> task = TakeNewest();
    if (!task) {
      // Waiting on the stop event instead of sleeping lets a stop request cut the pause short. A
      // new task does not signal it and is found on the next round.
      StopEvent().Wait(kIdlePollMs);
      return;
    }
    m_downloader.Download(task->url, task->timeoutSeconds);
    // Checked after the download, since the window may have been destroyed while it ran. The
    // result is then dropped without a message.
    if (!IsWindow(task->window))
      return;
    m_result.taskId = task->id;
    PutText(m_result.url, task->url);
    PutText(m_result.error, m_downloader.Error());
    m_result.length = m_downloader.Length();
    // Points into the downloader's own buffer, which the next download may overwrite or
    // reallocate.
    m_result.data = m_downloader.Data();
    SendMessage(task->window, task->message, 0, reinterpret_cast<LPARAM>(&m_result));
  }

  std::optional<DownloadTask> TakeNewest() {
    const std::lock_guard guard(m_lock);
    if (m_tasks.empty())
      return std::nullopt;
    // Add appends at the back, so the back is the newest: tasks 1, 2 and 3 queued together are
    // served as 3, 2, 1.
    DownloadTask task = std::move(m_tasks.back());
    m_tasks.pop_back();
    return task;
  }

  int32_t m_nextId = 1;
  const int32_t m_maxTasks;
  std::mutex m_lock;  // guards m_tasks and m_nextId
  std::list<DownloadTask> m_tasks;
  // Used by Step alone, on the worker's thread, so it needs no lock; the same holds for m_result.
  CHttpDownloader m_downloader;
  HttpDownloadResult m_result{};
};

CHttpDownloaderThread* Worker(void* handle) { return static_cast<CHttpDownloaderThread*>(handle); }

}  // namespace

extern "C" {

void* HttpDownloader_Create(int maxTasks) {
  auto* worker = new CHttpDownloaderThread(maxTasks);
  if (!worker->Start()) {
    // No thread runs that could destroy the object, so it is deleted here.
    delete worker;
    return nullptr;
  }
  return worker;
}

int HttpDownloader_AsyncDownload(void* handle, const char* url, HWND window, unsigned message, int timeoutSeconds) {
  if (!handle)
    return 0;
  DownloadTask task;
  task.url = FromAnsi(url ? url : "");
  task.window = window;
  task.message = message;
  task.timeoutSeconds = timeoutSeconds > 0 ? timeoutSeconds : kDefaultTimeoutSeconds;
  return Worker(handle)->Add(std::move(task));
}

int HttpDownloader_CancelTask(void* handle, int taskId) {
  if (!handle)
    return 0;
  Worker(handle)->Cancel(taskId);
  return 1;
}

int HttpDownloader_GetUndoTaskCount(void* handle) { return handle ? Worker(handle)->Pending() : 0; }

HANDLE HttpDownloader_GetThreadHandle(void* handle) { return handle ? Worker(handle)->ThreadHandle() : nullptr; }

void HttpDownloader_Delete(void* handle) {
  // Only signals: deleting the object here would pull it away from a thread still using it.
  if (handle)
    Worker(handle)->RequestStop();
}

}
