// A screening run and an export in the running program on a real desktop,
// played as a user plays them: the screening frame from the fund menu, all
// funds checked in its sample picker, the unit NAV chosen in the indicator
// tree as a condition, its limit typed into the parameter dialog, the
// accumulated NAV dragged onto the grid as an output column, and the run
// sent to the stand-in's calculation service. The grid keeps exactly the
// funds whose latest unit NAV, as the data layer reads it from each fund's
// NAV file, lies above the limit (or that have none), and the count box
// names their number. The export frame then extracts both columns for all
// funds and writes a workbook holding each fund's row. CTest runs it under
// Xvfb with a window manager, and with none.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/ScreenerModule.h"
#include "app/VantorApp.h"
#include "app/tests/AppTestSupport.h"
#include "app/tests/desktop/DesktopProgram.h"
#include "app/tests/desktop/DesktopUser.h"
#include "core/table/DocumentOpener.h"
#include "core/tests/ExportDialogAnswer.h"
#include "core/tests/XlsxReader.h"
#include "data/records/FundRecords.h"
#include "data/securities/DataLayer.h"
#include "data/securities/Security.h"
#include "formula/indicator/IndicatorInfo.h"
#include "formula/indparam/Ind_Param.h"
#include "formula/sample/IndSample.h"
#include "formula/table/IndSampleTable.h"
#include "parampanel/grid/IndGrid.h"
#include "parampanel/param/ConditionListBox.h"
#include "parampanel/param/ConditionWnd.h"
#include "parampanel/param/DlgParamSet.h"
#include "parampanel/picker/IndicatorTreeCtrl.h"
#include "parampanel/picker/IndicatorTreeCtrlPanel.h"
#include "parampanel/picker/SampleTreeCtrlPanel.h"
#include "platform/base/TextConvert.h"
#include "platform/gtk/GtkThread.h"
#include "platform/gui/MessageQueue.h"
#include "platform/gui/ThreadData.h"
#include "platform/gui/Window.h"
#include "screener/calc/CalcToolbarWnd.h"
#include "screener/condition/ConditionSetWnd.h"
#include "screener/export/Calc_ExportWnd.h"
#include "screener/export/ExportToolbarWnd.h"
#include "screener/filter/Calc_FilterWnd.h"
#include "screener/filter/FilterToolbarWnd.h"
#include "screener/frames/CalcFrame.h"
#include "screener/frames/Calc_LeftWnd.h"
#include "screener/module/ScreenerResource.h"
#include "services/DemoCollections.h"
#include "services/DemoUniverse.h"
#include "widgets/trees/XHtmlTree.h"

