// The condition set window on the headless backend, under a recording
// screening window: the default combination, the enabling of its buttons,
// its layout and painting, the formula editor, the double click on a
// condition, error reports and the messages it passes up.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <tuple>
#include <vector>

#include "formula/condition/CompOp.h"
#include "formula/editor/ExprEditDialog.h"
#include "formula/editor/ExpressionEditWnd.h"
#include "formula/indicator/IndicatorInfo.h"
#include "formula/indparam/Ind_Param.h"
#include "formula/table/IndSampleTable.h"
#include "formula/table/TColInfo.h"
#include "parampanel/common/CalcGDI.h"
#include "parampanel/param/ConditionListBox.h"
#include "platform/base/TextConvert.h"
#include "platform/gui/MessageBox.h"
#include "platform/gui/backend/Headless.h"
#include "platform/mfc/tests/MfcTestSupport.h"
#include "screener/condition/ConditionSetWnd.h"
#include "screener/module/ScreenerResource.h"
#include "widgets/tests/DialogTestSupport.h"

namespace conditionsetwndtest {

using Qn::Screener::ConditionSetWnd;
using Heard = std::tuple<UINT, WPARAM, LPARAM>;

constexpr UINT kBandId = 4101;
// Any value but 0 would do: it lets a test tell the host's own answer, handed back through the
// band, from a default result.
constexpr LRESULT kParentAnswer = 77;

std::string Utf8(const CString& text) { return ToUtf8(text.View()); }

// The screening window: records what the band sends or posts to it and
// answers commands with kParentAnswer.
class ScreeningHost : public CWnd {
 public:
  // In order of arrival. A sent message is here as soon as the sender's call returns, a posted one
  // only after the queue has been pumped, and one test relies on that difference.
  std::vector<Heard> heard;

