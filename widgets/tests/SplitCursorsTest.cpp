// The splitters' own cursors: registered by id, drawn for their direction,
// and taken by the simple splitter's window class.
#include <gtest/gtest.h>

#include "LayoutTestSupport.h"
#include "platform/gui/Cursor.h"
#include "platform/gui/Resource.h"
#include "platform/mfc/CDC.h"
#include "widgets/layout/SimpleSplitter.h"
#include "widgets/layout/SplitCursors.h"

namespace {

using Qn::UI::LayoutResourceHandle;

// Whether the cursor's AND mask keeps the screen (1) at x, y.
bool Transparent(HCURSOR cursor, int x, int y) {
  ICONINFO info{};
  EXPECT_TRUE(GetIconInfo(cursor, &info));
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  HGDIOBJ old = ::SelectObject(dc.m_hDC, info.hbmMask);
  const bool keep = dc.GetPixel(x, y) == RGB(255, 255, 255);
  ::SelectObject(dc.m_hDC, old);
  ::DeleteObject(info.hbmMask);
  return keep;
}

TEST(SplitCursorsTest, EachCursorIsDrawnForItsDirection) {
  const HCURSOR sideBySide = ::LoadCursor(LayoutResourceHandle(), MAKEINTRESOURCE(Qn::UI::kCursorSideBySide));
  const HCURSOR stacked = ::LoadCursor(LayoutResourceHandle(), MAKEINTRESOURCE(Qn::UI::kCursorStacked));
  ASSERT_NE(sideBySide, nullptr);
  ASSERT_NE(stacked, nullptr);
  EXPECT_EQ(FindCursorModule(MAKEINTRESOURCE(Qn::UI::kCursorSideBySide)), LayoutResourceHandle());
  ICONINFO info{};
  ASSERT_TRUE(GetIconInfo(sideBySide, &info));
  EXPECT_EQ(info.xHotspot, 15u);
  EXPECT_EQ(info.yHotspot, 15u);
  ::DeleteObject(info.hbmMask);
  // A bar of the side-by-side cursor runs down, the stacked one's across.
  EXPECT_FALSE(Transparent(sideBySide, 13, 10));
  EXPECT_TRUE(Transparent(sideBySide, 10, 13));
  EXPECT_FALSE(Transparent(stacked, 10, 13));
  EXPECT_TRUE(Transparent(stacked, 13, 10));
  EXPECT_TRUE(Transparent(sideBySide, 0, 0));

  // The simple splitter's class carries its cursor.
  menutest::RecorderWnd parent(CRect(100, 100, 400, 300));
  CSimpleSplitter splitter(2, 1, 10, 4);
  splitter.Create(&parent, 1);
  EXPECT_EQ(reinterpret_cast<HCURSOR>(::GetClassLongPtr(splitter.m_hWnd, GCLP_HCURSOR)), sideBySide);
}

}  // namespace
