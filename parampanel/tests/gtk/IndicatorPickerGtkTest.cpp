// End to end on an X display: a host window shows the indicator picker over
// a small catalogue beside an IndGrid that takes its drops. Through the X
// server a person double-clicks an indicator, drags another onto the grid's
// header, and types an indicator's pinyin initials into the search edit,
// whose quick-find pop-up selects it in the tree.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "driver/tests/EngineHome.h"
#include "formula/sample/IndSample.h"
#include "formula/table/IndSampleTable.h"
#include "parampanel/grid/IndGrid.h"
#include "parampanel/picker/IndicatorTreeCtrlPanel.h"
#include "parampanel/tests/CalcDemoFolders.h"
#include "parampanel/tests/IndicatorPickerFixture.h"
#include "parampanel/tests/gtk/ParamPageGtk.h"
#include "platform/gtk/GtkBackend.h"
#include "platform/gui/backend/Backend.h"
#include "services/CalcConfigFiles.h"

namespace {

using namespace gtktest;
using pickertest::ItemNamed;
using Notices = std::vector<pickertest::IndicatorRecorder::Notice>;

const bool g_indicatorPickerGtkSelected =
    (setenv("QN_BACKEND", "gtk", 1), setenv("GDK_CORE_DEVICE_EVENTS", "1", 1), RegisterGtkBackend(), true);

// Pumps as the program's loop does for a while.
void PickerPumpFor(std::chrono::milliseconds span) {
  const auto until = std::chrono::steady_clock::now() + span;
  ParamPagePumpUntil([&] { return std::chrono::steady_clock::now() >= until; });
}

class IndicatorPickerGtkTest : public ::testing::Test {
 protected:
  // Over the demo folders, the small catalogue in place of the demo one,
  // before the process's dictionary is first read.
  void SetUp() override {
    ASSERT_TRUE(Qn::Services::WriteIndicatorCatalogue(
        std::filesystem::path(EngineHome().Linux("")) / Qn::Services::kCalcFundFolder, pickertest::SmallCatalogue()));
  }
};

struct GridWithHeader : IndGrid {
  using IndGrid::_GetColHeaderRect;
};

TEST_F(IndicatorPickerGtkTest, DoubleClickDragAndQuickFindDeliverIndicators) {
  ASSERT_STREQ(GetBackend().Name(), "gtk");
  pickertest::IndicatorRecorder host;
  ASSERT_TRUE(host.CreateEx(0, nullptr, u"选股", WS_POPUP | WS_VISIBLE, 0, 0, 900, 600, nullptr, nullptr));
  IndicatorTreeCtrlPanel panel;
  ASSERT_TRUE(panel.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 240, 600), &host,
                           4100));
  GridWithHeader grid;
  ASSERT_TRUE(grid.Create(nullptr, u"", WS_CHILD | WS_VISIBLE, CRect(260, 10, 890, 590), &host, 100));
  IndSampleTable table;
  for (int col = 0; col < 2; ++col) {
    table.AppendCol(kTypeReal, uintptr_t{0});
    table.SetColTitle(col, col ? u"近一年收益" : u"规模");
  }
  const auto sample = std::make_unique<IndSample>(1000, u"000001", u"基金甲");
  table.AppendRow(1);
  table.SetRowData(0, reinterpret_cast<uintptr_t>(sample.get()));
  grid.AssignTable(&table);
  DropTargetInfo target;
  target.m_notifyWnd = host.m_hWnd;
  target.m_dropWnds = {grid.m_hWnd};
  panel.SetDropTarget(&target);
  IndicatorTreeCtrl& tree = panel.GetTreeCtrl();
  pickertest::ExpandAll(tree);
  host.UpdateWindow();
  ASSERT_TRUE(ParamPagePumpUntil([&] { return ScreenInk(CRect(0, 0, 240, 600)) > 500; })) << "the panel drew";

  // A double-click on an indicator adds it to the grid.
  const CPoint sharpe = pickertest::OnLabel(tree, ItemNamed(tree, "夏普比率"), 8);
  DoubleClickOnServer(sharpe.x, sharpe.y);
  ASSERT_TRUE(ParamPagePumpUntil([&] { return !host.notices.empty(); }));
  EXPECT_EQ(host.notices, (Notices{{WM_INDICATOR_CHOSEN, grid.m_hWnd, 102}}));
  host.notices.clear();

  // A drag of another one onto the grid's header drops it there, shown by
  // the drop mark at the column's left edge. A release over the mark itself
  // (one pixel right of that edge) lands on the grid too.
  CRect header;
  ASSERT_TRUE(grid._GetColHeaderRect(1, header));
  CPoint onGrid = header.CenterPoint();
  CPoint onMark(header.left + 1, header.CenterPoint().y);
  grid.ClientToScreen(&onGrid);
  grid.ClientToScreen(&onMark);
  const HWND mark = ::GetDlgItem(grid.m_hWnd, IndGrid::kPosWndId);
  const auto dragOnto = [&](const char* name, CPoint release) {
    const CPoint from = pickertest::OnLabel(tree, ItemNamed(tree, name), 6);
    PointerOnServer(from.x, from.y, kPress);
    ASSERT_TRUE(ParamPagePumpUntil([&] { return tree.GetSelectedItem() == ItemNamed(tree, name); }));
    // The toolkit gives only the latest of quick moves: the first stays on the
    // tree and is waited for, as a hand moves.
    PointerOnServer(from.x + 12, from.y);
    ASSERT_TRUE(ParamPagePumpUntil([&] { return tree.IsDragging(); }));
    for (int step = 1; step <= 5; ++step) {
      PointerOnServer(from.x + 12 + (onGrid.x - from.x - 12) * step / 5, from.y + (onGrid.y - from.y) * step / 5);
      PickerPumpFor(std::chrono::milliseconds(60));
    }
    PointerOnServer(release.x, release.y);
    EXPECT_TRUE(ParamPagePumpUntil([&] {
      CRect placed;
      ::GetWindowRect(mark, &placed);
      return ::IsWindowVisible(mark) && placed.left == onMark.x - 3;
    })) << "the grid shows where the drop lands";
    PointerOnServer(release.x, release.y, kRelease);
    ASSERT_TRUE(ParamPagePumpUntil([&] { return !host.notices.empty(); }));
    EXPECT_FALSE(tree.IsDragging());
  };
  dragOnto("规模", onGrid);
  EXPECT_EQ(host.notices, (Notices{{WM_INDICATOR_CHOSEN, grid.m_hWnd, 103}}));
  host.notices.clear();
  dragOnto("夏普比率", onMark);
  EXPECT_EQ(host.notices, (Notices{{WM_INDICATOR_CHOSEN, grid.m_hWnd, 102}}));
  host.notices.clear();

  // Typed initials in the search edit: the pop-up finds the indicator and
  // the tree selects it.
  CRect edit;
  ::GetWindowRect(::GetDlgItem(panel.m_hWnd, IndicatorTreeCtrlPanel::kEditId), &edit);
  ClickOnServer(edit.CenterPoint().x, edit.CenterPoint().y);
  ASSERT_TRUE(ParamPagePumpUntil([&] { return ::GetWindowTextLength(::GetDlgItem(panel.m_hWnd, 4098)) == 0; }));
  for (KeySym key : {XK_z, XK_d, XK_h, XK_c}) {
    TypeOnServer({key});
    PickerPumpFor(std::chrono::milliseconds(60));
  }
  TypeOnServer({XK_Return});
  ASSERT_TRUE(ParamPagePumpUntil([&] { return tree.GetSelectedItem() == tree.FindNode(301); }))
      << "最大回撤 by its initials ZDHC";
  EXPECT_EQ(::GetFocus(), tree.m_hWnd);

  // Something of the picker is on the screen.
  host.UpdateWindow();
  EXPECT_GT(ScreenInk(CRect(0, 0, 240, 600)), 500);
  host.DestroyWindow();
}

}  // namespace
