// The headless backend and reading windows' pixels.
#include <cairo.h>
#include <map>
#include <mutex>

#include "platform/gui/backend/Headless.h"
#include "platform/gui/SystemMetrics.h"
#include "platform/gui/WindowData.h"

namespace {

// Keeps two pieces of state, the monitors and the input method's places, under a mutex of its own.
// The calls that would put something on a real screen are empty; captures read the windows' own
// surfaces instead.
class HeadlessBackend final : public Backend {
 public:
  const char* Name() const override { return "headless"; }
  std::vector<MonitorDesc> Monitors() const override {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_monitors;
  }
  void CreateTopLevel(HWND) override {}
  void DestroyTopLevel(HWND) override {}
  void Present(HWND, const PresentFrame&) override {}
  void PlaceInputMethod(HWND hwnd, const RECT& caret) override {
    std::lock_guard<std::mutex> guard(m_lock);
    m_inputMethodPlaces[hwnd] = caret;
  }
  bool InputMethodPlace(HWND hwnd, RECT* caret) const {
    std::lock_guard<std::mutex> guard(m_lock);
    const auto it = m_inputMethodPlaces.find(hwnd);
    if (it == m_inputMethodPlaces.end()) return false;
    *caret = it->second;
    return true;
  }

  void SetMonitors(const std::vector<MonitorDesc>& monitors) {
    std::lock_guard<std::mutex> guard(m_lock);
    m_monitors = monitors;
  }

 private:
  mutable std::mutex m_lock;
  // Holds a monitor from construction on, and SetHeadlessMonitors refuses an empty list, so
  // Monitors() has at least one entry.
  std::vector<MonitorDesc> m_monitors = DefaultHeadlessMonitors();
  std::map<HWND, RECT> m_inputMethodPlaces;
};

// Copies an area given in screen coordinates out of the surface of w's top-level window, so a
// child's pixels come from the window that contains it. Without a top-level window or a surface
// the answer is a 0 x 0 image. The callers hold the window lock.
Image Capture(const WindowData& w, const RECT& area) {
  Image image;
  const WindowData* top = TopLevelOf(const_cast<WindowData*>(&w));
  if (!top || !top->surface) return image;
  const RECT topRect = WindowScreenRect(*top);
  image.width = std::max<int>(area.right - area.left, 0);
  image.height = std::max<int>(area.bottom - area.top, 0);
  image.pixels.assign(static_cast<size_t>(image.width) * image.height, 0);
  const Surface& s = *top->surface;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      // From image to screen to surface coordinates: with the area starting at 110 and the
      // top-level window at 100, column 5 of the image reads column 15 of the surface.
      const int sx = area.left - topRect.left + x;
      const int sy = area.top - topRect.top + y;
      // Parts of the area that lie outside the surface keep the 0 (black) they were filled with.
      if (sx >= 0 && sy >= 0 && sx < s.width && sy < s.height) image.pixels[static_cast<size_t>(y) * image.width + x] = s.Get(sx, sy);
    }
  return image;
}

// Weighted mean of one colour channel, where 127 rounds to the nearest value: 200 over 100 at
// alpha 128 is (25600 + 12700 + 127) / 255 = 150. Alpha 255 gives exactly the upper value, so
// opaque windows pass through unchanged.
BYTE Mix(BYTE over, BYTE under, unsigned alpha) {
  return static_cast<BYTE>((over * alpha + under * (255 - alpha) + 127) / 255);
}

}  // namespace

std::unique_ptr<Backend> MakeHeadlessBackend() { return std::make_unique<HeadlessBackend>(); }

std::vector<MonitorDesc> DefaultHeadlessMonitors() { return {{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}}}; }

void SetHeadlessMonitors(const std::vector<MonitorDesc>& monitors) {
  auto* headless = dynamic_cast<HeadlessBackend*>(&GetBackend());
  // An empty list is ignored too, as the desktop would have no bounds to take.
  if (!headless || monitors.empty()) return;
  // Must come before VirtualScreenRect below, which is to give the bounds of the new monitors.
  headless->SetMonitors(monitors);
  auto& ws = Windows();
  std::lock_guard<std::recursive_mutex> guard(ws.lock);
  WindowData* desktop = DesktopData();
  desktop->rect = VirtualScreenRect();
  // The client area starts at 0, 0 even where the screen does not: a desktop from -1280 to 1920
  // gets a client width of 3200.
  desktop->client = {0, 0, desktop->rect.right - desktop->rect.left, desktop->rect.bottom - desktop->rect.top};
  // The old surface was made for the old size.
  desktop->surface.reset();
  BumpGeneration();
}

