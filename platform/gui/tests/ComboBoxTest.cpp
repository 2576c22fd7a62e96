// The combo box: items and data, keys, dropping and choosing with the mouse,
// scrolling the open list, owner drawing and the face's pixels of the
// drop-down list, and the editable kind's text in its edit.
#include "ControlTestSupport.h"
#include "platform/base/SimulatedClock.h"
#include "platform/gui/controls/ControlMessages.h"
#include "platform/gui/backend/Headless.h"
#include "platform/gui/gdi/Gdi.h"
#include "platform/gui/Dialog.h"
#include "platform/gui/Input.h"
#include "platform/gui/Paint.h"
#include "platform/gui/ScrollBars.h"
#include "platform/gui/SystemMetrics.h"

namespace guitest {
namespace {

using ComboBoxTest = GuiTest;

constexpr UINT kComboId = 4099;

// The height asked for is the face's and the open list's together.
struct Combo {
  explicit Combo(DWORD style = 0, int height = 200, DWORD kind = CBS_DROPDOWNLIST)
      : parent(WS_POPUP | WS_VISIBLE, {100, 100, 400, 400}),
        combo(CreateWindowEx(0, u"ComboBox", u"", WS_CHILD | WS_VISIBLE | kind | style, 0, 0, 200, height,
                             parent, reinterpret_cast<HMENU>(static_cast<uintptr_t>(kComboId)), nullptr, nullptr)) {
    Pump();
  }
  void Fill(std::initializer_list<LPCTSTR> lines) {
    for (LPCTSTR line : lines) Send(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line));
  }
  void Click(POINT screen) {
    InjectMouse(WM_LBUTTONDOWN, screen);
    InjectMouse(WM_LBUTTONUP, screen);
    Pump();
  }
  LRESULT Send(UINT message, WPARAM w = 0, LPARAM l = 0) const { return SendMessage(combo, message, w, l); }
  Window parent;
  HWND combo;
};

TEST_F(ComboBoxTest, ItemsTextDataAndErrors) {
  Combo c;
  c.Fill({u"股票型", u"债券型", u"货币型"});
  EXPECT_EQ(c.Send(CB_INSERTSTRING, 1, reinterpret_cast<LPARAM>(u"Mixed")), 1);
  EXPECT_EQ(c.Send(CB_GETCOUNT), 4);
  EXPECT_EQ(c.Send(CB_SETITEMDATA, 2, 77), CB_OKAY);
  EXPECT_EQ(c.Send(CB_GETITEMDATA, 2), 77);
  WCHAR text[16];
  EXPECT_EQ(c.Send(CB_GETLBTEXT, 1, reinterpret_cast<LPARAM>(text)), 5);
  EXPECT_EQ(CString(text), CString(u"Mixed"));
  EXPECT_EQ(c.Send(CB_GETLBTEXTLEN, 3), 3);
  const struct {
    WPARAM start;
    LPCTSTR text;
    LRESULT found;
  } finds[] = {{static_cast<WPARAM>(-1), u"mixed", 1}, {1, u"Mixed", 1}, {2, u"股票型", 0}, {0, u"Mix", CB_ERR}};
  for (const auto& f : finds)
    EXPECT_EQ(c.Send(CB_FINDSTRINGEXACT, f.start, reinterpret_cast<LPARAM>(f.text)), f.found) << f.start;
  EXPECT_EQ(c.Send(CB_GETCURSEL), CB_ERR);
  EXPECT_EQ(c.Send(CB_SETCURSEL, 3), 3);
  EXPECT_EQ(c.Send(CB_DELETESTRING, 0), 3);
  EXPECT_EQ(c.Send(CB_GETCURSEL), 2);  // the selection follows its line
  for (UINT message : {CB_GETITEMDATA, CB_GETLBTEXTLEN, CB_DELETESTRING, CB_SETCURSEL})
    EXPECT_EQ(c.Send(message, 9), CB_ERR) << message;
  c.Send(CB_RESETCONTENT);
  EXPECT_EQ(c.Send(CB_GETCOUNT), 0);
  EXPECT_EQ(c.Send(CB_FINDSTRINGEXACT, 0, reinterpret_cast<LPARAM>(u"Mixed")), CB_ERR);
}

TEST_F(ComboBoxTest, ArrowKeysChangeTheSelection) {
  Combo c;
  c.Fill({u"A", u"B", u"C"});
  SetFocus(c.combo);
  const struct {
    UINT vk;
    LRESULT selected;
    bool notified;
  } steps[] = {{VK_DOWN, 0, true}, {VK_DOWN, 1, true}, {VK_DOWN, 2, true}, {VK_DOWN, 2, false}, {VK_UP, 1, true}};
  for (const auto& s : steps) {
    Log().clear();
    InjectKey(WM_KEYDOWN, s.vk);
    InjectKey(WM_KEYUP, s.vk);
    Pump();
    EXPECT_EQ(c.Send(CB_GETCURSEL), s.selected) << s.vk;
    EXPECT_EQ(Notifications(kComboId), s.notified ? std::vector<WORD>{CBN_SELCHANGE} : std::vector<WORD>{}) << s.vk;
  }
  EXPECT_FALSE(c.Send(CB_GETDROPPEDSTATE));
}

// A combo made 100 high over a button: the face keeps one line, so the
// button below it takes its clicks, and the open list gets the rest.
TEST_F(ComboBoxTest, TheFaceIsOneLineAndTheHeightGoesToTheList) {
  Combo c(0, 100);
  const HWND below = CreateWindowEx(0, u"Button", u"", WS_CHILD | WS_VISIBLE, 0, 40, 200, 24, c.parent, nullptr,
                                    nullptr, nullptr);
  Pump();
  RECT face;
  GetWindowRect(c.combo, &face);
  EXPECT_EQ(face.bottom - face.top, 24);
  EXPECT_EQ(WindowFromPoint({150, 150}), below);
  for (int i = 0; i < 10; ++i) c.Send(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"line"));
  const auto line = static_cast<int>(c.Send(CB_GETITEMHEIGHT, 0));
  const struct {
    int height;  // asked for, face and list
    int lines;   // the open list shows
  } cases[] = {{100, (100 - 24 - 2) / line}, {24, 1}, {24 + 2 + 12 * line, 10}};
  for (const auto& k : cases) {
    SetWindowPos(c.combo, nullptr, 0, 0, 200, k.height, SWP_NOMOVE | SWP_NOZORDER);
    GetWindowRect(c.combo, &face);
    EXPECT_EQ(face.bottom - face.top, 24) << k.height;
    c.Send(CB_SHOWDROPDOWN, TRUE);
    RECT list;
    GetWindowRect(WindowFromPoint({150, face.bottom + 1}), &list);
    EXPECT_EQ(list.bottom - list.top, k.lines * line + 2) << k.height;
    c.Send(CB_SHOWDROPDOWN, FALSE);
  }
}

