// The date and end-date parameter controls: the script lines they write,
// the designer lines they describe themselves with and the values they read;
// and, on the headless backend with the clock at 15 March 2024, their
// buttons, lists and pickers with the change notices their parent gets.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "formula/config/FileSyn.h"
#include "parampanel/param/ParamDate.h"
#include "parampanel/param/ParamDateEx.h"
#include "parampanel/param/ParamDateReport.h"
#include "parampanel/tests/ParamControlHost.h"
#include "platform/base/SimulatedClock.h"
#include "platform/base/TextConvert.h"
#include "platform/gui/backend/Headless.h"
#include "widgets/tests/PumpSupport.h"

namespace {

// Both sides of a comparison pass through this, so a failed EXPECT_EQ prints the Chinese text as
// readable UTF-8.
std::string DateCtlUtf8(const CString& text) { return ToUtf8(text.View()); }

// The string starts as "stale" to show that ToScriptString replaces its argument: any of the old
// text left over would spoil the comparison with the expected line. ToGenerateScript, by contrast,
// is tested further down to append.
CString DateCtlScript(const ParamControlBase& control, bool withValue) {
  CString out = u"stale";
  control.ToScriptString(out, withValue);
  return out;
}

// The clock the controls read "today" from: Friday 15 March 2024, 09:30.
class DateCtlClock {
 protected:
  // Must name the same day as the clock below. Packed dates are year * 10000 + month * 100 + day.
  static constexpr int32_t kToday = 20240315;
  // SYSTEMTIME lists the day of the week before the day of the month, so the 5 is Friday and the
  // 15 is the date. As a base-class member the clock is constructed before SetUp and the test body
  // run, so controls made there already find this time.
  SimulatedClock clock{SYSTEMTIME{2024, 3, 5, 15, 9, 30, 0, 0}};
};

// This suite runs without the simulated clock. Each ParamDate case therefore names a VALUE:
// without one the control takes today's date and the expected line would change daily.
TEST(ParamDateControlsScript, LinesWrittenBackCarryTheClassKeysAfterTheValue) {
  // The keys that stand between PROMPT and VALUE. No case here sets any of them, so these are the
  // values a control has by default.
  const CString common = u"|SHOWTITLE=1|PROMPTWIDTH=60|BOXFLAGS=15|BORDERFLAGS=15|ANCHORTOP=0";
  const struct {
    const char* name;
    // A function rather than a finished control, so that the three ways of making one (no
    // argument, a script line, a set of codes) fit one table and each control is made under its
    // own trace. They differ in the prompt: a control made from a line without PROMPT writes an
    // empty one, the other two ways write a prompt of the class's own.
    std::function<std::unique_ptr<ParamControlBase>()> make;
    // An invalid date is written as -10101, which is -1 for year, month and day packed together:
    // -10000 - 100 - 1. Where USING is given without VALUE, the value is the lowest allowed code:
    // "9,4,7" loses the 7, which no comma ends, and the remaining {4, 9} gives VALUE=4; the set
    // {7, -301, 3} gives -301.
    CString expected;
  } cases[] = {
      {"date", [] { return std::make_unique<ParamDate>(u"201|TITLE=起始|VALUE=20230131"); },
       u"201|TITLE=起始|PROMPT=" + common + u"|VALUE=20230131"},
      {"no such date", [] { return std::make_unique<ParamDate>(u"201|VALUE=20231301"); },
       u"201|TITLE=|PROMPT=" + common + u"|VALUE=-10101"},
      {"zero is no date", [] { return std::make_unique<ParamDate>(u"201|VALUE=0"); },
       u"201|TITLE=|PROMPT=" + common + u"|VALUE=-10101"},
      {"default extended date", [] { return std::make_unique<ParamDateEx>(); },
       u"202|TITLE=|PROMPT=日期:" + common + u"|VALUE=1"},
      {"one allowed code", [] { return std::make_unique<ParamDateEx>(u"202|USING=1,"); },
       u"202|TITLE=|PROMPT=" + common + u"|VALUE=1|USING=1,"},
      {"codes in ascending order, the last without its comma lost",
       [] { return std::make_unique<ParamDateEx>(u"202|USING=9,4,7"); },
       u"202|TITLE=|PROMPT=" + common + u"|VALUE=4|USING=4,9,"},
      {"a fund preset", [] { return std::make_unique<ParamDateEx>(u"202|SPECIALTYPE=1|VALUE=-302"); },
       u"202|TITLE=|PROMPT=" + common + u"|VALUE=-302"},
      {"value text rewritten as the number", [] { return std::make_unique<ParamDateEx>(u"202|VALUE=  20200102x"); },
       u"202|TITLE=|PROMPT=" + common + u"|VALUE=20200102"},
      {"set of codes", [] { return std::make_unique<ParamDateEx>(std::set<int32_t>{7, -301, 3}); },
       u"202|TITLE=|PROMPT=日期:" + common + u"|VALUE=-301|USING=-301,3,7,"},
      {"default end date", [] { return std::make_unique<ParamDateReport>(); },
       u"501|TITLE=|PROMPT=截止日期:" + common + u"|VALUE=1|SINGLEPERIOD=0"},
      {"single quarters", [] { return std::make_unique<ParamDateReport>(u"501|SINGLEPERIOD=1|VALUE=202304"); },
       u"501|TITLE=|PROMPT=" + common + u"|VALUE=202304|SINGLEPERIOD=1"},
      {"only 1 means single quarters", [] { return std::make_unique<ParamDateReport>(u"501|SINGLEPERIOD=2"); },
       u"501|TITLE=|PROMPT=" + common + u"|VALUE=1|SINGLEPERIOD=0"},
  };
  // The table is walked by reference, and make() builds a fresh control for each row, so no row
  // sees another's state.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DateCtlUtf8(DateCtlScript(*c.make(), true)), DateCtlUtf8(c.expected));
  }
}

