#pragma once
// The simple downloader behind a plain C interface: a handle is a worker
// thread with its own CHttpDownloader and a small list of pending tasks. The
// thread serves the newest task first, polls every 10 ms while idle, and
// answers each finished task by sending its message (wParam 0, lParam the
// address of an HttpDownloadResult) to the task's window when the window
// still exists, waiting until the window has handled it. The record and
// the buffer it points to are overwritten by the next task: the window
// copies what it needs. Every function may be called from any thread.
#include <cstddef>
#include <cstdint>

#include "platform/gui/WinDef.h"

struct HttpDownloadResult {
  int32_t taskId;
  WCHAR url[1024];    // zero-terminated; "..." for a URL of 1024 characters or more
  WCHAR error[1024];  // empty on success, "下载失败." on failure
  int32_t length;     // the downloader's length after the task
  const uint8_t* data;  // the downloader's buffer
};
static_assert(offsetof(HttpDownloadResult, url) == 4);
static_assert(offsetof(HttpDownloadResult, error) == 2052);
static_assert(offsetof(HttpDownloadResult, length) == 4100);
static_assert(offsetof(HttpDownloadResult, data) == 4104);
static_assert(sizeof(HttpDownloadResult) == 4112);

extern "C" {

// A downloader thread that keeps at most maxTasks pending tasks; null when
// the thread cannot start.
void* HttpDownloader_Create(int maxTasks);
// Queues a GET of the URL (8-bit text of the system code page) and returns
// the task's id (1, 2, 3, ... per handle), or 0 when the list is full or the
// handle is null. A time-out of 0 or less is 30 seconds.
int HttpDownloader_AsyncDownload(void* handle, const char* url, HWND window, unsigned message, int timeoutSeconds);
// Drops the pending task of that id; a task being downloaded goes on. 1 (0 for a null handle).
int HttpDownloader_CancelTask(void* handle, int taskId);
// The pending tasks (0 for a null handle).
int HttpDownloader_GetUndoTaskCount(void* handle);
// The worker's thread handle, to wait for its end with WaitForThreadEnd
// after HttpDownloader_Delete (null for a null handle). The thread ends only
// after the message it is sending has been handled, so a window's own
// thread does not wait for it without handling its messages.
HANDLE HttpDownloader_GetThreadHandle(void* handle);
// Signals the thread and returns at once; the thread ends after the task it
// is downloading and destroys the handle's object with its pending tasks,
// which get no message. The handle is not to be used afterwards.
void HttpDownloader_Delete(void* handle);

}