TEST_F(ComboBoxTest, ClicksDropChooseAndCancel) {
  Combo c;
  c.Fill({u"A", u"B", u"C"});
  const auto height = static_cast<int>(c.Send(CB_GETITEMHEIGHT, 0));
  EXPECT_EQ(c.Send(CB_GETITEMHEIGHT, static_cast<WPARAM>(-1)), 24);
  const struct {
    POINT second;  // where the second click lands
    LRESULT selected;
    std::vector<WORD> codes;
  } cases[] = {
      {{150, 100 + 24 + 1 + height + height / 2}, 1, {CBN_DROPDOWN, CBN_SELENDOK, CBN_CLOSEUP, CBN_SELCHANGE}},
      {{350, 350}, 1, {CBN_DROPDOWN, CBN_SELENDCANCEL, CBN_CLOSEUP}},
  };
  for (const auto& k : cases) {
    Log().clear();
    c.Click({150, 110});
    EXPECT_TRUE(c.Send(CB_GETDROPPEDSTATE));
    EXPECT_EQ(GetFocus(), c.combo);  // the pop-up list never takes the focus
    c.Click(k.second);
    EXPECT_FALSE(c.Send(CB_GETDROPPEDSTATE));
    EXPECT_EQ(c.Send(CB_GETCURSEL), k.selected);
    EXPECT_EQ(Notifications(kComboId), k.codes);
    EXPECT_EQ(GetFocus(), c.combo);
  }
  // Keys in the dropped list move it; Return chooses, Escape restores.
  const struct {
    UINT closer;
    LRESULT selected;
  } keyed[] = {{VK_ESCAPE, 1}, {VK_RETURN, 2}};
  for (const auto& k : keyed) {
    EXPECT_EQ(c.Send(CB_SHOWDROPDOWN, TRUE), TRUE);
    for (UINT vk : {VK_DOWN, k.closer}) {
      InjectKey(WM_KEYDOWN, vk);
      InjectKey(WM_KEYUP, vk);
    }
    Pump();
    EXPECT_FALSE(c.Send(CB_GETDROPPEDSTATE)) << k.closer;
    EXPECT_EQ(c.Send(CB_GETCURSEL), k.selected) << k.closer;
  }
}

