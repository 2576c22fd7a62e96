// An edit's case style holds for text set by the program as for typed text:
// a search pop-up's upper-case line shows the first letter the user typed
// elsewhere in upper case too.
#include "GuiTestSupport.h"

#include "platform/gui/controls/ControlMessages.h"

namespace guitest {
namespace {

using EditSetTextCaseTest = GuiTest;

TEST_F(EditSetTextCaseTest, SetTextTakesTheCaseStyle) {
  Window parent(WS_POPUP | WS_VISIBLE, {100, 100, 400, 300});
  const struct {
    DWORD style;
    const char16_t* set;
    const char16_t* shown;
  } cases[] = {{ES_UPPERCASE, u"zdHc基金", u"ZDHC基金"}, {ES_LOWERCASE, u"SH600a", u"sh600a"}, {0, u"zD", u"zD"}};
  for (const auto& c : cases) {
    HWND edit = CreateWindowEx(0, u"Edit", u"", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL | c.style, 10, 10, 200, 20,
                               parent, nullptr, nullptr, nullptr);
    SetWindowText(edit, c.set);
    EXPECT_EQ(GetWindowTextString(edit), CString(c.shown));
    DestroyWindow(edit);
  }
}

}  // namespace
}  // namespace guitest