// No window is created here: the name, the id and the fit size must be available before Create,
// because a container asks for the size to place the control.
TEST(ParamDateControlsScript, NamesIdsAndFitSizes) {
  // Base fit size with every border bit and no title: 78 by 39.
  const struct {
    const char* name;
    std::unique_ptr<ParamControlBase> control;
    int id;
    const char16_t* controlName;
    // The end date is 66 pixels taller than the other two, since it stacks three rows of children
    // where they have one. The extended date is measured with no room for a prompt.
    CSize fit;
  } cases[] = {
      {"date", std::make_unique<ParamDate>(), 201, u"标准日期", CSize(78, 39)},
      {"extended date", std::make_unique<ParamDateEx>(u"202|PROMPTWIDTH=0"), 202, u"扩展日期", CSize(294, 39)},
      {"end date", std::make_unique<ParamDateReport>(u"501|TITLE=截止"), 501, u"截止日期", CSize(78, 105)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.control->GetId(), c.id);
    EXPECT_EQ(DateCtlUtf8(c.control->GetControlName()), DateCtlUtf8(c.controlName));
    EXPECT_EQ(c.control->GetFitSize(), c.fit);
  }
}

// The allowed codes take two forms under the same key USING. A control's own line lists them as
// "1,5,", while the designer sees a group of 13 check boxes whose state is a bit mask, code n
// being bit n - 1. This test goes from codes to mask and back.
TEST(ParamDateControlsScript, DesignerMaskOfTheAllowedCodesAndBack) {
  // The extra line that describes the check boxes. The order of ITEMS fixes the meaning of the
  // bits: the first item is code 1 and the thirteenth is code 13, so inserting an item would shift
  // the codes after it.
  const CString usingLine =
      u"\n302|TITLE=\"特殊日期\"仅使用以下内容|PROMPT=|SHOWTITLE=1|PROMPTWIDTH=0|BOXFLAGS=15|BORDERFLAGS=15"
      u"|ANCHORTOP=0|VARNAME=USING|ROWCOUNT=7"
      u"|ITEMS=最新日期,上市日期,本周初,本月初,本年初,1周前,1月前,3月前,6月前,1年前,2年前,G日,全流通日,";
  ParamDateEx date(std::set<int32_t>{1, 5});
  // VALUE must appear in the designer line just when it is asked for; the rest of the line is the
  // same both times.
  for (const bool withValue : {false, true}) {
    CString common = u"前文";
    // The base class's version is called by its qualified name to get the common part, so this
    // test pins just what ParamDateEx adds after it. Both strings start with some text to show
    // that the calls append and keep what was there.
    date.ParamControlBase::ToGenerateScript(common, withValue);
    CString generated = u"前文";
    date.ToGenerateScript(generated, withValue);
    // Codes 1 and 5 set bits 0 and 4, and 1 + 16 = 17.
    EXPECT_EQ(DateCtlUtf8(generated), DateCtlUtf8(common + usingLine + (withValue ? u"|VALUE=17" : u"")));
  }

  // The designer hands the mask back; codes above 13 have no box.
  ParamDateEx edited(u"202|USING=2,");
  // 17 is read back as a mask, not as a code list, and replaces the old code 2 by 1 and 5. The
  // line below is written without the value, so it ends with USING.
  edited.ModifyByScript(u"|TITLE=日期|USING=17", false);
  EXPECT_EQ(DateCtlUtf8(DateCtlScript(edited, false)),
            "202|TITLE=日期|PROMPT=|SHOWTITLE=1|PROMPTWIDTH=60|BOXFLAGS=15|BORDERFLAGS=15|ANCHORTOP=0|USING=1,5,");
  // -1 has every bit set, yet the result stops at 13, the number of boxes.
  edited.ModifyByScript(u"|USING=-1", false);
  EXPECT_NE(DateCtlScript(edited, false).Find(u"|USING=1,2,3,4,5,6,7,8,9,10,11,12,13,"), -1);
  // A change that does not mention USING leaves the allowed codes as they were.
  edited.ModifyByScript(u"|TITLE=新", false);
  EXPECT_NE(DateCtlScript(edited, false).Find(u"|USING=1,2,3,4,5,6,7,8,9,10,11,12,13,"), -1);
  // An empty mask lifts the restriction, and the key then disappears from the line altogether
  // instead of being written with no codes.
  edited.ModifyByScript(u"|USING=0", false);
  EXPECT_EQ(DateCtlScript(edited, false).Find(u"USING"), -1);

  // Codes without a bit of their own add none.
  CString mask;
  // Of these codes just 2 lies between 1 and 13, giving 1 << 1 = 2. The others test both ends:
  // -301 and 0 would need a negative shift, and 33 a shift by 32.
  ParamDateEx(std::set<int32_t>{-301, 0, 2, 33}).ToGenerateScript(mask, true);
  // "|VALUE=2" is eight characters long, so the comparison covers the whole number; a stray extra
  // bit would change it.
  EXPECT_EQ(DateCtlUtf8(mask.Right(8)), "|VALUE=2");
}