// A combo of 20 lines whose open list scrolls. The face is at (100, 100) on
// the screen, 200 x 24; the open list below it shows eight lines in a
// one-pixel border, with its scroll bar at x 282..298.
struct LongCombo : Combo {
  LongCombo() : Combo(WS_VSCROLL) {
    for (int i = 0; i < 20; ++i) {
      const CString line = CString(u"line ") + static_cast<char16_t>(u'A' + i);
      Send(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(static_cast<LPCTSTR>(line)));
    }
    height = static_cast<int>(Send(CB_GETITEMHEIGHT, 0));
    MoveWindow(combo, 0, 0, 200, 24 + 8 * height + 2, TRUE);  // room for eight lines
  }
  // The screen point of a line of the open list, counted from its top line.
  POINT Line(int row) const { return {150, 125 + row * height + height / 2}; }
  int ListBottom() const { return 125 + 8 * height; }
  HWND List() const { return WindowFromPoint(Line(0)); }
  LRESULT Top() const { return SendMessage(List(), LB_GETTOPINDEX, 0, 0); }
  void Mouse(UINT message, POINT pt, int wheel = 0) {
    InjectMouse(message, pt, wheel);
    Pump();
  }
  int height = 0;
};

TEST_F(ComboBoxTest, TheWheelAndTheScrollBarScrollTheOpenList) {
  SimulatedClock clock{SYSTEMTIME{2024, 3, 5, 15, 9, 30, 0, 0}};
  LongCombo c;
  c.Click({150, 110});
  ASSERT_TRUE(c.Send(CB_GETDROPPEDSTATE));
  Log().clear();
  const struct {
    UINT message;
    POINT pt;
    int wheel;
    LRESULT top;
  } steps[] = {
      {WM_MOUSEWHEEL, {150, 150}, -WHEEL_DELTA, 3},
      {WM_LBUTTONDOWN, {290, c.ListBottom() - 3}, 0, 4},  // the down arrow
      {WM_LBUTTONDOWN, {290, 125 + 3}, 0, 3},             // the up arrow
      {WM_MOUSEWHEEL, {150, 150}, WHEEL_DELTA, 0},
  };
  for (const auto& s : steps) {
    c.Mouse(s.message, s.pt, s.wheel);
    if (s.message == WM_LBUTTONDOWN) c.Mouse(WM_LBUTTONUP, s.pt);
    EXPECT_EQ(c.Top(), s.top) << s.pt.y;
    EXPECT_EQ(GetScrollPos(c.List(), SB_VERT), s.top) << s.pt.y;
    EXPECT_TRUE(c.Send(CB_GETDROPPEDSTATE)) << s.pt.y;
  }
  c.Mouse(WM_LBUTTONDOWN, {290, c.ListBottom() - 3});  // held: repeats
  clock.Advance(400);
  Pump();
  c.Mouse(WM_LBUTTONUP, {290, c.ListBottom() - 3});
  EXPECT_EQ(c.Top(), 2);
  EXPECT_TRUE(c.Send(CB_GETDROPPEDSTATE));
  EXPECT_TRUE(Notifications(kComboId).empty());
  EXPECT_EQ(c.Send(CB_GETCURSEL), CB_ERR);
}

