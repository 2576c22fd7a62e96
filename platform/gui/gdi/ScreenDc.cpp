#include "platform/gui/gdi/ScreenDc.h"

#include <algorithm>

#include "platform/gui/WindowData.h"
#include "platform/gui/gdi/Surface.h"

namespace {

RECT Intersection(const RECT& a, const RECT& b) {
  RECT r = {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
  if (r.left >= r.right || r.top >= r.bottom) r = {0, 0, 0, 0};
  return r;
}

// Copies the part of source (placed at left, top) inside box into the snapshot.
void CopyInto(ScreenSnapshot& shot, const Surface& source, int left, int top, int index) {
  const RECT& box = shot.box;
  const RECT area = Intersection(box, {left, top, left + source.width, top + source.height});
  const int width = box.right - box.left;
  for (int y = area.top; y < area.bottom; ++y) {
    const uint32_t* from = source.Row(y - top) + (area.left - left);
    std::copy(from, from + (area.right - area.left), shot.surface->Row(y - box.top) + (area.left - box.left));
    std::fill_n(shot.owner.begin() + static_cast<ptrdiff_t>(y - box.top) * width + (area.left - box.left),
                area.right - area.left, index);
  }
}

}  // namespace

std::shared_ptr<ScreenSnapshot> ComposeScreen(const RECT* within) {
  WindowData* desktop = DesktopData();
  const RECT screen = desktop->rect;
  const RECT all = {0, 0, screen.right - screen.left, screen.bottom - screen.top};
  if (!desktop->surface) desktop->surface = Surface::Create(all.right, all.bottom);
  auto shot = std::make_shared<ScreenSnapshot>();
  shot->box = within ? Intersection(*within, all) : all;
  // A part of the screen past the surface limit is composed as nothing.
  if (!Surface::Allowed(shot->box.right - shot->box.left, shot->box.bottom - shot->box.top)) shot->box = {};
  const int width = shot->box.right - shot->box.left;
  const int height = shot->box.bottom - shot->box.top;
  shot->surface = Surface::Create(std::max(width, 1), std::max(height, 1));
  shot->owner.assign(static_cast<size_t>(width) * height, -1);
  if (desktop->surface) CopyInto(*shot, *desktop->surface, 0, 0, -1);
  const auto& tops = desktop->children;
  for (auto it = tops.rbegin(); it != tops.rend(); ++it) {  // bottom first
    const WindowData* w = FindWindowData(*it);
    if (!w || !(w->style & WS_VISIBLE) || (w->style & WS_MINIMIZE) || (w->exStyle & WS_EX_LAYERED) || !w->surface)
      continue;
    shot->tops.push_back(w->handle);
    CopyInto(*shot, *w->surface, w->rect.left - screen.left, w->rect.top - screen.top,
          static_cast<int>(shot->tops.size()) - 1);
  }
  shot->before.resize(static_cast<size_t>(width) * height);
  for (int y = 0; y < height; ++y)
    std::copy_n(shot->surface->Row(y), width, shot->before.begin() + static_cast<ptrdiff_t>(y) * width);
  return shot;
}

void FlushScreen(const ScreenSnapshot& shot) {
  std::vector<HWND> touched;
  {
    auto& ws = Windows();
    std::lock_guard<std::recursive_mutex> guard(ws.lock);
    WindowData* desktop = DesktopData();
    const RECT screen = desktop->rect;
    const int width = shot.box.right - shot.box.left;
    const int height = shot.box.bottom - shot.box.top;
    std::vector<bool> received(shot.tops.size(), false);
    std::vector<WindowData*> windows;
    for (HWND hwnd : shot.tops) windows.push_back(FindWindowData(hwnd));
    for (int y = 0; y < height; ++y) {
      const uint32_t* row = shot.surface->Row(y);
      const size_t base = static_cast<size_t>(y) * width;
      if (std::equal(row, row + width, shot.before.begin() + static_cast<ptrdiff_t>(base))) continue;
      for (int x = 0; x < width; ++x) {
        if (row[x] == shot.before[base + x]) continue;
        const int owner = shot.owner[base + x];
        const WindowData* w = owner < 0 ? desktop : windows[owner];
        if (!w || !w->surface) continue;
        // Desktop surface coordinates, then the owner's.
        int tx = shot.box.left + x, ty = shot.box.top + y;
        if (owner >= 0) {
          tx += screen.left - w->rect.left;
          ty += screen.top - w->rect.top;
        }
        if (tx < 0 || ty < 0 || tx >= w->surface->width || ty >= w->surface->height) continue;
        w->surface->Row(ty)[tx] = row[x];
        if (owner >= 0) received[owner] = true;
      }
    }
    for (size_t i = 0; i < received.size(); ++i)
      if (received[i]) touched.push_back(shot.tops[i]);
  }
  for (HWND hwnd : touched) PresentWindow(hwnd);
}
