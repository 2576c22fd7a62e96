#pragma once
// A statistic that cannot run shows the user why and answers false.
#include "platform/mfc/AfxMessageBox.h"

namespace Qn::Business {

inline bool Refuse(const char16_t* text) {
  AfxMessageBox(text, MB_OK);
  return false;
}

}  // namespace Qn::Business