TEST_F(ComboBoxTest, TheSelectionStaysInViewOfTheOpenList) {
  LongCombo c;
  c.Send(CB_SHOWDROPDOWN, TRUE);
  c.Send(CB_SHOWDROPDOWN, FALSE);
  c.Send(CB_SETCURSEL, 7);
  for (int i = 0; i < 8; ++i) c.Send(CB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(u"new"));  // the selection moves down
  ASSERT_EQ(c.Send(CB_GETCURSEL), 15);
  c.Click({150, 110});
  EXPECT_LE(c.Top(), 15);
  EXPECT_GT(c.Top() + 8, 15);
  for (int i = 0; i < 12; ++i) {
    InjectKey(WM_KEYDOWN, i < 4 ? VK_DOWN : VK_UP);
    InjectKey(WM_KEYUP, i < 4 ? VK_DOWN : VK_UP);
    Pump();
    const LRESULT selected = c.Send(CB_GETCURSEL);
    EXPECT_LE(c.Top(), selected) << i;
    EXPECT_GT(c.Top() + 8, selected) << i;
  }
  EXPECT_EQ(c.Send(CB_GETCURSEL), 11);
}

TEST_F(ComboBoxTest, TheMouseHighlightsAndPressDragReleaseChooses) {
  LongCombo c;
  Log().clear();
  c.Mouse(WM_LBUTTONDOWN, {150, 110});
  c.Mouse(WM_LBUTTONUP, {150, 110});  // released on the face: stays open
  ASSERT_TRUE(c.Send(CB_GETDROPPEDSTATE));
  for (int row : {2, 5}) {
    c.Mouse(WM_MOUSEMOVE, c.Line(row));
    EXPECT_EQ(c.Send(CB_GETCURSEL), row);
  }
  c.Mouse(WM_LBUTTONDOWN, {150, 300});  // outside
  EXPECT_FALSE(c.Send(CB_GETDROPPEDSTATE));
  EXPECT_EQ(c.Send(CB_GETCURSEL), CB_ERR);  // highlighting chose nothing
  c.Mouse(WM_LBUTTONUP, {150, 300});
  EXPECT_EQ(Notifications(kComboId), (std::vector<WORD>{CBN_DROPDOWN, CBN_SELENDCANCEL, CBN_CLOSEUP}));
  Log().clear();
  c.Mouse(WM_LBUTTONDOWN, {150, 110});
  for (POINT pt : {c.Line(1), POINT{150, 200}, c.Line(4)}) c.Mouse(WM_MOUSEMOVE, pt);
  EXPECT_TRUE(c.Send(CB_GETDROPPEDSTATE));
  c.Mouse(WM_LBUTTONUP, c.Line(4));
  EXPECT_FALSE(c.Send(CB_GETDROPPEDSTATE));
  EXPECT_EQ(c.Send(CB_GETCURSEL), 4);
  EXPECT_EQ(Notifications(kComboId), (std::vector<WORD>{CBN_DROPDOWN, CBN_SELENDOK, CBN_CLOSEUP, CBN_SELCHANGE}));
}

TEST_F(ComboBoxTest, OwnerDrawnCombosAskTheParent) {
  std::vector<DRAWITEMSTRUCT> drawn;
  std::vector<MEASUREITEMSTRUCT> measured;
  SetHandler([&](HWND, UINT message, WPARAM, LPARAM lParam, LRESULT* result) {
    if (message == WM_MEASUREITEM) {
      auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
      measured.push_back(*mis);
      mis->itemHeight = 18;
    } else if (message == WM_DRAWITEM) {
      drawn.push_back(*reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
    } else {
      return false;
    }
    *result = TRUE;
    return true;
  });
  Combo c(CBS_OWNERDRAWFIXED);
  ASSERT_EQ(measured.size(), 1u);
  EXPECT_EQ(measured[0].CtlType, ODT_COMBOBOX);
  EXPECT_EQ(measured[0].CtlID, kComboId);
  for (LPARAM data : {7, 8}) c.Send(CB_ADDSTRING, 0, data);  // without CBS_HASSTRINGS the value is the data
  c.Send(CB_SETCURSEL, 1);
  drawn.clear();
  UpdateWindow(c.combo);
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].CtlType, ODT_COMBOBOX);
  EXPECT_EQ(drawn[0].itemID, 1u);
  EXPECT_EQ(drawn[0].itemData, 8u);
  EXPECT_EQ(drawn[0].itemState & ODS_COMBOBOXEDIT, ODS_COMBOBOXEDIT);
  drawn.clear();
  c.Send(CB_SHOWDROPDOWN, TRUE);
  Pump();
  std::vector<UINT> listed;  // the list's items come as the combo's too
  for (const auto& d : drawn) {
    EXPECT_EQ(d.CtlType, ODT_COMBOBOX);
    EXPECT_EQ(d.CtlID, kComboId);
    if (!(d.itemState & ODS_COMBOBOXEDIT)) listed.push_back(d.itemID);
  }
  EXPECT_EQ(listed, (std::vector<UINT>{0, 1}));
  EXPECT_EQ(c.Send(CB_GETITEMHEIGHT, 0), 18);
  c.Send(CB_SHOWDROPDOWN, FALSE);
}

