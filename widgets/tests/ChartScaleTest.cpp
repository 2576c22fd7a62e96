// Chart scales, labels, palette, titles and the table data source.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/table/Table.h"
#include "widgets/chart/ChartAxis.h"
#include "widgets/chart/ChartColors.h"
#include "widgets/chart/ChartData.h"
#include "widgets/chart/Title.h"
#include "widgets/draw/GDIResource.h"
#include "widgets/tests/DrawTestSupport.h"

namespace {

// Checks the numbers and texts behind a chart before any plot is laid out. Value ranges go through
// the axis, which turns them into a bottom, a top, a step and a tick count; tick labels and their
// decimals follow from that step. Unusable ranges must end in a single tick with step 0. The
// palette and the titles are judged by pixels in small bitmaps, the title widths being measured in
// the same font they are drawn with. The last test fills a table and reads it back through the
// data source and the series axis on top of it.
TEST(ValueAxisTest, CalcScaleChoosesNiceTicks) {
  // The ticks include both ends, so their count is (top - bottom) / step + 1: for 200 to 230 that
  // is 45 / 5 + 1 = 10. The zero tick counts steps up from the bottom, as in 40 / 5 = 8 for -40 to
  // -10, and is 0 when the scale starts at or above zero. Limits given in reverse order yield the
  // same scale, and two equal limits of 5 are scaled from 0.
  const struct {
    double a, b;
    double bottom, top, step;
    int ticks, zeroTick;
  } cases[] = {
      {0, 87, 0, 90, 10, 10, 0},      {87, 0, 0, 90, 10, 10, 0},     {0, 99, 0, 100, 20, 6, 0},
      {100, 300, 0, 300, 50, 7, 0},   {200, 230, 185, 230, 5, 10, 0}, {-20, 35, -20, 40, 10, 7, 2},
      {-40, -10, -40, 0, 5, 9, 8},    {5, 5, 0, 5, 1, 6, 0},          {0, 0, 0, 0, 0, 1, 0},
  };
  for (const auto& c : cases) {
    ValueAxis axis;
    axis.CalcScale(c.a, c.b);
    SCOPED_TRACE(testing::Message() << c.a << " to " << c.b);
    EXPECT_DOUBLE_EQ(axis.GetScaleBottom(), c.bottom);
    EXPECT_DOUBLE_EQ(axis.GetScaleTop(), c.top);
    EXPECT_DOUBLE_EQ(axis.GetTickStep(), c.step);
    EXPECT_EQ(axis.GetTickLabelCount(), c.ticks);
    EXPECT_EQ(axis.GetZeroTick(), c.zeroTick);
  }
}

TEST(ValueAxisTest, ALinkedAxisSharesTheTickRows) {
  ValueAxis left;
  left.CalcScale(0, 99);  // 6 ticks
  ValueAxis right;
  // The link is set before the right axis is scaled, and the left axis already has its ticks,
  // because the right one takes over their count instead of choosing its own step.
  right.SetLinkedAxis(&left);
  right.CalcScale(0, 87);
  EXPECT_EQ(right.GetTickLabelCount(), 6);
  // The six shared rows leave five intervals, so the step is 87 / 5 = 17.4. It is not rounded to a
  // nice number, and the top stays at 87.
  EXPECT_NEAR(right.GetTickStep(), 17.4, 1e-9);
  EXPECT_DOUBLE_EQ(right.GetScaleBottom(), 0);
  EXPECT_NEAR(right.GetScaleTop(), 87, 1e-9);
  EXPECT_EQ(right.GetMultiplier(), 0);
}

TEST(ValueAxisTest, DecimalsFollowTheStepAndLabelsUseThem) {
  const struct {
    double a, b;
    int decimals;
    const char16_t* second;
  } cases[] = {{0, 1, 1, u"0.2"}, {0, 0.3, 2, u"0.05"}, {0, 87, 0, u"10"}};
  for (const auto& c : cases) {
    ValueAxis axis;
    axis.CalcScale(c.a, c.b);
    EXPECT_EQ(axis.GetDecimals(), c.decimals) << c.b;
    // Label 1 is one step above the bottom. All these scales start at 0, so it shows the step
    // itself: 0.2 for 0 to 1, 0.05 for 0 to 0.3.
    EXPECT_EQ(axis.GetTickLabel(1), CString(c.second)) << c.b;
  }
  ValueAxis percent;
  percent.CalcScale(0, 1);
  // The factor changes only the text: 0.2 x 100 is written as 20.0, still with the one decimal
  // that the step of 0.2 asked for.
  percent.SetLabelFactor(100);
  EXPECT_EQ(percent.GetTickLabel(1), CString(u"20.0"));
}

TEST(ValueAxisTest, ValuesWithoutARangeGetTheDegenerateScale) {
  // The no-value double, NaN and infinity once made the step search loop on
  // an infinite or NaN range.
  constexpr double kNoValue = -1.7976931348623157e308;
  // Each limit of the first pair is finite, but their difference overflows to infinity, so
  // checking the two limits alone would not catch it.
  const struct {
    const char* name;
    double a, b;
  } cases[] = {{"no-value and max", kNoValue, 1.7976931348623157e308},
               {"NaN", std::nan(""), 5},
               {"infinity", 0, std::numeric_limits<double>::infinity()}};
  for (const auto& c : cases) {
    ValueAxis axis;
    axis.CalcScale(c.a, c.b);
    EXPECT_EQ(axis.GetTickLabelCount(), 1) << c.name;
    EXPECT_EQ(axis.GetTickStep(), 0) << c.name;
  }
  ValueAxis axis;
  axis.CalcScale(0, 100);
  // 1e300 x 1e300 is beyond the range of a double, so the product is infinite and has no integer
  // pixel.
  axis.SetPixelsPerValue(1e300);
  EXPECT_EQ(axis.DataToScreen(1e300), 0);  // no pixel for it
  EXPECT_EQ(axis.DataToScreen(std::nan("")), 0);
}

TEST(ChartColorsTest, PaletteAndOutOfRangeIndexes) {
  EXPECT_EQ(ChartColors::Color(1), RGB(153, 51, 0));
  EXPECT_EQ(ChartColors::Color(40), RGB(167, 226, 255));
  EXPECT_EQ(ChartColors::Color(55), RGB(187, 204, 238));
  // Valid indexes run from 0 to 55. One past the end and a negative index both give black instead
  // of reading outside the palette.
  EXPECT_EQ(ChartColors::Color(56), RGB(0, 0, 0));
  EXPECT_EQ(ChartColors::Color(-1), RGB(0, 0, 0));
  MemoryBitmap sheet(170, 130, RGB(255, 255, 255));
  ChartColors::Draw(drawtest::Cdc(sheet), CRect(0, 0, 170, 130));
  EXPECT_EQ(sheet.At(0, 0), RGB(212, 208, 200));
  // Swatches start 8 pixels in and repeat every 18. An offset of 3 hits a swatch's frame, an
  // offset of 9 its inside.
  EXPECT_EQ(sheet.At(8 + 3, 8 + 3), RGB(128, 128, 128));        // frame of swatch 0
  EXPECT_EQ(sheet.At(8 + 18 + 9, 8 + 9), ChartColors::Color(1));  // inside swatch 1
  // One row down is colour 8, so a row holds eight swatches.
  EXPECT_EQ(sheet.At(8 + 9, 8 + 18 + 9), ChartColors::Color(8));  // second row
}

// Where a title leaves ink: its left end, its middle, its right end.
struct Ink {
  bool left, centre, right;
};

int TextWidth(const CString& text) {
  // The bitmap is only there to supply a device context; measuring draws nothing, so one pixel is
  // enough.
  MemoryBitmap bmp(1, 1, RGB(255, 255, 255));
  CDC* dc = drawtest::Cdc(bmp);
  // The font DrawTitle selects too. With another one the widths worked out in the test would not
  // match the drawn text.
  dc->SelectObject(GDIResource::Font());
  return dc->GetTextExtent(text).cx;
}

Ink DrawTitle(const Title& title, int width) {
  MemoryBitmap bmp(width, 20, RGB(255, 255, 255));
  CDC* dc = drawtest::Cdc(bmp);
  dc->SelectObject(GDIResource::Font());
  title.Draw(dc, CRect(0, 0, width, 20), Title::kNoColor, 0, nullptr, Title::kNoColor, nullptr, Title::kNoColor,
             nullptr, Title::kNoColor);
  // Looks for a non-white pixel in the columns from `from` up to but not including `to`, over the
  // full 20 rows. Narrow strips at both ends and in the middle tell which of the three texts was
  // drawn.
  const auto inkIn = [&](int from, int to) {
    for (int x = from; x < to; ++x)
      for (int y = 0; y < 20; ++y)
        if (bmp.At(x, y) != RGB(255, 255, 255)) return true;
    return false;
  };
  return {inkIn(0, 4), inkIn(width / 2 - 2, width / 2 + 2), inkIn(width - 4, width)};
}

TEST(TitleTest, TheCentreWinsAndSideTextsThatWouldOverlapItAreLeftOut) {
  const CString left = u"LLLLLL", right = u"RR", centre = u"CCCCCCCCCC";
  const Title all(left, right, centre);
  const int l = TextWidth(left), c = TextWidth(centre);
  // The second case leaves l - 1 pixels on each side of the centre text. The right text has to be
  // narrower than that, or it would be dropped together with the left one.
  ASSERT_LT(TextWidth(right), l - 1);
  const struct {
    const char* name;
    int width;
    Ink ink;
  } cases[] = {
      {"room for all", c + 2 * l + 10, {true, true, true}},
      // The centre leaves one pixel less than the left text's width on each
      // side; the shorter right text still fits beside it.
      {"left left out", c + 2 * l - 2, {false, true, true}},
  };
  for (const auto& k : cases) {
    const Ink ink = DrawTitle(all, k.width);
    EXPECT_EQ(ink.left, k.ink.left) << k.name;
    EXPECT_EQ(ink.centre, k.ink.centre) << k.name;
    EXPECT_EQ(ink.right, k.ink.right) << k.name;
  }
  Title leftFirst(all);
  // With the left text placed first, the roles turn round at the same width: the centre would
  // begin at l - 1, one pixel inside the left text, so now the centre is dropped.
  leftFirst.SetDrawOrder(Title::TITLE_LEFT, Title::TITLE_RIGHT, Title::TITLE_CENTER);
  const Ink ink = DrawTitle(leftFirst, c + 2 * l - 2);
  EXPECT_TRUE(ink.left);
  EXPECT_FALSE(ink.centre);
}

TEST(ChartDataTableTest, ReadsItemsAndSeriesAndTheirLimits) {
  Qn::Core::Table table;
  table.AddCol(Qn::Core::dtype_val_string, false);
  table.AddCol(Qn::Core::dtype_double, false);
  table.AddCol(Qn::Core::dtype_double, false);
  table.AddCol(Qn::Core::dtype_int4, false);
  table.AddRow(3);
  const double first[] = {5, -2, 7}, second[] = {1, 9, 3};
  for (uint32_t r = 0; r < 3; ++r) {
    table.SetCell(0, r, CString(u"Fund with a long name ") + CString(static_cast<char16_t>(u'A' + r)));
    table.SetCell(1, r, first[r]);
    table.SetCell(2, r, second[r]);
    table.SetCell(3, r, int32_t{100});
  }
  ChartData_Table data;
  EXPECT_EQ(data.GetDataCount(), 0);
  // Cleared first, so that the flag checked next comes from AssignTable.
  data.SetDataChanged(false);
  data.AssignTable(&table);
  EXPECT_TRUE(data.IsDataChanged());
  EXPECT_EQ(data.GetDataCount(), 3);
  // The leading text column names the items and is not a series. The other three count, the
  // integer one included, so series s is table column s + 1.
  EXPECT_EQ(data.GetSerialCount(), 3);
  double v = -1;
  data.GetDataValue(1, v, 1);
  EXPECT_EQ(v, 9);
  // The variable still holds 9 from the read before, so the 0 shows that the output is written
  // even when the column cannot be read as a double.
  data.GetDataValue(1, v, 2);  // not a double column
  EXPECT_EQ(v, 0);
  data.GetDataValue(3, v, 0);
  EXPECT_EQ(v, 0);
  // A series of -1 means all of them, and a last item of -1 means up to the end. Items past the
  // end are pulled back to the last row, so 9 to 9 reads row 2, which holds 7. A first item after
  // the last one is pulled back to it: 2 to 1 reads only row 1, which holds -2. The 100 in the
  // integer column does not enter the limits over all series.
  const struct {
    int series, first, last;
    double low, high;
  } limits[] = {{0, 0, -1, -2, 7}, {1, 1, 2, 3, 9}, {-1, 0, -1, -2, 9}, {0, 9, 9, 7, 7}, {0, 2, 1, -2, -2}};
  for (const auto& l : limits) {
    double low, high;
    data.GetDataLimits(low, high, l.series, l.first, l.last);
    EXPECT_EQ(low, l.low) << l.series << " " << l.first << "-" << l.last;
    EXPECT_EQ(high, l.high) << l.series << " " << l.first << "-" << l.last;
  }
  SeriesAxis axis;
  axis.SetData(&data);
  axis.SetFirstItem(1);
  // Labels count from the first visible item, so label 0 belongs to row 1. Its text is cut to 12
  // characters, the trailing space included.
  EXPECT_EQ(axis.GetTickLabel(0), CString(u"Fund with a "));
  // Label 2 would be row 3, one past the end, and comes back empty.
  EXPECT_EQ(axis.GetTickLabel(2), CString());
  EXPECT_EQ(axis.GetAxisPosition(), 8);
  EXPECT_EQ(axis.GetAxisType(), 1);
}

}  // namespace
