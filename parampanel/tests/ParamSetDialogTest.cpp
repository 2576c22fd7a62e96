// The indicator parameter dialog on the headless backend: the modal run
// through GetFuncList (a person scripted on the thread's timer, message
// boxes answered by the hook) and the modeless apply mode, over indicators
// of parameter structure 10 (two values, "1" and "3" by default; a spin
// button steps the second) and 13.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "formula/condition/CompOp.h"
#include "formula/indicator/IndicatorInfo.h"
#include "formula/indparam/IndEditArray.h"
#include "formula/indparam/Ind_Param.h"
#include "formula/table/TColInfo.h"
#include "parampanel/drag/FunctionListBox.h"
#include "parampanel/param/DlgParamSet.h"
#include "parampanel/param/ParamContainer.h"
#include "parampanel/param/ParamEditIntegerWithUpDown.h"
#include "parampanel/tests/CalcDemoFolders.h"
#include "platform/base/TextConvert.h"
#include "platform/gui/MessageBox.h"
#include "widgets/tests/DialogTestSupport.h"
#include "widgets/tests/PumpSupport.h"

namespace {

using dialogtest::ClickControl;
using dialogtest::DialogScript;

// Brings dialog texts to UTF-8 std::strings, so they compare with the narrow literals below and
// print readably in a failure.
std::string PsUtf8(const CString& text) { return ToUtf8(text.View()); }

// A message box the dialog showed, answered by the hook.
struct PsAsked {
  std::string text;
  // The full button and icon flags, compared as one number, so a missing question icon fails a
  // test as much as wrong buttons do.
  UINT type;
};

// The owner of the dialog: records WM_PARAMS_APPLIED.
class ParamSetOwner : public dialogtest::OwnerWnd {
 public:
  int applied = 0;

 protected:
  // Counts the notice only when both parameters are zero, so a message carrying other values would
  // show up as a missing apply. It is passed on to CWnd either way.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_PARAMS_APPLIED && wParam == 0 && lParam == 0) ++applied;
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

class ParamSetDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The hook captures this fixture, so it must not outlive it; TearDown removes it. Each box
    // uses up one answer from the front, and with none left it is answered IDOK, so a plain
    // message needs no preparation.
    SetMessageBoxHook([this](HWND, const CString& text, const CString&, UINT type) {
      asked.push_back({PsUtf8(text), type});
      const int answer = answers.empty() ? IDOK : answers.front();
      if (!answers.empty()) answers.erase(answers.begin());
      return answer;
    });
  }
  // The pump delivers what is still queued, such as a posted apply notice, while the owner window
  // and the list still exist.
  void TearDown() override {
    SetMessageBoxHook(nullptr);
    pumptest::Pump();
  }

  // count entries of structure 10 named "指标1", ...; the first `conditions`
  // compare; each entry's first value is its number.
  void Fill(int count, int conditions = 0) {
    // The index modulo 3 picks the kind, so the fourth entry has the first one's name again. The
    // entry's place i is stored as its position, which Positions() reads back after moves and
    // deletions.
    for (int i = 0; i < count; ++i) {
      auto set = std::make_unique<Ind_Param>(&kind10[i % 3]);
      // Only the first value is overwritten. Entry 2 therefore holds "2" and the default "3",
      // which lets a test tell from the page which entry is shown.
      set->paramValues[0].Format(u"%d", i + 1);
      if (i < conditions) set->compOp = kCompGreater;
      // The item takes over the parameter set, so the unique_ptr has to let go of it here;
      // otherwise both would delete it.
      list.items.push_back(std::make_unique<IndEditItem>(i, 0, set.release()));
    }
  }
  // Adds one entry of structure 13 after the others. The same-kind commands must pass it by, and
  // its position is the number of entries before it.
  void AddOther() {
    list.items.push_back(std::make_unique<IndEditItem>(static_cast<int>(list.items.size()), 0,
                                                       new Ind_Param(&kind13)));
  }

