// Per-thread queues: posting, sending across threads, retrieval and dispatch.
#include <algorithm>
#include <chrono>
#include <unordered_map>
#include <utility>

#include "platform/base/Clock.h"
#include "platform/base/Thread.h"
#include "platform/gui/backend/Backend.h"
#include "platform/gui/Input.h"
#include "platform/gui/ThreadData.h"
#include "platform/gui/WindowData.h"

namespace {

// The threads that have a queue, by id. Shared pointers let a poster that has looked a thread up
// go on using its data while the thread ends; the alive flag then tells it to give up.
struct ThreadRegistry {
  std::mutex mutex;
  std::unordered_map<DWORD, std::shared_ptr<ThreadData>> threads;
};

ThreadRegistry& TheThreadRegistry() {
  // Never destroyed, so that a thread ending late in the life of the process can still take itself
  // out.
  static ThreadRegistry* registry = new ThreadRegistry;
  return *registry;
}

// Hands the answer to the waiting sender. It is written under the sender's mutex because
// SendMessage tests done under that mutex before it sleeps; otherwise the wake could fall between
// the test and the sleep.
void Complete(SentMessage& sent, LRESULT result) {
  std::shared_ptr<ThreadData> sender = sent.sender;
  std::lock_guard<std::mutex> guard(sender->mutex);
  sent.result = result;
  sent.done = true;
  sender->WakeLocked();
}

// Ends the thread's part in the window system: its windows vanish without
// messages (their thread can no longer handle any), and whoever waits on a
// send to it gets 0.
void EndThread(ThreadData& thread) {
  std::vector<HWND> topLevels;
  {
    auto& ws = Windows();
    std::lock_guard<std::recursive_mutex> guard(ws.lock);
    std::vector<HWND> gone;
    for (auto& [handle, w] : ws.windows)
      if (w->thread == thread.id && handle != ws.desktop) gone.push_back(handle);
    // The parent lists and the top-level test need the entries of all the thread's windows, so
    // nothing is erased from the map until this pass is over.
    for (HWND h : gone) {
      WindowData* w = FindWindowData(h);
      if (IsTopLevel(*w)) topLevels.push_back(h);
      if (WindowData* parent = FindWindowData(w->parent)) std::erase(parent->children, h);
    }
    for (HWND h : gone) ws.windows.erase(h);
    // Windows of other threads that were owned by a vanished one live on without an owner.
    for (auto& [handle, w] : ws.windows)
      if (std::find(gone.begin(), gone.end(), w->owner) != gone.end()) w->owner = nullptr;
    if (std::find(gone.begin(), gone.end(), ws.foreground) != gone.end()) ws.foreground = nullptr;
    BumpGeneration();
  }
  // The backend is called without the window system's lock, from the list gathered under it.
  for (HWND h : topLevels) GetBackend().DestroyTopLevel(h);
  std::deque<std::shared_ptr<SentMessage>> pending;
  {
    std::lock_guard<std::mutex> guard(thread.mutex);
    // Clearing alive and emptying the sends happen under one hold of the mutex. SendMessage tests
    // alive under the same mutex, so no send can slip in afterwards and wait for an answer that
    // does not come.
    thread.alive = false;
    pending.swap(thread.incoming);
  }
  // Complete takes the sender's mutex, so this thread's own has been released first and the two
  // are not held together.
  for (auto& sent : pending) Complete(*sent, 0);
  std::lock_guard<std::mutex> guard(TheThreadRegistry().mutex);
  TheThreadRegistry().threads.erase(thread.id);
}

// Its destructor runs when the thread ends, which is what starts EndThread; a thread that never
// asked for its data has nothing to end.
struct ThreadHolder {
  std::shared_ptr<ThreadData> data;
  ~ThreadHolder() {
    if (data) EndThread(*data);
  }
};

thread_local ThreadHolder t_holder;

MSG MakeMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return {hwnd, message, wParam, lParam, GetTickCount(), CursorPosition()};
}

