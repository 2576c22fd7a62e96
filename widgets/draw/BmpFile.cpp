/*
 * Finds the display's colour depth and writes a packed DIB to disk behind a file header built byte
 * by byte.
 */
#include "widgets/draw/BmpFile.h"

#include <array>

#include "platform/base/FileReplace.h"
#include "platform/base/PathConvert.h"
#include "platform/gui/Paint.h"

int DisplayBitsPerPixel() {
  HDC display = CreateDC(u"DISPLAY", nullptr, nullptr, nullptr);
  const int depth = display ? GetDeviceCaps(display, PLANES) * GetDeviceCaps(display, BITSPIXEL) : 24;
  if (display) DeleteDC(display);
  if (depth <= 1) return 1;
  if (depth <= 4) return 4;
  if (depth <= 8) return 8;
  return 24;
}

bool WriteBmpFile(const CString& path, const void* dib, size_t dibSize, DWORD pixelOffset) {
  if (!dib || path.IsEmpty()) return false;
  std::array<BYTE, 14> head{};
  const auto put = [&](size_t at, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) head[at + i] = static_cast<BYTE>(value >> (8 * i));
  };
  // The low byte goes first, so 0x4D42 is stored as 42 4D, the letters "BM".
  put(0, 0x4D42, 2);
  put(2, static_cast<uint32_t>(dibSize + head.size()), 4);
  put(10, pixelOffset, 4);
  ReplacementFile file(ToLinuxPath(path.GetString()));
  // Commit is reached only after both writes have succeeded.
  return file.IsOpen() && file.Write(head.data(), head.size()) && file.Write(dib, dibSize) && file.Commit();
}
