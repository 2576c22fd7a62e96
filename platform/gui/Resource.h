#pragma once
// Resources by id. Each library registers its own module and the bitmaps,
// cursors, icons and dialog templates it draws (or builds) under their ids; loading
// names the module, or searches all modules in the order they were
// registered.
#include <string>
#include <vector>

#include "platform/gui/WinDef.h"

struct DLGTEMPLATE;

using BitmapFactory = HBITMAP (*)();

// A cursor as its library draws it: a monochrome bitmap twice the cursor's
// height, the AND mask above the XOR image, and the hot spot.
struct CursorImage {
  HBITMAP masks;
  POINT hotSpot;
};
using CursorFactory = CursorImage (*)();

// A colour icon as its library draws it: a 32-bit DIB section whose pixels
// carry premultiplied alpha (CreateIconBitmap of Icon.h makes one), normally
// square. The loader reads it once and deletes it; a bitmap whose alpha is 0
// everywhere (drawn with GDI alone) counts as opaque.
using IconFactory = HBITMAP (*)();

// The same name gives the same handle.
HINSTANCE RegisterResourceModule(const char* name);
void RegisterBitmapResource(HINSTANCE module, UINT id, BitmapFactory factory);
void RegisterCursorResource(HINSTANCE module, UINT id, CursorFactory factory);
void RegisterIconResource(HINSTANCE module, UINT id, IconFactory factory);
// A dialog template block (as DialogTemplateBuilder makes one), kept for the
// process; a second registration of an id leaves the first, so templates
// found stay valid.
void RegisterDialogResource(HINSTANCE module, UINT id, std::vector<BYTE> block);
// An HTML resource (RT_HTML) registered by name: its bytes as they are
// stored; a second registration of a name leaves the first.
void RegisterHtmlResource(HINSTANCE module, LPCTSTR name, std::string bytes);
// The bytes, or empty when the module has no HTML resource of that name.
std::string FindHtmlResource(HINSTANCE module, LPCTSTR name);
// The template of that id, or null; a null module searches every module.
const DLGTEMPLATE* FindDialogResource(HINSTANCE module, LPCTSTR name);
// A new bitmap each call; null when the module has no bitmap of that id.
// A null module searches every module.
HBITMAP LoadBitmap(HINSTANCE module, LPCTSTR name);
// The first module that has the bitmap (the cursor), or null.
HINSTANCE FindBitmapModule(LPCTSTR name);
HINSTANCE FindCursorModule(LPCTSTR name);
// The module's cursor factory of that id, or null (LoadCursor uses it).
CursorFactory FindCursorFactory(HINSTANCE module, UINT id);
// The module's icon factory of that id, or null (LoadIcon uses it).
IconFactory FindIconFactory(HINSTANCE module, UINT id);
