/*
 * Supplies the window tests with an expected picture, a pixel comparison and simulated mouse
 * clicks. Render draws off screen into a memory bitmap and copies the result into an Image, which
 * Differences can then compare with another one.
 */
#include "core/tests/WindowTestSupport.h"

#include "core/ui/CoreResource.h"
#include "platform/gui/Input.h"
#include "platform/gui/Resource.h"

namespace Qn::Core::test {

Image Render(SIZE size, UINT pictureId, const std::function<void(CDC&)>& draw) {
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  CBitmap bitmap;
  bitmap.CreateBitmap(size.cx, size.cy, 1, 32, nullptr);
  CBitmap* old = dc.SelectObject(&bitmap);
  CBitmap picture;
  picture.Attach(::LoadBitmap(CoreResourceHandle(), MAKEINTRESOURCE(pictureId)));
  CBrush pattern;
  pattern.CreatePatternBrush(&picture);
  const CRect all(0, 0, size.cx, size.cy);
  dc.FillRect(&all, &pattern);
  draw(dc);
  Image image;
  image.width = size.cx;
  image.height = size.cy;
  for (int y = 0; y < size.cy; ++y)
    for (int x = 0; x < size.cx; ++x) image.pixels.push_back(dc.GetPixel(x, y));
  // GDI does not delete a bitmap that is still selected into a device context, and bitmap is
  // destroyed before dc, so the old one goes back first.
  dc.SelectObject(old);
  return image;
}

// Right and bottom are exclusive, as usual for a RECT; an empty rect gives 0.
int Differences(const Image& a, const Image& b, const RECT& rect) {
  int count = 0;
  for (int y = rect.top; y < rect.bottom; ++y)
    for (int x = rect.left; x < rect.right; ++x) count += a.At(x, y) != b.At(x, y);
  return count;
}

void Click(POINT pt) {
  ::InjectMouse(WM_LBUTTONDOWN, pt);
  Pump();
  ::InjectMouse(WM_LBUTTONUP, pt);
  Pump();
}

}  // namespace Qn::Core::test
