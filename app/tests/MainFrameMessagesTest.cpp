// The main window's messages: a command of an open child frame goes to its
// view instead of opening another, a view's caption request names the
// command's menu path, a security to show opens its page once and reaches
// the page's view or the active module that follows securities, a view
// covers its child frame's client area, the warning settings post the check
// only when they are accepted, a lost connection shows in the title until
// it is back, and typing over a view opens the keyboard search.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/ChildFrame.h"
#include "app/MainFrame.h"
#include "app/MainMessages.h"
#include "app/tests/AppTestSupport.h"
#include "platform/gui/MessageQueue.h"
#include "platform/mfc/CEdit.h"

namespace {

using namespace Qn::App;

// A module's view that keeps what reaches it.
class RecordingView : public CWnd {
 public:
  // Message and wParam in order of arrival; the tests mostly compare the whole list, so a repeated
  // or misdirected message fails them.
  std::vector<std::pair<UINT, WPARAM>> seen;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    // Only these two are kept, so the messages of creating and sizing a window don't get into the
    // comparisons.
    if (message == WM_FORWARD_SUBCOMMAND || message == WM_SHOW_SECURITY)
      seen.emplace_back(message, wParam);
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

class RecordingFrame : public MainFrame {
 public:
  // Checks that reached the main window; the tests reset it where they count per round.
  int checks = 0;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_CHECK_FUND_WARNINGS)
      ++checks;
    return MainFrame::WindowProc(message, wParam, lParam);
  }
};

// A child frame of the commands with a recording view.
struct Page {
  // The child frame must exist before the view, which is created as its child, and SetView comes
  // last because it needs the view's handle. Failures are EXPECTs because a constructor cannot use
  // ASSERT, which returns. Pages are locals of the tests, so they go before TearDown destroys the
  // main window.
  Page(MainFrame& frame, UINT first, UINT last, Securities securities = Securities::kIgnored)
      : child(first, last, securities) {
    EXPECT_TRUE(child.Create(u"", &frame));
    EXPECT_TRUE(view.CreateEx(0, nullptr, u"", WS_CHILD, 0, 0, 10, 10, child.m_hWnd, nullptr));
    child.SetView(view.m_hWnd);
  }
  // Declared before the view, so the view is destroyed first.
  ChildFrame child;
  RecordingView view;
};

// Dispatches until the queue is empty, including what handlers post meanwhile. It calls no
// PreTranslateMessage, so a test of that has to call it directly.
void Pump() {
  MSG msg;
  while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
    ::DispatchMessage(&msg);
}

class MainFrameMessagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(apptest::LoadDemoMenu());
    ASSERT_TRUE(frame.CreateMain());
  }
  void TearDown() override { frame.DestroyWindow(); }

  RecordingFrame frame;
};

TEST_F(MainFrameMessagesTest, ACommandOfAnOpenChildFrameGoesToItsViewAndActivatesIt) {
  int opened = 0;
  // The route only counts: the open frame covers 11601 to 11605, so it should never run.
  frame.Route(11601, [&opened] { ++opened; });
  Page portfolio(frame, 11601, 11605);
  // Created last and therefore active, which puts the portfolio behind it for the first command.
  Page other(frame, 10401, 10401);
  ASSERT_EQ(frame.MDIGetActive(), &other.child);
  for (const UINT command : {11601u, 11603u, 11605u}) {
    SCOPED_TRACE(command);
    portfolio.view.seen.clear();
    frame.SendMessage(WM_COMMAND, command, 0);
    Pump();
    EXPECT_EQ(frame.MDIGetActive(), &portfolio.child);
    EXPECT_EQ(portfolio.view.seen, (std::vector<std::pair<UINT, WPARAM>>{{WM_FORWARD_SUBCOMMAND, command}}));
  }
  EXPECT_EQ(opened, 0) << "an open frame is not opened again";
  EXPECT_TRUE(other.view.seen.empty());
  // One past the range. The view still holds the single entry of the loop's last round, 11605.
  frame.SendMessage(WM_COMMAND, 11606, 0);
  Pump();
  EXPECT_TRUE(portfolio.view.seen.size() == 1) << "a command outside the frame's range is not its";
}