  // The modal run with the person's steps; what GetFuncList returned. A
  // dialog still open after the last step is ended, and the test fails.
  bool RunModal(std::deque<dialogtest::Step> steps, int selection = 0, bool header = true) {
    // Taken before the closing step is added below, so it counts only the steps the test asked
    // for.
    const size_t count = steps.size();
    size_t taken = 0;
    // Wraps each step to count it as it runs. The old function moves into the new closure before
    // the result is assigned back to the same element.
    for (dialogtest::Step& step : steps)
      step = [&taken, act = std::move(step)](HWND dialog) {
        ++taken;
        act(dialog);
      };
    bool stayedOpen = false;
    // This extra step is reached only if the dialog outlives the test's own steps. Ending it here
    // lets GetFuncList return, so a mistake gives a failed expectation instead of a test that
    // hangs.
    steps.push_back([&stayedOpen](HWND dialog) {
      stayedOpen = true;
      if (auto* running = dynamic_cast<DlgParamSet*>(CWnd::FromHandle(dialog))) running->EndDialog(IDCANCEL);
    });
    // The script has to be in place before the next call, which does not return until the dialog
    // has closed.
    DialogScript script(std::move(steps));
    const bool confirmed = DlgParamSet::GetFuncList(&list, selection, header, &owner);
    // Catches the opposite mistake: a dialog that closed early leaves later steps, and the
    // expectations inside them, unrun.
    EXPECT_EQ(taken, count);
    EXPECT_FALSE(stayedOpen) << "the dialog stayed open after the last step";
    return confirmed;
  }

  // The handle must be that of a live parameter dialog. FromHandle leads back to the C++ object
  // behind the window, so tests can reach its public methods during the modal run.
  static DlgParamSet& Dialog(HWND dialog) { return *dynamic_cast<DlgParamSet*>(CWnd::FromHandle(dialog)); }
  static FunctionListBox& List(HWND dialog) {
    return *dynamic_cast<FunctionListBox*>(CWnd::FromHandle(::GetDlgItem(dialog, DlgParamSet::kFunctionListId)));
  }
  static ParamContainer& Container(HWND dialog) {
    return *dynamic_cast<ParamContainer*>(CWnd::FromHandle(::GetDlgItem(dialog, DlgParamSet::kContainerId)));
  }
  // The names of the list's lines, top to bottom.
  static std::vector<std::string> Lines(HWND dialog) {
    FunctionListBox& box = List(dialog);
    std::vector<std::string> lines;
    for (int i = 0; i < box.GetCount(); ++i) {
      CString text;
      box.GetText(i, text);
      lines.push_back(PsUtf8(text));
    }
    return lines;
  }
  // The values the container's page shows.
  static std::vector<std::string> PageValues(HWND dialog) {
    // Reads the page's controls, not the entry behind them. Tests check the two separately, since
    // a page can lag behind its entry.
    CStringArray values;
    Container(dialog).GetParamValue(values);
    std::vector<std::string> out;
    for (int i = 0; i < values.GetSize(); ++i) out.push_back(PsUtf8(values[i]));
    return out;
  }
  // The spin button of the page's second control steps its value up, once
  // the input is delivered.
  static void StepUp(HWND dialog) {
    // Controls on the page are numbered from kFirstControlId, so adding 1 picks the second
    // parameter, the one that is "3" by default.
    const HWND control = ::GetDlgItem(Container(dialog).m_hWnd, ParamContainer::kFirstControlId + 1);
    const CRect spin = dialogtest::WindowRect(::GetDlgItem(control, ParamEditIntegerWithUpDown::kSpinId));
    // A quarter of the height below the top lies well inside the upper half, the up arrow: for a
    // button 20 high, 5 pixels down. The press and release are only queued, so the result is
    // looked at in a later step or after a pump.
    const CPoint upper(spin.CenterPoint().x, spin.top + spin.Height() / 4);
    ::InjectMouse(WM_LBUTTONDOWN, upper);
    ::InjectMouse(WM_LBUTTONUP, upper);
  }
  // The function list moves entry `from` before `to`, as a drop does.
  static void Move(HWND dialog, int from, int to) { ::SendMessage(List(dialog).m_hWnd, WM_LIST_MOVE_ITEM, from, to); }
  static void Select(HWND dialog, int index) {
    FunctionListBox& box = List(dialog);
    box.SetCurSel(index);
    ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(DlgParamSet::kFunctionListId, LBN_SELCHANGE),
                  reinterpret_cast<LPARAM>(box.m_hWnd));
  }
  static bool Enabled(HWND dialog, UINT id) { return ::IsWindowEnabled(::GetDlgItem(dialog, id)) != FALSE; }
  static bool Checked(HWND dialog, UINT id) {
    return ::SendMessage(::GetDlgItem(dialog, id), BM_GETCHECK, 0, 0) == BST_CHECKED;
  }
  // The table columns the entries came from.
  static std::vector<int> Positions(const std::vector<std::unique_ptr<IndEditItem>>& items) {
    // Each entry keeps its original position when it moves, so the sequence tells the order:
    // moving the first of three to the end gives 1, 2, 0.
    std::vector<int> positions;
    for (const auto& item : items) positions.push_back(item->position);
    return positions;
  }

  // The kinds differ only in id, name and parameter structure; everything else is the same for all
  // four.
  static IndicatorInfo Kind(uint32_t id, const char16_t* name, int structType) {
    return IndicatorInfo(id, name, u"", structType, kCompGreater | kCompLess, u"元", CString(), kTypeReal, 1, 2, 0, 0);
  }

  // These three share structure 10 and so count as the same kind, while kind13 does not. They
  // stand before the list because members are destroyed in reverse order: the entries, built on
  // pointers to these objects, go first.
  IndicatorInfo kind10[3] = {Kind(1, u"日均成交额", 10), Kind(2, u"区间换手率", 10), Kind(3, u"区间涨跌幅", 10)};
  IndicatorInfo kind13 = Kind(4, u"期末净值", 13);
  ParamSetOwner owner;
  IndEditArray list;
  std::vector<PsAsked> asked;
  std::vector<int> answers;  // the hook's answers in turn; IDOK past them
};

