#pragma once
// The keyboard search pop-up's left band, a bitmap of the library's module.
#include "platform/gui/WinDef.h"

namespace Qn::Core {

// 23 x 234 pixels, 24 bits a pixel.
constexpr UINT IDB_KBWIZARD_STRIP = 1010;
constexpr int kKBWizardStripWidth = 23;
constexpr int kKBWizardStripHeight = 234;

// Registers the bitmap with the library's module on first use.
void RegisterKBWizardStrip();

}  // namespace Qn::Core
