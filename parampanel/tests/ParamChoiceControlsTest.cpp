// The choice parameter controls: the script lines they write and the
// designer lines they describe themselves with; their items, rows and
// selection read from a line; and, on the headless backend, their radio
// buttons, check boxes and lists with the change notices their parent gets.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "parampanel/param/ParamCheckBoxGroup.h"
#include "parampanel/param/ParamComboBox.h"
#include "parampanel/param/ParamRadioGroup.h"
#include "parampanel/tests/ParamControlHost.h"
#include "platform/base/TextConvert.h"
#include "platform/gui/backend/Headless.h"

namespace {

// Comparisons go through UTF-8 std::string, which gtest prints as text when an expectation fails.
std::string ChoiceCtlUtf8(const CString& text) { return ToUtf8(text.View()); }

// The output string starts as "stale", so the result tells a control that replaces the text from
// one that writes nothing: the industry list must hand "stale" back, while the groups must leave
// no trace of it.
CString ChoiceCtlScript(const ParamControlBase& control, bool withValue) {
  CString out = u"stale";
  control.ToScriptString(out, withValue);
  return out;
}

TEST(ParamChoiceControlsScript, LinesWrittenBackCarryTheItems) {
  const struct {
    const char* name;
    // A factory rather than a finished control, so each case builds its control inside the loop,
    // under its own trace.
    std::function<std::unique_ptr<ParamControlBase>()> make;
    bool withValue;
    const char16_t* expected;
  } cases[] = {
      {"default radio group", [] { return std::make_unique<ParamRadioGroup>(); }, true,
       u"301|TITLE=|PROMPT=|SHOWTITLE=1|PROMPTWIDTH=60|BOXFLAGS=15|BORDERFLAGS=15|ANCHORTOP=0|VALUE=-1"
       u"|BUTTONMODE=1|ROWCOUNT=1|ITEMS="},
      {"radio group",
       [] { return std::make_unique<ParamRadioGroup>(u"301|TITLE=周期|ROWCOUNT=1|ITEMS=日,周,月,季,年,|VALUE=3"); },
       true,
       u"301|TITLE=周期|PROMPT=|SHOWTITLE=1|PROMPTWIDTH=60|BOXFLAGS=15|BORDERFLAGS=15|ANCHORTOP=0|VALUE=3"
       u"|BUTTONMODE=1|ROWCOUNT=1|ITEMS=日,周,月,季,年,"},
      {"list mode, rows below 1 count as 1, an item without its comma is lost",
       [] { return std::make_unique<ParamRadioGroup>(u"301|BUTTONMODE=2|ROWCOUNT=0|ITEMS=甲,乙|VALUE=x"); }, true,
       u"301|TITLE=|PROMPT=|SHOWTITLE=1|PROMPTWIDTH=60|BOXFLAGS=15|BORDERFLAGS=15|ANCHORTOP=0|VALUE=0"
       u"|BUTTONMODE=0|ROWCOUNT=1|ITEMS=甲,"},
      {"default check-box group", [] { return std::make_unique<ParamCheckBoxGroup>(); }, true,
       u"302|TITLE=|PROMPT=|SHOWTITLE=1|PROMPTWIDTH=60|BOXFLAGS=15|BORDERFLAGS=15|ANCHORTOP=0|VALUE=0"
       u"|ROWCOUNT=1|ITEMS="},
      {"check-box group without value",
       [] { return std::make_unique<ParamCheckBoxGroup>(u"302|PROMPT=边线|ROWCOUNT=2|ITEMS=左,上,右,下,|VALUE=5"); },
       false,
       u"302|TITLE=|PROMPT=边线|SHOWTITLE=1|PROMPTWIDTH=60|BOXFLAGS=15|BORDERFLAGS=15|ANCHORTOP=0"
       u"|ROWCOUNT=2|ITEMS=左,上,右,下,"},
      {"industry list writes nothing",
       [] { return std::make_unique<ParamComboBox>(u"303|INDUSTRYTYPE=QN|VALUE=80"); }, true, u"stale"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The control made here is a temporary; it lives until the end of the whole expression, long
    // enough for the helper to take it by reference and return its own string.
    EXPECT_EQ(ChoiceCtlUtf8(ChoiceCtlScript(*c.make(), c.withValue)), ChoiceCtlUtf8(c.expected));
  }
}

// The expected designer text is the base class's lines plus the class's own. BUTTONMODE=0,
// ROWCOUNT=2 and the items of the source line come back as the VALUE keys of those added lines,
// and only when values are asked for. The check-box group has no button-mode line.
TEST(ParamChoiceControlsScript, DesignerLinesFollowTheCommonOnes) {
  const CString buttonMode =
      u"\n302|TITLE=显示形式|PROMPT=使用单选钮|SHOWTITLE=1|PROMPTWIDTH=80|BOXFLAGS=15|BORDERFLAGS=15|ANCHORTOP=0"
      u"|VARNAME=BUTTONMODE|ROWCOUNT=1|ITEMS=是,";
  const CString rows =
      u"\n103|TITLE=选择项|PROMPT=行数|SHOWTITLE=1|PROMPTWIDTH=30|BOXFLAGS=7|BORDERFLAGS=7|ANCHORTOP=0"
      u"|VARNAME=ROWCOUNT|LOWER=1|UPPER=32";
  const CString items =
      u"\n101|TITLE=|PROMPT=内容:|SHOWTITLE=0|PROMPTWIDTH=30|BOXFLAGS=13|BORDERFLAGS=15|ANCHORTOP=1"
      u"|VARNAME=ITEMS|EDITWIDTH=150";
  // One source line serves both group classes; its leading 0 is neither class's id, and the keys
  // are still read.
  const CString line = u"0|TITLE=周期|BUTTONMODE=0|ROWCOUNT=2|ITEMS=日,周,月,";
  const struct {
    const char* name;
    std::unique_ptr<ParamControlBase> control;
    CString bare;
    CString valued;
  } cases[] = {
      {"radio", std::make_unique<ParamRadioGroup>(line), buttonMode + rows + items,
       buttonMode + u"|VALUE=0" + rows + u"|VALUE=2" + items + u"|VALUE=日,周,月,"},
      {"check box", std::make_unique<ParamCheckBoxGroup>(line), rows + items,
       rows + u"|VALUE=2" + items + u"|VALUE=日,周,月,"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const bool withValue : {false, true}) {
      CString common = u"前文";
      // The qualified call bypasses the override and gives the common part alone. Both strings
      // start with the same text, so the comparison also fails if either call overwrites its
      // argument instead of appending.
      c.control->ParamControlBase::ToGenerateScript(common, withValue);
      CString generated = u"前文";
      c.control->ToGenerateScript(generated, withValue);
      EXPECT_EQ(ChoiceCtlUtf8(generated), ChoiceCtlUtf8(common + (withValue ? c.valued : c.bare)));
    }
  }
  // The industry list adds nothing, not even the common lines, so the text passed in must come
  // back unchanged.
  ParamComboBox industries(u"303|INDUSTRYTYPE=QN");
  CString untouched = u"前文";
  industries.ToGenerateScript(untouched, true);
  EXPECT_EQ(ChoiceCtlUtf8(untouched), "前文");
}

TEST(ParamChoiceControlsScript, NamesIdsAndFitSizes) {
  // Base fit size with every border bit and no title: 78 by 39; 21 more for
  // each row beyond the first, in either mode.
  const struct {
    const char* name;
    std::unique_ptr<ParamControlBase> control;
    int id;
    const char16_t* controlName;
    // Three rows give 39 + 2 * 21 = 81 and two give 60. ROWCOUNT=-4 counts as one row and stays at
    // 39. For 2147483647 rows the sum does not fit in an int, so the expected height is INT_MAX
    // instead of a wrapped number.
    CSize fit;
  } cases[] = {
      {"radio", std::make_unique<ParamRadioGroup>(u"301|ROWCOUNT=3|ITEMS=a,"), 301, u"单选组", CSize(78, 81)},
      {"radio list", std::make_unique<ParamRadioGroup>(u"301|BUTTONMODE=0|ROWCOUNT=2"), 301, u"单选组",
       CSize(78, 60)},
      {"check box", std::make_unique<ParamCheckBoxGroup>(u"302|ROWCOUNT=-4"), 302, u"多选组", CSize(78, 39)},
      {"industry list", std::make_unique<ParamComboBox>(u"303|INDUSTRYTYPE=ZJH"), 0, u"单选列表", CSize(78, 47)},
      {"rows beyond 32 bits of height", std::make_unique<ParamCheckBoxGroup>(u"302|ROWCOUNT=2147483647"), 302,
       u"多选组", CSize(78, INT_MAX)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.control->GetId(), c.id);
    EXPECT_EQ(ChoiceCtlUtf8(c.control->GetControlName()), ChoiceCtlUtf8(c.controlName));
    EXPECT_EQ(c.control->GetFitSize(), c.fit);
  }
}

TEST(ParamChoiceControlsScript, KeysAppliedLaterReplaceTheItemsAndKeepTheChoice) {
  ParamRadioGroup radio(u"301|ITEMS=日,周,|VALUE=2");
  // The new line has no VALUE key, so the choice 2 survives the exchange of the items and now
  // stands for the second of the new ones, 季.
  radio.ModifyByScript(u"|TITLE=频率|BUTTONMODE=0|ROWCOUNT=3|ITEMS=月,季,年,", false);
  EXPECT_EQ(ChoiceCtlUtf8(ChoiceCtlScript(radio, true)),
            "301|TITLE=频率|PROMPT=|SHOWTITLE=1|PROMPTWIDTH=60|BOXFLAGS=15|BORDERFLAGS=15|ANCHORTOP=0|VALUE=2"
            "|BUTTONMODE=0|ROWCOUNT=3|ITEMS=月,季,年,");
  // A line without ITEMS leaves the three items alone; only the row count changes.
  radio.ModifyByScript(u"|ROWCOUNT=2", false);
  EXPECT_EQ(radio.GetCount(), 3);
  // Clearing resets the choice as well: it goes from 2 to -1, the value a default group starts
  // with.
  radio.ClearItems();
  EXPECT_EQ(radio.GetCount(), 0);
  EXPECT_EQ(radio.GetCurSel(), -1);
  EXPECT_EQ(ChoiceCtlUtf8(radio.GetValueString(false)), "-1");

  // Flags read from a script stay as they stand; the setter keeps four bits.
  ParamCheckBoxGroup boxes(u"302|BOXFLAGS=31|ITEMS=a,b,|VALUE=3");
  const CString line = ChoiceCtlScript(boxes, true);
  EXPECT_NE(line.Find(u"|BOXFLAGS=31|"), -1);
  // Writing, reading and writing again must give the same line, so 31 has to survive both
  // directions. The setter below cuts it to its low four bits: 31 & 15 = 15.
  EXPECT_EQ(ChoiceCtlUtf8(ChoiceCtlScript(ParamCheckBoxGroup(line), true)), ChoiceCtlUtf8(line));
  boxes.SetBoxFlags(31);
  EXPECT_NE(ChoiceCtlScript(boxes, true).Find(u"|BOXFLAGS=15|"), -1);
  // Without windows no box is checked.
  EXPECT_FALSE(boxes.IsCheck(0));
}

// A known INDUSTRYTYPE, in upper or lower case, fills the list and replaces the TITLE given in the
// line. With an unknown type or none, the line's own title stays and the list is empty.
TEST(ParamChoiceControlsScript, IndustryTypeChoosesTheTableAndTheTitle) {
  const struct {
    const char16_t* line;
    const char16_t* title;
    int count;
  } cases[] = {
      {u"303|TITLE=行业|INDUSTRYTYPE=QN", u"青禾行业分类", 48},
      {u"303|TITLE=行业|INDUSTRYTYPE=zjh", u"证监会行业分类", 24},
      {u"303|TITLE=行业|INDUSTRYTYPE=zjhnew", u"证监会行业分类", 19},
      {u"303|TITLE=行业|INDUSTRYTYPE=52", u"增长率匹配规则", 4},
      {u"303|TITLE=行业|INDUSTRYTYPE=SW", u"行业", 0},
      {u"303|TITLE=行业", u"行业", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ChoiceCtlUtf8(c.line));
    ParamComboBox list(c.line);
    EXPECT_EQ(ChoiceCtlUtf8(list.GetTitle()), ChoiceCtlUtf8(c.title));
    EXPECT_EQ(list.GetCount(), c.count);
  }
}

// Controls on the page: their content 314 wide and 21 high plus 21 for each
// further row.
class ParamChoiceControlsWindows : public ParamControlHostTest<> {
 protected:
  // Counts direct children only: GW_CHILD gives the first one and GW_HWNDNEXT walks its siblings,
  // so windows nested inside a child are not included.
  static int ChildCount(const CWnd& control) {
    int count = 0;
    for (HWND c = ::GetWindow(control.m_hWnd, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) ++count;
    return count;
  }
};

TEST_F(ParamChoiceControlsWindows, RadioButtonsShowTheSelectionOrTheFirst) {
  // The selection counts from 1, so VALUE=3 checks the third button, while button ids run from
  // 4097 for the first item.
  auto week = std::make_unique<ParamRadioGroup>(u"301|ROWCOUNT=1|ITEMS=日,周,月,季,年,|VALUE=3");
  Show(week);
  EXPECT_EQ(ChildCount(*week), 5);
  EXPECT_EQ(Checks(*week, 5), (std::vector<int>{0, 0, 1, 0, 0}));
  // One row of five cells of 314 / 5.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(ChildRect(*week, 4097 + i), CRect(77 + 62 * i, 9, 139 + 62 * i, 30)) << i;

  // Choice 9 of five items falls back to the first when the windows are built, and the value then
  // reads 1. Showing a group sends the parent no notice, even when the choice is corrected like
  // this.
  auto beyond = std::make_unique<ParamRadioGroup>(u"301|ITEMS=日,周,月,季,年,|VALUE=9");
  Show(beyond);
  EXPECT_EQ(Checks(*beyond, 5), (std::vector<int>{1, 0, 0, 0, 0}));
  EXPECT_EQ(ValueOf(*beyond), "1");
  EXPECT_TRUE(Changes().empty());
}

TEST_F(ParamChoiceControlsWindows, SevenRadioButtonsInThreeRows) {
  auto grid = std::make_unique<ParamRadioGroup>(u"301|ROWCOUNT=3|ITEMS=1,2,3,4,5,6,7,|VALUE=1");
  Show(grid);
  // Three columns of 314 / 3 = 104; rows of 63 / 3 = 21: 3, 3 and 1 buttons.
  for (int i = 0; i < 7; ++i) {
    // Cells fill row by row. The seventh button, i = 6, lands in column 0 of row 2: left 77, top 9
    // + 42 = 51, right 181, bottom 72.
    const int column = i % 3, row = i / 3;
    EXPECT_EQ(ChildRect(*grid, 4097 + i),
              CRect(77 + 104 * column, 9 + 21 * row, 77 + 104 * (column + 1), 9 + 21 * (row + 1)))
        << i;
  }
}

TEST_F(ParamChoiceControlsWindows, LowestSelectionOfAnEmptyGroupStays) {
  // With no button to fall back to, the stored choice must stay as read. The lowest int is the
  // edge case because a choice counted from 1 has no int one below it to serve as an index.
  auto empty = std::make_unique<ParamRadioGroup>(u"301|VALUE=-2147483648");
  Show(empty);
  EXPECT_EQ(ChildCount(*empty), 0);
  EXPECT_EQ(ValueOf(*empty), "-2147483648");
}

TEST_F(ParamChoiceControlsWindows, RowsBeyondTheButtonsLeaveOneColumn) {
  auto tall = std::make_unique<ParamRadioGroup>(u"301|ROWCOUNT=2147483647|ITEMS=a,b,|VALUE=1");
  // Created by hand with a fixed size of 400 by 60, independent of the fit size. The control may
  // share id 4097 with its first button, since child ids need to differ only among siblings.
  tall->Create(nullptr, u"", WS_CHILD | WS_VISIBLE, CRect(), &host, 4097);
  tall->MoveWindow(0, 0, 400, 60, TRUE);
  Pump();
  // Every cell is the full content width and no pixel high.
  EXPECT_EQ(ChildRect(*tall, 4097), CRect(77, 9, 391, 9));
  // With more rows than buttons there is one column, 314 wide. The content height divided by
  // 2147483647 rows is 0 in whole numbers, so the second row starts at the same y as the first.
  EXPECT_EQ(ChildRect(*tall, 4098), CRect(77, 9, 391, 9));
}

TEST_F(ParamChoiceControlsWindows, RadioChoiceTellsTheParentOnce) {
  auto radio = std::make_unique<ParamRadioGroup>(u"301|ITEMS=日,周,月,|VALUE=1");
  Show(radio);
  // Id 4098 is the second button, so the choice becomes 2.
  Click(*radio, 4098);
  EXPECT_EQ(Checks(*radio, 3), (std::vector<int>{0, 1, 0}));
  EXPECT_EQ(radio->GetCurSel(), 2);
  EXPECT_EQ(ValueOf(*radio), "2");
  EXPECT_EQ(Changes(), OneNotice(*radio));

  // Setting the choice already held is silent. The check works because reading the notices above
  // also used them up; otherwise the click's notice would still be there.
  radio->SetCurSel(2);
  EXPECT_TRUE(Changes().empty());
  // A real change made by the program is announced just like a click.
  radio->SetCurSel(3);
  EXPECT_EQ(Checks(*radio, 3), (std::vector<int>{0, 0, 1}));
  EXPECT_EQ(Changes(), OneNotice(*radio));
  // Out of range on a built group: the first item.
  radio->SetCurSel(0);
  EXPECT_EQ(radio->GetCurSel(), 1);
  EXPECT_EQ(Checks(*radio, 3), (std::vector<int>{1, 0, 0}));
  EXPECT_EQ(Changes(), OneNotice(*radio));
}

TEST_F(ParamChoiceControlsWindows, RadioListModeIsOneDropDownList) {
  auto radio = std::make_unique<ParamRadioGroup>(u"301|BUTTONMODE=0|ITEMS=日,周,月,|VALUE=1");
  Show(radio);
  EXPECT_EQ(ChildCount(*radio), 1);
  const CRect list = ChildRect(*radio, ParamRadioGroup::kListId);
  EXPECT_EQ(list.TopLeft(), CPoint(77, 9));
  EXPECT_EQ(list.Width(), 120);
  EXPECT_EQ(::SendMessage(Child(*radio, ParamRadioGroup::kListId), CB_GETCOUNT, 0, 0), 3);
  // List entries count from 0 and the choice from 1, so picking entry 1 gives the value 2.
  Pick(*radio, ParamRadioGroup::kListId, 1);
  EXPECT_EQ(ValueOf(*radio), "2");
  EXPECT_EQ(Changes(), OneNotice(*radio));

  // Back to buttons: the choice carries over.
  radio->SetButtonMode(true);
  // Three children, not four: the drop-down list is gone once the buttons exist.
  EXPECT_EQ(ChildCount(*radio), 3);
  EXPECT_EQ(Checks(*radio, 3), (std::vector<int>{0, 1, 0}));

  auto empty = std::make_unique<ParamRadioGroup>(u"301|BUTTONMODE=0|VALUE=4");
  Show(empty);
  // An empty list reads 0 once shown, whatever the line said; an empty group of buttons keeps its
  // number instead.
  EXPECT_EQ(ValueOf(*empty), "0");
}

TEST_F(ParamChoiceControlsWindows, CheckBoxesShowAndTellTheMask) {
  // The value is a bit mask with item 0 in the lowest bit: 5 = 1 + 4 checks a and c. Clicking a
  // takes away 1 and leaves 4, and 3 = 1 + 2 later checks a and b. An index past the last box
  // reads as unchecked.
  auto boxes = std::make_unique<ParamCheckBoxGroup>(u"302|ITEMS=a,b,c,|VALUE=5");
  Show(boxes);
  EXPECT_EQ(Checks(*boxes, 3), (std::vector<int>{1, 0, 1}));
  EXPECT_TRUE(boxes->IsCheck(0));
  EXPECT_FALSE(boxes->IsCheck(1));
  EXPECT_FALSE(boxes->IsCheck(3));
  Click(*boxes, 4097);
  EXPECT_EQ(boxes->GetCurSel(), 4);
  EXPECT_EQ(ValueOf(*boxes), "4");
  EXPECT_EQ(Changes(), OneNotice(*boxes));

  boxes->SetCurSel(4);
  EXPECT_TRUE(Changes().empty());
  boxes->SetCurSel(3);
  EXPECT_EQ(Checks(*boxes, 3), (std::vector<int>{1, 1, 0}));
  EXPECT_EQ(Changes(), OneNotice(*boxes));
}

TEST_F(ParamChoiceControlsWindows, IndustryListShowsTheFirstEntryForAnUnknownCode) {
  // Code 0 is not in this table. The list shows its first entry, yet the value and the selection
  // keep the 0, so displaying the page does not alter the stored code.
  auto industries = std::make_unique<ParamComboBox>(u"303|INDUSTRYTYPE=zjhnew|VALUE=0");
  Show(industries);
  const HWND list = Child(*industries, ParamComboBox::kListId);
  EXPECT_EQ(::SendMessage(list, CB_GETCOUNT, 0, 0), 19);
  EXPECT_EQ(::SendMessage(list, CB_GETCURSEL, 0, 0), 0);
  EXPECT_EQ(ChildRect(*industries, ParamComboBox::kListId).Width(), 240);
  EXPECT_EQ(ValueOf(*industries), "0");
  EXPECT_EQ(industries->GetCurSel(), 0);

  // GetCurSel gives the entry's code, not its position in the list: entry 2 stands for 147, and
  // code 150 set below shows as entry 5.
  Pick(*industries, ParamComboBox::kListId, 2);
  EXPECT_EQ(industries->GetCurSel(), 147);
  EXPECT_EQ(ValueOf(*industries), "147");
  EXPECT_EQ(Changes(), OneNotice(*industries));
  industries->SetCurSel(147);
  EXPECT_TRUE(Changes().empty());
  // A code set by the program shows in the list too.
  industries->SetCurSel(150);
  EXPECT_EQ(::SendMessage(list, CB_GETCURSEL, 0, 0), 5);
  EXPECT_EQ(Changes(), OneNotice(*industries));

  auto known = std::make_unique<ParamComboBox>(u"303|INDUSTRYTYPE=52|VALUE=3");
  Show(known);
  // Code 3 sits at position 2, so a known code from the line is selected in the list as soon as it
  // is shown.
  EXPECT_EQ(::SendMessage(Child(*known, ParamComboBox::kListId), CB_GETCURSEL, 0, 0), 2);
}

}  // namespace
