// The edit control: typing and its styles, the selection, the clipboard,
// undo, notifications, the mouse and keys, and drawing.
#include "ControlTestSupport.h"

#include "platform/gui/Clipboard.h"
#include "platform/gui/controls/ControlMessages.h"
#include "platform/gui/controls/ControlSupport.h"
#include "platform/gui/backend/Headless.h"
#include "platform/gui/Input.h"
#include "platform/gui/ScrollBars.h"
#include "platform/gui/SystemMetrics.h"

namespace guitest {
namespace {

using EditTest = GuiTest;

constexpr UINT kEditId = 4097;

struct Field {
  Field(DWORD style, int width = 200)
      : parent(WS_POPUP | WS_VISIBLE, {100, 100, 400, 300}),
        edit(CreateWindowEx(0, u"Edit", u"", WS_CHILD | WS_VISIBLE | style, 10, 10, width, 20, parent,
                            reinterpret_cast<HMENU>(static_cast<uintptr_t>(kEditId)), nullptr, nullptr)) {
    Pump();
  }
  Window parent;
  HWND edit;
};

void Type(HWND edit, const CString& keys) {
  for (int i = 0; i < keys.GetLength(); ++i) SendMessage(edit, WM_CHAR, keys[i], 0);
}

std::pair<DWORD, DWORD> Sel(HWND edit) {
  DWORD lo = 0;
  DWORD hi = 0;
  SendMessage(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&lo), reinterpret_cast<LPARAM>(&hi));
  return {lo, hi};
}

void SetSel(HWND edit, int lo, int hi) { SendMessage(edit, EM_SETSEL, static_cast<WPARAM>(lo), hi); }

TEST_F(EditTest, TypingHonoursStylesAndLimits) {
  const struct {
    DWORD style;
    UINT limit;  // 0: the default
    const char16_t* start;
    int selLo, selHi;
    const char16_t* keys;
    const char16_t* text;
    DWORD caret;
  } cases[] = {
      {ES_AUTOHSCROLL, 0, u"abc", 1, 2, u"X", u"aXc", 2},                       // replaces the selection
      {ES_AUTOHSCROLL | ES_UPPERCASE, 0, u"", 0, 0, u"sh6a", u"SH6A", 4},        // upper case
      {ES_AUTOHSCROLL | ES_NUMBER, 0, u"", 0, 0, u"1a2", u"12", 2},              // digits only
      {ES_AUTOHSCROLL, 0, u"abc", 2, 2, u"\b", u"ac", 1},                       // backspace
      {ES_AUTOHSCROLL, 0, u"abc", 0, 3, u"\b", u"", 0},                         // backspace removes the selection
      {ES_AUTOHSCROLL, 0, u"abc", 0, 0, u"\b", u"abc", 0},                      // nothing before the caret
      {ES_AUTOHSCROLL, 3, u"", 0, 0, u"abcd", u"abc", 3},                       // the limit
      {ES_AUTOHSCROLL | ES_READONLY, 0, u"abc", 3, 3, u"d\b", u"abc", 3},       // read-only
      {ES_MULTILINE | ES_WANTRETURN, 0, u"", 0, 0, u"a\rb", u"a\r\nb", 4},      // a new line
      {ES_MULTILINE | ES_WANTRETURN, 0, u"a\r\nb", 3, 3, u"\b", u"ab", 1},      // "\r\n" goes at once
      {ES_AUTOHSCROLL, 0, u"ab", 2, 2, u"\r\t基", u"ab基", 3},                  // controls ignored, CJK taken
  };
  int row = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(row++);
    Field f(c.style);
    if (c.limit) SendMessage(f.edit, EM_LIMITTEXT, c.limit, 0);
    SetWindowText(f.edit, c.start);
    SetSel(f.edit, c.selLo, c.selHi);
    Type(f.edit, c.keys);
    EXPECT_EQ(GetWindowTextString(f.edit), CString(c.text));
    EXPECT_EQ(Sel(f.edit), std::make_pair(c.caret, c.caret));
  }
}

TEST_F(EditTest, WithoutAutoScrollALineTakesOnlyWhatFits) {
  Field f(0, 60);
  Type(f.edit, u"ABCDEFGHIJKLMNOPQRSTUVWXYZ");
  const CString text = GetWindowTextString(f.edit);
  EXPECT_GT(text.GetLength(), 2);
  EXPECT_LT(text.GetLength(), 26);
  EXPECT_EQ(text, CString(u"ABCDEFGHIJKLMNOPQRSTUVWXYZ").Left(text.GetLength()));
  // Margins leave less room.
  Field margins(0, 60);
  SendMessage(margins.edit, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(10, 10));
  EXPECT_EQ(SendMessage(margins.edit, EM_GETMARGINS, 0, 0), MAKELRESULT(10, 10));
  Type(margins.edit, u"ABCDEFGHIJKLMNOPQRSTUVWXYZ");
  EXPECT_LT(GetWindowTextLength(margins.edit), text.GetLength());
}

