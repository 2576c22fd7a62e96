#pragma once
// What the list box tests share: the style of their owner-drawn lists.
#include "platform/gui/WindowStyles.h"
#include "platform/gui/controls/ControlMessages.h"

namespace listtest {

// A shown child list of strings, drawn by its owner and telling it of changes.
constexpr DWORD kListStyle = WS_CHILD | WS_VISIBLE | LBS_NOTIFY | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS;

}  // namespace listtest
