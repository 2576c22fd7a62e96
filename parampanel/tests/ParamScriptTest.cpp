// The parameter-UI script grammar and the control base: lines read into
// fields, the lines and designer scripts it writes, its setters, layout and
// fit sizes, the change notice and what it paints on the headless backend.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "parampanel/param/ParamControlBase.h"
#include "parampanel/tests/ParamChangeRecorder.h"
#include "platform/gui/backend/Headless.h"
#include "platform/mfc/CDC.h"
#include "widgets/tests/PumpSupport.h"

namespace {

// Checks the control base in two ways: as a plain object that reads and writes script text, and as
// a child window that is laid out and painted. ParamScriptProbe makes the protected fields
// readable, so the text tests compare a whole ParamScriptFields snapshot at once. The window tests
// start with Make, which creates and sizes the control under a recording parent, and then read
// rectangles, notices or pixels. Some setters lay out later, so those tests pump messages before
// they look.
constexpr COLORREF kParamScriptPanel = RGB(212, 208, 200);

// Text is drawn smoothed: its ink is the dark pixels.
bool ParamScriptInk(COLORREF c) { return GetRValue(c) + GetGValue(c) + GetBValue(c) < 300; }

// Opens the base's fields and rectangles to the tests and counts relayouts.
class ParamScriptProbe : public ParamControlBase {
 public:
  using ParamControlBase::ParamControlBase;
  using ParamControlBase::_NotifyDataChanged;
  using ParamControlBase::m_anchorTop;
  using ParamControlBase::m_borderFlags;
  using ParamControlBase::m_boxFlags;
  using ParamControlBase::m_promptWidth;
  using ParamControlBase::m_rcContent;
  using ParamControlBase::m_rcFrame;
  using ParamControlBase::m_rcPrompt;
  using ParamControlBase::m_rcTitle;
  using ParamControlBase::m_showTitle;
  using ParamControlBase::m_value;
  using ParamControlBase::m_varName;
  // Counts calls to the layout hook, which tells a relayout done at once from one put off or left
  // out.
  int relayouts = 0;

