#pragma once
// The web engine of backends that show no pages (the headless one): it
// records the navigations it was asked for and the commands it ran, asks
// before each navigation as a real engine does, and answers as its document
// the text a test set for the address (SetDocument), or the last text shown.
// A test plays a page's own navigation (a followed link) with FollowLink.
#include <map>
#include <vector>

#include "platform/gui/WebEngine.h"

class NullWebEngine final : public WebEngine {
 public:
  struct Command {
    WebCommand command;
    CString argument;
  };

  explicit NullWebEngine(HWND host) : WebEngine(host) {}

  // The document every null engine shows for the address from now on.
  static void SetDocument(const CString& url, const CString& html);
  static void ClearDocuments();
  // The live null engine over the host window, or null.
  static NullWebEngine* Of(HWND host);

  void Navigate(const CString& url) override { FollowLink(url); }
  void ShowHtml(const CString& html) override;
  CString BodyHtml() override;
  CString Source() override { return m_document; }
  CString Url() override { return m_url; }
  CString Title() override { return {}; }
  bool Busy() override { return false; }
  void Run(WebCommand command, const CString& argument) override { m_commands.push_back({command, argument}); }
  void SetZoom(int level) override { m_zoom = level; }
  void SetScrollBars(bool shown) override { m_scrollBars = shown; }

  // A navigation the page starts: asked first, then loaded unless refused.
  // Answers whether it was loaded.
  bool FollowLink(const CString& url);

  // Every navigation asked for, refused ones included.
  const std::vector<CString>& Asked() const { return m_asked; }
  // The navigations that were loaded.
  const std::vector<CString>& Loaded() const { return m_loaded; }
  const std::vector<Command>& Commands() const { return m_commands; }
  int Zoom() const { return m_zoom; }
  bool ScrollBars() const { return m_scrollBars; }

 private:
  std::vector<CString> m_asked;
  std::vector<CString> m_loaded;
  std::vector<Command> m_commands;
  CString m_url;
  CString m_document;
  int m_zoom = 2;
  bool m_scrollBars = true;
};
