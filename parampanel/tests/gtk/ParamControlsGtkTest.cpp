// End to end on an X display: a parameter page shows one control of each
// class built from script lines, clicks through the X server on a spin
// button and a radio button change their values and tell the page, a
// numeric edit takes the Ctrl keys typed there with the desktop's
// clipboard, and a date follows a range that moves its picker.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

// Before the X headers, whose FillSolid macro would meet its declarations.
#include "platform/gui/controls/ControlSupport.h"

#include "parampanel/param/ParamCheckBoxGroup.h"
#include "parampanel/param/ParamComboBox.h"
#include "parampanel/param/ParamDate.h"
#include "parampanel/param/ParamDateEx.h"
#include "parampanel/param/ParamDateReport.h"
#include "parampanel/param/ParamEditDouble.h"
#include "parampanel/param/ParamEditDoubleSelRatio.h"
#include "parampanel/param/ParamEditInteger.h"
#include "parampanel/param/ParamEditIntegerWithUpDown.h"
#include "parampanel/param/ParamEditString.h"
#include "parampanel/param/ParamRadioGroup.h"
#include "parampanel/param/ParamReport.h"
#include "parampanel/param/ParamReportLatestOrFixed.h"
#include "parampanel/tests/ParamChangeRecorder.h"
#include "parampanel/tests/gtk/ParamPageGtk.h"
#include "platform/gtk/GtkBackend.h"
#include "platform/gtk/tests/XTestInput.h"
#include "platform/gui/backend/Backend.h"
#include "platform/gui/controls/UpDown.h"