bool Enqueue(ThreadData& thread, const MSG& msg) {
  std::lock_guard<std::mutex> guard(thread.mutex);
  if (!thread.alive) return false;
  thread.posted.push_back(msg);
  thread.WakeLocked();
  return true;
}

// The thread that handles the window's messages; null for an unknown window, the desktop or a
// thread that has ended. The window lock is released before FindThread takes the registry's mutex.
std::shared_ptr<ThreadData> OwnerThread(HWND hwnd) {
  DWORD owner;
  {
    std::lock_guard<std::recursive_mutex> guard(Windows().lock);
    const WindowData* w = FindWindowData(hwnd);
    if (!w || hwnd == Windows().desktop) return nullptr;
    owner = w->thread;
  }
  return FindThread(owner);
}

// The window and all its descendants, or an empty filter for no window, which accepts everything.
WindowFilter MakeFilter(HWND hwnd) {
  WindowFilter filter;
  if (!hwnd) return filter;
  filter.push_back(hwnd);
  std::lock_guard<std::recursive_mutex> guard(Windows().lock);
  // The list grows while it is walked, level by level: A with children B and C, and D under B,
  // gives A, B, C, D. An index stays valid when the insertion moves the elements.
  for (size_t i = 0; i < filter.size(); ++i)
    if (const WindowData* w = FindWindowData(filter[i]))
      filter.insert(filter.end(), w->children.begin(), w->children.end());
  return filter;
}

// Finds the oldest message that fits; those passed over keep their place in the queue.
bool TakeFrom(std::deque<MSG>& queue, const WindowFilter& filter, UINT filterMin, UINT filterMax, bool remove,
              MSG* msg) {
  for (auto it = queue.begin(); it != queue.end(); ++it) {
    if (!FilterAccepts(filter, it->hwnd) || !InRange(it->message, filterMin, filterMax)) continue;
    *msg = *it;
    if (remove) queue.erase(it);
    return true;
  }
  return false;
}

// Keys go to the window that has the focus when the thread takes them, as
// on Windows: a key typed while an earlier one opens a window that takes the
// focus belongs to that window. `keyTarget` is the thread's focus (or active
// window) read just before; null keeps the window of the key's arrival.
bool TakeInput(ThreadData& thread, HWND keyTarget, const WindowFilter& filter, UINT filterMin, UINT filterMax,
               bool remove, MSG* msg, UnhandledKey& unhandled) {
  for (auto it = thread.input.begin(); it != thread.input.end(); ++it) {
    const bool key = it->msg.message >= WM_KEYFIRST && it->msg.message <= WM_KEYLAST;
    const HWND target = key && keyTarget ? keyTarget : it->msg.hwnd;
    if (!FilterAccepts(filter, target) || !InRange(it->msg.message, filterMin, filterMax)) continue;
    *msg = it->msg;
    msg->hwnd = target;
    // Taking the message moves the thread's key states on to those recorded when the input
    // arrived. A mere look leaves them, and the key's way on, with the queued entry.
    if (remove) {
      thread.keys = it->keys;
      thread.keysTaken = true;
      unhandled = std::move(it->unhandled);
      thread.input.erase(it);
    }
    return true;
  }
  return false;
}

bool NeedsPaintOrFrame(const WindowData& w) { return !w.update.IsEmpty() || w.internalPaint || w.frame; }

// Parents before children, top windows first.
const WindowData* FindPaintable(const std::vector<HWND>& list, DWORD thread, const WindowFilter& filter) {
  for (HWND h : list) {
    const WindowData* w = FindWindowData(h);
    // A hidden window hides its whole subtree from the search, whatever is due there.
    if (!w || !(w->style & WS_VISIBLE)) continue;
    if (w->thread == thread && NeedsPaintOrFrame(*w) && FilterAccepts(filter, h)) return w;
    if (const WindowData* child = FindPaintable(w->children, thread, filter)) return child;
  }
  return nullptr;
}

