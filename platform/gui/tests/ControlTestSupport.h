#pragma once
// The notification codes a control with the given id sent to its parent, as
// the recorder windows logged them.
#include <vector>

#include "GuiTestSupport.h"

namespace guitest {

inline std::vector<WORD> Notifications(UINT id) {
  std::vector<WORD> codes;
  for (const auto& r : Only({WM_COMMAND}))
    if (LOWORD(r.wParam) == id) codes.push_back(HIWORD(r.wParam));
  return codes;
}

}  // namespace guitest
