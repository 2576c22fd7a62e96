/*
 * Numbers threads on demand and sleeps through the standard library.
 */
#include "platform/base/Thread.h"

#include <atomic>
#include <chrono>
#include <thread>

DWORD GetCurrentThreadId() {
  static std::atomic<DWORD> next{1};
  // Drawn at a thread's first call, so numbers follow the order of first calls.
  thread_local const DWORD id = next.fetch_add(1);
  return id;
}

void Sleep(DWORD milliseconds) {
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}