// With the window system's lock held. A search of the whole tree that found
// nothing is not repeated until a window changes or is invalidated: a thread
// draining its queue often (a progress window's steps) would walk the tree
// each time.
const WindowData* FindPaintableOnce(ThreadData& thread, const WindowFilter& filter) {
  const WindowSystem& ws = Windows();
  // Just an unfiltered search may be remembered: one limited to some windows says nothing about
  // the rest.
  const bool whole = filter.empty();
  if (whole && thread.paintlessGeneration == ws.generation && thread.paintlessInvalidations == ws.invalidations)
    return nullptr;
  const WindowData* found = FindPaintable(DesktopData()->children, thread.id, filter);
  if (whole && !found) {
    thread.paintlessGeneration = ws.generation;
    thread.paintlessInvalidations = ws.invalidations;
  }
  return found;
}

// A window becomes due for presenting only with a change of the generation,
// so a thread that found none due does not look again until it changes.
void FlushPresents(ThreadData& thread) {
  std::vector<HWND> due;
  {
    std::lock_guard<std::recursive_mutex> guard(Windows().lock);
    if (thread.presentlessGeneration == Windows().generation) return;
    for (HWND h : DesktopData()->children) {
      WindowData* w = FindWindowData(h);
      if (w->thread == thread.id && w->presentDue) {
        // Cleared before presenting, so that a request made while the window is being presented is
        // not wiped out.
        w->presentDue = false;
        due.push_back(h);
      }
    }
    thread.presentlessGeneration = Windows().generation;
  }
  for (HWND h : due) PresentWindow(h);
}

// The procedure is looked up at the time of the call, so a message queued before a window was
// subclassed reaches the new procedure.
LRESULT CallProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  const WNDPROC proc = reinterpret_cast<WNDPROC>(GetWindowLongPtr(hwnd, GWLP_WNDPROC));
  return CallWindowProc(proc, hwnd, message, wParam, lParam);
}

// A key's way on comes with the key taken from the input queue.
bool PeekOnce(ThreadData& thread, MSG* msg, const WindowFilter& filter, HWND hwnd, UINT filterMin, UINT filterMax,
              bool remove, UnhandledKey& unhandled) {
  // A thread's mutex is never held while taking the window system's lock
  // (input routing takes them the other way round), hence the stamping of
  // quit and timer messages outside it.
  bool quit = false;
  int quitCode = 0;
  HWND keyTarget;
  {
    std::lock_guard<std::recursive_mutex> guard(Windows().lock);
    keyTarget = thread.focus ? thread.focus : thread.active;
  }
  {
    std::lock_guard<std::mutex> guard(thread.mutex);
    // The order of these steps is the priority of messages: posted ones, input, quit, painting,
    // and timers last. A timer that is due therefore waits while anything before it fits the
    // filter.
    if (TakeFrom(thread.posted, filter, filterMin, filterMax, remove, msg)) return true;
    if (TakeInput(thread, keyTarget, filter, filterMin, filterMax, remove, msg, unhandled)) return true;
    // Quit belongs to the thread, so a call limited to a window does not see it. Coming after both
    // queues, it lets the messages already waiting be handled first.
    if (thread.quit && !hwnd && InRange(WM_QUIT, filterMin, filterMax)) {
      quit = true;
      quitCode = thread.quitCode;
      if (remove) thread.quit = false;
    }
  }
  if (quit) {
    *msg = MakeMessage(nullptr, WM_QUIT, static_cast<WPARAM>(quitCode), 0);
    return true;
  }
  if (InRange(WM_PAINT, filterMin, filterMax)) {
    // A window that needs just its frame drawn gets WM_NCPAINT sent from here and the search
    // starts anew, since its handler may have changed any window. The caller sees no message for
    // it, and this happens on a mere look too.
    for (;;) {
      HWND target = nullptr;
      bool frameOnly = false;
      {
        std::lock_guard<std::recursive_mutex> guard(Windows().lock);
        if (WindowData* w = const_cast<WindowData*>(FindPaintableOnce(thread, filter))) {
          target = w->handle;
          frameOnly = w->update.IsEmpty() && !w->internalPaint;
          // Cleared before the send, or the next round would find the same window again without
          // end.
          if (frameOnly) w->frame = false;
        }
      }
      if (!target) break;
      // The window's update region is left as it is, even when removing: WM_PAINT comes again
      // until something else empties the region.
      if (!frameOnly) {
        *msg = MakeMessage(target, WM_PAINT, 0, 0);
        return true;
      }
      SendMessage(target, WM_NCPAINT, 1, 0);
    }
  }
  {
    std::lock_guard<std::mutex> guard(thread.mutex);
    if (!TakeDueTimer(thread, filter, filterMin, filterMax, remove, msg)) return false;
  }
  msg->time = GetTickCount();
  msg->pt = CursorPosition();
  return true;
}

