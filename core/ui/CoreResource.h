#pragma once
// The basic library's resources: its module and the ids of its bitmaps.
#include "platform/gui/WinDef.h"

namespace Qn::Core {

// The start-up picture, 550 x 350.
constexpr UINT IDB_START_PICTURE = 1002;
// The progress window's panel, 352 x 108.
constexpr UINT IDB_PROGRESS_PANEL = 1005;
// The hourglass animation: fifteen 32 x 32 frames side by side, 16 bits a pixel.
constexpr UINT IDB_HOURGLASS_FRAMES = 1008;
// The keyboard search pop-up's left band, 24 bits a pixel.
constexpr UINT IDB_KBWIZARD_STRIP = 1010;
constexpr int kKBWizardStripWidth = 23;
constexpr int kKBWizardStripHeight = 234;

// The library's resource module, with its bitmaps registered on first use.
HINSTANCE CoreResourceHandle();

}  // namespace Qn::Core
