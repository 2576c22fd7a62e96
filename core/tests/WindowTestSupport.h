#pragma once
// Helpers of the tests of the library's windows: pumping, pictures drawn the
// expected way, and comparing pixels.
#include <functional>

#include "platform/gui/backend/Headless.h"
#include "platform/mfc/CDC.h"
#include "platform/mfc/tests/MfcTestSupport.h"

namespace Qn::Core::test {

using ::Pump;

// A client-sized picture: the library's bitmap as a tiling pattern, then
// whatever draw adds.
Image Render(SIZE size, UINT pictureId, const std::function<void(CDC&)>& draw);

// The pixels of rect that differ between two images of the same size.
int Differences(const Image& a, const Image& b, const RECT& rect);

// Clicks at a point of the screen, each event handled before the next.
void Click(POINT screenPt);

}  // namespace Qn::Core::test