 protected:
  // Doesn't call the base version, and the rectangles still follow the window's size, so the base
  // must set them outside this hook.
  void _Relayout() override { ++relayouts; }
};

// The tests fill this with braces, by position, so the order of the members must match the rows of
// expected fields.
struct ParamScriptFields {
  CString title;
  CString prompt;
  bool showTitle;
  int promptWidth;
  int boxFlags;
  int borderFlags;
  bool anchorTop;
  CString varName;
  CString value;
};

// A copy taken at one moment: later changes to the control don't reach it.
ParamScriptFields ParamScriptFieldsOf(const ParamScriptProbe& c) {
  return {c.GetTitle(), c.GetPromptText(), c.m_showTitle, c.m_promptWidth, c.m_boxFlags,
          c.m_borderFlags, c.m_anchorTop, c.m_varName, c.m_value};
}

// The trace names the case in each failure, since the same nine checks serve several tests.
void ExpectParamScriptFields(const ParamScriptFields& got, const ParamScriptFields& want, const char* trace) {
  SCOPED_TRACE(trace);
  EXPECT_EQ(got.title, want.title);
  EXPECT_EQ(got.prompt, want.prompt);
  EXPECT_EQ(got.showTitle, want.showTitle);
  EXPECT_EQ(got.promptWidth, want.promptWidth);
  EXPECT_EQ(got.boxFlags, want.boxFlags);
  EXPECT_EQ(got.borderFlags, want.borderFlags);
  EXPECT_EQ(got.anchorTop, want.anchorTop);
  EXPECT_EQ(got.varName, want.varName);
  EXPECT_EQ(got.value, want.value);
}

// Reading is forgiving: unknown keys are skipped and a missing key keeps its default. Numbers are
// read from their leading digits after spaces, so " 12x" gives 12 and "abc" gives 0. ANCHORTOP=01
// is true because the number is compared with 1, not the text.
TEST(ParamScriptTest, LinesReadIntoTheCommonFields) {
  const struct {
    const char* name;
    const char16_t* line;
    // Reading doesn't adjust the flags. BOXFLAGS=31 with ANCHORTOP=1 stays 31, whereas the setter
    // SetAnchorTop(true) would take the top line's bit away.
    ParamScriptFields want;
  } cases[] = {
      {"no keys: the defaults, no variable name", u"0|", {u"", u"", true, 60, 15, 15, false, u"", u""}},
      {"every key",
       u"0|TITLE=周期|PROMPT=近&N天内|SHOWTITLE=1|PROMPTWIDTH=80|BOXFLAGS=13|BORDERFLAGS=5|ANCHORTOP=1|VARNAME=n|"
       u"VALUE=20",
       {u"周期", u"近&N天内", true, 80, 13, 5, true, u"n", u"20"}},
      {"order does not matter", u"0|VALUE=7|PROMPT=p|TITLE=t", {u"t", u"p", true, 60, 15, 15, false, u"", u"7"}},
      {"an empty value is an empty text", u"0|TITLE=|PROMPT=x", {u"", u"x", true, 60, 15, 15, false, u"", u""}},
      {"a bar ends a value, the rest is an unknown key", u"0|TITLE=a|b|PROMPT=c",
       {u"a", u"c", true, 60, 15, 15, false, u"", u""}},
      {"a carriage return stays in the line's last value", u"0|TITLE=标题|VALUE=5\r",
       {u"标题", u"", true, 60, 15, 15, false, u"", u"5\r"}},
      {"the first of a repeated key wins", u"0|VALUE=1|TITLE=t|VALUE=2",
       {u"t", u"", true, 60, 15, 15, false, u"", u"1"}},
      {"keys are case-sensitive", u"0|title=t|Value=3", {u"", u"", true, 60, 15, 15, false, u"", u""}},
      {"a longer key is not the key", u"0|SUBTITLE=s|XVALUE=9", {u"", u"", true, 60, 15, 15, false, u"", u""}},
      {"non-numbers read 0, numbers their leading digits", u"0|PROMPTWIDTH=abc|BOXFLAGS= 12x|BORDERFLAGS=-3",
       {u"", u"", true, 0, 12, -3, false, u"", u""}},
      {"only 1 is true", u"0|SHOWTITLE=2|ANCHORTOP=01", {u"", u"", false, 60, 15, 15, true, u"", u""}},
      {"a false show title", u"0|SHOWTITLE=0|ANCHORTOP=0", {u"", u"", false, 60, 15, 15, false, u"", u""}},
      {"flags are taken as they stand; anchor top keeps the top line", u"0|BOXFLAGS=31|ANCHORTOP=1",
       {u"", u"", true, 60, 31, 15, true, u"", u""}},
  };
  for (const auto& c : cases) {
    const ParamScriptProbe control{CString(c.line)};
    ExpectParamScriptFields(ParamScriptFieldsOf(control), c.want, c.name);
    EXPECT_EQ(control.GetId(), 0) << c.name;
  }
}

// What counts is the bar, not the number: "abc|" is found with id 0, while "101" without a bar is
// not found.
TEST(ParamScriptTest, TheTypeIdIsTheNumberBeforeTheFirstBar) {
  const struct {
    const char16_t* line;
    bool found;
    int32_t id;
  } cases[] = {
      {u"101|TITLE=x", true, 101}, {u" -3|", true, -3},  {u"302x|ITEMS=a,", true, 302},
      {u"abc|TITLE=x", true, 0},   {u"|TITLE=x", true, 0}, {u"101", false, 77},
      {u"", false, 77},
  };
  for (const auto& c : cases) {
    // A start value that no row expects from a found id, so an id left alone on failure can be
    // told from one that was read.
    int32_t id = 77;
    EXPECT_EQ(ParamControlBase::ParseTypeId(c.line, id), c.found) << testing::PrintToString(std::u16string(c.line));
    EXPECT_EQ(id, c.id) << testing::PrintToString(std::u16string(c.line));
  }
}

// An item counts when a comma ends it, so "甲,乙" gives one item. An empty item stops the reading:
// "a,,b," gives just a.
TEST(ParamScriptTest, ListsAreCommaTerminated) {
  const struct {
    const char16_t* line;
    std::vector<CString> items;
  } cases[] = {
      {u"302|ITEMS=日,周,月,季,年,", {u"日", u"周", u"月", u"季", u"年"}},
      {u"302|ITEMS=甲,乙", {u"甲"}},  // the last item lacks its comma
      {u"302|ITEMS=a,,b,", {u"a"}},    // an empty item ends the list
      {u"302|ITEMS=,a,", {}},
      {u"302|ITEMS=", {}},
      {u"202|USING=1,5,9,|ITEMS=x,", {u"1", u"5", u"9"}},
  };
  for (const auto& c : cases) {
    // The row with USING also holds an ITEMS list, which shows that reading stops at the bar and
    // doesn't run on into the next key.
    const CString key = CString(c.line).Find(u"USING") >= 0 ? u"USING" : u"ITEMS";
    CStringArray items;
    // An old item that must be gone afterwards: a key that is found replaces the array, even when
    // its list is empty.
    items.Add(u"old");
    ASSERT_TRUE(ParamControlBase::ParseList(c.line, key, items));
    std::vector<CString> got;
    for (int i = 0; i < items.GetSize(); ++i) got.push_back(items[i]);
    EXPECT_EQ(got, c.items) << testing::PrintToString(std::u16string(c.line));
  }
  CStringArray kept;
  kept.Add(u"old");
  // A key that isn't there returns false and leaves the caller's array as it was, so defaults can
  // be put in before the call.
  EXPECT_FALSE(ParamControlBase::ParseList(u"302|ROWCOUNT=1", u"ITEMS", kept));
  ASSERT_EQ(kept.GetSize(), 1);
  // JoinList puts a comma behind the last item too, which ParseList needs to count it.
  EXPECT_EQ(ParamControlBase::JoinList(kept), u"old,");
  int32_t number = 5;
  EXPECT_FALSE(ParamControlBase::ParseInt(u"0|A=1", u"B", number));
  // As with lists, a missing key keeps the caller's number, here 5.
  EXPECT_EQ(number, 5);
}

TEST(ParamScriptTest, LinesAreWrittenWithTheCommonKeysInOrder) {
  ParamScriptProbe plain;
  // Must be gone from the result, since ToScriptString replaces the text.
  CString line = u"old text";
  plain.ToScriptString(line, false);
  EXPECT_EQ(line, u"0|TITLE=|PROMPT=|SHOWTITLE=1|PROMPTWIDTH=60|BOXFLAGS=15|BORDERFLAGS=15|ANCHORTOP=0");

  // Read back: the same fields except the variable name.
  const ParamScriptProbe reread{line};
  ParamScriptFields want = ParamScriptFieldsOf(plain);
  // VARNAME is not among the written keys. A default-built control has the name VAR, but one read
  // from a line without the key has an empty name.
  want.varName = u"";
  ExpectParamScriptFields(ParamScriptFieldsOf(reread), want, "read back");
  // An empty value still gives the name and the equals sign.
  EXPECT_EQ(plain.GetValueString(true), u"|VAR=");

  ParamScriptProbe set{CString(u"0|VARNAME=N|VALUE=12|BOXFLAGS=31")};
  set.SetTitle(u"a|b", false);
  set.SetPromptText(u"近&N天内");
  // Takes the top line's bit, 2, out of the box flags, which turns the 31 read above into the 29
  // written below.
  set.SetAnchorTop(true);
  set.ToScriptString(line, true);
  // The bar is written as it stands: a reader cuts the title there.
  EXPECT_EQ(line, u"0|TITLE=a|b|PROMPT=近&N天内|SHOWTITLE=0|PROMPTWIDTH=60|BOXFLAGS=29|BORDERFLAGS=15|ANCHORTOP=1|"
                  u"VALUE=12");
  EXPECT_EQ(set.GetValueString(false), u"12");
  // The pair starts with a bar, so pairs from several controls can be strung together and handed
  // to ModifyByScript.
  EXPECT_EQ(set.GetValueString(true), u"|N=12");
  EXPECT_EQ(ParamScriptProbe(line).GetTitle(), u"a");
}

TEST(ParamScriptTest, TheDesignerScriptEditsTheCommonProperties) {
  // One line per property, with a %s at the end of each for its value. The flag editors list
  // 左,上,右,下 for the bits 1, 2, 4 and 8, so a value of 13 checks left, right and bottom.
  const CString lines =
      u"101|TITLE=基本信息|PROMPT=标题文字|SHOWTITLE=1|PROMPTWIDTH=50|BOXFLAGS=7|BORDERFLAGS=7|ANCHORTOP=0|"
      u"VARNAME=TITLE%s\n"
      u"302|TITLE=|PROMPT=显示标题|SHOWTITLE=0|PROMPTWIDTH=50|BOXFLAGS=5|BORDERFLAGS=5|ANCHORTOP=1|ROWCOUNT=1|"
      u"VARNAME=SHOWTITLE|ITEMS=显示,%s\n"
      u"101|TITLE=|PROMPT=提示文字|SHOWTITLE=0|PROMPTWIDTH=50|BOXFLAGS=5|BORDERFLAGS=5|ANCHORTOP=1|VARNAME=PROMPT%s\n"
      u"103|TITLE=|PROMPT=提示宽度|SHOWTITLE=0|PROMPTWIDTH=50|BOXFLAGS=5|BORDERFLAGS=5|ANCHORTOP=1|"
      u"VARNAME=PROMPTWIDTH|UNITTEXT=|UNITWIDTH=0|LOWER=0|UPPER=640%s\n"
      u"302|TITLE=|PROMPT=边线标记|SHOWTITLE=0|PROMPTWIDTH=50|BOXFLAGS=5|BORDERFLAGS=5|ANCHORTOP=1|"
      u"VARNAME=BOXFLAGS|ROWCOUNT=1|ITEMS=左,上,右,下,%s\n"
      u"302|TITLE=|PROMPT=边距标记|SHOWTITLE=0|PROMPTWIDTH=50|BOXFLAGS=5|BORDERFLAGS=5|ANCHORTOP=1|"
      u"VARNAME=BORDERFLAGS|ROWCOUNT=1|ITEMS=左,上,右,下,%s\n"
      u"302|TITLE=|PROMPT=控件行距|SHOWTITLE=0|PROMPTWIDTH=50|BOXFLAGS=13|BORDERFLAGS=13|ANCHORTOP=1|"
      u"VARNAME=ANCHORTOP|ROWCOUNT=1|ITEMS=保留,%s";
  // An empty text put in for each %s gives the script as it is without values.
  const CString none;
  ParamScriptProbe control{CString(u"0|TITLE=周期|PROMPT=天数|SHOWTITLE=0|PROMPTWIDTH=72|BOXFLAGS=13|BORDERFLAGS=6|"
                                   u"ANCHORTOP=1")};
  // The first editor line follows the caller's text directly, with no line break between them.
  CString script = u"前文";
  control.ToGenerateScript(script, false);
  EXPECT_EQ(script, u"前文" + FormatString(lines, none, none, none, none, none, none, none));
  script.Empty();
  control.ToGenerateScript(script, true);
  // The values are in the order of the editor lines, not that of the control's own line: SHOWTITLE
  // comes before PROMPT.
  EXPECT_EQ(script, FormatString(lines, CString(u"|VALUE=周期"), CString(u"|VALUE=0"), CString(u"|VALUE=天数"),
                                 CString(u"|VALUE=72"), CString(u"|VALUE=13"), CString(u"|VALUE=6"),
                                 CString(u"|VALUE=1")));
}

TEST(ParamScriptTest, ModifyByScriptAppliesThePresentKeysOnly) {
  ParamScriptProbe control{CString(u"0|TITLE=旧|PROMPT=提示|VARNAME=OLD|VALUE=1")};
  // The variable name stays OLD although the pairs give NEW, while the value is taken over. TITLE
  // and PROMPT are not in the pairs and keep their texts.
  control.ModifyByScript(u"|BOXFLAGS=31|VALUE=2|VARNAME=NEW|SHOWTITLE=0", false);
  ExpectParamScriptFields(ParamScriptFieldsOf(control), {u"旧", u"提示", false, 60, 31, 15, false, u"OLD", u"2"},
                          "designer pairs");
  // With false the caller puts the layout off; the call with true below makes the count 1.
  EXPECT_EQ(control.relayouts, 0);
  CString line;
  control.ToScriptString(line, false);
  EXPECT_NE(line.Find(u"|BOXFLAGS=31|"), -1) << "a script's 31 is kept and written back";
  control.ModifyByScript(u"0|TITLE=新", true);
  EXPECT_EQ(control.GetTitle(), u"新");
  EXPECT_EQ(control.relayouts, 1);

  // The setters keep just the four side bits, so 31 and -1 both become 15. A script's 31 is not
  // cut down like this.
  control.SetBoxFlags(31);
  control.SetBorderFlags(-1);
  EXPECT_EQ(control.m_boxFlags, 15);
  EXPECT_EQ(control.m_borderFlags, 15);
  control.SetAnchorTop(true);
  // 15 less the top line's 2.
  EXPECT_EQ(control.m_boxFlags, 13);
  control.SetAnchorTop(false);
  EXPECT_EQ(control.m_boxFlags, 13) << "the top line does not come back";
  // The setter turns the name into capitals; a name read from a line keeps its case.
  control.SetVarName(u"days");
  EXPECT_EQ(control.m_varName, u"DAYS");
}

TEST(ParamScriptTest, ResetStyleSetsTheCommonPropertiesByPosition) {
  ParamScriptProbe control;
  CStringArray style;
  // By position: title, prompt, show title, prompt width, box flags and border flags. The border
  // flags stay 31, so this way of setting them doesn't cut them to four bits either.
  for (const char16_t* item : {u"标题", u"提示", u"0", u"40", u"5", u"31"}) style.Add(item);
  control.ResetStyle(style);
  ExpectParamScriptFields(ParamScriptFieldsOf(control), {u"标题", u"提示", false, 40, 5, 31, false, u"VAR", u""},
                          "six items");
  // The seventh item is the anchor flag, and an eighth has no meaning.
  style.Add(u"1");
  style.Add(u"ignored");
  control.ResetStyle(style);
  EXPECT_TRUE(control.IsAnchorTop());
  style.RemoveAll();
  // A shorter list changes the properties it reaches and leaves the others, so the anchor flag
  // from the call before is still set.
  style.Add(u"只有标题");
  control.ResetStyle(style);
  ExpectParamScriptFields(ParamScriptFieldsOf(control), {u"只有标题", u"提示", false, 40, 5, 31, true, u"VAR", u""},
                          "one item");
}

// The width is two lines of 1, the prompt width and 8 for each side margin: 2 + 60 + 16 = 78. The
// height without a title is 2 + 21 + 16 = 39. A title puts the row 16 down, plus 1 if there is a
// top margin, so 17 + 21 + 8 + 1 = 47. The gap between prompt and content is not counted.
TEST(ParamScriptTest, FitSizesFollowTheMarginsAndTheTitleRow) {
  const struct {
    const char16_t* line;
    int width, height;
  } cases[] = {
      {u"0|", 78, 39},                                    // all margins, no title
      {u"0|TITLE=t", 78, 47},                             // a title row
      {u"0|TITLE=t|BORDERFLAGS=8", 62, 46},               // title without the top margin: 38 + 8
      {u"0|TITLE=t|BORDERFLAGS=0|PROMPTWIDTH=0", 2, 38},  // no margins at all
      {u"0|TITLE=t|ANCHORTOP=1", 78, 39},                 // joined: no title row
      {u"0|TITLE=t|SHOWTITLE=0|BORDERFLAGS=5", 78, 23},
      {u"0|BORDERFLAGS=1|PROMPTWIDTH=100", 110, 23},
  };
  for (const auto& c : cases) {
    const CSize size = ParamScriptProbe(CString(c.line)).GetFitSize();
    EXPECT_EQ(size.cx, c.width) << testing::PrintToString(std::u16string(c.line));
    EXPECT_EQ(size.cy, c.height) << testing::PrintToString(std::u16string(c.line));
  }
}

class ParamScriptWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    parent.CreateEx(0, nullptr, u"参数", WS_POPUP | WS_VISIBLE, 0, 0, 400, 200, nullptr, nullptr);
  }
  void TearDown() override {
    // The control goes before its parent window is destroyed, and the pump at the end takes
    // leftover messages out of the queue, so they don't reach the next test.
    control.reset();
    parent.DestroyWindow();
    pumptest::Pump();
  }
  // May be called again in one test: the assignment destroys the earlier control before the new
  // one is created with the same id.
  ParamScriptProbe& Make(const CString& line, int width, int height) {
    control = std::make_unique<ParamScriptProbe>(line);
    // Created with an empty rectangle, so the real layout comes with the MoveWindow below.
    control->Create(nullptr, u"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(), &parent, 4097);
    control->MoveWindow(0, 0, width, height);
    return *control;
  }
  Image Pixels() {
    // Runs layouts that are still waiting before the repaint. UpdateWindow then paints at once, so
    // the capture shows the present state.
    pumptest::Pump();
    control->Invalidate();
    control->UpdateWindow();
    return CaptureClient(control->m_hWnd);
  }

  // Declared before the control, so that the control is destroyed first here as well.
  ParamChangeRecorder parent;
  std::unique_ptr<ParamScriptProbe> control;
};

