#pragma once
// The toolkit's resources: its module and the ids of what it draws. Found
// through the module chain, so they load while another module is current.
#include "platform/gui/WinDef.h"

// An 8 x 8 checkerboard of RGB(192,192,192) (where x + y is even) and white:
// the pattern brush of the resource cache.
constexpr UINT IDB_WIDGETS_CHECKER = 9000;
// 16 x 16 box glyphs of a tree's branches on white: a grey 9 x 9 box at
// (3, 3) with a black plus (expand) or minus (collapse) inside.
constexpr UINT IDB_WIDGETS_EXPAND = 9008;
constexpr UINT IDB_WIDGETS_COLLAPSE = 9009;
// A 32 x 32 monochrome pointing hand whose hot spot is its top-left corner.
constexpr UINT IDC_WIDGETS_HAND = 9007;

// The library's resource module, with its resources registered on first use.
HINSTANCE WidgetsResourceHandle();