TEST_F(ParamSetDialogTest, WithoutAListNothingIsShown) {
  // A missing list ends the call before a dialog opens. No script is set up here, so an opened
  // dialog would have nobody to close it.
  EXPECT_FALSE(DlgParamSet::GetFuncList(nullptr, 0, true, &owner));
  EXPECT_TRUE(asked.empty());
}

// Past eight entries, "确定" counts the entries that compare: more than
// eight keep the dialog open with the message.
TEST_F(ParamSetDialogTest, OkRefusesMoreThanEightConditions) {
  // The rows keep the two counts apart: nine entries pass if only eight compare, and ten are
  // refused when nine do. Eight that all compare sit exactly on the limit and pass.
  const struct {
    const char* name;
    int entries;
    int conditions;
    bool refused;
  } cases[] = {
      {"nine entries, eight compare", 9, 8, false},
      {"nine entries, all compare", 9, 9, true},
      {"eight entries, all compare", 8, 8, false},
      {"ten entries, nine compare", 10, 9, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    list.Clear();
    asked.clear();
    Fill(c.entries, c.conditions);
    std::deque<dialogtest::Step> steps{[](HWND dialog) { ClickControl(dialog, DlgParamSet::kApplyId); }};
    // Only a refused dialog is still there for a second step. Adding it to the other rows would
    // leave a step untaken and fail RunModal's count.
    if (c.refused)
      steps.push_back([&](HWND dialog) {
        EXPECT_EQ(Lines(dialog).size(), static_cast<size_t>(c.entries)) << "still open";
        ClickControl(dialog, DlgParamSet::kCloseId);
      });
    EXPECT_EQ(RunModal(std::move(steps)), !c.refused);
    if (c.refused) {
      // Exactly one box: the refusal itself. Closing afterwards adds no question, because nothing
      // was edited.
      ASSERT_EQ(asked.size(), 1u);
      EXPECT_EQ(asked[0].text, "最多只能包含8个条件.\n请重新设置条件.");
      EXPECT_EQ(asked[0].type, UINT{MB_OK});
    } else {
      EXPECT_TRUE(asked.empty());
    }
    // Refused or confirmed, the check neither drops nor adds entries.
    EXPECT_EQ(list.items.size(), static_cast<size_t>(c.entries));
  }
}

TEST_F(ParamSetDialogTest, TheInitialSelectionFallsBackToTheFirstEntry) {
  const struct {
    int selection;
    // An index past the end (5 of 3 entries) or below zero falls back to entry 0; indexes within
    // the list are kept.
    int selected;
  } cases[] = {{5, 0}, {-1, 0}, {2, 2}, {1, 1}};
  // Filled once for all rows, since every run is cancelled without a change and leaves the list as
  // it was.
  Fill(3);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.selection);
    RunModal({[&](HWND dialog) {
                EXPECT_EQ(List(dialog).GetCurSel(), c.selected);
                EXPECT_EQ(List(dialog).GetCurrent(), c.selected);
                // The first value is the entry's number and the second the default, so selection 2
                // must show "3" and "3". This ties the page to the selected line.
                EXPECT_EQ(PageValues(dialog), (std::vector<std::string>{std::to_string(c.selected + 1), "3"}));
                EXPECT_EQ(::GetWindowTextString(dialog), CString(u"参数设置"));
                EXPECT_EQ(dialogtest::WindowRect(dialog).Size(), CSize(660, 480));
                EXPECT_EQ(::GetWindowTextString(::GetDlgItem(dialog, DlgParamSet::kApplyId)), CString(u"确定"));
                EXPECT_EQ(::GetWindowTextString(::GetDlgItem(dialog, DlgParamSet::kCloseId)), CString(u"取消"));
                ClickControl(dialog, DlgParamSet::kCloseId);
              }},
             c.selection);
  }
}

