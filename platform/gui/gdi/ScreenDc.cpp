#include "platform/gui/gdi/ScreenDc.h"

#include <algorithm>

#include "platform/gui/WindowData.h"
#include "platform/gui/gdi/Surface.h"

std::shared_ptr<ScreenSnapshot> ComposeScreen() {
  WindowData* desktop = DesktopData();
  const RECT screen = desktop->rect;
  const int width = screen.right - screen.left;
  const int height = screen.bottom - screen.top;
  if (!desktop->surface) desktop->surface = Surface::Create(width, height);
  auto shot = std::make_shared<ScreenSnapshot>();
  shot->surface = Surface::Create(width, height);
  shot->owner.assign(static_cast<size_t>(width) * height, -1);
  Surface& out = *shot->surface;
  const Surface& ground = *desktop->surface;
  for (int y = 0; y < std::min(height, ground.height); ++y)
    std::copy_n(ground.Row(y), std::min(width, ground.width), out.Row(y));
  const auto& tops = desktop->children;
  for (auto it = tops.rbegin(); it != tops.rend(); ++it) {  // bottom first
    const WindowData* w = FindWindowData(*it);
    if (!w || !(w->style & WS_VISIBLE) || (w->style & WS_MINIMIZE) || (w->exStyle & WS_EX_LAYERED) || !w->surface)
      continue;
    const int index = static_cast<int>(shot->tops.size());
    shot->tops.push_back(w->handle);
    const int left = w->rect.left - screen.left;
    const int top = w->rect.top - screen.top;
    const int x0 = std::max(left, 0), x1 = std::min(left + w->surface->width, width);
    for (int y = std::max(top, 0); y < std::min(top + w->surface->height, height); ++y) {
      if (x0 >= x1) break;
      std::copy(w->surface->Row(y - top) + (x0 - left), w->surface->Row(y - top) + (x1 - left), out.Row(y) + x0);
      std::fill_n(shot->owner.begin() + static_cast<ptrdiff_t>(y) * width + x0, x1 - x0, index);
    }
  }
  shot->before.resize(static_cast<size_t>(width) * height);
  for (int y = 0; y < height; ++y) std::copy_n(out.Row(y), width, shot->before.begin() + static_cast<ptrdiff_t>(y) * width);
  return shot;
}

void FlushScreen(const ScreenSnapshot& shot) {
  std::vector<HWND> touched;
  {
    auto& ws = Windows();
    std::lock_guard<std::recursive_mutex> guard(ws.lock);
    WindowData* desktop = DesktopData();
    const RECT screen = desktop->rect;
    const Surface& drawn = *shot.surface;
    std::vector<bool> received(shot.tops.size(), false);
    std::vector<WindowData*> windows;
    for (HWND hwnd : shot.tops) windows.push_back(FindWindowData(hwnd));
    for (int y = 0; y < drawn.height; ++y) {
      const uint32_t* row = drawn.Row(y);
      const size_t base = static_cast<size_t>(y) * drawn.width;
      if (std::equal(row, row + drawn.width, shot.before.begin() + static_cast<ptrdiff_t>(base))) continue;
      for (int x = 0; x < drawn.width; ++x) {
        if (row[x] == shot.before[base + x]) continue;
        const int owner = shot.owner[base + x];
        Surface* target = owner < 0 ? desktop->surface.get() : windows[owner] ? windows[owner]->surface.get() : nullptr;
        if (!target) continue;
        const int tx = owner < 0 ? x : x + screen.left - windows[owner]->rect.left;
        const int ty = owner < 0 ? y : y + screen.top - windows[owner]->rect.top;
        if (tx < 0 || ty < 0 || tx >= target->width || ty >= target->height) continue;
        target->Row(ty)[tx] = row[x];
        if (owner >= 0) received[owner] = true;
      }
    }
    for (size_t i = 0; i < received.size(); ++i)
      if (received[i]) touched.push_back(shot.tops[i]);
  }
  for (HWND hwnd : touched) PresentWindow(hwnd);
}
