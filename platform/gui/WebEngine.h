#pragma once
// A web page shown over a child window: the backend's web engine (WebKitGTK
// under GTK, a null engine that shows nothing on the headless backend) laid
// over the host window's rectangle. The view follows the host's place and
// visibility whenever its top-level window is presented, and goes with the
// engine object, which its owner destroys no later than the host window.
// Every member is called on the host window's thread; the owner's callbacks
// (the before-navigate question, the reports and the external object's
// calls) run there too, and only for the top frame unless they say otherwise.
// Pages never open windows of their own: a window a page asks for (a link
// to a new window, window.open) is put to the before-navigate question with
// its address and then not opened, whatever the answer.
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "platform/base/CString.h"
#include "platform/gui/WinDef.h"

enum class WebCommand { Print, Copy, Paste, SelectAll, SaveAs, Find, Back, Forward, Reload, Stop };

// A page's request for a context menu (right button or menu key). The
// engine shows no menu of its own; the owner shows its own or none.
struct WebContextMenu {
  POINT point;     // in the host window's client coordinates; (0, 0) for the menu key
  bool selection;  // text of the page is selected
  bool editable;   // the request is over an editable field
};

// The script object that the pages of some hosts find as window.external:
// a copy of the owner's values, which its getter reads at once, and three
// members named by the owner. A member left unnamed is not there.
struct WebExternal {
  // The http and https pages of these hosts (any port, any case) get the
  // object; pages of other hosts and inner frames never do.
  std::vector<CString> hosts;
  std::map<CString, CString> values;
  CString getter;  // getter(key): the value of key; "" without one
  CString setter;  // setter(key, value): into the page's copy at once, then to the owner; answers 1
  CString clock;   // clock(any): the local time of day as the integer hhmmss
};

class WebEngine {
 public:
  // The status of a navigation that failed without an HTTP status (no connection, no such host).
  static constexpr int kNetworkFailure = -1;

  // Asked before every navigation of the page and of its frames, ours and
  // the page's own, and before every window the page asks for; false cancels it.
  using BeforeNavigate = std::function<bool(const CString& url)>;
  // A top-frame navigation failed: its HTTP status (400 and above), or kNetworkFailure.
  // The engine shows nothing of its own for it; cancelled navigations are no failures.
  using NavigationError = std::function<void(const CString& url, int status)>;
  // The top frame's load ended (the document is complete), failed loads included.
  using LoadEnd = std::function<void(const CString& url)>;
  using ContextMenu = std::function<void(const WebContextMenu& menu)>;
  // A page called the external object's setter.
  using ExternalSet = std::function<void(const CString& key, const CString& value)>;

  explicit WebEngine(HWND host);
  virtual ~WebEngine();
  WebEngine(const WebEngine&) = delete;
  WebEngine& operator=(const WebEngine&) = delete;

  HWND Host() const { return m_host; }
  void SetBeforeNavigate(BeforeNavigate ask) { m_beforeNavigate = std::move(ask); }
  void SetNavigationError(NavigationError report) { m_navigationError = std::move(report); }
  void SetLoadEnd(LoadEnd report) { m_loadEnd = std::move(report); }
  void SetContextMenu(ContextMenu show) { m_contextMenu = std::move(show); }

  // Offers the object to the pages loaded from now on (an empty host list
  // offers it to none); the setter's calls reach onSet.
  void SetExternal(WebExternal external, ExternalSet onSet);
  // The owner changed one of its values: into the copy of later pages, and
  // of the page shown now when it has the object.
  void SetExternalValue(const CString& key, const CString& value);

  virtual void Navigate(const CString& url) = 0;
  // Shows the text as the page (no navigation is announced).
  virtual void ShowHtml(const CString& html) = 0;
  // The outer HTML of the document's body element; empty without one.
  virtual CString BodyHtml() = 0;
  // The document's bytes as they came, decoded with its charset, whole; empty without a document.
  virtual CString Source() = 0;
  // The document's character set as the engine names it ("UTF-8", "GBK"); empty without a document.
  virtual CString Charset() = 0;
  virtual CString Url() = 0;
  virtual CString Title() = 0;
  virtual bool Busy() = 0;
  // Find takes the text to look for; the other commands no argument.
  virtual void Run(WebCommand command, const CString& argument = {}) = 0;
  // Whether the command would do something now: Copy needs a selection,
  // Paste a place to paste into, Back and Forward a history; the others answer true.
  virtual bool CanRun(WebCommand command) = 0;
  // Text size 0 (smallest) to 4 (largest); 2 is the normal size.
  virtual void SetZoom(int level) = 0;
  virtual void SetScrollBars(bool shown) = 0;
  // Lays the view over the host's rectangle as the host now stands; called with the
  // engines' lock held (PlaceWebEngines), so it neither makes nor destroys engines.
  virtual void Place() {}
  // Our keyboard focus came to the host or left it: the view takes or gives
  // up the toolkit's focus, so that keys reach the page exactly while the
  // host has the focus. Called with the engines' lock held (FollowFocus).
  virtual void HostFocusChanged(bool /*focused*/) {}

 protected:
  // The owner's answer; true without a question.
  bool AllowNavigation(const CString& url) const { return !m_beforeNavigate || m_beforeNavigate(url); }
  void ReportNavigationError(const CString& url, int status) const {
    if (m_navigationError) m_navigationError(url, status);
  }
  void ReportLoadEnd(const CString& url) const {
    if (m_loadEnd) m_loadEnd(url);
  }
  void RequestContextMenu(const WebContextMenu& menu) const {
    if (m_contextMenu) m_contextMenu(menu);
  }
  void ReportExternalSet(const CString& key, const CString& value) const {
    if (m_externalSet) m_externalSet(key, value);
  }

  const WebExternal& External() const { return m_external; }
  // Whether the page at the address gets the external object.
  bool OffersExternal(const CString& url) const;
  // The engine's part of SetExternal and SetExternalValue (m_external already changed).
  virtual void ExternalChanged() {}
  virtual void ExternalValueChanged(const CString& /*key*/, const CString& /*value*/) {}

 private:
  HWND m_host;
  BeforeNavigate m_beforeNavigate;
  NavigationError m_navigationError;
  LoadEnd m_loadEnd;
  ContextMenu m_contextMenu;
  ExternalSet m_externalSet;
  WebExternal m_external;
};

// The host of an http or https address, lower case; empty for other addresses.
CString WebHostOf(const CString& url);

// The backend's engine over the host window.
std::unique_ptr<WebEngine> CreateWebEngine(HWND host);
// Calls fn with each live engine, under the lock that creation and destruction take.
void ForEachWebEngine(const std::function<void(WebEngine*)>& fn);
// Lays every view of the top-level window's descendants over its host again.
void PlaceWebEngines(HWND topLevel);
// Whether a view over the host may show: the host is visible, not empty, and
// no shown window above it or above one of its ancestors (an MDI child in
// front, say) overlaps it. A view is the toolkit's own window and lies above
// everything we draw, so a covered one must hide.
bool WebHostShows(HWND host);
// The keyboard focus moved from one window to another (either may be null):
// the views over them follow.
void FollowFocus(HWND from, HWND to);
