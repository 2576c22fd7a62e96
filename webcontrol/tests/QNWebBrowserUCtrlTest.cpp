// The web browser control through its container's eyes: made by class id,
// called by dispatch id, its events and cancel flag, its key and value
// store, its error page, cover, keys, menu and page script object, on the
// headless backend's null engine playing the page.
#include <gtest/gtest.h>

#include "platform/base/TextConvert.h"
#include "platform/base/tests/TempFolder.h"
#include "platform/base/tests/Utf16File.h"
#include "platform/gui/Input.h"
#include "platform/gui/MessageQueue.h"
#include "platform/gui/backend/NullWebEngine.h"
#include "platform/gui/gdi/Gdi.h"
#include "platform/gui/gdi/GdiDraw.h"
#include "platform/gui/tests/LeakSuppressions.h"
#include "platform/mfc/CWnd.h"
#include "profile/SystemInfo.h"
#include "profile/UserInfo.h"
#include "webcontrol/QNWebBrowserUIds.h"
#include "webcontrol/QNWebBrowserULib.h"

using namespace QNWebBrowserULib;

namespace {

// Must lie within 4096 to 4099, the range the container's event map listens to, or no event would
// reach the handlers.
constexpr UINT kControlId = 4098;
// The host here is the one the server list names. The other address differs from it in the host
// name alone, with the same port and path, so the tests show that the name decides.
constexpr char16_t kTrusted[] = u"http://127.0.0.1:8080/web/external.htm";
constexpr char16_t kOtherHost[] = u"http://localhost:8080/web/external.htm";

// The program folder with a server list whose file service is on 127.0.0.1.
void LoadWebCtrlServerList() {
  // Setting QN_HOME has to come before Load, which is to find the list in this folder.
  struct Home : TempFolder {
    Home() {
      setenv("QN_HOME", Linux("").c_str(), 1);
      WriteFile("ServerList0.ini", Utf16File(u"[File]\r\nPIEFile=http://127.0.0.1:8080/\r\n"));
    }
  };
  // Static, so the folder and its list are made once and stay for the rest of the test run, while
  // Load runs again for each caller.
  static const Home home;
  Qn::Core::UserInfo::SysInfo()->Load();
}

// Empties the queue and returns without waiting. Tests call it before checking effects that may
// arrive by message, such as the error page or the hidden cover.
void PumpWebCtrl() {
  MSG msg;
  while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessage(&msg);
}

// The host's side of the control. It records what it is told, and its two switches make it act on
// the control from inside the event, while the control's own call is still running.
class Container : public CWnd {
 public:
  std::vector<std::pair<UINT, CString>> events;
  std::vector<POINT> menus;
  std::vector<MSG> keys;
  bool cancel = false;
  bool destroyControl = false;
  CWnd control;

  // The event is recorded before anything else, so a cancelled or destroyed navigation still shows
  // up in the list. The cancel call comes before the destruction because it needs a living
  // control.
  void OnBeforeNavigate2(UINT id, LPCTSTR url) {
    events.emplace_back(id, url);
    if (cancel) control.InvokeHelper(kCancelNavigate, DISPATCH_METHOD, VT_ERROR, nullptr, nullptr);
    if (destroyControl) ::DestroyWindow(control.m_hWnd);
  }
  void OnShowContextMenu(UINT, long x, long y) { menus.push_back({static_cast<LONG>(x), static_cast<LONG>(y)}); }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    // Notes the key presses that get as far as the container's own window, then lets the base
    // class handle them as usual.
    if (message == WM_KEYDOWN) keys.push_back({m_hWnd, message, wParam, lParam, 0, {}});
    return CWnd::WindowProc(message, wParam, lParam);
  }

  DECLARE_EVENTSINK_MAP()
};

// One pair of handlers serves the whole id range, and the id of the firing control arrives as the
// first argument. The type lists name just the arguments after it and must agree with the
// handlers' signatures.
BEGIN_EVENTSINK_MAP(Container, CWnd)
ON_EVENT_RANGE(Container, 4096, 4099, kEventBeforeNavigate2, OnBeforeNavigate2, VTS_BSTR)
ON_EVENT_RANGE(Container, 4096, 4099, kEventShowContextMenu, OnShowContextMenu, VTS_I4 VTS_I4)
END_EVENTSINK_MAP()

