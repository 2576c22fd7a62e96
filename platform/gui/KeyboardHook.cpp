// The low-level keyboard hooks: one chain for the process, newest first.
#include "platform/gui/KeyboardHook.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "platform/base/Clock.h"
#include "platform/base/Thread.h"
#include "platform/gui/Messages.h"
#include "platform/gui/ThreadData.h"

namespace {

struct InstalledHook {
  HHOOK handle;
  HOOKPROC proc;
  DWORD thread;
};

struct HookChain {
  std::mutex lock;
  std::vector<InstalledHook> hooks;  // newest first
  uintptr_t lastHandle = 0;
};

HookChain& Chain() {
  // Never destroyed: input may arrive from the toolkit's thread while the process ends.
  static HookChain* chain = new HookChain;
  return *chain;
}

// The hook after `after` in the chain (the first with none).
std::optional<InstalledHook> NextHook(HHOOK after) {
  HookChain& chain = Chain();
  std::lock_guard<std::mutex> guard(chain.lock);
  auto it = chain.hooks.begin();
  if (after) {
    it = std::find_if(chain.hooks.begin(), chain.hooks.end(), [after](const InstalledHook& h) { return h.handle == after; });
    if (it == chain.hooks.end()) return std::nullopt;
    ++it;
  }
  if (it == chain.hooks.end()) return std::nullopt;
  return *it;
}

// The hook whose procedure runs on this thread: CallNextHookEx goes on from
// it whatever handle it is given, as callers often pass none.
thread_local HHOOK t_runningHook = nullptr;

LRESULT RunProcedure(const InstalledHook& hook, int code, WPARAM wParam, KBDLLHOOKSTRUCT* event) {
  const HHOOK outer = std::exchange(t_runningHook, hook.handle);
  const LRESULT result = hook.proc(code, wParam, reinterpret_cast<LPARAM>(event));
  t_runningHook = outer;
  return result;
}

// An answer from another thread, which may come after the asker gave up.
struct PendingAnswer {
  std::mutex lock;
  std::condition_variable ready;
  bool done = false;
  LRESULT result = 0;
  KBDLLHOOKSTRUCT event;
};

// Runs the hook on its own thread; a hook whose thread is gone is skipped.
LRESULT CallHook(const InstalledHook& hook, int code, WPARAM wParam, const KBDLLHOOKSTRUCT& event) {
  if (hook.thread == GetCurrentThreadId()) {
    KBDLLHOOKSTRUCT copy = event;
    return RunProcedure(hook, code, wParam, &copy);
  }
  auto pending = std::make_shared<PendingAnswer>();
  pending->event = event;
  const bool queued = RunInThread(hook.thread, [pending, hook, code, wParam] {
    const LRESULT result = RunProcedure(hook, code, wParam, &pending->event);
    std::lock_guard<std::mutex> guard(pending->lock);
    pending->done = true;
    pending->result = result;
    pending->ready.notify_all();
  });
  if (!queued) {
    // The thread ended without unhooking: its hook goes with it.
    const std::optional<InstalledHook> next = NextHook(hook.handle);
    UnhookWindowsHookEx(hook.handle);
    return next ? CallHook(*next, code, wParam, event) : 0;
  }
  std::unique_lock<std::mutex> guard(pending->lock);
  // Real time, not the program clock: this waits for another thread, not for an event of the program.
  if (!pending->ready.wait_for(guard, std::chrono::milliseconds(kKeyboardHookTimeoutMs),
                               [&] { return pending->done; }))
    return 0;
  return pending->result;
}

}  // namespace

HHOOK SetWindowsHookEx(int idHook, HOOKPROC proc, HINSTANCE, DWORD threadId) {
  if (idHook != WH_KEYBOARD_LL || !proc || threadId != 0) return nullptr;
  CurrentThread();  // the installing thread needs a queue to run the procedure in
  HookChain& chain = Chain();
  std::lock_guard<std::mutex> guard(chain.lock);
  const auto handle = reinterpret_cast<HHOOK>(++chain.lastHandle);
  chain.hooks.insert(chain.hooks.begin(), InstalledHook{handle, proc, GetCurrentThreadId()});
  return handle;
}

BOOL UnhookWindowsHookEx(HHOOK hook) {
  HookChain& chain = Chain();
  std::lock_guard<std::mutex> guard(chain.lock);
  const auto it =
      std::find_if(chain.hooks.begin(), chain.hooks.end(), [hook](const InstalledHook& h) { return h.handle == hook; });
  if (it == chain.hooks.end()) return FALSE;
  chain.hooks.erase(it);
  return TRUE;
}

LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam) {
  if (!lParam) return 0;
  const std::optional<InstalledHook> next = NextHook(t_runningHook ? t_runningHook : hook);
  return next ? CallHook(*next, code, wParam, *reinterpret_cast<const KBDLLHOOKSTRUCT*>(lParam)) : 0;
}

bool KeyboardHooksSwallow(UINT message, UINT vk, bool altDown) {
  const std::optional<InstalledHook> first = NextHook(nullptr);
  if (!first) return false;
  KBDLLHOOKSTRUCT event;
  event.vkCode = vk;
  event.flags = (altDown ? LLKHF_ALTDOWN : 0) | ((message == WM_KEYUP || message == WM_SYSKEYUP) ? LLKHF_UP : 0);
  event.time = GetTickCount();
  return CallHook(*first, HC_ACTION, message, event) != 0;
}
