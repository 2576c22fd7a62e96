// The asset distribution panel: legend entries and pie slices from the
// table, their shared colours, and the legend's height in the top area.
#include <gtest/gtest.h>

#include <vector>

#include "driver/tables/Table_Display.h"
#include "portfolio/windows/charts/CAssetDistributeWnd.h"
#include "widgets/chart/ChartColors.h"
#include "widgets/chart/ChartContainer.h"
#include "widgets/chart/ChartLegendObject.h"
#include "widgets/chart/PieChartObject.h"
#include "widgets/tests/DrawTestSupport.h"

namespace Qn::AM::UI::AssetDistributeWndTest {
namespace {

// The panel with its tree in reach.
class ProbeWnd : public CAssetDistributeWnd {
 public:
  ProbeWnd(int width, int height) {
    CreateEx(0, AfxRegisterWndClass(0), u"", WS_POPUP | WS_VISIBLE, 0, 0, width, height, nullptr, nullptr);
  }
  ~ProbeWnd() override { DestroyWindow(); }
  const std::vector<ChartLegendObject::Entry>& Entries() const { return m_legend->GetEntries(); }
  const std::vector<double>& Slices() const { return m_pie->GetFractions(); }
  int LegendHeight() const { return m_root->GetTopAreaWidth(); }
  CRect PieRect() const { return m_root->GetClientRect(); }
};

// Column 0 the class names, column 1 the values.
Qn::Core::Table AssetTable(const std::vector<double>& values) {
  static const char16_t* const kNames[] = {u"股票", u"基金", u"债券", u"现金", u"4", u"5",
                                           u"6",    u"7",    u"8",    u"9",    u"10"};
  Qn::Core::Table table;
  table.AddCol(Qn::Core::dtype_val_string, false);
  table.AddCol(Qn::Core::dtype_double, false);
  table.AddRow(static_cast<uint32_t>(values.size()));
  for (uint32_t r = 0; r < values.size(); ++r) {
    table.SetCell(0, r, CString(kNames[r]));
    table.SetCell(1, r, values[r]);
  }
  return table;
}

TEST(CAssetDistributeWndTest, RunsAsAChartWindowThatIsNotCreatedByName) {
  const CRuntimeClass* runtime = RUNTIME_CLASS(CAssetDistributeWnd);
  EXPECT_STREQ(runtime->m_lpszClassName, "CAssetDistributeWnd");
  EXPECT_EQ(runtime->m_pBaseClass, RUNTIME_CLASS(QnChartWnd));
  EXPECT_EQ(runtime->m_wSchema, 0xFFFFu);
  EXPECT_EQ(runtime->CreateObject(), nullptr);
}

TEST(CAssetDistributeWndTest, RowsBecomeEntriesAndSlicesOfTheSameColour) {
  ProbeWnd wnd(700, 300);
  Qn::Core::Table table = AssetTable({30, -10, 0, 20, 1, 1, 1, 1, 1, 1, 5});
  wnd.SetData(table);
  ASSERT_EQ(wnd.Entries().size(), 11u);
  EXPECT_EQ(wnd.Entries()[1].text, CString(u"基金"));
  EXPECT_EQ(wnd.Entries()[9].color, ChartColors::Color(49));
  EXPECT_EQ(wnd.Entries()[10].color, ChartColors::Color(40));
  ASSERT_EQ(wnd.Slices().size(), 11u);
  EXPECT_DOUBLE_EQ(wnd.Slices()[0], 30.0 / 71);
  EXPECT_DOUBLE_EQ(wnd.Slices()[1], 10.0 / 71);  // by its size
  // The legend sits above the pie, whose first slice covers the top middle.
  ASSERT_GT(wnd.LegendHeight(), 0);
  EXPECT_EQ(wnd.PieRect().top, wnd.LegendHeight());
  const CRect pie = wnd.PieRect();
  EXPECT_EQ(drawtest::PaintedPixel(wnd, pie.CenterPoint().x, pie.top + 15), ChartColors::Color(40));

  Qn::Core::Table empty = AssetTable({});
  wnd.SetData(empty);
  EXPECT_TRUE(wnd.Entries().empty());
  EXPECT_TRUE(wnd.Slices().empty());
  EXPECT_EQ(drawtest::PaintedPixel(wnd, pie.CenterPoint().x, pie.top + 15), drawtest::kPaper);
}

TEST(CAssetDistributeWndTest, ColumnsOfOtherTypesGiveEmptyTextsAndNoSlices) {
  ProbeWnd wnd(700, 300);
  Qn::Core::Table_Display table;
  table.AddCol(Qn::Core::dtype_int4, false);
  table.AddCol(Qn::Core::dtype_int4, false);
  table.AddRow(2);
  table.SetCell(0, 0, int32_t{7});
  table.SetCell(1, 0, int32_t{50});
  table.SetCell(1, 1, int32_t{50});
  wnd.SetData(table);
  ASSERT_EQ(wnd.Entries().size(), 2u);
  EXPECT_EQ(wnd.Entries()[0].text, CString());
  EXPECT_TRUE(wnd.Slices().empty());
}

TEST(CAssetDistributeWndTest, ALegendThatDoesNotFitTheHeightKeepsTheOldTopArea) {
  Qn::Core::Table table = AssetTable({1, 2});
  {
    ProbeWnd low(700, 5);  // lower than even an empty legend's 6 pixels
    low.SetData(table);
    EXPECT_EQ(low.LegendHeight(), 0);  // never fitted
  }
  ProbeWnd wnd(700, 300);
  wnd.SetData(table);
  const int fitted = wnd.LegendHeight();
  ASSERT_GT(fitted, 0);
  wnd.SetWindowPos(nullptr, 0, 0, 700, fitted, SWP_NOMOVE | SWP_NOZORDER);
  EXPECT_EQ(wnd.LegendHeight(), fitted);
  wnd.SetWindowPos(nullptr, 0, 0, 0, 200, SWP_NOMOVE | SWP_NOZORDER);  // no width: the layout stays
  EXPECT_EQ(wnd.LegendHeight(), fitted);
  // Too narrow for the entries: the legend is hidden and the pie takes all.
  wnd.SetWindowPos(nullptr, 0, 0, 60, 200, SWP_NOMOVE | SWP_NOZORDER);
  EXPECT_EQ(wnd.LegendHeight(), 0);
  EXPECT_EQ(wnd.PieRect(), CRect(0, 0, 60, 200));
}

}  // namespace
}  // namespace Qn::AM::UI::AssetDistributeWndTest
