// The overlay chooser run modally over the demo's data layer with a person
// scripted on the thread's timer: the fund's saved overlay list shown and
// saved again, the keyboard search's choice selected or appended, the
// security-set chooser cancelled or confirmed, and what "完成" and "取消"
// leave in "Klinesubstock.ini".
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "control/SecurityKBDict.h"
#include "data/securities/DataLayer.h"
#include "data/tests/StartedDataLayer.h"
#include "marketview/overlays/DlgSubSet.h"
#include "platform/base/PathConvert.h"
#include "platform/base/PrivateProfile.h"
#include "platform/base/TextConvert.h"
#include "platform/gui/SystemMetrics.h"
#include "platform/mfc/tests/DialogScript.h"
#include "profile/SystemPath.h"
#include "toolbox/SampleChooserEx.h"
#include "widgets/tests/DialogTestSupport.h"
#include "widgets/tests/DrawTestSupport.h"
#include "widgets/tests/PumpSupport.h"

namespace dlgsubset_test {

using dialogtest::ClickControl;
using dialogtest::Step;
using Qn::MarketView::DlgSubSet;
using Qn::MarketView::ShowSubSetDialog;

// Its id names the key that Save and Saved use, and Run opens the dialog for it; the other ids
// serve as list entries.
constexpr int32_t kFund = 2000001;
constexpr int32_t kOtherFund = 2000002;
constexpr int32_t kThirdFund = 2000003;
constexpr int32_t kIndex = 4000001;
constexpr int32_t kNoSecurity = 1999999;

// Each test starts with the data layer running, the keyboard dictionaries filled and no saved
// list. The steps run inside Run's modal call, so they copy what they see into the test's locals,
// which are mostly checked after Run returns.
class DlgSubSetTest : public StartedDataLayerTest {
 protected:
  // The order matters: the data layer has to be up before the dictionaries are filled, and the
  // directory has to exist before a test saves into it. Removing the file drops a list left by an
  // earlier run, which would break the expectation of "(none)". A failed ASSERT_TRUE leaves SetUp
  // early, and gtest then skips the test body but still calls TearDown.
  void SetUp() override {
    StartedDataLayerTest::SetUp();
    ASSERT_TRUE(StartAndWait());
    FillKBDicts();
    std::filesystem::create_directories(ToLinuxPath(Qn::Core::SystemPath::GetInstance()->GetUserPath().GetString()));
    std::filesystem::remove(ToLinuxPath(ListFile().GetString()));
  }
  // Pumping comes first so that messages still queued are handled while the dictionaries and the
  // data layer exist.
  void TearDown() override {
    pumptest::Pump();
    ClearKBDicts();
    std::filesystem::remove(ToLinuxPath(ListFile().GetString()));
    StartedDataLayerTest::TearDown();
  }

  // The path is in Windows form, as the profile functions take it; std::filesystem calls need it
  // passed through ToLinuxPath first.
  static CString ListFile() { return Qn::Core::SystemPath::GetInstance()->GetUserPath() + u"\\Klinesubstock.ini"; }
  static void Save(const char16_t* value) {
    // The %06 sets a minimum width and cuts nothing, so the seven digits of 2000001 give the key
    // "SUB_2000001".
    WritePrivateProfileString(u"SUB_STOCK_SET", FormatString(u"SUB_%06ld", kFund), value, ListFile());
  }
  // The fund's saved value as the file holds it; "(none)" without a key.
  static std::u16string Saved() {
    // The default "(none)" keeps a missing key apart from a key with an empty value, which reads
    // as "". A value longer than the buffer would come back cut to 399 characters.
    char16_t buffer[400] = {};
    GetPrivateProfileString(u"SUB_STOCK_SET", FormatString(u"SUB_%06ld", kFund), u"(none)", buffer, 400, ListFile());
    return buffer;
  }

  // ShowSubSetDialog with the person's steps; a dialog still open after the
  // last step is cancelled, and the test fails.
  static bool Run(std::deque<Step> steps) {
    bool stayedOpen = false;
    // This guard goes behind the caller's steps and runs only if a window is still there to
    // receive it. Without it, a test whose steps fail to close the dialog would hang in the modal
    // call. The cancel is posted, not sent, so the dialog handles it after the step has returned.
    steps.push_back([&stayedOpen](HWND hwnd) {
      stayedOpen = true;
      ::PostMessage(hwnd, WM_COMMAND, IDCANCEL, 0);
    });
    // The script has to exist before the next call, which does not return until the dialog closes.
    // It is declared after stayedOpen and so destroyed before it, which keeps the captured
    // reference valid.
    dialogtest::DialogScript script(std::move(steps));
    const bool saved = ShowSubSetDialog(kFund);
    EXPECT_FALSE(stayedOpen) << "a dialog stayed open after the last step";
    return saved;
  }

