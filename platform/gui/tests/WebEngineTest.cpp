// The web engine's reports, window requests, window.external and documents,
// played through the headless backend's null engine as tests script it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/base/SimulatedClock.h"
#include "platform/base/TextConvert.h"
#include "platform/gui/backend/NullWebEngine.h"
#include "platform/gui/tests/GuiTestSupport.h"

namespace {

using Frame = NullWebEngine::Frame;

// Tests play events on the engine, and the callbacks set in SetUp turn each into a line of heard,
// which is then compared whole, so order and missing reports both count.
class WebEngineTest : public guitest::GuiTest {
 protected:
  guitest::Window host{WS_OVERLAPPEDWINDOW, RECT{0, 0, 300, 200}};
  // Built from host, so it must stay declared after it: members are made in this order and
  // destroyed in reverse, which keeps the window alive for as long as the engine.
  NullWebEngine engine{host};
  // What the owner heard, one line a report.
  std::vector<std::string> heard;

  void SetUp() override {
    GuiTest::SetUp();
    engine.SetNavigationError([this](const CString& url, int status) {
      heard.push_back("error " + ToUtf8(url.View()) + " " + std::to_string(status));
    });
    engine.SetLoadEnd([this](const CString& url) { heard.push_back("end " + ToUtf8(url.View())); });
    engine.SetContextMenu([this](const WebContextMenu& menu) {
      // A menu at 10, 20 over selected text becomes "menu 10,20 selection"; a flag that is off
      // adds nothing.
      heard.push_back("menu " + std::to_string(menu.point.x) + "," + std::to_string(menu.point.y) +
                      (menu.selection ? " selection" : "") + (menu.editable ? " editable" : ""));
    });
  }
  void TearDown() override {
    // Documents are registered through a static call and so belong to no one engine. Without this,
    // one test's pages would still be there for the next.
    NullWebEngine::ClearDocuments();
    GuiTest::TearDown();
  }
};

// A failed load of the top frame reports the error first and then still the end of the load; the
// same failure in an inner frame reports nothing. Text shown directly ends as about:blank.
TEST_F(WebEngineTest, ReportsReachTheOwnerForTheTopFrameOnly) {
  const struct {
    const char* name;
    std::function<void(NullWebEngine&)> play;
    std::vector<std::string> heard;
  } cases[] = {
      {"top 404",
       [](NullWebEngine& e) { e.FailNavigation(u"http://a/x", 404, Frame::Top); },
       {"error http://a/x 404", "end http://a/x"}},
      {"top network",
       [](NullWebEngine& e) { e.FailNavigation(u"http://a/", WebEngine::kNetworkFailure, Frame::Top); },
       {"error http://a/ -1", "end http://a/"}},
      {"inner 404", [](NullWebEngine& e) { e.FailNavigation(u"http://a/f", 404, Frame::Inner); }, {}},
      {"link", [](NullWebEngine& e) { e.FollowLink(u"http://a/b"); }, {"end http://a/b"}},
      {"text", [](NullWebEngine& e) { e.ShowHtml(u"<p>x</p>"); }, {"end about:blank"}},
      {"menu",
       [](NullWebEngine& e) {
         e.ShowContextMenu({{10, 20}, true, false});
       },
       {"menu 10,20 selection"}},
      {"menu in a field",
       [](NullWebEngine& e) {
         e.ShowContextMenu({{0, 0}, false, true});
       },
       {"menu 0,0 editable"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The rows share one engine and one list, so lines left from the row before would fail this
    // one.
    heard.clear();
    c.play(engine);
    EXPECT_EQ(heard, c.heard);
  }
}

TEST_F(WebEngineTest, AWindowThePageAsksForIsAskedAndNeverOpened) {
  for (bool veto : {true, false}) {
    engine.SetBeforeNavigate([veto](const CString&) { return !veto; });
    // The answer of the before-navigate callback comes back as the result: with veto true the
    // callback returns false, and so does OpenWindow.
    EXPECT_EQ(engine.OpenWindow(u"http://a/new"), !veto);
  }
  // Both requests are recorded, the refused one too, and neither leads to a load, even when
  // allowed.
  EXPECT_EQ(engine.Asked(), (std::vector<CString>{u"http://a/new", u"http://a/new"}));
  EXPECT_TRUE(engine.Loaded().empty());
  EXPECT_TRUE(heard.empty());
}

TEST_F(WebEngineTest, ExternalIsOfferedByTheHostOfTheTopPage) {
  engine.SetExternal({{u"Trusted.Example"}, {}, u"get", u"set", u"clock"}, nullptr);
  const struct {
    const char16_t* url;
    bool offered;
  } cases[] = {
      {u"http://trusted.example/a.htm", true},  {u"HTTPS://TRUSTED.example:8443/", true},
      {u"http://user@trusted.example/", true},  {u"http://trusted.example.evil/", false},
      {u"http://evil/?trusted.example", false}, {u"http://trusted.example@evil/", false},
      {u"ftp://trusted.example/", false},       {u"http://evil\\@trusted.example/", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ToUtf8(c.url));
    engine.FollowLink(c.url);
    // Only the presence of a result is checked: no value was set for "k", and an offered call
    // still returns a string, while one not offered returns nullopt.
    EXPECT_EQ(engine.CallExternal(u"get", {u"k"}).has_value(), c.offered);
  }
  engine.ShowHtml(u"<p>ours</p>");
  // Text shown directly has no host to match, so the page before it lends it nothing.
  EXPECT_FALSE(engine.CallExternal(u"get", {u"k"}));
}

TEST_F(WebEngineTest, ExternalValuesGoBothWays) {
  std::vector<std::pair<CString, CString>> sets;
  engine.SetExternal({{u"127.0.0.1"}, {{u"Key", u"1"}}, u"QN_GetString", u"QN_SetString", u"QN_Test"},
                     [&](const CString& key, const CString& value) { sets.emplace_back(key, value); });
  // Set before any page is loaded, the value must still be there for the page that comes later.
  engine.SetExternalValue(u"later", u"2");
  engine.FollowLink(u"http://127.0.0.1:8080/page.htm");
  EXPECT_EQ(engine.CallExternal(u"QN_GetString", {u"Key"}), CString(u"1"));
  // Keys are case-sensitive, and an unknown key gives an empty string, not nullopt as an unknown
  // function name does below.
  EXPECT_EQ(engine.CallExternal(u"QN_GetString", {u"key"}), CString());
  EXPECT_EQ(engine.CallExternal(u"QN_GetString", {u"later"}), CString(u"2"));
  // The owner's change reaches the page shown; the page's own at once, and the owner.
  engine.SetExternalValue(u"Key", u"3");
  EXPECT_EQ(engine.CallExternal(u"QN_GetString", {u"Key"}), CString(u"3"));
  EXPECT_EQ(engine.CallExternal(u"QN_SetString", {u"page", u"4"}), CString(u"1"));
  EXPECT_EQ(engine.CallExternal(u"QN_GetString", {u"page"}), CString(u"4"));
  // Only the page's own change reaches the callback; the owner's two SetExternalValue calls are
  // not echoed back.
  EXPECT_EQ(sets, (std::vector<std::pair<CString, CString>>{{u"page", u"4"}}));
  EXPECT_FALSE(engine.CallExternal(u"QN_Other", {}));

  SimulatedClock clock{SYSTEMTIME{2024, 2, 4, 29, 9, 5, 7, 0}};
  // 9:05:07 gives "90507": the hour has no leading zero, while minutes and seconds take two digits
  // each.
  EXPECT_EQ(engine.CallExternal(u"QN_Test", {u"any"}), CString(u"90507"));
}

TEST_F(WebEngineTest, TheSourceIsTheDocumentsBytesInItsCharset) {
  // Two bytes make one character here, so the four escaped bytes must come back as the two
  // characters expected below, which happens only if they are decoded by the charset given with
  // them.
  NullWebEngine::SetDocumentBytes(u"http://a/gbk.htm", "<html><body>\xBB\xF9\xBD\xF0</body></html>", u"GBK");
  engine.FollowLink(u"http://a/gbk.htm");
  EXPECT_EQ(engine.Charset(), u"GBK");
  EXPECT_EQ(engine.Source(), u"<html><body>基金</body></html>");
  EXPECT_EQ(engine.BodyHtml(), u"<body>基金</body>");
  engine.ShowHtml(u"<p>净值</p>");
  EXPECT_EQ(engine.Charset(), u"UTF-8");
  EXPECT_EQ(engine.Source(), u"<p>净值</p>");
}

TEST_F(WebEngineTest, CopyAndPasteAreEnabledOnlyWhenTheTestSaysSo) {
  EXPECT_FALSE(engine.CanRun(WebCommand::Copy));
  EXPECT_FALSE(engine.CanRun(WebCommand::Paste));
  // Print needs no scripting, unlike the two clipboard commands.
  EXPECT_TRUE(engine.CanRun(WebCommand::Print));
  engine.SetCanRun(WebCommand::Copy, true);
  EXPECT_TRUE(engine.CanRun(WebCommand::Copy));
}


// A view shows only while nothing drawn above its host, or above one of the
// host's ancestors, overlaps it: two MDI-like children, the page in one.
using WebHostShowsTest = guitest::GuiTest;

TEST_F(WebHostShowsTest, AHostCoveredFromAboveAtAnyLevelHides) {
  guitest::Window top{WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 600, 400}};
  guitest::Window pageFrame{WS_CHILD | WS_VISIBLE, RECT{0, 0, 400, 300}, top};
  guitest::Window host{WS_CHILD | WS_VISIBLE, RECT{10, 10, 390, 290}, pageFrame};
  guitest::Window otherFrame{WS_CHILD | WS_VISIBLE, RECT{0, 0, 400, 300}, top};
  // Changes the stacking order alone; move below changes the place alone, so each step varies one
  // condition.
  const auto raise = [](HWND window) { ::SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); };
  const auto move = [](HWND window, int left) { ::SetWindowPos(window, nullptr, left, 0, 400, 300, SWP_NOZORDER); };
  raise(otherFrame);
  EXPECT_FALSE(WebHostShows(host)) << "another frame lies over the page's frame";
  raise(pageFrame);
  EXPECT_TRUE(WebHostShows(host));
  raise(otherFrame);
  // The frame is still on top, but at 450 it starts right of the page frame, which ends at 400.
  move(otherFrame, 450);
  EXPECT_TRUE(WebHostShows(host)) << "above, but beside it";
  // Back over the page, so that being hidden is the only reason left for it not to cover the host.
  move(otherFrame, 0);
  ::ShowWindow(otherFrame, SW_HIDE);
  EXPECT_TRUE(WebHostShows(host)) << "hidden above";
  ::ShowWindow(pageFrame, SW_HIDE);
  // The host keeps its own WS_VISIBLE style, but a hidden parent hides it as well.
  EXPECT_FALSE(WebHostShows(host));
}

}  // namespace