// At 90 wide the title is dropped and the layout is that of a control without one, so the prompt
// moves up from 17 to 9.
TEST_F(ParamScriptWindowTest, TheTitleRowNeedsNinetyOnePixels) {
  ParamScriptProbe& c = Make(u"0|TITLE=周期|PROMPTWIDTH=60", 90, 47);
  EXPECT_TRUE(c.m_rcTitle.IsRectEmpty());
  EXPECT_EQ(c.m_rcFrame, CRect(0, 0, 90, 47));
  EXPECT_EQ(c.m_rcPrompt, CRect(9, 9, 69, 30));
  EXPECT_EQ(c.m_rcContent, CRect(77, 9, 81, 38));
  // Creating the control with an empty rectangle has not counted; the one call comes from the move
  // to its real size.
  EXPECT_EQ(c.relayouts, 1);

  c.MoveWindow(0, 0, 91, 47);
  EXPECT_EQ(c.m_rcTitle, CRect(0, 0, 91, 14));
  // The frame starts at 7, half the title's 14, so the top line runs through the middle of the
  // title text.
  EXPECT_EQ(c.m_rcFrame, CRect(0, 7, 91, 47));
  // The content starts 16 below the top, then the top margin less 7.
  EXPECT_EQ(c.m_rcPrompt, CRect(9, 17, 69, 38));
  EXPECT_EQ(c.m_rcContent, CRect(77, 17, 82, 38));
}

