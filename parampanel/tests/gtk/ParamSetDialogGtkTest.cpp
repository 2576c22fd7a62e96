// End to end on an X display: a host window runs the parameter dialog
// modally on three indicators of the demo catalogue; through the X server a
// person drags the first entry below the last, steps a parameter of it with
// its spin button and presses "确定"; the host's list then holds the new
// order and the new value. The parameter-UI designer, run the same way,
// takes a control kind by a double click, tests it and closes on its question.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "driver/tests/EngineHome.h"
#include "formula/indparam/IndEditArray.h"
#include "formula/indparam/Ind_Param.h"
#include "formula/tests/CalcFolderDictionaries.h"
#include "parampanel/designer/DlgUIGenerate.h"
#include "parampanel/drag/DragListBoxBase.h"
#include "parampanel/drag/FunctionListBox.h"
#include "parampanel/param/DlgParamSet.h"
#include "parampanel/param/ParamContainer.h"
#include "parampanel/param/ParamEditIntegerWithUpDown.h"
#include "parampanel/tests/gtk/ParamPageGtk.h"
#include "platform/gtk/GtkBackend.h"
#include "platform/gui/MessageBox.h"
#include "platform/gui/Timer.h"
#include "platform/gui/backend/Backend.h"
#include "services/CalcConfigFiles.h"
#include "services/DemoUniverse.h"

namespace {

using namespace gtktest;

const bool g_paramSetDialogGtkSelected =
    (setenv("QN_BACKEND", "gtk", 1), setenv("GDK_CORE_DEVICE_EVENTS", "1", 1), RegisterGtkBackend(), true);

// The left button through the X server: moved to a point, pressed or released there.
void PointerOnServer(int x, int y, int button) {
  OnGtk([&] {
    Display* display = gdk_x11_display_get_xdisplay(gdk_display_get_default());
    XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
    if (button != 0) XTestFakeButtonEvent(display, 1, button > 0 ? True : False, CurrentTime);
    XFlush(display);
  });
}
constexpr int kMoveOnly = 0;
constexpr int kPress = 1;
constexpr int kRelease = -1;

// Pixels of a screen rectangle that differ from its top-left one.
int ParamSetGtkInk(const CRect& area) {
  int ink = 0;
  OnGtk([&] {
    GdkPixbuf* shot =
        gdk_pixbuf_get_from_window(gdk_get_default_root_window(), area.left, area.top, area.Width(), area.Height());
    if (!shot) return;
    const int stride = gdk_pixbuf_get_rowstride(shot);
    const int channels = gdk_pixbuf_get_n_channels(shot);
    const guchar* pixels = gdk_pixbuf_read_pixels(shot);
    for (int y = 0; y < area.Height(); ++y)
      for (int x = 0; x < area.Width(); ++x) {
        const guchar* p = pixels + y * stride + x * channels;
        ink += p[0] != pixels[0] || p[1] != pixels[1] || p[2] != pixels[2];
      }
    g_object_unref(shot);
  });
  return ink;
}

CRect ParamSetGtkScreenRect(HWND window) {
  CRect r;
  ::GetWindowRect(window, &r);
  return r;
}

// The person at the modal dialog (whichever is active): each tick of the thread's timer takes the
// next step once its condition holds; past the deadline the dialog is
// cancelled so the test ends.
class ParamSetGtkPerson {
 public:
  struct Step {
    std::function<bool(HWND)> ready;
    std::function<void(HWND)> act;
  };

  explicit ParamSetGtkPerson(std::vector<Step> steps) {
    Self() = this;
    m_steps = std::move(steps);
    m_deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    m_timer = ::SetTimer(nullptr, 0, 60, &Tick);
  }
  ~ParamSetGtkPerson() {
    ::KillTimer(nullptr, m_timer);
    Self() = nullptr;
  }
  ParamSetGtkPerson(const ParamSetGtkPerson&) = delete;
  ParamSetGtkPerson& operator=(const ParamSetGtkPerson&) = delete;

  size_t done = 0;  // steps taken

 private:
  static ParamSetGtkPerson*& Self() {
    static ParamSetGtkPerson* self = nullptr;
    return self;
  }
  static void Tick(HWND, UINT, UINT_PTR, DWORD) {
    ParamSetGtkPerson* self = Self();
    if (!self || self->m_busy) return;
    const HWND dialog = ::GetActiveWindow();
    auto* running = dynamic_cast<CDialog*>(CWnd::FromHandlePermanent(dialog));
    if (!running || !::IsWindowVisible(dialog)) return;
    if (std::chrono::steady_clock::now() > self->m_deadline) {
      self->m_steps.clear();
      running->EndDialog(IDCANCEL);
      return;
    }
    if (self->done >= self->m_steps.size()) return;
    Step& step = self->m_steps[self->done];
    if (step.ready && !step.ready(dialog)) return;
    self->m_busy = true;
    ++self->done;
    step.act(dialog);
    self->m_busy = false;
  }

  std::vector<Step> m_steps;
  std::chrono::steady_clock::time_point m_deadline;
  UINT_PTR m_timer;
  bool m_busy = false;
};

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
    std::string error;
    ASSERT_TRUE(Qn::Services::WriteCalcConfigFiles(EngineHome().Linux(""), "http://127.0.0.1:8421",
                                                   Qn::Services::MakeDemoUniverse(), error))
        << error;
    SetMessageBoxHook([](HWND, const CString&, const CString&, UINT) { return IDYES; });
  }
  void TearDown() override {
    SetMessageBoxHook(nullptr);
    std::filesystem::remove_all(EngineHome().Linux("Config"));
  }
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
  ParamSetGtkPerson person({
      // The dialog shows its list and the first entry's page; the person
      // presses the first entry's "移动" button.
      {[&](HWND dialog) {
         return ParamSetGtkInk(ParamSetGtkScreenRect(::GetDlgItem(dialog, DlgParamSet::kFunctionListId))) > 50 &&
                ParamSetGtkInk(ParamSetGtkScreenRect(::GetDlgItem(dialog, DlgParamSet::kContainerId))) > 50;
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
         const CRect spin = ParamSetGtkScreenRect(::GetDlgItem(control, ParamEditIntegerWithUpDown::kSpinId));
         ClickOnServer(spin.CenterPoint().x, spin.top + spin.Height() / 4);
       }},
      // The change is marked: "确定".
      {[](HWND dialog) {
         return dynamic_cast<DlgParamSet*>(CWnd::FromHandlePermanent(dialog))->IsParamChanged();
       },
       [](HWND dialog) {
         const CRect ok = ParamSetGtkScreenRect(::GetDlgItem(dialog, DlgParamSet::kApplyId));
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
  ParamSetGtkPerson person({
      // Once the available list shows, a double click on "整数编辑框" (type 102).
      {[](HWND dialog) {
         return ParamSetGtkInk(ParamSetGtkScreenRect(::GetDlgItem(dialog, DlgUIGenerate::kAvailableListId))) > 50;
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
         const CRect test = ParamSetGtkScreenRect(::GetDlgItem(dialog, DlgUIGenerate::kTestButtonId));
         ClickOnServer(test.CenterPoint().x, test.CenterPoint().y);
       }},
      // Once the test area's control drew, the script is read and the dialog cancelled.
      {[](HWND dialog) {
         const HWND area = ::GetDlgItem(dialog, DlgUIGenerate::kTestAreaId);
         const HWND control = ::GetDlgItem(area, ParamContainer::kFirstControlId);
         return control && ::IsWindowVisible(control) && ParamSetGtkInk(ParamSetGtkScreenRect(control)) > 20;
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
