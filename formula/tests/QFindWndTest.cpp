// The quick-find pop-up on the headless backend: its look, placement in the
// work area, searching as the input changes, the keys, and the notices of a
// choice and of a cancel.
#include "formula/quickfind/QFindWnd.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "formula/tests/QFindTestDictionary.h"
#include "platform/base/TextConvert.h"
#include "platform/gui/Input.h"
#include "platform/gui/SystemMetrics.h"
#include "platform/mfc/tests/MfcTestSupport.h"
#include "widgets/tests/PumpSupport.h"

namespace {

void QFindCtrlKey(UINT vk) {
  ::InjectKey(WM_KEYDOWN, VK_CONTROL);
  pumptest::Key(vk);
  ::InjectKey(WM_KEYUP, VK_CONTROL);
  pumptest::Pump();
}

void QFindType(const CString& text) {
  for (const char16_t ch : text.View()) {
    ::InjectChar(ch);
    pumptest::Pump();
  }
}

using QFindNotice = std::pair<WPARAM, LPARAM>;

// Records the notices of one message number.
class QFindNoticeOwner : public CWnd {
 public:
  UINT message = 1027;
  std::vector<QFindNotice> notices;

  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
    if (msg == message) {
      notices.emplace_back(wParam, lParam);
      return 0;
    }
    return CWnd::WindowProc(msg, wParam, lParam);
  }
};

class QFindWndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dict.entries = {{u"JJJZ", u"基金净值", 11}, {u"GPJJ", u"股票基金", 12}, {u"SHZS", u"上证指数", 13},
                    {u"ZQJJ", u"债券基金", 14}};
    owner.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, 100, 100, 300, 200, nullptr, nullptr);
    wnd.SetDict(&dict);
    wnd.SetNotifyWnd(&owner);
    Pump();
  }
  void TearDown() override { Pump(); }

  // The notices that arrived since the last call.
  std::vector<QFindNotice> Notices() {
    pumptest::Pump();
    return std::exchange(owner.notices, {});
  }
  std::vector<CString> Lines() {
    std::vector<CString> lines;
    for (int i = 0; i < wnd.List().GetCount(); ++i) {
      CString line;
      wnd.List().GetText(i, line);
      lines.push_back(line);
    }
    return lines;
  }

  qfindtest::Dictionary dict;
  QFindNoticeOwner owner;
  QFindWnd wnd;
};

TEST_F(QFindWndTest, ShowsADialogFramedInputOverTheListWithoutABand) {
  EXPECT_EQ(wnd.GetWindowSize(), CSize(258, 234));
  EXPECT_EQ(wnd.GetNotifyMsgId(), 1027u);
  wnd.Show(u"J");
  ASSERT_TRUE(::IsWindowVisible(wnd.m_hWnd));
  EXPECT_TRUE(wnd.IsDoing());
  EXPECT_TRUE(wnd.GetStyle() & WS_DLGFRAME);
  EXPECT_FALSE(wnd.GetStyle() & WS_CAPTION & ~WS_DLGFRAME);
  EXPECT_TRUE(wnd.GetExStyle() & WS_EX_TOPMOST);
  CRect window;
  CRect client;
  wnd.GetWindowRect(&window);
  wnd.GetClientRect(&client);
  wnd.ClientToScreen(&client);
  EXPECT_EQ(window.Size(), CSize(258, 234));
  EXPECT_EQ(client.left - window.left, window.right - client.right);  // the same frame on both sides
  CRect edit;
  CRect list;
  wnd.Edit().GetWindowRect(&edit);
  wnd.List().GetWindowRect(&list);
  EXPECT_EQ(edit, CRect(client.left, client.top, client.right, client.top + 21));
  EXPECT_EQ(list, CRect(client.left, client.top + 23, client.right, client.bottom));
  EXPECT_EQ(wnd.List().GetItemHeight(0), 18);
  EXPECT_EQ(wnd.Edit().GetDlgCtrlID(), 4097);
  EXPECT_EQ(wnd.List().GetDlgCtrlID(), 4098);
  EXPECT_TRUE(wnd.Edit().GetStyle() & ES_UPPERCASE);
  EXPECT_TRUE(wnd.List().GetStyle() & LBS_NOINTEGRALHEIGHT);
  EXPECT_EQ(::GetFocus(), wnd.Edit().m_hWnd);
}