TEST_F(MainFrameMessagesTest, AFrameCaptionIsTheCommandsMenuPathAndTitlesTheMainWindow) {
  Page page(frame, 10353, 10353);
  page.view.PostMessage(WM_SET_FRAME_CAPTION, 0, 0);  // posted to the view: not the frame's business
  page.child.PostMessage(WM_SET_FRAME_CAPTION, 10353, 0);
  Pump();
  EXPECT_EQ(page.child.GetWindowTextString(), u"基金->基金导出");
  EXPECT_EQ(frame.GetWindowTextString(), u"青禾基金理财终端 - 基金->基金导出");
}

TEST_F(MainFrameMessagesTest, ALostConnectionStaysInTheTitleOverCaptionChangesUntilItIsBack) {
  Page page(frame, 10353, 10353);
  page.child.PostMessage(WM_SET_FRAME_CAPTION, 10353, 0);
  // wParam 1 reports the connection lost, 0 reports it back.
  frame.PostMessage(WM_CONNECTION_STATE, 1, 0);
  Pump();
  const CString notice(MainFrame::kConnectionLostNotice);
  // The notice comes after the caption, at the very end of the title.
  EXPECT_EQ(frame.GetWindowTextString(), u"青禾基金理财终端 - 基金->基金导出" + notice);
  page.child.PostMessage(WM_SET_FRAME_CAPTION, 10353, 0);
  Pump();
  EXPECT_EQ(frame.GetWindowTextString(), u"青禾基金理财终端 - 基金->基金导出" + notice) << "a new caption keeps it";
  frame.PostMessage(WM_CONNECTION_STATE, 0, 0);
  Pump();
  EXPECT_EQ(frame.GetWindowTextString(), u"青禾基金理财终端 - 基金->基金导出");
}

TEST_F(MainFrameMessagesTest, ASecurityOpensItsPageOnceAndReachesThePagesView) {
  // Filled by the route on the first security and kept outside the loop, so the second security
  // finds the page open.
  std::unique_ptr<Page> page;
  int opened = 0;
  frame.Route(kSecurityPageCommand, [&] {
    ++opened;
    page = std::make_unique<Page>(frame, kSecurityPageCommand, kSecurityPageCommand);
  });
  for (const WPARAM security : {1000001u, 1000002u}) {
    // Sent, not posted, so it is handled before the security waiting in the queue.
    frame.SendMessage(WM_MAIN_ACTIVITY_HINT, 1, 0);
    frame.PostMessage(WM_SHOW_SECURITY, security, 0);
    Pump();
  }
  EXPECT_EQ(opened, 1);
  ASSERT_NE(page, nullptr);
  // The first security is here too: it reaches the view that its own route has just created.
  EXPECT_EQ(page->view.seen, (std::vector<std::pair<UINT, WPARAM>>{{WM_SHOW_SECURITY, 1000001u},
                                                                    {WM_SHOW_SECURITY, 1000002u}}));
}

TEST_F(MainFrameMessagesTest, ASecurityWithoutItsModuleGoesNowhere) {
  // No route for the security page is set, so nothing can open, and the active portfolio ignores
  // securities.
  Page portfolio(frame, 11601, 11605);
  frame.PostMessage(WM_SHOW_SECURITY, 1000001u, 0);
  Pump();
  EXPECT_TRUE(portfolio.view.seen.empty()) << "the active frame is not the security's page";
}

TEST_F(MainFrameMessagesTest, AModuleFollowingSecuritiesGetsThemWithoutTheSecurityPage) {
  int pages = 0;
  frame.Route(kSecurityPageCommand, [&pages] { ++pages; });
  Page portfolio(frame, 11601, 11605);
  // Created last, so the chart is the active frame when the first security comes.
  Page chart(frame, 12019, 12019, Securities::kFollowed);
  frame.PostMessage(WM_SHOW_SECURITY, 2000002u, 0);
  Pump();
  EXPECT_EQ(chart.view.seen, (std::vector<std::pair<UINT, WPARAM>>{{WM_SHOW_SECURITY, 2000002u}}));
  EXPECT_EQ(pages, 0);

  // With the portfolio in front, the chart is still open and still follows securities, but must
  // not get the next one.
  portfolio.child.MDIActivate();
  frame.PostMessage(WM_SHOW_SECURITY, 2000003u, 0);
  Pump();
  EXPECT_EQ(pages, 1) << "an active module that does not follow them opens the page";
  EXPECT_EQ(chart.view.seen.size(), 1u) << "only the active module is asked";
  EXPECT_TRUE(portfolio.view.seen.empty());
}

