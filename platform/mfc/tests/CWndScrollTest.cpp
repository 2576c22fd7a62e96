// CWnd's scroll bar members over the window's frame bars.
#include <gtest/gtest.h>

#include "platform/mfc/CWnd.h"

namespace {

// Sets the vertical frame bar through the object, reads it back, moves it and hides it.
TEST(CWndScrollTest, FrameBarsThroughTheObject) {
  CWnd wnd;
  ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0), u"", WS_POPUP | WS_VSCROLL, 0, 0, 200, 100, nullptr, nullptr));
  SCROLLINFO set{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 49, 10, 45, 0};
  EXPECT_TRUE(wnd.SetScrollInfo(SB_VERT, &set));
  SCROLLINFO got{};
  got.fMask = SIF_POS;  // the mask argument replaces it
  ASSERT_TRUE(wnd.GetScrollInfo(SB_VERT, &got));
  EXPECT_EQ(got.nMax, 49);
  EXPECT_EQ(got.nPage, 10u);
  // The 45 asked for is past the last full page: the greatest position is 49 - 10 + 1 = 40.
  EXPECT_EQ(got.nPos, 40);
  EXPECT_EQ(wnd.SetScrollPos(SB_VERT, 3), 40);
  EXPECT_EQ(wnd.GetScrollPos(SB_VERT), 3);
  wnd.ShowScrollBar(SB_VERT, FALSE);
  EXPECT_FALSE(wnd.GetStyle() & WS_VSCROLL);
  CRect client;
  wnd.GetClientRect(&client);
  // The full 200 of the window: a hidden bar gives its width back to the client area.
  EXPECT_EQ(client.Width(), 200);
  wnd.DestroyWindow();
}

}  // namespace
