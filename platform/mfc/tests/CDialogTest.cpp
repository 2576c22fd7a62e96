// CDialog on the headless screen: controls made from an in-memory template,
// the modal run with its owner, the dialog manager's keys, and the modeless
// dialog.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DialogScript.h"
#include "MfcTestSupport.h"
#include "platform/base/SimulatedClock.h"
#include "platform/gui/DialogTemplate.h"
#include "platform/gui/Resource.h"
#include "platform/gui/controls/ControlMessages.h"
#include "platform/gui/gdi/Gdi.h"
#include "platform/mfc/CDialog.h"
#include "platform/mfc/CRichEditCtrl.h"

namespace {

using dialogtest::DialogScript;
using dialogtest::Press;

// Writes a template as a dialog resource lays it out.
class TemplateWriter {
 public:
  TemplateWriter(DWORD style, short cx, short cy, const char16_t* caption, short points, const char16_t* face) {
    // The item count starts at 0 and Item raises it. The words after the header must come in this
    // order: menu, class, caption, then the font if DS_SETFONT is set.
    Put(DLGTEMPLATE{style, 0, 0, 0, 0, cx, cy});
    Word(0);  // no menu
    Word(0);  // the dialog class
    String(caption);
    if (style & DS_SETFONT) {
      Word(static_cast<WORD>(points));
      String(face);
    }
  }
  // An item of a predefined class (atom) or of a class by name.
  void Item(DWORD style, short x, short y, short cx, short cy, WORD id, WORD atom, const char16_t* className,
            const char16_t* text) {
    while (m_bytes.size() % 4) m_bytes.push_back(0);
    // The padding above puts each item's header on a four-byte boundary, where a dialog template
    // must have it.
    Put(DLGITEMTEMPLATE{style | WS_CHILD | WS_VISIBLE, 0, x, y, cx, cy, id});
    if (atom) {
      // 0xFFFF says that the next word is a class atom; any other first word would begin a class
      // name.
      Word(0xFFFF);
      Word(atom);
    } else {
      String(className);
    }
    String(text);
    // The item has no creation data.
    Word(0);
    // The header is found anew through data() each time, because growing the vector may have moved
    // it.
    ++reinterpret_cast<DLGTEMPLATE*>(m_bytes.data())->cdit;
  }
  // Points into m_bytes, so it holds only until the next Item call and while the writer lives.
  LPCDLGTEMPLATE Get() const { return reinterpret_cast<LPCDLGTEMPLATE>(m_bytes.data()); }

 private:
  template <class T>
  void Put(const T& t) {
    // Copies the value's bytes as they lie in memory, so T must be a plain struct with the
    // resource's own layout.
    const auto* p = reinterpret_cast<const BYTE*>(&t);
    m_bytes.insert(m_bytes.end(), p, p + sizeof t);
  }
  void Word(WORD w) { Put(w); }
  void String(const char16_t* s) {
    for (; *s; ++s) Word(*s);
    Word(0);
  }
  std::vector<BYTE> m_bytes;
};

constexpr WORD kDialogEditId = 100;

// OK, Cancel and an edit (the first tab stop) in 宋体 of 12 pixels.
TemplateWriter ThreeControls(DWORD extraStyle = 0) {
  // The size goes in as -12, stored as the word 65524. The dialog takes it as a height of 12
  // pixels instead of converting points, and the first test checks this through lfHeight.
  TemplateWriter t(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT | DS_MODALFRAME | extraStyle, 160, 60, u"询问",
                   -12, u"宋体");
  // The order of the items is the tab order, so the edit must stay first for the tests of focus
  // and Tab.
  t.Item(ES_AUTOHSCROLL | WS_TABSTOP | WS_BORDER, 8, 8, 144, 12, kDialogEditId, 0, u"Edit", u"初值");
  t.Item(BS_DEFPUSHBUTTON | WS_TABSTOP, 40, 36, 50, 14, IDOK, 0x80, nullptr, u"确定");
  t.Item(BS_PUSHBUTTON | WS_TABSTOP, 100, 36, 50, 14, IDCANCEL, 0x80, nullptr, u"取消");
  // The label has no WS_TABSTOP, so Tab passes over it.
  t.Item(0, 8, 24, 60, 10, 0xFFFF, 0x82, nullptr, u"说明");
  return t;
}

class TestDialog : public CDialog {
 public:
  int initCalls = 0;
  int endInInit = 0;  // a result to end with while starting; 0 for none
  std::vector<UINT> commands;  // of the buttons

