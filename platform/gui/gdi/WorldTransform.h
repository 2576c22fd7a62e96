#pragma once
// How block transfers and text meet a world transform: they draw unturned
// into a memory DC that stands for a world rectangle, and its pixels are laid
// back through the transform.
#include <functional>

#include "platform/gui/gdi/Gdi.h"

// True in GM_ADVANCED with a transform other than the identity.
bool HasWorldTransform(HDC hdc);
// Runs draw on a 32-bit memory DC whose logical coordinates are the world
// coordinates of area, holding the pixels the transform puts there and the
// drawing state of hdc; then writes those pixels back where they came from
// (within hdc's clip). Answers what draw answers, FALSE when hdc is no DC.
BOOL DrawThroughTransform(HDC hdc, const RECT& area, const std::function<BOOL(HDC)>& draw);
