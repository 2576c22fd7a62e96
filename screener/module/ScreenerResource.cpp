// The library's button bitmaps, drawn by our own code when loaded.
#include "screener/module/ScreenerResource.h"

#include <cstddef>
#include <utility>

#include "parampanel/common/CalcGDI.h"
#include "platform/gui/Resource.h"
#include "platform/mfc/CDC.h"
#include "platform/mfc/CRect.h"
#include "widgets/draw/DcStateSaver.h"

namespace Qn::Screener {

namespace screenerfaces {

enum class Look { kNormal, kPressed, kDisabled };

constexpr COLORREF kHighlight = RGB(255, 255, 255);
constexpr COLORREF kShadow = RGB(128, 128, 128);
constexpr COLORREF kDarkShadow = RGB(64, 64, 64);
constexpr COLORREF kCaption = RGB(0, 0, 0);
constexpr COLORREF kGreyCaption = RGB(128, 128, 128);

void DrawCaption(CDC& dc, const char16_t* caption, CRect box, COLORREF color) {
  dc.SetTextColor(color);
  dc.DrawText(CString(caption), &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

HBITMAP DrawFace(const char16_t* caption, Look look) {
  CBitmap bitmap;
  if (!bitmap.CreateBitmap(kButtonBitmapWidth, kButtonBitmapHeight, 1, 32, nullptr)) return nullptr;
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  CBitmap* oldBitmap = dc.SelectObject(&bitmap);
  {
    DcStateSaver saved(&dc);
    CRect face(0, 0, kButtonBitmapWidth, kButtonBitmapHeight);
    dc.FillSolidRect(&face, kCalcPanelColor);
    CRect inner = face;
    inner.DeflateRect(1, 1);
    if (look == Look::kPressed) {
      dc.Draw3dRect(&face, kShadow, kHighlight);
      dc.Draw3dRect(&inner, kDarkShadow, kCalcPanelColor);
    } else {
      dc.Draw3dRect(&face, kHighlight, kDarkShadow);
      dc.Draw3dRect(&inner, kCalcPanelColor, kShadow);
    }
    dc.SelectObject(CalcGDI::Font());
    dc.SetBkMode(TRANSPARENT);
    CRect box = inner;
    switch (look) {
      case Look::kNormal: DrawCaption(dc, caption, box, kCaption); break;
      case Look::kPressed:
        box.OffsetRect(1, 1);
        DrawCaption(dc, caption, box, kCaption);
        break;
      case Look::kDisabled: {
        // Etched: a white copy one pixel down and right under the grey one.
        CRect etch = box;
        etch.OffsetRect(1, 1);
        DrawCaption(dc, caption, etch, kHighlight);
        DrawCaption(dc, caption, box, kGreyCaption);
        break;
      }
    }
  }
  dc.SelectObject(oldBitmap);
  return static_cast<HBITMAP>(bitmap.Detach());
}

// The platform's factories take no argument: one instance per face and look.
template <std::size_t kFace, Look kLook>
HBITMAP Factory() {
  return DrawFace(kButtonFaces[kFace].caption, kLook);
}

template <std::size_t... kFaces>
void RegisterFaces(HINSTANCE module, std::index_sequence<kFaces...>) {
  ((RegisterBitmapResource(module, kButtonFaces[kFaces].bitmaps.normal, &Factory<kFaces, Look::kNormal>),
    RegisterBitmapResource(module, kButtonFaces[kFaces].bitmaps.pressed, &Factory<kFaces, Look::kPressed>),
    RegisterBitmapResource(module, kButtonFaces[kFaces].bitmaps.disabled, &Factory<kFaces, Look::kDisabled>)),
   ...);
}

}  // namespace screenerfaces

HINSTANCE ScreenerModule() {
  static const HINSTANCE module = [] {
    HINSTANCE handle = RegisterResourceModule("Screener");
    screenerfaces::RegisterFaces(handle, std::make_index_sequence<std::size(kButtonFaces)>());
    return handle;
  }();
  return module;
}

namespace screenerfaces {

// Registered as the library loads: this stands in for attaching the
// library as an extension module, after which its resources are found.
const HINSTANCE kLoadedModule = ScreenerModule();

}  // namespace screenerfaces

}  // namespace Qn::Screener
