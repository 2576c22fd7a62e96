#pragma once
// What the MFC-layer tests share.
#include "platform/gui/MessageQueue.h"

// Takes and dispatches every message that is waiting.
inline void Pump() {
  MSG msg;
  while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    ::TranslateMessage(&msg);
    ::DispatchMessage(&msg);
  }
}
