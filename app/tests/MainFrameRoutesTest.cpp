// The main frame's routes in the running program against the stand-in: the
// demo menu's commands and what each opens; the security page opened by its
// command, by the type commands and by a security to show, always the one
// page moved to the security and captioned by the last command; a page's command link running its command,
// one naming no menu item running nothing.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/MainMessages.h"
#include "app/SecurityPageModule.h"
#include "app/tests/AppTestSupport.h"
#include "app/tests/RunningProgramTest.h"
#include "core/menu/MenuItemMap.h"
#include "marketview/frame/FundChartFrame.h"
#include "platform/base/PrivateProfile.h"
#include "platform/base/TextConvert.h"
#include "platform/gui/backend/NullWebEngine.h"
#include "profile/SystemPath.h"
#include "toolbox/WarnHistoryDlg.h"
#include "widgets/web/WebCtrlWithToolbar.h"

namespace mainframeroutestest {

using apptest::LogText;
using apptest::PumpUntil;
using Qn::App::ChildFrame;
using Qn::App::kSecurityPageCommand;
using Qn::App::SecurityPageUrl;

constexpr int32_t kSavedFund = 2000002;
constexpr int32_t kChosenFund = 2000003;
constexpr int32_t kStock = 1000001;

class MainFrameRoutesTest : public apptest::RunningProgramTest {
 protected:
  void SetUp() override {
    apptest::RunningProgramTest::SetUp();
    ASSERT_TRUE(::WritePrivateProfileString(u"FundChart", u"CurrentFundId", u"2000002",
                                            Qn::Core::SystemPath::GetInstance()->GetUserPath() + u"\\User.ini"));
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

};

TEST_F(MainFrameRoutesTest, EachCommandOpensItsWindowPageOrDialogOrWritesItsLogLine) {
  const std::string server = Url();
  const CString home = FromUtf8(server.substr(0, server.size() - 1)) + u"/pages/home.htm";
  const CString news = FromUtf8(server.substr(0, server.size() - 1)) + u"/pages/news.htm";
  enum class Opens { kFrame, kPage, kHistory, kBox, kLogLine };
  const struct {
    UINT command;
    Opens opens;
    CString page;  // kPage: the address
  } cases[] = {
      {12019, Opens::kFrame, {}},
      {10401, Opens::kPage, SecurityPageUrl(kSavedFund)},
      {13201, Opens::kPage, home},
      {13204, Opens::kPage, news},
      {13207, Opens::kBox, {}},  // the user's ExUrl is not set
      {Qn::App::kWarnHistoryCommand, Opens::kHistory, {}},
      {13001, Opens::kLogLine, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    const int children = ChildFrames();
    const size_t shownBoxes = boxes.size();
    const std::string mark = " " + std::to_string(c.command) + "(";
    Command(c.command);
    ChildFrame* child = frame->FindChild(c.command);
    switch (c.opens) {
      case Opens::kFrame:
      case Opens::kPage:
        ASSERT_NE(child, nullptr);
        EXPECT_EQ(frame->MDIGetActive(), child);
        EXPECT_EQ(child->GetWindowTextString(), Qn::Core::MenuItemMap::GetInstance()->GetFullText(c.command));
        if (c.opens == Opens::kPage)
          EXPECT_TRUE(PumpUntil([&] { return EngineOf(child) && EngineOf(child)->Url() == c.page; }));
        Command(c.command);
        EXPECT_EQ(ChildFrames(), children + 1) << "a second command reaches the open one";
        break;
      case Opens::kHistory:
        EXPECT_TRUE(PumpUntil([&] {
          return dynamic_cast<WarnHistoryDlg*>(CWnd::FromHandlePermanent(::GetActiveWindow())) != nullptr;
        }));
        break;
      case Opens::kBox:
        EXPECT_EQ(child, nullptr);
        ASSERT_EQ(boxes.size(), shownBoxes + 1);
        EXPECT_NE(boxes.back().Find(u"外部研报网站"), -1);
        break;
      case Opens::kLogLine:
        EXPECT_EQ(child, nullptr);
        EXPECT_NE(LogText(Home("LOG.TXT")).find(mark), std::string::npos);
        break;
    }
  }
}

TEST_F(MainFrameRoutesTest, TheMenuShowsItsSeparatorsAsSeparators) {
  int separators = 0;
  std::function<void(const MenuNode&)> walk = [&](const MenuNode& node) {
    for (int i = 0; i < node.GetChildCount(); ++i) {
      const MenuNodeData& item = node.GetChild(i)->GetItem();
      EXPECT_EQ(item.IsSeparator(), item.GetCommandId() >= 60000) << item.GetCommandId();
      separators += item.IsSeparator();
      walk(*node.GetChild(i));
    }
  };
  walk(frame->MenuRoot());
  EXPECT_GT(separators, 0);
}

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
    EXPECT_EQ(ChildFrames(), 1);
    const CString caption = Qn::Core::MenuItemMap::GetInstance()->GetFullText(command);
    EXPECT_TRUE(PumpUntil([&] { return page->GetWindowTextString() == caption; })) << "captioned by the command";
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
  const int before = ChildFrames();
  // No menu item 10445: logged, nothing opens, the page stays.
  EXPECT_FALSE(engine->FollowLink(u"http://qncommand.invalid/10445/x"));
  ASSERT_TRUE(PumpUntil([] { return true; }));
  EXPECT_EQ(ChildFrames(), before);
  EXPECT_EQ(engine->Url(), SecurityPageUrl(kSavedFund));
  // The fund chart's item opens the chart.
  EXPECT_FALSE(engine->FollowLink(u"http://qncommand.invalid/12019/x"));
  EXPECT_TRUE(PumpUntil([&] { return frame->FindChild(12019) != nullptr; }));
  EXPECT_EQ(ChildFrames(), before + 1);
}

}  // namespace mainframeroutestest