  BOOL OnInitDialog() override {
    ++initCalls;
    // Ends the dialog before DoModal reaches its message loop, the case that endInInit exists for.
    if (endInInit) EndDialog(endInInit);
    return CDialog::OnInitDialog();
  }

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    // The edit's notifications arrive as WM_COMMAND as well; leaving out its id keeps the list to
    // the buttons.
    if (LOWORD(wParam) != kDialogEditId) commands.push_back(LOWORD(wParam));
    return CDialog::OnCommand(wParam, lParam);
  }
};

class OwnerWnd : public CWnd {
 public:
  OwnerWnd() { CreateEx(0, nullptr, u"owner", WS_POPUP | WS_VISIBLE, 100, 100, 600, 400, nullptr, nullptr); }
};

class CDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The owner starts as the active window, so a test can check that activation comes back to it.
    owner.SetActiveWindow();
    Pump();
  }
  OwnerWnd owner;
};

TEST_F(CDialogTest, AModelessDialogMakesTheTemplatesControlsInDialogUnitsOfItsFont) {
  TemplateWriter t = ThreeControls();
  TestDialog dialog;
  ASSERT_TRUE(dialog.CreateIndirect(t.Get(), &owner));
  EXPECT_EQ(dialog.initCalls, 1);
  EXPECT_EQ(dialog.GetWindowTextString(), CString(u"询问"));
  EXPECT_FALSE(dialog.IsWindowVisible());  // the template has no WS_VISIBLE

  // Base units of the dialog's font: (average width, height) of its text.
  HFONT font = reinterpret_cast<HFONT>(dialog.SendMessage(WM_GETFONT));
  ASSERT_NE(font, nullptr);
  LOGFONT lf{};
  ::GetObject(font, sizeof lf, &lf);
  EXPECT_EQ(lf.lfHeight, -12);
  CRect client;
  dialog.GetClientRect(&client);
  CRect ok;
  ::GetWindowRect(::GetDlgItem(dialog, IDOK), &ok);
  dialog.ScreenToClient(&ok);
  ASSERT_GT(ok.Width(), 0);
  // Both widths scale by the same base unit. With a base width of 6, the 50 unit button is 50 * 6
  // / 4 = 75 pixels wide and the client 160 * 75 / 50 = 240. The tolerance covers rounding, which
  // the factor 160 / 50 enlarges.
  EXPECT_NEAR(client.Width(), 160 * ok.Width() / 50, 4) << "client width in the same units as the button";
  EXPECT_NEAR(ok.left, 40 * ok.Width() / 50, 2);

  const struct {
    int id;
    const char16_t* cls;
    const char16_t* text;
  } items[] = {{kDialogEditId, u"Edit", u"初值"}, {IDOK, u"Button", u"确定"}, {IDCANCEL, u"Button", u"取消"}};
  for (const auto& item : items) {
    SCOPED_TRACE(item.id);
    HWND control = ::GetDlgItem(dialog, item.id);
    ASSERT_NE(control, nullptr);
    char16_t cls[32] = {};
    ::GetClassName(control, cls, 32);
    EXPECT_EQ(CString(cls), CString(item.cls));
    EXPECT_EQ(::GetWindowTextString(control), CString(item.text));
    // The same handle, not just an equal font: the controls share the dialog's font.
    EXPECT_EQ(reinterpret_cast<HFONT>(::SendMessage(control, WM_GETFONT, 0, 0)), font);
  }
  // WM_INITDIALOG answered TRUE: the first tab stop has the focus.
  EXPECT_EQ(::GetFocus(), ::GetDlgItem(dialog, kDialogEditId));
  // BS_DEFPUSHBUTTON made OK the default button, which is what Enter in the edit relies on.
  EXPECT_EQ(LOWORD(dialog.GetDefID()), IDOK);

  dialog.DestroyWindow();
  EXPECT_EQ(dialog.m_hWnd, nullptr);
  // A modeless dialog leaves its owner enabled, unlike the modal runs below.
  EXPECT_TRUE(owner.IsWindowEnabled());
}

