#pragma once
// The identifiers of the web browser control QNWebBrowserU that its
// containers use: the class id to create it by, the dispatch ids of its
// members and events. Containers include this header only; they never link
// the control's library.
#include "platform/base/Automation.h"

namespace QNWebBrowserULib {

// {D88DD7F0-3FDD-491E-B9AF-F6C0117FA69B}
inline constexpr CLSID kClsid = {0xD88DD7F0, 0x3FDD, 0x491E, {0xB9, 0xAF, 0xF6, 0xC0, 0x11, 0x7F, 0xA6, 0x9B}};
inline constexpr char16_t kProgId[] = u"QNOCX.QNWebBrowserU.1";

// Members, each a method; all but the three getters answer an SCODE.
enum Dispid : DISPID {
  kSetBlackBackground = 1,  // I4 flag
  kSetScroll = 2,           // I4 flag
  kSetErrorStream = 3,      // BSTR html
  kNavigate2 = 4,           // BSTR url
  kShowStream = 5,          // BSTR html
  kCancelNavigate = 6,
  kGetString = 7,  // BSTR key -> BSTR
  kSetString = 8,  // BSTR key, BSTR value
  kGetSource = 9,  // -> BSTR
  kOnPaste = 10,
  kGetTable = 11,  // -> BSTR
  kSetMenu = 12,   // I4 flag: the control's own context menu and copying
  kOnPrint = 50,
  kOnCopy = 51,
  kOnCopyAll = 52,
  kOnSaveAs = 53,
  kOnFind = 54,  // BSTR text
  kOnZoom = 55,  // I4 level 0 to 4
};

// Events.
enum EventDispid : DISPID {
  kEventShowContextMenu = 100,  // I4 x, I4 y (screen); only with the menu off
  kEventBeforeNavigate2 = 101,  // BSTR url; the container may call Cancel_Navigate meanwhile
};

}  // namespace QNWebBrowserULib
