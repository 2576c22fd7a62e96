#pragma once
// Colour icons: pictures with an alpha channel, made by the icon factories
// of Resource.h, drawn blended over what lies below them, and shown by
// top-level windows (WM_SETICON, Messages.h). HICON and HCURSOR are one
// type: a handle names a system cursor, a resource cursor (Cursor.h) or a
// colour icon, all in the one table of IconTable.h; GetIconInfo (Cursor.h)
// answers for cursors and colour icons alike.
#include <cstdint>
#include <vector>

#include "platform/gui/WinDef.h"

constexpr UINT DI_MASK = 0x0001;
constexpr UINT DI_IMAGE = 0x0002;
constexpr UINT DI_NORMAL = DI_MASK | DI_IMAGE;

// An icon's picture: width * height pixels 0xAARRGGBB with the colour
// premultiplied by the alpha, rows top-down.
struct IconPixels {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;
};

// A 32-bit DIB section holding the pixels as they are, alpha included (what
// an icon factory answers); null for no pixels or a count that does not
// match the size.
HBITMAP CreateIconBitmap(const IconPixels& picture);

// The module's icon resource: the same handle each time, kept for the
// process (DestroyIcon leaves it). Null for a null module (there are no
// system icons), a name that is no MAKEINTRESOURCE id, or an id the module
// has no icon of.
HICON LoadIcon(HINSTANCE module, LPCTSTR name);
// LoadImage's IMAGE_ICON (LoadImage.h): a new icon the caller frees with
// DestroyIcon, width by height pixels (0 keeps the picture's own side),
// stretched by nearest pixel; null as for LoadIcon or a negative size.
HICON LoadIconImage(HINSTANCE module, LPCTSTR name, int width, int height);
// Frees an icon of LoadIconImage. TRUE, freeing nothing, for a handle of
// LoadIcon or LoadCursor; FALSE for an unknown one.
BOOL DestroyIcon(HICON icon);

// Draws a colour icon with its top left at (x, y), width by height pixels
// (0 takes the icon's own side), stretched by nearest pixel and blended over
// the destination by its alpha. step and flickerFreeBrush are not used.
// FALSE, drawing nothing, for a cursor, an unknown handle, or flags
// without both halves of DI_NORMAL.
BOOL DrawIconEx(HDC hdc, int x, int y, HICON icon, int width, int height, UINT step, HBRUSH flickerFreeBrush,
                UINT flags);
// At the icon's own size.
BOOL DrawIcon(HDC hdc, int x, int y, HICON icon);
