#include "platform/gui/backend/Backend.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <string>

#include "platform/gui/backend/Headless.h"
#include "platform/gui/backend/NullWebEngine.h"
#include "platform/gui/WindowData.h"

namespace {

struct BackendRegistry {
  std::mutex lock;
  std::map<std::string, BackendFactory> factories;
};

BackendRegistry& TheBackendRegistry() {
  static BackendRegistry* registry = new BackendRegistry;
  return *registry;
}

Backend* SelectBackend() {
  const char* name = std::getenv("QN_BACKEND");
  if (!name || !*name || std::string(name) == "headless") return MakeHeadlessBackend().release();
  BackendFactory factory = nullptr;
  {
    std::lock_guard<std::mutex> guard(TheBackendRegistry().lock);
    const auto it = TheBackendRegistry().factories.find(name);
    if (it != TheBackendRegistry().factories.end()) factory = it->second;
  }
  if (factory) return factory().release();
  std::fprintf(stderr, "QN_BACKEND=%s is not available; using the headless backend\n", name);
  return MakeHeadlessBackend().release();
}

}  // namespace

void RegisterBackend(const char* name, BackendFactory factory) {
  std::lock_guard<std::mutex> guard(TheBackendRegistry().lock);
  TheBackendRegistry().factories[name] = factory;
}

Backend& GetBackend() {
  // Never destroyed: windows may outlive static objects.
  static Backend* backend = SelectBackend();
  return *backend;
}

size_t PrimaryMonitorIndex(const std::vector<MonitorDesc>& monitors) {
  const auto found = std::find_if(monitors.begin(), monitors.end(), [](const MonitorDesc& m) { return m.primary; });
  return found == monitors.end() ? 0 : static_cast<size_t>(found - monitors.begin());
}

const MonitorDesc& PrimaryMonitor(const std::vector<MonitorDesc>& monitors) {
  return monitors[PrimaryMonitorIndex(monitors)];
}

RECT VirtualScreenRect() {
  const auto monitors = GetBackend().Monitors();
  RECT r = monitors.front().monitor;
  for (const MonitorDesc& m : monitors) {
    r.left = std::min(r.left, m.monitor.left);
    r.top = std::min(r.top, m.monitor.top);
    r.right = std::max(r.right, m.monitor.right);
    r.bottom = std::max(r.bottom, m.monitor.bottom);
  }
  return r;
}

void PresentWindow(HWND hwnd) {
  std::shared_ptr<Surface> surface;
  PresentFrame frame{};
  {
    std::lock_guard<std::recursive_mutex> guard(Windows().lock);
    const WindowData* w = FindWindowData(hwnd);
    if (!w || !w->surface) return;
    surface = w->surface;
    frame = {surface->bits, surface->width, surface->height, surface->stride, w->rect,
             (w->style & WS_VISIBLE) != 0, (w->style & WS_MINIMIZE) != 0, w->layeredFlags, w->alpha, w->colorKey};
  }
  GetBackend().Present(hwnd, frame);
  PlaceWebEngines(hwnd);
}

std::unique_ptr<WebEngine> Backend::CreateWebEngine(HWND host) { return std::make_unique<NullWebEngine>(host); }
