/*
 * Draws the indicator tree's three pictures in code and delivers them as a masked image list. The
 * drawing function is registered as the maker of a bitmap resource, so the strip is then loaded by
 * its id like any other resource. Registration must come before that load, and
 * CreatePickerImageList sees to it.
 */
#include "parampanel/picker/PickerBitmaps.h"

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/gui/Resource.h"
#include "platform/gui/gdi/Gdi.h"
#include "platform/mfc/CImageList.h"

namespace {

constexpr int kSide = 16;
constexpr int kImages = 3;

// Pixels as 0x00RRGGBB.
constexpr uint32_t kMask = 0x0000FFF0u;
constexpr uint32_t kOutline = 0x00806000u;
constexpr uint32_t kFolder = 0x00F0D060u;
constexpr uint32_t kFolderLight = 0x00FFF0B0u;
constexpr uint32_t kPaper = 0x00FFFFFFu;
constexpr uint32_t kPaperEdge = 0x00606060u;
constexpr uint32_t kBars = 0x002060C0u;

class Strip {
 public:
  // Whatever no shape covers keeps the mask colour and so becomes transparent; it has to be the
  // same colour as kPickerMaskColor.
  Strip() { m_pixels.fill(kMask); }
  // Right and bottom are exclusive. The pictures lie side by side in rows of 48 pixels: x 2, y 5
  // of image 1 is index 5 * 48 + 16 + 2 = 258. Nothing is clipped, so coordinates must stay within
  // 0..16.
  void Fill(int image, int left, int top, int right, int bottom, uint32_t colour) {
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x) m_pixels[static_cast<size_t>(y * kSide * kImages + image * kSide + x)] = colour;
  }
  void Frame(int image, int left, int top, int right, int bottom, uint32_t colour) {
    Fill(image, left, top, right, top + 1, colour);
    Fill(image, left, bottom - 1, right, bottom, colour);
    Fill(image, left, top, left + 1, bottom, colour);
    Fill(image, right - 1, top, right, bottom, colour);
  }
  const uint32_t* Bits() const { return m_pixels.data(); }

 private:
  std::array<uint32_t, kSide * kSide * kImages> m_pixels;
};

// Later shapes paint over earlier ones, so the order of the calls matters.
HBITMAP PickerTree() {
  Strip strip;
  // 0: the open folder, its lid tilted forward.
  strip.Fill(0, 1, 3, 7, 5, kFolder);
  strip.Frame(0, 1, 4, 14, 13, kOutline);
  strip.Fill(0, 2, 5, 13, 12, kFolder);
  strip.Fill(0, 4, 8, 15, 13, kFolderLight);
  strip.Frame(0, 4, 8, 15, 13, kOutline);
  // 1: the closed folder.
  strip.Fill(1, 1, 3, 7, 5, kFolder);
  strip.Frame(1, 1, 4, 15, 13, kOutline);
  strip.Fill(1, 2, 5, 14, 12, kFolder);
  strip.Fill(1, 2, 6, 14, 7, kFolderLight);
  // 2: a sheet with three bars, an indicator.
  strip.Fill(2, 3, 1, 13, 15, kPaper);
  strip.Frame(2, 3, 1, 13, 15, kPaperEdge);
  strip.Fill(2, 5, 9, 7, 13, kBars);
  strip.Fill(2, 8, 6, 10, 13, kBars);
  strip.Fill(2, 11, 3, 12, 13, kBars);
  return CreateBitmap(kSide * kImages, kSide, 1, 32, strip.Bits());
}

void RegisterPickerBitmaps() {
  // The static's initialiser runs once, however many lists are made.
  static const bool registered = [] {
    RegisterBitmapResource(RegisterResourceModule("ParamPanel"), IDB_PICKER_TREE, PickerTree);
    return true;
  }();
  (void)registered;
}

}  // namespace

bool CreatePickerImageList(CImageList& list) {
  RegisterPickerBitmaps();
  if (!list.Create(kSide, kSide, ILC_MASK | ILC_COLORDDB, kImages, 1)) return false;
  CBitmap strip;
  if (!strip.LoadBitmap(IDB_PICKER_TREE)) return false;
  return list.Add(&strip, kPickerMaskColor) >= 0;
}