TEST_F(CDialogTest, TheModalDialogEndsByKeyOrCloseAndGivesTheOwnerBack) {
  const struct {
    const char* name;
    dialogtest::Step action;
    INT_PTR result;
  } cases[] = {
      {"Enter in the edit is the default button", [](HWND) { Press(VK_RETURN); }, IDOK},
      {"Escape is Cancel", [](HWND) { Press(VK_ESCAPE); }, IDCANCEL},
      {"the close box is Cancel", [](HWND d) { ::SendMessage(d, WM_SYSCOMMAND, SC_CLOSE, 0); }, IDCANCEL},
      {"Enter on the focused Cancel button clicks it",
       [](HWND d) {
         ::SetFocus(::GetDlgItem(d, IDCANCEL));
         Press(VK_RETURN);
       },
       IDCANCEL},
      {"Tab twice from the edit reaches Cancel",
       [](HWND) {
         // The first Tab goes from the edit to OK, the second to Cancel; Enter then presses the
         // focused button, not the default one.
         Press(VK_TAB);
         Press(VK_TAB);
         Press(VK_RETURN);
       },
       IDCANCEL},
      {"Enter with OK disabled does nothing; Escape still cancels",
       [](HWND d) {
         ::EnableWindow(::GetDlgItem(d, IDOK), FALSE);
         // If this Enter ended the dialog, the result would not be IDCANCEL, so the Escape after
         // it must be what closes the run.
         Press(VK_RETURN);
         Press(VK_ESCAPE);
       },
       IDCANCEL},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The writer owns the template's bytes, so it has to outlive DoModal.
    TemplateWriter t = ThreeControls();
    TestDialog dialog;
    dialog.InitModalIndirect(t.Get(), &owner);
    bool ownerWasDisabled = false;
    bool dialogWasVisible = false;
    // The script is set up first because DoModal returns only when the dialog has ended; its steps
    // run from a timer inside the modal loop.
    DialogScript script({[&](HWND d) {
                           ownerWasDisabled = !owner.IsWindowEnabled();
                           // Read from inside the run, since both conditions are gone once DoModal
                           // returns.
                           dialogWasVisible = ::IsWindowVisible(d) && d == dialog.m_hWnd;
                           c.action(d);
                         }});
    EXPECT_EQ(dialog.DoModal(), c.result);
    // Fails if the dialog ended without the step having run.
    EXPECT_TRUE(script.Finished());
    EXPECT_TRUE(ownerWasDisabled);
    EXPECT_TRUE(dialogWasVisible);
    EXPECT_EQ(dialog.m_hWnd, nullptr);
    EXPECT_TRUE(owner.IsWindowEnabled());
    EXPECT_EQ(::GetActiveWindow(), owner.m_hWnd);
  }
}

TEST_F(CDialogTest, AnEndWhileStartingSkipsTheLoopAndAnotherKeyIsTheControls) {
  TemplateWriter t = ThreeControls();
  TestDialog ended;
  ended.endInInit = IDCANCEL;
  ended.InitModalIndirect(t.Get(), &owner);
  // No script is waiting here: if the loop did start, nothing would end it and the test would
  // hang.
  EXPECT_EQ(ended.DoModal(), IDCANCEL);
  EXPECT_TRUE(owner.IsWindowEnabled());

  // A character goes to the focused edit; only Enter ends the run.
  TestDialog typed;
  typed.InitModalIndirect(t.Get(), &owner);
  CString text;
  DialogScript script({[](HWND) {
                         // End puts the caret behind the text and drops any selection, so the
                         // character is appended and not put in place of the text.
                         Press(VK_END);
                         InjectChar(u'!');
                       },
                       [&](HWND d) {
                         // Read in a second step, so that the modal loop can deliver the character
                         // in between.
                         text = ::GetWindowTextString(::GetDlgItem(d, kDialogEditId));
                         Press(VK_RETURN);
                       }});
  EXPECT_EQ(typed.DoModal(), IDOK);
  EXPECT_EQ(text, CString(u"初值!"));
  // Exactly one button command, so neither the End key nor the character set one off.
  EXPECT_EQ(typed.commands, std::vector<UINT>{IDOK});
}

// A step that pumps messages once ran the next step inside its pump when the
// script's timer came due meanwhile, which a loaded machine makes likely: the
// next step then pressed keys on the dialog of the step before. The clock
// stands still here and the first step moves it past the timer's period
// before it pumps, so the tick is due in that pump every time.
TEST_F(CDialogTest, TheNextStepWaitsForAStepThatPumpsMessages) {
  SimulatedClock clock{SYSTEMTIME{2024, 3, 2, 5, 9, 30, 0, 0}};
  // Shown as it is made, so that the first tick finds it up.
  TemplateWriter t = ThreeControls(WS_VISIBLE);
  TestDialog dialog;
  dialog.InitModalIndirect(t.Get(), &owner);
  std::vector<std::string> order;
  DialogScript script({[&](HWND) {
                         order.push_back("first begins");
                         // Makes the timer due while the first step is still running; the pump
                         // then offers that tick. A nested second step would show up between the
                         // two entries.
                         clock.Advance(USER_TIMER_MINIMUM);
                         Pump();
                         order.push_back("first ends");
                         // The clock does not run by itself, so without this advance the tick for
                         // the second step would never come due.
                         clock.Advance(USER_TIMER_MINIMUM);
                       },
                       [&](HWND d) {
                         order.push_back("second");
                         ::PostMessage(d, WM_COMMAND, IDCANCEL, 0);
                       }});
  // Makes the first tick due as soon as the modal loop starts.
  clock.Advance(USER_TIMER_MINIMUM);
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(order, (std::vector<std::string>{"first begins", "first ends", "second"}));
}