TEST_F(ComboBoxTest, FocusedFaceHighlightsTheSelection) {
  Combo c;
  c.Fill({u"A"});
  c.Send(CB_SETCURSEL, 0);
  const struct {
    bool focused;
    COLORREF text;
  } cases[] = {{false, GetSysColor(COLOR_WINDOW)}, {true, GetSysColor(COLOR_HIGHLIGHT)}};
  for (const auto& k : cases) {
    SetFocus(k.focused ? c.combo : nullptr);
    Pump();
    const Image image = CaptureClient(c.combo);
    EXPECT_EQ(image.At(100, 12), k.text) << k.focused;
    EXPECT_EQ(image.At(200 - 5, 4), GetSysColor(COLOR_BTNFACE)) << k.focused;
  }
}

TEST_F(ComboBoxTest, ScrollStylesBelongToTheList) {
  Combo c(WS_VSCROLL | WS_HSCROLL | CBS_AUTOHSCROLL);
  RECT client;
  GetClientRect(c.combo, &client);
  EXPECT_EQ(client.right, 200);  // the face has no bars of its own
  EXPECT_EQ(client.bottom, 24);
  EXPECT_EQ(GetWindowLongPtr(c.combo, GWL_STYLE) & (WS_VSCROLL | WS_HSCROLL), 0);
  c.Fill({u"1", u"2", u"3", u"4", u"5", u"6", u"7", u"8", u"9", u"10"});
  c.Send(CB_SHOWDROPDOWN, TRUE);
  HWND list = WindowFromPoint({150, 130});  // the open list, below the face
  ASSERT_NE(list, nullptr);
  EXPECT_NE(GetWindowLongPtr(list, GWL_STYLE) & WS_VSCROLL, 0);
  c.Send(CB_SHOWDROPDOWN, FALSE);
}

