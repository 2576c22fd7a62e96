// The web dialog: its window, the platform's browser control in it, keys
// that stay with the page, and the object that goes with its window.
#include <cstring>

#include "platform/gui/Input.h"
#include "platform/mfc/WebBrowserControl.h"
#include "platform/mfc/tests/DialogScript.h"
#include "widgets/web/CWebBrowser2.h"
#include "widgets/web/WebDlg.h"
#include "widgets/web/WebSettings.h"
#include "WebViewFixture.h"

namespace {

using namespace webtest;

// Checks the web dialog, the bytes of its template and a bare CWebBrowser2, all on the null
// engine. The dialog has no owner, so OwnedWindows cannot find it; TopLevelTitled goes through all
// top-level windows by caption instead, giving nullptr for no match and the last one enumerated
// for several. The engine belongs to the browser window itself here, so the tests call
// NullWebEngine::Of on it directly and not EngineOf.
HWND TopLevelTitled(const CString& caption) {
  struct Search {
    CString caption;
    HWND found = nullptr;
  } search{caption};
  ::EnumWindows(
      [](HWND hwnd, LPARAM lParam) -> BOOL {
        auto* s = reinterpret_cast<Search*>(lParam);
        if (GetWindowTextString(hwnd) == s->caption) s->found = hwnd;
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

struct WebDlgTest : WebViewFixture {};

TEST_F(WebDlgTest, ShowOpensASizeableWindowCentredOnTheMainWindowWithThePage) {
  WebDlg::Show(PageUrl("/web/page.htm"), u"诊断", SW_SHOW);
  Pump();
  HWND dialog = TopLevelTitled(u"诊断");
  ASSERT_NE(dialog, nullptr);
  // Without an owner the dialog is also out of reach of the fixture's TearDown, so the test has to
  // close it itself.
  EXPECT_EQ(::GetWindow(dialog, GW_OWNER), nullptr);
  CRect rect;
  ::GetWindowRect(dialog, &rect);
  EXPECT_EQ(rect.Width(), 1024);
  EXPECT_EQ(rect.Height(), 650);
  EXPECT_NEAR(Centre(dialog).x, Centre(main.m_hWnd).x, 1);
  EXPECT_NEAR(Centre(dialog).y, Centre(main.m_hWnd).y, 1);
  EXPECT_TRUE(GetWindowLongPtr(dialog, GWL_STYLE) & WS_THICKFRAME);
  HWND browser = ::GetDlgItem(dialog, WebDlg::kBrowserId);
  ASSERT_NE(browser, nullptr);
  EXPECT_EQ(ClientSize(browser).cx, ClientSize(dialog).cx);
  // The page must be the only load, with no blank page before it.
  EXPECT_EQ(NullWebEngine::Of(browser)->Loaded(), std::vector<CString>{PageUrl("/web/page.htm")});

  ::SetFocus(browser);
  // The focus is in the browser, as when a user types, and each key is fully handled before the
  // next. A dialog's usual answer to these keys would be to close.
  for (UINT key : {VK_RETURN, VK_ESCAPE}) {
    dialogtest::Press(key);
    Pump();
  }
  EXPECT_TRUE(::IsWindowVisible(dialog));
  ::SendMessage(dialog, WM_CLOSE, 0, 0);
  EXPECT_FALSE(::IsWindow(dialog));
}

TEST_F(WebDlgTest, TheTemplateIsDialog9010) {
  const std::vector<BYTE> block = WebDlg::Template();
  DLGTEMPLATE header;
  // Copied out because a byte vector's data need not be treated as an aligned DLGTEMPLATE.
  std::memcpy(&header, block.data(), sizeof header);
  EXPECT_EQ(header.style, 0x80CB00C8u);
  EXPECT_EQ(header.cx, 449);
  EXPECT_EQ(header.cy, 334);
  // After the header come the menu and the class, each a single zero word when absent; these 4
  // bytes are skipped to reach the caption.
  const auto* caption = reinterpret_cast<const char16_t*>(block.data() + sizeof header + 4);
  EXPECT_EQ(CString(caption), u"Dialog");
}

TEST_F(WebDlgTest, TheBrowserWrapperAnswersMembersWithoutMeaningEmpty) {
  CWebBrowser2 browser;
  ASSERT_TRUE(browser.Create(u"", WS_CHILD | WS_VISIBLE, CRect(10, 20, 310, 220), &main, 5));
  browser.Navigate(PageUrl("/web/page.htm"), nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(browser.GetLocationURL(), PageUrl("/web/page.htm"));
  EXPECT_EQ(browser.GetReadyState(), 4);
  EXPECT_EQ(browser.GetLeft(), 10);
  // The rectangle runs from 10 to 310, so the width is 300.
  EXPECT_EQ(browser.GetWidth(), 300);
  browser.SetHeight(100);
  EXPECT_EQ(browser.GetHeight(), 100);
  EXPECT_EQ(browser.GetDocument(), nullptr);
  EXPECT_EQ(browser.GetFullName(), u"");
  EXPECT_FALSE(browser.GetSilent());
  browser.SetSilent(TRUE);
  // The setter is accepted without effect, so the answer stays false.
  EXPECT_FALSE(browser.GetSilent());
  EXPECT_EQ(browser.QueryStatusWB(WebBrowserControl::kCmdCopy), 3);
  EXPECT_EQ(browser.QueryStatusWB(99), 0);
  VARIANT level = VARIANT::I4(4);
  browser.ExecWB(WebBrowserControl::kCmdZoom, 2, &level, nullptr);
  EXPECT_EQ(NullWebEngine::Of(browser.m_hWnd)->Zoom(), 4);
}

}  // namespace