 protected:
  // The recorded messages end here and do not reach CWnd, so no command routing of the host can
  // alter their result. The two column messages answer 0, so only a command's answer is
  // recognisable.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_COMMAND || message == Qn::Screener::WM_CONDITION_SELECT_COLUMN ||
        message == WM_CONDITION_DELETE_COLUMN) {
      heard.emplace_back(message, wParam, lParam);
      return message == WM_COMMAND ? kParentAnswer : 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

class ConditionSetWndTest : public ::testing::Test {
 protected:
  // The band is a child of the host, so what it passes to its parent lands in `heard`. Pumping at
  // the end gets the messages of creation out of the way before a test starts.
  void SetUp() override {
    host.CreateEx(0, nullptr, u"选股", WS_POPUP | WS_VISIBLE, 0, 0, 900, 400, nullptr, nullptr);
    ASSERT_TRUE(
        band.Create(nullptr, u"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 800, 300), &host, kBandId));
    Pump();
  }
  // Destroying the host destroys its child band too, while the table the band may have been reset
  // to still exists.
  void TearDown() override {
    host.DestroyWindow();
    Pump();
  }

  // A condition column (operator op) or, with op 0 and no variable flag, an
  // output column of the table.
  void AddColumn(int op, bool variable = false) {
    // Each column gets a parameter set of its own, but all of them point to the fixture's one
    // indicator.
    auto* set = new Ind_Param(&real);
    set->compOp = static_cast<int16_t>(op);
    set->limits = u"1";
    set->isVariable = variable;
    table.AppendCol(kTypeReal, uintptr_t{0});
    // The new column is the last one, so its index is the count less one; the column has to be
    // appended before its set can be attached.
    table.SetColInd(table.GetColCount() - 1, set);
  }
  CWnd* Child(UINT id) const { return band.GetDlgItem(static_cast<int>(id)); }
  // A child's rectangle in the band's client coordinates.
  CRect Place(UINT id) const {
    CRect r;
    Child(id)->GetWindowRect(&r);
    band.ScreenToClient(&r);
    return r;
  }
  // Pumps first, so that posted messages are counted along with sent ones, then empties the record
  // for the next check. The clear is needed because a moved-from vector has no guaranteed content.
  std::vector<Heard> Drain() {
    Pump();
    auto seen = std::move(host.heard);
    host.heard.clear();
    return seen;
  }
  CString Combination() const {
    CString text;
    band.GetConditionCombinString(text);
    return text;
  }

  // Declared before the table and therefore destroyed after it, so the address given to the
  // columns' parameter sets stays valid for as long as the table exists.
  IndicatorInfo real{1, u"净值", u"", 13, kCompGreater, u"元", CString(), kTypeReal, 1, 2, 0, 0};
  IndSampleTable table;
  ScreeningHost host;
  ConditionSetWnd band;
};

// The numbers count the listed conditions, not the table's columns, and a variable uses up a
// number without being joined. Greater, variable, less are listed as #1, #2, #3 and give "#1 AND
// #3"; an output column gets no number, so in the last case the second column is #1.
TEST_F(ConditionSetWndTest, TheDefaultCombinationJoinsTheComparingConditions) {
  const struct {
    const char* name;
    std::vector<std::pair<int, bool>> columns;  // operator, variable
    const char* expected;
  } cases[] = {
      {"three conditions", {{kCompGreater, false}, {kCompLess, false}, {kCompEqual, false}}, "#1 AND #2 AND #3"},
      {"no conditions", {}, ""},
      {"only output columns", {{0, false}, {0, false}}, ""},
      // The variable is listed as #2 but does not compare.
      {"a variable without operator", {{kCompGreater, false}, {0, true}, {kCompLess, false}}, "#1 AND #3"},
      {"an unset operator gets its default", {{0, false}, {-1, false}}, "#1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one table; without this the columns of the earlier cases would still be
    // there and shift the numbers.
    table.ClearCol();
    for (const auto& [op, variable] : c.columns) AddColumn(op, variable);
    band.Reset(&table);
    EXPECT_EQ(Utf8(band.GetDefaultConditionString()), c.expected);
  }
  // The last case left one listed condition, from its column with operator -1, and a null table
  // must leave that list as it was.
  band.Reset(nullptr);
  EXPECT_EQ(band.ConditionList().GetCount(), 1) << "no table, no change";
}

TEST_F(ConditionSetWndTest, ClearEmptiesTheListAndTheCombination) {
  AddColumn(kCompGreater);
  band.Reset(&table);
  // Differs from the default "#1", so the check shows that a text set by hand is kept until Clear.
  band.SetConditionCombinString(u"#1 OR #1");
  EXPECT_EQ(Utf8(Combination()), "#1 OR #1");
  band.Clear();
  EXPECT_EQ(band.ConditionList().GetCount(), 0);
  EXPECT_EQ(Utf8(Combination()), "");
  // The table still has its column: the default is built from the band's list, which is now empty.
  EXPECT_EQ(Utf8(band.GetDefaultConditionString()), "");
}

// Deleting a column needs both a count above 0 and a current index, deleting all needs only the
// count, and saving and Excel need neither. A disabled window overrides all four.
TEST_F(ConditionSetWndTest, ButtonsFollowTheCountTheCurrentIndexAndTheWindowsEnabling) {
  using namespace Qn::Screener;
  const struct {
    const char* name;
    int count;
    int current;
    bool windowEnabled;
    bool deleteColumn, deleteAll, saveBlock, excel;
  } cases[] = {
      {"count 0", 0, -1, true, false, false, true, true},
      {"count 0 with a current column", 0, 2, true, false, false, true, true},
      {"conditions, no current column", 2, -1, true, false, true, true, true},
      {"conditions and a current column", 2, 0, true, true, true, true, true},
      {"the window disabled", 2, 0, false, false, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Undoes the disabling a former case may have left, so that each case starts from an enabled
    // window.
    band.EnableWindow(TRUE);
    band.EnableButtons(c.count, c.current);
    if (!c.windowEnabled) band.EnableWindow(FALSE);
    EXPECT_EQ(Child(CMD_SCREENER_DELETE_COLUMN)->IsWindowEnabled(), c.deleteColumn);
    EXPECT_EQ(Child(CMD_SCREENER_DELETE_ALL)->IsWindowEnabled(), c.deleteAll);
    EXPECT_EQ(Child(CMD_SCREENER_SAVE_BLOCK)->IsWindowEnabled(), c.saveBlock);
    EXPECT_EQ(Child(CMD_SCREENER_EXCEL)->IsWindowEnabled(), c.excel);
  }
  // Enabled again, the stored count and index decide once more.
  band.EnableWindow(TRUE);
  // The last case stored count 2 and index 0, and EnableButtons has not been called since, so the
  // band must have kept both while it was disabled.
  EXPECT_TRUE(Child(CMD_SCREENER_DELETE_COLUMN)->IsWindowEnabled());
}

// The combination starts at x = 80 and ends 56 pixels before the right edge, which leaves a gap of
// 6 and the 50 pixel edit button. At width 500 it ends at 444; at 637 there would be 501 pixels of
// room, so the limit of 500 holds it at 580. From the foot up, two rows of 21 pixels and gaps of 6
// put the list's lower edge at 300 - 54 = 246.
TEST_F(ConditionSetWndTest, TheCombinationKeepsTo500PixelsAndTheButtonsRowAtTheFoot) {
  using namespace Qn::Screener;
  const struct {
    int width;
    CRect combination;
    CRect edit;
  } cases[] = {
      {800, {80, 252, 580, 273}, {586, 252, 636, 273}},
      {500, {80, 252, 444, 273}, {450, 252, 500, 273}},
      {637, {80, 252, 580, 273}, {586, 252, 636, 273}},  // 501 pixels of room
      {636, {80, 252, 580, 273}, {586, 252, 636, 273}},  // exactly 500: up to the edge less 56
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.width);
    band.MoveWindow(0, 0, c.width, 300);
    EXPECT_EQ(Place(ConditionSetWnd::kCombinationId), c.combination);
    EXPECT_EQ(Place(CMD_EDIT_COMBINATION), c.edit);
    EXPECT_EQ(Place(ConditionSetWnd::kListId), CRect(0, 0, c.width, 246));
    EXPECT_EQ(Place(CMD_SCREENER_DELETE_COLUMN), CRect(0, 279, 80, 300));
    EXPECT_EQ(Place(CMD_SCREENER_DELETE_ALL), CRect(86, 279, 166, 300));
    EXPECT_EQ(Place(CMD_SCREENER_EXCEL), CRect(172, 279, 252, 300));
    // The button exists as a child, since its enabling is tested above, but it is given no area in
    // this layout.
    EXPECT_TRUE(Place(CMD_SCREENER_SAVE_BLOCK).IsRectEmpty());
  }
}

TEST_F(ConditionSetWndTest, ThePanelShowsItsLabelAndTheButtonsTheirFaces) {
  using namespace Qn::Screener;
  // Count 0 disables both delete buttons and leaves Excel enabled, which gives the faces below one
  // button of the enabled kind and two of the other.
  band.EnableButtons(0, -1);
  band.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  const Image image = CaptureClient(band.m_hWnd);
  int dark = 0;
  // The strip left of the combination, whose edit starts at x = 80, in the same 21 rows; only the
  // label can leave dark pixels there.
  for (int y = 252; y < 273; ++y)
    for (int x = 4; x < 80; ++x) dark += GetRValue(image.At(x, y)) < 80 && GetGValue(image.At(x, y)) < 80;
  EXPECT_GT(dark, 20) << "选股条件组合";
  // Both points lie between the controls: the first in the gap under the list, which ends at 246,
  // the second to the right of the Excel button, which ends at 252.
  EXPECT_EQ(image.At(2, 250), kCalcPanelColor);
  EXPECT_EQ(image.At(700, 290), kCalcPanelColor);
  // Each placed bitmap button shows its image: a raised face, the caption
  // dark on the enabled ones and grey, never dark, on the disabled ones.
  const struct {
    UINT id;
    bool enabled;
  } buttons[] = {{CMD_SCREENER_DELETE_COLUMN, false}, {CMD_SCREENER_DELETE_ALL, false}, {CMD_SCREENER_EXCEL, true}};
  for (const auto& b : buttons) {
    SCOPED_TRACE(b.id);
    const Image face = CaptureClient(Child(b.id)->m_hWnd);
    // The pixels read below reach x = 79, so a narrower face has to stop the test first.
    ASSERT_EQ(face.width, kButtonBitmapWidth);
    EXPECT_EQ(face.At(0, 0), RGB(255, 255, 255));
    EXPECT_EQ(face.At(79, 20), RGB(64, 64, 64));
    int dark = 0;
    // Three pixels are left out on every side so that only the caption is counted, not the raised
    // border.
    for (int y = 3; y < 18; ++y)
      for (int x = 3; x < 77; ++x) {
        const COLORREF p = face.At(x, y);
        dark += GetRValue(p) < 60 && GetGValue(p) < 60 && GetBValue(p) < 60;
      }
    EXPECT_EQ(dark > 0, b.enabled);
  }
}

// The text starts with a lower-case "or", which a confirmed editor writes back as "OR". That makes
// the two outcomes distinguishable although nothing is typed.
TEST_F(ConditionSetWndTest, TheEditorWritesBackOnlyWhenConfirmed) {
  AddColumn(kCompGreater);
  AddColumn(kCompLess);
  band.Reset(&table);
  const struct {
    const char* name;
    void (*act)(HWND);
    const char* after;
  } cases[] = {
      {"cancelled", [](HWND dialog) { dialogtest::ClickControl(dialog, IDCANCEL); }, "#1 or #2"},
      {"confirmed", [](HWND dialog) { dialogtest::ClickControl(dialog, IDOK); }, "#1 OR #2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    band.SetConditionCombinString(u"#1 or #2");
    // Stays -1 if the editor control is not found or is of another class, so the check for 2 fails
    // instead of passing by chance.
    int offered = -1;
    auto act = c.act;
    // The script must be in place before the click, because it is what answers the dialog once the
    // click opens it.
    dialogtest::DialogScript script({[&offered, act](HWND dialog) {
      const HWND editor = ::GetDlgItem(dialog, ExprEditDialog::kEditorId);
      // FromHandlePermanent finds only wrappers that already exist, so the cast sees the editor's
      // real object and not a temporary one.
      if (auto* wnd = dynamic_cast<ExpressionEditWnd*>(CWnd::FromHandlePermanent(editor)))
        offered = wnd->GetConditionCount();
      // Comes last because it closes the dialog; the editor's count has to be read before that.
      act(dialog);
    }});
    // The "编辑" button's click runs the editor.
    const CRect button = dialogtest::WindowRect(Child(Qn::Screener::CMD_EDIT_COMBINATION)->m_hWnd);
    ::InjectMouse(WM_MOUSEMOVE, button.CenterPoint());
    ::InjectMouse(WM_LBUTTONDOWN, button.CenterPoint());
    ::InjectMouse(WM_LBUTTONUP, button.CenterPoint());
    Pump();
    EXPECT_TRUE(script.Finished());
    EXPECT_EQ(offered, 2) << "the conditions of the list";
    EXPECT_EQ(Utf8(Combination()), c.after);
    EXPECT_TRUE(Drain().empty()) << "the editor is the band's own";
  }
}

TEST_F(ConditionSetWndTest, ADoubleClickedConditionSelectsItsColumnAndAsksForTheParameterDialog) {
  AddColumn(0);  // an output column before the conditions
  AddColumn(kCompGreater);
  AddColumn(0);
  AddColumn(kCompLess);
  band.Reset(&table);
  ConditionListBox& list = band.ConditionList();
  ASSERT_EQ(list.GetCount(), 2);
  // The parameter is the table's column, not the place in the list: the second condition, list
  // index 1, is column 3 because output columns stand at 0 and 2.
  const Heard select{Qn::Screener::WM_CONDITION_SELECT_COLUMN, 3, 0};
  const Heard dialog{WM_COMMAND, Qn::Screener::CMD_SCREENER_MODIFY_PARAMS, 0};

  // A double click on "#2" (the table's fourth column), left of its buttons.
  CRect item;
  list.GetItemRect(1, &item);
  CPoint at(item.left + 40, item.CenterPoint().y);
  list.ClientToScreen(&at);
  ::InjectMouse(WM_MOUSEMOVE, at);
  // Two presses at the same point in quick succession make the double click; the first also
  // selects the entry.
  for (int i = 0; i < 2; ++i) {
    ::InjectMouse(WM_LBUTTONDOWN, at);
    ::InjectMouse(WM_LBUTTONUP, at);
  }
  EXPECT_EQ(Drain(), (std::vector<Heard>{select, dialog}));

  // The column goes first, sent; the dialog follows, posted.
  band.SendMessage(WM_COMMAND, MAKEWPARAM(ConditionSetWnd::kListId, LBN_DBLCLK), 0);
  // Read without pumping: only the sent message can have arrived yet. The record is not emptied
  // here, so the Drain that follows sees this message again and the posted command after it.
  EXPECT_EQ(host.heard, std::vector<Heard>{select});
  EXPECT_EQ(Drain(), (std::vector<Heard>{select, dialog}));

  // Without a selected condition nothing goes up.
  list.SetCurSel(-1);
  band.SendMessage(WM_COMMAND, MAKEWPARAM(ConditionSetWnd::kListId, LBN_DBLCLK), 0);
  EXPECT_TRUE(Drain().empty());
}

TEST_F(ConditionSetWndTest, ButtonsCommandsAndDeletionsGoUpToTheScreeningWindow) {
  using namespace Qn::Screener;
  AddColumn(kCompGreater);
  band.Reset(&table);
  // Count 1 with current index 0 enables the buttons, as a disabled one would not take the click.
  band.EnableButtons(1, 0);
  // A click on a bitmap button reaches the screening window without the button's handle.
  const CRect excel = dialogtest::WindowRect(Child(CMD_SCREENER_EXCEL)->m_hWnd);
  ::InjectMouse(WM_MOUSEMOVE, excel.CenterPoint());
  ::InjectMouse(WM_LBUTTONDOWN, excel.CenterPoint());
  ::InjectMouse(WM_LBUTTONUP, excel.CenterPoint());
  EXPECT_EQ(Drain(), (std::vector<Heard>{{WM_COMMAND, CMD_SCREENER_EXCEL, 0}}));
  for (const UINT id : {CMD_SCREENER_EXCEL, CMD_SCREENER_DELETE_COLUMN, CMD_SCREENER_DELETE_ALL,
                        CMD_SCREENER_SAVE_BLOCK, CMD_CHECK_COMBINATION}) {
    SCOPED_TRACE(id);
    // Getting the host's value back shows that the band sends commands on and returns the result;
    // a posted command could not carry an answer.
    EXPECT_EQ(band.SendMessage(WM_COMMAND, id, 0), kParentAnswer) << "the screening window's answer";
    EXPECT_EQ(Drain(), (std::vector<Heard>{{WM_COMMAND, id, 0}}));
  }
  // Another notification than a click is no command.
  band.SendMessage(WM_COMMAND, MAKEWPARAM(CMD_SCREENER_EXCEL, BN_DOUBLECLICKED), 0);
  // The notification code sits in the high word of wParam. A click is BN_CLICKED, which is 0, so a
  // bare id counts as a click, while this one must not be passed up.
  EXPECT_TRUE(Drain().empty());
  // The list's delete request goes up with its parameters.
  band.ConditionList().SendMessage(WM_COMMAND, ConditionListBox::kDeleteCommand, 0);
  EXPECT_TRUE(Drain().empty()) << "no entry selected";
  band.ConditionList().SetCurSel(0);
  band.ConditionList().SendMessage(WM_COMMAND, ConditionListBox::kDeleteCommand, 0);
  EXPECT_EQ(Drain(), (std::vector<Heard>{{WM_CONDITION_DELETE_COLUMN, 0, 0}}));
}

TEST_F(ConditionSetWndTest, AnErrorIsShownAndItsPlaceSelectedInTheCombination) {
  std::vector<std::pair<std::string, UINT>> boxes;
  // The hook refers to the local `boxes`, so the previous hook has to be put back before that
  // vector goes out of scope.
  const MessageBoxHook previous = SetMessageBoxHook([&](HWND, const CString& text, const CString&, UINT type) {
    boxes.emplace_back(Utf8(text), type);
    return IDOK;
  });
  const struct {
    const char* name;
    const char16_t* text;
    int start, length;
    bool boxed;
  } cases[] = {
      {"an error", u"缺少右括号", 6, 3, true},
      {"no text, only the place", u"", 0, 2, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    boxes.clear();
    band.SetConditionCombinString(u"#1 AND (#2 OR #3");
    // The text and the place are handled apart: an empty text shows no box, yet the range is still
    // selected and the edit still gets the focus.
    band.ReportError(c.text, c.start, c.length);
    ASSERT_EQ(boxes.size(), c.boxed ? 1u : 0u);
    if (c.boxed) {
      EXPECT_EQ(boxes[0].first, Utf8(c.text));
      // The type may carry button flags as well, so only the icon's bits are compared.
      EXPECT_EQ(boxes[0].second & MB_ICONERROR, MB_ICONERROR);
    }
    auto* edit = static_cast<CEdit*>(Child(ConditionSetWnd::kCombinationId));
    EXPECT_EQ(::GetFocus(), edit->m_hWnd);
    int start = -1, end = -1;
    edit->GetSel(start, end);
    EXPECT_EQ(start, c.start);
    // GetSel's end is one past the last selected character: start 6 with length 3 gives 6 and 9.
    EXPECT_EQ(end, c.start + c.length);
  }
  SetMessageBoxHook(previous);
}

}  // namespace conditionsetwndtest
