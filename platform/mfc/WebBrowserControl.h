#pragma once
// The platform's own web browser control, made by the class id
// {8856F961-340A-11D0-A96B-00C04FD705A2} (registered with the window
// system) over the same web engine as every web view, and called by the
// dispatch ids of the published web browser automation interface. Members
// with a meaning here: navigation (Navigate, Navigate2, GoBack, GoForward,
// Refresh, Refresh2, Stop), the page's address, title, busy flag and ready
// state, the window's place, size and visibility, and ExecWB's print, copy,
// select-all, save-as and zoom commands. Every other member answers an
// empty value, and its property writes are ignored.
#include "platform/base/Automation.h"

namespace WebBrowserControl {

// {8856F961-340A-11D0-A96B-00C04FD705A2}
inline constexpr CLSID kClsid = {0x8856F961, 0x340A, 0x11D0, {0xA9, 0x6B, 0x00, 0xC0, 0x4F, 0xD7, 0x05, 0xA2}};

enum Dispid : DISPID {
  kName = 0,
  kGoBack = 100,
  kGoForward = 101,
  kGoHome = 102,
  kGoSearch = 103,
  kNavigate = 104,
  kRefresh2 = 105,
  kStop = 106,
  kApplication = 200,
  kParent = 201,
  kContainer = 202,
  kDocument = 203,
  kTopLevelContainer = 204,
  kType = 205,
  kLeft = 206,
  kTop = 207,
  kWidth = 208,
  kHeight = 209,
  kLocationName = 210,
  kLocationURL = 211,
  kBusy = 212,
  kQuit = 300,
  kClientToWindow = 301,
  kPutProperty = 302,
  kGetProperty = 303,
  kFullName = 400,
  kPath = 401,
  kVisible = 402,
  kStatusBar = 403,
  kStatusText = 404,
  kToolBar = 405,
  kMenuBar = 406,
  kFullScreen = 407,
  kNavigate2 = 500,
  kQueryStatusWB = 501,
  kExecWB = 502,
  kShowBrowserBar = 503,
  kOffline = 550,
  kSilent = 551,
  kRegisterAsBrowser = 552,
  kRegisterAsDropTarget = 553,
  kTheaterMode = 554,
  kAddressBar = 555,
  kResizable = 556,
  kHwnd = -515,
  kReadyState = -525,
  kRefresh = -550,
};

// ExecWB and QueryStatusWB commands that the engine carries out.
enum Command : int32_t {
  kCmdSaveAs = 4,
  kCmdPrint = 6,
  kCmdCopy = 12,
  kCmdSelectAll = 17,
  kCmdZoom = 19,
};

}  // namespace WebBrowserControl
