/*
 * Holds what the web engines of all backends share: the list of live engines, the external
 * object's data and the rules for which hosts get it. Engines enter the list on construction and
 * leave it on destruction, and placement and focus changes reach them by walking it under its
 * lock.
 */
#include "platform/gui/WebEngine.h"

#include <mutex>
#include <vector>

#include "platform/gui/Rect.h"
#include "platform/gui/Window.h"
#include "platform/gui/backend/Backend.h"

namespace {

struct LiveEngines {
  // Not recursive: making or destroying an engine from within ForEachWebEngine on the same thread
  // would lock it twice.
  std::mutex lock;
  std::vector<WebEngine*> engines;
};

// Never destroyed: engines may outlive static objects.
LiveEngines& Live() {
  static LiveEngines* live = new LiveEngines;
  return *live;
}

}  // namespace

CString WebHostOf(const CString& url) {
  CString lower = url;
  lower.MakeLower();
  int start;
  if (lower.Find(u"http://") == 0) start = 7;
  else if (lower.Find(u"https://") == 0) start = 8;
  else return {};
  // A backslash ends the authority as a slash does: browsers read it so.
  CString authority = lower.Mid(start).SpanExcluding(u"/?#\\");
  // Past any user information, up to any port.
  const int at = authority.ReverseFind(u'@');
  // After the scheme, "me@Site:80/a" shrinks to "me@site:80", then "site:80", then "site". The
  // last @ counts, so user information cannot pose as the host.
  if (at >= 0) authority = authority.Mid(at + 1);
  return authority.SpanExcluding(u":");
}

WebEngine::WebEngine(HWND host) : m_host(host) {
  std::lock_guard<std::mutex> guard(Live().lock);
  Live().engines.push_back(this);
}

WebEngine::~WebEngine() {
  std::lock_guard<std::mutex> guard(Live().lock);
  std::erase(Live().engines, this);
}

void WebEngine::SetExternal(WebExternal external, ExternalSet onSet) {
  m_external = std::move(external);
  m_externalSet = std::move(onSet);
  // Called after both members are stored, so an override reads the new values.
  ExternalChanged();
}

void WebEngine::SetExternalValue(const CString& key, const CString& value) {
  m_external.values[key] = value;
  ExternalValueChanged(key, value);
}

bool WebEngine::OffersExternal(const CString& url) const {
  const CString host = WebHostOf(url);
  if (host.IsEmpty()) return false;
  // The whole host must match; a subdomain of an offered host does not.
  for (const CString& offered : m_external.hosts)
    if (host.CompareNoCase(offered) == 0) return true;
  return false;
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

bool WebHostShows(HWND host) {
  RECT place{};
  GetWindowRect(host, &place);
  if (!IsWindowVisible(host) || place.right <= place.left || place.bottom <= place.top) return false;
  // Climbs from the host to its top-level window, checking the siblings in front at each level.
  // Other top-level windows are not considered.
  for (HWND window = host; window && (GetWindowLongPtr(window, GWL_STYLE) & WS_CHILD); window = GetParent(window))
    for (HWND above = GetWindow(window, GW_HWNDPREV); above; above = GetWindow(above, GW_HWNDPREV)) {
      RECT other{};
      RECT common{};
      // Rectangles that merely touch do not intersect, but one shared pixel hides the whole view.
      if (IsWindowVisible(above) && GetWindowRect(above, &other) && IntersectRect(&common, &place, &other))
        return false;
    }
  return true;
}

void FollowFocus(HWND from, HWND to) {
  ForEachWebEngine([&](WebEngine* engine) {
    if (engine->Host() == from) engine->HostFocusChanged(false);
    if (engine->Host() == to) engine->HostFocusChanged(true);
  });
}