namespace screeningdesktoptest {

using desktop::WaitFor;
using Qn::Screener::Calc_ExportWnd;
using Qn::Screener::Calc_FilterWnd;
using Qn::Screener::CalcFrame;
using Qn::Screener::CalcWndBase;

constexpr int kUnitNav = 1001;         // the condition: 单位净值
constexpr int kAccumulatedNav = 1002;  // the output column: 累计净值

// Runs fn on the program's thread, where its windows and data live, when the
// thread next looks for messages, and answers its result. Never while a
// message box holds that thread: a thread that never runs it ends by the
// test's time-out.
template <class Fn>
auto OnProgram(DWORD thread, Fn fn) -> decltype(fn()) {
  using Result = decltype(fn());
  auto promise = std::make_shared<std::promise<Result>>();
  std::future<Result> answer = promise->get_future();
  if (!::RunInThread(thread, [promise, fn]() mutable { promise->set_value(fn()); })) {
    ADD_FAILURE() << "the program's thread has gone";
    return Result{};
  }
  return answer.get();
}

// The centre of a window on the screen.
POINT CentreOf(HWND window) {
  RECT r{};
  ::GetWindowRect(window, &r);
  return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// A fund's latest NAV record from its NAV file, through the data layer; null without one.
const Qn::Data::FundNetValueData* LatestNavRecord(int32_t fundId) {
  Qn::Data::Security* fund = ::GetSecurity(fundId);
  const int count = fund ? fund->GetFundNetValueDataCount() : 0;
  return count > 0 ? fund->GetFundNetValueDataByIndex(count - 1) : nullptr;
}

// The table's column of an indicator; -1 for none.
int ColumnOf(const IndSampleTable& table, int indicatorId) {
  for (int col = 0; col < table.GetColCount(); ++col)
    if (const Ind_Param* set = table.GetColInd(col); set && set->indicator &&
                                                     static_cast<int>(set->indicator->GetId()) == indicatorId)
      return col;
  return -1;
}

// The message box on the screen (a toolkit dialog): its texts, the
// buttons' among them, and whether it has the keyboard; no texts while
// there is none.
struct SeenBox {
  std::vector<std::string> texts;
  bool active = false;
};

void CollectLabels(GtkWidget* widget, std::vector<std::string>& texts) {
  if (GTK_IS_LABEL(widget)) texts.push_back(gtk_label_get_label(GTK_LABEL(widget)));
  if (GTK_IS_CONTAINER(widget))
    gtk_container_forall(
        GTK_CONTAINER(widget),
        [](GtkWidget* child, gpointer data) { CollectLabels(child, *static_cast<std::vector<std::string>*>(data)); },
        &texts);
}

SeenBox ShownBox() {
  SeenBox seen;
  CallOnGtk([&] {
    GList* all = gtk_window_list_toplevels();
    for (GList* l = all; l; l = l->next)
      if (GTK_IS_DIALOG(l->data) && gtk_widget_get_visible(GTK_WIDGET(l->data))) {
        CollectLabels(GTK_WIDGET(l->data), seen.texts);
        seen.active = gtk_window_is_active(GTK_WINDOW(l->data));
      }
    g_list_free(all);
  });
  return seen;
}

bool Holds(const SeenBox& box, const std::string& text) {
  return std::find(box.texts.begin(), box.texts.end(), text) != box.texts.end();
}

// Closes a box that did not go with the user's key, so that the program goes on.
void CloseBoxes() {
  CallOnGtk([] {
    GList* all = gtk_window_list_toplevels();
    for (GList* l = all; l; l = l->next)
      if (GTK_IS_DIALOG(l->data) && gtk_widget_get_visible(GTK_WIDGET(l->data)))
        gtk_dialog_response(GTK_DIALOG(l->data), GTK_RESPONSE_DELETE_EVENT);
    g_list_free(all);
  });
}

// The workbooks the program opens, recorded instead of launched.
std::mutex g_openedLock;
std::vector<std::string> g_opened;

std::vector<std::string> Opened() {
  std::lock_guard<std::mutex> guard(g_openedLock);
  return g_opened;
}

class ScreeningDesktopTest : public apptest::AppTest {
 protected:
  void SetUp() override {
    apptest::AppTest::SetUp();
    WriteCalcFoldersWithoutTips();
    previousOpener = Qn::Core::SetDocumentOpener({[](const char*) { return true; },
                                                   [](const std::string& path, const char*) {
                                                     std::lock_guard<std::mutex> guard(g_openedLock);
                                                     g_opened.push_back(path);
                                                     return Qn::Core::OpenResult::Opened;
                                                   }});
    // The demo's funds as the stand-in files them in the collections that
    // "全部基金" holds: what checking it chooses.
    const Qn::Services::DemoUniverse universe = Qn::Services::MakeDemoUniverse(UniverseSize());
    std::map<int32_t, std::vector<int32_t>> members;
    for (const Qn::Services::DemoCollection& collection : Qn::Services::DemoCollectionSet(universe))
      members[collection.id] = collection.members;
    for (const int32_t category : members[SampleCategoryChooser::kAllFundsId])
      funds.insert(members[category].begin(), members[category].end());
    // The codes the workbook shows: the demo's without the market's suffix.
    for (const Qn::Services::DemoSecurity& security : universe.securities)
      if (funds.count(security.id)) fundOfCode[security.code.substr(0, security.code.find('.'))] = security.id;
    ASSERT_GT(funds.size(), 4u);
  }
  void TearDown() override {
    Qn::Core::SetDocumentOpener(previousOpener);
    for (const std::string& path : Opened()) std::filesystem::remove(path);
    apptest::AppTest::TearDown();
  }

  Qn::Core::DocumentOpener previousOpener{};
  std::set<int> funds;
  std::map<std::string, int> fundOfCode;
};

TEST_F(ScreeningDesktopTest, AUserScreensTheDemoFundsByUnitNavAndExportsThem) {
  Qn::App::VantorApp app;
  ASSERT_TRUE(desktop::StartWithTypedLogon(app));
  Qn::App::MainFrame* frame = app.Frame();
  ASSERT_NE(frame, nullptr);
  const HWND frameWindow = frame->m_hWnd;
  const DWORD program = ::GetCurrentThreadId();
  const auto onProgram = [program](auto fn) { return OnProgram(program, fn); };

  // Opens a frame of the module from the fund menu; its frame object, null on failure.
  const auto open = [&](UINT command) -> CalcFrame* {
    if (!desktop::ChooseFromMenu(*frame, command)) return nullptr;
    Qn::App::ChildFrame* child = nullptr;
    if (!WaitFor([&] { return onProgram([&] { return (child = frame->FindChild(command)) && child->View(); }); },
                 20)) {
      ADD_FAILURE() << "no frame opened for " << command;
      return nullptr;
    }
    return onProgram([&] { return dynamic_cast<CalcFrame*>(CWnd::FromHandlePermanent(child->View())); });
  };
  // Checks "全部基金" in the frame's sample picker by a click on its box, and
  // waits for the work window to hold a row for each fund.
  const auto chooseAllFunds = [&](CalcFrame& calc, CalcWndBase& work) {
    CXHtmlTree& tree = calc.GetLeftWnd().SamplePanel().Chooser().Tree();
    const std::optional<POINT> box = onProgram([&]() -> std::optional<POINT> {
      for (HTREEITEM item = tree.GetRootItem(); item; item = tree.GetNextItem(item))
        if (static_cast<int32_t>(tree.GetItemData(item)) == SampleCategoryChooser::kAllFundsId) {
          tree.EnsureVisible(item);
          CRect label;
          tree.CTreeCtrl::GetItemRect(item, &label, TRUE);
          POINT point{label.left - 8, label.CenterPoint().y};
          ::ClientToScreen(tree.m_hWnd, &point);
          return point;
        }
      return std::nullopt;
    });
    ASSERT_TRUE(box) << "no item for all funds";
    desktop::ClickAt(box->x, box->y);
    std::vector<int> rows;
    EXPECT_TRUE(WaitFor(
        [&] {
          rows = onProgram([&] { return work.GetTable().GetShownSampleIds(); });
          return rows.size() >= funds.size();
        },
        30))
        << "the work window holds " << rows.size() << " rows";
    EXPECT_EQ(std::set<int>(rows.begin(), rows.end()), funds);
  };
  // The centre of an indicator's item in the frame's indicator tree, scrolled
  // into view with a few rows below it: a press on a row cut by the tree's
  // edge scrolls it whole, away from under the pointer.
  const auto indicatorItem = [&](CalcFrame& calc, int id) {
    IndicatorTreeCtrl& tree = calc.GetLeftWnd().IndicatorPanel().GetTreeCtrl();
    return onProgram([&]() -> std::optional<POINT> {
      const HTREEITEM item = tree.FindNode(id);
      if (!item) return std::nullopt;
      tree.EnsureVisible(item);
      HTREEITEM below = item;
      for (int row = 0; row < 3 && (below = tree.GetNextItem(below, TVGN_NEXTVISIBLE)); ++row) tree.EnsureVisible(below);
      tree.EnsureVisible(item);
      CRect label;
      tree.GetItemRect(item, &label, TRUE);
      POINT point = label.CenterPoint();
      ::ClientToScreen(tree.m_hWnd, &point);
      return point;
    });
  };
  // Chooses an indicator as the tree offers it: a click selects its item,
  // and Enter adds the selection to the work window's first drop window.
  const auto chooseIndicator = [&](CalcFrame& calc, POINT item) {
    const HWND tree = calc.GetLeftWnd().IndicatorPanel().GetTreeCtrl().m_hWnd;
    desktop::ClickAt(item.x, item.y);
    EXPECT_TRUE(WaitFor([&] { return onProgram([&] { return ::GetFocus() == tree; }); }, 10)) << "the tree has no focus";
    desktop::Keys("Return");
  };
  const auto clickButton = [&](Qn::Screener::CalcToolbarWnd& bar, UINT command) {
    const HWND button = onProgram([&] {
      CWnd* found = bar.Button(command);
      return found && found->IsWindowEnabled() ? found->m_hWnd : HWND{};
    });
    ASSERT_NE(button, nullptr) << "no enabled button " << command;
    const POINT centre = CentreOf(button);
    desktop::ClickAt(centre.x, centre.y);
  };

  // Every fund's latest NAVs as the data layer reads them.
  std::map<int, std::optional<double>> unitNavs, accumulatedNavs;

  const auto screen = [&] {
    CalcFrame* calc = open(Qn::App::kScreenerFilterCommand);
    ASSERT_NE(calc, nullptr);
    auto* filter = onProgram([&] { return dynamic_cast<Calc_FilterWnd*>(&calc->GetWorkWnd()); });
    ASSERT_NE(filter, nullptr);
    chooseAllFunds(*calc, *filter);
    if (testing::Test::HasFailure()) return;
    onProgram([&] {
      for (const int fund : funds) {
        unitNavs[fund] = accumulatedNavs[fund] = std::nullopt;
        if (const Qn::Data::FundNetValueData* last = LatestNavRecord(fund)) {
          // Copied out: the packed record's doubles are not aligned.
          const double unit = last->unitNav, accumulated = last->secondFigure;
          unitNavs[fund] = unit;
          accumulatedNavs[fund] = accumulated;
        }
      }
      return true;
    });

    // The limit lies halfway in the widest gap between the middle NAVs, so
    // that some funds pass and some do not whatever the rounding.
    std::vector<double> navs;
    for (const auto& [fund, nav] : unitNavs)
      if (nav) navs.push_back(*nav);
    std::sort(navs.begin(), navs.end());
    ASSERT_GE(navs.size(), 4u);
    size_t gap = navs.size() / 4;
    for (size_t i = navs.size() / 4; i + 1 < navs.size() * 3 / 4; ++i)
      if (navs[i + 1] - navs[i] > navs[gap + 1] - navs[gap]) gap = i;
    ASSERT_GT(navs[gap + 1] - navs[gap], 2e-4) << "no gap between the middle NAVs";
    char limitText[32];
    std::snprintf(limitText, sizeof limitText, "%.4f", (navs[gap] + navs[gap + 1]) / 2);
    const double limit = std::stod(limitText);

    // The condition: the unit NAV chosen in the indicator tree, which adds to the condition list.
    const std::optional<POINT> unitItem = indicatorItem(*calc, kUnitNav);
    ASSERT_TRUE(unitItem) << "no unit NAV in the tree";
    chooseIndicator(*calc, *unitItem);
    ASSERT_TRUE(WaitFor(
        [&] {
          return onProgram([&] {
            const int col = ColumnOf(filter->GetTable(), kUnitNav);
            return col >= 0 && filter->GetTable().GetColInd(col)->isVariable &&
                   filter->GetConditionSet().ConditionList().GetCount() == 1;
          });
        },
        20))
        << "no condition was added";

    // Its limit, typed into the parameter dialog of "修改参数", which opens on the new condition.
    clickButton(filter->GetToolbar(), Qn::Screener::CMD_SCREENER_MODIFY_PARAMS);
    HWND dialog = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (dialog = desktop::ShownTitled(u"参数设置")) != nullptr; }, 20))
        << "no parameter dialog";
    HWND valueEdit = nullptr;
    ASSERT_TRUE(WaitFor(
        [&] {
          valueEdit = onProgram([&] {
            struct Search {
              HWND edit = nullptr;
            } search;
            ::EnumChildWindows(
                dialog,
                [](HWND child, LPARAM data) -> BOOL {
                  if (dynamic_cast<ConditionWnd*>(CWnd::FromHandlePermanent(child)) && ::IsWindowVisible(child))
                    reinterpret_cast<Search*>(data)->edit = ::GetDlgItem(child, ConditionWnd::kValueEditId);
                  return TRUE;
                },
                reinterpret_cast<LPARAM>(&search));
            return search.edit && ::IsWindowVisible(search.edit) ? search.edit : HWND{};
          });
          return valueEdit != nullptr;
        },
        20))
        << "the dialog shows no condition";
    const POINT edit = CentreOf(valueEdit);
    desktop::ClickAt(edit.x, edit.y);
    desktop::Keys("End shift+Home");
    desktop::Type(limitText);
    EXPECT_TRUE(WaitFor([&] { return ToUtf8(GetWindowTextString(valueEdit).GetString()) == limitText; }, 10))
        << "the edit shows \"" << ToUtf8(GetWindowTextString(valueEdit).GetString()) << "\"";
    const POINT ok = CentreOf(::GetDlgItem(dialog, DlgParamSet::kApplyId));  // "确定" in the modal dialog
    desktop::ClickAt(ok.x, ok.y);
    ASSERT_TRUE(WaitFor([&] { return !::IsWindow(dialog); }, 20)) << "the dialog stayed";
    const auto [op, limits] = onProgram([&] {
      const Ind_Param* set = filter->GetTable().GetColInd(ColumnOf(filter->GetTable(), kUnitNav));
      return std::pair<int, std::string>(set->compOp, ToUtf8(set->limits.GetString()));
    });
    EXPECT_EQ(op, 16) << "大于";
    EXPECT_EQ(std::stod(limits.empty() ? "0" : limits), limit) << limits;

