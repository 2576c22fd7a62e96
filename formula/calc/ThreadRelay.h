#pragma once
// Hands work from network threads to the thread that made the relay, which
// must pump messages: tasks queue under a ticket and a hidden window of
// that thread runs them with the relay's owner. A network callback keeps
// only the ticket, never the relay or its owner. Renewing or withdrawing
// the ticket, or destroying the relay, turns the old ticket away: its
// queued tasks are dropped, later ones are refused, and `Stopped` answers
// true, so late callbacks touch no freed or newer state.
#include <cstdint>
#include <deque>
#include <functional>
#include <utility>

#include "platform/gui/WinDef.h"

class ThreadRelay {
 public:
  using Task = std::function<void(void* owner)>;

  // On the thread that is to run the tasks, which are given `owner`.
  explicit ThreadRelay(void* owner);
  // On the same thread, never from one of its tasks.
  ~ThreadRelay();
  ThreadRelay(const ThreadRelay&) = delete;
  ThreadRelay& operator=(const ThreadRelay&) = delete;

  // A new ticket in place of the current one; tickets are never reused.
  uintptr_t Renew();
  // No ticket is current any more.
  void Withdraw();

  // From any thread: queues the task for the relay's thread; false, dropping
  // it, unless the ticket is current.
  static bool Post(uintptr_t ticket, Task task);
  // From any thread: true unless the ticket is current.
  static bool Stopped(uintptr_t ticket);

  // Runs the queued tasks of the current ticket now, in their order; the
  // hidden window does this on its own as the thread pumps messages.
  void RunTasks();

 private:
  static LRESULT WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

  void* const m_owner;
  HWND m_window = nullptr;
  // Under the registry's lock.
  uintptr_t m_ticket = 0;
  std::deque<std::pair<uintptr_t, Task>> m_tasks;
};