  // FromHandlePermanent finds the C++ object attached to the handle and makes no temporary
  // wrapper, so the cast can reach the DlgSubSet itself. Steps running over a popup must pass the
  // stored dialog handle, not the one they are given.
  static DlgSubSet& Dialog(HWND hwnd) {
    auto* dialog = dynamic_cast<DlgSubSet*>(CWnd::FromHandlePermanent(hwnd));
    EXPECT_NE(dialog, nullptr) << "the active window is the overlay chooser";
    return *dialog;
  }
  // The entries as "text = item data" lines.
  static std::vector<std::string> Entries(HWND dialog) {
    std::vector<std::string> lines;
    const HWND list = ::GetDlgItem(dialog, DlgSubSet::kListId);
    for (int i = 0; i < static_cast<int>(::SendMessage(list, LB_GETCOUNT, 0, 0)); ++i) {
      char16_t text[128] = {};
      ::SendMessage(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
      // The text must match EntryOf character for character, since tests compare the two lists
      // directly. The number after " = " is the item data, so a row with the right name but the
      // wrong id still fails.
      lines.push_back(ToUtf8(std::u16string_view(text)) + " = " +
                      std::to_string(::SendMessage(list, LB_GETITEMDATA, i, 0)));
    }
    return lines;
  }
  // "name (code)" from the demo's code without its suffix and the data layer's name.
  std::string EntryOf(int32_t id) const {
    // The code is cut at its first dot; a code without one is kept whole, because find then
    // returns npos and substr takes everything.
    for (const Qn::Services::DemoSecurity& security : universe.securities)
      if (security.id == id)
        return ToUtf8(std::u16string_view(::GetSecurityName(id))) + " (" +
               security.code.substr(0, security.code.find('.')) + ") = " + std::to_string(id);
    ADD_FAILURE() << "no demo security " << id;
    return {};
  }
  std::vector<std::string> EntriesOf(const std::vector<int32_t>& ids) const {
    std::vector<std::string> lines;
    for (const int32_t id : ids) lines.push_back(EntryOf(id));
    return lines;
  }
  std::string CodeOf(int32_t id) const {
    // The search runs from the end because a name may hold parentheses itself. For "N (A) (123) =
    // 7", rfind gives 5, the closing bracket is at 10, and substr(7, 3) yields "123".
    const std::string entry = EntryOf(id);
    const size_t open = entry.rfind(" (");
    return entry.substr(open + 2, entry.find(')', open) - open - 2);
  }

  // LB_SETCURSEL moves the selection without notifying the parent, so nothing in the dialog reacts
  // until a button is clicked.
  static void SelectEntry(HWND dialog, int index) {
    ::SendMessage(::GetDlgItem(dialog, DlgSubSet::kListId), LB_SETCURSEL, index, 0);
  }
  // Converts the screen rectangle to the dialog's client coordinates. ScreenToClient takes one
  // POINT, so the left/top and right/bottom pairs are each passed as one.
  static CRect ChildRect(HWND dialog, int id) {
    CRect rect = dialogtest::WindowRect(::GetDlgItem(dialog, id));
    ::ScreenToClient(dialog, reinterpret_cast<POINT*>(&rect.left));
    ::ScreenToClient(dialog, reinterpret_cast<POINT*>(&rect.right));
    return rect;
  }
  static CString SearchText(HWND dialog) {
    return ::GetWindowTextString(::GetDlgItem(dialog, DlgSubSet::kSearchEditId));
  }
};

TEST_F(DlgSubSetTest, WithoutASavedListTheDialogIsEmptyAndLaidOut) {
  // Starting with a filler entry makes the later check for an empty list prove that the step ran
  // and really read the list.
  std::vector<std::string> entries = {"not read"};
  CString caption;
  CSize client;
  std::vector<CRect> places;
  COLORREF edge = 0, inset = 0;
  EXPECT_TRUE(Run({[&](HWND hwnd) {
    entries = Entries(hwnd);
    caption = ::GetWindowTextString(hwnd);
    client = dialogtest::ClientRect(hwnd).Size();
    // The order of these ids is the order of the expected rectangles below.
    for (const int id : {int(DlgSubSet::kListId), int(DlgSubSet::kSearchEditId), int(DlgSubSet::kChooseId),
                         int(DlgSubSet::kDeleteId), IDOK, IDCANCEL})
      places.push_back(ChildRect(hwnd, id));
    edge = drawtest::PaintedPixel(hwnd, 2, 2);
    // The list ends at x = 156 and the right column starts at 162, so x = 159 hits neither.
    inset = drawtest::PaintedPixel(hwnd, 159, 100);  // between the list and the right column
    ClickControl(hwnd, IDOK);
  }}));
  EXPECT_TRUE(entries.empty());
  EXPECT_EQ(caption, u"请选择将要叠加的样本");
  EXPECT_EQ(client, CSize(DlgSubSet::kClientWidth, DlgSubSet::kClientHeight));
  // Inside the 6-pixel inset: the list on the left 150 pixels, the right
  // column's rows 21 high and 6 apart below the "直接添加" label.
  EXPECT_EQ(places, (std::vector<CRect>{{6, 6, 156, 156},
                                        {162, 27, 252, 48},
                                        {162, 54, 252, 75},
                                        {162, 81, 252, 102},
                                        {162, 108, 252, 129},
                                        {162, 135, 252, 156}}));
  EXPECT_EQ(edge, ::GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(inset, RGB(221, 221, 221));
  EXPECT_EQ(Saved(), u"(none)") << "an empty list over no saved list writes no key";
}

TEST_F(DlgSubSetTest, IdsNamingNoSecurityAreDroppedAndTheRestSavedAgain) {
  // Neither 1999999 nor 0 names a security, and one stands in the middle and one at the end. The
  // value saved again must close up to "2000002-4000001", without a doubled or trailing dash.
  Save(u"2000002-1999999-4000001-0");
  std::vector<std::string> entries;
  EXPECT_TRUE(Run({[&](HWND hwnd) {
    entries = Entries(hwnd);
    ClickControl(hwnd, IDOK);
  }}));
  EXPECT_EQ(entries, EntriesOf({kOtherFund, kIndex}));
  EXPECT_EQ(Saved(), u"2000002-4000001");
}

TEST_F(DlgSubSetTest, EntriesGoByButtonAndDoubleClickAndAnEmptyListClearsTheSavedOne) {
  Save(u"2000002-4000001-2000003");
  std::vector<std::string> afterButton, afterDoubleClick;
  EXPECT_TRUE(Run({[&](HWND hwnd) {
                     ClickControl(hwnd, DlgSubSet::kDeleteId);  // nothing selected: nothing goes
                     // Row 1 is 4000001, so the button must leave 2000002 and 2000003; the double
                     // click on row 0 then leaves 2000003 alone.
                     SelectEntry(hwnd, 1);
                     ClickControl(hwnd, DlgSubSet::kDeleteId);
                   },
                   [&](HWND hwnd) {
                     afterButton = Entries(hwnd);
                     CRect first;
                     ::SendMessage(::GetDlgItem(hwnd, DlgSubSet::kListId), LB_GETITEMRECT, 0,
                                   reinterpret_cast<LPARAM>(&first));
                     // LB_GETITEMRECT answers in the list's client coordinates, while the injected
                     // mouse input takes a screen position, hence the conversion.
                     CPoint at = first.CenterPoint();
                     ::ClientToScreen(::GetDlgItem(hwnd, DlgSubSet::kListId), &at);
                     // Two full presses at one point let the list box recognise the double click
                     // itself, so its own notification path is tested too.
                     for (int click = 0; click < 2; ++click) {
                       InjectMouse(WM_LBUTTONDOWN, at);
                       InjectMouse(WM_LBUTTONUP, at);
                     }
                   },
                   [&](HWND hwnd) {
                     afterDoubleClick = Entries(hwnd);
                     SelectEntry(hwnd, 0);
                     ClickControl(hwnd, DlgSubSet::kDeleteId);
                   },
                   [&](HWND hwnd) { ClickControl(hwnd, IDOK); }}));
  EXPECT_EQ(afterButton, EntriesOf({kOtherFund, kThirdFund}));
  EXPECT_EQ(afterDoubleClick, EntriesOf({kThirdFund}));
  // Empty text, not "(none)", means the key is still there with nothing in it. The first test
  // differs: without a saved list, confirming an empty one creates no key.
  EXPECT_EQ(Saved(), u"") << "\"完成\" with an empty list clears the saved one";
}

TEST_F(DlgSubSetTest, ATypedSecurityAlreadyListedIsSelectedAndCancelWritesNothing) {
  Save(u"2000002-4000001");
  // These start at values the checks below reject, so a step that never ran cannot pass unnoticed.
  bool popupShown = false, popupAfter = true;
  int selected = -1;
  CString searchAfter = u"not read";
  std::vector<std::string> afterListed, afterNew;
  HWND dialog = nullptr;
  // Characters go to the focus of when they are typed: the click on the
  // search box is taken first, and the code before the step ends.
  const auto type = [this](HWND hwnd, int32_t id) {
    ClickControl(hwnd, DlgSubSet::kSearchEditId);
    pumptest::PumpUpToRoot();
    for (const char ch : CodeOf(id)) ::InjectChar(static_cast<WCHAR>(ch));
    pumptest::PumpUpToRoot();
  };
  EXPECT_FALSE(Run({[&](HWND hwnd) {
                      // Later steps are handed the search popup's window, so the dialog's own
                      // handle is kept here for them.
                      dialog = hwnd;
                      type(hwnd, kOtherFund);
                    },
                    [&](HWND popup) {
                      DlgSubSet& subSet = Dialog(dialog);
                      popupShown = popup == subSet.Wizard().m_hWnd;
                      dialogtest::Press(VK_RETURN);
                      // The key press is only queued; without this pump the list, the selection
                      // and the search text would be read before the choice took effect.
                      pumptest::PumpUpToRoot();
                      afterListed = Entries(dialog);
                      selected = subSet.List().GetCurSel();
                      searchAfter = SearchText(dialog);
                      popupAfter = ::IsWindowVisible(subSet.Wizard().m_hWnd);
                      type(dialog, kThirdFund);
                    },
                    [&](HWND) {
                      dialogtest::Press(VK_RETURN);
                      pumptest::PumpUpToRoot();
                      afterNew = Entries(dialog);
                      // By now 2000003 has been appended, so cancelling with a changed list shows
                      // that the change does not reach the file.
                      ClickControl(dialog, IDCANCEL);
                    }}));
  EXPECT_TRUE(popupShown) << "typing shows the search";
  EXPECT_EQ(afterListed, EntriesOf({kOtherFund, kIndex})) << "a listed security is not added again";
  // 2000002 stands first in the saved value, so its row is 0.
  EXPECT_EQ(selected, 0);
  EXPECT_EQ(searchAfter, u"");
  EXPECT_FALSE(popupAfter) << "emptying the search edit opens no search";
  EXPECT_EQ(afterNew, EntriesOf({kOtherFund, kIndex, kThirdFund}));
  EXPECT_EQ(Saved(), u"2000002-4000001") << "\"取消\" writes nothing";
}

TEST_F(DlgSubSetTest, TheChooserReplacesTheListOnlyWhenConfirmed) {
  // The saved order is the reverse of the order in which the chooser shows the two ids. That makes
  // the outcomes distinguishable: 4000001 first means the list was left alone, 2000002 first means
  // the chooser's list replaced it.
  Save(u"4000001-2000002");
  std::vector<std::string> chooserFirst, afterCancel, afterOk;
  const auto chooserLines = [](HWND chooser) {
    std::vector<int> lines;
    const HWND list = ::GetDlgItem(chooser, SampleChooserEx::kChosenListId);
    for (int i = 0; i < static_cast<int>(::SendMessage(list, LB_GETCOUNT, 0, 0)); ++i)
      lines.push_back(static_cast<int>(::SendMessage(list, LB_GETITEMDATA, i, 0)));
    return lines;
  };
  std::vector<int> preloaded;
  HWND dialog = nullptr;
  EXPECT_TRUE(Run({[&](HWND hwnd) {
                     dialog = hwnd;
                     ClickControl(hwnd, DlgSubSet::kChooseId);
                   },
                   [&](HWND chooser) {
                     EXPECT_NE(chooser, dialog) << "the chooser runs";
                     preloaded = chooserLines(chooser);
                     // The first click has no selection to work on. Row 0 is then selected with
                     // LB_SETSEL, the message for multiple-selection lists, and removed, so a
                     // cancel that wrongly passed the chooser's list back would cost the dialog an
                     // entry.
                     ClickControl(chooser, SampleChooserEx::kRemoveId);  // nothing selected
                     ::SendMessage(::GetDlgItem(chooser, SampleChooserEx::kChosenListId), LB_SETSEL, TRUE, 0);
                     ClickControl(chooser, SampleChooserEx::kRemoveId);
                   },
                   [&](HWND chooser) { ClickControl(chooser, IDCANCEL); },
                   [&](HWND hwnd) {
                     afterCancel = Entries(hwnd);
                     ClickControl(hwnd, DlgSubSet::kChooseId);
                   },
                   [&](HWND chooser) { ClickControl(chooser, IDOK); },
                   [&](HWND hwnd) {
                     // The second chooser is confirmed untouched and still returns both ids, so
                     // the removal made in the cancelled one has not carried over.
                     afterOk = Entries(hwnd);
                     ClickControl(hwnd, IDOK);
                   }}));
  EXPECT_EQ(preloaded, (std::vector<int>{kOtherFund, kIndex})) << "the listed ids, shown from the start";
  EXPECT_EQ(afterCancel, EntriesOf({kIndex, kOtherFund})) << "a cancelled chooser leaves the list";
  EXPECT_EQ(afterOk, EntriesOf({kOtherFund, kIndex})) << "replaced by the chooser's list, in its order";
  EXPECT_EQ(Saved(), u"2000002-4000001");
}

}  // namespace dlgsubset_test
