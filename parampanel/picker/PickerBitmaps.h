#pragma once
// The pictures of the picker trees: bitmap 5000, three 16 x 16 images side
// by side on the mask colour (0 an open folder, the selected category; 1 a
// closed folder, a category; 2 an indicator), drawn by our own code and
// registered with the library's module "ParamPanel".
#include "platform/gui/WinDef.h"

class CImageList;

inline constexpr UINT IDB_PICKER_TREE = 5000;
inline constexpr COLORREF kPickerMaskColor = RGB(0, 255, 240);

// Makes `list` (16 x 16, masked, the screen's depth, 3 images growing by 1)
// from bitmap 5000; false when the list or the bitmap cannot be made.
bool CreatePickerImageList(CImageList& list);
