#pragma once
// Resources by id. Each library registers its own module and the bitmaps it
// draws (or reads) under their ids; loading names the module, or searches
// all modules in the order they were registered.
#include "platform/gui/WinDef.h"

using BitmapFactory = HBITMAP (*)();

// The same name gives the same handle.
HINSTANCE RegisterResourceModule(const char* name);
void RegisterBitmapResource(HINSTANCE module, UINT id, BitmapFactory factory);
// A new bitmap each call; null when the module has no bitmap of that id.
// A null module searches every module.
HBITMAP LoadBitmap(HINSTANCE module, LPCTSTR name);
// The first module that has the bitmap, or null.
HINSTANCE FindBitmapModule(LPCTSTR name);
