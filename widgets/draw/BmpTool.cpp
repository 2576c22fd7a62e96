// Bitmap copies, pixels, DIBs and DIB files.
#include "widgets/draw/BmpTool.h"

#include <cstring>
#include <memory>
#include <vector>

#include "platform/base/GlobalMemory.h"
#include "platform/gui/Paint.h"
#include "widgets/draw/BmpFile.h"

namespace {

// Colour-table entries of a depth.
int TableEntries(int bits) { return bits <= 8 ? 1 << bits : 0; }

}  // namespace

BITMAPINFO* BmpTool::PrepareRGBBitmapInfo(int width, int height) {
  auto* info = new BITMAPINFO{};
  // Rows are padded to 4 bytes: a width of 5 needs 15 bytes and takes 16, so 3 rows make 48. The
  // positive height means bottom-up rows.
  info->bmiHeader = {sizeof(BITMAPINFOHEADER), width, height, 1, 24, BI_RGB,
                     static_cast<DWORD>(((width * 3 + 3) & ~3) * height), 0, 0, 0, 0};
  return info;
}

// Goes through 24-bit pixels in memory: they are read from src, then written into a new bitmap
// that suits the screen.
bool BmpTool::CopyBitmap(const CBitmap& src, CBitmap& dst) {
  BITMAP bm{};
  if (!src.GetSafeHandle() || !src.GetBitmap(&bm)) return false;
  const std::unique_ptr<BITMAPINFO> info(PrepareRGBBitmapInfo(bm.bmWidth, bm.bmHeight));
  std::vector<BYTE> pixels(info->bmiHeader.biSizeImage);
  HDC screen = ::GetDC(nullptr);
  bool copied = ::GetDIBits(screen, src, 0, static_cast<UINT>(bm.bmHeight), pixels.data(), info.get(),
                            DIB_RGB_COLORS) == bm.bmHeight;
  if (copied) {
    // Dropped only once the pixels are in memory, so a failed read leaves dst as it was, while a
    // later failure leaves it empty.
    dst.DeleteObject();
    HBITMAP made = ::CreateCompatibleBitmap(screen, bm.bmWidth, bm.bmHeight);
    copied = made && ::SetDIBits(screen, made, 0, static_cast<UINT>(bm.bmHeight), pixels.data(), info.get(),
                                 DIB_RGB_COLORS) == bm.bmHeight;
    if (copied) {
      dst.Attach(made);
      dst.SetBitmapDimension(bm.bmWidth, bm.bmHeight);
    } else if (made) {
      ::DeleteObject(made);
    }
  }
  ::ReleaseDC(nullptr, screen);
  return copied;
}

COLORREF BmpTool::GetColorFromBitmap(const CPoint& point, CBitmap& bitmap) {
  BITMAP bm{};
  if (!bitmap.GetSafeHandle() || !bitmap.GetBitmap(&bm)) return 0;
  CDC memory;
  if (!memory.CreateCompatibleDC(nullptr)) return 0;
  CBitmap* previous = memory.SelectObject(&bitmap);
  // A point outside the bitmap gives CLR_INVALID, whereas the early exits give 0, which is also
  // black.
  const COLORREF color = memory.GetPixel(point);
  memory.SelectObject(previous);
  return color;
}

// Builds one block laid out as header, colour table and pixels. GetDIBits fills in the table and
// the pixels.
HANDLE BmpTool::DDBToDIB(CBitmap& bitmap, DWORD compression, CPalette* palette) {
  BITMAP bm{};
  if (compression == BI_BITFIELDS || !bitmap.GetSafeHandle() || !bitmap.GetBitmap(&bm)) return nullptr;
  const int bits = bm.bmPlanes * bm.bmBitsPixel;
  // A depth of 8 needs 256 entries; 24 bits need none.
  const int entries = TableEntries(bits);
  BITMAPINFOHEADER header = {sizeof(BITMAPINFOHEADER), bm.bmWidth, bm.bmHeight, 1, static_cast<WORD>(bits),
                             compression, 0, 0, 0, 0, 0};
  // Rows are rounded up to 32 bits: 10 pixels at 24 bits are 240 bits, stored as 256 bits or 32
  // bytes.
  header.biSizeImage = static_cast<DWORD>(((bm.bmWidth * bits + 31) & ~31) / 8 * bm.bmHeight);
  // Compressed data can come out longer than plain data, so half as much again is set aside.
  if (compression != BI_RGB) header.biSizeImage = header.biSizeImage * 3 / 2;
  const size_t headSize = sizeof header + 4 * static_cast<size_t>(entries);
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, headSize + header.biSizeImage);
  if (!block) return nullptr;
  HDC screen = ::GetDC(nullptr);
  const HPALETTE chosen =
      palette ? static_cast<HPALETTE>(*palette) : static_cast<HPALETTE>(::GetStockObject(DEFAULT_PALETTE));
  // The palette has to be selected and realized before GetDIBits, which uses it to turn palette
  // indexes into colours.
  const HPALETTE previous = ::SelectPalette(screen, chosen, FALSE);
  ::RealizePalette(screen);
  // Moveable memory has an address only while locked.
  auto* bytes = static_cast<BYTE*>(GlobalLock(block));
  std::memcpy(bytes, &header, sizeof header);
  const bool read = ::GetDIBits(screen, bitmap, 0, static_cast<UINT>(bm.bmHeight), bytes + headSize,
                                reinterpret_cast<BITMAPINFO*>(bytes), DIB_RGB_COLORS) == bm.bmHeight;
  GlobalUnlock(block);
  ::SelectPalette(screen, previous, FALSE);
  ::ReleaseDC(nullptr, screen);
  // From here the caller owns the block; on failure it is freed here instead.
  if (read) return block;
  GlobalFree(block);
  return nullptr;
}

int BmpTool::WriteDIB(WCHAR* path, HANDLE dib) {
  // The size test makes sure that a whole header can be read.
  if (!dib || !path || GlobalSize(dib) < sizeof(BITMAPINFOHEADER)) return 0;
  const auto* bytes = static_cast<const BYTE*>(GlobalLock(dib));
  BITMAPINFOHEADER header;
  std::memcpy(&header, bytes, sizeof header);
  // The pixels follow the file header, the info header and the table: 14 + 40 + 4 x 256 = 1078 for
  // 8 bits, or 54 for 24 bits.
  const DWORD offset = 14 + header.biSize + 4 * static_cast<DWORD>(TableEntries(header.biBitCount));
  const bool written = WriteBmpFile(CString(path), bytes, GlobalSize(dib), offset);
  GlobalUnlock(dib);
  return written ? 1 : 0;
}
