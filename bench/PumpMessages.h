#pragma once
// The ledger benchmarks' message pump: dispatches the messages waiting in
// the thread's queue, then returns.
#include "platform/gui/MessageQueue.h"

namespace LedgerBench {

inline void PumpMessages() {
  MSG msg;
  while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessage(&msg);
}

}  // namespace LedgerBench
