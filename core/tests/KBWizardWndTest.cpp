// The keyboard search pop-up: showing, searching with prefixes, keys,
// choosing and cancelling, placement, layout and the left band.
#include "core/ui/KBWizardWnd.h"

#include <gtest/gtest.h>

#include <optional>

#include "core/tests/KBWizardTestDictionary.h"
#include "core/tests/WindowTestSupport.h"
#include "core/ui/CoreResource.h"
#include "platform/gui/backend/Headless.h"
#include "platform/gui/Input.h"
#include "platform/gui/SystemMetrics.h"

namespace Qn::Core {
namespace {

// A thread's pump: pre-translation through the pop-up, then dispatch.
void PumpKeys() {
  MSG msg;
  while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    // True means that a window consumed the message in pre-translation. It must then skip
    // TranslateMessage, which could turn the same key into a character as well.
    if (CWnd::WalkPreTranslateTree(nullptr, &msg)) continue;
    ::TranslateMessage(&msg);
    ::DispatchMessage(&msg);
  }
}

void Key(UINT vk) {
  ::InjectKey(WM_KEYDOWN, vk);
  ::InjectKey(WM_KEYUP, vk);
  PumpKeys();
}

void Type(const CString& text) {
  for (int i = 0; i < text.GetLength(); ++i) {
    ::InjectChar(text[i]);
    // Pumping after each character lets its handling finish before the next one is queued.
    PumpKeys();
  }
}

// Records the choices posted to it.
class ChoiceOwner : public CWnd {
 public:
  std::vector<std::pair<WPARAM, LPARAM>> choices;
  LRESULT OnChoice(WPARAM id, LPARAM prefixed) {
    // The handler sees the chosen id in wParam and, in lParam, 1 if a prefix was removed from the
    // text, else 0.
    choices.emplace_back(id, prefixed);
    return 0;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ChoiceOwner, CWnd)
  ON_MESSAGE(KBWizardWnd::kDefaultNotifyMsg, &ChoiceOwner::OnChoice)
END_MESSAGE_MAP()

class KBWizardWndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dict.entries = {{u"600001", 1}, {u"PFYH", 2}, {u"000600", 3}, {u"SH", 4}, {u"AAA", 5}};
    owner.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, 100, 100, 300, 200, nullptr, nullptr);
    wnd.SetDict(&dict);
    wnd.SetNotifyWnd(&owner);
    // Handles the messages left over from creating the owner, so that a test starts with its own
    // input.
    test::Pump();
  }
  // The members are destroyed only after TearDown, so what is still queued is handled while the
  // windows exist.
  void TearDown() override { test::Pump(); }

  // The choice posted to the owner, if any: {wParam, lParam}.
  std::optional<std::pair<WPARAM, LPARAM>> Posted() {
    // The owner records a choice only when its message is dispatched. Without pumping first, an
    // empty result would not prove that nothing was posted.
    PumpKeys();
    if (owner.choices.empty()) return std::nullopt;
    const auto choice = owner.choices.front();
    // Taking the oldest choice out lets the next call report only a later one.
    owner.choices.erase(owner.choices.begin());
    return choice;
  }
  std::vector<CString> Lines() {
    std::vector<CString> lines;
    for (int i = 0; i < wnd.List().GetCount(); ++i) {
      CString line;
      wnd.List().GetText(i, line);
      lines.push_back(line);
    }
    return lines;
  }

  // Members are destroyed in reverse order: the pop-up goes first, before the owner and the
  // dictionary whose addresses it was given.
  test::ListDictionary dict;
  ChoiceOwner owner;
  KBWizardWnd wnd;
};

TEST_F(KBWizardWndTest, EmptyTextShowsThePromptThatTheFirstKeyReplaces) {
  wnd.Show(CString());
  ASSERT_TRUE(::IsWindowVisible(wnd.m_hWnd));
  EXPECT_TRUE(wnd.IsDoing());
  EXPECT_EQ(wnd.Edit().GetWindowTextString(), CString(u"请输入..."));
  int lo = 0;
  int hi = 0;
  wnd.Edit().GetSel(lo, hi);
  EXPECT_EQ(lo, 0);
  // The prompt is three Chinese characters and three dots, so a selection from 0 to 6 covers all
  // of it, and the first typed character replaces it.
  EXPECT_EQ(hi, 6);
  EXPECT_EQ(::GetFocus(), wnd.Edit().m_hWnd);
  EXPECT_EQ(wnd.List().GetCount(), 0);
  Type(u"a");  // upper-cased by the edit
  EXPECT_EQ(wnd.Edit().GetWindowTextString(), CString(u"A"));
  EXPECT_EQ(Lines(), (std::vector<CString>{u"5"}));
  EXPECT_EQ(wnd.List().GetCurSel(), 0);
}

