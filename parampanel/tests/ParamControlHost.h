#pragma once
// A parameter page for the headless tests of the parameter controls: each
// control is made as the container makes it, child 4097 of the page, created
// empty and then moved to 400 wide and its fit height, where with every
// border bit and no title its content starts at (77, 9). The helpers read
// the control's children and give it the user's clicks and picks; messages
// are pumped as the program's loop does, pre-translation first (the
// pickers' and the search pop-up's keys).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "parampanel/param/ParamControlBase.h"
#include "parampanel/tests/ParamChangeRecorder.h"
#include "platform/base/TextConvert.h"
#include "platform/gui/Input.h"
#include "platform/gui/controls/UpDown.h"
#include "widgets/tests/PumpSupport.h"

// Fixture is the test's own base: a data layer, or a plain test.
template <class Fixture = ::testing::Test>
class ParamControlHostTest : public Fixture {
 protected:
  using Notices = std::vector<std::pair<WPARAM, LPARAM>>;

  void SetUp() override {
    Fixture::SetUp();
    host.CreateEx(0, nullptr, u"参数页", WS_POPUP | WS_VISIBLE, 0, 0, 500, 300, nullptr, nullptr);
  }
  void TearDown() override {
    host.DestroyWindow();
    Pump();
    Fixture::TearDown();
  }

  static void Pump() { pumptest::Pump(); }

  // Shows the control on the page and forgets the notices its making sent.
  template <class T>
  T& Show(std::unique_ptr<T>& control) {
    control->Create(nullptr, u"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(), &host, 4097);
    control->MoveWindow(0, 0, 400, control->GetFitSize().cy, TRUE);
    Pump();
    host.changes.clear();
    return *control;
  }
  // The notices since the last look.
  Notices Changes() {
    Pump();
    auto seen = std::move(host.changes);
    host.changes.clear();
    return seen;
  }
  static Notices OneNotice(const CWnd& control) { return {{2, reinterpret_cast<LPARAM>(control.m_hWnd)}}; }

  static HWND Child(const CWnd& control, UINT id) { return ::GetDlgItem(control.m_hWnd, id); }
  // The child's place in the control's client area.
  static CRect ChildRect(const CWnd& control, UINT id) {
    CRect r;
    ::GetWindowRect(Child(control, id), &r);
    ::MapWindowPoints(nullptr, control.m_hWnd, reinterpret_cast<POINT*>(&r), 2);
    return r;
  }
  static std::string ChildText(const CWnd& control, UINT id) {
    return ToUtf8(::GetWindowTextString(Child(control, id)).View());
  }
  static bool Enabled(const CWnd& control, UINT id) { return ::IsWindowEnabled(Child(control, id)) != FALSE; }
  static bool Checked(const CWnd& control, UINT id) {
    return ::SendMessage(Child(control, id), BM_GETCHECK, 0, 0) == BST_CHECKED;
  }
  // The check state of each button from id 4097 on.
  static std::vector<int> Checks(const CWnd& control, int count) {
    std::vector<int> checks;
    for (int i = 0; i < count; ++i)
      checks.push_back(static_cast<int>(::SendMessage(Child(control, 4097 + i), BM_GETCHECK, 0, 0)));
    return checks;
  }
  // The entries of a drop-down list.
  static std::vector<std::string> Items(const CWnd& control, UINT id) {
    std::vector<std::string> items;
    const HWND list = Child(control, id);
    const int count = static_cast<int>(::SendMessage(list, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
      char16_t text[64] = {};
      ::SendMessage(list, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
      items.push_back(ToUtf8(std::u16string_view(text)));
    }
    return items;
  }
  // The selected entry of a drop-down list; "" without one.
  static std::string Selected(const CWnd& control, UINT id) {
    const int selected = static_cast<int>(::SendMessage(Child(control, id), CB_GETCURSEL, 0, 0));
    const std::vector<std::string> items = Items(control, id);
    return selected >= 0 && selected < static_cast<int>(items.size()) ? items[selected] : "";
  }
  // The lowest and highest value of a spin button.
  static std::pair<int, int> SpinRange(const CWnd& control, UINT id) {
    int lowest = 0, highest = 0;
    ::SendMessage(Child(control, id), UDM_GETRANGE32, reinterpret_cast<WPARAM>(&lowest),
                  reinterpret_cast<LPARAM>(&highest));
    return {lowest, highest};
  }
  static std::string ValueOf(const ParamControlBase& control) { return ToUtf8(control.GetValueString(false).View()); }

  // A left click near the child's left end, dy pixels below its middle.
  static void Click(const CWnd& control, UINT id, int dy = 0) {
    CRect r;
    ::GetWindowRect(Child(control, id), &r);
    const CPoint pt(r.left + 6, r.CenterPoint().y + dy);
    ::InjectMouse(WM_LBUTTONDOWN, pt);
    ::InjectMouse(WM_LBUTTONUP, pt);
    Pump();
  }
  // The user picks entry index of a drop-down list.
  static void Pick(const CWnd& control, UINT id, int index) {
    ::SendMessage(Child(control, id), CB_SETCURSEL, index, 0);
    ::SendMessage(control.m_hWnd, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE),
                  reinterpret_cast<LPARAM>(Child(control, id)));
  }

  ParamChangeRecorder host;
};
