#include "platform/gui/WebEngine.h"

#include <mutex>
#include <vector>

#include "platform/gui/backend/Backend.h"
#include "platform/gui/Window.h"

namespace {

struct LiveEngines {
  std::mutex lock;
  std::vector<WebEngine*> engines;
};

// Never destroyed: engines may outlive static objects.
LiveEngines& Live() {
  static LiveEngines* live = new LiveEngines;
  return *live;
}

}  // namespace

WebEngine::WebEngine(HWND host) : m_host(host) {
  std::lock_guard<std::mutex> guard(Live().lock);
  Live().engines.push_back(this);
}

WebEngine::~WebEngine() {
  std::lock_guard<std::mutex> guard(Live().lock);
  std::erase(Live().engines, this);
}

std::unique_ptr<WebEngine> CreateWebEngine(HWND host) { return GetBackend().CreateWebEngine(host); }

void ForEachWebEngine(const std::function<void(WebEngine*)>& fn) {
  std::lock_guard<std::mutex> guard(Live().lock);
  for (WebEngine* engine : Live().engines) fn(engine);
}

void PlaceWebEngines(HWND topLevel) {
  // Under the lock, so that no engine goes meanwhile on its own thread.
  ForEachWebEngine([&](WebEngine* engine) {
    if (GetAncestor(engine->Host(), GA_ROOT) == topLevel) engine->Place();
  });
}