namespace {

using namespace gtktest;

const bool g_paramControlsGtkSelected =
    (setenv("QN_BACKEND", "gtk", 1), setenv("GDK_CORE_DEVICE_EVENTS", "1", 1), RegisterGtkBackend(), true);

// The first child window of the class, or none.
HWND ChildOfClass(HWND parent, const char16_t* className) {
  for (HWND child = ::GetWindow(parent, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    TCHAR name[64] = {};
    ::GetClassName(child, name, 64);
    if (CString(name).CompareNoCase(className) == 0) return child;
  }
  return nullptr;
}

// The n-th child window (0 first), or none.
HWND NthChild(HWND parent, int n) {
  HWND child = ::GetWindow(parent, GW_CHILD);
  while (child && n-- > 0) child = ::GetWindow(child, GW_HWNDNEXT);
  return child;
}

// The screen centre of a window's client area, at a fraction of its height.
CPoint ScreenPoint(HWND window, double heightFraction) {
  CRect client;
  ::GetClientRect(window, &client);
  CPoint point(client.Width() / 2, static_cast<int>(client.Height() * heightFraction));
  ::ClientToScreen(window, &point);
  return point;
}

TEST(ParamControlsGtkTest, EachControlShowsAndClicksChangeValuesAndTellThePage) {
  ASSERT_STREQ(GetBackend().Name(), "gtk");
  ParamChangeRecorder page;
  ASSERT_TRUE(page.CreateEx(0, nullptr, u"参数页", WS_POPUP | WS_VISIBLE, 0, 0, 440, 700, nullptr, nullptr));

  auto text = std::make_unique<ParamEditString>(u"101|TITLE=名称|VALUE=abc|EDITWIDTH=80");
  auto integer = std::make_unique<ParamEditInteger>(u"102|TITLE=周期|VALUE=5|UNITTEXT=天|UNITWIDTH=20");
  auto spin = std::make_unique<ParamEditIntegerWithUpDown>(u"103|PROMPT=近&N天内|VALUE=5|LOWER=1|UPPER=30");
  auto real = std::make_unique<ParamEditDouble>(u"104|VALUE=3|UNITTEXT=%|UNITWIDTH=16");
  auto scaled = std::make_unique<ParamEditDoubleSelRatio>(u"105|TITLE=规模|VALUE=25000|UNITTEXT=元|CURRATIO=3");
  auto radio = std::make_unique<ParamRadioGroup>(u"301|TITLE=周期|ROWCOUNT=1|ITEMS=日,周,月,|VALUE=1");
  auto checks = std::make_unique<ParamCheckBoxGroup>(u"302|PROMPT=边线|ROWCOUNT=2|ITEMS=左,上,右,下,|VALUE=5");
  auto combo = std::make_unique<ParamComboBox>(u"303|INDUSTRYTYPE=QN|VALUE=80");
  std::vector<ParamControlBase*> controls{text.get(),  integer.get(), spin.get(),   real.get(),
                                          scaled.get(), radio.get(),   checks.get(), combo.get()};
  ASSERT_NO_FATAL_FAILURE(StackAndCheckDrawn(page, controls, 420));

  // The spin button's upper half steps the value up once.
  page.changes.clear();
  const HWND upDown = ChildOfClass(spin->m_hWnd, UPDOWN_CLASS);
  ASSERT_NE(upDown, nullptr);
  const CPoint up = ScreenPoint(upDown, 0.25);
  ClickOnServer(up.x, up.y);
  int32_t stepped = 0;
  ASSERT_TRUE(PumpUntil([&] {
    spin->GetValue(stepped);
    return stepped == 6 && !page.changes.empty();
  }));
  EXPECT_EQ(page.changes.front().first, WPARAM{2});
  EXPECT_EQ(page.changes.front().second, reinterpret_cast<LPARAM>(spin->m_hWnd));

  // The third radio button chooses the third item.
  page.changes.clear();
  const HWND third = NthChild(radio->m_hWnd, 2);
  ASSERT_NE(third, nullptr);
  const CPoint point = ScreenPoint(third, 0.5);
  ClickOnServer(point.x - 10, point.y);
  ASSERT_TRUE(PumpUntil([&] { return radio->GetCurSel() == 3 && !page.changes.empty(); }));
  EXPECT_EQ(page.changes.front().second, reinterpret_cast<LPARAM>(radio->m_hWnd));
  page.DestroyWindow();
}

TEST(ParamControlsGtkTest, DateAndReportControlsShow) {
  ParamChangeRecorder page;
  ASSERT_TRUE(page.CreateEx(0, nullptr, u"参数页", WS_POPUP | WS_VISIBLE, 0, 0, 440, 700, nullptr, nullptr));
  auto date = std::make_unique<ParamDate>(u"201|TITLE=标准日期|PROMPT=日期:|VALUE=20230131");
  auto extended = std::make_unique<ParamDateEx>(u"202|TITLE=扩展日期|PROMPT=日期:|SPECIALTYPE=1|VALUE=-302");
  auto latest = std::make_unique<ParamDateEx>(u"202|PROMPT=截止:|USING=1,");
  auto endDate = std::make_unique<ParamDateReport>(u"501|TITLE=截止日期|PROMPT=截止日期:|SINGLEPERIOD=1|VALUE=202304");
  auto report = std::make_unique<ParamReport>(u"401|TITLE=报告期|VALUE=202203");
  auto special = std::make_unique<ParamReportSpecial>(u"403|TITLE=报告期|PROMPT=截至|USING=3,9,|VALUE=1");
  ASSERT_NO_FATAL_FAILURE(StackAndCheckDrawn(
      page, {date.get(), extended.get(), latest.get(), endDate.get(), report.get(), special.get()}, 420));
  EXPECT_TRUE(page.changes.empty());
  date->SetRange(20230201, 20230301);
  EXPECT_EQ(date->GetDate(), 20230201);
  ASSERT_TRUE(PumpUntil([&] { return !page.changes.empty(); }));
  EXPECT_EQ(page.changes.front().second, reinterpret_cast<LPARAM>(date->m_hWnd));
  page.DestroyWindow();
}

// Ctrl+A and C copy the whole number to the desktop's clipboard, Ctrl+V
// pastes a number over the selection and Ctrl+Z takes it back; a paste the
// number rules refuse leaves the text and the caret where it was, at the
// end, so the next typed digit goes after the number.
TEST(ParamControlsGtkTest, ANumberEditTakesTheCtrlKeysTypedOnTheServer) {
  ParamChangeRecorder page;
  ASSERT_TRUE(page.CreateEx(0, nullptr, u"参数页", WS_POPUP | WS_VISIBLE, 0, 0, 440, 200, nullptr, nullptr));
  auto integer = std::make_unique<ParamEditInteger>(u"102|TITLE=周期|VALUE=5|UNITTEXT=天|UNITWIDTH=20");
  ASSERT_NO_FATAL_FAILURE(StackAndCheckDrawn(page, {integer.get()}, 420));
  const HWND edit = ::GetDlgItem(integer->m_hWnd, ParamEditString::kEditId);
  ASSERT_NE(edit, nullptr);
  const CPoint at = ScreenPoint(edit, 0.5);
  ClickOnServer(at.x, at.y);
  ASSERT_TRUE(ParamPagePumpUntil([&] { return ::GetFocus() == edit; }));
  PressChordOnServer({XK_Control_L, XK_a});
  PressChordOnServer({XK_Control_L, XK_c});
  CString copied;
  ASSERT_TRUE(ParamPagePumpUntil([&] { return ReadClipboardText(edit, copied) && copied == u"5"; }));

  ASSERT_TRUE(WriteClipboardText(edit, u"42"));
  PressChordOnServer({XK_Control_L, XK_v});
  ASSERT_TRUE(ParamPagePumpUntil([&] { return ::GetWindowTextString(edit) == u"42"; }));
  PressChordOnServer({XK_Control_L, XK_z});
  ASSERT_TRUE(ParamPagePumpUntil([&] { return ::GetWindowTextString(edit) == u"5"; }));

  ASSERT_TRUE(WriteClipboardText(edit, u"7x"));
  TypeOnServer({XK_End});
  PressChordOnServer({XK_Control_L, XK_v});
  TypeOnServer({XK_3});
  ASSERT_TRUE(ParamPagePumpUntil([&] { return ::GetWindowTextString(edit) == u"53"; }));
  page.DestroyWindow();
}

}  // namespace