// The prompt would end at 201 but is cut to the inner edge at 99. The content then starts at that
// same edge with no width, rather than with a left side beyond its right.
TEST_F(ParamScriptWindowTest, NarrowContentStopsAtItsRightEdge) {
  ParamScriptProbe& c = Make(u"0|BORDERFLAGS=0|PROMPTWIDTH=200", 100, 30);
  EXPECT_EQ(c.m_rcPrompt, CRect(1, 1, 99, 22));
  EXPECT_EQ(c.m_rcContent, CRect(99, 1, 99, 29));
  c.SetTitle(u"标题", true);  // relayout at once
  EXPECT_EQ(c.m_rcTitle, CRect(0, 0, 100, 14));
  c.SetPromptWidth(0);  // relayout later
  // Still the old width: SetPromptWidth has not laid out yet, and the pump below lets it happen.
  EXPECT_EQ(c.m_rcPrompt.Width(), 98);
  pumptest::Pump();
  EXPECT_EQ(c.m_rcPrompt, CRect(1, 16, 1, 37));
  // This gap of 8 doesn't depend on the border flags, which are 0 here: 1 + 8 = 9.
  EXPECT_EQ(c.m_rcContent.left, 9) << "one horizontal margin past an empty prompt";
}

TEST_F(ParamScriptWindowTest, ChangesAreToldToTheParent) {
  ParamScriptProbe detached;
  detached._NotifyDataChanged();  // no window: nothing to tell
  ParamScriptProbe& c = Make(u"0|", 200, 40);
  c._NotifyDataChanged();
  ASSERT_EQ(parent.changes.size(), 1u);
  EXPECT_EQ(parent.changes[0].first, 2u);
  // The notice carries the sender's window handle, so a parent with several controls can tell them
  // apart.
  EXPECT_EQ(parent.changes[0].second, reinterpret_cast<LPARAM>(c.m_hWnd));
  // A nonzero answer tells the system that the background is dealt with, so it is not erased
  // before painting.
  EXPECT_EQ(c.SendMessage(WM_ERASEBKGND), 1);
}

