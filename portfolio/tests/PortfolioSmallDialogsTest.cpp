// The auto-refresh and interest display dialogs on the current account's
// settings, and the one-line input dialog, run modally on the headless screen
// by a scripted person; message boxes are answered by the test.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <initializer_list>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "driver/tests/LogMessages.h"
#include "platform/base/TextConvert.h"
#include "platform/gui/MessageBox.h"
#include "platform/gui/controls/ControlMessages.h"
#include "platform/mfc/tests/DialogScript.h"
#include "portfolio/app/login/CLoginSession.h"
#include "portfolio/ledger/model/CAccountSettingManagerProxy.h"
#include "portfolio/ledger/model/CAssetAccount.h"
#include "portfolio/tests/LedgerAccountFixture.h"
#include "portfolio/tests/LedgerAccountTables.h"
#include "portfolio/windows/CHoldinfoAutoRefreashSettingDlg.h"
#include "portfolio/windows/CInputDlg.h"
#include "portfolio/windows/CInterestShowDlg.h"
#include "portfolio/windows/DialogControls.h"
#include "widgets/tests/DialogTestSupport.h"

namespace Qn::AM::UI::DLG::SmallDialogsTest {
namespace {

using dialogtest::RunModal;
using dialogtest::Step;
using Refresh = CHoldinfoAutoRefreashSettingDlg;
using Interest = CInterestShowDlg;

// Answers every box, Yes to a question, and keeps the texts joined by "|".
class BoxAnswers {
 public:
  // Setting the hook returns the one in force before, which m_previous keeps for the destructor.
  // The lambda writes to texts through this, so texts is declared before m_previous and already
  // exists when the hook goes in.
  BoxAnswers()
      : m_previous(SetMessageBoxHook([this](HWND, const CString& text, const CString&, UINT type) {
          texts += (texts.empty() ? "" : "|") + ToUtf8(text.GetString());
          // The mask strips the icon and default-button bits, so a question is recognised whatever
          // icon it carries.
          return (type & MB_TYPEMASK) == MB_YESNO ? IDYES : IDOK;
        })) {}
  ~BoxAnswers() { SetMessageBoxHook(m_previous); }
  // The installed hook holds this object's address, so a copy would collect no texts and would
  // restore the previous hook a second time.
  BoxAnswers(const BoxAnswers&) = delete;
  BoxAnswers& operator=(const BoxAnswers&) = delete;

  std::string texts;