// "取消" after a change asks first; No keeps the dialog with the edits,
// Yes leaves the caller's list as it was. Only "确定" writes it back.
TEST_F(ParamSetDialogTest, OnlyOkWritesTheCallersListBack) {
  const struct {
    const char* name;
    // Given to the hook in turn, one per question. The second row has a single answer because its
    // dialog ends with the confirm button, which asks nothing.
    std::vector<int> answers;
    bool ok;
  } cases[] = {
      {"cancel, No, then Yes", {IDNO, IDYES}, false},
      {"cancel, No, then OK", {IDNO}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    list.Clear();
    asked.clear();
    Fill(3);
    answers = c.answers;
    std::vector<std::string> keptLines;
    const bool confirmed = RunModal({
        [](HWND dialog) {
          // The target 3 is one past the last entry, which means the end of the list.
          Move(dialog, 0, 3);  // 1 2 3 -> 2 3 1, the moved entry selected
          StepUp(dialog);      // its values become "1", "4"
        },
        [](HWND dialog) { ClickControl(dialog, DlgParamSet::kCloseId); },
        [&](HWND dialog) {
          // Runs after the question was answered No, so these checks show that the refused cancel
          // lost neither the new order nor the new value.
          keptLines = Lines(dialog);
          EXPECT_TRUE(Dialog(dialog).IsOrderChanged());
          EXPECT_TRUE(Dialog(dialog).IsParamChanged());
          ClickControl(dialog, c.ok ? DlgParamSet::kApplyId : DlgParamSet::kCloseId);
        },
    });
    EXPECT_EQ(confirmed, c.ok);
    EXPECT_EQ(keptLines, (std::vector<std::string>{"区间换手率", "区间涨跌幅", "日均成交额"}));
    // As many questions as answers: neither a missing question nor an extra one goes unnoticed.
    ASSERT_EQ(asked.size(), c.answers.size());
    for (const PsAsked& question : asked) {
      EXPECT_EQ(question.text, "是否放弃所作修改?");
      EXPECT_EQ(question.type, UINT{MB_YESNO | MB_ICONQUESTION});
    }
    ASSERT_EQ(list.items.size(), 3u);
    if (c.ok) {
      // The stepped entry, position 0, is now last and is the one marked modified. The entry at
      // the front moved as well but keeps state 0: a new order alone does not mark an entry.
      EXPECT_EQ(Positions(list.items), (std::vector<int>{1, 2, 0}));
      EXPECT_EQ(PsUtf8(list.items[2]->param->paramValues[1]), "4");
      EXPECT_EQ(list.items[2]->state, 2);
      EXPECT_EQ(list.items[0]->state, 0);
    } else {
      // Order and value are both as before the run, so the dialog's edits must not touch the
      // caller's entries until they are confirmed.
      EXPECT_EQ(Positions(list.items), (std::vector<int>{0, 1, 2}));
      EXPECT_EQ(PsUtf8(list.items[0]->param->paramValues[1]), "3");
    }
  }
}

TEST_F(ParamSetDialogTest, CancelWithoutChangesAsksNothing) {
  Fill(2);
  EXPECT_FALSE(RunModal({[](HWND dialog) { ClickControl(dialog, DlgParamSet::kCloseId); }}));
  EXPECT_TRUE(asked.empty());
}

// The box keeps its state from one dialog to the next; with it ticked a
// change reaches the same-kind entries, marked modified with equal values.
TEST_F(ParamSetDialogTest, TheAutoApplyBoxCarriesOverAndCopiesChanges) {
  Fill(3);
  AddOther();
  // The first run ticks the box and then cancels. The next dialog still finds it ticked, so the
  // flag does not depend on the changes being confirmed.
  RunModal({[](HWND dialog) {
              EXPECT_FALSE(Checked(dialog, DlgParamSet::kAutoSameId));
              ClickControl(dialog, DlgParamSet::kAutoSameId);
            },
            [](HWND dialog) { ClickControl(dialog, DlgParamSet::kCloseId); }});
  EXPECT_TRUE(RunModal({[](HWND dialog) {
                          EXPECT_TRUE(Checked(dialog, DlgParamSet::kAutoSameId));
                          EXPECT_TRUE(List(dialog).GetAutoSame());
                          // The three entries of structure 10, the selected one included; the one
                          // of structure 13 is left out.
                          EXPECT_EQ(List(dialog).GetSameCount(), 3);
                          // The copies checked below depend on this step reaching the page while
                          // the box is still ticked, so it has to come before the untick.
                          StepUp(dialog);
                          // Untick for the next test: the flag is the process's.
                          ClickControl(dialog, DlgParamSet::kAutoSameId);
                        },
                        [](HWND dialog) { ClickControl(dialog, DlgParamSet::kApplyId); }}));
  ASSERT_EQ(list.items.size(), 4u);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(list.items[i]->state, 2);
    EXPECT_EQ(PsUtf8(list.items[i]->param->paramValues[1]), "4");
  }
  EXPECT_EQ(list.items[3]->state, 0) << "another kind";
  // A third dialog confirms that unticking carries over too, so later tests start with the flag
  // off.
  EXPECT_FALSE(RunModal({[](HWND dialog) {
    EXPECT_FALSE(Checked(dialog, DlgParamSet::kAutoSameId));
    ClickControl(dialog, DlgParamSet::kCloseId);
  }}));
}

