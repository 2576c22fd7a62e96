#pragma once
// Our window icons as the desktop's.
#include <gdk-pixbuf/gdk-pixbuf.h>

#include "platform/gui/Icon.h"

// A new RGBA pixbuf of the picture, its alpha no longer premultiplied; the
// caller unrefs it. Null for an empty picture.
GdkPixbuf* PixbufOfIcon(const IconPixels& icon);