// With a window of 200 by 60 the lines lie on the last pixels, 199 and 59, while the top line is
// at 7 because of the title.
TEST_F(ParamScriptWindowTest, FrameLinesAndTheTitleBandArePainted) {
  Make(u"0|TITLE=周期|BOXFLAGS=15", 200, 60);
  const Image image = Pixels();
  EXPECT_EQ(image.At(0, 30), RGB(85, 85, 85)) << "left";
  EXPECT_EQ(image.At(199, 30), RGB(85, 85, 85)) << "right";
  EXPECT_EQ(image.At(100, 59), RGB(85, 85, 85)) << "bottom";
  EXPECT_EQ(image.At(4, 7), RGB(85, 85, 0)) << "top, left of the band";
  EXPECT_EQ(image.At(190, 7), RGB(85, 85, 0)) << "top, right of the band";
  EXPECT_EQ(image.At(9, 7), kParamScriptPanel) << "the band breaks the top line";
  EXPECT_EQ(image.At(100, 30), kParamScriptPanel);
  EXPECT_EQ(image.At(100, 3), kParamScriptPanel) << "above the frame";
  // Smoothed letters differ in their exact pixels, so the test asks for some dark ones in the band
  // and not for a certain picture.
  int titleInk = 0;
  for (int y = 0; y < 14; ++y)
    for (int x = 13; x < 60; ++x) titleInk += ParamScriptInk(image.At(x, y));
  EXPECT_GT(titleInk, 0) << "the title is drawn in the band";

  // 8 is the bottom line's bit, so the left and top lines must go and the bottom line stay.
  control->SetBoxFlags(8);
  const Image bottomOnly = Pixels();
  EXPECT_EQ(bottomOnly.At(0, 30), kParamScriptPanel);
  EXPECT_EQ(bottomOnly.At(190, 7), kParamScriptPanel);
  EXPECT_EQ(bottomOnly.At(100, 59), RGB(85, 85, 85));
}