// The same round trip for a single check box: its one item is bit 0, so a checked box is the mask
// 1 and SINGLEPERIOD itself can carry it unchanged.
TEST(ParamDateControlsScript, DesignerSinglePeriodAndBack) {
  const CString line =
      u"\n302|TITLE=报告期选择|PROMPT=使用单季报|SHOWTITLE=1|PROMPTWIDTH=80|BOXFLAGS=15|BORDERFLAGS=15"
      u"|ANCHORTOP=0|VARNAME=SINGLEPERIOD|ROWCOUNT=1|ITEMS=是,";
  ParamDateReport report(u"501|SINGLEPERIOD=1");
  for (const bool withValue : {false, true}) {
    CString common = u"前文";
    report.ParamControlBase::ToGenerateScript(common, withValue);
    CString generated = u"前文";
    report.ToGenerateScript(generated, withValue);
    EXPECT_EQ(DateCtlUtf8(generated), DateCtlUtf8(common + line + (withValue ? u"|VALUE=1" : u"")));
  }
  // An explicit 0 clears the flag, and the next change, which lacks the key, must leave it
  // cleared. The key is written even when it is 0, unlike an empty USING.
  report.ModifyByScript(u"|SINGLEPERIOD=0", false);
  EXPECT_NE(DateCtlScript(report, true).Find(u"|SINGLEPERIOD=0"), -1);
  report.ModifyByScript(u"|TITLE=x", false);
  EXPECT_NE(DateCtlScript(report, true).Find(u"|SINGLEPERIOD=0"), -1);
}

// The clock is in place but there is no page, so these tests see the controls' values before any
// window exists.
class ParamDateControlsValues : public ::testing::Test, protected DateCtlClock {};

TEST_F(ParamDateControlsValues, ValuesWithoutWindows) {
  // Without a VALUE, whether made from nothing or from a line, a ParamDate takes the clock's day;
  // an extended date starts at code 1 instead.
  ParamDate today;
  EXPECT_EQ(today.GetDate(), kToday);
  EXPECT_EQ(DateCtlUtf8(today.GetValueString(false)), "20240315");
  EXPECT_EQ(ParamDate(u"201|TITLE=x").GetDate(), kToday);
  ParamDate end(u"201|VALUE=20230131");
  // The overload that fills a COleDateTime gives the same day at midnight.
  COleDateTime date;
  end.GetDate(date);
  EXPECT_EQ(date, COleDateTime(2023, 1, 31, 0, 0, 0));
  // Without a window nobody is told, and a range is not kept.
  end.SetDate(20230201);
  // 1 February 2023 lies outside this range and still stays the value: the limits belong to the
  // picker, which does not exist yet.
  end.SetRange(20200101, 20201231);
  EXPECT_EQ(DateCtlUtf8(end.GetValueString(false)), "20230201");

  // With no USING, SetDate accepts a preset code outside the general list, here -304, and both the
  // number and the text follow it.
  ParamDateEx preset(u"202|VALUE=3");
  preset.SetDate(-304);
  EXPECT_EQ(preset.GetDate(), -304);
  EXPECT_EQ(DateCtlUtf8(preset.GetValueString(false)), "-304");
  EXPECT_EQ(ParamDateEx(u"202").GetDate(), 1);
  // An empty set of codes restricts nothing and still gives code 1.
  EXPECT_EQ(ParamDateEx(std::set<int32_t>{}).GetDate(), 1);

  ParamDateReport report(u"501|VALUE=202209");
  // 0 and -5 are ignored because they are not positive, 202209 because it is already the value.
  for (const int32_t ignored : {0, -5, 202209}) report.SetReport(ignored);
  EXPECT_EQ(report.GetReport(), 202209);
  // SetReport does not ask whether a positive number is a real report period or date; it keeps
  // 250099 as given.
  report.SetReport(250099);
  EXPECT_EQ(report.GetReport(), 250099);
  EXPECT_EQ(DateCtlUtf8(report.GetValueString(false)), "250099");
}

// Controls on the page: their content 314 wide.
class ParamDateControlsWindows : public ParamControlHostTest<>, protected DateCtlClock {
 protected:
  // latestDate sits in an object shared by the whole process, so a value left behind would limit
  // the pickers of later tests. It is reset after the base class has destroyed the page and its
  // controls.
  void TearDown() override {
    ParamControlHostTest::TearDown();
    FileSyn::GetInstance()->latestDate = 0;
  }

  // The day a picker shows.
  static int32_t Shown(const CWnd& control, UINT id) {
    // Asks the picker itself and not the control, so that a test can tell the day on display from
    // the value the control holds. The two differ on purpose in several cases below.
    SYSTEMTIME t{};
    ::SendMessage(Child(control, id), DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&t));
    // For 15 March 2024 this is 20240000 + 300 + 15 = 20240315, the form the controls use for
    // their values.
    return t.wYear * 10000 + t.wMonth * 100 + t.wDay;
  }
  // A key pressed with the focus in the child: in a list it moves the
  // selection, in a picker it steps the selected field (the year first).
  static void Key(const CWnd& control, UINT id, UINT vk) {
    ::SetFocus(Child(control, id));
    // The key goes to whichever window has the focus, so the focus must be set first.
    pumptest::Key(vk);
  }
};

// An invalid date shows as today in the picker while the control's text stays -10101: showing the
// control must not rewrite its value.
TEST_F(ParamDateControlsWindows, DateShowsItsDayOrToday) {
  const struct {
    const char16_t* line;
    const char* value;
    int32_t shown;
  } cases[] = {
      {u"201|VALUE=20230131", "20230131", 20230131},
      {u"201|PROMPT=无值", "20240315", kToday},
      {u"201|VALUE=20231301", "-10101", kToday},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(DateCtlUtf8(c.line));
    auto date = std::make_unique<ParamDate>(c.line);
    Show(date);
    EXPECT_EQ(ValueOf(*date), c.value);
    EXPECT_EQ(Shown(*date, ParamDate::kPickerId), c.shown);
    // 77 and 9 are where the content starts; the picker is 120 wide and 21 high.
    EXPECT_EQ(ChildRect(*date, ParamDate::kPickerId), CRect(77, 9, 197, 30));
    EXPECT_TRUE(Changes().empty());
  }
}

