#pragma once
// The display monitors as the toolkit sees them: device name, screen
// rectangle and work area of each, the primary monitor at index 0. The list
// is read on first use and kept to process exit. An index outside the list
// means monitor 0; without monitors the answers are empty.
#include <vector>

#include "platform/mfc/CRect.h"
#include "platform/base/CString.h"

class MonitorInfo {
 public:
  static int GetCount();
  static CString GetName(int index);
  static void GetScreenRect(CRect& out, int index);
  static void GetWorkRect(CRect& out, int index);

 private:
  struct Monitor {
    HMONITOR monitor;
    CRect screen;
    CRect work;
    CString name;
  };
  static const std::vector<Monitor>& List();
  // Null without monitors.
  static const Monitor* At(int index);
};
