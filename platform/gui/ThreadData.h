#pragma once
// The message state of one thread: its posted, input and sent queues, its
// timers, its quit request and its focus, activation and capture.
#include <array>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/gui/Input.h"
#include "platform/gui/MessageQueue.h"
#include "platform/gui/Timer.h"

struct ThreadData;

// A message sent from another thread, waiting for its answer.
struct SentMessage {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  LRESULT result = 0;
  bool done = false;
  std::shared_ptr<ThreadData> sender;
};

struct TimerData {
  HWND hwnd;
  UINT_PTR id;
  UINT period;
  uint64_t due;  // clock milliseconds
  TIMERPROC proc;
  // Another message than WM_TIMER is one the window system asked for at a
  // time (mouse hover): given once, with these parameters.
  UINT message = WM_TIMER;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
};

using KeyStates = std::array<BYTE, 256>;

// Input waits with the keyboard state of its moment: GetKeyState answers
// the state as of the input message the thread took last.
struct QueuedInput {
  MSG msg;
  KeyStates keys;
  UnhandledKey unhandled;
};

struct ThreadData {
  DWORD id = 0;

  // Guarded by mutex.
  std::mutex mutex;
  std::condition_variable wake;
  bool alive = true;
  std::deque<MSG> posted;
  std::deque<QueuedInput> input;
  std::deque<std::shared_ptr<SentMessage>> incoming;
  // Work the window system does in the thread's context when it next looks
  // for messages (activation changes the desktop asks for).
  std::deque<std::function<void()>> tasks;
  bool quit = false;
  int quitCode = 0;
  std::vector<TimerData> timers;
  // Counts every event that may end a wait for messages.
  uint64_t wakeCount = 0;

  // Used only by the thread itself.
  int handlingSend = 0;
  MSG lastMessage{};
  // The message taken last, with the way on of a key a backend's widget
  // gave (PassUnhandledKey).
  struct {
    MSG msg;
    UnhandledKey unhandled;
  } taken{};
  KeyStates keys{};
  bool keysTaken = false;  // until the first input, GetKeyState answers the live state

  // Guarded by the window system's lock.
  HWND focus = nullptr;
  HWND active = nullptr;
  HWND capture = nullptr;
  // The window system's generation and invalidation count when a search of
  // the whole tree last found none of the thread's windows due for painting.
  uint64_t paintlessGeneration = 0;
  uint64_t paintlessInvalidations = 0;
  // The window system's generation when the thread last presented every one
  // of its windows due for it (see FlushPresents).
  uint64_t presentlessGeneration = 0;

  // With mutex held.
  void WakeLocked() {
    ++wakeCount;
    wake.notify_all();
  }
  void Wake() {
    std::lock_guard<std::mutex> guard(mutex);
    WakeLocked();
  }
};

// The calling thread's data, made on first use and kept until it ends.
ThreadData& CurrentThread();
std::shared_ptr<ThreadData> CurrentThreadShared();
// Null when the thread never used the window system or has ended.
std::shared_ptr<ThreadData> FindThread(DWORD threadId);
// Handles every send waiting for the calling thread.
void ProcessIncomingSends(ThreadData& thread);
// Queues work for a thread; false when it has no message queue.
bool RunInThread(DWORD threadId, std::function<void()> task);
// Queues an input message for the thread that owns msg.hwnd.
bool PostInput(const MSG& msg, const KeyStates& keys, UnhandledKey unhandled = {});
// The default handling of a key message: when it is the one the calling
// thread took last and that key has a way on, the key goes on (once).
void PassUnhandledKey(HWND hwnd, UINT message, WPARAM wParam);

// The windows a message filter accepts: the window and its descendants;
// empty for no filter.
using WindowFilter = std::vector<HWND>;
bool FilterAccepts(const WindowFilter& filter, HWND hwnd);

// Whether a message passes a message range filter (0, 0 passes all).
inline bool InRange(UINT message, UINT filterMin, UINT filterMax) {
  return (filterMin == 0 && filterMax == 0) || (message >= filterMin && message <= filterMax);
}

// Timers (Timer.cpp), with thread.mutex held: takes the first due timer
// that passes the filters into msg; the next due time (or UINT64_MAX).
bool TakeDueTimer(ThreadData& thread, const WindowFilter& filter, UINT filterMin, UINT filterMax, bool remove,
                  MSG* msg);
uint64_t NextTimerDue(const ThreadData& thread);
