#pragma once
// Monitors and their work areas on the virtual screen.
#include "platform/gui/WinDef.h"

constexpr DWORD MONITOR_DEFAULTTONULL = 0;
constexpr DWORD MONITOR_DEFAULTTOPRIMARY = 1;
constexpr DWORD MONITOR_DEFAULTTONEAREST = 2;
constexpr DWORD MONITORINFOF_PRIMARY = 1;

struct MONITORINFO {
  DWORD cbSize;
  RECT rcMonitor;
  RECT rcWork;
  DWORD dwFlags;
};

// With cbSize at least its size, GetMonitorInfo also gives the device name
// ("\\.\DISPLAY1" for the first monitor of the list).
constexpr int CCHDEVICENAME = 32;
struct MONITORINFOEX : MONITORINFO {
  WCHAR szDevice[CCHDEVICENAME];
};

using MONITORENUMPROC = BOOL (*)(HMONITOR, HDC, LPRECT, LPARAM);

HMONITOR MonitorFromPoint(POINT pt, DWORD flags);
HMONITOR MonitorFromRect(const RECT* rect, DWORD flags);
HMONITOR MonitorFromWindow(HWND hwnd, DWORD flags);
// cbSize says whether info is a MONITORINFOEX.
BOOL GetMonitorInfo(HMONITOR monitor, MONITORINFO* info);
BOOL EnumDisplayMonitors(HDC hdc, const RECT* clip, MONITORENUMPROC proc, LPARAM lParam);
// The work area of the monitor that shows most of the window (the primary
// monitor's for none).
RECT GetMonitorWorkArea(HWND hwnd);