TEST_F(MainFrameMessagesTest, TheViewCoversTheChildFramesClientAreaAtEverySize) {
  Page page(frame, 12019, 12019, Securities::kFollowed);
  // The size 0 x 0 stands for no move at all: it checks the size the view got from SetView, having
  // been created at 10 x 10.
  for (const CSize size : {CSize(0, 0), CSize(640, 480), CSize(301, 97)}) {
    SCOPED_TRACE(testing::Message() << size.cx << " x " << size.cy);
    if (size.cx > 0)
      page.child.MoveWindow(0, 0, size.cx, size.cy);
    CRect client;
    page.child.GetClientRect(&client);
    CRect view;
    page.view.GetWindowRect(&view);
    // Brings the view's screen rectangle into the child frame's client coordinates, in which the
    // client area starts at 0, 0.
    page.child.ScreenToClient(&view);
    EXPECT_EQ(view, client);
  }
}

TEST_F(MainFrameMessagesTest, TypingOverAViewSearchesUnlessTheControlTakesTheCharacters) {
  Page page(frame, 12019, 12019, Securities::kFollowed);
  CEdit edit;
  // A child of the view, so the case below shows that the control with the focus decides, not the
  // view around it.
  ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 20), &page.view, 1));
  const struct {
    HWND target;
    WPARAM character;
    bool searches;
  } cases[] = {
      {page.view.m_hWnd, '5', true},
      {page.view.m_hWnd, 'z', true},
      {page.view.m_hWnd, ' ', false},
      {edit.m_hWnd, '5', false},
      {frame.Bar().m_hWnd, '5', false},  // the bar's mnemonics are its own
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<char>(c.character));
    // Hides what an earlier case opened, so each case sees only its own result. The window has no
    // handle before the first search.
    if (frame.Wizard().m_hWnd)
      frame.Wizard().ShowWindow(SW_HIDE);
    MSG msg = {c.target, WM_CHAR, c.character, 0};
    // A true result means the character was used up by the search and is not dispatched to its
    // target.
    EXPECT_EQ(frame.PreTranslateMessage(&msg) != FALSE, c.searches);
    EXPECT_EQ(frame.Wizard().m_hWnd && frame.Wizard().IsWindowVisible(), c.searches);
  }
}

TEST_F(MainFrameMessagesTest, TheWarningSettingsPostTheCheckOnlyWhenAccepted) {
  // The results are those of a dialog: 1 is IDOK, 2 is IDCANCEL and 0 a dialog that did not run.
  // Only 1 posts the check. The row without a route must be first, because a route once set stays
  // for the following rows.
  const struct {
    bool routed;
    INT_PTR result;
    int checks;
  } rows[] = {{false, 0, 0}, {true, 1, 1}, {true, 2, 0}, {true, 0, 0}};
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::Message() << "routed " << row.routed << ", result " << row.result);
    frame.checks = 0;
    int asked = 0;
    if (row.routed)
      frame.RouteMessage(WM_OPEN_FUND_WARN_SETTINGS, [&asked, &row] {
        ++asked;
        return row.result;
      });
    frame.PostMessage(WM_OPEN_FUND_WARN_SETTINGS);
    Pump();
    EXPECT_EQ(frame.checks, row.checks);
    EXPECT_EQ(asked, row.routed ? 1 : 0);
  }
  int shown = 0;
  // Returns 1, the same value that means acceptance for the settings, yet no check follows: the
  // result matters only for the settings message.
  frame.RouteMessage(WM_SHOW_WARN_HISTORY, [&shown] { return static_cast<INT_PTR>(++shown); });
  frame.PostMessage(WM_SHOW_WARN_HISTORY);
  Pump();
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(frame.checks, 0);
}

}  // namespace