TEST_F(CDialogTest, TheQuitRequestEndsTheRunAndIsPostedAgain) {
  TemplateWriter t = ThreeControls();
  TestDialog dialog;
  dialog.InitModalIndirect(t.Get(), &owner);
  DialogScript script({[](HWND) { ::PostQuitMessage(3); }});
  // -1 sets a run broken off by quitting apart from one ended by a button.
  EXPECT_EQ(dialog.DoModal(), -1);
  EXPECT_TRUE(owner.IsWindowEnabled());
  MSG msg;
  // The outer loop must still see the quit with its exit code 3. Removing it here also keeps it
  // from ending a later test's message loop.
  ASSERT_TRUE(::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
  EXPECT_EQ(msg.wParam, 3u);
}

TEST_F(CDialogTest, AModelessDialogHidesOnOkAndWithoutATemplateNothingIsMade) {
  TemplateWriter t = ThreeControls(WS_VISIBLE);
  TestDialog dialog;
  ASSERT_TRUE(dialog.CreateIndirect(t.Get(), &owner));
  EXPECT_TRUE(dialog.IsWindowVisible());
  EXPECT_TRUE(owner.IsWindowEnabled());
  // OK ends a dialog only by hiding it when there is no modal loop, so the window still exists
  // until DestroyWindow below.
  dialog.SendMessage(WM_COMMAND, IDOK);
  EXPECT_FALSE(dialog.IsWindowVisible());
  EXPECT_TRUE(::IsWindow(dialog.m_hWnd));
  dialog.DestroyWindow();

  TestDialog none;
  // With no template set, DoModal fails at once and no loop starts.
  EXPECT_EQ(none.DoModal(), -1);
  EXPECT_FALSE(none.CreateIndirect(nullptr, &owner));
}

}  // namespace

TEST_F(CDialogTest, ADialogByIdTakesTheTemplateRegisteredFirstUnderThatId) {
  constexpr UINT kId = 30001;
  constexpr WORD kRemarkId = 101;
  HINSTANCE module = RegisterResourceModule("CDialogTest");
  auto block = [](const char16_t* caption) {
    DialogTemplateBuilder b(WS_POPUP | WS_CAPTION | DS_MODALFRAME, 160, 80, caption, 9, u"宋体");
    // ES_MULTILINE and ES_WANTRETURN let the control hold line breaks, which the text of two lines
    // below needs.
    b.AddControl(WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_MULTILINE | ES_WANTRETURN, 8, 8, 144, 40, kRemarkId,
                 RICHEDIT_CLASS, u"");
    b.AddControl(WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON, 100, 56, 50, 14, IDOK, kButtonClassAtom, u"确定");
    return b.Block();
  };
  // Both registrations use the same id, and only the captions differ, so the caption tells which
  // one the dialog was made from.
  RegisterDialogResource(module, kId, block(u"备注"));
  RegisterDialogResource(module, kId, block(u"后来的"));
  EXPECT_NE(FindDialogResource(module, MAKEINTRESOURCE(kId)), nullptr);
  EXPECT_EQ(FindDialogResource(module, MAKEINTRESOURCE(kId + 1)), nullptr);

  // The dialog gets the id alone, not the module under which the template was registered.
  CDialog dialog(kId, &owner);
  CString caption;
  CString typed;
  DialogScript script({[&](HWND d) {
    caption = ::GetWindowTextString(d);
    CRichEditCtrl remark;
    remark.Attach(::GetDlgItem(d, kRemarkId));
    remark.SetFocus();
    remark.ReplaceSel(u"一\r\n二");
    typed = remark.GetWindowTextString();
    // Gives the handle back before the wrapper is destroyed, so that its destructor leaves the
    // dialog's control alone.
    remark.Detach();
    Press(VK_ESCAPE);
  }});
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_TRUE(script.Finished());
  EXPECT_EQ(caption, CString(u"备注"));
  EXPECT_EQ(typed, CString(u"一\r\n二")) << "the rich edit keeps both lines";

  CDialog unknown(kId + 1, &owner);
  // An id without a template fails like a missing template and must not leave the owner disabled.
  EXPECT_EQ(unknown.DoModal(), -1);
  EXPECT_TRUE(owner.IsWindowEnabled());
}
