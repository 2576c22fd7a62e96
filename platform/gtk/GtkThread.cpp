#include "platform/gtk/GtkThread.h"

#include <gtk/gtk.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#if defined(__SANITIZE_THREAD__)
#include <sanitizer/tsan_interface.h>
#endif

#include "platform/base/Thread.h"
#include "platform/gui/MessageQueue.h"

namespace {

// GLib hands a task to the GTK thread under locks of its own, which
// ThreadSanitizer does not see (GLib is not instrumented): the hand-over is
// told to it, so that what the caller wrote before counts as seen there.
#if defined(__SANITIZE_THREAD__)
void HandOver(const void* task) { __tsan_release(const_cast<void*>(task)); }
void TakeOver(const void* task) { __tsan_acquire(const_cast<void*>(task)); }
#else
void HandOver(const void*) {}
void TakeOver(const void*) {}
#endif

}  // namespace

void RunOnGtk(std::function<void()> fn) {
  auto* task = new std::function<void()>(std::move(fn));
  HandOver(task);
  g_main_context_invoke(
      nullptr,
      [](gpointer data) -> gboolean {
        TakeOver(data);
        auto* f = static_cast<std::function<void()>*>(data);
        (*f)();
        delete f;
        return G_SOURCE_REMOVE;
      },
      task);
}

void CallOnGtk(const std::function<void()>& fn) {
  std::mutex lock;
  std::condition_variable ready;
  bool done = false;
  RunOnGtk([&] {
    fn();
    std::lock_guard<std::mutex> guard(lock);
    done = true;
    ready.notify_one();
  });
  std::unique_lock<std::mutex> guard(lock);
  ready.wait(guard, [&] { return done; });
}

namespace {

// A modal call's dialog, and whether its caller asked for its end (GTK thread only).
struct ModalCall {
  GtkDialog* dialog = nullptr;
  bool ending = false;
};

// The call whose function runs now on the GTK thread; null for none.
ModalCall* g_modalCall = nullptr;

}  // namespace

void CallOnGtkModally(const std::function<void()>& fn) {
  if (g_main_context_is_owner(g_main_context_default())) {
    fn();
    return;
  }
  // The caller's queue exists before the dialog's end is posted to it.
  MSG msg;
  PeekMessage(&msg, nullptr, WM_NULL, WM_NULL, PM_NOREMOVE);
  auto done = std::make_shared<std::atomic<bool>>(false);
  auto call = std::make_shared<ModalCall>();
  RunOnGtk([&fn, done, call, caller = GetCurrentThreadId()] {
    ModalCall* outer = std::exchange(g_modalCall, call.get());
    fn();
    g_modalCall = outer;
    done->store(true);
    PostThreadMessage(caller, WM_NULL, 0, 0);
  });
  std::optional<int> quit;
  while (!done->load()) {
    if (!GetMessage(&msg, nullptr, 0, 0)) {
      // As a modal loop on Windows, the dialog ends with the quit request.
      if (!quit)
        RunOnGtk([call] {
          call->ending = true;
          if (call->dialog) gtk_dialog_response(call->dialog, GTK_RESPONSE_DELETE_EVENT);
        });
      quit = static_cast<int>(msg.wParam);
      continue;
    }
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  // The quit request is for the caller's own loop too.
  if (quit) PostQuitMessage(*quit);
}

int RunDialogModally(GtkDialog* dialog) {
  ModalCall* call = g_modalCall;
  if (!call) return gtk_dialog_run(dialog);
  if (call->ending) return GTK_RESPONSE_DELETE_EVENT;
  call->dialog = dialog;
  const int response = gtk_dialog_run(dialog);
  call->dialog = nullptr;
  return response;
}

void ForwardInput(std::function<void()> input) {
  struct Queue {
    std::mutex lock;
    std::condition_variable ready;
    std::deque<std::function<void()>> inputs;
  };
  // Never destroyed: its thread waits on it until the process ends.
  static Queue* queue = [] {
    auto* q = new Queue;
    std::thread([q] {
      for (;;) {
        std::function<void()> next;
        {
          std::unique_lock<std::mutex> guard(q->lock);
          q->ready.wait(guard, [q] { return !q->inputs.empty(); });
          next = std::move(q->inputs.front());
          q->inputs.pop_front();
        }
        next();
      }
    }).detach();
    return q;
  }();
  std::lock_guard<std::mutex> guard(queue->lock);
  queue->inputs.push_back(std::move(input));
  queue->ready.notify_one();
}
