// Bitmaps to the clipboard, overlays, the embossed rendering and regions.
#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/gui/Clipboard.h"
#include "platform/gui/SystemMetrics.h"
#include "widgets/draw/BmpTool.h"
#include "widgets/draw/DcStateSaver.h"
#include "widgets/draw/PixelBlock.h"

namespace {

// Opens and empties the clipboard for the window; false when another thread holds it.
bool TakeClipboard(const CWnd* wnd) {
  if (!OpenClipboard(wnd ? wnd->GetSafeHwnd() : nullptr)) return false;
  // Frees the former content and makes the opening window the owner; it has to come before any
  // SetClipboardData.
  EmptyClipboard();
  return true;
}

}  // namespace

void BmpTool::CopyBitmapToClipboard(const CWnd* wnd, CBitmap& bitmap, CPalette* palette) {
  // On this exit nothing has been handed over, so the bitmap and the palette still belong to the
  // caller.
  if (!TakeClipboard(wnd)) return;
  if (palette) SetClipboardData(CF_PALETTE, palette->GetSafeHandle());
  SetClipboardData(CF_BITMAP, bitmap.GetSafeHandle());
  CloseClipboard();
  // The clipboard now owns the handle, and without Detach the wrapper would delete it as well.
  bitmap.Detach();
  if (palette) palette->Detach();
}

void BmpTool::CopyDIBToClipboard(const CWnd* wnd, HANDLE dib, CPalette* palette) {
  if (!TakeClipboard(wnd)) return;
  if (palette) SetClipboardData(CF_PALETTE, palette->GetSafeHandle());
  // The block passes to the clipboard here, so the caller must not free it afterwards.
  SetClipboardData(CF_DIB, dib);
  CloseClipboard();
  if (palette) palette->Detach();
}

void BmpTool::CopyWndToClipboard(CWnd* wnd) {
  if (!wnd || !::IsWindow(wnd->GetSafeHwnd())) return;
  CRect window;
  wnd->GetWindowRect(&window);
  CClientDC client(wnd);
  CDC memory;
  CBitmap picture;
  if (!memory.CreateCompatibleDC(&client) || !picture.CreateCompatibleBitmap(&client, window.Width(), window.Height()))
    return;
  CBitmap* previous = memory.SelectObject(&picture);
  memory.BitBlt(0, 0, window.Width(), window.Height(), &client, 0, 0, SRCCOPY);
  // The picture must be out of the DC before its handle goes to the clipboard.
  memory.SelectObject(previous);
  // On success this detaches picture, so its destructor has nothing to delete; if the clipboard
  // could not be opened, the destructor frees the bitmap.
  CopyBitmapToClipboard(wnd, picture, nullptr);
}

void BmpTool::DrawSemiTransparentBitmap(CDC* dc, int x, int y, int width, int height, CDC* src, int, int) {
  if (!dc || !src) return;
  // 127 is 0x7F, so the AND clears the top bit of each channel: 200 becomes 72, while 100 stays
  // 100. The brush is declared outside the block so that it outlives state.
  CBrush half(RGB(127, 127, 127));
  {
    DcStateSaver state(dc);
    dc->SelectObject(&half);
    dc->PatBlt(x, y, width, height, 0x00A000C9);  // destination AND the brush
  }
  // Black source pixels leave the darkened destination as it is, and white ones turn it white.
  dc->BitBlt(x, y, width, height, src, 0, 0, SRCPAINT);
}

void BmpTool::DitherBlt(HDC hdc, int x, int y, int width, int height, HBITMAP bitmap, int srcX, int srcY) {
  CDC* dc = CDC::FromHandle(hdc);
  if (!dc || !bitmap || width <= 0 || height <= 0) return;
  // BITMAPINFO declares room for one colour only, so this structure adds the second entry that a
  // 1-bit bitmap needs.
  struct {
    BITMAPINFOHEADER header;
    RGBQUAD colors[2];
  } mono = {{sizeof(BITMAPINFOHEADER), width, height, 1, 1, BI_RGB, 0, 0, 0, 0, 0}, {{0, 0, 0, 0}, {255, 255, 255, 0}}};
  CDC source;
  CDC mask;
  if (!source.CreateCompatibleDC(dc) || !mask.CreateCompatibleDC(dc)) return;
  CBitmap section;
  const auto* info = reinterpret_cast<BITMAPINFO*>(&mono);
  if (!section.Attach(CreateDIBSection(mask, info, DIB_RGB_COLORS, nullptr, nullptr, 0))) return;
  const HGDIOBJ previousSource = source.SelectObject(bitmap);
  CBitmap* previousMask = mask.SelectObject(&section);
  // Copying into the 1-bit section reduces the picture to the two table colours, and this mask
  // then steers both brush passes.
  mask.BitBlt(0, 0, width, height, &source, srcX, srcY, SRCCOPY);
  CBrush highlight(GetSysColor(COLOR_BTNHIGHLIGHT));
  CBrush shadow(GetSysColor(COLOR_BTNSHADOW));
  {
    DcStateSaver state(dc);
    const CRect all(x, y, x + width, y + height);
    dc->FillRect(&all, CBrush::FromHandle(GetSysColorBrush(COLOR_BTNFACE)));
    // Mask black (0) takes the text colour, white the background colour.
    dc->SetTextColor(RGB(0, 0, 0));
    dc->SetBkColor(RGB(255, 255, 255));
    dc->SelectObject(&highlight);
    // The highlight goes first, so that the shadow pass, one pixel up and to the left, lies on top
    // where the two overlap.
    dc->BitBlt(x + 1, y + 1, width, height, &mask, 0, 0, 0x00B8074A);
    dc->SelectObject(&shadow);
    dc->BitBlt(x, y, width, height, &mask, 0, 0, 0x00B8074A);
  }
  // Both bitmaps leave their DCs before the local objects are destroyed; section cannot be deleted
  // while it is selected.
  mask.SelectObject(previousMask);
  source.SelectObject(previousSource);
}

