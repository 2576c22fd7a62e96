#pragma once
// The web engine of backends that show no pages (the headless one): it
// records the navigations it was asked for and the commands it ran, asks
// before each navigation as a real engine does, and answers as its document
// the bytes a test set for the address (SetDocument), or the last text
// shown. Its loads end at once and report their end. A test plays what a
// page or the network does with the hooks below: a followed link, a window
// the page asks for, a failed navigation, a right-click, a call of
// window.external.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/gui/WebEngine.h"

class NullWebEngine final : public WebEngine {
 public:
  struct Command {
    WebCommand command;
    CString argument;
  };
  enum class Frame { Top, Inner };

  explicit NullWebEngine(HWND host) : WebEngine(host) {}

  // The document every null engine shows for the address from now on.
  static void SetDocument(const CString& url, const CString& html);
  // The same as bytes in a character set ("GBK", "UTF-8").
  static void SetDocumentBytes(const CString& url, std::string bytes, const CString& charset);
  static void ClearDocuments();
  // The live null engine over the host window, or null.
  static NullWebEngine* Of(HWND host);

  void Navigate(const CString& url) override { FollowLink(url); }
  void ShowHtml(const CString& html) override;
  CString BodyHtml() override;
  CString Source() override;
  CString Charset() override { return m_charset; }
  CString Url() override { return m_url; }
  CString Title() override { return {}; }
  bool Busy() override { return false; }
  void Run(WebCommand command, const CString& argument) override { m_commands.push_back({command, argument}); }
  // Copy and Paste start disabled, the other commands enabled (SetCanRun).
  bool CanRun(WebCommand command) override;
  void SetZoom(int level) override { m_zoom = level; }
  void SetScrollBars(bool shown) override { m_scrollBars = shown; }

  // A navigation the page starts: asked first, then loaded unless refused.
  // Answers whether it was loaded.
  bool FollowLink(const CString& url);
  // A window the page asks for: asked, never opened. Answers the owner's answer.
  bool OpenWindow(const CString& url);
  // A navigation of the frame failed with the status (or kNetworkFailure):
  // for the top frame the failure is reported, then the end of its load;
  // an inner frame's failure reports nothing.
  void FailNavigation(const CString& url, int status, Frame frame);
  void ShowContextMenu(const WebContextMenu& menu) { RequestContextMenu(menu); }
  // The page's script calls window.external's member with the arguments: its
  // answer as text (a number in decimal); none when the page has no such
  // object or member.
  std::optional<CString> CallExternal(const CString& member, const std::vector<CString>& arguments);
  void SetCanRun(WebCommand command, bool enabled) { m_enabled[command] = enabled; }

  // Every navigation asked for, refused ones and windows included.
  const std::vector<CString>& Asked() const { return m_asked; }
  // The navigations that were loaded.
  const std::vector<CString>& Loaded() const { return m_loaded; }
  const std::vector<Command>& Commands() const { return m_commands; }
  int Zoom() const { return m_zoom; }
  bool ScrollBars() const { return m_scrollBars; }

 private:
  // The document now shown; the page's copy of the external values when it gets the object.
  void Show(const CString& url, std::string bytes, const CString& charset);
  void ExternalValueChanged(const CString& key, const CString& value) override;

  std::vector<CString> m_asked;
  std::vector<CString> m_loaded;
  std::vector<Command> m_commands;
  std::map<WebCommand, bool> m_enabled{{WebCommand::Copy, false}, {WebCommand::Paste, false}};
  CString m_url;
  std::string m_bytes;
  CString m_charset;
  // The external object's values as the page shown now has them; none without the object.
  std::optional<std::map<CString, CString>> m_pageValues;
  int m_zoom = 2;
  bool m_scrollBars = true;
};