// A change by the user and a change by the program both send one notice, and setting the value it
// already has sends none.
TEST_F(ParamDateControlsWindows, DatePickerChangesTellTheParentOnce) {
  auto date = std::make_unique<ParamDate>(u"201|VALUE=20230131");
  Show(date);
  // Down steps the year back, from 20230131 to 20220131.
  Key(*date, ParamDate::kPickerId, VK_DOWN);
  EXPECT_EQ(date->GetDate(), 20220131);
  EXPECT_EQ(ValueOf(*date), "20220131");
  EXPECT_EQ(Changes(), OneNotice(*date));

  date->SetDate(20220131);
  EXPECT_TRUE(Changes().empty());
  // Unlike the call before it, this one brings a new day, so the picker moves and the parent is
  // told.
  date->SetDate(20210705);
  EXPECT_EQ(Shown(*date, ParamDate::kPickerId), 20210705);
  EXPECT_EQ(Changes(), OneNotice(*date));
}

// A range given before the window exists is dropped, not stored for later; a range given
// afterwards reaches the picker.
TEST_F(ParamDateControlsWindows, DatePickerHasARangeOnlyOnceSet) {
  auto date = std::make_unique<ParamDate>(u"201|VALUE=20230131");
  date->SetRange(20230101, 20230201);
  Show(date);
  CDateTimeCtrl& picker = *static_cast<CDateTimeCtrl*>(CWnd::FromHandle(Child(*date, ParamDate::kPickerId)));
  // GetRange returns a bit for each limit that is set, so 0 means neither.
  EXPECT_EQ(picker.GetRange(nullptr, nullptr), 0u);
  // Back far beyond any range the control might have had.
  for (int i = 0; i < 3; ++i) Key(*date, ParamDate::kPickerId, VK_DOWN);
  EXPECT_EQ(date->GetDate(), 20200131);
  // Called for its side effect: it discards the notices of the three steps, so the last check sees
  // just what comes after the range.
  Changes();

  // The earlier date is the lower limit, whatever the order.
  date->SetRange(20210101, 20200101);
  // The value, 20200131, lies inside the new range of 2020-01-01 to 2021-01-01, so setting the
  // range moves nothing.
  COleDateTime from;
  COleDateTime to;
  EXPECT_EQ(picker.GetRange(&from, &to), GDTR_MIN | GDTR_MAX);
  EXPECT_EQ(from, COleDateTime(2020, 1, 1, 0, 0, 0));
  EXPECT_EQ(to, COleDateTime(2021, 1, 1, 0, 0, 0));
  // One more year back would be 20190131, below the lower limit. The picker refuses the step, so
  // the value stays and no notice goes out.
  Key(*date, ParamDate::kPickerId, VK_DOWN);
  EXPECT_EQ(date->GetDate(), 20200131);
  EXPECT_TRUE(Changes().empty());
}