// Copies the bitmap into a pixel block, scans each row for runs of pixels outside the key range,
// and joins those runs into one region that the caller owns.
HRGN BmpTool::BitmapToRegion(HBITMAP bitmap, COLORREF key, COLORREF tolerance) {
  BITMAP bm{};
  if (!bitmap || !::GetObject(bitmap, sizeof bm, &bm)) return nullptr;
  PixelBlock block(bm.bmWidth, bm.bmHeight);
  CDC source;
  if (!block.IsValid() || !source.CreateCompatibleDC(nullptr)) return nullptr;
  const HGDIOBJ previous = source.SelectObject(bitmap);
  block.ReadFrom(&source, 0, 0);
  source.SelectObject(previous);
  // Each channel against its own range: red with red, blue with blue.
  struct ChannelRange {
    int low;
    int high;
    bool Holds(uint32_t value) const { return static_cast<int>(value) >= low && static_cast<int>(value) <= high; }
  };
  const auto range = [&](int shift) {
    const int low = (key >> shift) & 0xFF;
    // A key channel of 250 with a tolerance of 10 gives 250 to 255. The range extends upwards
    // only, so 249 is already outside it.
    return ChannelRange{low, std::min(low + static_cast<int>((tolerance >> shift) & 0xFF), 255)};
  };
  const ChannelRange red = range(0);
  const ChannelRange green = range(8);
  const ChannelRange blue = range(16);
  const auto keyed = [&](uint32_t p) {
    // Red sits in bits 16 to 23 of a block pixel but in the low byte of a COLORREF, hence the
    // different shifts. All three channels must match for a pixel to be left out.
    return red.Holds((p >> 16) & 0xFF) && green.Holds((p >> 8) & 0xFF) && blue.Holds(p & 0xFF);
  };
  // Runs of kept pixels go into region data, merged into the result every
  // 2000 rectangles.
  constexpr size_t kBatch = 2000;
  HRGN result = nullptr;
  std::vector<RECT> runs;
  const auto flush = [&] {
    // ExtCreateRegion expects the header and the rectangles in one continuous buffer.
    std::vector<char> data(sizeof(RGNDATAHEADER) + runs.size() * sizeof(RECT));
    auto* rgn = reinterpret_cast<RGNDATA*>(data.data());
    rgn->rdh = {sizeof(RGNDATAHEADER), RDH_RECTANGLES, static_cast<DWORD>(runs.size()),
                static_cast<DWORD>(runs.size() * sizeof(RECT)), {0, 0, bm.bmWidth, bm.bmHeight}};
    if (!runs.empty()) std::memcpy(data.data() + sizeof(RGNDATAHEADER), runs.data(), runs.size() * sizeof(RECT));
    HRGN part = ExtCreateRegion(nullptr, static_cast<DWORD>(data.size()), rgn);
    runs.clear();
    if (!result) {
      // The first batch becomes the result itself; later ones are merged into it and then deleted.
      result = part;
      return;
    }
    CombineRgn(result, result, part, RGN_OR);
    DeleteObject(part);
  };
  for (int y = 0; y < block.Height(); ++y) {
    const uint32_t* row = block.Row(y);
    for (int x = 0; x < block.Width();) {
      if (keyed(row[x])) {
        ++x;
        continue;
      }
      const int start = x;
      while (x < block.Width() && !keyed(row[x])) ++x;
      // Right and bottom are exclusive: kept pixels 2 to 4 in row y give {2, y, 5, y + 1}.
      runs.push_back({start, y, x, y + 1});
      if (runs.size() == kBatch) flush();
    }
  }
  // Handles the remainder: 4500 runs are flushed as 2000, 2000 and 500. When no pixel was kept,
  // flush still runs once with zero rectangles.
  if (!runs.empty() || !result) flush();
  return result;
}
