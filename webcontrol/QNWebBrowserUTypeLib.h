#pragma once
// The control library's type library QNWebBrowserULib 1.0: the control's
// dispatch interface _DQNWebBrowserU with its members' names, its events'
// interface _DQNWebBrowserUEvents, and the creatable class QNWebBrowserU.
// It carries no help file.
#include "platform/base/ComRegistry.h"

namespace QNWebBrowserULib {

// {3221C797-386A-4DB8-85D6-94D13ED3D5C9}
inline constexpr GUID kTypeLibId = {0x3221C797, 0x386A, 0x4DB8, {0x85, 0xD6, 0x94, 0xD1, 0x3E, 0xD3, 0xD5, 0xC9}};
inline constexpr uint16_t kTypeLibMajor = 1;
inline constexpr uint16_t kTypeLibMinor = 0;
// {4EC924A2-0775-4DEA-BB60-FF1AD930FEF8}
inline constexpr GUID kDispatchIid = {0x4EC924A2, 0x0775, 0x4DEA, {0xBB, 0x60, 0xFF, 0x1A, 0xD9, 0x30, 0xFE, 0xF8}};
// {0EBF2405-D510-40E8-8DE3-F12CF598E815}
inline constexpr GUID kEventsIid = {0x0EBF2405, 0xD510, 0x40E8, {0x8D, 0xE3, 0xF1, 0x2C, 0xF5, 0x98, 0xE8, 0x15}};

const RegisteredTypeLib& QNWebBrowserUTypeLib();

}  // namespace QNWebBrowserULib