// A range that leaves out the day a picker shows moves the picker to the
// nearer limit; the control's value stayed behind, so the control held a
// day its picker no longer showed. The value follows the picker's day, with
// a notice, and only when the picker moved: a preset stays, and so does a
// date too early for the picker to show.
TEST_F(ParamDateControlsWindows, ARangeThatMovesThePickerMovesTheDate) {
  // shown and value are separate columns because they part in the last two rows. For the preset
  // the picker shows today, 20240315, which the range pulls back to 20231231 while the value stays
  // 3. For 1960 the picker shows today, which lies inside the range, so nothing moves.
  const struct {
    const char* name;
    const char16_t* line;
    int32_t from, to;
    int32_t shown;
    int32_t value;
    bool told;
  } cases[] = {
      {"date after the range", u"201|VALUE=20230131", 20220101, 20221231, 20221231, 20221231, true},
      {"date before the range, limits reversed", u"201|VALUE=20230131", 20230301, 20230201, 20230201, 20230201,
       true},
      {"date inside the range", u"201|VALUE=20230131", 20230101, 20230201, 20230131, 20230131, false},
      {"extended date after the range", u"202|VALUE=20230131", 20220101, 20221231, 20221231, 20221231, true},
      {"extended date before the range", u"202|VALUE=20230131", 20230201, 20230301, 20230201, 20230201, true},
      {"extended date inside the range", u"202|VALUE=20230131", 20230101, 20230201, 20230131, 20230131, false},
      {"preset", u"202|VALUE=3", 20230101, 20231231, 20231231, 3, false},
      {"date the picker does not show", u"202|VALUE=19600101", 20200101, 20301231, kToday, 19600101, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A template, since each class has its own kPickerId and is used through its own type. The
    // control is taken by value and so is destroyed when the check returns, before the next case
    // creates another child with the same id on the page.
    const auto check = [&]<class Date>(std::unique_ptr<Date> date) {
      Show(date);
      date->SetRange(c.from, c.to);
      EXPECT_EQ(Shown(*date, Date::kPickerId), c.shown);
      EXPECT_EQ(date->GetDate(), c.value);
      EXPECT_EQ(ValueOf(*date), std::to_string(c.value));
      EXPECT_EQ(Changes(), c.told ? OneNotice(*date) : Notices{});
    };
    // The third character of the line tells the ids 201 and 202 apart.
    if (c.line[2] == u'2') check(std::make_unique<ParamDateEx>(c.line));
    else check(std::make_unique<ParamDate>(c.line));
  }
}

// The control has two layouts: a button beside a list of presets, or one wider button with a
// caption when the latest date is the single allowed code. In both, the date button and the picker
// follow on the right.
TEST_F(ParamDateControlsWindows, ExtendedDateShowsPresetOrDate) {
  // Ten of the thirteen codes: 2, 12 and 13 are absent. A list index is therefore not the code
  // less one; code 5, for example, is at index 3.
  const std::vector<std::string> datePresets = {"最新日期", "本周初", "本月初", "本年初", "1周前",
                                                "1月前",    "3月前",  "6月前",  "1年前",  "2年前"};
  const struct {
    const char* name;
    std::function<std::unique_ptr<ParamDateEx>()> make;
    // In the order of the child ids, which Checks counts up from 4097.
    std::vector<int> checks;  // preset button, date button
    // Also marks the layout: a caption is expected just where the wide button replaces the list.
    std::string caption;
    std::vector<std::string> presets;  // empty with no list box
    // When the value is a date, or a code the list lacks, the first entry stays selected.
    std::string selected;
    // The list is expected to be in the opposite state, so one column serves for both. 10000 shows
    // that the picker can be enabled although neither button is checked.
    bool pickerEnabled;
    int32_t shown;
  } cases[] = {
      {"only the latest date", [] { return std::make_unique<ParamDateEx>(u"202|USING=1,"); }, {1, 0}, "最新日期", {},
       "", false, kToday},
      {"fund presets", [] { return std::make_unique<ParamDateEx>(u"202|SPECIALTYPE=1|VALUE=-302"); }, {1, 0}, "",
       {"本年初", "截止日一年前", "截止日两年前", "成立以来"}, "截止日一年前", false, kToday},
      {"disclosure presets, the first for a code they lack",
       [] { return std::make_unique<ParamDateEx>(u"202|SPECIALTYPE=2"); }, {1, 0}, "", {"最新披露日", "上年末"},
       "最新披露日", false, kToday},
      {"a date", [] { return std::make_unique<ParamDateEx>(u"202|VALUE=20200102"); }, {0, 1}, "", datePresets,
       "最新日期", true, 20200102},
      {"a preset of the general list", [] { return std::make_unique<ParamDateEx>(u"202|VALUE=5"); }, {1, 0}, "",
       datePresets, "本年初", false, kToday},
      {"two allowed codes keep the list", [] { return std::make_unique<ParamDateEx>(u"202|USING=1,5,|VALUE=5"); },
       {1, 0}, "", datePresets, "本年初", false, kToday},
      {"a code the presets lack keeps the empty list",
       [] { return std::make_unique<ParamDateEx>(std::set<int32_t>{3}); }, {1, 0}, "", {}, "", false, kToday},
      {"10000 checks neither button", [] { return std::make_unique<ParamDateEx>(u"202|VALUE=10000"); }, {0, 0}, "",
       datePresets, "最新日期", true, kToday},
      {"a date before 1990 is not shown", [] { return std::make_unique<ParamDateEx>(u"202|VALUE=19800101"); },
       {0, 1}, "", datePresets, "最新日期", true, kToday},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto date = c.make();
    Show(date);
    EXPECT_EQ(Checks(*date, 2), c.checks);
    EXPECT_EQ(ChildText(*date, ParamDateEx::kPresetButtonId), c.caption);
    // Decides which layout the checks below expect, and so whether there is a list to read.
    const bool single = !c.caption.empty();
    EXPECT_EQ(Child(*date, ParamDateEx::kPresetListId) == nullptr, single);
    if (!single) {
      EXPECT_EQ(Items(*date, ParamDateEx::kPresetListId), c.presets);
      EXPECT_EQ(Selected(*date, ParamDateEx::kPresetListId), c.selected);
      EXPECT_EQ(Enabled(*date, ParamDateEx::kPresetListId), !c.pickerEnabled);
    }
    EXPECT_EQ(Enabled(*date, ParamDateEx::kPickerId), c.pickerEnabled);
    EXPECT_EQ(Shown(*date, ParamDateEx::kPickerId), c.shown);
    // The preset button and its list, or the wider button, take the same room.
    EXPECT_EQ(ChildRect(*date, ParamDateEx::kPresetButtonId), CRect(77, 9, single ? 188 : 98, 30));
    if (!single) {
      // Just the corner is compared, because a drop-down list decides its own closed height.
      EXPECT_EQ(ChildRect(*date, ParamDateEx::kPresetListId).TopLeft(), CPoint(98, 9));
    }
    EXPECT_EQ(ChildRect(*date, ParamDateEx::kDateButtonId), CRect(196, 9, 217, 30));
    EXPECT_EQ(ChildRect(*date, ParamDateEx::kPickerId), CRect(217, 9, 337, 30));
    EXPECT_TRUE(Changes().empty());
  }
}

// Walks from preset to date and back, each step relying on the state the one before left. The list
// and the picker keep their own entries while the other is in use, and the buttons choose which of
// the two gives the value.
TEST_F(ParamDateControlsWindows, ExtendedDateUserChoicesTellTheParentOnce) {
  auto date = std::make_unique<ParamDateEx>(u"202|VALUE=5");
  Show(date);
  // The entry after code 5 is code 6.
  Key(*date, ParamDateEx::kPresetListId, VK_DOWN);
  EXPECT_EQ(date->GetDate(), 6);
  EXPECT_EQ(ValueOf(*date), "6");
  EXPECT_EQ(Changes(), OneNotice(*date));

  // The picker has been showing today all along, so switching to it makes today the value at once.
  Click(*date, ParamDateEx::kDateButtonId);
  EXPECT_EQ(date->GetDate(), kToday);
  EXPECT_FALSE(Enabled(*date, ParamDateEx::kPresetListId));
  EXPECT_TRUE(Enabled(*date, ParamDateEx::kPickerId));
  EXPECT_EQ(Changes(), OneNotice(*date));

  Key(*date, ParamDateEx::kPickerId, VK_DOWN);
  EXPECT_EQ(date->GetDate(), 20230315);
  EXPECT_EQ(ValueOf(*date), "20230315");
  EXPECT_EQ(Changes(), OneNotice(*date));

  // The list still has code 6 selected, and switching back takes it up again.
  Click(*date, ParamDateEx::kPresetButtonId);
  EXPECT_EQ(date->GetDate(), 6);
  EXPECT_TRUE(Enabled(*date, ParamDateEx::kPresetListId));
  EXPECT_FALSE(Enabled(*date, ParamDateEx::kPickerId));
  EXPECT_EQ(Changes(), OneNotice(*date));
  // Clicking the checked button again changes nothing.
  Click(*date, ParamDateEx::kPresetButtonId);
  EXPECT_TRUE(Changes().empty());
}

// SetDate must move the buttons, the list and the picker as a click would, and send one notice for
// each new value.
TEST_F(ParamDateControlsWindows, ExtendedDateSetByTheProgram) {
  auto date = std::make_unique<ParamDateEx>(u"202|VALUE=5");
  Show(date);
  date->SetDate(5);
  EXPECT_TRUE(Changes().empty());
  date->SetDate(20200102);
  EXPECT_EQ(Checks(*date, 2), (std::vector<int>{0, 1}));
  EXPECT_EQ(Shown(*date, ParamDateEx::kPickerId), 20200102);
  EXPECT_FALSE(Enabled(*date, ParamDateEx::kPresetListId));
  EXPECT_EQ(Changes(), OneNotice(*date));
  // Code 10 is found in the list by its code, not by position: it is the ninth entry.
  date->SetDate(10);
  EXPECT_EQ(Checks(*date, 2), (std::vector<int>{1, 0}));
  EXPECT_EQ(Selected(*date, ParamDateEx::kPresetListId), "1年前");
  EXPECT_TRUE(Enabled(*date, ParamDateEx::kPresetListId));
  EXPECT_EQ(Changes(), OneNotice(*date));
  // A code the list lacks leaves its selection.
  date->SetDate(-302);
  // The value is accepted although no entry matches, so the list goes on showing the previous
  // preset.
  EXPECT_EQ(date->GetDate(), -302);
  EXPECT_EQ(Selected(*date, ParamDateEx::kPresetListId), "1年前");
  EXPECT_EQ(Changes(), OneNotice(*date));

  // With one allowed code any preset becomes that code; the text keeps the
  // number given.
  date.reset();
  // Starts on a date although one code is allowed: USING limits the presets, not the dates.
  auto latest = std::make_unique<ParamDateEx>(u"202|USING=1,|VALUE=20200102");
  Show(latest);
  // GetDate and the value text disagree from here on: the number is the allowed code 1, the text
  // the 7 that was passed in.
  latest->SetDate(7);
  EXPECT_EQ(latest->GetDate(), 1);
  EXPECT_EQ(ValueOf(*latest), "7");
  EXPECT_EQ(Checks(*latest, 2), (std::vector<int>{1, 0}));
  EXPECT_EQ(Changes(), OneNotice(*latest));
  // Back to a date, so that the click below is a real change of button; its notice is thrown away
  // by the next call.
  latest->SetDate(20200102);
  Changes();
  // Chosen by the user, the preset gives the number and the text alike, with no trace of the 7.
  Click(*latest, ParamDateEx::kPresetButtonId);
  EXPECT_EQ(latest->GetDate(), 1);
  EXPECT_EQ(ValueOf(*latest), "1");
  EXPECT_EQ(Changes(), OneNotice(*latest));
}

TEST_F(ParamDateControlsWindows, ExtendedDatePickerRunsFrom1990ToTheLatestDate) {
  const struct {
    const char* name;
    int latest;
    // The upper limit: the published date when there is one, today when it is 0.
    COleDateTime last;
  } cases[] = {
      {"today without a published date", 0, COleDateTime(2024, 3, 15, 0, 0, 0)},
      {"the published latest date", 20231229, COleDateTime(2023, 12, 29, 0, 0, 0)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Must be set before the control is made and shown. It is cleared right after Show, and the
    // limit checked below is still the old one, so the control does not follow later changes.
    FileSyn::GetInstance()->latestDate = c.latest;
    auto date = std::make_unique<ParamDateEx>(u"202|VALUE=19900105");
    Show(date);
    FileSyn::GetInstance()->latestDate = 0;
    CDateTimeCtrl& picker = *static_cast<CDateTimeCtrl*>(CWnd::FromHandle(Child(*date, ParamDateEx::kPickerId)));
    COleDateTime from;
    COleDateTime to;
    EXPECT_EQ(picker.GetRange(&from, &to), GDTR_MIN | GDTR_MAX);
    EXPECT_EQ(from, COleDateTime(1990, 1, 1, 0, 0, 0));
    EXPECT_EQ(to, c.last);
    EXPECT_EQ(Shown(*date, ParamDateEx::kPickerId), 19900105);
    // A year back would be 5 January 1989, before the lower limit, so the key has no effect and
    // nobody is told.
    Key(*date, ParamDateEx::kPickerId, VK_DOWN);
    EXPECT_EQ(date->GetDate(), 19900105);
    EXPECT_TRUE(Changes().empty());
    // Set by the program: kept, but not shown.
    date->SetDate(19891231);
    // 31 December 1989 is one day too early for the picker, which keeps its old day; the control
    // holds the new value and reports it.
    EXPECT_EQ(Shown(*date, ParamDateEx::kPickerId), 19900105);
    EXPECT_EQ(Changes(), OneNotice(*date));
  }
}

// Enter in a picker hands the focus to the control around it; in the preset list it stays put.
// Both controls are on the page at once, so the cases also show that the focus goes to the
// picker's own control.
TEST_F(ParamDateControlsWindows, EnterInThePickerFocusesTheControl) {
  auto date = std::make_unique<ParamDate>(u"201|VALUE=20230131");
  Show(date);
  auto extended = std::make_unique<ParamDateEx>(u"202|VALUE=5");
  Show(extended);
  const struct {
    const char* name;
    HWND from;
    HWND focused;
  } cases[] = {
      {"date picker", Child(*date, ParamDate::kPickerId), date->m_hWnd},
      {"extended date picker", Child(*extended, ParamDateEx::kPickerId), extended->m_hWnd},
      {"not from the preset list", Child(*extended, ParamDateEx::kPresetListId),
       Child(*extended, ParamDateEx::kPresetListId)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ::SetFocus(c.from);
    // Lets the messages of the focus change run before the key arrives.
    pumptest::Pump();
    pumptest::Key(VK_RETURN);
    EXPECT_EQ(::GetFocus(), c.focused);
  }
  // Enter on a closed picker moves the focus and changes no value.
  EXPECT_TRUE(Changes().empty());
}

// With the calendar open, one Enter does three things: it takes the day, closes the calendar and
// moves the focus to the control.
TEST_F(ParamDateControlsWindows, EnterInTheOpenCalendarTakesTheDayFirst) {
  auto date = std::make_unique<ParamDate>(u"201|VALUE=20230131");
  Show(date);
  // F4 opens the calendar on 31 January; Right goes on one day, across the month's end, to 1
  // February.
  Key(*date, ParamDate::kPickerId, VK_F4);
  pumptest::Key(VK_RIGHT);
  pumptest::Key(VK_RETURN);
  EXPECT_EQ(date->GetDate(), 20230201);
  // One notice in all, not one for the arrow key and another for Enter.
  EXPECT_EQ(Changes(), OneNotice(*date));
  EXPECT_EQ(::GetFocus(), date->m_hWnd);
  // The picker returns 0 for its calendar when none is open.
  EXPECT_EQ(::SendMessage(Child(*date, ParamDate::kPickerId), DTM_GETMONTHCAL, 0, 0), 0);
}

// The size of the number decides which of the three rows it belongs to. A report period is year *
// 100 + code: 202209 is 2022 with code 9, the last entry of the ordinary list, and with single
// quarters 202304 is 2023 with code 4, the third entry.
TEST_F(ParamDateControlsWindows, EndDateShowsTheWayOfItsValue) {
  const std::vector<std::string> base = {"一季报", "中报", "三季报", "年报"};
  const std::vector<std::string> single = {"第一季报", "第二季报", "第三季报", "第四季报"};
  const struct {
    const char16_t* line;
    std::vector<int> checks;  // latest, report, date
    std::string year;
    // Year and code are looked up separately, so one can match without the other. For 198805 the
    // year is not in the list and stays at 2024, while code 5 selects its period; for 250098
    // neither matches.
    std::string period;
    std::vector<std::string> periods;
    bool listsEnabled;
    // Follows the row in use, except for 100, which checks no button and still leaves the picker
    // enabled.
    bool pickerEnabled;
    int32_t shown;
  } cases[] = {
      {u"501|VALUE=1", {1, 0, 0}, "2024", "一季报", base, false, false, kToday},
      {u"501", {1, 0, 0}, "2024", "一季报", base, false, false, kToday},
      {u"501|VALUE=202209", {0, 1, 0}, "2022", "年报", base, true, false, kToday},
      {u"501|SINGLEPERIOD=1|VALUE=202304", {0, 1, 0}, "2023", "第三季报", single, true, false, kToday},
      {u"501|VALUE=198805", {0, 1, 0}, "2024", "三季报", base, true, false, kToday},
      {u"501|VALUE=250098", {0, 1, 0}, "2024", "一季报", base, true, false, kToday},
      {u"501|VALUE=100", {0, 0, 0}, "2024", "一季报", base, false, true, kToday},
      {u"501|VALUE=20200102", {0, 0, 1}, "2024", "一季报", base, false, true, 20200102},
  };
  // The date in the last row does not touch the year and period lists, which show their first
  // entries.
  for (const auto& c : cases) {
    SCOPED_TRACE(DateCtlUtf8(c.line));
    auto report = std::make_unique<ParamDateReport>(c.line);
    Show(report);
    EXPECT_EQ(Checks(*report, 3), c.checks);
    EXPECT_EQ(Selected(*report, ParamDateReport::kYearListId), c.year);
    EXPECT_EQ(Selected(*report, ParamDateReport::kPeriodListId), c.period);
    EXPECT_EQ(Items(*report, ParamDateReport::kPeriodListId), c.periods);
    EXPECT_EQ(Enabled(*report, ParamDateReport::kYearListId), c.listsEnabled);
    EXPECT_EQ(Enabled(*report, ParamDateReport::kPeriodListId), c.listsEnabled);
    EXPECT_EQ(Enabled(*report, ParamDateReport::kPickerId), c.pickerEnabled);
    EXPECT_EQ(Shown(*report, ParamDateReport::kPickerId), c.shown);
    EXPECT_TRUE(Changes().empty());
  }
}

// The rows are 29 pixels apart, at 9, 38 and 67. The lists and the picker start at 165, 8 pixels
// after the buttons end.
TEST_F(ParamDateControlsWindows, EndDateRowsAndYears) {
  auto report = std::make_unique<ParamDateReport>();
  Show(report);
  EXPECT_EQ(ChildText(*report, ParamDateReport::kLatestButtonId), "最新日期");
  EXPECT_EQ(ChildText(*report, ParamDateReport::kReportButtonId), "报告期");
  EXPECT_EQ(ChildText(*report, ParamDateReport::kDateButtonId), "指定日期");
  EXPECT_EQ(ChildRect(*report, ParamDateReport::kLatestButtonId), CRect(77, 9, 157, 30));
  EXPECT_EQ(ChildRect(*report, ParamDateReport::kReportButtonId), CRect(77, 38, 157, 59));
  EXPECT_EQ(ChildRect(*report, ParamDateReport::kYearListId).TopLeft(), CPoint(165, 38));
  EXPECT_EQ(ChildRect(*report, ParamDateReport::kPeriodListId).TopLeft(), CPoint(293, 38));
  EXPECT_EQ(ChildRect(*report, ParamDateReport::kDateButtonId), CRect(77, 67, 157, 88));
  EXPECT_EQ(ChildRect(*report, ParamDateReport::kPickerId), CRect(165, 67, 285, 88));

  const std::vector<std::string> years = Items(*report, ParamDateReport::kYearListId);
  // From 2024 down to 1989 makes 2024 - 1989 + 1 = 36 years. It is an ASSERT because front() and
  // back() below need a list that is not empty.
  ASSERT_EQ(years.size(), 36u);
  EXPECT_EQ(years.front(), "2024");
  EXPECT_EQ(years.back(), "1989");
}

// As with the extended date, each row keeps its own choice while another is in use, and its button
// brings that choice back.
TEST_F(ParamDateControlsWindows, EndDateUserChoicesTellTheParentOnce) {
  auto report = std::make_unique<ParamDateReport>(u"501|VALUE=202209");
  Show(report);
  // 年报 back to 三季报, then the year before.
  Key(*report, ParamDateReport::kPeriodListId, VK_UP);
  // Keys move by entry, not by number: the period before code 9 is code 5.
  EXPECT_EQ(report->GetReport(), 202205);
  EXPECT_EQ(ValueOf(*report), "202205");
  EXPECT_EQ(Changes(), OneNotice(*report));
  // The years run downwards, so Down leads to the earlier one.
  Key(*report, ParamDateReport::kYearListId, VK_DOWN);
  EXPECT_EQ(report->GetReport(), 202105);
  EXPECT_EQ(Changes(), OneNotice(*report));

  Click(*report, ParamDateReport::kLatestButtonId);
  EXPECT_EQ(report->GetReport(), 1);
  EXPECT_FALSE(Enabled(*report, ParamDateReport::kYearListId));
  EXPECT_EQ(Changes(), OneNotice(*report));
  // The lists kept 2021 and code 5 while the latest date was chosen, so the value returns to
  // 202105.
  Click(*report, ParamDateReport::kReportButtonId);
  EXPECT_EQ(report->GetReport(), 202105);
  EXPECT_TRUE(Enabled(*report, ParamDateReport::kPeriodListId));
  EXPECT_EQ(Changes(), OneNotice(*report));
  // The picker was not touched so far and still shows today.
  Click(*report, ParamDateReport::kDateButtonId);
  EXPECT_EQ(report->GetReport(), kToday);
  EXPECT_FALSE(Enabled(*report, ParamDateReport::kYearListId));
  EXPECT_TRUE(Enabled(*report, ParamDateReport::kPickerId));
  EXPECT_EQ(Changes(), OneNotice(*report));
  // No range: stepping the year on goes past today.
  Key(*report, ParamDateReport::kPickerId, VK_UP);
  EXPECT_EQ(report->GetReport(), 20250315);
  EXPECT_EQ(Changes(), OneNotice(*report));
}

TEST_F(ParamDateControlsWindows, EndDateSetByTheProgram) {
  auto report = std::make_unique<ParamDateReport>(u"501|SINGLEPERIOD=1|VALUE=1");
  Show(report);
  // 1 is ignored here because it is the current value; 0 and the negative number are ignored for
  // not being positive.
  for (const int32_t ignored : {0, -202209, 1}) report->SetReport(ignored);
  EXPECT_EQ(report->GetReport(), 1);
  EXPECT_TRUE(Changes().empty());

  // The order of the rows matters: one control goes through them all, and whatever a value does
  // not change is carried over from the row before. That is why 20200102 stays in the picker to
  // the end.
  const struct {
    int32_t value;
    std::vector<int> checks;
    std::string year;
    std::string period;
    int32_t shown;
  } cases[] = {
      {202104, {0, 1, 0}, "2021", "第三季报", kToday},
      {20200102, {0, 0, 1}, "2021", "第三季报", 20200102},
      {99, {1, 0, 0}, "2021", "第三季报", 20200102},
      // Outside the years or the codes: the lists keep their entries.
      {197006, {0, 1, 0}, "2021", "第三季报", 20200102},
      {202210, {0, 1, 0}, "2021", "第三季报", 20200102},
      {202203, {0, 1, 0}, "2022", "第三季报", 20200102},
      {250099, {0, 0, 1}, "2022", "第三季报", 20200102},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    // 99 selects the latest date but is still returned as 99, not turned into 1. 202203 has a
    // listed year and an unknown code, so the year moves and the period stays. 250099 counts as a
    // date and not as a report, though the picker has no such day to show.
    report->SetReport(c.value);
    EXPECT_EQ(report->GetReport(), c.value);
    EXPECT_EQ(Checks(*report, 3), c.checks);
    EXPECT_EQ(Selected(*report, ParamDateReport::kYearListId), c.year);
    EXPECT_EQ(Selected(*report, ParamDateReport::kPeriodListId), c.period);
    EXPECT_EQ(Shown(*report, ParamDateReport::kPickerId), c.shown);
    // No row repeats the value before it, so each sends exactly one notice.
    EXPECT_EQ(Changes(), OneNotice(*report));
  }

  // A new SINGLEPERIOD waits for the next window.
  report->ModifyByScript(u"|SINGLEPERIOD=0", true);
  // The period list is filled when the window is made, so the shown control keeps its single
  // quarters.
  EXPECT_EQ(Items(*report, ParamDateReport::kPeriodListId).front(), "第一季报");
  auto again = std::make_unique<ParamDateReport>(u"501|SINGLEPERIOD=1");
  // Changed before Show, the flag is in time for the list to be filled with the ordinary periods.
  again->ModifyByScript(u"|SINGLEPERIOD=0", false);
  Show(again);
  EXPECT_EQ(Items(*again, ParamDateReport::kPeriodListId).front(), "一季报");
}

}  // namespace