TEST_F(QFindWndTest, PlacementCoversTheAlignedWindowInsideTheWorkArea) {
  RECT work{};
  ::SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
  const struct {
    RECT field;
    POINT topLeft;
  } cases[] = {{{400, 300, 500, 320}, {400, 300}},
               {{work.right - 50, 300, work.right, 320}, {work.right - 258, 300}},
               {{400, work.bottom - 20, 500, work.bottom}, {400, work.bottom - 234}},
               {{work.left - 30, work.top - 10, work.left + 70, work.top + 10}, {work.left, work.top}}};
  for (const auto& c : cases) {
    CWnd field;
    field.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, c.field.left, c.field.top, c.field.right - c.field.left,
                   c.field.bottom - c.field.top, nullptr, nullptr);
    wnd.SetAlignWnd(&field);
    wnd.Show(u"J");
    CRect r;
    wnd.GetWindowRect(&r);
    EXPECT_EQ(r, CRect(CPoint(c.topLeft), CSize(258, 234))) << c.field.left << "," << c.field.top;
    pumptest::Key(VK_ESCAPE);
  }
  // Without an aligned or main window: the work area's bottom-right corner.
  wnd.SetAlignWnd(nullptr);
  wnd.SetWidnowSize(CSize(200, 100));
  wnd.Show(u"J");
  CRect r;
  wnd.GetWindowRect(&r);
  EXPECT_EQ(r, CRect(work.right - 200, work.bottom - 100, work.right, work.bottom));
}

TEST_F(QFindWndTest, EveryInputChangeSearchesAndSelectsTheFirstMatch) {
  wnd.Show(u"J");
  EXPECT_EQ(Lines(), (std::vector<CString>{u"基金净值", u"股票基金", u"债券基金"}));
  EXPECT_EQ(wnd.List().GetCurSel(), 0);
  int lo = 0;
  int hi = 0;
  wnd.Edit().GetSel(lo, hi);
  EXPECT_EQ(lo, 1);  // the caret after the text
  EXPECT_EQ(hi, 1);
  QFindType(u"j");  // upper-cased by the input line
  EXPECT_EQ(wnd.Edit().GetWindowTextString(), CString(u"JJ"));
  EXPECT_EQ(Lines(), (std::vector<CString>{u"基金净值", u"股票基金", u"债券基金"}));
  QFindType(u"z");
  EXPECT_EQ(Lines(), (std::vector<CString>{u"基金净值"}));
  QFindType(u"X");
  EXPECT_TRUE(Lines().empty());
  pumptest::Key(VK_RETURN);  // nothing to choose: only hides
  EXPECT_FALSE(::IsWindowVisible(wnd.m_hWnd));
  EXPECT_FALSE(wnd.IsDoing());
  EXPECT_TRUE(Notices().empty());
}

// Without a text the input keeps what it holds and its next change is not
// searched; the one after it is.
TEST_F(QFindWndTest, ShowWithoutTextSkipsTheNextChange) {
  wnd.Show(u"GP");
  pumptest::Key(VK_ESCAPE);
  Notices();
  wnd.Show(CString());
  EXPECT_EQ(wnd.Edit().GetWindowTextString(), CString(u"GP"));
  EXPECT_TRUE(Lines().empty());
  QFindType(u"J");
  EXPECT_EQ(wnd.Edit().GetWindowTextString(), CString(u"GPJ"));
  EXPECT_TRUE(Lines().empty());
  QFindType(u"J");
  EXPECT_EQ(Lines(), (std::vector<CString>{u"股票基金"}));
}

TEST_F(QFindWndTest, ShowWhileShowingChangesNothing) {
  wnd.Show(u"GP");
  wnd.Show(u"SH");
  EXPECT_EQ(wnd.Edit().GetWindowTextString(), CString(u"GP"));
}