 private:
  MessageBoxHook m_previous;
};

// What a settings dialog shows: the ticked mode's text, then each number's
// text, in brackets while disabled and with "*" while it has the focus.
std::string Shown(HWND dialog, UINT offRadio, UINT onRadio, std::initializer_list<UINT> edits) {
  // Only the "off" radio is asked. If it isn't ticked the "on" text is reported, even when neither
  // button is ticked.
  const UINT ticked = ::SendMessage(::GetDlgItem(dialog, offRadio), BM_GETCHECK, 0, 0) == BST_CHECKED ? offRadio
                                                                                                       : onRadio;
  std::string shown = ToUtf8(::GetWindowTextString(::GetDlgItem(dialog, ticked)).GetString());
  for (const UINT id : edits) {
    HWND edit = ::GetDlgItem(dialog, id);
    const std::string text = ToUtf8(::GetWindowTextString(edit).GetString());
    // Brackets and star are decided separately, so a disabled edit that holds the focus reads
    // "[1a]*", and an empty enabled one with the focus leaves just "*" after the space.
    shown += " " + (::IsWindowEnabled(edit) ? text : "[" + text + "]") + (::GetFocus() == edit ? "*" : "");
  }
  return shown;
}

enum class Which { kRefresh, kInterest };

std::unique_ptr<CDialog> MakeDialog(Which which, CWnd* owner) {
  if (which == Which::kRefresh) return std::make_unique<Refresh>(owner);
  return std::make_unique<Interest>(owner);
}

std::string ShownBy(Which which, HWND dialog) {
  if (which == Which::kRefresh)
    return Shown(dialog, Refresh::kNoRefreshRadioId, Refresh::kRefreshRadioId, {Refresh::kSecondsEditId});
  // Months come before days, so "显示全部日期数据 [6] 5" means the months edit holds 6 and is disabled
  // while the days edit holds 5 and is enabled.
  return Shown(dialog, Interest::kAllDatesRadioId, Interest::kRecentRadioId,
               {Interest::kMonthsEditId, Interest::kDaysEditId});
}

// One thing the person does: types a text into an edit, clicks a control, or
// (no id) looks at what the dialog shows.
struct Act {
  // The id is tested before the text, so an Act with id 0 is a look whatever its text.
  UINT id = 0;
  // Null makes the act a click. An empty string is not null, so it still counts as typing and
  // clears the edit.
  const char16_t* text = nullptr;
};
Act Type(UINT id, const char16_t* text) { return {id, text}; }
Act Click(UINT id) { return {id, nullptr}; }
const Act kLook{};

struct SettingsCase {
  const char* name;
  Which dialog;
  // These pairs run id first, while WriteConfigInt takes the value first.
  std::vector<std::pair<int, int>> before;  // settings stored before it opens: id, value
  std::vector<Act> acts;
  // One entry for each kLook in acts, in the same order; a case without looks leaves this empty.
  std::vector<std::string> looks;
  // The texts of the boxes in the order they appeared, joined by "|"; empty means that no box may
  // appear.
  std::string boxes;
  std::u16string stored;  // afterwards: "id|value;" by id
  INT_PTR result;         // 0: still open after the acts
};
void PrintTo(const SettingsCase& c, std::ostream* out) { *out << c.name; }

const std::string kRefused = "参数设置错误！";
const std::string kMalformed = "输入的数据格式不正确.";

// Ids 1 and 2 hold the refresh mode and seconds; 3, 4 and 5 hold the interest mode, months and
// days. An out-of-range number is skipped with a box while the rest is stored and the dialog
// closes: 37 months gives "3|1;5|5;", with no row for id 4. Malformed text instead stops at that
// edit and leaves the dialog open, so only what was written before it remains: "1a" in the months
// gives "3|0;". The pairs 4/5 and 300/301 seconds, 36/37 months and 30/31 days mark the edges of
// the accepted ranges.
const SettingsCase kSettingsCases[] = {
    {"refresh: an account without settings shows the fallbacks", Which::kRefresh, {},
     {kLook, Click(IDOK)}, {"每 30"}, "", u"1|1;2|30;", IDOK},
    {"interest: an account without settings shows the fallbacks", Which::kInterest, {},
     {kLook, Click(IDOK)}, {"显示全部日期数据 [6] 5"}, "", u"3|0;4|6;5|5;", IDOK},
    {"interval 4 s is refused", Which::kRefresh, {}, {Type(Refresh::kSecondsEditId, u"4"), Click(IDOK)}, {},
     kRefused, u"1|1;", IDOK},
    {"interval 5 s", Which::kRefresh, {}, {Type(Refresh::kSecondsEditId, u"5"), Click(IDOK)}, {}, "",
     u"1|1;2|5;", IDOK},
    {"interval 300 s", Which::kRefresh, {}, {Type(Refresh::kSecondsEditId, u"300"), Click(IDOK)}, {}, "",
     u"1|1;2|300;", IDOK},
    {"interval 301 s is refused", Which::kRefresh, {}, {Type(Refresh::kSecondsEditId, u"301"), Click(IDOK)}, {},
     kRefused, u"1|1;", IDOK},
    {"an empty interval keeps the dialog open, the mode stored", Which::kRefresh, {},
     {Type(Refresh::kSecondsEditId, u""), Click(IDOK), kLook}, {"每 *"}, kMalformed, u"1|1;", 0},
    {"without refresh the interval is still stored", Which::kRefresh, {},
     {Click(Refresh::kNoRefreshRadioId), kLook, Type(Refresh::kSecondsEditId, u"60"), Click(IDOK)},
     {"不自动刷新 [30]"}, "", u"1|0;2|60;", IDOK},
    {"months 36", Which::kInterest, {},
     {Click(Interest::kRecentRadioId), Type(Interest::kMonthsEditId, u"36"), Click(IDOK)}, {}, "",
     u"3|1;4|36;5|5;", IDOK},
    {"months 37 are refused, the days stored", Which::kInterest, {},
     {Click(Interest::kRecentRadioId), Type(Interest::kMonthsEditId, u"37"), Click(IDOK)}, {}, kRefused,
     u"3|1;5|5;", IDOK},
    {"days 30", Which::kInterest, {}, {Type(Interest::kDaysEditId, u"30"), Click(IDOK)}, {}, "",
     u"3|0;4|6;5|30;", IDOK},
    {"days 31 are refused", Which::kInterest, {}, {Type(Interest::kDaysEditId, u"31"), Click(IDOK)}, {},
     kRefused, u"3|0;4|6;", IDOK},
    {"malformed months stop before the days", Which::kInterest, {},
     {Type(Interest::kMonthsEditId, u"1a"), Type(Interest::kDaysEditId, u"x"), Click(IDOK), kLook},
     {"显示全部日期数据 [1a]* x"}, kMalformed, u"3|0;", 0},
    {"refresh: the fallbacks then cancel store nothing", Which::kRefresh, {{1, 0}, {2, 45}},
     {kLook, Click(Refresh::kDefaultsId), kLook, Click(IDCANCEL)}, {"不自动刷新 [45]", "每 30"}, "",
     u"1|0;2|45;", IDCANCEL},
    {"interest: the fallbacks then cancel store nothing", Which::kInterest, {{3, 1}, {4, 12}, {5, 7}},
     {kLook, Click(Interest::kDefaultsId), kLook, Click(IDCANCEL)}, {"只显示最近 12 7", "显示全部日期数据 [6] 5"},
     "", u"3|1;4|12;5|7;", IDCANCEL},
    {"reset answered Yes reloads the stored settings", Which::kRefresh, {{1, 0}, {2, 45}},
     {Click(Refresh::kRefreshRadioId), Type(Refresh::kSecondsEditId, u"99"), kLook, Click(Refresh::kResetId), kLook,
      Click(IDOK)},
     {"每 99", "不自动刷新 [45]"}, "放弃修改并重新载入当前配置?", u"1|0;2|45;", IDOK},
};

// A fresh ledger whose account "Growth" is the session's current account.
// The clock is the real one: the person's script runs on the thread's timer.
class SmallDialogsTest : public Testing::CurrentAccountTest {
 protected:
  // Builds a new proxy on whichever account is current at the call, so an account must be loaded.
  static LC::CAccountSettingManagerProxy Settings() {
    return LC::CAccountSettingManagerProxy(CLoginSession::GetInstance()->GetCurrentAccount());
  }
  // Reads the settings table itself instead of asking a dialog or the proxy, so a setting that was
  // never written shows as a missing row and not as a fallback value. Sorting by id makes the text
  // independent of the order of the writes.
  CString Stored() {
    const CString table =
        CLoginSession::GetInstance()->GetCurrentAccount()->GetSettingTableName(LC::CAssetAccount::kMainSettingTable);
    return Records(u"select F_ID, F_VALUE from " + table + u" order by F_ID");
  }