void RunTasks(ThreadData& thread) {
  for (;;) {
    std::function<void()> task;
    {
      std::lock_guard<std::mutex> guard(thread.mutex);
      if (thread.tasks.empty()) return;
      task = std::move(thread.tasks.front());
      thread.tasks.pop_front();
    }
    // Run with the mutex released, as a task may call RunInThread for this same thread; the loop
    // then picks up what it added.
    task();
  }
}

// Sleeps until something has happened since the caller read seenWakeCount, a send is waiting or a
// timer is due. It does not say which, so the caller has to look again.
void WaitForWork(ThreadData& thread, uint64_t seenWakeCount) {
  std::unique_lock<std::mutex> lock(thread.mutex);
  for (;;) {
    if (thread.wakeCount != seenWakeCount || !thread.incoming.empty()) return;
    const uint64_t due = NextTimerDue(thread);
    if (due == UINT64_MAX) {
      thread.wake.wait(lock);
      continue;
    }
    const uint64_t now = GetClock().Milliseconds();
    if (due <= now) return;
    // The clock may be simulated and moved by another thread: look again soon.
    const uint64_t wait = std::min<uint64_t>(due - now, 20);
    // With a timer due at 1000 and the clock at 700, this sleeps 20 ms rather than 300 and then
    // compares anew.
    thread.wake.wait_for(lock, std::chrono::milliseconds(wait));
    if (GetClock().Milliseconds() >= due) return;
  }
}

}  // namespace

// Without a copy of the shared pointer: message pumps ask for it often.
ThreadData& CurrentThread() { return t_holder.data ? *t_holder.data : *CurrentThreadShared(); }

// The first call on a thread creates and registers its data. Until then FindThread does not know
// the thread, and nothing can be posted or sent to it.
std::shared_ptr<ThreadData> CurrentThreadShared() {
  if (!t_holder.data) {
    auto data = std::make_shared<ThreadData>();
    data->id = GetCurrentThreadId();
    {
      std::lock_guard<std::mutex> guard(TheThreadRegistry().mutex);
      TheThreadRegistry().threads[data->id] = data;
    }
    t_holder.data = data;
  }
  return t_holder.data;
}

std::shared_ptr<ThreadData> FindThread(DWORD threadId) {
  std::lock_guard<std::mutex> guard(TheThreadRegistry().mutex);
  const auto it = TheThreadRegistry().threads.find(threadId);
  return it == TheThreadRegistry().threads.end() ? nullptr : it->second;
}

// A filter that is not empty refuses messages without a window, so a call limited to one window
// leaves thread messages queued.
bool FilterAccepts(const WindowFilter& filter, HWND hwnd) {
  return filter.empty() || std::find(filter.begin(), filter.end(), hwnd) != filter.end();
}

// True says that the task was queued, not that it ran: a thread that ends first drops it. Callers
// that wait for a result need a limit of their own.
bool RunInThread(DWORD threadId, std::function<void()> task) {
  const auto thread = FindThread(threadId);
  if (!thread) return false;
  std::lock_guard<std::mutex> guard(thread->mutex);
  if (!thread->alive) return false;
  thread->tasks.push_back(std::move(task));
  thread->WakeLocked();
  return true;
}

