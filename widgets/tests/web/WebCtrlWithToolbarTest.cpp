// The web view with toolbar on the headless backend: page commands, the
// export they start, pop-up links, the toolbar's layout and text sizes.
#include "WebViewFixture.h"
#include "core/tests/XlsxReader.h"
#include "platform/mfc/tests/DialogScript.h"
#include "widgets/web/PopIEWnd.h"
#include "widgets/web/WebCtrlWithToolbar.h"

namespace {

using namespace webtest;
using Qn::Core::test::ReadXlsxCells;

// Drives the toolbar view on the null engine in two ways: by following links as a page would, and
// by sending it WM_COMMAND. The results are read from the engine, from the windows main owns and
// from the fixture's lists of opened files, answered places and messages. RecordingView overrides
// the hook that gets the commands the view does not handle itself, and its Checked reads the text
// size menu. The tests share one view per case, which SetUp creates as an 800 by 600 child of
// main.
class RecordingView : public WebCtrlWithToolbar {
 public:
  std::vector<CString> commands;
  using WebCtrlWithToolbar::kLargestText;

  // Searches the text size menu for the command. An id that is not in the menu answers false just
  // like an unchecked one, so only a true result proves that the item exists.
  bool Checked(UINT commandId) const {
    for (int i = 0; i < m_textSizeNode->GetChildCount(); ++i)
      if (m_textSizeNode->GetChild(i)->GetItem().GetCommandId() == commandId)
        return m_textSizeNode->GetChild(i)->GetItem().IsChecked();
    return false;
  }

 protected:
  void BeforeUserCommand(CString& command) override { commands.push_back(command); }
};

// The inherited TearDown destroys main's window, and the view's child window with it, while the
// view object still exists.
struct WebCtrlWithToolbarTest : WebViewFixture {
  RecordingView view;

