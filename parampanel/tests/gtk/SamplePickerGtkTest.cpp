// End to end on an X display, over the demo universe's data layer served in
// this process: the sample picker panel shows its category tree; a click
// through the X server on a category's check box tells the host; the import
// button opens the security-set chooser, a fund's code typed through the X
// server finds it in the keyboard search, Enter lists it, and the OK button
// returns it to the panel, which tells the host.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "core/ui/SearchPopupWnd.h"
#include "parampanel/picker/SampleTreeCtrlPanel.h"
#include "platform/gtk/GtkBackend.h"
#include "platform/gui/Timer.h"
#include "platform/gui/backend/Backend.h"
#include "toolbox/SampleChooserEx.h"
#include "toolbox/tests/SampleWorld.h"
#include "widgets/tests/DialogTestSupport.h"
#include "widgets/trees/XHtmlTree.h"
// Last: the X headers define macros that clash with names above.
#include "platform/gtk/tests/XTestInput.h"

namespace {

using namespace gtktest;
using dialogtest::WindowRect;

const bool g_samplePickerGtkSelected =
    (setenv("QN_BACKEND", "gtk", 1), setenv("GDK_CORE_DEVICE_EVENTS", "1", 1),
     setenv("GTK_IM_MODULE", "gtk-im-context-simple", 1), RegisterGtkBackend(), true);

// A person at the screen while a modal run holds the thread: on each tick of
// the thread's timer the next stage acts once what it waits for holds.
class Person {
 public:
  struct Stage {
    std::function<bool()> ready;
    std::function<void()> act;
  };
  explicit Person(std::deque<Stage> stages) {
    Stages() = std::move(stages);
    m_timer = ::SetTimer(nullptr, 0, 20, &Tick);
  }
  ~Person() {
    ::KillTimer(nullptr, m_timer);
    Stages().clear();
  }
  Person(const Person&) = delete;
  Person& operator=(const Person&) = delete;
  size_t Left() const { return Stages().size(); }

 private:
  static std::deque<Stage>& Stages() {
    static std::deque<Stage> stages;
    return stages;
  }
  static void Tick(HWND, UINT, UINT_PTR, DWORD) {
    if (Stages().empty() || !Stages().front().ready()) return;
    Stage stage = std::move(Stages().front());
    Stages().pop_front();
    stage.act();
  }
  UINT_PTR m_timer;
};

CPoint CentreOf(HWND hwnd) { return WindowRect(hwnd).CenterPoint(); }

class SamplePickerGtkTest : public SampleWorldTest {};

TEST_F(SamplePickerGtkTest, ACheckedCategoryAndAFundImportedByItsTypedCodeReachTheHost) {
  ASSERT_STREQ(GetBackend().Name(), "gtk");
  host.watched = {WM_SAMPLE_CHECKED, WM_SAMPLES_IMPORTED};
  host.MoveWindow(100, 100, 320, 500, TRUE);
  SampleTreeCtrlPanel panel;
  ASSERT_TRUE(panel.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 320, 500), &host,
                           4097));
  host.UpdateWindow();

  // The check box of "ETF基金" clicked through the X server.
  CXHtmlTree& tree = panel.Chooser().Tree();
  HTREEITEM etf = nullptr;
  for (HTREEITEM item = tree.GetRootItem(); item; item = tree.GetNextItem(item))
    if (static_cast<int32_t>(tree.GetItemData(item)) == 50010103) etf = item;
  ASSERT_NE(etf, nullptr);
  CRect label;
  tree.CTreeCtrl::GetItemRect(etf, &label, TRUE);
  CPoint box(label.left - 8, label.CenterPoint().y);
  tree.ClientToScreen(&box);
  ClickOnServer(box.x, box.y);
  ASSERT_TRUE(PumpUntil([&] { return !host.heard.empty(); }));
  // A second notice would come with the same round of messages; a few more rounds let it show.
  const auto settled = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
  PumpUntil([&] { return std::chrono::steady_clock::now() >= settled; });
  EXPECT_EQ(host.heard, (std::vector<SampleHostWnd::Heard>{{WM_SAMPLE_CHECKED, 50010103, 1}}));
  EXPECT_TRUE(tree.GetCheck(etf));
  host.heard.clear();
  EXPECT_GE(ScreenColours(WindowRect(panel.m_hWnd)), 4u) << "the panel shows on the screen";

  const int fund = First(Qn::Services::IsFund, 1)[0];
  const std::string code = LineOf(fund).substr(0, 6);
  std::vector<KeySym> keys;
  for (const char digit : code) keys.push_back(XK_0 + (digit - '0'));
  HWND dialog = nullptr;
  HWND popup = nullptr;
  size_t dialogColours = 0;
  const auto chosenCount = [&] {
    return ::SendMessage(::GetDlgItem(dialog, SampleChooserEx::kChosenListId), LB_GETCOUNT, 0, 0);
  };
  Person person({
      {[&] {
         const HWND active = ::GetActiveWindow();
         if (!dynamic_cast<SampleChooserEx*>(CWnd::FromHandlePermanent(active)) || !::IsWindowVisible(active))
           return false;
         dialog = active;
         return true;
       },
       [&] {
         const CPoint at = CentreOf(::GetDlgItem(dialog, SampleChooserEx::kSearchEditId));
         ClickOnServer(at.x, at.y);
       }},
      {[&] { return ::GetFocus() == ::GetDlgItem(dialog, SampleChooserEx::kSearchEditId); },
       [&] { TypeOnServer({keys.front()}); }},
      {[&] {
         const HWND focus = ::GetFocus();
         popup = focus ? ::GetParent(focus) : nullptr;
         return popup && popup != dialog && ::IsWindowVisible(popup);
       },
       [&] { TypeOnServer(std::vector<KeySym>(keys.begin() + 1, keys.end())); }},
      {[&] {
         const HWND list = ::GetDlgItem(popup, Qn::Core::SearchPopupWnd::kListId);
         return ::GetWindowTextString(::GetDlgItem(popup, Qn::Core::SearchPopupWnd::kEditId)) == FromUtf8(code) &&
                ::SendMessage(list, LB_GETCOUNT, 0, 0) > 0 &&
                static_cast<int>(::SendMessage(list, LB_GETITEMDATA, ::SendMessage(list, LB_GETCURSEL, 0, 0), 0)) ==
                    fund;
       },
       [&] { TypeOnServer({XK_Return}); }},
      {[&] { return chosenCount() == 1; },
       [&] {
         ::UpdateWindow(dialog);
         dialogColours = ScreenColours(WindowRect(dialog));
         const CPoint at = CentreOf(::GetDlgItem(dialog, IDOK));
         ClickOnServer(at.x, at.y);
       }},
  });
  const CPoint import = CentreOf(::GetDlgItem(panel.m_hWnd, SampleTreeCtrlPanel::kImportId));
  ClickOnServer(import.x, import.y);
  ASSERT_TRUE(PumpUntil([&] { return person.Left() == 0 && !host.heard.empty(); })) << person.Left() << " stages left";
  EXPECT_GE(dialogColours, 4u) << "the dialog showed on the screen";
  EXPECT_EQ(host.heard, (std::vector<SampleHostWnd::Heard>{{WM_SAMPLES_IMPORTED, 0, 0}}));
  std::vector<int> imported;
  panel.GeUserImportSamples(imported);
  EXPECT_EQ(imported, std::vector<int>{fund});
  panel.DestroyWindow();
}

}  // namespace