// The delete buttons take lines out and show the new current entry's page;
// "确定" then moves the deleted entries to the removed list.
TEST_F(ParamSetDialogTest, DeletedEntriesEndInTheRemovedList) {
  // With four entries, deleting the current one at index 1 keeps 0, 2, 3. Deleting the same kind
  // from index 0 takes all three entries of structure 10 and leaves only position 3.
  const struct {
    const char* name;
    UINT button;
    int selection;
    std::vector<int> kept;
    std::vector<int> removed;
  } cases[] = {
      {"the current entry", DlgParamSet::kDelCurrentId, 1, {0, 2, 3}, {1}},
      {"the same-kind entries", DlgParamSet::kDelSameId, 0, {3}, {0, 1, 2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The second row expects only 0, 1, 2 among the removed entries, so Clear has to empty that
    // list as well as the entries themselves.
    list.Clear();
    Fill(3);
    AddOther();
    EXPECT_TRUE(RunModal({[&](HWND dialog) { ClickControl(dialog, c.button); },
                          [&](HWND dialog) {
                            EXPECT_TRUE(Dialog(dialog).IsParamChanged());
                            EXPECT_EQ(Lines(dialog).size(), c.kept.size());
                            const int current = List(dialog).GetCurSel();
                            // The item data of a line is the pointer to its entry. Without a
                            // current line it becomes null here, and the page is then expected to
                            // show no values at all.
                            const DWORD_PTR data = current < 0 ? 0 : List(dialog).GetItemData(current);
                            const auto* entry = reinterpret_cast<const IndEditItem*>(data);
                            const size_t shown = entry ? entry->param->paramValues.size() : 0;
                            EXPECT_EQ(PageValues(dialog).size(), shown);
                            ClickControl(dialog, DlgParamSet::kApplyId);
                          }},
                         c.selection));
    EXPECT_EQ(Positions(list.items), c.kept);
    EXPECT_EQ(Positions(list.removed), c.removed);
  }
}

// "使用默认值" restores the structure's defaults in the selected entry and
// marks it modified.
TEST_F(ParamSetDialogTest, DefaultRestoresTheStructuresValues) {
  Fill(2);
  // Now both values, "2" and "9", differ from the defaults "1" and "3", so the test sees that each
  // is restored.
  list.items[1]->param->paramValues[1] = u"9";
  EXPECT_TRUE(RunModal({[](HWND dialog) {
                          EXPECT_EQ(PageValues(dialog), (std::vector<std::string>{"2", "9"}));
                          ClickControl(dialog, DlgParamSet::kDefaultId);
                        },
                        [](HWND dialog) {
                          EXPECT_EQ(PageValues(dialog), (std::vector<std::string>{"1", "3"}));
                          EXPECT_TRUE(Dialog(dialog).IsParamChanged());
                          ClickControl(dialog, DlgParamSet::kApplyId);
                        }},
                       1));
  EXPECT_EQ(PsUtf8(list.items[1]->param->paramValues[0]), "1");
  EXPECT_EQ(PsUtf8(list.items[1]->param->paramValues[1]), "3");
  EXPECT_EQ(list.items[1]->state, 2);
  // The other entry is of the same kind yet stays untouched. This relies on the auto-apply box
  // being off, a state shared by all dialogs in the process.
  EXPECT_EQ(list.items[0]->state, 0);
}

// The modeless dialog edits the owner's list in place and posts
// WM_PARAMS_APPLIED on each apply; "关闭" asks about unapplied changes and
// only hides.
TEST_F(ParamSetDialogTest, ApplyModeTellsTheOwnerAndOnlyHides) {
  const struct {
    const char* name;
    int closeAnswer;  // 0: applied before closing
    int applied;
  } cases[] = {{"applied, then closed", 0, 1}, {"closed, Yes", IDYES, 1}, {"closed, No", IDNO, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    list.Clear();
    asked.clear();
    owner.applied = 0;
    Fill(3);
    DlgParamSet dialog(&owner);
    // Another template id is refused, and the same object can still be created properly on the
    // next line.
    ASSERT_FALSE(dialog.Create(131, &owner));
    ASSERT_TRUE(dialog.Create(DlgParamSet::kDialogId, &owner));
    const HWND hwnd = dialog.m_hWnd;
    EXPECT_EQ(::GetWindowTextString(::GetDlgItem(hwnd, DlgParamSet::kApplyId)), CString(u"应用"));
    EXPECT_EQ(::GetWindowTextString(::GetDlgItem(hwnd, DlgParamSet::kCloseId)), CString(u"关闭"));
    EXPECT_FALSE(Enabled(hwnd, DlgParamSet::kDelCurrentId)) << "nothing selected";
    // The dialog works directly on this list, so the list has to outlive it. The dialog is local
    // to the loop body and is gone before the next row clears the list.
    dialog.ResetFuncList(&list);
    dialog.ShowWindow(SW_SHOW);
    pumptest::Pump();
    EXPECT_FALSE(Enabled(hwnd, DlgParamSet::kApplyId));
    EXPECT_TRUE(Enabled(hwnd, DlgParamSet::kDelCurrentId));
    EXPECT_TRUE(Enabled(hwnd, DlgParamSet::kDelSameId));

    StepUp(hwnd);
    pumptest::Pump();
    // In contrast to the modal run, the change is in the owner's entry before anything has been
    // applied.
    EXPECT_EQ(list.items[0]->state, 2) << "edited in place";
    EXPECT_EQ(PsUtf8(list.items[0]->param->paramValues[1]), "4");
    EXPECT_TRUE(Enabled(hwnd, DlgParamSet::kApplyId));
    // Brings the last entry to the front: 1 2 3 becomes 3 1 2. The stepped entry is now second,
    // which the checks on the cloned sets use.
    Move(hwnd, 2, 0);
    EXPECT_TRUE(dialog.IsOrderChanged());

    if (c.closeAnswer == 0) {
      ClickControl(hwnd, DlgParamSet::kApplyId);
      pumptest::Pump();
      // Applying settles both kinds of change, so the button greys again and the later close has
      // nothing to ask about.
      EXPECT_FALSE(dialog.IsParamChanged());
      EXPECT_FALSE(dialog.IsOrderChanged());
      EXPECT_FALSE(Enabled(hwnd, DlgParamSet::kApplyId));
    } else {
      answers = {c.closeAnswer};
    }
    // The vector starts with an old set on purpose: the result must be the three current ones, not
    // four. The sets handed out belong to the caller, who deletes them below.
    std::vector<Ind_Param*> sets{new Ind_Param};
    dialog.GetCurFuncList(sets);
    ASSERT_EQ(sets.size(), 3u);
    EXPECT_EQ(PsUtf8(sets[0]->paramValues[0]), "3");
    EXPECT_EQ(PsUtf8(sets[1]->paramValues[1]), "4");
    EXPECT_NE(sets[1], list.items[0]->param.get()) << "a clone";
    for (Ind_Param* set : sets) delete set;

    ClickControl(hwnd, DlgParamSet::kCloseId);
    pumptest::Pump();
    // The first row counts the one apply made before closing, and closing adds none. Yes applies
    // as part of the close, and No leaves the count at 0.
    EXPECT_EQ(owner.applied, c.applied);
    ASSERT_EQ(asked.size(), c.closeAnswer == 0 ? 0u : 1u);
    if (!asked.empty()) {
      EXPECT_EQ(asked[0].text, "是否应用所作修改?");
    }
    // The window must survive the close, hidden, so that the owner can show it again.
    EXPECT_TRUE(::IsWindow(hwnd));
    EXPECT_FALSE(::IsWindowVisible(hwnd));
  }
}

// The list at the left, the page beside it and one row of buttons below,
// in the client area less 8 pixels each side.
TEST_F(ParamSetDialogTest, TheChildrenAreLaidOutAroundTheClientArea) {
  DlgParamSet dialog(&owner);
  ASSERT_TRUE(dialog.Create(DlgParamSet::kDialogId, &owner));
  CRect client;
  dialog.GetClientRect(&client);
  const int right = client.right - 8;
  // Top of the button row: 21 for the buttons and 8 for the margin, up from the client area's
  // bottom. List and page end 8 above it.
  const int row = client.bottom - 8 - 21;
  // The two delete buttons together are as wide as the list: 106 + 8 + 106 = 220, from 8 to 228.
  // The buttons at the right are 75 wide with gaps of 8, counted from the right edge: 75, then 75
  // + 8 + 75 = 158, then 241.
  const struct {
    UINT id;
    CRect rect;
  } cases[] = {
      {DlgParamSet::kFunctionListId, CRect(8, 8, 228, row - 8)},
      {DlgParamSet::kContainerId, CRect(236, 8, right, row - 8)},
      {DlgParamSet::kDelCurrentId, CRect(8, row, 114, row + 21)},
      {DlgParamSet::kDelSameId, CRect(122, row, 228, row + 21)},
      {DlgParamSet::kAutoSameId, CRect(236, row, 376, row + 21)},
      {DlgParamSet::kCloseId, CRect(right - 75, row, right, row + 21)},
      {DlgParamSet::kApplyId, CRect(right - 158, row, right - 83, row + 21)},
      {DlgParamSet::kDefaultId, CRect(right - 241, row, right - 166, row + 21)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    // The rectangle comes in screen coordinates. The mapping that follows treats it as two points
    // and turns both corners into client coordinates of the dialog.
    CRect r = dialogtest::WindowRect(::GetDlgItem(dialog.m_hWnd, c.id));
    ::MapWindowPoints(nullptr, dialog.m_hWnd, reinterpret_cast<POINT*>(&r), 2);
    EXPECT_EQ(r, c.rect);
  }
}

TEST_F(ParamSetDialogTest, ApplyModeDeleteButtonsFollowTheCurrentEntry) {
  // A single entry, so deleting the current one leaves the dialog with no current entry at all.
  Fill(1);
  DlgParamSet dialog(&owner);
  ASSERT_TRUE(dialog.Create(DlgParamSet::kDialogId, &owner));
  dialog.ResetFuncList(&list);
  dialog.ShowWindow(SW_SHOW);
  pumptest::Pump();
  ClickControl(dialog.m_hWnd, DlgParamSet::kDelCurrentId);
  pumptest::Pump();
  EXPECT_EQ(List(dialog.m_hWnd).GetCount(), 0);
  EXPECT_FALSE(Enabled(dialog.m_hWnd, DlgParamSet::kDelCurrentId));
  EXPECT_FALSE(Enabled(dialog.m_hWnd, DlgParamSet::kDelSameId));
  // The deletion itself is a change not yet applied, so this button stays enabled while the delete
  // buttons grey.
  EXPECT_TRUE(Enabled(dialog.m_hWnd, DlgParamSet::kApplyId));
  EXPECT_TRUE(PageValues(dialog.m_hWnd).empty());
  // Without a current entry the buttons' actions change nothing.
  dialog.OnDelCurrent();
  dialog.OnDelSame();
  dialog.OnDefault();
  std::vector<Ind_Param*> sets;
  dialog.GetCurFuncList(sets);
  EXPECT_TRUE(sets.empty());
  // The entry is out of the list box but still in the owner's list: the deletion has not been
  // applied, and none of the three calls marked the entry.
  EXPECT_EQ(list.items[0]->state, 0);
  // Must be empty before the close, so that the one question counted below is certain to come from
  // it.
  ASSERT_TRUE(asked.empty());
  // The close box asks too; No hides without applying.
  answers = {IDNO};
  // SC_CLOSE is what the close box in the title bar sends, a different way in from the close
  // button. The pending deletion makes it ask.
  dialog.SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
  pumptest::Pump();
  EXPECT_EQ(asked.size(), 1u);
  EXPECT_EQ(owner.applied, 0);
  EXPECT_FALSE(dialog.IsWindowVisible());
}

}  // namespace
