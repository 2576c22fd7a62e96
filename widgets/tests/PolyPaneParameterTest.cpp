/*
 * Checks the writing and reading of pane description files: control records go out as XML and come
 * back as newly created records. One test pins the exact bytes, one sends extreme values both
 * ways, one feeds hand-written and damaged text to the reader, and the last covers lookups and
 * repeated reads. The reader leaves raw pointers in its list for the owner to delete, which
 * OwnedList does here.
 */
#include "widgets/panes/PolyPaneParameter.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "TextTestSupport.h"
#include "platform/base/tests/TempFolder.h"

namespace {

using Qn::UI::PolyPaneControl;
using Qn::UI::PolyPaneParameter;
using texttest::U8;

// Owns what the reader creates, as the pane does.
struct OwnedList : PolyPaneParameter {
  // Only records the reader allocated may be in the list. It must not be copied as an OwnedList,
  // or both copies would delete the same records.
  ~OwnedList() override {
    for (PolyPaneControl* control : controls) delete control;
  }
};

// Picks values that go wrong easily: the five characters with predefined XML escapes, a style with
// bit 31 set that would turn negative in a signed type, a negative x and an empty text value.
PolyPaneControl Sample() {
  PolyPaneControl c;
  c.type = 2;
  c.id = 1001;
  c.windowName = u"名称 <&> \"'";
  c.className = u"Edit";
  c.style = 0x80000000u | 0x10;
  c.exStyle = 0x200;
  c.x = -4;
  c.y = 8;
  c.width = 120;
  c.height = 20;
  c.funcId = 0x00030007;
  c.dataType = 2;
  c.textValues = {u"a<b&c>\"'", u""};
  return c;
}

TEST(PolyPaneParameterTest, WritesTheFileByteForByte) {
  TempFolder folder;
  PolyPaneControl control = Sample();
  PolyPaneControl reals;
  reals.id = 7;
  reals.dataType = 3;
  reals.realValues = {0.1, -2.5e-300, 3};
  PolyPaneParameter::WriteControlAttribute(folder.Windows(u"pane.xml"), {&control, &reals});
  // Quotes are escaped in attributes but stay as they are in element text, and an empty text value
  // becomes a self-closed element. Real numbers take a short form that still reads back the same,
  // so 3 and not 3.0.
  EXPECT_EQ(folder.ReadFile("pane.xml"),
            "<PANE>\r\n"
            "<CONTROL Type=\"2\" ID=\"1001\" WindowName=\"\xE5\x90\x8D\xE7\xA7\xB0 &lt;&amp;&gt; &quot;&apos;\" "
            "ClassName=\"Edit\" Style=\"2147483664\" ExStyle=\"512\" X=\"-4\" Y=\"8\" Width=\"120\" Height=\"20\" "
            "FuncID=\"196615\">\r\n"
            "<DATA DataType=\"2\">\r\n"
            "<Value>a&lt;b&amp;c&gt;\"'</Value>\r\n"
            "<Value/>\r\n"
            "</DATA>\r\n"
            "</CONTROL>\r\n"
            "<CONTROL Type=\"0\" ID=\"7\" WindowName=\"\" ClassName=\"\" Style=\"0\" ExStyle=\"0\" X=\"0\" Y=\"0\" "
            "Width=\"0\" Height=\"0\" FuncID=\"0\">\r\n"
            "<DATA DataType=\"3\">\r\n"
            "<Value>0.1</Value>\r\n"
            "<Value>-2.5e-300</Value>\r\n"
            "<Value>3</Value>\r\n"
            "</DATA>\r\n"
            "</CONTROL>\r\n"
            "</PANE>\r\n");

  PolyPaneParameter::WriteControlAttribute(folder.Windows(u"empty.xml"), {});
  EXPECT_EQ(folder.ReadFile("empty.xml"), "<PANE/>\r\n");
}

TEST(PolyPaneParameterTest, ReadsBackWhatItWrote) {
  TempFolder folder;
  PolyPaneControl text = Sample();
  text.textValues.back() = u"";
  PolyPaneControl ints;
  ints.id = 0xFFFFFFFFu;
  // The smallest int is written as a subtraction because 2147483648 doesn't fit in an int, so its
  // negation would have a wider type.
  ints.intValues = {0, -2147483647 - 1, 2147483647};
  PolyPaneControl longs;
  longs.dataType = 1;
  longs.longValues = {42, -7};
  PolyPaneControl reals;
  reals.dataType = 3;
  // Regression: reals were written with "%d" after truncation, so 0.1 came back as 0.
  reals.realValues = {0.1, 1.0 / 3, -DBL_MAX, 1e300, -0.0, 123456789.125};
  PolyPaneControl unknown;
  unknown.dataType = 5;
  unknown.intValues = {1};
  const std::vector<PolyPaneControl*> written = {&text, &ints, &longs, &reals, &unknown};
  PolyPaneParameter::WriteControlAttribute(folder.Windows(u"pane.xml"), written);

  OwnedList list;
  list.ReadControlAttribute(folder.Windows(u"pane.xml"));
  ASSERT_EQ(list.controls.size(), written.size());
  for (size_t i = 0; i < written.size(); ++i) {
    SCOPED_TRACE(i);
    const PolyPaneControl& w = *written[i];
    const PolyPaneControl& r = *list.controls[i];
    EXPECT_EQ(r.type, w.type);
    EXPECT_EQ(r.id, w.id);
    EXPECT_EQ(U8(r.windowName), U8(w.windowName));
    EXPECT_EQ(U8(r.className), U8(w.className));
    EXPECT_EQ(r.style, w.style);
    EXPECT_EQ(r.exStyle, w.exStyle);
    EXPECT_EQ(r.x, w.x);
    EXPECT_EQ(r.y, w.y);
    EXPECT_EQ(r.width, w.width);
    EXPECT_EQ(r.height, w.height);
    EXPECT_EQ(r.funcId, w.funcId);
    EXPECT_EQ(r.dataType, w.dataType);
    // Type 0 alone brings integers back; for the unknown type 5 an empty vector is expected, not
    // the 1 that was set.
    EXPECT_EQ(r.intValues, w.dataType == 0 ? w.intValues : std::vector<int32_t>{});
    EXPECT_EQ(r.longValues, w.longValues);
    ASSERT_EQ(r.textValues.size(), w.textValues.size());
    for (size_t j = 0; j < r.textValues.size(); ++j) EXPECT_EQ(U8(r.textValues[j]), U8(w.textValues[j]));
    ASSERT_EQ(r.realValues.size(), w.realValues.size());
    for (size_t j = 0; j < r.realValues.size(); ++j) {
      EXPECT_EQ(r.realValues[j], w.realValues[j]);
      EXPECT_EQ(std::signbit(r.realValues[j]), std::signbit(w.realValues[j]));
    }
  }
}

TEST(PolyPaneParameterTest, ReadsWhatOtherWritersLeave) {
  // Numbers are read as far as they go: 12px gives 12, x gives 0, and the blanks around 17 are
  // dropped. An ID of 4294967297 is 2^32 + 1 and wraps to 1. An unclosed root loses even a
  // complete control, whereas an unclosed control is kept with its attributes but no data.
  struct Case {
    const char* name;
    std::string file;
    const char* controls;  // type,id,x,caption,dataType,values per control
  } cases[] = {
      {"another root, other children skipped, a mark before the root",
       "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<ROOT><!-- c --><OTHER ID=\"9\"/><CONTROL Type=\"1\" ID=\"3\" X=\"12px\" "
       "WindowName=\"&#x41;&#66;\"><DATA DataType=\"0\"><Value> 17 </Value><Value>x</Value></DATA></CONTROL></ROOT>",
       "1,3,12,AB,0:17;0;|"},
      {"missing attributes and DATA", "<PANE><CONTROL/><CONTROL ID=\"4\"><DATA/></CONTROL></PANE>",
       "0,0,0,,0:|0,4,0,,0:|"},
      {"an unknown data type keeps its values out", "<PANE><CONTROL><DATA DataType=\"5\"><Value>1</Value></DATA></CONTROL></PANE>",
       "0,0,0,,5:|"},
      {"a style of 2^31 and more, and one past 32 bits", "<PANE><CONTROL Style=\"4294967295\" ID=\"4294967297\"/></PANE>",
       "0,1,0,,0:|"},
      {"a PANE never closed yields no controls", "<PANE><CONTROL ID=\"1\"/>", ""},
      {"a CONTROL left open loses its DATA",
       "<PANE><CONTROL ID=\"1\"><DATA DataType=\"2\"><Value>v</Value></DATA></PANE>", "0,1,0,,0:|"},
      {"not XML at all", "just text", ""},
  };
  TempFolder folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    folder.WriteFile("in.xml", c.file);
    OwnedList list;
    list.ReadControlAttribute(folder.Windows(u"in.xml"));
    std::string got;
    // Each control ends in a bar, so an empty string means no controls at all, and two empty
    // controls can still be told from one.
    for (const PolyPaneControl* r : list.controls) {
      got += std::to_string(r->type) + "," + std::to_string(r->id) + "," + std::to_string(r->x) + "," + U8(r->windowName) +
             "," + std::to_string(r->dataType) + ":";
      for (int v : r->intValues) got += std::to_string(v) + ";";
      for (const CString& v : r->textValues) got += U8(v) + ";";
      got += "|";
    }
    EXPECT_EQ(got, c.controls);
  }
  OwnedList styled;
  // The text built above leaves the style out, so it is checked here: 2147483648 is 2^31, one more
  // than a signed 32-bit integer holds.
  folder.WriteFile("style.xml", "<PANE><CONTROL Style=\"2147483648\"/></PANE>");
  styled.ReadControlAttribute(folder.Windows(u"style.xml"));
  ASSERT_EQ(styled.controls.size(), 1u);
  EXPECT_EQ(styled.controls[0]->style, 0x80000000u);
}

