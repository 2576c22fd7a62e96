#pragma once
// The screen's device context draws over our own windows. On its first use it
// composes the screen (the desktop and the opaque top-level windows above it)
// into a picture of its own; everything it draws or reads goes there, and
// when it is released each changed pixel goes back to the window (or the
// desktop) that showed it, which then presents itself. Layered windows are
// left out: drawing reaches what lies under them.
#include <memory>
#include <vector>

#include "platform/gui/WinDef.h"

class Surface;

struct ScreenSnapshot {
  RECT box;                          // the part composed, in the desktop surface's coordinates
  std::shared_ptr<Surface> surface;  // that part of the screen, which the DC draws on
  std::vector<uint32_t> before;      // its pixels when composed
  std::vector<int> owner;            // per pixel: index into tops, -1 for the desktop
  std::vector<HWND> tops;
};

// Call with the window system locked; within (desktop surface coordinates)
// bounds the part composed, null for the whole screen.
std::shared_ptr<ScreenSnapshot> ComposeScreen(const RECT* within);
// Writes the changed pixels back and presents the windows that received some.
void FlushScreen(const ScreenSnapshot& snapshot);