TEST_F(KBWizardWndTest, PrefixesAreRemovedAndReportedWithTheChoice) {
  wnd.AddIgnoreString(u"SH");
  wnd.AddIgnoreString(u"SZ");
  wnd.AddIgnoreString(u"");  // ignored
  const struct {
    const char16_t* text;
    std::vector<CString> lines;
    LPARAM prefixed;
  } cases[] = {{u"SH600", {u"1", u"3"}, 1}, {u"600", {u"1", u"3"}, 0}, {u"SZ0006", {u"3"}, 1}};
  for (const auto& c : cases) {
    wnd.Show(c.text);
    EXPECT_EQ(Lines(), c.lines) << static_cast<int>(c.prefixed);
    EXPECT_EQ(wnd.GetCurrentIgnoreString().IsEmpty(), c.prefixed == 0);
    Key(VK_RETURN);
    EXPECT_FALSE(::IsWindowVisible(wnd.m_hWnd));
    EXPECT_FALSE(wnd.IsDoing());
    // The prefix is already cleared once the pop-up has closed, so the owner has to learn about it
    // from lParam.
    EXPECT_EQ(wnd.GetCurrentIgnoreString(), CString());
    const auto posted = Posted();
    ASSERT_TRUE(posted);
    // Enter takes the selected line, here the first. The list keeps its items after closing, which
    // is why the id can still be read from it.
    EXPECT_EQ(posted->first, static_cast<WPARAM>(wnd.List().GetItemData(0)));
    EXPECT_EQ(posted->second, c.prefixed);
  }
  // Only a prefix: an empty pattern finds nothing, so Enter posts nothing.
  wnd.Show(u"SH");
  EXPECT_EQ(wnd.List().GetCount(), 0);
  Key(VK_RETURN);
  EXPECT_FALSE(Posted());
  EXPECT_FALSE(wnd.IsDoing());  // and the next Show works
  // Once SH is no longer a prefix, it stays in the pattern and finds the entry whose text is SH.
  wnd.RemoveIgnoreString(u"SH");
  wnd.Show(u"SH");
  EXPECT_EQ(Lines(), (std::vector<CString>{u"4"}));
}

TEST_F(KBWizardWndTest, ShowWhileDoingChangesNothingUntilEscape) {
  wnd.Show(u"600");
  wnd.Show(u"AAA");
  EXPECT_EQ(wnd.Edit().GetWindowTextString(), CString(u"600"));
  Key(VK_ESCAPE);
  EXPECT_FALSE(::IsWindowVisible(wnd.m_hWnd));
  EXPECT_FALSE(wnd.IsDoing());
  EXPECT_FALSE(Posted());
  wnd.Show(u"AAA");
  EXPECT_EQ(wnd.Edit().GetWindowTextString(), CString(u"AAA"));
}

TEST_F(KBWizardWndTest, DownMovesTheListAndTypingReturnsToTheEdit) {
  wnd.Show(u"0");
  ASSERT_EQ(wnd.List().GetCount(), 2);
  Key(VK_DOWN);
  EXPECT_EQ(::GetFocus(), wnd.List().m_hWnd);
  EXPECT_EQ(wnd.List().GetCurSel(), 1);
  // Only key down and key up are injected here. The last check of this test shows that the text is
  // still 0, so the key moves the focus without entering a character.
  Key('1');  // focus goes back to the edit
  EXPECT_EQ(::GetFocus(), wnd.Edit().m_hWnd);
  // Ctrl+A selects the whole line.
  ::InjectKey(WM_KEYDOWN, VK_CONTROL);
  // Pumps the queued Control key down first, so that A is handled while Control is held.
  Key('A');
  ::InjectKey(WM_KEYUP, VK_CONTROL);
  PumpKeys();
  int lo = 0;
  int hi = 0;
  wnd.Edit().GetSel(lo, hi);
  EXPECT_EQ(hi - lo, wnd.Edit().GetWindowTextLength());
  EXPECT_EQ(wnd.Edit().GetWindowTextString(), CString(u"0"));  // nothing typed by the control keys
}