const BYTE kText[] = VTS_BSTR;
// InvokeHelper reads its variable arguments by these type lists, so a list that does not match the
// values passed would make it read the wrong data.
const BYTE kTwoTexts[] = VTS_BSTR VTS_BSTR;
const BYTE kNumber[] = VTS_I4;
const BYTE kFlag[] = VTS_I4;

class WebControlTest : public ::testing::Test {
 protected:
  Container container;

  // The control is created by class id, which needs the registration first, and it needs the
  // container as its parent. A failed assertion here keeps the test body from running.
  void SetUp() override {
    LoadWebCtrlServerList();
    ASSERT_EQ(DllRegisterServer(), S_OK);
    ASSERT_TRUE(container.CreateEx(0, nullptr, u"container", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300), nullptr, 0));
    ASSERT_TRUE(container.control.CreateControl(kClsid, u"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &container,
                                                kControlId));
  }
  // The null engine's documents are static and would otherwise still be served to the next test.
  void TearDown() override {
    container.DestroyWindow();
    NullWebEngine::ClearDocuments();
  }

  // Looked up again at each call through the browser's window, child 2 of the control, so it must
  // not be used once the control has been destroyed.
  NullWebEngine& Engine() { return *NullWebEngine::Of(Browser()); }
  HWND Browser() { return ::GetDlgItem(container.control.m_hWnd, 2); }
  HWND Cover() { return ::GetDlgItem(container.control.m_hWnd, 1); }
  // The container is never shown: the cover's own visibility.
  bool CoverShown() {
    // The style bit is read directly, since IsWindowVisible also asks for visible parents and
    // would say no for both windows here.
    const bool cover = (::GetWindowLong(Cover(), GWL_STYLE) & WS_VISIBLE) != 0;
    const bool browser = (::GetWindowLong(Browser(), GWL_STYLE) & WS_VISIBLE) != 0;
    // Cover and browser take turns: exactly one of them may carry the visible style.
    EXPECT_NE(cover, browser);
    return cover;
  }
  SCODE Call(DISPID id, const BYTE* params, LPCTSTR text) {
    // Starts at -1 so that a result of 0 proves the control wrote it.
    SCODE result = -1;
    // With null params no variable argument is read, so callers of members without arguments may
    // pass null as the text.
    container.control.InvokeHelper(id, DISPATCH_METHOD, VT_ERROR, &result, params, text);
    return result;
  }
  void CallFlag(DISPID id, int flag) {
    container.control.InvokeHelper(id, DISPATCH_METHOD, VT_ERROR, nullptr, kFlag, flag);
  }
  void SetString(LPCTSTR key, LPCTSTR value) {
    container.control.InvokeHelper(kSetString, DISPATCH_METHOD, VT_ERROR, nullptr, kTwoTexts, key, value);
  }
  CString GetString(LPCTSTR key) {
    CString value;
    container.control.InvokeHelper(kGetString, DISPATCH_METHOD, VT_BSTR, &value, kText, key);
    return value;
  }
  // The key goes the way the message loop hands it: from the page's window up.
  bool KeyConsumed(UINT vk, bool ctrl) {
    // Control goes through the message queue and is pumped before the walk, because the key state
    // follows the messages taken from the queue.
    if (ctrl) ::InjectKey(WM_KEYDOWN, VK_CONTROL);
    PumpWebCtrl();
    MSG msg{Browser(), WM_KEYDOWN, vk, 1, 0, {}};
    // Walks from the page's window up to the container and tells whether a window on the way took
    // the key.
    const bool consumed = CWnd::WalkPreTranslateTree(container.m_hWnd, &msg);
    // Released again so that the next call does not start with Control held down.
    if (ctrl) ::InjectKey(WM_KEYUP, VK_CONTROL);
    PumpWebCtrl();
    return consumed;
  }
  std::vector<WebCommand> Commands() {
    // Keeps the order of the commands and drops their arguments.
    std::vector<WebCommand> commands;
    for (const auto& command : Engine().Commands()) commands.push_back(command.command);
    return commands;
  }
  // The colour the window erases its background with.
  COLORREF Erased(HWND hwnd) {
    HDC screen = ::GetDC(nullptr);
    HDC dc = ::CreateCompatibleDC(screen);
    // Made to match the screen: a new memory context holds a monochrome bitmap, and one compatible
    // with that would lose the colour.
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, 4, 4);
    HGDIOBJ old = ::SelectObject(dc, bitmap);
    ::SendMessage(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    // Read while the bitmap is still selected, for after that the context no longer draws on it.
    const COLORREF colour = ::GetPixel(dc, 1, 1);
    ::SelectObject(dc, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(dc);
    ::ReleaseDC(nullptr, screen);
    return colour;
  }
  CString Get(DISPID id) {
    CString result;
    container.control.InvokeHelper(id, DISPATCH_METHOD, VT_BSTR, &result, nullptr);
    return result;
  }
};