  void SetUp() override {
    WebViewFixture::SetUp();
    // The view needs main as its parent, so the base SetUp must have run before this.
    ASSERT_TRUE(view.Create(nullptr, u"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 800, 600), &main, 7));
  }
  HWND Control() const { return ::GetDlgItem(view.m_hWnd, WebCtrlWithToolbar::kWebControlId); }
  // The engine sits one level deeper than Control: EngineOf looks it up on the control's own child
  // window.
  NullWebEngine& Engine() const { return *EngineOf(Control()); }
  // A link the page follows; false when the view cancelled it.
  bool Follow(const char16_t* url) {
    // The answer is taken at once; Pump then handles what the link left in the message queue, so
    // that callers see its effects.
    const bool loaded = Engine().FollowLink(url);
    Pump();
    return loaded;
  }
};

TEST_F(WebCtrlWithToolbarTest, ACommandLinkExportsThePageTablesOnceWithoutLeavingThePage) {
  view.Navigate2(PageUrl("/web/tables3.htm"));
  // A closing slash must not change the command. The list of opened files is cleared in each pass,
  // so each link has to produce its own export.
  for (const char16_t* link : {u"http://qncommand.invalid/101", u"http://qncommand.invalid/101/"}) {
    SCOPED_TRACE(ToUtf8(link));
    opened.clear();
    EXPECT_FALSE(Follow(link));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(Engine().Url(), PageUrl("/web/tables3.htm"));
    // The first and third tables, one empty row apart; the second is cut and the input ends the page.
    const auto cells = ReadXlsxCells(opened[0]);
    EXPECT_EQ(cells.at("A1").value, "T1");
    EXPECT_EQ(cells.at("B1").value, "净值");
    EXPECT_EQ(cells.at("A2").value, "T1-1");
    EXPECT_EQ(cells.at("B2").value, "1.25");
    // The value has to arrive as a number, not as text that merely reads 1.25.
    EXPECT_FALSE(cells.at("B2").text);
    // The first table fills rows 1 and 2, row 3 is the gap, and the third table fills rows 4 to 7,
    // so neither A3 nor A8 may exist.
    EXPECT_EQ(cells.count("A3"), 0u);
    EXPECT_EQ(cells.at("A4").value, "T3");
    EXPECT_EQ(cells.at("A7").value, "T3-3");
    EXPECT_EQ(cells.count("A8"), 0u);
  }
  // The view handles 101 itself, so the hook must not hear of it.
  EXPECT_TRUE(view.commands.empty());
}

TEST_F(WebCtrlWithToolbarTest, APageWithOneTableExportsIt) {
  view.Navigate2(PageUrl("/web/tables1.htm"));
  Follow(u"http://qncommand.invalid/101");
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(ReadXlsxCells(opened[0]).at("A2").value, "T1-1");
}

TEST_F(WebCtrlWithToolbarTest, OtherCommandsGoToTheHook) {
  view.Navigate2(PageUrl("/web/commands.htm"));
  EXPECT_FALSE(Follow(u"http://qncommand.invalid/10445/x"));
  EXPECT_FALSE(Follow(u"http://qncommand.invalid//x"));
  EXPECT_TRUE(Follow(u"http://127.0.0.1/web/page.htm"));
  // The command ends at the next slash, so 10445/x gives 10445, but a slash in first place belongs
  // to it, so //x gives /x. The ordinary address loads and adds nothing.
  EXPECT_EQ(view.commands, (std::vector<CString>{u"10445", u"/x"}));
  EXPECT_TRUE(opened.empty());
}

TEST_F(WebCtrlWithToolbarTest, WithoutAnApplicationForWorkbooksTheExportIsSavedAndItsPlaceTold) {
  hasApplication = false;
  view.Navigate2(PageUrl("/web/tables2.htm"));
  Follow(u"http://qncommand.invalid/101");
  EXPECT_TRUE(opened.empty());
  ASSERT_EQ(answered.size(), 1u);
  EXPECT_FALSE(ReadXlsxCells(ToUtf8(answered[0].Str())).empty());
  // The message must name the very path that was answered when the export asked for its place.
  EXPECT_EQ(messages, std::vector<CString>{u"已导出到 " + answered[0]});
}

TEST_F(WebCtrlWithToolbarTest, AModelessPopupLinkOpensAWindowOfTheAskedSizeAndCaption) {
  view.Navigate2(PageUrl("/web/popups.htm"));
  // The fields stand between exclamation marks, the title is percent-decoded (%41%42 is AB), and
  // the relative page.htm is resolved against the page that holds the link.
  EXPECT_FALSE(Follow(u"http://qnpopup.invalid/!url=page.htm!title=%41%42!width=300!height=200!modeless!"));
  const auto windows = OwnedWindows(main.m_hWnd);
  ASSERT_EQ(windows.size(), 1u);
  EXPECT_EQ(GetWindowTextString(windows[0]), u"AB");
  EXPECT_EQ(ClientSize(windows[0]).cx, 300);
  EXPECT_EQ(ClientSize(windows[0]).cy, 200);
  EXPECT_FALSE(GetWindowLongPtr(windows[0], GWL_STYLE) & WS_THICKFRAME);
  NullWebEngine* popupEngine = EngineOf(::GetDlgItem(windows[0], 4101));
  ASSERT_NE(popupEngine, nullptr);
  // The order counts: the pop-up's engine loads about:blank before the page that was asked for.
  EXPECT_EQ(popupEngine->Loaded(), (std::vector<CString>{u"about:blank", PageUrl("/web/page.htm")}));
}

TEST_F(WebCtrlWithToolbarTest, AModalPopupLinkRunsTheWindowUntilItIsClosed) {
  view.Navigate2(PageUrl("/web/popups.htm"));
  SIZE client{};
  CString caption;
  LONG_PTR style = 0;
  // Follow does not return before the window closes, so the step has to take the measurements and
  // close it; otherwise the test would hang.
  dialogtest::DialogScript script({[&](HWND dialog) {
    client = ClientSize(dialog);
    caption = GetWindowTextString(dialog);
    style = GetWindowLongPtr(dialog, GWL_STYLE);
    ::PostMessage(dialog, WM_CLOSE, 0, 0);
  }});
  EXPECT_FALSE(Follow(u"http://qnpopup.invalid/!url=page.htm!title=%41%42!width=300!height=200!resizable!"));
  EXPECT_TRUE(script.Finished());
  EXPECT_EQ(client.cx, 300);
  EXPECT_EQ(client.cy, 200);
  EXPECT_EQ(caption, u"AB");
  // Compares the whole mask, so a window with only some of its bits fails.
  EXPECT_EQ(style & PopIEWnd::kResizableStyle, static_cast<LONG_PTR>(PopIEWnd::kResizableStyle));
  EXPECT_TRUE(OwnedWindows(main.m_hWnd).empty());
}

TEST_F(WebCtrlWithToolbarTest, MalformedPopupLinksAreCancelledAndOpenNothing) {
  view.Navigate2(PageUrl("/web/popups.htm"));
  // In turn: no url field, no closing exclamation mark, and two addresses whose schemes are not
  // those of a web page.
  for (const char16_t* link : {u"http://qnpopup.invalid/!title=x!", u"http://qnpopup.invalid/!url=page.htm",
                               u"http://qnpopup.invalid/!url=javascript:alert(1)!modeless!",
                               u"http://qnpopup.invalid/!url=file:///etc/passwd!modeless!"}) {
    SCOPED_TRACE(ToUtf8(link));
    EXPECT_FALSE(Follow(link));
    EXPECT_TRUE(OwnedWindows(main.m_hWnd).empty());
  }
}

TEST_F(WebCtrlWithToolbarTest, TheToolbarTakesTheTop25PixelsWhenShown) {
  view.ShowToolbar(true);
  Pump();
  HWND toolbar = ::GetDlgItem(view.m_hWnd, WebCtrlWithToolbar::kToolbarId);
  CRect bar;
  CRect page;
  ::GetWindowRect(toolbar, &bar);
  ::GetWindowRect(Control(), &page);
  EXPECT_TRUE(::IsWindowVisible(toolbar));
  EXPECT_EQ(bar.Height(), 25);
  EXPECT_EQ(bar.Width(), 800);
  EXPECT_EQ(page.top, bar.bottom);
  // Of the view's 600 pixels the bar takes 25, which leaves 575; hiding the bar must give all 600
  // back.
  EXPECT_EQ(page.Height(), 575);
  view.ShowToolbar(false);
  Pump();
  ::GetWindowRect(Control(), &page);
  EXPECT_FALSE(::IsWindowVisible(toolbar));
  EXPECT_EQ(page.Height(), 600);
}

TEST_F(WebCtrlWithToolbarTest, TextSizeCommandsZoomAndMoveTheCheckMark) {
  EXPECT_TRUE(view.Checked(1151));
  view.SendMessage(WM_COMMAND, 1152);
  // The zoom level follows the command's distance from 1149: 1152 gives 3 and 1149 gives 0.
  EXPECT_EQ(Engine().Zoom(), 3);
  EXPECT_TRUE(view.Checked(1152));
  EXPECT_FALSE(view.Checked(1151));
  view.SendMessage(WM_COMMAND, 1149);
  EXPECT_EQ(Engine().Zoom(), 0);
  EXPECT_TRUE(view.Checked(1149));
}

TEST_F(WebCtrlWithToolbarTest, ToolbarCommandsReachTheControl) {
  Engine().SetCanRun(WebCommand::Copy, true);
  for (UINT id : {1125u, 1126u, 1127u, 1128u, 1130u}) view.SendMessage(WM_COMMAND, id);
  std::vector<WebCommand> ran;
  for (const auto& command : Engine().Commands()) ran.push_back(command.command);
  // Five command ids give six engine commands, so at least one id runs more than one, and their
  // order is checked too.
  EXPECT_EQ(ran, (std::vector<WebCommand>{WebCommand::SelectAll, WebCommand::Copy, WebCommand::Copy, WebCommand::Find,
                                          WebCommand::SaveAs, WebCommand::Print}));
}

}  // namespace
