/*
 * Makes child frames that hold a web view, either for a fixed address or for a security's page.
 * Both public functions end in OpenPage; what tells them apart is the address function, which is
 * empty for a fixed page. The view talks to its surroundings through posted messages: page
 * commands go to the main window, caption changes to the child frame.
 */
#include "app/WebPageFrame.h"

#include <memory>
#include <utility>

#include "app/MainMessages.h"
#include "app/common/Logger.h"
#include "core/menu/MenuItemMap.h"
#include "widgets/panes/DecimalText.h"
#include "widgets/web/WebCtrlWithToolbar.h"

namespace Qn::App {

namespace {

class WebPageView : public WebCtrlWithToolbar {
 public:
  WebPageView(HWND mainWindow, SecurityAddress securities, int32_t security)
      : m_main(mainWindow), m_securities(std::move(securities)), m_security(security) {}

 protected:
  // Non-positive ids are turned away before the cast to UINT, which would make a large number of a
  // negative one.
  void BeforeUserCommand(CString& command) override {
    const int32_t id = UI::DecimalInt(command);
    if (id <= 0 || !Core::MenuItemMap::GetInstance()->GetMenuItem(static_cast<UINT>(id))) {
      Logger::GetInstance()->Info(u"网页命令 %s 没有对应的菜单项", command.GetString());
      return;
    }
    // Posted: the link's navigation is still being cancelled.
    ::PostMessage(m_main, WM_COMMAND, static_cast<WPARAM>(id), 0);
  }

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    // A page several commands open is captioned with the last one.
    if (message == WM_FORWARD_SUBCOMMAND) {
      ::PostMessage(::GetParent(m_hWnd), WM_SET_FRAME_CAPTION, wParam, 0);
      return 0;
    }
    // Without an address function the message falls through to the base class.
    if (message == WM_SHOW_SECURITY && m_securities) {
      const auto security = static_cast<int32_t>(wParam);
      // The page is not loaded again when the security already on show is announced once more.
      if (security != m_security) {
        m_security = security;
        Navigate2(m_securities(security));
      }
      return 0;
    }
    return WebCtrlWithToolbar::WindowProc(message, wParam, lParam);
  }

 private:
  HWND m_main;
  SecurityAddress m_securities;
  int32_t m_security;  // the one on show
};

class WebPageChild : public ChildFrame {
 public:
  // The child frame is told at construction whether to follow securities, matching whether its
  // view can turn one into an address.
  WebPageChild(UINT command, bool followsSecurities)
      : ChildFrame(command, command, followsSecurities ? Securities::kFollowed : Securities::kIgnored) {}

  // Owned by the child frame, so the view object lasts until the frame object is freed.
  std::unique_ptr<WebPageView> view;
};

constexpr UINT kWebPageViewId = 1;

ChildFrame* OpenPage(MainFrame& frame, UINT command, const CString& url, SecurityAddress securities, int32_t security) {
  const CString caption = Core::MenuItemMap::GetInstance()->GetFullText(command);
  // The function is tested here, before it is moved into the view below; afterwards it could no
  // longer tell the two kinds of page apart.
  auto child = std::make_unique<WebPageChild>(command, static_cast<bool>(securities));
  if (!child->Create(caption, &frame)) {
    Logger::GetInstance()->Error(u"网页窗口 %s 创建失败", caption.GetString());
    return nullptr;
  }
  child->DeleteWithWindow();
  WebPageChild* open = child.release();
  open->view = std::make_unique<WebPageView>(frame.m_hWnd, std::move(securities), security);
  if (!open->view->Create(nullptr, u"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(), open, kWebPageViewId)) {
    Logger::GetInstance()->Error(u"网页窗口 %s 创建失败", caption.GetString());
    open->DestroyWindow();
    return nullptr;
  }
  open->view->ShowToolbar(true);
  open->SetView(open->view->m_hWnd);
  // The main window's title includes the active child frame's caption, so it is refreshed for the
  // new page.
  frame.UpdateTitle();
  if (!url.IsEmpty())
    open->view->Navigate2(url);
  return open;
}

}  // namespace

ChildFrame* OpenWebPage(MainFrame& frame, UINT command, const CString& url) {
  return OpenPage(frame, command, url, {}, 0);
}

ChildFrame* OpenSecurityPage(MainFrame& frame, UINT command, int32_t security, SecurityAddress address) {
  // The address is worked out before the function is moved away in the next statement.
  const CString url = address(security);
  return OpenPage(frame, command, url, std::move(address), security);
}

}  // namespace Qn::App
