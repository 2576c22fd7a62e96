#pragma once
// Cursors: the system's shapes by IDC_* number, and the one shown now.
#include "platform/gui/WinDef.h"

inline LPCTSTR IDC_ARROW = MAKEINTRESOURCE(32512);
inline LPCTSTR IDC_IBEAM = MAKEINTRESOURCE(32513);
inline LPCTSTR IDC_WAIT = MAKEINTRESOURCE(32514);
inline LPCTSTR IDC_CROSS = MAKEINTRESOURCE(32515);
inline LPCTSTR IDC_SIZENWSE = MAKEINTRESOURCE(32642);
inline LPCTSTR IDC_SIZENESW = MAKEINTRESOURCE(32643);
inline LPCTSTR IDC_SIZEWE = MAKEINTRESOURCE(32644);
inline LPCTSTR IDC_SIZENS = MAKEINTRESOURCE(32645);
inline LPCTSTR IDC_SIZEALL = MAKEINTRESOURCE(32646);
inline LPCTSTR IDC_NO = MAKEINTRESOURCE(32648);
inline LPCTSTR IDC_HAND = MAKEINTRESOURCE(32649);
inline LPCTSTR IDC_APPSTARTING = MAKEINTRESOURCE(32650);

struct ICONINFO {
  BOOL fIcon;
  DWORD xHotspot;
  DWORD yHotspot;
  HBITMAP hbmMask;   // a monochrome cursor: AND mask above XOR image
  HBITMAP hbmColor;  // null for a monochrome cursor
};

// A system cursor when instance is null, else the module's cursor resource
// (the same handle each time, never freed); null for an unknown one.
HCURSOR LoadCursor(HINSTANCE instance, LPCTSTR name);
// A resource cursor's hot spot and a new copy of its masks; for a colour
// icon (Icon.h), fIcon TRUE, its centre, a new copy of its picture in
// hbmColor (as CreateIconBitmap makes it) and in hbmMask a monochrome mask,
// white where the picture is fully transparent. The caller frees the
// bitmaps. FALSE for a system cursor or an unknown handle.
BOOL GetIconInfo(HICON icon, ICONINFO* info);
// The IDC_* number of a system cursor; 0 for any other.
UINT SystemCursorId(HCURSOR cursor);
// The backend shows it over our windows; null shows none.
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();