TEST_F(KBWizardWndTest, LosingActivationCancels) {
  wnd.Show(u"600");
  // The owner is a second visible top-level window, so bringing it to the front takes the
  // activation away from the pop-up.
  owner.SetForegroundWindow();
  test::Pump();
  EXPECT_FALSE(wnd.IsDoing());
  EXPECT_FALSE(::IsWindowVisible(wnd.m_hWnd));
}

TEST_F(KBWizardWndTest, PlacementCoversTheFieldInsideTheWorkArea) {
  RECT work{};
  ::SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
  CWnd field;
  const struct {
    RECT field;
    POINT topLeft;
  } cases[] = {{{400, 300, 500, 320}, {400, 300}},
               {{work.right - 50, 300, work.right, 320}, {work.right - 320, 300}},
               {{400, work.bottom - 20, 500, work.bottom}, {400, work.bottom - 234}}};
  // The pop-up measures 320 by 234 and starts at the field's top left corner. If it would cross
  // the right edge of the work area, it moves left to work.right - 320; if it would cross the
  // bottom, it moves up to work.bottom - 234.
  for (const auto& c : cases) {
    field.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, c.field.left, c.field.top, c.field.right - c.field.left,
                   c.field.bottom - c.field.top, nullptr, nullptr);
    wnd.SetAlignWnd(&field);
    wnd.Show(u"1");
    CRect r;
    wnd.GetWindowRect(&r);
    EXPECT_EQ(r.TopLeft(), CPoint(c.topLeft));
    EXPECT_EQ(r.Size(), CSize(320, 234));
    // Ends the search, because Show does nothing while one is running and the next case would keep
    // the old position.
    Key(VK_ESCAPE);
    // Frees the CWnd object from its window, so that CreateEx can be called on it again in the
    // next round.
    field.DestroyWindow();
  }
  // Without an align or main window: the work area's bottom-right corner.
  wnd.SetAlignWnd(nullptr);
  wnd.SetWidnowSize(CSize(200, 100));
  wnd.Show(u"1");
  CRect r;
  wnd.GetWindowRect(&r);
  EXPECT_EQ(r, CRect(work.right - 200, work.bottom - 100, work.right, work.bottom));
}

TEST_F(KBWizardWndTest, LayoutAndTheLeftBand) {
  wnd.Show(u"1");
  test::Pump();
  CRect window;
  CRect client;
  wnd.GetWindowRect(&window);
  wnd.GetClientRect(&client);
  // The band lies outside the client area, so the client is narrower than the window by exactly
  // the band's width.
  EXPECT_EQ(client.Width(), window.Width() - kKBWizardStripWidth);
  CRect edit;
  CRect list;
  wnd.Edit().GetWindowRect(&edit);
  wnd.List().GetWindowRect(&list);
  EXPECT_EQ(edit, CRect(window.left + 23, window.top, window.right, window.top + 21));
  // The edit takes the top 21 rows and the list starts at row 23, which leaves a gap of two rows
  // between them.
  EXPECT_EQ(list, CRect(window.left + 23, window.top + 23, window.right, window.bottom));
  const Image shown = CaptureWindow(wnd.m_hWnd);
  CBitmap strip;
  strip.LoadBitmap(IDB_KBWIZARD_STRIP);
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  CBitmap* old = dc.SelectObject(&strip);
  // Samples two opposite corners and the middle of a 23 by 234 area. Window and bitmap share the
  // same coordinates, so a shifted or stretched band would fail where the colours differ.
  for (POINT p : {POINT{0, 0}, POINT{11, 117}, POINT{22, 233}}) EXPECT_EQ(shown.At(p.x, p.y), dc.GetPixel(p.x, p.y));
  // Selects the strip out again before the DC and the bitmap are destroyed.
  dc.SelectObject(old);
}

}  // namespace
}  // namespace Qn::Core
