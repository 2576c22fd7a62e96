// The security-set chooser dialog over the demo universe, run modally with a
// person scripted on the thread's timer: the chosen list loaded before and
// during the run, the lines added from checked categories and from the
// keyboard search, lines taken out, and what a confirmed or a cancelled run
// leaves for GetSampleSelected.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/mfc/tests/DialogScript.h"
#include "services/DemoCollections.h"
#include "toolbox/SampleCategoryChooser.h"
#include "toolbox/SampleChooserEx.h"
#include "toolbox/tests/SampleWorld.h"
#include "widgets/tests/DialogTestSupport.h"
#include "widgets/trees/XHtmlTree.h"

namespace {

using dialogtest::ClickControl;
using dialogtest::Step;

// The tests load this id among real ones and expect no line for it, so it must stay outside the
// demo universe's ids.
constexpr int kNoSecurity = 1999999;

// The steps run inside the modal loop and are handed a window handle, so the helpers reach the
// controls by id through messages. The expected text is built from the demo universe and the data
// layer's names, never from the dialog.
class SampleChooserExTest : public SampleWorldTest {
 protected:
  // The modal run with the person's steps; DoModal's answer. A dialog still
  // open after the last step is cancelled, and the test fails.
  INT_PTR RunModal(SampleChooserEx& dialog, std::deque<Step> steps) {
    const INT_PTR result = dialogtest::RunModal(dialog, std::move(steps));
    // IDOK is 1 and IDCANCEL is 2, so 0 cannot be the answer of either button.
    EXPECT_NE(result, 0) << "the dialog stayed open after the last step";
    // With the window gone, what GetSampleSelected returns afterwards has to come from the dialog
    // object and not from the list box.
    EXPECT_FALSE(::IsWindow(dialog.m_hWnd));
    return result;
  }
  static std::vector<std::string> Lines(HWND dialog) {
    std::vector<std::string> lines;
    const HWND list = ::GetDlgItem(dialog, SampleChooserEx::kChosenListId);
    for (int i = 0; i < static_cast<int>(::SendMessage(list, LB_GETCOUNT, 0, 0)); ++i) {
      // LB_GETTEXT is given no buffer size: a line may have at most 127 UTF-16 units beside its
      // closing null.
      char16_t text[128] = {};
      ::SendMessage(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
      lines.push_back(ToUtf8(std::u16string_view(text)));
    }
    return lines;
  }
  std::vector<std::string> LinesOf(const std::vector<int>& ids) const {
    std::vector<std::string> lines;
    for (const int id : ids) lines.push_back(LineOf(id));
    return lines;
  }
  static void CheckCategory(HWND dialog, int32_t id) {
    // FromHandlePermanent gives only a CWnd object already attached to the handle and makes no
    // temporary wrapper, which is what lets the cast reach the real chooser.
    auto* chooser = dynamic_cast<SampleCategoryChooser*>(
        CWnd::FromHandlePermanent(::GetDlgItem(dialog, SampleChooserEx::kChooserId)));
    // A failed ASSERT returns from this helper alone; the step that called it goes on.
    ASSERT_NE(chooser, nullptr);
    CXHtmlTree& tree = chooser->Tree();
    // The box is set directly, without a mouse click. The walk does not end at a match, and an id
    // that is not in the tree changes nothing.
    for (HTREEITEM item = tree.GetRootItem(); item; item = tree.GetNextItem(item))
      if (static_cast<int32_t>(tree.GetItemData(item)) == id) tree.SetCheck(item, TRUE);
  }
  // LB_SETSEL works on multiple-selection list boxes and adds to the selection, so lines selected
  // earlier stay selected.
  static void SelectLine(HWND dialog, int line) {
    ::SendMessage(::GetDlgItem(dialog, SampleChooserEx::kChosenListId), LB_SETSEL, TRUE, line);
  }
};

TEST_F(SampleChooserExTest, PreloadedSamplesAreShownAndConfirmedInListOrder) {
  const std::vector<int> funds = First(Qn::Services::IsFund, 3);
  const std::vector<int> stocks = First(Qn::Services::IsStock, 1);
  SampleChooserEx dialog(nullptr, 0);
  // The set orders them; the id without a security is left out.
  dialog.Load({funds[2], kNoSecurity, stocks[0], funds[0]});
  // Loaded as third fund, unknown id, stock, first fund; expected in ascending id order. This
  // relies on the demo's first stock having a lower id than its funds.
  const std::vector<int> shown = {stocks[0], funds[0], funds[2]};
  std::vector<std::string> seen;
  EXPECT_EQ(RunModal(dialog, {[&](HWND hwnd) {
                                // Read before the click on OK, because the list box goes away with
                                // the dialog.
                                seen = Lines(hwnd);
                                ClickControl(hwnd, IDOK);
                              }}),
            IDOK);
  EXPECT_EQ(seen, LinesOf(shown));
  // For a code such as 600000 the first eight characters are six digits and two spaces: the last
  // non-space is at index 5, and adding one gives 6.
  EXPECT_EQ(seen.front().substr(0, 8).find_last_not_of(' ') + 1, 6u) << "a six-digit code padded to 8";
  std::vector<int> selected = {42};
  dialog.GetSampleSelected(selected);
  std::vector<int> expected = {42};
  expected.insert(expected.end(), shown.begin(), shown.end());
  EXPECT_EQ(selected, expected) << "appended after what the vector held";
}

TEST_F(SampleChooserExTest, LoadingWhileOpenReplacesTheChosenList) {
  const std::vector<int> funds = First(Qn::Services::IsFund, 3);
  SampleChooserEx dialog(nullptr, 0);
  dialog.Load({funds[0]});
  std::vector<std::string> seen;
  EXPECT_EQ(RunModal(dialog, {[&](HWND hwnd) {
                                // The lines are read straight after this call with no messages
                                // pumped, so Load must have refilled the list box by the time it
                                // returns. The first fund, loaded before the run, must be gone.
                                dialog.Load({funds[2], kNoSecurity, funds[1]});
                                seen = Lines(hwnd);
                                ClickControl(hwnd, IDOK);
                              }}),
            IDOK);
  EXPECT_EQ(seen, LinesOf({funds[1], funds[2]}));
  std::vector<int> selected;
  dialog.GetSampleSelected(selected);
  EXPECT_EQ(selected, (std::vector<int>{funds[1], funds[2]}));
}

TEST_F(SampleChooserExTest, CheckedCategoriesAreAddedOnceAndSelectedLinesRemoved) {
  const std::vector<int> lof = Members(50010102);
  const std::vector<int> etf = Members(50010103);
  ASSERT_FALSE(lof.empty());
  ASSERT_FALSE(etf.empty());
  SampleChooserEx dialog(nullptr, 0);
  // The overload with three numbers sets up the category tree, the one with a list sets the chosen
  // securities. Both are called before the window exists, so the dialog has to keep the values
  // until it is created.
  dialog.Load(4104, 50010112, 50010032);
  dialog.Load({etf[0]});
  std::vector<std::string> afterAdd;
  EXPECT_EQ(RunModal(dialog, {[&](HWND hwnd) {
                                CheckCategory(hwnd, 50010102);
                                CheckCategory(hwnd, 50010103);
                                ClickControl(hwnd, SampleChooserEx::kAddId);
                              },
                              [&](HWND hwnd) {
                                // The click on Add takes effect between the steps, which is why
                                // its outcome is read in a step of its own.
                                afterAdd = Lines(hwnd);
                                SelectLine(hwnd, 0);  // the preloaded fund goes
                                ClickControl(hwnd, SampleChooserEx::kRemoveId);
                              },
                              [&](HWND hwnd) { ClickControl(hwnd, IDOK); }}),
            IDOK);
  std::vector<int> added = {etf[0]};
  for (const int id : MembersOf({50010102, 50010103}))
    if (id != etf[0]) added.push_back(id);
  EXPECT_EQ(afterAdd, LinesOf(added)) << "a listed security is not listed again";
  std::vector<int> selected;
  dialog.GetSampleSelected(selected);
  EXPECT_EQ(selected, std::vector<int>(added.begin() + 1, added.end()));
}

TEST_F(SampleChooserExTest, ACancelledRunLeavesTheLoadedSamples) {
  const std::vector<int> funds = First(Qn::Services::IsFund, 2);
  SampleChooserEx dialog(nullptr, 0);
  dialog.Load({funds[0], funds[1]});
  EXPECT_EQ(RunModal(dialog, {[&](HWND hwnd) {
                                SelectLine(hwnd, 0);
                                // The removal gets its own step so that it is carried out before
                                // the cancel. It may change the list box only: the loaded samples
                                // are replaced by a confirmed run alone.
                                ClickControl(hwnd, SampleChooserEx::kRemoveId);
                              },
                              [&](HWND hwnd) { ClickControl(hwnd, IDCANCEL); }}),
            IDCANCEL);
  std::vector<int> selected;
  dialog.GetSampleSelected(selected);
  EXPECT_EQ(selected, funds);
}

TEST_F(SampleChooserExTest, TheKeyboardSearchAddsTheTypedFund) {
  const int fund = First(Qn::Services::IsFund, 1)[0];
  // A line starts with the code padded to eight, so six characters give the bare code without its
  // spaces.
  std::string code = LineOf(fund).substr(0, 6);
  SampleChooserEx dialog(nullptr, 0);
  // The constructor's second argument picks the search dictionary: 0 gives funds, 1 gives funds
  // with indices.
  EXPECT_EQ(dialog.Wizard().GetDict(), FundKBDict::GetInstance());
  std::vector<std::string> seen;
  // Characters go to the focus of when they are typed: the click on the
  // search box is taken first, and the code before the step ends.
  EXPECT_EQ(RunModal(dialog, {[&](HWND hwnd) {
                                ClickControl(hwnd, SampleChooserEx::kSearchEditId);
                                pumptest::PumpUpToRoot();
                                for (const char ch : code) ::InjectChar(static_cast<WCHAR>(ch));
                                pumptest::PumpUpToRoot();
                              },
                              [&](HWND popup) {
                                // This step is handed the search popup instead of the dialog, so
                                // the calls below name the dialog's own handle.
                                EXPECT_EQ(popup, dialog.Wizard().m_hWnd) << "the search shows";
                                dialogtest::Press(VK_RETURN);
                                // Return must be processed before the list is read, as it is what
                                // adds the found fund and empties the search box.
                                pumptest::PumpUpToRoot();
                                seen = Lines(dialog.m_hWnd);
                                EXPECT_EQ(::GetWindowTextString(::GetDlgItem(dialog.m_hWnd,
                                                                             SampleChooserEx::kSearchEditId)),
                                          CString());
                                ClickControl(dialog.m_hWnd, IDOK);
                              }}),
            IDOK);
  EXPECT_EQ(seen, LinesOf({fund}));
  std::vector<int> selected;
  dialog.GetSampleSelected(selected);
  EXPECT_EQ(selected, std::vector<int>{fund});

  // No modal run is needed here, since the dictionary is already set once the dialog is
  // constructed.
  SampleChooserEx withIndices(nullptr, 1);
  EXPECT_EQ(withIndices.Wizard().GetDict(), FundIndexKBDict::GetInstance());
}

}  // namespace