TEST_F(EditTest, SelectionMessages) {
  Field f(ES_AUTOHSCROLL);
  SetWindowText(f.edit, u"请输入...");
  EXPECT_EQ(Sel(f.edit), std::make_pair(0u, 0u));  // new text puts the caret first
  const struct {
    int lo, hi;
    DWORD wantLo, wantHi;
  } cases[] = {{0, -1, 0, 6}, {5, 1, 1, 5}, {2, 99, 2, 6}, {-1, 0, 6, 6}, {3, 3, 3, 3}};
  for (const auto& c : cases) {
    SetSel(f.edit, 0, 6);  // caret at the end before each case
    SetSel(f.edit, c.lo, c.hi);
    EXPECT_EQ(Sel(f.edit), std::make_pair(c.wantLo, c.wantHi)) << c.lo << "," << c.hi;
  }
  // Typing over a whole selection replaces it: the prompt goes with the first key.
  SetSel(f.edit, 0, -1);
  Type(f.edit, u"6");
  EXPECT_EQ(GetWindowTextString(f.edit), CString(u"6"));
}

TEST_F(EditTest, ChangesNotifyTheParent) {
  Field f(ES_AUTOHSCROLL);
  Log().clear();
  SetWindowText(f.edit, u"ab");
  EXPECT_EQ(Notifications(kEditId), (std::vector<WORD>{EN_UPDATE, EN_CHANGE}));
  Log().clear();
  Type(f.edit, u"c");
  SetSel(f.edit, 0, 0);
  Type(f.edit, u"\b");  // nothing to remove: no change
  EXPECT_EQ(Notifications(kEditId), (std::vector<WORD>{EN_UPDATE, EN_CHANGE}));
  Log().clear();
  SendMessage(f.edit, EM_LIMITTEXT, 3, 0);
  SetSel(f.edit, 3, 3);
  Type(f.edit, u"d");
  EXPECT_EQ(Notifications(kEditId), (std::vector<WORD>{EN_MAXTEXT}));
  Log().clear();
  SetFocus(f.edit);
  SetFocus(f.parent);
  EXPECT_EQ(Notifications(kEditId), (std::vector<WORD>{EN_SETFOCUS, EN_KILLFOCUS}));
}

TEST_F(EditTest, ClipboardAndUndo) {
  Field f(ES_AUTOHSCROLL | ES_UPPERCASE);
  SetWindowText(f.edit, u"SH600");
  SetSel(f.edit, 0, 2);
  Type(f.edit, u"\x03");  // Ctrl+C
  CString clip;
  ASSERT_TRUE(ReadClipboardText(nullptr, clip));
  EXPECT_EQ(clip, CString(u"SH"));
  SendMessage(f.edit, WM_CUT, 0, 0);
  EXPECT_EQ(GetWindowTextString(f.edit), CString(u"600"));
  SetSel(f.edit, 3, 3);
  Type(f.edit, u"\x16");  // Ctrl+V
  EXPECT_EQ(GetWindowTextString(f.edit), CString(u"600SH"));
  // Pasted text takes the case style and, in a single line, only its first line.
  WriteClipboardText(nullptr, u"ab\r\ncd");
  SendMessage(f.edit, WM_PASTE, 0, 0);
  EXPECT_EQ(GetWindowTextString(f.edit), CString(u"600SHAB"));
  // Undo swaps with the text before the last change; a second undo redoes.
  EXPECT_TRUE(SendMessage(f.edit, EM_CANUNDO, 0, 0));
  Type(f.edit, u"\x1A");  // Ctrl+Z
  EXPECT_EQ(GetWindowTextString(f.edit), CString(u"600SH"));
  SendMessage(f.edit, WM_UNDO, 0, 0);
  EXPECT_EQ(GetWindowTextString(f.edit), CString(u"600SHAB"));
  // New text empties the undo buffer.
  SetWindowText(f.edit, u"X");
  EXPECT_FALSE(SendMessage(f.edit, EM_CANUNDO, 0, 0));
  EXPECT_FALSE(SendMessage(f.edit, EM_UNDO, 0, 0));
  // A password is never copied.
  Field secret(ES_AUTOHSCROLL | ES_PASSWORD);
  EXPECT_EQ(SendMessage(secret.edit, EM_GETPASSWORDCHAR, 0, 0), u'*');
  SetWindowText(secret.edit, u"pw");
  SetSel(secret.edit, 0, -1);
  SendMessage(secret.edit, WM_COPY, 0, 0);
  ASSERT_TRUE(ReadClipboardText(nullptr, clip));
  EXPECT_EQ(clip, CString(u"ab\r\ncd"));
}