void ProcessIncomingSends(ThreadData& thread) {
  for (;;) {
    std::shared_ptr<SentMessage> sent;
    {
      std::lock_guard<std::mutex> guard(thread.mutex);
      if (thread.incoming.empty()) return;
      sent = thread.incoming.front();
      thread.incoming.pop_front();
    }
    // A window destroyed since the send was queued answers 0, so its sender is still released.
    LRESULT result = 0;
    if (IsWindow(sent->hwnd)) {
      // A count rather than a flag, because the procedure may itself send and so handle further
      // sends before it returns.
      ++thread.handlingSend;
      result = CallProc(sent->hwnd, sent->message, sent->wParam, sent->lParam);
      --thread.handlingSend;
    }
    Complete(*sent, result);
  }
}

bool PostInput(const MSG& msg, const KeyStates& keys, UnhandledKey unhandled) {
  const auto thread = OwnerThread(msg.hwnd);
  if (!thread) return false;
  std::lock_guard<std::mutex> guard(thread->mutex);
  if (!thread->alive) return false;
  thread->input.push_back({msg, keys, std::move(unhandled)});
  thread->WakeLocked();
  return true;
}

void PassUnhandledKey(HWND hwnd, UINT message, WPARAM wParam) {
  // Works on the last message this thread removed from its queues; anything else with another
  // window, message or wParam is ignored.
  auto& taken = CurrentThread().taken;
  if (!taken.unhandled || taken.msg.hwnd != hwnd || taken.msg.message != message || taken.msg.wParam != wParam)
    return;
  // Emptied before the call, so the function runs once even if it leads back here.
  std::exchange(taken.unhandled, {})();
}

BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!hwnd) return PostThreadMessage(GetCurrentThreadId(), message, wParam, lParam);
  const auto thread = OwnerThread(hwnd);
  return thread && Enqueue(*thread, MakeMessage(hwnd, message, wParam, lParam));
}

BOOL PostThreadMessage(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam) {
  // Gives the calling thread a queue if it has none yet; without this its first post to itself
  // would fail.
  if (threadId == GetCurrentThreadId()) CurrentThread();
  const auto thread = FindThread(threadId);
  return thread && Enqueue(*thread, MakeMessage(nullptr, message, wParam, lParam));
}

LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  const auto target = OwnerThread(hwnd);
  if (!target) return 0;
  ThreadData& self = CurrentThread();
  // Within one thread a send is a plain call that passes by the queue and everything waiting in
  // it.
  if (target.get() == &self) return CallProc(hwnd, message, wParam, lParam);

  auto sent = std::make_shared<SentMessage>();
  *sent = {hwnd, message, wParam, lParam, 0, false, CurrentThreadShared()};
  {
    std::lock_guard<std::mutex> guard(target->mutex);
    if (!target->alive) return 0;
    target->incoming.push_back(sent);
    target->WakeLocked();
  }
  // While waiting, the thread goes on answering sends from others. If A sends to B and B's handler
  // sends back to A, A wakes for it, answers, and waits again for its own result; without this
  // both would wait for ever.
  for (;;) {
    ProcessIncomingSends(self);
    std::unique_lock<std::mutex> lock(self.mutex);
    self.wake.wait(lock, [&] { return sent->done || !self.incoming.empty(); });
    if (sent->done) return sent->result;
  }
}

BOOL InSendMessage() { return CurrentThread().handlingSend > 0; }

BOOL PeekMessage(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags) {
  if (!msg) return FALSE;
  ThreadData& thread = CurrentThread();
  // Sends and tasks are run on every call, whether or not a message is then found or removed, so
  // windows can change during a mere look.
  ProcessIncomingSends(thread);
  RunTasks(thread);
  const WindowFilter filter = MakeFilter(hwnd);
  const bool remove = (removeFlags & PM_REMOVE) != 0;
  UnhandledKey unhandled;
  if (PeekOnce(thread, msg, filter, hwnd, filterMin, filterMax, remove, unhandled)) {
    // A look without removal also sets what GetMessagePos and GetMessageTime report; the way on of
    // a key changes with removal alone.
    thread.lastMessage = *msg;
    if (remove) thread.taken = {*msg, std::move(unhandled)};
    return TRUE;
  }
  // Presenting waits until no message fits, so a run of changes made by several messages can reach
  // the screen at once.
  FlushPresents(thread);
  return FALSE;
}