  dialogtest::OwnerWnd owner;
};

class SettingsDialogTest : public SmallDialogsTest, public ::testing::WithParamInterface<SettingsCase> {};

TEST_P(SettingsDialogTest, StoresWhatTheConfirmationAccepts) {
  const SettingsCase& c = GetParam();
  // Stored before the dialog is made, so that it has these values to load when it opens.
  for (const auto& [id, value] : c.before) ASSERT_TRUE(Settings().WriteConfigInt(value, id));
  std::vector<std::string> looks;
  std::deque<Step> steps;
  for (const Act& act : c.acts)
    steps.push_back([&act, &looks, which = c.dialog](HWND dialog) {
      if (!act.id)
        looks.push_back(ShownBy(which, dialog));
      else if (act.text)
        ::SetWindowText(::GetDlgItem(dialog, static_cast<int>(act.id)), act.text);
      else
        dialogtest::ClickControl(dialog, static_cast<int>(act.id));
    });
  // Has to exist before the dialog runs, because a box raised by a step is answered through this
  // hook. Declared ahead of the dialog, it also outlasts it.
  BoxAnswers boxes;
  const std::unique_ptr<CDialog> dialog = MakeDialog(c.dialog, &owner);
  EXPECT_EQ(RunModal(*dialog, std::move(steps)), c.result);
  EXPECT_EQ(looks, c.looks);
  EXPECT_EQ(boxes.texts, c.boxes);
  // Checked even for cancelled and refused runs, where the point is which rows stayed as they were
  // or are absent.
  EXPECT_EQ(Stored().Str(), c.stored);
}

// Each case runs as a test of its own with a new fixture, so settings stored by one case can't
// reach the next.
INSTANTIATE_TEST_SUITE_P(Cases, SettingsDialogTest, ::testing::ValuesIn(kSettingsCases));

// Without a current account the fallbacks are shown and every write is refused.
TEST_F(SmallDialogsTest, WithoutAnAccountNothingIsStored) {
  // The fixture starts with an account loaded, so it has to be unloaded first; the assertion stops
  // the test if that fails.
  ASSERT_EQ(CLoginSession::GetInstance()->UnloadAccount(), 1);
  // One refusal is expected for each setting the dialog writes: two for refresh (mode and
  // seconds), three for interest (mode, months and days).
  const struct {
    Which dialog;
    std::string shown;
    std::string boxes;
  } cases[] = {{Which::kRefresh, "每 30", kRefused + "|" + kRefused},
               {Which::kInterest, "显示全部日期数据 [6] 5", kRefused + "|" + kRefused + "|" + kRefused}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    std::string shown;
    // Created anew in each round, so the texts of the first dialog don't run into those of the
    // second.
    BoxAnswers boxes;
    const std::unique_ptr<CDialog> dialog = MakeDialog(c.dialog, &owner);
    // The look comes first, since the click on OK ends the dialog. The result is IDOK although
    // every write was refused.
    EXPECT_EQ(RunModal(*dialog, {[&](HWND hwnd) { shown = ShownBy(c.dialog, hwnd); },
                                 [](HWND hwnd) { dialogtest::ClickControl(hwnd, IDOK); }}),
              IDOK);
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(boxes.texts, c.boxes);
  }
}

// The prompt is the caption; a password character masks the entry; OK takes
// the text and Cancel leaves it empty.
TEST(InputDlgTest, TakesTheTypedTextOnOkOnly) {
  dialogtest::OwnerWnd owner;
  // A mask of 0 means the edit has no password character and shows plain text; EM_GETPASSWORDCHAR
  // then returns 0 as well.
  for (const WCHAR mask : {WCHAR{0}, WCHAR{u'*'}}) {
    for (const int button : {IDOK, IDCANCEL}) {
      SCOPED_TRACE(testing::Message() << "mask " << int{mask} << ", button " << button);
      CInputDlg ask(u"请输入密码保护伞.", mask, &owner);
      CString caption;
      // Starts at 1, which matches neither mask under test, so the check below fails if the first
      // step never runs.
      WCHAR shownMask = 1;
      bool editFocused = false;
      // Caption, mask and focus are read inside the first step, while the window still exists; the
      // second step presses the button that closes it.
      EXPECT_EQ(RunModal(ask, {[&](HWND dialog) {
                                 HWND edit = ::GetDlgItem(dialog, CInputDlg::kEditId);
                                 caption = ::GetWindowTextString(dialog);
                                 shownMask = static_cast<WCHAR>(::SendMessage(edit, EM_GETPASSWORDCHAR, 0, 0));
                                 editFocused = ::GetFocus() == edit;
                                 ::SetWindowText(edit, u"Answer_1");
                               },
                               [button](HWND dialog) { dialogtest::ClickControl(dialog, button); }}),
                button);
      EXPECT_EQ(caption.Str(), u"请输入密码保护伞.");
      EXPECT_EQ(shownMask, mask);
      EXPECT_TRUE(editFocused);
      // Asked after the dialog has closed, so the text must have been kept in the object and can't
      // come from the edit.
      EXPECT_EQ(ask.GetText().Str(), button == IDOK ? u"Answer_1" : u"");
    }
  }
}

TEST(DialogControlsTest, AMissingControlIsLogged) {
  dialogtest::OwnerWnd dialog;
  CWnd edit;
  // For a child window the menu argument carries the control id, which is what the lookup below
  // searches for.
  ASSERT_TRUE(edit.CreateEx(0, u"Edit", u"", WS_CHILD, 0, 0, 50, 12, dialog.m_hWnd,
                            reinterpret_cast<HMENU>(UINT_PTR{CInputDlg::kEditId})));
  // Opened only after the edit has been created. Comparing the whole list with a single message
  // also proves that the successful lookup logs nothing.
  TempLog log;
  EXPECT_EQ(FindDialogControl(dialog.m_hWnd, CInputDlg::kEditId), edit.m_hWnd);
  // No child has the id 4711, so the lookup returns null and logs a message containing that
  // number.
  EXPECT_EQ(FindDialogControl(dialog.m_hWnd, 4711), nullptr);
  EXPECT_EQ(log.Messages(), std::vector<std::u16string>{u"找不到控件(4711)"});
}

}  // namespace
}  // namespace Qn::AM::UI::DLG::SmallDialogsTest
