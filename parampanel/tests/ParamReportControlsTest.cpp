// The report-period parameter controls: the lines they write, the designer
// lines and masks of their code lists, and, on the headless backend with the
// clock in 2024, their radio buttons and lists for a value, the values the
// user's clicks and picks give with one change notice each, and SetReport.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "parampanel/param/ParamCheckBoxGroup.h"
#include "parampanel/param/ParamReport.h"
#include "parampanel/param/ParamReportLatestOrFixed.h"
#include "parampanel/tests/ParamControlHost.h"
#include "platform/base/SimulatedClock.h"
#include "platform/base/TextConvert.h"

namespace {

// Checks two controls that hold one report code: either a small relative code such as 5, or year
// times 100 plus a period, such as 202203. The script tests compare text and need no window. The
// window tests go through Make and Show, then click, pick or call SetReport, and read the buttons,
// lists, value and notices back after each step. Changes empties the host's record as it counts,
// so steps on one control build on each other and their order matters. The last test joins both
// sides by clicking boxes built from a generated designer line.
std::string ReportCtlUtf8(const CString& text) { return ToUtf8(text.View()); }

// The output starts as "stale", so a ToScriptString that appended instead of replacing the text
// would fail the comparison.
std::string ReportCtlLine(const ParamControlBase& control, bool withValue) {
  CString out = u"stale";
  control.ToScriptString(out, withValue);
  return ReportCtlUtf8(out);
}

// The shared keys at their default values. In the expected lines they stand between PROMPT and the
// control's own keys, so the text begins with a bar and ends without one.
constexpr const char* kReportCtlCommon = "|SHOWTITLE=1|PROMPTWIDTH=60|BOXFLAGS=15|BORDERFLAGS=15|ANCHORTOP=0";

// A default-built control has the prompt 报告期:, while one read from a line without PROMPT has an
// empty prompt. In the row with USING=9,3,1 the 1 has no comma after it, so 3 and 9 remain, are
// written in ascending order, and the smaller one, 3, becomes the value.
TEST(ParamReportControlsScript, LinesWrittenAndReadBack) {
  const std::string common = kReportCtlCommon;
  const struct {
    const char* name;
    std::function<std::unique_ptr<ParamControlBase>()> make;
    bool withValue;
    std::string expected;
  } cases[] = {
      {"default report", [] { return std::make_unique<ParamReport>(); }, true,
       "401|TITLE=|PROMPT=报告期:" + common + "|VALUE=1|SINGLEPERIOD=0"},
      {"codes given: the smallest is the value", [] { return std::make_unique<ParamReport>(std::set<int32_t>{5, 1}); },
       true, "401|TITLE=|PROMPT=报告期:" + common + "|VALUE=1|USING=1,5,|SINGLEPERIOD=0"},
      {"a last code without its comma is lost",
       [] { return std::make_unique<ParamReport>(u"401|TITLE=报告期|USING=9,3,1|SINGLEPERIOD=1"); }, true,
       "401|TITLE=报告期|PROMPT=" + common + "|VALUE=3|USING=3,9,|SINGLEPERIOD=1"},
      {"only 1 turns single periods on",
       [] { return std::make_unique<ParamReport>(u"401|SINGLEPERIOD=2|VALUE=202309"); }, false,
       "401|TITLE=|PROMPT=" + common + "|SINGLEPERIOD=0"},
      {"default special", [] { return std::make_unique<ParamReportSpecial>(); }, true,
       "403|TITLE=|PROMPT=报告期:" + common + "|VALUE=1"},
      {"special", [] { return std::make_unique<ParamReportSpecial>(u"403|USING=3,9,|VALUE=202209"); }, true,
       "403|TITLE=|PROMPT=" + common + "|VALUE=202209|USING=3,9,"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::unique_ptr<ParamControlBase> control = c.make();
    const std::string line = ReportCtlLine(*control, c.withValue);
    EXPECT_EQ(line, c.expected);
    // A line written without its value can't pass the next check: the control read from it is
    // written with a VALUE key, so the two texts would differ.
    if (!c.withValue) continue;
    const CString text = FromUtf8(line);
    // The id picks the class to read the line back with. The cast gives both branches of the
    // conditional one common pointer type, which two unrelated unique_ptr types would lack.
    const std::unique_ptr<ParamControlBase> again =
        control->GetId() == 401 ? std::unique_ptr<ParamControlBase>(std::make_unique<ParamReport>(text))
                                : std::make_unique<ParamReportSpecial>(text);
    // Writing must be stable: reading a written line and writing it again gives the same text,
    // codes in use and single-period flag included.
    EXPECT_EQ(ReportCtlLine(*again, true), line);
  }
}

TEST(ParamReportControlsScript, NamesIdsAndFitSizes) {
  // 4 margins and two button-and-list widths (282) more than the base's
  // 78; a second row of 21 and a margin more than its 39 (47 with a title).
  ParamReport report(u"401|TITLE=报告期");
  ParamReportSpecial special(u"403|");
  EXPECT_EQ(report.GetId(), 401);
  EXPECT_EQ(special.GetId(), 403);
  EXPECT_EQ(ReportCtlUtf8(report.GetControlName()), "报告期");
  EXPECT_EQ(ReportCtlUtf8(special.GetControlName()), "报告期");
  // With a margin of 8, the width is 78 + 4 * 8 + 282 = 392, where 282 is twice a 21 wide button
  // and a 120 wide list. The height is 47 + 21 + 8 = 76.
  EXPECT_EQ(report.GetFitSize(), CSize(392, 76));
  // This line has no title, so the height starts from 39: 39 + 21 + 8 = 68.
  EXPECT_EQ(special.GetFitSize(), CSize(392, 68));
}

TEST(ParamReportControlsScript, DesignerEditsTheRelativeCodesAsAMask) {
  // Each expected editor line starts with its own line break, because the base's script ends
  // without one. The single-period editor is a group with one box, so its value is 1 when the box
  // is checked.
  const std::string singlePeriod =
      "\n302|TITLE=报告期选择|PROMPT=使用单季报|SHOWTITLE=1|PROMPTWIDTH=80|BOXFLAGS=15|BORDERFLAGS=15|ANCHORTOP=0"
      "|VARNAME=SINGLEPERIOD|ROWCOUNT=1|ITEMS=是,";
  const std::string codes =
      "\n302|TITLE=\"特殊报告期\"仅使用以下内容|PROMPT=|SHOWTITLE=1|PROMPTWIDTH=0|BOXFLAGS=15|BORDERFLAGS=15"
      "|ANCHORTOP=0|VARNAME=USING|ROWCOUNT=4|ITEMS=最新一期,去年年报,今年一季,今年中报,今年三季,去年一季,去年中报,去年三季,";
  // The codes 5 and 1 are bits 4 and 0 of the mask, so the USING editor has to show 16 + 1 = 17,
  // whatever order the line gives them in.
  ParamReport report(u"401|USING=5,1,|SINGLEPERIOD=1");
  ParamReportSpecial special(u"403|USING=3,");
  for (const bool withValue : {false, true}) {
    CString common = u"前文";
    // The qualified call runs the base's version alone and so yields the part that both controls
    // share. Neither line sets a common key, which is why the text taken from report also fits
    // special.
    report.ParamControlBase::ToGenerateScript(common, withValue);
    // Starting from some text shows that the generated lines are appended to what the caller
    // already has.
    CString generated = u"前文";
    report.ToGenerateScript(generated, withValue);
    EXPECT_EQ(ReportCtlUtf8(generated), ReportCtlUtf8(common) + singlePeriod + (withValue ? "|VALUE=1" : "") +
                                            codes + (withValue ? "|VALUE=17" : ""));
    generated = u"前文";
    special.ToGenerateScript(generated, withValue);
    // The special control adds a bare line break and no editor, although it has a code in use.
    EXPECT_EQ(ReportCtlUtf8(generated), ReportCtlUtf8(common) + "\n");
  }

  // Bit i of the mask is code i + 1, for the eight relative periods only.
  const struct {
    // The pairs start with a bar and carry no type id. In the row with 256 the only bit set is bit
    // 8, which would be code 9, so no code is left; -1 has every bit set, yet gives just 1 to 8.
    const char16_t* keys;
    std::set<int32_t> codes;
    bool singlePeriod;
  } cases[] = {
      {u"|USING=17|SINGLEPERIOD=0", {1, 5}, false},
      {u"|USING=0", {}, false},
      {u"|USING=-1|SINGLEPERIOD=1", {1, 2, 3, 4, 5, 6, 7, 8}, true},
      {u"|USING=256", {}, false},
      {u"|TITLE=报告期", {1, 5}, false},  // no USING: the codes stay
  };
  ParamReport edited(u"401|USING=1,5,|SINGLEPERIOD=1");
  for (const auto& c : cases) {
    SCOPED_TRACE(ReportCtlUtf8(c.keys));
    // A new control for each row, so codes left by one row can't pass for the result of the next.
    ParamReport fresh(u"401|USING=1,5,");
    fresh.ModifyByScript(c.keys, false);
    EXPECT_EQ(fresh.GetUsing(), c.codes);
    EXPECT_EQ(fresh.IsSinglePeriod(), c.singlePeriod);
  }
  // A value applied later is the report code.
  edited.ModifyByScript(u"|VALUE=202309", false);
  // The value is taken as it stands, though 202309 is not among the codes 1 and 5 in use.
  EXPECT_EQ(edited.GetReport(), 202309);
  EXPECT_EQ(ReportCtlUtf8(edited.GetValueString(false)), "202309");
}

// Controls on the page, made with the clock on 20 May 2024.
class ParamReportControlsWindows : public ParamControlHostTest<> {
 protected:
  // Hides the host's Show to put a simulated clock around it. The clock object ends with this
  // call, so the years a test expects have to be read while the control is being shown.
  template <class T>
  T& Show(std::unique_ptr<T>& control) {
    // The third number is the day of the week, a Monday, and the fourth the day of the month, as
    // in SYSTEMTIME.
    const SimulatedClock clock({2024, 5, 1, 20, 10, 0, 0, 0});
    return ParamControlHostTest::Show(control);
  }
  // How many notices came since the last look, each checked to be a change
  // of a control on the page.
  int Changes() {
    // Pumps first, so that messages still waiting in the queue are handled before the count is
    // taken.
    Pump();
    const int count = static_cast<int>(host.changes.size());
    for (const auto& change : host.changes) {
      EXPECT_EQ(change.first, 2u);
      // The second part of a notice is the sender's window handle, and its parent must be the
      // host.
      EXPECT_EQ(::GetParent(reinterpret_cast<HWND>(change.second)), host.m_hWnd);
    }
    // Emptied so that the next call counts just what came after this one. Leaving a call out would
    // add a step's notices to the following step.
    host.changes.clear();
    return count;
  }
  // The pair is relative button first, fixed button second: {1, 0} is a relative report, {0, 1} a
  // fixed period, and {0, 0} a value that neither row can show.
  static std::pair<int, int> Checks(const CWnd& control) {
    return {static_cast<int>(::SendMessage(Child(control, ParamReportBase::kRelativeId), BM_GETCHECK, 0, 0)),
            static_cast<int>(::SendMessage(Child(control, ParamReportBase::kFixedId), BM_GETCHECK, 0, 0))};
  }
  // Every entry of a list, each followed by ",".
  static std::string ItemLine(const CWnd& control, UINT id) {
    // The comma behind every entry gives the same form as an ITEMS list, and an empty list gives
    // an empty text.
    std::string line;
    for (const std::string& item : Items(control, id)) line += item + ",";
    return line;
  }
  static std::unique_ptr<ParamReportBase> Make(const char16_t* line) {
    // The first four characters choose the class; a line that doesn't start with "403|" is read as
    // a ParamReport.
    if (CString(line).Left(4) == u"403|") return std::make_unique<ParamReportSpecial>(line);
    return std::make_unique<ParamReport>(line);
  }
};

// In the order of the codes 1 to 8, so the entry at index 4, 今年三季, is code 5.
constexpr const char* kReportCtlRelatives = "最新一期,去年年报,今年一季,今年中报,今年三季,去年一季,去年中报,去年三季,";
// These four stand for the periods 1, 3, 5 and 9, so 202203 shows as 中报 and 199005 as 三季报.
constexpr const char* kReportCtlBase = "一季报,中报,三季报,年报,";
constexpr const char* kReportCtlQuarters = "第一季报,第二季报,第三季报,第四季报,";
constexpr const char* kReportCtlNoList = "-";

TEST_F(ParamReportControlsWindows, ValueShowsInTheButtonsAndLists) {
  // Codes in a line's USING filter both rows. With USING=2,5 the relative list has 去年年报 and 今年三季,
  // but the period list has just 第二季报: 2 names a period too, while 5 names none in that table.
  // Codes given through the constructor leave the period list whole, as the row with {5} shows.
  const struct {
    const char* name;
    std::function<std::unique_ptr<ParamReportBase>()> make;
    // The text on the relative button. It is empty when a relative list beside the button shows
    // the choice, and names the one relative report otherwise.
    const char* caption;
    std::pair<int, int> checks;
    const char* relatives;  // kReportCtlNoList: no relative list
    const char* relative;
    const char* year;
    const char* periods;
    const char* period;
    // The value may differ from what the row shows: with 403 and USING=3,9 the relative button is
    // checked under the caption 最新一期, yet the value is 3 until the user clicks.
    const char* value;
  } cases[] = {
      {"one relative code: a captioned button", [] { return Make(u"401|SINGLEPERIOD=1|USING=1,"); }, "最新一期",
       {1, 0}, kReportCtlNoList, "", "2024", "第一季报,", "第一季报", "1"},
      {"no keys: the latest report", [] { return Make(u"401|"); }, "", {1, 0}, kReportCtlRelatives, "最新一期",
       "2024", kReportCtlBase, "一季报", "1"},
      {"relative codes in use", [] { return Make(u"401|USING=2,5,|VALUE=5"); }, "", {1, 0}, "去年年报,今年三季,",
       "今年三季", "2024", "第二季报,", "第二季报", "5"},
      {"fixed period", [] { return Make(u"401|VALUE=202203"); }, "", {0, 1}, kReportCtlRelatives, "最新一期", "2022",
       kReportCtlBase, "中报", "202203"},
      {"100 checks neither button", [] { return Make(u"401|SINGLEPERIOD=1|VALUE=100"); }, "", {0, 0},
       kReportCtlRelatives, "最新一期", "2024", kReportCtlQuarters, "第一季报", "100"},
      {"codes given by the program", [] { return std::make_unique<ParamReport>(std::set<int32_t>{5}); }, "今年三季",
       {1, 0}, kReportCtlNoList, "", "2024", kReportCtlBase, "一季报", "5"},
      {"single periods switched on later",
       [] {
         // Changing the flag swaps in the full table of quarters. The codes 1 and 3 still limit
         // the relative list, but no longer the period list.
         auto report = Make(u"401|USING=1,3,");
         report->ModifyByScript(u"|SINGLEPERIOD=1", false);
         return report;
       },
       "", {1, 0}, "最新一期,今年一季,", "最新一期", "2024", kReportCtlQuarters, "第一季报", "1"},
      {"and off again",
       [] {
         auto report = Make(u"401|SINGLEPERIOD=1");
         report->ModifyByScript(u"|SINGLEPERIOD=0", false);
         return report;
       },
       "", {1, 0}, kReportCtlRelatives, "最新一期", "2024", kReportCtlBase, "一季报", "1"},
      {"special: periods in use, value their smallest", [] { return Make(u"403|USING=3,9,"); }, "最新一期", {1, 0},
       kReportCtlNoList, "", "2024", "中报,年报,", "中报", "3"},
      {"special: every period", [] { return Make(u"403|VALUE=199009"); }, "最新一期", {0, 1}, kReportCtlNoList, "",
       "1990", "第一季报,第二季报,中报,第三季报,第四季报,年报,", "年报", "199009"},
      {"a year after the clock's shows the first", [] { return Make(u"403|VALUE=203004"); }, "最新一期", {0, 1},
       kReportCtlNoList, "", "2024", "第一季报,第二季报,中报,第三季报,第四季报,年报,", "第三季报", "203004"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto control = c.make();
    Show(control);
    EXPECT_EQ(ChildText(*control, ParamReportBase::kRelativeId), c.caption);
    EXPECT_EQ(Checks(*control), c.checks);
    // The checked button decides which row can be used. With neither checked, as for 100, the
    // fixed row is enabled and the relative list is not.
    const bool relative = c.checks.first == 1;
    // This compares pointers, not text. It works because the rows hold a copy of the very same
    // constant.
    if (c.relatives == kReportCtlNoList) {
      EXPECT_EQ(Child(*control, ParamReportBase::kRelativeListId), nullptr);
    } else {
      EXPECT_EQ(ItemLine(*control, ParamReportBase::kRelativeListId), c.relatives);
      EXPECT_EQ(Selected(*control, ParamReportBase::kRelativeListId), c.relative);
      EXPECT_EQ(Enabled(*control, ParamReportBase::kRelativeListId), relative);
    }
    // One entry per year from 1989 to the clock's 2024, which makes 36.
    EXPECT_EQ(::SendMessage(Child(*control, ParamReportBase::kYearListId), CB_GETCOUNT, 0, 0), 2024 - 1989 + 1);
    EXPECT_EQ(Selected(*control, ParamReportBase::kYearListId), c.year);
    EXPECT_EQ(ItemLine(*control, ParamReportBase::kPeriodListId), c.periods);
    EXPECT_EQ(Selected(*control, ParamReportBase::kPeriodListId), c.period);
    EXPECT_EQ(Enabled(*control, ParamReportBase::kYearListId), !relative);
    EXPECT_EQ(Enabled(*control, ParamReportBase::kPeriodListId), !relative);
    EXPECT_EQ(ValueOf(*control), c.value);
    // Showing a control is no change by the user, so filling the lists and setting the buttons
    // must not send a notice.
    EXPECT_EQ(Changes(), 0);
  }
}

TEST_F(ParamReportControlsWindows, TwoRowsOfButtonsAndLists) {
  auto withList = Make(u"401|");
  Show(withList);
  // The left edge is 77: a line of 1, a margin of 8, the prompt's 60 and another 8. The button is
  // a square of 21.
  EXPECT_EQ(ChildRect(*withList, ParamReportBase::kRelativeId), CRect(77, 9, 98, 30));
  const CRect relatives = ChildRect(*withList, ParamReportBase::kRelativeListId);
  EXPECT_EQ(relatives.TopLeft(), CPoint(98, 9));
  EXPECT_EQ(relatives.Width(), 120);
  // Row 2 one row and a margin lower; the period list a margin right of the years.
  EXPECT_EQ(ChildRect(*withList, ParamReportBase::kFixedId), CRect(77, 38, 98, 59));
  const CRect years = ChildRect(*withList, ParamReportBase::kYearListId);
  const CRect periods = ChildRect(*withList, ParamReportBase::kPeriodListId);
  EXPECT_EQ(years.TopLeft(), CPoint(98, 38));
  // The years start at 98 and are 120 wide, so with a margin of 8 the periods start at 98 + 120 +
  // 8 = 226.
  EXPECT_EQ(periods.TopLeft(), CPoint(226, 38));
  EXPECT_EQ(years.Width(), 120);
  EXPECT_EQ(periods.Width(), 120);

  auto captioned = Make(u"403|");
  Show(captioned);
  // Without a list beside it the button takes the room for its caption: 21 + 120 + 8 = 149 wide,
  // up to where the period list starts in the row below.
  EXPECT_EQ(ChildRect(*captioned, ParamReportBase::kRelativeId), CRect(77, 9, 226, 30));
  EXPECT_EQ(ChildRect(*captioned, ParamReportBase::kFixedId), CRect(77, 38, 98, 59));
}

TEST_F(ParamReportControlsWindows, ClicksAndPicksGiveTheValueWithOneNotice) {
  constexpr bool kClick = true, kPick = false;
  // The steps of a case run on one control, so each value depends on the selections left by the
  // steps before it.
  struct Step {
    bool click;
    UINT id;
    // Clicks ignore it and give 0.
    int index;  // of the entry picked
    const char* value;
    int notices;
  };
  // In the first case the years run from the newest down, so index 2 of 2024, 2023, 2022 gives
  // 202201, and period index 1 makes it 202203. Going to the relative row and back keeps both
  // selections, so the last click gives 202203 again. A click that leaves the value at 5 sends no
  // notice.
  const struct {
    const char16_t* line;
    std::vector<Step> steps;
  } cases[] = {
      {u"401|",
       {{kClick, ParamReportBase::kFixedId, 0, "202401", 1},
        {kPick, ParamReportBase::kYearListId, 2, "202201", 1},
        {kPick, ParamReportBase::kPeriodListId, 1, "202203", 1},
        {kClick, ParamReportBase::kRelativeId, 0, "1", 1},
        {kPick, ParamReportBase::kRelativeListId, 4, "5", 1},
        {kClick, ParamReportBase::kRelativeId, 0, "5", 0},
        {kClick, ParamReportBase::kFixedId, 0, "202203", 1}}},
      {u"403|USING=3,9,",
       {{kClick, ParamReportBase::kRelativeId, 0, "1", 1},
        {kClick, ParamReportBase::kFixedId, 0, "202403", 1},
        {kPick, ParamReportBase::kPeriodListId, 1, "202409", 1}}},
      {u"401|USING=1,|SINGLEPERIOD=1|VALUE=202201",
       {{kClick, ParamReportBase::kRelativeId, 0, "1", 1}, {kClick, ParamReportBase::kFixedId, 0, "202201", 1}}},
      // One code that is no relative period leaves the relative list empty.
      {u"401|USING=9,",
       {{kClick, ParamReportBase::kFixedId, 0, "202409", 1}, {kClick, ParamReportBase::kRelativeId, 0, "202409", 0}}},
      // No period of the year in use: the fixed row gives no value.
      {u"403|USING=5,|VALUE=1", {{kClick, ParamReportBase::kFixedId, 0, "1", 0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ReportCtlUtf8(c.line));
    auto control = Make(c.line);
    Show(control);
    for (size_t i = 0; i < c.steps.size(); ++i) {
      SCOPED_TRACE(i);
      const Step& step = c.steps[i];
      if (step.click) Click(*control, step.id);
      else Pick(*control, step.id, step.index);
      EXPECT_EQ(ValueOf(*control), step.value);
      // The number and the script text must agree after each step, whether or not the step changed
      // the value.
      EXPECT_EQ(std::to_string(control->GetReport()), step.value);
      EXPECT_EQ(Changes(), step.notices);
      const bool relative = Checks(*control).first == 1;
      EXPECT_EQ(Enabled(*control, ParamReportBase::kYearListId), !relative);
    }
  }
}

TEST_F(ParamReportControlsWindows, SetReportShowsWhatTheListsHold) {
  // The rows run in order on one control, and each expects what the earlier ones left. 0 and -3
  // are ignored. 100, 210001, 197001 and 199010 are stored and told, but the buttons and lists
  // stay as they were, because no entry fits them.
  const struct {
    int32_t report;
    const char* value;
    int notices;
    std::pair<int, int> checks;
    const char* relative;
    const char* year;
    const char* period;
  } steps[] = {
      {0, "5", 0, {1, 0}, "今年三季", "2024", "一季报"},
      {-3, "5", 0, {1, 0}, "今年三季", "2024", "一季报"},
      {5, "5", 0, {1, 0}, "今年三季", "2024", "一季报"},
      {100, "100", 1, {1, 0}, "今年三季", "2024", "一季报"},
      {202209, "202209", 1, {0, 1}, "今年三季", "2022", "年报"},
      {7, "7", 1, {1, 0}, "去年中报", "2022", "年报"},
      {210001, "210001", 1, {1, 0}, "去年中报", "2022", "年报"},
      {197001, "197001", 1, {1, 0}, "去年中报", "2022", "年报"},
      {199010, "199010", 1, {1, 0}, "去年中报", "2022", "年报"},
      {199005, "199005", 1, {0, 1}, "去年中报", "1990", "三季报"},
      // A period of another table: the year shows, the period stays.
      {199002, "199002", 1, {0, 1}, "去年中报", "1990", "三季报"},
  };
  auto report = Make(u"401|VALUE=5");
  Show(report);
  for (const auto& s : steps) {
    SCOPED_TRACE(s.report);
    // Unlike a value given before Show, a code set by the program sends a notice, and just when it
    // differs from the present one.
    report->SetReport(s.report);
    EXPECT_EQ(ValueOf(*report), s.value);
    EXPECT_EQ(Changes(), s.notices);
    EXPECT_EQ(Checks(*report), s.checks);
    EXPECT_EQ(Selected(*report, ParamReportBase::kRelativeListId), s.relative);
    EXPECT_EQ(Selected(*report, ParamReportBase::kYearListId), s.year);
    EXPECT_EQ(Selected(*report, ParamReportBase::kPeriodListId), s.period);
    EXPECT_EQ(Enabled(*report, ParamReportBase::kYearListId), s.checks.first == 0);
  }

  // Without a window only the value changes.
  ParamReportSpecial special;
  special.SetReport(202209);
  EXPECT_EQ(special.GetReport(), 202209);
  EXPECT_EQ(ValueOf(special), "202209");
}

TEST_F(ParamReportControlsWindows, DesignerBoxesForTheRelativeCodesAndBack) {
  // The designer's USING editor is the last generated line.
  const auto usingEditor = [](const ParamReport& report) {
    CString generated;
    report.ToGenerateScript(generated, true);
    return std::make_unique<ParamCheckBoxGroup>(generated.Mid(generated.ReverseFind(u'\n') + 1));
  };
  ParamReport report;
  auto boxes = usingEditor(report);
  Show(boxes);
  // Box ids count up from 4097 in the order of the items, so 4097 is code 1 and 4101, at index 4,
  // is code 5.
  Click(*boxes, 4097);  // 最新一期
  Click(*boxes, 4101);  // 今年三季
  // Passing true writes the value with its variable name in front, here USING, which is the form
  // ModifyByScript reads.
  report.ModifyByScript(boxes->GetValueString(true), false);
  EXPECT_EQ(report.GetUsing(), (std::set<int32_t>{1, 5}));

  // Built anew from the changed report, so the checked boxes prove that the codes went into the
  // script and came out again.
  auto again = usingEditor(report);
  Show(again);
  for (int i = 0; i < 8; ++i)
    EXPECT_EQ(::SendMessage(Child(*again, 4097 + i), BM_GETCHECK, 0, 0), i == 0 || i == 4 ? 1 : 0) << i;
}

}  // namespace
