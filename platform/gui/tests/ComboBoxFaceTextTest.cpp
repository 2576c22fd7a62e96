// The drop-down list's window text: the selected item's.
#include "ControlTestSupport.h"
#include "platform/gui/controls/ControlMessages.h"

namespace guitest {
namespace {

using ComboBoxFaceTextTest = GuiTest;

// WM_GETTEXTLENGTH reports the full length whatever the buffer holds: 6 for the second item, even
// when a room of 3 takes just "20" and the end mark.
TEST_F(ComboBoxFaceTextTest, IsTheSelectedItemCutToTheBuffer) {
  Window parent(WS_POPUP | WS_VISIBLE, {100, 100, 400, 400});
  HWND combo = CreateWindowEx(0, u"ComboBox", u"", WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, 0, 0, 200, 24, parent,
                              nullptr, nullptr, nullptr);
  for (LPCTSTR line : {u"2024", u"2023年度"}) SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line));
  char16_t buffer[16] = {u'x'};
  const struct {
    const char* what;
    int select;
    int room;
    int length;
    const char16_t* text;
  } cases[] = {{"no selection", -1, 16, 0, u""},
               {"whole", 1, 16, 6, u"2023年度"},
               {"cut to the room left after the end mark", 1, 3, 6, u"20"},
               {"no room", 0, 0, 4, u"x"}};
  for (const auto& c : cases) {
    // A select of -1 clears the selection, which makes the window text empty.
    SendMessage(combo, CB_SETCURSEL, static_cast<WPARAM>(c.select), 0);
    // Refilled for each case: with no selection the "x" must be replaced by an empty string, while
    // with a room of 0 it must survive, since nothing may be written.
    buffer[0] = u'x';
    buffer[1] = 0;
    EXPECT_EQ(SendMessage(combo, WM_GETTEXTLENGTH, 0, 0), c.length) << c.what;
    SendMessage(combo, WM_GETTEXT, static_cast<WPARAM>(c.room), reinterpret_cast<LPARAM>(buffer));
    EXPECT_EQ(CString(buffer), CString(c.text)) << c.what;
  }
  DestroyWindow(combo);
}

}  // namespace
}  // namespace guitest