    // The output column: the accumulated NAV dragged onto the grid, right of its columns.
    const std::optional<POINT> accumulatedItem = indicatorItem(*calc, kAccumulatedNav);
    ASSERT_TRUE(accumulatedItem) << "no accumulated NAV in the tree";
    RECT grid{};
    ::GetWindowRect(filter->GetGrid().m_hWnd, &grid);
    // A hand waits for the press to take the item and for the drag to begin
    // before it moves on: the whole drag sent at once reached a busy program
    // as a press, the latest move and a release, and no drag began.
    IndicatorTreeCtrl& tree = calc->GetLeftWnd().IndicatorPanel().GetTreeCtrl();
    const POINT from = *accumulatedItem;
    const POINT to{grid.right - 40, (grid.top + grid.bottom) / 2};
    desktop::PressAt(from.x, from.y);
    ASSERT_TRUE(WaitFor(
        [&] { return onProgram([&] { return tree.GetSelectedItem() == tree.FindNode(kAccumulatedNav); }); }, 10))
        << "the press took no item";
    desktop::MoveTo(from.x + 12, from.y);
    ASSERT_TRUE(WaitFor([&] { return onProgram([&] { return tree.IsDragging(); }); }, 10)) << "no drag began";
    constexpr int kSteps = 12;
    for (int step = 1; step <= kSteps; ++step)
      desktop::MoveTo(from.x + 12 + (to.x - from.x - 12) * step / kSteps, from.y + (to.y - from.y) * step / kSteps);
    desktop::ReleaseAt(to.x, to.y);
    ASSERT_TRUE(WaitFor(
        [&] {
          return onProgram([&] {
            const int col = ColumnOf(filter->GetTable(), kAccumulatedNav);
            return col >= 0 && filter->GetTable().GetColInd(col)->compOp == 0 &&
                   filter->GetTable().GetColCount() == 2;
          });
        },
        20))
        << "no output column was added";