BOOL GetMessage(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax) {
  // The error answer -1 is nonzero, so a loop that just tests for zero takes it for a message.
  if (!msg || (hwnd && !IsWindow(hwnd))) return -1;
  ThreadData& thread = CurrentThread();
  const WindowFilter filter = MakeFilter(hwnd);
  for (;;) {
    uint64_t seen;
    {
      std::lock_guard<std::mutex> guard(thread.mutex);
      // Read before looking at the queues: a wake counted between the look and the wait makes
      // WaitForWork return at once instead of being slept through.
      seen = thread.wakeCount;
    }
    ProcessIncomingSends(thread);
    RunTasks(thread);
    UnhandledKey unhandled;
    if (PeekOnce(thread, msg, filter, hwnd, filterMin, filterMax, true, unhandled)) {
      thread.lastMessage = *msg;
      thread.taken = {*msg, std::move(unhandled)};
      return msg->message != WM_QUIT;
    }
    FlushPresents(thread);
    WaitForWork(thread, seen);
  }
}

BOOL WaitMessage() {
  ThreadData& thread = CurrentThread();
  uint64_t seen;
  {
    std::lock_guard<std::mutex> guard(thread.mutex);
    seen = thread.wakeCount;
    if (!thread.posted.empty() || !thread.input.empty() || thread.quit) return TRUE;
  }
  MSG msg;
  // Finds the painting and timers that the quick test above leaves out, and leaves the message in
  // place for the caller.
  if (PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE)) return TRUE;
  // Waits once and answers TRUE even if what woke it was a send or a task, so the caller may find
  // no message.
  WaitForWork(thread, seen);
  return TRUE;
}

LRESULT DispatchMessage(const MSG* msg) {
  if (!msg) return 0;
  if (msg->message == WM_TIMER && msg->lParam) {
    // A timer with a callback goes to it instead of the window, and works without a window.
    reinterpret_cast<TIMERPROC>(msg->lParam)(msg->hwnd, WM_TIMER, msg->wParam, GetTickCount());
    return 0;
  }
  if (!msg->hwnd) return 0;
  {
    std::lock_guard<std::recursive_mutex> guard(Windows().lock);
    const WindowData* w = FindWindowData(msg->hwnd);
    // The window may have been destroyed since the message was taken, and a window of another
    // thread must not have its procedure run here.
    if (!w || w->thread != GetCurrentThreadId()) return 0;
  }
  return CallProc(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

BOOL TranslateMessage(const MSG* msg) {
  if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN)) return FALSE;
  const WCHAR ch = CharacterOfKey(static_cast<UINT>(msg->wParam));
  if (!ch) return TRUE;
  MSG charMessage = *msg;
  charMessage.message = msg->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR;
  charMessage.wParam = ch;
  ThreadData& thread = CurrentThread();
  std::lock_guard<std::mutex> guard(thread.mutex);
  // Put at the front, and posted messages are taken before input, so the character arrives right
  // after its key and ahead of the next key typed.
  thread.posted.push_front(charMessage);
  // Counting is enough without a notification: the thread that would wait on this queue is the one
  // running here.
  ++thread.wakeCount;
  return TRUE;
}

void PostQuitMessage(int exitCode) {
  ThreadData& thread = CurrentThread();
  std::lock_guard<std::mutex> guard(thread.mutex);
  // A flag rather than a queued message: a second call before it is taken replaces the exit code
  // and still gives one WM_QUIT.
  thread.quit = true;
  thread.quitCode = exitCode;
  ++thread.wakeCount;
}

DWORD GetMessagePos() {
  const POINT pt = CurrentThread().lastMessage.pt;
  // x goes into the low word and y into the high one: (300, 200) gives 200 * 65536 + 300 =
  // 13107500. A coordinate of -1 becomes 0xFFFF, so callers must read each word as signed.
  return static_cast<DWORD>(MAKELONG(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y)));
}

// The tick count turns negative here once it passes 2^31 ms, so times are to be compared by their
// difference.
LONG GetMessageTime() { return static_cast<LONG>(CurrentThread().lastMessage.time); }
