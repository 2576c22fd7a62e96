// The main frame's routes in the running program against the stand-in: the
// security page opened by its command, by the type commands and by a
// security to show, always the one page moved to the security; a page's
// command link running its command, one naming no menu item running nothing.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "app/MainMessages.h"
#include "app/SecurityPageModule.h"
#include "app/tests/AppTestSupport.h"
#include "app/tests/DemoUserApp.h"
#include "core/menu/MenuItemMap.h"
#include "marketview/frame/FundChartFrame.h"
#include "platform/base/PrivateProfile.h"
#include "platform/gui/MessageBox.h"
#include "platform/gui/backend/NullWebEngine.h"
#include "profile/SystemPath.h"
#include "widgets/web/WebCtrlWithToolbar.h"

namespace mainframeroutestest {

using apptest::PumpUntil;
using Qn::App::ChildFrame;
using Qn::App::kSecurityPageCommand;
using Qn::App::SecurityPageUrl;

constexpr int32_t kSavedFund = 2000002;
constexpr int32_t kChosenFund = 2000003;
constexpr int32_t kStock = 1000001;

class MainFrameRoutesTest : public apptest::AppTest {
 protected:
  void SetUp() override {
    apptest::AppTest::SetUp();
    SetMessageBoxHook([](HWND, const CString&, const CString&, UINT) { return IDYES; });
    ASSERT_TRUE(app.InitInstance());
    frame = app.Frame();
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(::WritePrivateProfileString(u"FundChart", u"CurrentFundId", u"2000002",
                                            Qn::Core::SystemPath::GetInstance()->GetUserPath() + u"\\User.ini"));
  }
  void TearDown() override {
    if (app.Frame() && app.Frame()->m_hWnd)
      app.Frame()->SendMessage(WM_CLOSE);
    app.ExitInstance();
    SetMessageBoxHook(nullptr);
    apptest::AppTest::TearDown();
  }

  int Children() const {
    int n = 0;
    for (HWND w = ::GetWindow(frame->m_hWndMDIClient, GW_CHILD); w; w = ::GetWindow(w, GW_HWNDNEXT))
      n += dynamic_cast<ChildFrame*>(CWnd::FromHandlePermanent(w)) != nullptr;
    return n;
  }
  // The null engine of the child frame's page; null when it shows none.
  static NullWebEngine* EngineOf(const ChildFrame* child) {
    if (!child)
      return nullptr;
    const HWND control = ::GetDlgItem(child->View(), WebCtrlWithToolbar::kWebControlId);
    return NullWebEngine::Of(::GetDlgItem(control, 2));
  }
  // The address the security page shows, once it shows the expected one.
  bool PageShows(const CString& url) const {
    return PumpUntil([&] {
      const NullWebEngine* engine = EngineOf(frame->FindChild(kSecurityPageCommand));
      return engine && const_cast<NullWebEngine*>(engine)->Url() == url;
    });
  }
  void Command(UINT command) {
    frame->PostMessage(WM_COMMAND, command, 0);
    ASSERT_TRUE(PumpUntil([] { return true; }));
  }

  DemoUserApp app;
  Qn::App::MainFrame* frame = nullptr;
};

TEST_F(MainFrameRoutesTest, TheSecurityPageOpensOnceByItsCommandAndTheTypeCommands) {
  Command(kSecurityPageCommand);
  ChildFrame* page = frame->FindChild(kSecurityPageCommand);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->GetWindowTextString(), Qn::Core::MenuItemMap::GetInstance()->GetFullText(kSecurityPageCommand));
  EXPECT_TRUE(page->FollowsSecurities());
  // Before any security was shown: the user's current fund.
  EXPECT_TRUE(PageShows(SecurityPageUrl(kSavedFund)));
  EXPECT_TRUE(SecurityPageUrl(kSavedFund).Find(u"/security.htm?id=2000002") > 0);

  for (const UINT command : {kSecurityPageCommand, 10201u, 10801u, 11001u, 11201u, 11801u}) {
    SCOPED_TRACE(command);
    Command(command);
    EXPECT_EQ(frame->FindChild(kSecurityPageCommand), page);
    EXPECT_EQ(frame->MDIGetActive(), page);
    EXPECT_EQ(Children(), 1);
  }
}

TEST_F(MainFrameRoutesTest, ASecurityToShowMovesTheOnePageClosedOpenOrActive) {
  // Closed: it opens on the security.
  frame->SendMessage(Qn::App::WM_MAIN_ACTIVITY_HINT, 1, 0);
  frame->PostMessage(Qn::App::WM_SHOW_SECURITY, kChosenFund, 0);
  ASSERT_TRUE(PageShows(SecurityPageUrl(kChosenFund)));
  ChildFrame* page = frame->FindChild(kSecurityPageCommand);
  // Open behind another module's frame: it comes forward and moves.
  ChildFrame other(11601, 11605);
  ASSERT_TRUE(other.Create(u"", frame));
  ASSERT_EQ(frame->MDIGetActive(), &other);
  frame->PostMessage(Qn::App::WM_SHOW_SECURITY, kStock, 0);
  ASSERT_TRUE(PageShows(SecurityPageUrl(kStock)));
  EXPECT_EQ(frame->MDIGetActive(), page);
  // Active: it moves.
  frame->PostMessage(Qn::App::WM_SHOW_SECURITY, kChosenFund, 0);
  ASSERT_TRUE(PageShows(SecurityPageUrl(kChosenFund)));
  EXPECT_EQ(frame->FindChild(kSecurityPageCommand), page);
  // A command shows the security shown last.
  page->SendMessage(WM_CLOSE);
  ASSERT_TRUE(PumpUntil([&] { return frame->FindChild(kSecurityPageCommand) == nullptr; }));
  Command(10801);
  EXPECT_TRUE(PageShows(SecurityPageUrl(kChosenFund)));
}

TEST_F(MainFrameRoutesTest, APageLinkRunsItsMenuCommandAndNothingElse) {
  Command(kSecurityPageCommand);
  NullWebEngine* engine = EngineOf(frame->FindChild(kSecurityPageCommand));
  ASSERT_NE(engine, nullptr);
  ASSERT_TRUE(PageShows(SecurityPageUrl(kSavedFund)));
  const int before = Children();
  // No menu item 10445: logged, nothing opens, the page stays.
  EXPECT_FALSE(engine->FollowLink(u"http://qncommand.invalid/10445/x"));
  ASSERT_TRUE(PumpUntil([] { return true; }));
  EXPECT_EQ(Children(), before);
  EXPECT_EQ(engine->Url(), SecurityPageUrl(kSavedFund));
  // The fund chart's item opens the chart.
  EXPECT_FALSE(engine->FollowLink(u"http://qncommand.invalid/12019/x"));
  EXPECT_TRUE(PumpUntil([&] { return frame->FindChild(12019) != nullptr; }));
  EXPECT_EQ(Children(), before + 1);
}

}  // namespace mainframeroutestest
