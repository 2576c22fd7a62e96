// The library's button bitmaps: registered with its module as it loads,
// each 80 x 21, the three images of a face told apart by their edge and the
// colour of their caption.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "platform/gui/Resource.h"
#include "platform/mfc/CDC.h"
#include "screener/module/ScreenerResource.h"

namespace screenerresourcetest {

using namespace Qn::Screener;

// The pixels of a loaded bitmap.
struct Pixels {
  int width = 0;
  int height = 0;
  CDC dc;
  CBitmap bitmap;
  CBitmap* old = nullptr;
  explicit Pixels(HBITMAP handle) {
    bitmap.Attach(handle);
    BITMAP info{};
    bitmap.GetBitmap(&info);
    width = info.bmWidth;
    height = info.bmHeight;
    dc.CreateCompatibleDC(nullptr);
    old = dc.SelectObject(&bitmap);
  }
  ~Pixels() { dc.SelectObject(old); }
  COLORREF At(int x, int y) const { return dc.GetPixel(x, y); }
  // Caption pixels: dark ones, and grey ones of the disabled caption.
  int Count(bool (*match)(COLORREF)) const {
    int count = 0;
    for (int y = 2; y < height - 2; ++y)
      for (int x = 2; x < width - 2; ++x) count += match(At(x, y));
    return count;
  }
};

bool Dark(COLORREF c) { return GetRValue(c) < 60 && GetGValue(c) < 60 && GetBValue(c) < 60; }
// Neutral mid greys; the face is lighter and warmer.
bool Grey(COLORREF c) {
  const int r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
  return r >= 96 && r <= 176 && std::abs(r - g) < 8 && std::abs(r - b) < 8;
}

TEST(ScreenerResourceTest, EveryButtonImageIsAnEightyByTwentyOneFace) {
  // Registered as the library loaded: a search of every module finds them.
  const HINSTANCE module = ScreenerModule();
  std::set<UINT> ids;
  for (const ButtonFace& face : kButtonFaces) {
    SCOPED_TRACE(face.bitmaps.normal);
    for (const UINT id : {face.bitmaps.normal, face.bitmaps.pressed, face.bitmaps.disabled}) {
      EXPECT_TRUE(ids.insert(id).second) << id << " once";
      EXPECT_GE(id, 6034u);
      EXPECT_LE(id, 6125u);
      EXPECT_EQ(FindBitmapModule(MAKEINTRESOURCE(id)), module) << id;
    }
    const Pixels normal(LoadBitmap(nullptr, MAKEINTRESOURCE(face.bitmaps.normal)));
    const Pixels pressed(LoadBitmap(module, MAKEINTRESOURCE(face.bitmaps.pressed)));
    const Pixels disabled(LoadBitmap(module, MAKEINTRESOURCE(face.bitmaps.disabled)));
    for (const Pixels* image : {&normal, &pressed, &disabled}) {
      EXPECT_EQ(image->width, kButtonBitmapWidth);
      EXPECT_EQ(image->height, kButtonBitmapHeight);
      EXPECT_EQ(image->At(kButtonBitmapWidth / 2, 2), RGB(212, 208, 200)) << "the face";
    }
    // Raised: light top left, dark bottom right; pressed the other way.
    EXPECT_EQ(normal.At(0, 0), RGB(255, 255, 255));
    EXPECT_EQ(normal.At(79, 20), RGB(64, 64, 64));
    EXPECT_EQ(pressed.At(0, 0), RGB(128, 128, 128));
    EXPECT_EQ(pressed.At(79, 20), RGB(255, 255, 255));
    EXPECT_EQ(disabled.At(0, 0), RGB(255, 255, 255));
    EXPECT_GT(normal.Count(Dark), 0);
    EXPECT_GT(pressed.Count(Dark), 0);
    EXPECT_EQ(disabled.Count(Dark), 0) << "greyed";
    EXPECT_GT(disabled.Count(Grey), 0);
  }
  EXPECT_EQ(ids.size(), 27u);
  EXPECT_EQ(LoadBitmap(module, MAKEINTRESOURCE(6104)), nullptr) << "no button uses it";
}

}  // namespace screenerresourcetest
