// End to end on an X display: a host window runs the parameter dialog
// modally on three indicators of the demo catalogue; through the X server a
// person drags the first entry below the last, steps a parameter of it with
// its spin button and presses "确定"; the host's list then holds the new
// order and the new value. The parameter-UI designer, run the same way,
// takes a control kind by a double click, tests it and closes on its question.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "formula/indparam/IndEditArray.h"
#include "formula/indparam/Ind_Param.h"
#include "formula/tests/CalcFolderDictionaries.h"
#include "parampanel/designer/DlgUIGenerate.h"
#include "parampanel/drag/DragListBoxBase.h"
#include "parampanel/drag/FunctionListBox.h"
#include "parampanel/param/DlgParamSet.h"
#include "parampanel/param/ParamContainer.h"
#include "parampanel/param/ParamEditIntegerWithUpDown.h"
#include "parampanel/tests/CalcDemoFolders.h"
#include "parampanel/tests/gtk/ParamPageGtk.h"
#include "platform/gtk/GtkBackend.h"
#include "platform/gui/MessageBox.h"
#include "platform/gui/backend/Backend.h"
#include "widgets/tests/DialogTestSupport.h"
#include "widgets/tests/gtk/ModalDialogPerson.h"

namespace {

using namespace gtktest;
using dialogtest::WindowRect;

const bool g_paramSetDialogGtkSelected =
    (setenv("QN_BACKEND", "gtk", 1), setenv("GDK_CORE_DEVICE_EVENTS", "1", 1), RegisterGtkBackend(), true);

// The index of the page's first spin-button control among its first
// `count`; -1 for none.
int ParamSetGtkFirstSpin(const ParamContainer& page, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    const HWND control = ::GetDlgItem(page.m_hWnd, ParamContainer::kFirstControlId + static_cast<int>(i));
    if (dynamic_cast<ParamEditIntegerWithUpDown*>(CWnd::FromHandlePermanent(control))) return static_cast<int>(i);
  }
  return -1;
}

FunctionListBox& ParamSetGtkList(HWND dialog) {
  return *dynamic_cast<FunctionListBox*>(CWnd::FromHandle(::GetDlgItem(dialog, DlgParamSet::kFunctionListId)));
}

class ParamSetDialogGtkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetMessageBoxHook([](HWND, const CString&, const CString&, UINT) { return IDYES; });
  }
  void TearDown() override { SetMessageBoxHook(nullptr); }
};

TEST_F(ParamSetDialogGtkTest, ADragAndAnEditReachTheCallersListOnOk) {
  ASSERT_STREQ(GetBackend().Name(), "gtk");
  const FolderIndicators indicators;

  CWnd host;
  ASSERT_TRUE(host.CreateEx(0, nullptr, u"选股", WS_POPUP | WS_VISIBLE, 40, 40, 800, 600, nullptr, nullptr));

  // The first entry: an indicator whose page has a spin button (control
  // spinIndex); then two more indicators with a page.
  IndEditArray list;
  size_t spinIndex = 0;
  {
    ParamContainer probe;
    ASSERT_TRUE(probe.CreateEx(0, nullptr, u"", WS_CHILD | WS_CLIPCHILDREN, CRect(0, 0, 400, 400), &host, 4098));
    for (const auto& [id, indicator] : indicators.GetIndicators()) {
      auto set = std::make_unique<Ind_Param>(indicator.get());
      if (!probe.InitParamUI(set.get()) || set->paramValues.empty()) continue;
      const int spin = ParamSetGtkFirstSpin(probe, set->paramValues.size());
      probe.ClearParam();
      if (list.items.empty()) {
        if (spin < 0) continue;
        spinIndex = static_cast<size_t>(spin);
      }
      list.items.push_back(std::make_unique<IndEditItem>(static_cast<int>(list.items.size()), 0, set.release()));
      if (list.items.size() == 3) break;
    }
    probe.DestroyWindow();
  }
  ASSERT_EQ(list.items.size(), 3u);
  const std::string moved = ToUtf8(list.items[0]->param->indicator->GetName().View());
  const int before = std::atoi(ToUtf8(list.items[0]->param->paramValues[spinIndex].View()).c_str());
  SCOPED_TRACE(moved);

  bool drawn = false;
  CPoint grip;
  int itemHeight = 0;
  ModalDialogPerson person({
      // The dialog shows its list and the first entry's page; the person
      // presses the first entry's "移动" button.
      {[&](HWND dialog) {
         return ScreenInk(WindowRect(::GetDlgItem(dialog, DlgParamSet::kFunctionListId))) > 50 &&
                ScreenInk(WindowRect(::GetDlgItem(dialog, DlgParamSet::kContainerId))) > 50;
       },
       [&](HWND dialog) {
         drawn = true;
         FunctionListBox& box = ParamSetGtkList(dialog);
         CRect item;
         box.GetItemRect(0, &item);
         box.ClientToScreen(&item);
         itemHeight = item.Height();
         grip = CPoint(item.right - 10, item.CenterPoint().y);
         PointerOnServer(grip.x, grip.y, kPress);
       }},
      // Down past the third entry, in two moves, and let go.
      {nullptr, [&](HWND) { PointerOnServer(grip.x, grip.y + itemHeight, kMoveOnly); }},
      {nullptr, [&](HWND) { PointerOnServer(grip.x, grip.y + 2 * itemHeight, kMoveOnly); }},
      {nullptr, [&](HWND) { PointerOnServer(grip.x, grip.y + 2 * itemHeight, kRelease); }},
      // Once the entry is last, the upper half of its spin button.
      {[&](HWND dialog) {
         CString last;
         ParamSetGtkList(dialog).GetText(2, last);
         return ToUtf8(last.View()) == moved;
       },
       [&](HWND dialog) {
         const HWND container = ::GetDlgItem(dialog, DlgParamSet::kContainerId);
         const HWND control = ::GetDlgItem(container, ParamContainer::kFirstControlId + static_cast<int>(spinIndex));
         const CRect spin = WindowRect(::GetDlgItem(control, ParamEditIntegerWithUpDown::kSpinId));
         ClickOnServer(spin.CenterPoint().x, spin.top + spin.Height() / 4);
       }},
      // The change is marked: "确定".
      {[](HWND dialog) {
         return dynamic_cast<DlgParamSet*>(CWnd::FromHandlePermanent(dialog))->IsParamChanged();
       },
       [](HWND dialog) {
         const CRect ok = WindowRect(::GetDlgItem(dialog, DlgParamSet::kApplyId));
         ClickOnServer(ok.CenterPoint().x, ok.CenterPoint().y);
       }},
  });
  const bool confirmed = DlgParamSet::GetFuncList(&list, 0, true, &host);
  EXPECT_TRUE(drawn) << "the list and the page drew";
  EXPECT_EQ(person.done, 6u);
  ASSERT_TRUE(confirmed);

  ASSERT_EQ(list.items.size(), 3u);
  EXPECT_EQ(list.items[0]->position, 1);
  EXPECT_EQ(list.items[1]->position, 2);
  EXPECT_EQ(list.items[2]->position, 0);
  EXPECT_EQ(list.items[2]->state, 2);
  EXPECT_EQ(ToUtf8(list.items[2]->param->paramValues[spinIndex].View()), std::to_string(before + 1));
  EXPECT_TRUE(list.removed.empty());
  host.DestroyWindow();
}

