// The extreme-value callout: which side of the point its box goes, where its
// centre line lies, and that a small plot gets none.
#include "marketview/shared/ValueCallout.h"

#include <gtest/gtest.h>

#include "platform/gui/tests/MemoryBitmap.h"
#include "platform/mfc/CDC.h"
#include "widgets/tests/DrawTestSupport.h"

namespace {

using Qn::MarketView::DrawValueCallout;

constexpr COLORREF kCalloutPaper = RGB(40, 40, 40);
constexpr COLORREF kCalloutFrame = RGB(160, 0, 0);

TEST(ValueCalloutTest, BoxSideAndCentreLineByQuadrant) {
  const CRect plot(0, 0, 400, 200);
  const CString text(u"1.2345");
  const struct {
    const char* what;
    int x;
    int y;
    bool right;  // the box right of the point
    int centre;
  } rows[] = {
      {"upper left", 100, 50, true, 67},
      {"lower left", 100, 150, true, 133},
      {"upper right", 300, 50, false, 67},
      {"lower right", 300, 150, false, 133},
      {"on the centre lines: right and lower halves", 200, 100, false, 83},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    MemoryBitmap bmp(400, 200, kCalloutPaper);
    CDC* dc = drawtest::Cdc(bmp);
    const int width = dc->GetTextExtent(text).cx;
    DrawValueCallout(text, plot, dc, row.x, row.y);
    // The red frame of the box: 8 pixels above the centre line to 9 below it.
    const int boxLeft = row.right ? row.x + 34 : row.x - width - 44;
    const int boxRight = row.right ? row.x + width + 44 : row.x - 34;
    // Above and below the centre line, where the line to the box does not run.
    const auto red = [](COLORREF c) { return c == kCalloutFrame; };
    const RECT upper = drawtest::InkBoxWhere(bmp, RECT{boxLeft - 2, row.centre - 12, boxRight + 2, row.centre}, red);
    const RECT lower = drawtest::InkBoxWhere(bmp, RECT{boxLeft - 2, row.centre + 1, boxRight + 2, row.centre + 12}, red);
    EXPECT_EQ(upper.left, boxLeft);
    EXPECT_EQ(upper.right, boxRight);
    EXPECT_EQ(upper.top, row.centre - 8);
    EXPECT_EQ(lower.bottom, row.centre + 9);
    EXPECT_EQ(bmp.At(boxLeft + 1, row.centre - 7), RGB(0, 0, 0)) << "inset by 1 and filled black";
    // The line: the point, the elbow 17 across and 17 up or down, then on to the box.
    EXPECT_EQ(bmp.At(row.x, row.y), kCalloutFrame);
    const int elbow = row.right ? row.x + 17 : row.x - 17;
    EXPECT_EQ(bmp.At(elbow, row.centre), kCalloutFrame);
    EXPECT_EQ(bmp.At((elbow + (row.right ? boxLeft : boxRight)) / 2, row.centre), kCalloutFrame);
    EXPECT_NE(bmp.At(row.right ? row.x - 3 : row.x + 3, row.centre), kCalloutFrame) << "nothing on the other side";
  }
}

TEST(ValueCalloutTest, NothingWhenThePlotIsTooSmall) {
  const CString text(u"99.99%");
  MemoryBitmap probe(10, 10, kCalloutPaper);
  const int width = drawtest::Cdc(probe)->GetTextExtent(text).cx;
  const struct {
    const char* what;
    CRect plot;
    bool drawn;
  } rows[] = {
      {"half height 33", CRect(0, 0, 400, 67), false},
      {"half height 34", CRect(0, 0, 400, 68), true},
      {"half width below text + 44", CRect(0, 0, 2 * (width + 44) - 2, 200), false},
      {"half width text + 44", CRect(0, 0, 2 * (width + 44), 200), true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    MemoryBitmap bmp(400, 200, kCalloutPaper);
    DrawValueCallout(text, row.plot, drawtest::Cdc(bmp), 10, 10);
    const RECT ink = drawtest::InkBox(bmp, 400, 200, kCalloutPaper);
    EXPECT_EQ(ink.right > ink.left, row.drawn);
  }
}

}  // namespace
