// The web browser control through its container's eyes: made by class id,
// called by dispatch id, its before-navigate event and cancel flag, its
// key and value store, on the headless backend's null engine.
#include <gtest/gtest.h>

#include "platform/base/TextConvert.h"
#include "platform/gui/backend/NullWebEngine.h"
#include "platform/gui/tests/LeakSuppressions.h"
#include "platform/mfc/CWnd.h"
#include "webcontrol/QNWebBrowserULib.h"
#include "webcontrol/QNWebBrowserUIds.h"

using namespace QNWebBrowserULib;

namespace {

constexpr UINT kControlId = 4098;

class Container : public CWnd {
 public:
  std::vector<std::pair<UINT, CString>> events;
  bool cancel = false;
  bool destroyControl = false;
  CWnd control;

  void OnBeforeNavigate2(UINT id, LPCTSTR url) {
    events.emplace_back(id, url);
    if (cancel) control.InvokeHelper(kCancelNavigate, DISPATCH_METHOD, VT_ERROR, nullptr, nullptr);
    if (destroyControl) ::DestroyWindow(control.m_hWnd);
  }

  DECLARE_EVENTSINK_MAP()
};

BEGIN_EVENTSINK_MAP(Container, CWnd)
  ON_EVENT_RANGE(Container, 4096, 4099, kEventBeforeNavigate2, OnBeforeNavigate2, VTS_BSTR)
END_EVENTSINK_MAP()

class WebControlTest : public ::testing::Test {
 protected:
  Container container;

  void SetUp() override {
    ASSERT_EQ(DllRegisterServer(), S_OK);
    ASSERT_TRUE(container.CreateEx(0, nullptr, u"container", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300), nullptr, 0));
    ASSERT_TRUE(container.control.CreateControl(kClsid, u"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &container,
                                                kControlId));
  }
  void TearDown() override {
    container.DestroyWindow();
    NullWebEngine::ClearDocuments();
  }

  NullWebEngine& Engine() { return *NullWebEngine::Of(::GetDlgItem(container.control.m_hWnd, 2)); }
  SCODE Call(DISPID id, const BYTE* params, LPCTSTR text) {
    SCODE result = -1;
    container.control.InvokeHelper(id, DISPATCH_METHOD, VT_ERROR, &result, params, text);
    return result;
  }
  CString Get(DISPID id) {
    CString result;
    container.control.InvokeHelper(id, DISPATCH_METHOD, VT_BSTR, &result, nullptr);
    return result;
  }
};

const BYTE kText[] = VTS_BSTR;
const BYTE kNumber[] = VTS_I4;

TEST_F(WebControlTest, NavigationFiresTheEventWithTheControlIdAndLoads) {
  NullWebEngine::SetDocument(u"http://127.0.0.1/a.htm", u"<html><BODY class=x><p>a</p></BODY></html>");
  EXPECT_EQ(Call(kNavigate2, kText, u"http://127.0.0.1/a.htm"), 0);
  ASSERT_EQ(container.events.size(), 1u);
  EXPECT_EQ(container.events[0].first, kControlId);
  EXPECT_EQ(container.events[0].second, u"http://127.0.0.1/a.htm");
  EXPECT_EQ(Engine().Loaded(), std::vector<CString>{u"http://127.0.0.1/a.htm"});
  EXPECT_EQ(Get(kGetTable), u"<BODY class=x><p>a</p></BODY>");
  EXPECT_EQ(Get(kGetSource), u"<html><BODY class=x><p>a</p></BODY></html>");
}

TEST_F(WebControlTest, CancelInsideTheEventStopsOnlyThatNavigation) {
  container.cancel = true;
  Call(kNavigate2, kText, u"http://a/");
  container.cancel = false;
  EXPECT_TRUE(Engine().Loaded().empty());
  // A cancel outside the event is forgotten at the next event.
  Call(kCancelNavigate, nullptr, nullptr);
  EXPECT_TRUE(Engine().FollowLink(u"http://b/"));
  EXPECT_EQ(Engine().Asked(), (std::vector<CString>{u"http://a/", u"http://b/"}));
  EXPECT_EQ(Engine().Loaded(), std::vector<CString>{u"http://b/"});
}

TEST_F(WebControlTest, AContainerThatDestroysTheControlInTheEventCancelsTheNavigation) {
  // The control and its engine were freed under the running navigation.
  container.destroyControl = true;
  EXPECT_EQ(Call(kNavigate2, kText, u"http://a/"), 0);
  EXPECT_FALSE(::IsWindow(container.control.m_hWnd));
  EXPECT_THROW(Get(kGetSource), COleDispatchException);
}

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
  for (int level : {3, 5, -1}) container.control.InvokeHelper(kOnZoom, DISPATCH_METHOD, VT_ERROR, nullptr, kNumber, level);
  EXPECT_EQ(Engine().Zoom(), 3);
  Call(kOnCopyAll, nullptr, nullptr);
  Call(kOnFind, kText, u"abc");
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
  EXPECT_THROW(Call(10, nullptr, nullptr), COleDispatchException);
  EXPECT_THROW(container.control.InvokeHelper(kNavigate2, DISPATCH_METHOD, VT_ERROR, nullptr, kNumber, 4),
               COleDispatchException);
  EXPECT_THROW(Get(kNavigate2), COleDispatchException);
}

}  // namespace
