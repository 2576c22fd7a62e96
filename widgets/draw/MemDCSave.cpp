// Saving a bitmap or a window as a BMP file.
#include <cstring>
#include <vector>

#include "platform/gui/Paint.h"
#include "platform/gui/Window.h"
#include "widgets/draw/BmpFile.h"
#include "widgets/draw/MemDC.h"

namespace Qn::UI {

bool MemDC::SaveBmp(HBITMAP bitmap, const CString& path) {
  BITMAP bm{};
  if (!bitmap || !::GetObject(bitmap, sizeof bm, &bm)) return false;
  const int bits = DisplayBitsPerPixel();
  BITMAPINFOHEADER header = {sizeof(BITMAPINFOHEADER), bm.bmWidth, bm.bmHeight, 1, static_cast<WORD>(bits), BI_RGB,
                             0, 0, 0, 0, 0};
  // GetDIBits pads each row to a multiple of 4 bytes, so the buffer must allow for it: 10 pixels
  // at 24 bits are 240 bits, (240 + 31) / 32 = 8 words, 32 bytes a row instead of 30.
  const size_t imageSize = static_cast<size_t>(bm.bmHeight) * ((bits * bm.bmWidth + 31) / 32) * 4;
  // The packed DIB: the info header, then the pixels.
  std::vector<BYTE> dib(sizeof header + imageSize);
  HDC screen = ::GetDC(nullptr);
  const HPALETTE previous = ::SelectPalette(screen, static_cast<HPALETTE>(::GetStockObject(DEFAULT_PALETTE)), FALSE);
  ::RealizePalette(screen);
  BITMAPINFO info{};
  info.bmiHeader = header;
  const int lines =
      ::GetDIBits(screen, bitmap, 0, static_cast<UINT>(bm.bmHeight), dib.data() + sizeof header, &info, DIB_RGB_COLORS);
  ::SelectPalette(screen, previous, FALSE);
  ::ReleaseDC(nullptr, screen);
  // Fewer rows than asked for means an incomplete picture, so no file is written.
  if (lines != bm.bmHeight) return false;
  std::memcpy(dib.data(), &header, sizeof header);
  return WriteBmpFile(path, dib.data(), dib.size(), 14 + sizeof header);
}

// A given rect is in client coordinates and read from the client DC; without one the whole window,
// frame included, is read from the window DC.
bool MemDC::SaveBmp(CWnd* wnd, const CString& path, CRect* rect) {
  if (!wnd || !::IsWindow(wnd->GetSafeHwnd())) return false;
  CRect area;
  HDC source = nullptr;
  if (rect) {
    area = *rect;
    source = ::GetDC(wnd->GetSafeHwnd());
  } else {
    wnd->GetWindowRect(&area);
    // The window DC has its origin at the window's own corner, so the screen rectangle is moved to
    // (0, 0).
    area.OffsetRect(-area.left, -area.top);
    source = ::GetWindowDC(wnd->GetSafeHwnd());
  }
  CDC* sourceDc = CDC::FromHandle(source);
  CDC memory;
  CBitmap picture;
  bool saved = false;
  if (memory.CreateCompatibleDC(sourceDc) && picture.CreateCompatibleBitmap(sourceDc, area.Width(), area.Height())) {
    CBitmap* previous = memory.SelectObject(&picture);
    memory.BitBlt(0, 0, area.Width(), area.Height(), sourceDc, area.left, area.top, SRCCOPY);
    // GetDIBits needs a bitmap that is not selected into a DC, so it is taken out before the other
    // overload reads it.
    memory.SelectObject(previous);
    saved = SaveBmp(picture, path);
  }
  ::ReleaseDC(wnd->GetSafeHwnd(), source);
  return saved;
}

}  // namespace Qn::UI