TEST(PolyPaneParameterTest, ReadingAppendsAndAMissingFileAddsNothing) {
  TempFolder folder;
  folder.WriteFile("in.xml", "<PANE><CONTROL ID=\"1\" FuncID=\"65538\"/><CONTROL ID=\"2\" FuncID=\"65538\"/></PANE>");
  OwnedList list;
  list.ReadControlAttribute(folder.Windows(u"in.xml"));
  list.ReadControlAttribute(folder.Windows(u"in.xml"));
  list.ReadControlAttribute(folder.Windows(u"missing.xml"));
  ASSERT_EQ(list.controls.size(), 4u);
  EXPECT_EQ(list.GetFunctionID(2u), 65538u);
  EXPECT_EQ(list.GetFunctionID(3u), 0u);
  // The argument's type picks the overload: an unsigned value is looked up as an id, a LONG as a
  // function id. That is why LONG 1 finds nothing although a control has id 1. Ids occur twice
  // after the second read, and the first match wins.
  EXPECT_EQ(list.GetControl(2u), list.controls[1]);
  EXPECT_EQ(list.GetControl(static_cast<LONG>(65538)), list.controls[0]) << "the first with that function id";
  EXPECT_EQ(list.GetControl(static_cast<LONG>(1)), nullptr);
  // The copy is of the base type, so the records are still deleted once, by list.
  const PolyPaneParameter shared = list;
  EXPECT_EQ(shared.controls, list.controls) << "copies share the records";
}

}  // namespace
