// CToolTipCtrl with callback text: a window answers TTN_NEEDTEXTW for its
// rectangle tools through its message map.
#include <gtest/gtest.h>

#include "MfcTestSupport.h"
#include "platform/base/SimulatedClock.h"
#include "platform/mfc/CToolTipCtrl.h"
#include "platform/mfc/MessageMap.h"

namespace {

// Two buttons with tips, as a splitter bar has: tool 1 answers with a
// pointer to its text, tool 2 copies its text into the request.
class TwoButtonWnd : public CWnd {
 public:
  CString first = u"向左隐藏";
  int asked[3] = {};

 protected:
  void OnFirstTip(NMHDR* header, LRESULT* result) {
    ++asked[header->idFrom];
    reinterpret_cast<NMTTDISPINFOW*>(header)->lpszText = const_cast<LPWSTR>(static_cast<LPCTSTR>(first));
    *result = TRUE;
  }
  void OnSecondTip(NMHDR* header, LRESULT* result) {
    ++asked[header->idFrom];
    auto* info = reinterpret_cast<NMTTDISPINFOW*>(header);
    const CString text = u"向右隐藏，再点一次展开";
    std::char_traits<char16_t>::copy(info->szText, text, static_cast<size_t>(text.GetLength()) + 1);
    *result = TRUE;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(TwoButtonWnd, CWnd)
  ON_NOTIFY(TTN_NEEDTEXTW, 1, &TwoButtonWnd::OnFirstTip)
  ON_NOTIFY(TTN_NEEDTEXTW, 2, &TwoButtonWnd::OnSecondTip)
END_MESSAGE_MAP()

TEST(ToolTipCtrlTest, AWindowAnswersTheTextOfItsToolsThroughItsMessageMap) {
  SimulatedClock clock{SYSTEMTIME{2024, 3, 5, 15, 9, 30, 0, 0}};
  TwoButtonWnd bar;
  ASSERT_TRUE(bar.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, 100, 100, 200, 30, nullptr, nullptr));
  CToolTipCtrl tip;
  ASSERT_TRUE(tip.Create(&bar));
  const CRect firstButton(40, 0, 70, 30), secondButton(70, 0, 100, 30);
  ASSERT_TRUE(tip.AddTool(&bar, LPSTR_TEXTCALLBACK, &firstButton, 1));
  ASSERT_TRUE(tip.AddTool(&bar, LPSTR_TEXTCALLBACK, &secondButton, 2));
  EXPECT_EQ(tip.GetToolCount(), 2);
  tip.SetDelayTime(TTDT_INITIAL, 100);
  const auto restOn = [&](int x) {
    MSG move{bar, WM_MOUSEMOVE, 0, MAKELPARAM(x, 10), 0, {}};
    tip.RelayEvent(&move);
    clock.Advance(100);
    Pump();
  };
  restOn(50);
  EXPECT_TRUE(tip.IsWindowVisible());
  EXPECT_EQ(bar.asked[1], 1);
  CRect r;
  tip.GetWindowRect(&r);
  const int firstWidth = r.Width();
  restOn(80);
  EXPECT_TRUE(tip.IsWindowVisible());
  EXPECT_EQ(bar.asked[2], 1);
  tip.GetWindowRect(&r);
  EXPECT_GT(r.Width(), firstWidth);

  // Update asks again; a maximum width wraps the longer text.
  EXPECT_EQ(tip.SetMaxTipWidth(60), -1);
  EXPECT_EQ(tip.GetMaxTipWidth(), 60);
  const int oneLine = r.Height();
  tip.Update();
  EXPECT_EQ(bar.asked[2], 2);
  tip.GetWindowRect(&r);
  EXPECT_GT(r.Height(), oneLine);

  tip.DelTool(&bar, 2);
  EXPECT_EQ(tip.GetToolCount(), 1);
  EXPECT_FALSE(tip.IsWindowVisible());
  tip.DestroyWindow();
  bar.DestroyWindow();
}

}  // namespace