TEST_F(EditTest, KeysAndMouseMoveTheCaret) {
  Field f(ES_AUTOHSCROLL);
  SetWindowText(f.edit, u"abcdef");
  SetFocus(f.edit);
  Key(VK_END);
  EXPECT_EQ(Sel(f.edit), std::make_pair(6u, 6u));
  InjectKey(WM_KEYDOWN, VK_SHIFT);
  Key(VK_LEFT);
  Key(VK_LEFT);
  InjectKey(WM_KEYUP, VK_SHIFT);
  Pump();
  EXPECT_EQ(Sel(f.edit), std::make_pair(4u, 6u));
  Key(VK_LEFT);  // collapses to the selection's start
  EXPECT_EQ(Sel(f.edit), std::make_pair(4u, 4u));
  Key(VK_DELETE);
  EXPECT_EQ(GetWindowTextString(f.edit), CString(u"abcdf"));
  Key(VK_HOME);
  EXPECT_EQ(Sel(f.edit), std::make_pair(0u, 0u));
  // A click far right puts the caret at the end; a drag back to the left edge selects all.
  InjectMouse(WM_LBUTTONDOWN, {300, 120});
  Pump();
  EXPECT_EQ(Sel(f.edit), std::make_pair(5u, 5u));
  InjectMouse(WM_MOUSEMOVE, {111, 120});
  Pump();
  InjectMouse(WM_LBUTTONUP, {111, 120});
  Pump();
  EXPECT_EQ(Sel(f.edit), std::make_pair(0u, 5u));
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(EditTest, TheInputMethodFollowsTheFocusedCaret) {
  Field f(ES_AUTOHSCROLL);
  SetWindowText(f.edit, u"ab");
  Pump();
  RECT place{};
  EXPECT_FALSE(HeadlessInputMethodPlace(f.parent, &place));  // not focused: no caret
  SetFocus(f.edit);
  Key(VK_END);
  ASSERT_TRUE(HeadlessInputMethodPlace(f.parent, &place));
  const RECT atEnd = place;
  EXPECT_GT(atEnd.left, 10);  // in the parent's coordinates, past the edit's left
  EXPECT_EQ(atEnd.top, 10);
  EXPECT_GT(atEnd.bottom, atEnd.top);
  Key(VK_HOME);
  ASSERT_TRUE(HeadlessInputMethodPlace(f.parent, &place));
  EXPECT_LT(place.left, atEnd.left);
  EXPECT_GE(place.left, 10);
}

TEST_F(EditTest, DrawsTheSelectionOnlyWhileFocused) {
  Field f(ES_AUTOHSCROLL);
  SetWindowText(f.edit, u"WWWW");
  SetSel(f.edit, 0, -1);
  Pump();
  auto highlighted = [&] {
    const Image image = CaptureClient(f.edit);
    int n = 0;
    for (int y = 0; y < image.height; ++y)
      for (int x = 0; x < image.width; ++x) n += image.At(x, y) == GetSysColor(COLOR_HIGHLIGHT);
    return n;
  };
  EXPECT_EQ(highlighted(), 0);
  SetFocus(f.edit);
  Pump();
  EXPECT_GT(highlighted(), 50);
}

TEST_F(EditTest, ThePasswordCharacterMasksTheTextAndZeroShowsItInClear) {
  Field secret(ES_AUTOHSCROLL | ES_PASSWORD);
  Field plain(ES_AUTOHSCROLL);
  SetWindowText(secret.edit, u"ab");
  auto same = [&](const char16_t* shown) {
    SetWindowText(plain.edit, shown);
    Pump();
    const Image a = CaptureClient(secret.edit);
    const Image b = CaptureClient(plain.edit);
    return a.pixels == b.pixels;
  };
  EXPECT_TRUE(same(u"**"));
  SendMessage(secret.edit, EM_SETPASSWORDCHAR, u'#', 0);
  EXPECT_EQ(SendMessage(secret.edit, EM_GETPASSWORDCHAR, 0, 0), u'#');
  EXPECT_TRUE(same(u"##"));
  SendMessage(secret.edit, EM_SETPASSWORDCHAR, 0, 0);
  EXPECT_EQ(SendMessage(secret.edit, EM_GETPASSWORDCHAR, 0, 0), 0);
  EXPECT_FALSE(GetWindowLongPtr(secret.edit, GWL_STYLE) & ES_PASSWORD);
  EXPECT_TRUE(same(u"ab"));
}

TEST_F(EditTest, AlignmentPlacesAShortLine) {
  // The field spans x 110 to 310 on the screen; "1234" is much narrower.
  const struct {
    DWORD style;
    int x;
    DWORD caret;
  } cases[] = {{ES_LEFT, 210, 4},  {ES_LEFT, 111, 0},    // the middle lies after a left-aligned line
               {ES_CENTER, 210, 2}, {ES_CENTER, 150, 0}, {ES_CENTER, 270, 4},
               {ES_RIGHT, 210, 0}, {ES_RIGHT, 309, 4}};  // and before a right-aligned one
  for (const auto& c : cases) {
    Field f(ES_AUTOHSCROLL | c.style);
    SetWindowText(f.edit, u"1234");
    SetFocus(f.edit);
    InjectMouse(WM_LBUTTONDOWN, {c.x, 120});
    InjectMouse(WM_LBUTTONUP, {c.x, 120});
    Pump();
    EXPECT_EQ(Sel(f.edit).second, c.caret) << c.style << " " << c.x;
  }
}

TEST_F(EditTest, MultiLineScrollsToTheCaretWithItsBars) {
  Window parent(WS_POPUP | WS_VISIBLE, {100, 100, 400, 300});
  HWND edit = CreateWindowEx(0, u"Edit", u"", WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL |
                             ES_AUTOHSCROLL | ES_WANTRETURN, 0, 0, 200, 60, parent,
                             reinterpret_cast<HMENU>(static_cast<uintptr_t>(kEditId)), nullptr, nullptr);
  CString text;
  for (int i = 0; i < 20; ++i) text += CString(u"line ") + static_cast<char16_t>(u'A' + i) + u"\r\n";
  text += u"last";
  SetWindowText(edit, text);
  SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
  ASSERT_TRUE(GetScrollInfo(edit, SB_VERT, &info));
  EXPECT_EQ(info.nMax, 20);  // 21 lines
  EXPECT_EQ(info.nPos, 0);
  const int page = static_cast<int>(info.nPage);
  ASSERT_GT(page, 0);
  ASSERT_LT(page, 21);
  // Selecting the end brings the last line into view.
  SetSel(edit, text.GetLength(), text.GetLength());
  EXPECT_EQ(GetScrollPos(edit, SB_VERT), 21 - page);
  // A click on the top line finds a character of the first line shown.
  SetFocus(edit);
  InjectMouse(WM_LBUTTONDOWN, {101, 102});
  InjectMouse(WM_LBUTTONUP, {101, 102});
  Pump();
  EXPECT_EQ(static_cast<int>(Sel(edit).first), 8 * (21 - page));
  // The bar scrolls without moving the caret; EM_SCROLLCARET brings it back.
  SendMessage(edit, WM_VSCROLL, SB_TOP, 0);
  EXPECT_EQ(GetScrollPos(edit, SB_VERT), 0);
  EXPECT_EQ(static_cast<int>(Sel(edit).first), 8 * (21 - page));
  SendMessage(edit, WM_VSCROLL, SB_LINEDOWN, 0);
  EXPECT_EQ(GetScrollPos(edit, SB_VERT), 1);
  SendMessage(edit, WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 5), 0);
  EXPECT_EQ(GetScrollPos(edit, SB_VERT), 5);
  // At the bottom the last line is the lowest shown: the view and the bar move together.
  SendMessage(edit, WM_VSCROLL, SB_BOTTOM, 0);
  EXPECT_EQ(GetScrollPos(edit, SB_VERT), 21 - page);
  SendMessage(edit, WM_VSCROLL, SB_LINEUP, 0);
  EXPECT_EQ(GetScrollPos(edit, SB_VERT), 20 - page);
  SetSel(edit, text.GetLength(), text.GetLength());
  SendMessage(edit, WM_VSCROLL, SB_TOP, 0);
  EXPECT_TRUE(SendMessage(edit, EM_SCROLLCARET, 0, 0));
  EXPECT_EQ(GetScrollPos(edit, SB_VERT), 21 - page);
  // New text starts at the top again.
  SetWindowText(edit, u"one\r\ntwo");
  EXPECT_EQ(GetScrollPos(edit, SB_VERT), 0);
  DestroyWindow(edit);
}

}  // namespace
}  // namespace guitest