// The prefix mark is not drawn and underlines the character behind it:
// "近&N天内" differs from "近N天内" only by a line under the N.
TEST_F(ParamScriptWindowTest, ThePromptUnderlinesTheCharacterBehindItsPrefix) {
  // Builds a new control for each prompt, with the same size and no frame lines, so that the two
  // images differ by the prompt alone.
  const auto promptImage = [this](const CString& prompt) {
    ParamScriptProbe& c = Make(u"0|BOXFLAGS=0|PROMPTWIDTH=120", 200, 40);
    c.SetPromptText(prompt);
    return Pixels();
  };
  const Image marked = promptImage(u"近&N天内");
  const Image plain = promptImage(u"近N天内");
  // Smoothing may spread the line over two rows: look for a run of pixels
  // that only the marked prompt paints.
  int longestExtraRun = 0;
  for (int y = 0; y < marked.height; ++y) {
    // Starts again at 0 in each row, so pixels from two rows are not added up to one run.
    int run = 0;
    for (int x = 0; x < marked.width; ++x) {
      // A pixel counts if the marked prompt painted it and the plain one left the panel colour;
      // the first that doesn't ends the run. Four in a row are more than stray smoothing, but fit
      // under one letter.
      run = marked.At(x, y) != kParamScriptPanel && plain.At(x, y) == kParamScriptPanel ? run + 1 : 0;
      longestExtraRun = std::max(longestExtraRun, run);
    }
  }
  EXPECT_GE(longestExtraRun, 4) << "an underline only the marked prompt has";
  // Guards the check above: if the plain prompt drew nothing, the letters of the marked one would
  // themselves pass as extra pixels.
  int inkOfPlain = 0;
  for (const COLORREF pixel : plain.pixels) inkOfPlain += ParamScriptInk(pixel);
  EXPECT_GT(inkOfPlain, 0) << "the prompt is drawn";
}

}  // namespace
