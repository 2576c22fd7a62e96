#pragma once
// What the control tests share: the notification codes a control with the
// given id sent to its parent, as the recorder windows logged them, keys
// pressed on the focused control, and the height of list box items.
#include <vector>

#include "GuiTestSupport.h"
#include "platform/gui/Input.h"

namespace guitest {

// The item height the list box tests give their items.
constexpr int kItemHeight = 16;

inline std::vector<WORD> Notifications(UINT id) {
  std::vector<WORD> codes;
  for (const auto& r : Only({WM_COMMAND}))
    if (LOWORD(r.wParam) == id) codes.push_back(HIWORD(r.wParam));
  return codes;
}

// Presses and releases a key, then handles what it caused.
inline void Key(UINT vk) {
  InjectKey(WM_KEYDOWN, vk);
  InjectKey(WM_KEYUP, vk);
  Pump();
}

}  // namespace guitest
