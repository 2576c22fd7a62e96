/*
 * Answers queries about the displays from one static vector, which a lambda fills by enumerating
 * them on the first call to List. At turns an index into an entry, and the getters copy a field of
 * it out. The vector does not change once built, so the pointers At returns stay valid, and later
 * display changes do not show.
 */
#include "widgets/draw/MonitorInfo.h"

#include <algorithm>

#include "platform/gui/Monitor.h"

const std::vector<MonitorInfo::Monitor>& MonitorInfo::List() {
  static const std::vector<Monitor> monitors = [] {
    std::vector<Monitor> list;
    EnumDisplayMonitors(
        nullptr, nullptr,
        [](HMONITOR monitor, HDC, LPRECT, LPARAM data) -> BOOL {
          auto& found = *reinterpret_cast<std::vector<Monitor>*>(data);
          MONITORINFOEX info{};
          // The size of MONITORINFOEX, larger than MONITORINFO, is what asks GetMonitorInfo for
          // the device name too.
          info.cbSize = sizeof info;
          if (!GetMonitorInfo(monitor, &info)) return TRUE;
          // Appended first and rotated only if primary, which keeps the order of the others: A, B,
          // P becomes P, A, B.
          found.push_back({monitor, CRect(info.rcMonitor), CRect(info.rcWork), CString(info.szDevice)});
          // The primary monitor goes first.
          if (info.dwFlags == MONITORINFOF_PRIMARY) std::rotate(found.begin(), found.end() - 1, found.end());
          return TRUE;
        },
        reinterpret_cast<LPARAM>(&list));
    return list;
  }();
  return monitors;
}

const MonitorInfo::Monitor* MonitorInfo::At(int index) {
  const auto& list = List();
  if (list.empty()) return nullptr;
  return &list[index >= 0 && index < static_cast<int>(list.size()) ? static_cast<size_t>(index) : 0];
}

int MonitorInfo::GetCount() { return static_cast<int>(List().size()); }

CString MonitorInfo::GetName(int index) {
  const Monitor* m = At(index);
  return m ? m->name : CString();
}

void MonitorInfo::GetScreenRect(CRect& out, int index) {
  const Monitor* m = At(index);
  out = m ? m->screen : CRect(0, 0, 0, 0);
}

void MonitorInfo::GetWorkRect(CRect& out, int index) {
  const Monitor* m = At(index);
  out = m ? m->work : CRect(0, 0, 0, 0);
}