    // The run; the stand-in's values screen the funds, and a box counts them.
    std::set<int> expected;
    for (const auto& [fund, nav] : unitNavs)
      if (!nav || *nav > limit) expected.insert(fund);  // a fund without a value stays
    ASSERT_GT(expected.size(), 0u);
    ASSERT_LT(expected.size(), funds.size());
    clickButton(filter->GetToolbar(), Qn::Screener::CMD_SCREENER_CALC);
    const std::string count = "满足条件的样本: " + std::to_string(expected.size()) + " 只.";
    SeenBox box;
    EXPECT_TRUE(WaitFor([&] { return !(box = ShownBox()).texts.empty() && box.active; }, 60))
        << "no count box has the keyboard";
    EXPECT_TRUE(Holds(box, count)) << "the box says " << testing::PrintToString(box.texts);
    desktop::Keys("Return");
    if (!WaitFor([&] { return ShownBox().texts.empty(); }, 10)) {
      ADD_FAILURE() << "the box stayed after Return";
      CloseBoxes();
    }
    const std::vector<int> kept = onProgram([&] { return filter->GetTable().GetShownSampleIds(); });
    EXPECT_EQ(std::set<int>(kept.begin(), kept.end()), expected);
    EXPECT_EQ(kept.size(), expected.size());
  };

  const auto exportBoth = [&] {
    CalcFrame* calc = open(Qn::App::kScreenerExportCommand);
    ASSERT_NE(calc, nullptr);
    auto* exporter = onProgram([&] { return dynamic_cast<Calc_ExportWnd*>(&calc->GetWorkWnd()); });
    ASSERT_NE(exporter, nullptr);
    chooseAllFunds(*calc, *exporter);
    // Both columns chosen in the tree, in order: the export window's first drop window is its grid.
    for (const int id : {kUnitNav, kAccumulatedNav}) {
      const std::optional<POINT> item = indicatorItem(*calc, id);
      ASSERT_TRUE(item) << "no indicator " << id;
      chooseIndicator(*calc, *item);
      ASSERT_TRUE(WaitFor([&] { return onProgram([&] { return ColumnOf(exporter->GetTable(), id) >= 0; }); }, 20))
          << "indicator " << id << " was not added";
    }
    clickButton(exporter->GetToolbar(), Qn::Screener::CMD_EXPORT_CALC);
    ASSERT_TRUE(WaitFor(
        [&] {
          return onProgram([&] { return !exporter->IsBusy() && !exporter->GetTable().IsTableInvalid(); });
        },
        60))
        << "the values did not arrive";
    // The save dialog keeps its proposed name in the temporary folder.
    const FileDialogHook chooser = SetFileDialogHook(Qn::Core::SaveUnderTempFolder());
    clickButton(exporter->GetToolbar(), Qn::Screener::CMD_EXPORT_EXCEL);
    ASSERT_TRUE(WaitFor([&] { return !Opened().empty(); }, 30)) << "no workbook was written";
    SetFileDialogHook(chooser);

    // One row for each fund under the header: code, name, unit NAV, accumulated NAV.
    const auto cells = Qn::Core::test::ReadXlsxCells(Opened().back());
    ASSERT_FALSE(cells.empty()) << "the workbook cannot be read";
    std::set<int> rows;
    for (int row = 2; row <= static_cast<int>(funds.size()) + 1; ++row) {
      const auto cell = [&](char column) {
        const auto found = cells.find(column + std::to_string(row));
        return found == cells.end() ? std::string() : found->second.value;
      };
      SCOPED_TRACE("row " + std::to_string(row) + ", code " + cell('A'));
      const auto fund = fundOfCode.find(cell('A'));
      ASSERT_NE(fund, fundOfCode.end());
      rows.insert(fund->second);
      const std::optional<double> unit = unitNavs[fund->second], accumulated = accumulatedNavs[fund->second];
      if (unit)
        EXPECT_NEAR(std::stod(cell('C')), *unit, 5e-5);  // shown with four decimals
      else
        EXPECT_EQ(cell('C'), "");
      if (accumulated)
        EXPECT_NEAR(std::stod(cell('D')), *accumulated, 5e-5);
      else
        EXPECT_EQ(cell('D'), "");
    }
    EXPECT_EQ(rows, funds);
    EXPECT_EQ(cells.count("A" + std::to_string(funds.size() + 2)), 0u) << "a row too many";
  };

  const auto play = [&] {
    EXPECT_TRUE(WaitFor([&] { return desktop::TakesKeys(frameWindow, ToUtf8(Qn::App::MainFrame::kTitle)); }, 20));
    screen();
    if (!testing::Test::HasFatalFailure()) exportBoth();
  };
  desktop::RunAsUser(app, play);
}

}  // namespace screeningdesktoptest