bool HeadlessInputMethodPlace(HWND topLevel, RECT* caret) {
  const auto* headless = dynamic_cast<HeadlessBackend*>(&GetBackend());
  // The caret is left untouched when the answer is false.
  return headless && headless->InputMethodPlace(topLevel, caret);
}

Image CaptureWindow(HWND hwnd) {
  // Held from the lookup until the pixels are copied, since w points into the shared window data.
  std::lock_guard<std::recursive_mutex> guard(Windows().lock);
  const WindowData* w = FindWindowData(hwnd);
  return w ? Capture(*w, WindowScreenRect(*w)) : Image();
}

Image CaptureClient(HWND hwnd) {
  std::lock_guard<std::recursive_mutex> guard(Windows().lock);
  const WindowData* w = FindWindowData(hwnd);
  if (!w) return Image();
  return Capture(*w, ClientScreenRect(*w));
}

Image CaptureScreen() {
  std::lock_guard<std::recursive_mutex> guard(Windows().lock);
  const WindowData* desktop = DesktopData();
  const RECT screen = desktop->rect;
  Image image;
  image.width = screen.right - screen.left;
  image.height = screen.bottom - screen.top;
  image.pixels.assign(static_cast<size_t>(image.width) * image.height, GetSysColor(COLOR_DESKTOP));
  const auto& tops = desktop->children;
  // Runs backwards because the first child is the topmost: the lower windows are painted first and
  // the upper ones cover them.
  for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
    const WindowData* w = FindWindowData(*it);
    if (!(w->style & WS_VISIBLE) || (w->style & WS_MINIMIZE) || !w->surface) continue;
    const bool layered = (w->exStyle & WS_EX_LAYERED) != 0;
    // The alpha counts only for a layered window that has LWA_ALPHA set; any other window is drawn
    // opaque.
    const unsigned alpha = layered && (w->layeredFlags & LWA_ALPHA) ? w->alpha : 255;
    const bool keyed = layered && (w->layeredFlags & LWA_COLORKEY);
    for (int y = 0; y < w->surface->height; ++y)
      for (int x = 0; x < w->surface->width; ++x) {
        // The desktop may start at negative coordinates: with its left at -1280, a window at -1000
        // begins in column 280 of the image.
        const int sx = w->rect.left + x - screen.left;
        const int sy = w->rect.top + y - screen.top;
        if (sx < 0 || sy < 0 || sx >= image.width || sy >= image.height) continue;
        const COLORREF over = w->surface->Get(x, y);
        // The key is compared with the window's own colour before blending, so a keyed pixel
        // leaves what lies below unchanged.
        if (keyed && over == w->colorKey) continue;
        COLORREF& under = image.pixels[static_cast<size_t>(sy) * image.width + sx];
        under = RGB(Mix(GetRValue(over), GetRValue(under), alpha), Mix(GetGValue(over), GetGValue(under), alpha),
                    Mix(GetBValue(over), GetBValue(under), alpha));
      }
  }
  return image;
}

bool WritePng(const Image& image, const std::string& path) {
  // Captures of an unknown window give an empty image, which is reported as a failure here.
  if (image.width <= 0 || image.height <= 0) return false;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, image.width, image.height);
  auto* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < image.height; ++y) {
    // Cairo's stride counts bytes and may exceed four per pixel, so each row is found from the
    // byte pointer.
    auto* row = reinterpret_cast<uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
    for (int x = 0; x < image.width; ++x) {
      const COLORREF c = image.At(x, y);
      // A COLORREF has red in its lowest byte, while cairo's RGB24 has blue there: RGB(255, 128,
      // 0) is 0x0080FF and becomes 0xFF8000.
      row[x] = (static_cast<uint32_t>(GetRValue(c)) << 16) | (GetGValue(c) << 8) | GetBValue(c);
    }
  }
  // The pixels were written directly into memory, which cairo has to be told before it reads them.
  cairo_surface_mark_dirty(surface);
  const bool ok = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  return ok;
}

bool WriteWindowPng(HWND hwnd, const std::string& path) { return WritePng(CaptureWindow(hwnd), path); }
