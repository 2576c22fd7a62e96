// The edit parameter controls: the script lines they write and the designer
// lines they describe themselves with, compared with the texts the designer
// and the stored pages rely on; their keys read back; and, on the headless
// backend, their edit boxes, unit labels, spin button and magnitude list
// with the change notices their parent gets.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "parampanel/param/ParamEditDouble.h"
#include "parampanel/param/ParamEditDoubleSelRatio.h"
#include "parampanel/param/ParamEditIntegerWithUpDown.h"
#include "parampanel/tests/ParamControlHost.h"
#include "platform/base/TextConvert.h"
#include "platform/gui/Input.h"
#include "platform/gui/backend/Headless.h"

namespace {

std::string EditCtlUtf8(const CString& text) { return ToUtf8(text.View()); }

// The text a control writes of itself, with or without its value.
CString EditCtlScript(const ParamControlBase& control, bool withValue) {
  // The old text must vanish from the result: ToScriptString replaces its argument, whereas
  // ToGenerateScript appends to it.
  CString out = u"stale";
  control.ToScriptString(out, withValue);
  return out;
}

TEST(ParamEditControlsScript, LinesWrittenBackCarryTheClassKeysAfterTheValue) {
  // Key order is part of what is compared: type id, the common keys up to ANCHORTOP, then VALUE,
  // then the class's own keys. The magnitude edit alone puts VALUE last. A spin edit built from a
  // script writes only the limits that script gave, while a default one writes 0 and 1024. Without
  // a window CURRATIO=7 is written back as it came, though the list has no such entry.
  const struct {
    const char* name;
    std::function<std::unique_ptr<ParamControlBase>()> make;
    bool withValue;
    const char16_t* expected;
  } cases[] = {
      {"default text edit", [] { return std::make_unique<ParamEditString>(); }, true,
       u"101|TITLE=|PROMPT=|SHOWTITLE=1|PROMPTWIDTH=60|BOXFLAGS=15|BORDERFLAGS=15|ANCHORTOP=0|VALUE=|EDITWIDTH=120"},
      {"text edit without value",
       [] { return std::make_unique<ParamEditString>(u"101|TITLE=名称|VALUE=abc|EDITWIDTH=80"); }, false,
       u"101|TITLE=名称|PROMPT=|SHOWTITLE=1|PROMPTWIDTH=60|BOXFLAGS=15|BORDERFLAGS=15|ANCHORTOP=0|EDITWIDTH=80"},
      {"integer: the value between ANCHORTOP and EDITWIDTH",
       [] { return std::make_unique<ParamEditInteger>(u"102|TITLE=周期|VALUE=5|UNITTEXT=天|UNITWIDTH=20"); }, true,
       u"102|TITLE=周期|PROMPT=|SHOWTITLE=1|PROMPTWIDTH=60|BOXFLAGS=15|BORDERFLAGS=15|ANCHORTOP=0|VALUE=5"
       u"|EDITWIDTH=120|UNITTEXT=天|UNITWIDTH=20"},
      {"integer without a value reads 0", [] { return std::make_unique<ParamEditInteger>(u"102|TITLE=周期"); }, true,
       u"102|TITLE=周期|PROMPT=|SHOWTITLE=1|PROMPTWIDTH=60|BOXFLAGS=15|BORDERFLAGS=15|ANCHORTOP=0|VALUE=0"
       u"|EDITWIDTH=120|UNITTEXT=|UNITWIDTH=0"},
      {"spin edit without limits writes none",
       [] { return std::make_unique<ParamEditIntegerWithUpDown>(u"103|PROMPT=天数|VALUE=5"); }, true,
       u"103|TITLE=|PROMPT=天数|SHOWTITLE=1|PROMPTWIDTH=60|BOXFLAGS=15|BORDERFLAGS=15|ANCHORTOP=0|VALUE=5"
       u"|EDITWIDTH=120|UNITTEXT=|UNITWIDTH=0"},
      {"spin edit with one limit",
       [] { return std::make_unique<ParamEditIntegerWithUpDown>(u"103|VALUE=5|UPPER=30"); }, false,
       u"103|TITLE=|PROMPT=|SHOWTITLE=1|PROMPTWIDTH=60|BOXFLAGS=15|BORDERFLAGS=15|ANCHORTOP=0"
       u"|EDITWIDTH=120|UNITTEXT=|UNITWIDTH=0|UPPER=30"},
      {"default spin edit: 0 to 1024", [] { return std::make_unique<ParamEditIntegerWithUpDown>(); }, false,
       u"103|TITLE=|PROMPT=|SHOWTITLE=1|PROMPTWIDTH=60|BOXFLAGS=15|BORDERFLAGS=15|ANCHORTOP=0"
       u"|EDITWIDTH=120|UNITTEXT=|UNITWIDTH=0|LOWER=0|UPPER=1024"},
      {"decimal: free decimals keep the point",
       [] { return std::make_unique<ParamEditDouble>(u"104|VALUE=3|UNITTEXT=%|UNITWIDTH=16"); }, true,
       u"104|TITLE=|PROMPT=|SHOWTITLE=1|PROMPTWIDTH=60|BOXFLAGS=15|BORDERFLAGS=15|ANCHORTOP=0|VALUE=3."
       u"|EDITWIDTH=120|UNITTEXT=%|UNITWIDTH=16|RATIO=1.000000"},
      {"decimal: a tiny ratio counts as 1",
       [] { return std::make_unique<ParamEditDouble>(u"104|VALUE=0.25|RATIO=0.000001"); }, true,
       u"104|TITLE=|PROMPT=|SHOWTITLE=1|PROMPTWIDTH=60|BOXFLAGS=15|BORDERFLAGS=15|ANCHORTOP=0|VALUE=0.25"
       u"|EDITWIDTH=120|UNITTEXT=|UNITWIDTH=0|RATIO=1.000000"},
      {"magnitude edit: the value last, as %f",
       [] { return std::make_unique<ParamEditDoubleSelRatio>(u"105|TITLE=规模|VALUE=25000|UNITTEXT=元|CURRATIO=2"); },
       true,
       u"105|TITLE=规模|PROMPT=|SHOWTITLE=1|PROMPTWIDTH=60|BOXFLAGS=15|BORDERFLAGS=15|ANCHORTOP=0"
       u"|EDITWIDTH=120|UNITTEXT=元|CURRATIO=2|VALUE=25000.000000"},
      {"magnitude edit without value",
       [] { return std::make_unique<ParamEditDoubleSelRatio>(u"105|VALUE=25000|CURRATIO=7"); }, false,
       u"105|TITLE=|PROMPT=|SHOWTITLE=1|PROMPTWIDTH=60|BOXFLAGS=15|BORDERFLAGS=15|ANCHORTOP=0"
       u"|EDITWIDTH=120|UNITTEXT=|CURRATIO=7"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The control made here is a temporary that lives to the end of the whole expression, long
    // enough for its line to be written and compared.
    EXPECT_EQ(EditCtlUtf8(EditCtlScript(*c.make(), c.withValue)), EditCtlUtf8(c.expected));
  }
}

TEST(ParamEditControlsScript, DesignerLinesFollowTheCommonOnes) {
  // Each designer line starts with a line feed, so it can be appended to earlier ones, and
  // describes the editor for one property. VARNAME names the key that editor sets, and with values
  // on, "|VALUE=" is added at the end of the line.
  const CString editWidth =
      u"\n103|TITLE=编辑控件|PROMPT=控件宽度|SHOWTITLE=1|PROMPTWIDTH=50|BOXFLAGS=15|BORDERFLAGS=15|ANCHORTOP=0"
      u"|VARNAME=EDITWIDTH|EDITWIDTH=60|UNITTEXT=像素|UNITWIDTH=40|LOWER=0|UPPER=640";
  // This line and the unit width line form a pair: flags 7 (1 + 2 + 4) leave out the bottom edge,
  // and 13 (1 + 4 + 8) leave out the top one, so no border runs between them. The limits below are
  // paired in the same way.
  const CString unitText =
      u"\n101|TITLE=显示单位|PROMPT=单位标题|SHOWTITLE=1|PROMPTWIDTH=50|BOXFLAGS=7|BORDERFLAGS=7|ANCHORTOP=0"
      u"|VARNAME=UNITTEXT";
  const CString unitWidth =
      u"\n103|TITLE=|PROMPT=单位宽度|SHOWTITLE=0|PROMPTWIDTH=50|BOXFLAGS=13|BORDERFLAGS=13|ANCHORTOP=1"
      u"|VARNAME=UNITWIDTH|EDITWIDTH=80|UNITTEXT=像素|UNITWIDTH=40|LOWER=0|UPPER=640";
  const CString lower =
      u"\n103|TITLE=变化范围|PROMPT=最小值|SHOWTITLE=1|PROMPTWIDTH=50|BOXFLAGS=7|BORDERFLAGS=7|ANCHORTOP=0"
      u"|VARNAME=LOWER|EDITWIDTH=100|UNITTEXT=|UNITWIDTH=0|LOWER=0|UPPER=640";
  const CString upper =
      u"\n103|TITLE=|PROMPT=最大值|SHOWTITLE=0|PROMPTWIDTH=50|BOXFLAGS=13|BORDERFLAGS=13|ANCHORTOP=1"
      u"|VARNAME=UPPER|EDITWIDTH=100|UNITTEXT=|UNITWIDTH=0|LOWER=0|UPPER=640";
  const CString ratio =
      u"\n104|TITLE=数量级|PROMPT=输入比率|SHOWTITLE=1|PROMPTWIDTH=50|BOXFLAGS=15|BORDERFLAGS=15|ANCHORTOP=0"
      u"|VARNAME=RATIO";
  // One line serves all five classes, each taking only the keys it knows: LOWER and UPPER matter
  // to the spin edit, RATIO to the decimal one. The leading 0 is no type id of theirs and does not
  // stop the keys from being read.
  const CString line = u"0|TITLE=参数|UNITTEXT=天|UNITWIDTH=20|EDITWIDTH=90|LOWER=-3|UPPER=30|RATIO=2.5";
  const struct {
    const char* name;
    std::unique_ptr<ParamControlBase> control;
    CString bare;
    CString valued;
  } cases[] = {
      {"text", std::make_unique<ParamEditString>(line), editWidth, editWidth + u"|VALUE=90"},
      {"integer", std::make_unique<ParamEditInteger>(line), editWidth + unitText + unitWidth,
       editWidth + u"|VALUE=90" + unitText + u"|VALUE=天" + unitWidth + u"|VALUE=20"},
      {"spin", std::make_unique<ParamEditIntegerWithUpDown>(line), editWidth + unitText + unitWidth + lower + upper,
       editWidth + u"|VALUE=90" + unitText + u"|VALUE=天" + unitWidth + u"|VALUE=20" + lower + u"|VALUE=-3" + upper +
           u"|VALUE=30"},
      {"decimal", std::make_unique<ParamEditDouble>(line), editWidth + unitText + unitWidth + ratio,
       editWidth + u"|VALUE=90" + unitText + u"|VALUE=天" + unitWidth + u"|VALUE=20" + ratio + u"|VALUE=2.5"},
      {"magnitude: the text edit's", std::make_unique<ParamEditDoubleSelRatio>(line), editWidth,
       editWidth + u"|VALUE=90"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const bool withValue : {false, true}) {
      CString common = u"前文";
      // The qualified call bypasses the override and gives the common lines alone, so the
      // expectation is the earlier text, then the common lines, then the class's own. Starting
      // from non-empty text shows that both calls append.
      c.control->ParamControlBase::ToGenerateScript(common, withValue);
      CString generated = u"前文";
      c.control->ToGenerateScript(generated, withValue);
      EXPECT_EQ(EditCtlUtf8(generated), EditCtlUtf8(common + (withValue ? c.valued : c.bare)));
    }
  }
}

TEST(ParamEditControlsScript, NamesIdsAndFitSizes) {
  // Base fit size with every border bit and no title: 60 + 2 + 16 by 39.
  const struct {
    const char* name;
    std::unique_ptr<ParamControlBase> control;
    int id;
    const char16_t* controlName;
    // Width is the base 78 plus EDITWIDTH: 78 + 100 = 178. A unit width of 30 adds itself and a
    // gap of 8, giving 216; the magnitude edit ignores it and adds 8 + 80 for its list, giving
    // 266. A title raises the height from 39 to 47. Sums past the int range stop at INT_MAX
    // instead of wrapping to a negative width.
    CSize fit;
  } cases[] = {
      {"text", std::make_unique<ParamEditString>(u"101|EDITWIDTH=100"), 101, u"文本编辑", CSize(178, 39)},
      {"integer without unit", std::make_unique<ParamEditInteger>(u"102|EDITWIDTH=100"), 102, u"整数编辑",
       CSize(178, 39)},
      {"integer with unit", std::make_unique<ParamEditInteger>(u"102|EDITWIDTH=100|UNITWIDTH=30"), 102, u"整数编辑",
       CSize(178 + 30 + 8, 39)},
      {"spin", std::make_unique<ParamEditIntegerWithUpDown>(u"103|EDITWIDTH=100|UNITWIDTH=30|TITLE=区间"), 103,
       u"整数编辑(UD)", CSize(216, 47)},
      {"decimal", std::make_unique<ParamEditDouble>(u"104|EDITWIDTH=100"), 104, u"浮点数编辑", CSize(178, 39)},
      {"magnitude", std::make_unique<ParamEditDoubleSelRatio>(u"105|EDITWIDTH=100|UNITWIDTH=30"), 105,
       u"浮点数编辑(变比率)", CSize(178 + 8 + 80, 39)},
      {"widths beyond 32 bits", std::make_unique<ParamEditInteger>(u"102|EDITWIDTH=2147483600|UNITWIDTH=2147483600"),
       102, u"整数编辑", CSize(INT_MAX, 39)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.control->GetId(), c.id);
    EXPECT_EQ(EditCtlUtf8(c.control->GetControlName()), EditCtlUtf8(c.controlName));
    EXPECT_EQ(c.control->GetFitSize(), c.fit);
  }
}

TEST(ParamEditControlsScript, WrittenLinesReadBackTheSame) {
  // BOXFLAGS=31 carries a bit beyond the four frame bits in every line, so the loop can tell
  // reading a script, which keeps it, from the setter, which drops it.
  std::vector<std::unique_ptr<ParamControlBase>> made;
  made.push_back(std::make_unique<ParamEditString>(u"101|TITLE=名称|PROMPT=代码|BOXFLAGS=31|VALUE=600000|EDITWIDTH=70"));
  made.push_back(std::make_unique<ParamEditInteger>(u"102|TITLE=周期|BOXFLAGS=31|VALUE=-12|UNITTEXT=天|UNITWIDTH=20"));
  made.push_back(std::make_unique<ParamEditIntegerWithUpDown>(u"103|BOXFLAGS=31|VALUE=5|LOWER=1|UPPER=250"));
  made.push_back(std::make_unique<ParamEditDouble>(u"104|BOXFLAGS=31|VALUE=0.125|RATIO=100"));
  made.push_back(std::make_unique<ParamEditDoubleSelRatio>(u"105|BOXFLAGS=31|VALUE=2.5|UNITTEXT=元|CURRATIO=4"));
  // Same order as `made`: entry i must build the class of made[i], since the loop pairs them by
  // index.
  const std::function<std::unique_ptr<ParamControlBase>(const CString&)> readers[] = {
      [](const CString& s) { return std::make_unique<ParamEditString>(s); },
      [](const CString& s) { return std::make_unique<ParamEditInteger>(s); },
      [](const CString& s) { return std::make_unique<ParamEditIntegerWithUpDown>(s); },
      [](const CString& s) { return std::make_unique<ParamEditDouble>(s); },
      [](const CString& s) { return std::make_unique<ParamEditDoubleSelRatio>(s); },
  };
  for (size_t i = 0; i < made.size(); ++i) {
    SCOPED_TRACE(EditCtlUtf8(made[i]->GetControlName()));
    const CString line = EditCtlScript(*made[i], true);
    // Flags read from a script are kept as they stand.
    EXPECT_NE(line.Find(u"|BOXFLAGS=31|"), -1);
    // Writing, reading and writing again must give the same text, which covers each key the class
    // writes as well as the number formats.
    EXPECT_EQ(EditCtlUtf8(EditCtlScript(*readers[i](line), true)), EditCtlUtf8(line));

    // The same keys applied to a control made by the designer.
    auto applied = readers[i](CString(u"0|TITLE=旧"));
    // The text from the first "|" on is passed, without the type id. The result still opens with
    // the right id, because a control writes the id of its class and not the 0 it was built from.
    applied->ModifyByScript(line.Mid(line.Find(u'|')), false);
    EXPECT_EQ(EditCtlUtf8(EditCtlScript(*applied, true)), EditCtlUtf8(line));

    // The setter keeps the four frame bits only.
    made[i]->SetBoxFlags(31);
    // Masking to four bits turns 31 into 15.
    EXPECT_NE(EditCtlScript(*made[i], false).Find(u"|BOXFLAGS=15|"), -1);
  }
}

TEST(ParamEditControlsScript, ValuesWithoutWindows) {
  // Leading blanks are skipped and reading stops at the first character that is no digit, so "
  // -17x" gives -17.
  ParamEditInteger integer(u"102|VALUE= -17x");
  int32_t number = 0;
  integer.GetValue(number);
  EXPECT_EQ(number, -17);

  ParamEditIntegerWithUpDown spin;
  // Limits given in the wrong order are swapped, so the lower one never exceeds the upper one
  // here.
  spin.SetRange(10, 1);
  EXPECT_EQ(spin.GetLower(), 1);
  EXPECT_EQ(spin.GetUpper(), 10);

  ParamEditDouble decimal(u"104|VALUE=abc");
  // Text that is no number reads as 0, and the free decimal format keeps the point, hence "0." and
  // not "0".
  EXPECT_EQ(EditCtlUtf8(decimal.GetValueString(false)), "0.");
  decimal.SetValue(2.5);
  double real = 0;
  decimal.GetValue(real);
  EXPECT_DOUBLE_EQ(real, 2.5);
  // With the key asked for, the form is "|KEY=value". This control was given no VARNAME, so
  // nothing stands between the bar and the equals sign.
  EXPECT_EQ(EditCtlUtf8(decimal.GetValueString(true)), "|=2.5");
}

// Controls on the page, 39 high: their content 21 high.
class ParamEditControlsWindows : public ParamControlHostTest<> {
 protected:
  // Replaces the edit box's text by typing.
  static void Type(const CWnd& control, const char16_t* text) {
    // The whole text is selected first, so the first character replaces it and the following ones
    // are appended. Each character is a separate change: typing two digits can raise two notices.
    const HWND edit = Child(control, ParamEditString::kEditId);
    ::SendMessage(edit, EM_SETSEL, 0, -1);
    for (const char16_t* c = text; *c; ++c) ::SendMessage(edit, WM_CHAR, *c, 0);
  }
};

TEST_F(ParamEditControlsWindows, ChildrenSitInTheContentArea) {
  auto integer = std::make_unique<ParamEditInteger>(u"102|VALUE=5|UNITTEXT=天|UNITWIDTH=30|EDITWIDTH=100");
  Show(integer);
  // The edit box is EDITWIDTH wide, 77 to 177. The unit label starts after a gap of 8, at 185, and
  // is UNITWIDTH wide, ending at 215.
  EXPECT_EQ(ChildRect(*integer, ParamEditString::kEditId), CRect(77, 9, 177, 30));
  EXPECT_EQ(ChildRect(*integer, ParamEditInteger::kUnitId), CRect(185, 9, 215, 30));
  EXPECT_EQ(ChildText(*integer, ParamEditInteger::kUnitId), "天");
  EXPECT_EQ(ChildText(*integer, ParamEditString::kEditId), "5");

  // The spin button takes the edit box's right end.
  auto spin = std::make_unique<ParamEditIntegerWithUpDown>(u"103|VALUE=5|EDITWIDTH=100");
  Show(spin);
  // The spin button's own width is not assumed: the test only asks that it ends where the edit box
  // would have ended, at 177, and that the shortened edit box meets its left edge.
  const CRect spinRect = ChildRect(*spin, ParamEditIntegerWithUpDown::kSpinId);
  EXPECT_EQ(spinRect.right, 177);
  EXPECT_EQ(ChildRect(*spin, ParamEditString::kEditId).right, spinRect.left);
  // The buddy is the window whose number the spin button steps, so it has to be the edit box of
  // the same control.
  EXPECT_EQ(::SendMessage(Child(*spin, ParamEditIntegerWithUpDown::kSpinId), UDM_GETBUDDY, 0, 0),
            reinterpret_cast<LRESULT>(Child(*spin, ParamEditString::kEditId)));

  auto magnitude = std::make_unique<ParamEditDoubleSelRatio>(u"105|VALUE=1|EDITWIDTH=100");
  Show(magnitude);
  const CRect list = ChildRect(*magnitude, ParamEditDoubleSelRatio::kMagnitudeListId);
  // 177 + 8 = 185, the gap and width of 80 that GetFitSize adds for the list. The list's height is
  // not checked.
  EXPECT_EQ(list.left, 185);
  EXPECT_EQ(list.top, 9);
  EXPECT_EQ(list.Width(), 80);
}

TEST_F(ParamEditControlsWindows, TextEditTellsEachChangeOnce) {
  auto text = std::make_unique<ParamEditString>(u"101|VALUE=abc");
  Show(text);
  EXPECT_EQ(ChildText(*text, ParamEditString::kEditId), "abc");
  // Filling the edit box while the window is made is no change by the user and must not reach the
  // parent.
  EXPECT_TRUE(Changes().empty());

  ::SendMessage(Child(*text, ParamEditString::kEditId), EM_SETSEL, 3, 3);
  ::SendMessage(Child(*text, ParamEditString::kEditId), WM_CHAR, u'd', 0);
  EXPECT_EQ(ValueOf(*text), "abcd");
  // Changes() covers only the time since it was last called, which is why the next check can
  // expect it to be empty.
  EXPECT_EQ(Changes(), OneNotice(*text));

  // The text equals what was typed, not what the script gave, so this also shows that the
  // comparison uses the current content.
  text->SetValue(u"abcd");
  EXPECT_TRUE(Changes().empty());
  text->SetValue(u"新");
  EXPECT_EQ(ChildText(*text, ParamEditString::kEditId), "新");
  EXPECT_EQ(Changes(), OneNotice(*text));
}

TEST_F(ParamEditControlsWindows, IntegerEditTellsChangedNumbersOnly) {
  auto integer = std::make_unique<ParamEditInteger>(u"102|VALUE=5");
  Show(integer);
  integer->SetValue(5);
  EXPECT_TRUE(Changes().empty());
  // Setting a different number from code notifies the parent just as typing does; only setting the
  // same number is silent.
  integer->SetValue(-7);
  EXPECT_EQ(ChildText(*integer, ParamEditString::kEditId), "-7");
  EXPECT_EQ(ValueOf(*integer), "-7");
  EXPECT_EQ(Changes(), OneNotice(*integer));

  Type(*integer, u"42");
  EXPECT_EQ(ValueOf(*integer), "42");
  // After "4" the number is 4, after "2" it is 42. Both differ from the number before, so each
  // keystroke gives its own notice.
  EXPECT_EQ(Changes().size(), 2u);
}

TEST_F(ParamEditControlsWindows, DecimalEditKeepsThePointAndShowsTheRatio) {
  auto decimal = std::make_unique<ParamEditDouble>(u"104|VALUE=3");
  Show(decimal);
  EXPECT_EQ(ChildText(*decimal, ParamEditString::kEditId), "3.");
  EXPECT_EQ(ValueOf(*decimal), "3.");
  // A difference of 0.00005 counts as the same number: no notice is sent, which keeps rounding
  // noise from looking like an edit.
  decimal->SetValue(3.00005);
  EXPECT_TRUE(Changes().empty());
  decimal->SetValue(0.25);
  EXPECT_EQ(ChildText(*decimal, ParamEditString::kEditId), "0.25");
  EXPECT_EQ(Changes(), OneNotice(*decimal));

  // The box shows value x RATIO; what is typed there is divided by it.
  auto percent = std::make_unique<ParamEditDouble>(u"104|VALUE=0.05|RATIO=100");
  Show(percent);
  // 0.05 x 100 is shown as "5."; the 7 typed below is stored as 7 / 100 = 0.07. Only the box holds
  // the multiplied number, so ValueOf and SetValue work with the plain one.
  EXPECT_EQ(ChildText(*percent, ParamEditString::kEditId), "5.");
  Type(*percent, u"7");
  EXPECT_EQ(ValueOf(*percent), "0.07");
  EXPECT_EQ(Changes(), OneNotice(*percent));
  percent->SetValue(0.5);
  EXPECT_EQ(ChildText(*percent, ParamEditString::kEditId), "50.");
  EXPECT_EQ(ValueOf(*percent), "0.5");
}

TEST_F(ParamEditControlsWindows, SpinButtonStepsWithinTheRange) {
  auto spin = std::make_unique<ParamEditIntegerWithUpDown>(u"103|VALUE=5|LOWER=0|UPPER=6");
  Show(spin);
  CRect r;
  ::GetWindowRect(Child(*spin, ParamEditIntegerWithUpDown::kSpinId), &r);
  const auto click = [](POINT pt) {
    ::InjectMouse(WM_LBUTTONDOWN, pt);
    ::InjectMouse(WM_LBUTTONUP, pt);
    Pump();
  };
  // The upper half of the button counts up and the lower half down, so a quarter of the height
  // from either end lands in the middle of each half.
  const CPoint upper(r.CenterPoint().x, r.top + r.Height() / 4);
  const CPoint lower(r.CenterPoint().x, r.bottom - r.Height() / 4);

  // With 5 to start from and a limit of 6, a single step reaches the limit; the next click changes
  // nothing and so must send no notice.
  click(upper);
  EXPECT_EQ(ValueOf(*spin), "6");
  EXPECT_EQ(Changes(), OneNotice(*spin));
  click(upper);  // at the upper limit
  EXPECT_EQ(ValueOf(*spin), "6");
  EXPECT_TRUE(Changes().empty());
  click(lower);
  EXPECT_EQ(ValueOf(*spin), "5");
  EXPECT_EQ(Changes(), OneNotice(*spin));

  spin->SetRange(20, 10);
  // The swapped limits must also reach the spin button window, not just the control's own fields.
  EXPECT_EQ(SpinRange(*spin, ParamEditIntegerWithUpDown::kSpinId), std::make_pair(10, 20));
}

TEST_F(ParamEditControlsWindows, MagnitudeListNamesEachMagnitudeOfTheUnit) {
  auto bare = std::make_unique<ParamEditDoubleSelRatio>(u"105|VALUE=1|CURRATIO=7");
  Show(bare);
  const HWND list = Child(*bare, ParamEditDoubleSelRatio::kMagnitudeListId);
  // Without a unit, the first entry is a prompt and the others are bare magnitudes. Once a unit is
  // set, the first entry is the unit itself and the others carry it as a suffix.
  EXPECT_EQ(Items(*bare, ParamEditDoubleSelRatio::kMagnitudeListId), (std::vector<std::string>{"选数量级", "千", "万", "百万", "亿"}));
  // Index 7 lies past the last entry, 4, so the list falls back to entry 0, and GetCurRatio
  // reports the same.
  EXPECT_EQ(::SendMessage(list, CB_GETCURSEL, 0, 0), 0);
  EXPECT_EQ(bare->GetCurRatio(), 0);

  // The list window already exists here, so setting the unit has to rename its entries in place.
  bare->SetUnitText(u"元");
  EXPECT_EQ(Items(*bare, ParamEditDoubleSelRatio::kMagnitudeListId), (std::vector<std::string>{"元", "千元", "万元", "百万元", "亿元"}));
  // Each entry carries its factor as item data; for the last one that is 100,000,000. The
  // conversion between magnitudes rests on these factors.
  EXPECT_EQ(::SendMessage(list, CB_GETITEMDATA, 4, 0), 100000000);
}

TEST_F(ParamEditControlsWindows, ChangingTheMagnitudeKeepsTheAmount) {
  auto amount = std::make_unique<ParamEditDoubleSelRatio>(u"105|VALUE=25000|UNITTEXT=元|CURRATIO=2");
  Show(amount);
  // The value counts in the chosen magnitude. 25000 at entry 2, with factor 10,000, is 250,000,000
  // in the bare unit; divided by the 100,000,000 of entry 4 that gives 2.5.
  Pick(*amount, ParamEditDoubleSelRatio::kMagnitudeListId, 4);
  EXPECT_EQ(ChildText(*amount, ParamEditString::kEditId), "2.5");
  EXPECT_EQ(ValueOf(*amount), "2.5");
  EXPECT_EQ(amount->GetCurRatio(), 4);
  // Magnitude and number both change, yet the parent must hear of it once.
  EXPECT_EQ(Changes(), OneNotice(*amount));
  CString line;
  amount->ToScriptString(line, true);
  // Only the end of the line is compared. The script writes the value with six decimals, 2.500000,
  // where the box and GetValueString show 2.5.
  EXPECT_EQ(ToUtf8(line.Mid(line.Find(u"|CURRATIO=")).View()), "|CURRATIO=4|VALUE=2.500000");
}

}  // namespace