TEST_F(QFindWndTest, AChoicePostsTheValueAndWhetherAPrefixWasStripped) {
  owner.message = 1549;
  wnd.SetNotifyMsgId(1549);
  wnd.AddIgnoreString(u"SH");
  wnd.AddIgnoreString(u"");  // ignored
  const struct {
    const char16_t* text;
    UINT moves;
    QFindNotice notice;
  } cases[] = {{u"JJ", 0, {11, 0}}, {u"JJ", 2, {14, 0}}, {u"SHJJ", 1, {12, 1}}, {u"SHZS", 0, {13, 1}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(ToUtf8(c.text));
    wnd.Show(c.text);
    for (UINT i = 0; i < c.moves; ++i) pumptest::Key(VK_DOWN);
    pumptest::Key(VK_RETURN);
    EXPECT_FALSE(::IsWindowVisible(wnd.m_hWnd));
    EXPECT_FALSE(wnd.IsDoing());
    EXPECT_EQ(wnd.GetCurrentIgnoreString(), CString());
    // One notice: hiding takes the activation away, which must not also cancel.
    EXPECT_EQ(Notices(), (std::vector<QFindNotice>{c.notice}));
  }
  wnd.Show(u"GP");
  wnd.SendMessage(WM_COMMAND, MAKEWPARAM(4098, LBN_DBLCLK), reinterpret_cast<LPARAM>(wnd.List().m_hWnd));
  EXPECT_EQ(Notices(), (std::vector<QFindNotice>{{12, 0}}));
}

TEST_F(QFindWndTest, IgnorePrefixesAreStrippedInOrder) {
  wnd.AddIgnoreString(u"SH");
  wnd.AddIgnoreString(u"S");
  wnd.Show(u"SHZS");
  EXPECT_EQ(wnd.GetCurrentIgnoreString(), CString(u"SH"));
  EXPECT_EQ(Lines(), (std::vector<CString>{u"上证指数"}));  // found by "ZS"
  pumptest::Key(VK_ESCAPE);
  wnd.Show(u"SGP");
  EXPECT_EQ(wnd.GetCurrentIgnoreString(), CString(u"S"));
  EXPECT_EQ(Lines(), (std::vector<CString>{u"股票基金"}));
  wnd.RemoveIgnoreString(u"S");
  EXPECT_EQ(wnd.GetCurrentIgnoreString(), CString());
  pumptest::Key(VK_ESCAPE);
  wnd.Show(u"SGP");
  EXPECT_EQ(wnd.GetCurrentIgnoreString(), CString());
  EXPECT_TRUE(Lines().empty());
  pumptest::Key(VK_ESCAPE);
  wnd.AddIgnoreString(u"SH");
  wnd.ClearIgnoreString();
  wnd.Show(u"SHZS");
  EXPECT_EQ(wnd.GetCurrentIgnoreString(), CString());
  EXPECT_EQ(Lines(), (std::vector<CString>{u"上证指数"}));
}

TEST_F(QFindWndTest, EscapeAndLostActivationCancelWithOneNotice) {
  wnd.Show(u"JJ");
  pumptest::Key(VK_ESCAPE);
  EXPECT_FALSE(::IsWindowVisible(wnd.m_hWnd));
  EXPECT_FALSE(wnd.IsDoing());
  EXPECT_EQ(Notices(), (std::vector<QFindNotice>{{0, 0}}));

  wnd.Show(u"JJ");
  owner.SetForegroundWindow();  // a click outside the pop-up
  Pump();
  EXPECT_FALSE(::IsWindowVisible(wnd.m_hWnd));
  EXPECT_FALSE(wnd.IsDoing());
  EXPECT_EQ(Notices(), (std::vector<QFindNotice>{{0, 0}}));

  // Without a notify window a cancel only hides.
  wnd.SetNotifyWnd(nullptr);
  wnd.Show(u"JJ");
  pumptest::Key(VK_ESCAPE);
  EXPECT_FALSE(wnd.IsDoing());
  EXPECT_TRUE(Notices().empty());
}

TEST_F(QFindWndTest, ArrowsMoveInTheListAndTypingReturnsToTheInput) {
  wnd.Show(u"J");
  ASSERT_EQ(wnd.List().GetCount(), 3);
  pumptest::Key(VK_DOWN);
  EXPECT_EQ(::GetFocus(), wnd.List().m_hWnd);
  EXPECT_EQ(wnd.List().GetCurSel(), 1);
  pumptest::Key(VK_UP);
  EXPECT_EQ(::GetFocus(), wnd.List().m_hWnd);
  EXPECT_EQ(wnd.List().GetCurSel(), 0);
  pumptest::Key(VK_NEXT);
  EXPECT_EQ(wnd.List().GetCurSel(), 2);
  pumptest::Key('J');
  EXPECT_EQ(::GetFocus(), wnd.Edit().m_hWnd);
  pumptest::Key(VK_UP);
  EXPECT_EQ(::GetFocus(), wnd.List().m_hWnd);
}

TEST_F(QFindWndTest, CtrlKeysEditTheInput) {
  wnd.Show(u"GPJJ");
  QFindCtrlKey('A');
  int lo = 0;
  int hi = 0;
  wnd.Edit().GetSel(lo, hi);
  EXPECT_EQ(lo, 0);
  EXPECT_EQ(hi, 4);
  QFindCtrlKey('X');
  EXPECT_EQ(wnd.Edit().GetWindowTextString(), CString());
  EXPECT_TRUE(Lines().empty());
  QFindCtrlKey('V');
  QFindCtrlKey('V');
  EXPECT_EQ(wnd.Edit().GetWindowTextString(), CString(u"GPJJGPJJ"));
  QFindCtrlKey('A');
  QFindCtrlKey('C');
  QFindType(u"Z");
  QFindCtrlKey('Z');
  EXPECT_EQ(wnd.Edit().GetWindowTextString(), CString(u"GPJJGPJJ"));
  EXPECT_TRUE(wnd.IsDoing());
}

}  // namespace