// The engine has already loaded about:blank when the test navigates, yet one event is recorded, so
// that first load is not announced to the container. The table is the body element with its tag,
// spelling and attributes kept, the source the whole document.
TEST_F(WebControlTest, NavigationFiresTheEventWithTheControlIdAndLoads) {
  NullWebEngine::SetDocument(u"http://127.0.0.1/a.htm", u"<html><BODY class=x><p>a</p></BODY></html>");
  EXPECT_EQ(Call(kNavigate2, kText, u"http://127.0.0.1/a.htm"), 0);
  ASSERT_EQ(container.events.size(), 1u);
  EXPECT_EQ(container.events[0].first, kControlId);
  EXPECT_EQ(container.events[0].second, u"http://127.0.0.1/a.htm");
  EXPECT_EQ(Engine().Loaded(), (std::vector<CString>{u"about:blank", u"http://127.0.0.1/a.htm"}));
  EXPECT_EQ(Get(kGetTable), u"<BODY class=x><p>a</p></BODY>");
  EXPECT_EQ(Get(kGetSource), u"<html><BODY class=x><p>a</p></BODY></html>");
}

// Asked lists what the engine was told to open, Loaded what got past the event. The cancelled
// address appears in the first list and not in the second.
TEST_F(WebControlTest, CancelInsideTheEventStopsOnlyThatNavigation) {
  container.cancel = true;
  Call(kNavigate2, kText, u"http://a/");
  container.cancel = false;
  EXPECT_EQ(Engine().Loaded(), std::vector<CString>{u"about:blank"});
  // A cancel outside the event is forgotten at the next event.
  Call(kCancelNavigate, nullptr, nullptr);
  // Succeeds although a cancel was just sent, because the flag is cleared before the container is
  // asked.
  EXPECT_TRUE(Engine().FollowLink(u"http://b/"));
  EXPECT_EQ(Engine().Asked(), (std::vector<CString>{u"about:blank", u"http://a/", u"http://b/"}));
  EXPECT_EQ(Engine().Loaded(), (std::vector<CString>{u"about:blank", u"http://b/"}));
}

TEST_F(WebControlTest, AContainerThatDestroysTheControlInTheEventCancelsTheNavigation) {
  // The control and its engine were freed under the running navigation.
  container.destroyControl = true;
  // The call must still come back with 0 although its window is gone by then.
  EXPECT_EQ(Call(kNavigate2, kText, u"http://a/"), 0);
  EXPECT_FALSE(::IsWindow(container.control.m_hWnd));
  EXPECT_THROW(Get(kGetSource), COleDispatchException);
}

TEST_F(WebControlTest, TheSourceIsDecodedWithTheDocumentsCharsetWhole) {
  // 7,000,000 letters and 13 characters of tags, to show that long sources are not cut.
  const std::string big = "<body>" + std::string(7'000'000, 'x') + "</body>";
  const struct {
    const char* name;
    std::string bytes;
    const char16_t* charset;
    CString source;
  } rows[] = {
      {"GBK", "<p>\xBB\xF9\xBD\xF0</p>", u"GBK", u"<p>基金</p>"},
      {"UTF-8", "<p>\xE5\x9F\xBA\xE9\x87\x91</p>", u"UTF-8", u"<p>基金</p>"},
      {"over 6.5 MB", big, u"UTF-8", FromUtf8(big)},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    NullWebEngine::SetDocumentBytes(u"http://a/", row.bytes, row.charset);
    Call(kNavigate2, kText, u"http://a/");
    // Compared inside EXPECT_TRUE so that a failure does not print millions of characters.
    EXPECT_TRUE(Get(kGetSource) == row.source);
  }
}

