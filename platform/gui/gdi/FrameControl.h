#pragma once
// The frame-control kinds beyond the caption buttons: DrawFrameControl
// (declared with the caption kinds in GdiDraw.h) also draws scroll-bar arrows
// and size grips (DFC_SCROLL) and check boxes (DFC_BUTTON with
// DFCS_BUTTONCHECK or DFCS_BUTTON3STATE); other kinds answer FALSE.
#include "platform/gui/gdi/GdiDraw.h"

constexpr UINT DFC_SCROLL = 3;
constexpr UINT DFC_BUTTON = 4;
constexpr UINT DFCS_SCROLLUP = 0x0000;
constexpr UINT DFCS_SCROLLDOWN = 0x0001;
constexpr UINT DFCS_SCROLLLEFT = 0x0002;
constexpr UINT DFCS_SCROLLRIGHT = 0x0003;
constexpr UINT DFCS_SCROLLSIZEGRIP = 0x0008;
constexpr UINT DFCS_SCROLLSIZEGRIPRIGHT = 0x0010;
constexpr UINT DFCS_BUTTONCHECK = 0x0000;
constexpr UINT DFCS_BUTTON3STATE = 0x0008;
constexpr UINT DFCS_CHECKED = 0x0400;
constexpr UINT DFCS_FLAT = 0x4000;
