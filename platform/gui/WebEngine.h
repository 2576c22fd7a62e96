#pragma once
// A web page shown over a child window: the backend's web engine (WebKitGTK
// under GTK, a null engine that shows nothing on the headless backend) laid
// over the host window's rectangle. The view follows the host's place and
// visibility whenever its top-level window is presented, and goes with the
// engine object, which its owner destroys no later than the host window.
// Every member is called on the host window's thread; the before-navigate
// question is asked there too.
#include <functional>
#include <memory>

#include "platform/base/CString.h"
#include "platform/gui/WinDef.h"

enum class WebCommand { Print, Copy, SelectAll, SaveAs, Find, Back, Forward, Reload, Stop };

class WebEngine {
 public:
  // Asked before every navigation of the page, ours and the page's own; false cancels it.
  using BeforeNavigate = std::function<bool(const CString& url)>;

  explicit WebEngine(HWND host);
  virtual ~WebEngine();
  WebEngine(const WebEngine&) = delete;
  WebEngine& operator=(const WebEngine&) = delete;

  HWND Host() const { return m_host; }
  void SetBeforeNavigate(BeforeNavigate ask) { m_beforeNavigate = std::move(ask); }

  virtual void Navigate(const CString& url) = 0;
  // Shows the text as the page (no navigation is announced).
  virtual void ShowHtml(const CString& html) = 0;
  // The outer HTML of the document's body element; empty without one.
  virtual CString BodyHtml() = 0;
  // The document as text; empty without one.
  virtual CString Source() = 0;
  virtual CString Url() = 0;
  virtual CString Title() = 0;
  virtual bool Busy() = 0;
  // Find takes the text to look for; the other commands no argument.
  virtual void Run(WebCommand command, const CString& argument = {}) = 0;
  // Text size 0 (smallest) to 4 (largest); 2 is the normal size.
  virtual void SetZoom(int level) = 0;
  virtual void SetScrollBars(bool shown) = 0;
  // Lays the view over the host's rectangle as the host now stands; called with the
  // engines' lock held (PlaceWebEngines), so it neither makes nor destroys engines.
  virtual void Place() {}

 protected:
  // The owner's answer; true without a question.
  bool AllowNavigation(const CString& url) const { return !m_beforeNavigate || m_beforeNavigate(url); }

 private:
  HWND m_host;
  BeforeNavigate m_beforeNavigate;
};

// The backend's engine over the host window.
std::unique_ptr<WebEngine> CreateWebEngine(HWND host);
// Calls fn with each live engine, under the lock that creation and destruction take.
void ForEachWebEngine(const std::function<void(WebEngine*)>& fn);
// Lays every view of the top-level window's descendants over its host again.
void PlaceWebEngines(HWND topLevel);
