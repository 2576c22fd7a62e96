#pragma once
// BMP files: a 14-byte file header ("BM", file size, two zero words, pixel
// offset; little-endian) followed by a packed DIB.
#include <cstddef>

#include "platform/base/CString.h"
#include "platform/gui/gdi/Gdi.h"

// The depth a picture of the display is saved at: planes x bits per pixel
// of a "DISPLAY" DC, rounded up to 1, 4 or 8, else 24.
int DisplayBitsPerPixel();
// Writes the file header (file size dibSize + 14) and the DIB, beside the
// target and renamed over it; false, leaving no new file, when it cannot.
bool WriteBmpFile(const CString& path, const void* dib, size_t dibSize, DWORD pixelOffset);
