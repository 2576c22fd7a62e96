// End to end on an X display, over the demo universe's data layer served in
// this process: a parameter page shows the security and occurrence
// controls; a stock code typed into the sample control's edit box through
// the X server opens the keyboard search, and a double click with the
// mouse on the stock's line makes the stock the control's value.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "control/SecurityKBDict.h"
#include "core/ui/SearchPopupWnd.h"
#include "data/securities/DataLayer.h"
#include "data/securities/Security.h"
#include "data/tests/StartedDataLayer.h"
#include "parampanel/param/ParamEditNearlyOrNumber.h"
#include "parampanel/param/ParamEditSample.h"
#include "parampanel/param/ParamEditSampleAndNumber.h"
#include "parampanel/tests/ParamChangeRecorder.h"
#include "parampanel/tests/gtk/ParamPageGtk.h"
#include "platform/base/TextConvert.h"
#include "platform/gtk/GtkBackend.h"
#include "platform/gtk/tests/XTestInput.h"
#include "platform/gui/backend/Backend.h"

namespace {

using namespace gtktest;

const bool g_paramSecurityGtkSelected =
    (setenv("QN_BACKEND", "gtk", 1), setenv("GDK_CORE_DEVICE_EVENTS", "1", 1),
     setenv("GTK_IM_MODULE", "gtk-im-context-simple", 1), RegisterGtkBackend(), true);

std::string Utf8(const CString& text) { return ToUtf8(text.View()); }

// The keyboard search pop-up while it shows with the focus in its edit line.
HWND ShowingSearch() {
  const HWND focus = GetFocus();
  const HWND popup = focus ? GetParent(focus) : nullptr;
  if (!popup || !IsWindowVisible(popup) || (GetWindowLong(popup, GWL_STYLE) & WS_POPUP) == 0) return nullptr;
  return popup;
}

// The line of the pop-up's list whose entry is the security; -1 without one.
int LineOf(HWND popup, int32_t id) {
  const HWND list = GetDlgItem(popup, Qn::Core::SearchPopupWnd::kListId);
  const int count = static_cast<int>(SendMessage(list, LB_GETCOUNT, 0, 0));
  for (int line = 0; line < count; ++line)
    if (static_cast<int32_t>(SendMessage(list, LB_GETITEMDATA, line, 0)) == id) return line;
  return -1;
}

class ParamSecurityGtkTest : public StartedDataLayerTest {
 protected:
  void SetUp() override {
    StartedDataLayerTest::SetUp();
    ASSERT_TRUE(StartAndWait());
    FillKBDicts();
  }
  void TearDown() override {
    ClearKBDicts();
    StartedDataLayerTest::TearDown();
  }
};

TEST_F(ParamSecurityGtkTest, ControlsShowAndAStockTypedAndClickedInTheSearchBecomesTheValue) {
  ASSERT_STREQ(GetBackend().Name(), "gtk");
  const Qn::Services::DemoSecurity* stock = nullptr;
  for (const Qn::Services::DemoSecurity& security : universe.securities)
    if (Qn::Services::IsStock(security) && !stock) stock = &security;
  ASSERT_NE(stock, nullptr);
  const std::string code = stock->code.substr(0, stock->code.find('.'));
  const CString label = GetSecurity(stock->id)->GetName() + u"(" + FromUtf8(code) + u")";

  ParamChangeRecorder page;
  ASSERT_TRUE(page.CreateEx(0, nullptr, u"参数页", WS_POPUP | WS_VISIBLE, 100, 100, 420, 300, nullptr, nullptr));
  auto sample = std::make_unique<ParamEditSample>(u"106|TITLE=股票|VALUE=1");
  auto both = std::make_unique<ParamEditSampleAndNumber>(u"107|TITLE=代码或序号|VALUE=-3");
  auto count = std::make_unique<ParamEditNearlyOrNumber>(u"108|TITLE=次数|VALUE=0");
  const std::vector<ParamControlBase*> controls{sample.get(), both.get(), count.get()};
  ASSERT_NO_FATAL_FAILURE(StackAndCheckDrawn(page, controls, 400));

  // The first digit goes to the control's edit box and opens the search, which takes the others.
  const HWND edit = GetDlgItem(sample->m_hWnd, ParamEditSample::kEditId);
  CRect field;
  GetWindowRect(edit, &field);
  ClickOnServer(field.CenterPoint().x, field.CenterPoint().y);
  ASSERT_TRUE(ParamPagePumpUntil([&] { return GetFocus() == edit; }));
  std::vector<KeySym> keys;
  for (const char digit : code) keys.push_back(XK_0 + (digit - '0'));
  TypeOnServer({keys.front()});
  HWND popup = nullptr;
  ASSERT_TRUE(ParamPagePumpUntil([&] { return (popup = ShowingSearch()) != nullptr; }));
  TypeOnServer(std::vector<KeySym>(keys.begin() + 1, keys.end()));
  const HWND popupEdit = GetDlgItem(popup, Qn::Core::SearchPopupWnd::kEditId);
  EXPECT_TRUE(ParamPagePumpUntil([&] { return GetWindowTextString(popupEdit) == FromUtf8(code); }));
  ASSERT_TRUE(ParamPagePumpUntil([&] { return LineOf(popup, stock->id) >= 0; }));
  EXPECT_EQ(Utf8(sample->GetValueString(false)), "1") << "typing changed the value";
  EXPECT_TRUE(page.changes.empty());

  const HWND list = GetDlgItem(popup, Qn::Core::SearchPopupWnd::kListId);
  CRect line;
  SendMessage(list, LB_GETITEMRECT, LineOf(popup, stock->id), reinterpret_cast<LPARAM>(&line));
  MapWindowPoints(list, nullptr, reinterpret_cast<POINT*>(&line), 2);
  DoubleClickOnServer(line.CenterPoint().x, line.CenterPoint().y);
  ASSERT_TRUE(ParamPagePumpUntil([&] { return !page.changes.empty(); }));
  EXPECT_EQ(sample->GetSecurityId(), stock->id);
  EXPECT_EQ(Utf8(sample->GetValueString(false)), std::to_string(stock->id));
  EXPECT_EQ(Utf8(GetWindowTextString(GetDlgItem(sample->m_hWnd, ParamEditSample::kNameId))), Utf8(label));
  EXPECT_EQ(Utf8(GetWindowTextString(edit)), "");
  EXPECT_FALSE(IsWindowVisible(popup));
  ASSERT_EQ(page.changes.size(), 1u);
  EXPECT_EQ(page.changes.front().first, WPARAM{2});
  EXPECT_EQ(page.changes.front().second, reinterpret_cast<LPARAM>(sample->m_hWnd));
  page.DestroyWindow();
}

}  // namespace