int UIGenerateGtkChosenCount(HWND dialog) {
  return static_cast<int>(::SendMessage(::GetDlgItem(dialog, DlgUIGenerate::kChosenListId), LB_GETCOUNT, 0, 0));
}

TEST(UIGenerateGtkTest, ADoubleClickedKindIsTestedAndTheQuestionClosesTheDesigner) {
  ASSERT_STREQ(GetBackend().Name(), "gtk");
  std::vector<std::string> asked;
  SetMessageBoxHook([&](HWND, const CString& text, const CString&, UINT) {
    asked.push_back(ToUtf8(text.View()));
    return IDOK;
  });

  int chosen = 0;
  CString script;
  ModalDialogPerson person({
      // Once the available list shows, a double click on "整数编辑框" (type 102).
      {[](HWND dialog) {
         return ScreenInk(WindowRect(::GetDlgItem(dialog, DlgUIGenerate::kAvailableListId))) > 50;
       },
       [](HWND dialog) {
         auto* available = dynamic_cast<DragListBoxBase*>(
             CWnd::FromHandlePermanent(::GetDlgItem(dialog, DlgUIGenerate::kAvailableListId)));
         CRect item;
         available->GetItemRect(1, &item);
         available->ClientToScreen(&item);
         DoubleClickOnServer(item.left + item.Width() / 3, item.CenterPoint().y);
       }},
      // Chosen: "测试".
      {[](HWND dialog) { return UIGenerateGtkChosenCount(dialog) > 0; },
       [](HWND dialog) {
         const CRect test = WindowRect(::GetDlgItem(dialog, DlgUIGenerate::kTestButtonId));
         ClickOnServer(test.CenterPoint().x, test.CenterPoint().y);
       }},
      // Once the test area's control drew, the script is read and the dialog cancelled.
      {[](HWND dialog) {
         const HWND area = ::GetDlgItem(dialog, DlgUIGenerate::kTestAreaId);
         const HWND control = ::GetDlgItem(area, ParamContainer::kFirstControlId);
         return control && ::IsWindowVisible(control) && ScreenInk(WindowRect(control)) > 20;
       },
       [&](HWND dialog) {
         chosen = UIGenerateGtkChosenCount(dialog);
         CWnd::FromHandle(::GetDlgItem(dialog, DlgUIGenerate::kScriptEditId))->GetWindowText(script);
         ::PostMessage(dialog, WM_COMMAND, IDCANCEL, 0);
       }},
  });
  DlgUIGenerate::Generate();
  SetMessageBoxHook(nullptr);

  EXPECT_EQ(person.done, 3u);
  EXPECT_EQ(chosen, 1) << "one double click adds one control";
  EXPECT_EQ(ToUtf8(script.View()).rfind("102|", 0), 0u) << ToUtf8(script.View());
  EXPECT_EQ(asked, std::vector<std::string>{"退出前请保存结果"}) << "closed by the question, not the deadline";
}

}  // namespace
