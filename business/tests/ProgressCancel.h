#pragma once
// The centre of the cancel button of the visible progress window, in screen
// coordinates, for tests that press it with injected mouse input.
#include <gtest/gtest.h>

#include "platform/gui/Window.h"

inline POINT CancelButtonCentre() {
  HWND found = nullptr;
  ::EnumWindows(
      [](HWND hwnd, LPARAM out) -> BOOL {
        if (!::IsWindowVisible(hwnd) || !::GetDlgItem(hwnd, 1028))
          return TRUE;
        *reinterpret_cast<HWND*>(out) = hwnd;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&found));
  EXPECT_NE(found, nullptr) << "the progress window is shown";
  RECT r{};
  ::GetWindowRect(::GetDlgItem(found, 1028), &r);
  return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}
