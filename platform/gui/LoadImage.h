#pragma once
// LoadImage for bitmaps: a registered bitmap resource by id, or a BMP file
// (LR_LOADFROMFILE) as the skins of the toolkit's pop-ups come; and for
// colour icons registered by id.
#include "platform/gui/WinDef.h"

constexpr UINT IMAGE_BITMAP = 0;
constexpr UINT IMAGE_ICON = 1;
constexpr UINT IMAGE_CURSOR = 2;
constexpr UINT LR_DEFAULTCOLOR = 0x0000;
constexpr UINT LR_LOADFROMFILE = 0x0010;
constexpr UINT LR_DEFAULTSIZE = 0x0040;
constexpr UINT LR_CREATEDIBSECTION = 0x2000;

// IMAGE_BITMAP: an HBITMAP the caller deletes, or null for a file that
// cannot be read or is no BMP file read by DecodeBmp (gdi/BmpDecode.h), or
// a resource id no module has. With LR_LOADFROMFILE, name is the file's
// path and module is not used. A width or height of 0 keeps the picture's
// own; others stretch it.
// IMAGE_ICON: LoadIconImage (Icon.h), an HICON the caller frees with
// DestroyIcon; the flags are not used.
// Null for another type.
HANDLE LoadImage(HINSTANCE module, LPCTSTR name, UINT type, int width, int height, UINT flags);
