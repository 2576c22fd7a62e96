// The band is drawn by our own code: shaded from deep to light blue, with a
// light edge line on its right.
#include "core/ui/KBWizardStrip.h"

#include "core/ui/CoreResource.h"
#include "platform/gui/Resource.h"
#include "platform/mfc/CDC.h"

namespace Qn::Core {

namespace {

HBITMAP Strip() {
  CBitmap bitmap;
  bitmap.CreateBitmap(kKBWizardStripWidth, kKBWizardStripHeight, 1, 24, nullptr);
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  CBitmap* old = dc.SelectObject(&bitmap);
  TRIVERTEX v[2] = {{0, 0, 0x2000, 0x4800, 0x9000, 0},
                    {kKBWizardStripWidth, kKBWizardStripHeight, 0x8000, 0xB000, 0xE800, 0}};
  GRADIENT_RECT mesh = {0, 1};
  dc.GradientFill(v, 2, &mesh, 1, GRADIENT_FILL_RECT_V);
  dc.FillSolidRect(kKBWizardStripWidth - 1, 0, 1, kKBWizardStripHeight, RGB(220, 232, 248));
  dc.SelectObject(old);
  return static_cast<HBITMAP>(bitmap.Detach());
}

}  // namespace

void RegisterKBWizardStrip() {
  static const bool registered = [] {
    RegisterBitmapResource(CoreResourceHandle(), IDB_KBWIZARD_STRIP, Strip);
    return true;
  }();
  (void)registered;
}

}  // namespace Qn::Core