// A second write under the same key replaces the first, and a key that differs in case is another
// key and reads as empty. Setting the error stream writes the entry Internal_error_html.
TEST_F(WebControlTest, StoreKeysAreExactAndTheErrorPageIsAnOrdinaryEntry) {
  const BYTE twoTexts[] = VTS_BSTR VTS_BSTR;
  CString value;
  container.control.InvokeHelper(kSetString, DISPATCH_METHOD, VT_ERROR, nullptr, twoTexts, u"Key", u"1");
  container.control.InvokeHelper(kSetString, DISPATCH_METHOD, VT_ERROR, nullptr, twoTexts, u"Key", u"2");
  Call(kSetErrorStream, kText, u"<p>failed</p>");
  const struct {
    const char16_t* key;
    const char16_t* value;
  } rows[] = {{u"Key", u"2"}, {u"key", u""}, {u"Internal_error_html", u"<p>failed</p>"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(ToUtf8(row.key));
    container.control.InvokeHelper(kGetString, DISPATCH_METHOD, VT_BSTR, &value, kText, row.key);
    EXPECT_EQ(value, row.value);
  }
}

TEST_F(WebControlTest, CommandsReachTheEngineAndZoomOutsideItsLevelsIsIgnored) {
  for (int level : {3, 5, -1})
    container.control.InvokeHelper(kOnZoom, DISPATCH_METHOD, VT_ERROR, nullptr, kNumber, level);
  // Level 3 was taken first, and the later 5 and -1 left it alone instead of being clamped to a
  // limit.
  EXPECT_EQ(Engine().Zoom(), 3);
  Call(kOnCopyAll, nullptr, nullptr);
  Call(kOnFind, kText, u"abc");
  // Copying all counts as two commands, select and then copy, and the search is the third.
  ASSERT_EQ(Engine().Commands().size(), 3u);
  EXPECT_EQ(Engine().Commands()[0].command, WebCommand::SelectAll);
  EXPECT_EQ(Engine().Commands()[1].command, WebCommand::Copy);
  EXPECT_EQ(Engine().Commands()[2].argument, u"abc");
  // Scroll bars only for exactly 1.
  for (int flag : {1, 2}) {
    container.control.InvokeHelper(kSetScroll, DISPATCH_METHOD, VT_ERROR, nullptr, kNumber, flag);
    EXPECT_EQ(Engine().ScrollBars(), flag == 1);
  }
}

TEST_F(WebControlTest, UnknownMembersAndWrongArgumentsThrow) {
  // Three ways to fail: an id without a member, a number where the address text is expected, and a
  // call that leaves the argument out.
  EXPECT_THROW(Call(13, nullptr, nullptr), COleDispatchException);
  EXPECT_THROW(container.control.InvokeHelper(kNavigate2, DISPATCH_METHOD, VT_ERROR, nullptr, kNumber, 4),
               COleDispatchException);
  EXPECT_THROW(Get(kNavigate2), COleDispatchException);
}

// Each row first loads a plain page, so the error page of the row before cannot satisfy the check.
// A failure in an inner frame must leave that page standing.
TEST_F(WebControlTest, TopFrameFailuresShowTheErrorPage) {
  const struct {
    const char* name;
    int status;
    NullWebEngine::Frame frame;
    const char16_t* shown;  // null: the page stays as it was
  } rows[] = {
      {"404", 404, NullWebEngine::Frame::Top, u"<body>\r没有相关数据！</body>"},
      {"500", 500, NullWebEngine::Frame::Top, u"数据访问失败 <span>[500]</span>"},
      {"no connection", WebEngine::kNetworkFailure, NullWebEngine::Frame::Top, u"<span>[-1]</span>"},
      {"inner frame", 404, NullWebEngine::Frame::Inner, nullptr},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    NullWebEngine::SetDocument(u"http://a/", u"<body>plain</body>");
    Call(kNavigate2, kText, u"http://a/");
    Engine().FailNavigation(u"http://a/x", row.status, row.frame);
    PumpWebCtrl();
    EXPECT_NE(Get(kGetSource).Find(row.shown ? row.shown : u"plain"), -1);
  }
}

// A new control starts with the built-in template. The error stream and SetString write the same
// entry, so the later empty text wins, and a failed navigation then leaves the loaded page in
// place.
TEST_F(WebControlTest, OnlyTheContainerSetsTheTemplateAndAnEmptyOneShowsNothing) {
  EXPECT_NE(GetString(u"Internal_error_html").Find(u"Error_code"), -1);
  Call(kSetErrorStream, kText, u"<body>x</body>");
  SetString(u"Internal_error_html", u"");
  NullWebEngine::SetDocument(u"http://a/", u"<body>plain</body>");
  Call(kNavigate2, kText, u"http://a/");
  Engine().FailNavigation(u"http://a/", 404, NullWebEngine::Frame::Top);
  PumpWebCtrl();
  EXPECT_EQ(Get(kGetSource), u"<body>plain</body>");
}

TEST_F(WebControlTest, TheCoverHidesAtTheFirstContent) {
  // Black before the first content, on the cover and the control alike.
  CallFlag(kSetBlackBackground, 1);
  EXPECT_TRUE(CoverShown());
  EXPECT_EQ(Erased(Cover()), RGB(0, 0, 0));
  EXPECT_EQ(Erased(container.control.m_hWnd), RGB(0, 0, 0));
  CallFlag(kSetBlackBackground, 2);
  // Black needs exactly 1; the value 2 turns the background white again.
  EXPECT_EQ(Erased(Cover()), RGB(255, 255, 255));
  // An empty stream counts as content too: the source is empty and the cover still goes.
  EXPECT_EQ(Call(kShowStream, kText, u""), 0);
  EXPECT_EQ(Get(kGetSource), u"");
  PumpWebCtrl();
  EXPECT_FALSE(CoverShown());
}

// With a browser of no size the load ends and the cover stays. After the control has grown to 50
// by 50, the next load hides it.
TEST_F(WebControlTest, ALoadEndHidesTheCoverOnlyOverANonEmptyBrowser) {
  container.control.MoveWindow(0, 0, 0, 0);
  Call(kNavigate2, kText, u"http://a/");
  PumpWebCtrl();
  EXPECT_TRUE(CoverShown());
  container.control.MoveWindow(0, 0, 50, 50);
  Call(kNavigate2, kText, u"http://a/");
  PumpWebCtrl();
  EXPECT_FALSE(CoverShown());
}

TEST_F(WebControlTest, TheMenuFlagGatesCopyingAndTheContextMenu) {
  // Both commands are made possible in the engine, so that it is the flag and not the engine that
  // holds copying back.
  Engine().SetCanRun(WebCommand::Copy, true);
  Engine().SetCanRun(WebCommand::Paste, true);
  CallFlag(kSetMenu, 0);
  Call(kOnCopy, nullptr, nullptr);
  Call(kOnCopyAll, nullptr, nullptr);
  // The keys are still consumed with the flag off, so they do not go on to the page, but no
  // command reaches the engine.
  EXPECT_TRUE(KeyConsumed('C', true));
  EXPECT_TRUE(KeyConsumed('A', true));
  EXPECT_TRUE(Commands().empty());
  // Paste is not the menu's.
  EXPECT_TRUE(KeyConsumed('V', true));
  Call(kOnPaste, nullptr, nullptr);
  // One paste comes from the key and one from the method.
  EXPECT_EQ(Commands(), (std::vector<WebCommand>{WebCommand::Paste, WebCommand::Paste}));
  // The container draws its own menu at the screen point.
  ::MoveWindow(container.control.m_hWnd, 10, 20, 300, 200, TRUE);
  // The engine gives the point in the browser's client coordinates, while the container expects
  // screen coordinates, hence the conversion before comparing.
  Engine().ShowContextMenu({{5, 6}, false, false});
  POINT expected{5, 6};
  ::ClientToScreen(Browser(), &expected);
  ASSERT_EQ(container.menus.size(), 1u);
  EXPECT_EQ(container.menus[0].x, expected.x);
  EXPECT_EQ(container.menus[0].y, expected.y);
  // Back on: copying runs when the engine can copy.
  CallFlag(kSetMenu, 1);
  Engine().SetCanRun(WebCommand::Copy, false);
  Call(kOnCopy, nullptr, nullptr);
  Engine().SetCanRun(WebCommand::Copy, true);
  EXPECT_TRUE(KeyConsumed('C', true));
  EXPECT_EQ(Commands().back(), WebCommand::Copy);
  // Two pastes and one copy. The copy asked for while the engine could not copy left no entry.
  EXPECT_EQ(Commands().size(), 3u);
}

TEST_F(WebControlTest, OnlyCtrlACAndVAreTaken) {
  Engine().SetCanRun(WebCommand::Copy, true);
  // The codes 0x61, 0x63 and 0x76 are the lower-case letters a, c and v as characters, but as
  // virtual keys they are number pad 1, number pad 3 and F7. With Control held they must not pass
  // for the shortcuts.
  const struct {
    UINT vk;
    bool ctrl;
    bool consumed;
  } rows[] = {
      {'A', false, false}, {'C', false, false}, {'V', false, false}, {0x61, true, false},
      {0x63, true, false}, {0x76, true, false}, {'B', true, false},  {'A', true, true},
  };
  for (const auto& row : rows) EXPECT_EQ(KeyConsumed(row.vk, row.ctrl), row.consumed) << row.vk << row.ctrl;
  // A plain A stays the page's: the parent never sees it.
  EXPECT_TRUE(container.keys.empty());
  // Comes from the last row alone: Ctrl+A selects everything and copies it as well.
  EXPECT_EQ(Commands(), (std::vector<WebCommand>{WebCommand::SelectAll, WebCommand::Copy}));
}

// A new window raises the same event as a navigation, with its own address, and the container's
// cancel makes the engine refuse it.
TEST_F(WebControlTest, ANewWindowIsPutToTheEventAndVetoed) {
  container.cancel = true;
  EXPECT_FALSE(Engine().OpenWindow(u"http://a/new.htm"));
  ASSERT_EQ(container.events.size(), 1u);
  EXPECT_EQ(container.events[0].second, u"http://a/new.htm");
  container.cancel = false;
  EXPECT_TRUE(Engine().OpenWindow(u"http://a/new.htm"));
}

TEST_F(WebControlTest, PagesOfTheServiceHostsShareTheStore) {
  SetString(u"fund", u"000001");
  NullWebEngine::SetDocument(kTrusted, u"<body>t</body>");
  Call(kNavigate2, kText, kTrusted);
  EXPECT_EQ(Engine().CallExternal(u"QN_GetString", {u"fund"}), CString(u"000001"));
  // An unknown key answers with empty text. That differs from no answer at all, which is what a
  // page without the script object gets below.
  EXPECT_EQ(Engine().CallExternal(u"QN_GetString", {u"never"}), CString());
  EXPECT_EQ(Engine().CallExternal(u"QN_SetString", {u"page", u"1"}), CString(u"1"));
  EXPECT_EQ(GetString(u"page"), u"1");
  SetString(u"fund", u"000002");
  EXPECT_EQ(Engine().CallExternal(u"QN_GetString", {u"fund"}), CString(u"000002"));
  // No answer turns into -1 and fails the lower bound.
  const int now = std::stoi(ToUtf8(Engine().CallExternal(u"QN_Test", {u"any"}).value_or(u"-1").View()));
  EXPECT_GE(now, 0);
  EXPECT_LE(now, 235959);
  // The page neither reads nor replaces the template.
  EXPECT_EQ(Engine().CallExternal(u"QN_GetString", {u"Internal_error_html"}), CString());
  Engine().CallExternal(u"QN_SetString", {u"Internal_error_html", u"<script>x</script>"});
  // Read through the container, which shows that the page's write was dropped and the built-in
  // template is still there.
  EXPECT_NE(GetString(u"Internal_error_html").Find(u"Error_code"), -1);
  // Another host's page has no window.external.
  Call(kNavigate2, kText, kOtherHost);
  EXPECT_EQ(Engine().CallExternal(u"QN_GetString", {u"fund"}), std::nullopt);
}

}  // namespace