// The editable kind keeps its text in a child edit: set through the combo,
// copied from a chosen item, typed by the user; keys in the edit choose items.
TEST_F(ComboBoxTest, TheEditableKindKeepsItsTextInItsEdit) {
  Combo c(0, 200, CBS_DROPDOWN);
  c.Fill({u"100", u"200", u"全部"});
  const HWND edit = GetDlgItem(c.combo, 1001);
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(GetParent(edit), c.combo);  // what a dialog tests to tell Return in the combo's edit
  RECT face;
  RECT field;
  GetWindowRect(c.combo, &face);
  GetWindowRect(edit, &field);
  EXPECT_LE(field.right, face.right - GetSystemMetrics(SM_CXVSCROLL));  // left of the drop button
  const auto font = reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT));
  c.Send(WM_SETFONT, font);
  EXPECT_EQ(SendMessage(edit, WM_GETFONT, 0, 0), static_cast<LRESULT>(font));

  SetWindowText(c.combo, u"150");
  EXPECT_EQ(GetWindowTextString(edit), CString(u"150"));
  EXPECT_EQ(c.Send(CB_SETCURSEL, 2), 2);
  EXPECT_EQ(GetWindowTextString(c.combo), CString(u"全部"));
  EXPECT_EQ(c.Send(WM_GETTEXTLENGTH), 2);
  EXPECT_EQ(c.Send(CB_GETEDITSEL), MAKELONG(0, 2));  // the copied text is selected
  EXPECT_TRUE(Notifications(kComboId).empty());      // only the user's changes are reported

  SetFocus(c.combo);
  EXPECT_EQ(GetFocus(), edit);
  c.Send(CB_SETCURSEL, 0);
  EXPECT_EQ(c.Send(CB_SETEDITSEL, 0, MAKELPARAM(1, 0xFFFF)), TRUE);  // from 1 to the end
  Log().clear();
  SendMessage(edit, WM_CHAR, u'5', 0);
  EXPECT_EQ(GetWindowTextString(c.combo), CString(u"15"));
  EXPECT_EQ(Notifications(kComboId), (std::vector<WORD>{CBN_EDITUPDATE, CBN_EDITCHANGE}));
  EXPECT_EQ(c.Send(CB_GETCURSEL), 0);  // typing keeps the last choice

  const struct {
    std::vector<UINT> keys;  // pressed in the edit
    LRESULT selected;
    LPCTSTR text;
    std::vector<WORD> codes;
  } choices[] = {
      {{VK_DOWN}, 1, u"200", {CBN_SELCHANGE}},
      {{VK_F4, VK_DOWN, VK_RETURN}, 2, u"全部", {CBN_DROPDOWN, CBN_SELENDOK, CBN_CLOSEUP, CBN_SELCHANGE}},
      {{VK_UP, VK_F4, VK_UP, VK_ESCAPE}, 1, u"200", {CBN_SELCHANGE, CBN_DROPDOWN, CBN_SELENDCANCEL, CBN_CLOSEUP}},
  };
  for (const auto& k : choices) {
    Log().clear();
    for (UINT vk : k.keys) Key(vk);
    EXPECT_FALSE(c.Send(CB_GETDROPPEDSTATE)) << k.selected;
    EXPECT_EQ(c.Send(CB_GETCURSEL), k.selected);
    EXPECT_EQ(GetWindowTextString(edit), CString(k.text));
    EXPECT_EQ(Notifications(kComboId), k.codes) << k.selected;
    EXPECT_EQ(GetFocus(), edit);
  }
  Log().clear();
  const auto line = static_cast<int>(c.Send(CB_GETITEMHEIGHT, 0));
  c.Click({face.right - 5, 110});  // the drop button
  EXPECT_TRUE(c.Send(CB_GETDROPPEDSTATE));
  c.Click({150, face.bottom + 1 + line / 2});
  EXPECT_EQ(GetWindowTextString(edit), CString(u"100"));
  EXPECT_EQ(Notifications(kComboId), (std::vector<WORD>{CBN_DROPDOWN, CBN_SELENDOK, CBN_CLOSEUP, CBN_SELCHANGE}));
  EXPECT_EQ(GetFocus(), edit);

  InjectKey(WM_KEYDOWN, VK_MENU);
  Key(VK_DOWN);  // Alt+Down opens the list as F4 does
  InjectKey(WM_KEYUP, VK_MENU);
  Pump();
  EXPECT_TRUE(c.Send(CB_GETDROPPEDSTATE));

  // Return in the edit is the dialog's (its default button), unless the list is open.
  for (const bool dropped : {false, true}) {
    c.Send(CB_SHOWDROPDOWN, dropped);
    Log().clear();
    MSG msg{edit, WM_KEYDOWN, VK_RETURN, 1, 0, {}};
    IsDialogMessage(c.parent, &msg);
    EXPECT_FALSE(c.Send(CB_GETDROPPEDSTATE));
    size_t dialogCommands = 0;
    for (const auto& r : Only({WM_COMMAND})) dialogCommands += LOWORD(r.wParam) != kComboId;
    EXPECT_EQ(dialogCommands, dropped ? 0u : 1u) << dropped;
  }

  EnableWindow(c.combo, FALSE);
  EXPECT_FALSE(IsWindowEnabled(edit));
  EnableWindow(c.combo, TRUE);
  EXPECT_TRUE(IsWindowEnabled(edit));
}

}  // namespace
}  // namespace guitest
