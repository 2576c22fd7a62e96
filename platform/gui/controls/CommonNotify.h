#pragma once
// Notification codes that every common control sends its parent in WM_NOTIFY.
#include "platform/gui/Messages.h"

constexpr UINT NM_FIRST = 0;
constexpr UINT NM_CLICK = NM_FIRST - 2;
constexpr UINT NM_DBLCLK = NM_FIRST - 3;
constexpr UINT NM_RCLICK = NM_FIRST - 5;
