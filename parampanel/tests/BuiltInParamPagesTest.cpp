// The built-in parameter pages: every structure type's script against the
// default values of its parameter sets and the stand-in's struct.xml, the
// control class of each type id for built-in pages and for any script, and
// how a script splits into lines.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "formula/indicator/IndicatorInfo.h"
#include "formula/indparam/Ind_Param.h"
#include "formula/param/CalParamManager.h"
#include "parampanel/param/BuiltInParamScripts.h"
#include "parampanel/param/ParamCheckBoxGroup.h"
#include "parampanel/param/ParamComboBox.h"
#include "parampanel/param/ParamControlFactory.h"
#include "parampanel/param/ParamDate.h"
#include "parampanel/param/ParamDateEx.h"
#include "parampanel/param/ParamDateReport.h"
#include "parampanel/param/ParamEditDouble.h"
#include "parampanel/param/ParamEditDoubleSelRatio.h"
#include "parampanel/param/ParamEditInteger.h"
#include "parampanel/param/ParamEditIntegerWithUpDown.h"
#include "parampanel/param/ParamEditNearlyOrNumber.h"
#include "parampanel/param/ParamEditSample.h"
#include "parampanel/param/ParamEditSampleAndNumber.h"
#include "parampanel/param/ParamEditString.h"
#include "parampanel/param/ParamRadioGroup.h"
#include "parampanel/param/ParamReport.h"
#include "parampanel/param/ParamReportLatestOrFixed.h"
#include "parampanel/tests/ParamControlHost.h"
#include "platform/base/TextConvert.h"
#include "platform/base/tests/TempFolder.h"
#include "services/CalcParamDictionary.h"

namespace {

std::string BuiltInPageUtf8(const CString& text) { return ToUtf8(text.View()); }

// The "stale" entry put in first shows that SplitParamScript empties the array: were it only to
// append, each comparison would find one line too many.
std::vector<std::string> BuiltInPageLines(const CString& script) {
  CStringArray lines;
  lines.Add(u"stale");
  SplitParamScript(script, lines);
  std::vector<std::string> out;
  for (int i = 0; i < lines.GetSize(); ++i) out.push_back(BuiltInPageUtf8(lines[i]));
  return out;
}

// The class and name of each type id; 401 and 403 share their name.
struct BuiltInPageKind {
  int32_t id;
  // type_index wraps the result of typeid so that it can be stored in a table and compared with
  // ==.
  std::type_index type;
  const char16_t* name;
  // False where CreateParamControl must answer null for a kScript line; such controls are for
  // built-in pages only.
  bool scriptPagesToo;
};

// Used by the factory test and, through BuiltInPageClassOf, by the pages test. A type id that a
// page uses needs a row here, or the pages test fails on it.
const BuiltInPageKind kBuiltInPageKinds[] = {
    {0, typeid(ParamControlBase), u"参数控件基类", true},
    {101, typeid(ParamEditString), u"文本编辑", true},
    {102, typeid(ParamEditInteger), u"整数编辑", true},
    {103, typeid(ParamEditIntegerWithUpDown), u"整数编辑(UD)", true},
    {104, typeid(ParamEditDouble), u"浮点数编辑", true},
    {105, typeid(ParamEditDoubleSelRatio), u"浮点数编辑(变比率)", true},
    {106, typeid(ParamEditSample), u"样本编辑", false},
    {107, typeid(ParamEditSampleAndNumber), u"代码或序号", false},
    {108, typeid(ParamEditNearlyOrNumber), u"最新或序号", false},
    {201, typeid(ParamDate), u"标准日期", true},
    {202, typeid(ParamDateEx), u"扩展日期", true},
    {301, typeid(ParamRadioGroup), u"单选组", true},
    {302, typeid(ParamCheckBoxGroup), u"多选组", true},
    {303, typeid(ParamComboBox), u"单选列表", false},
    {401, typeid(ParamReport), u"报告期", true},
    {403, typeid(ParamReportSpecial), u"报告期", true},
    {501, typeid(ParamDateReport), u"截止日期", false},
};

std::type_index BuiltInPageClassOf(int32_t id) {
  for (const BuiltInPageKind& kind : kBuiltInPageKinds)
    if (kind.id == id) return kind.type;
  // No control has the type void, so an id without a row fails the comparison instead of passing
  // by chance.
  return typeid(void);
}

// Walks the table for the known ids, each tried as a built-in line and as a script line, then a
// list of odd lines that show how the id before the first bar is read.
TEST(ParamControlFactory, EachTypeIdMakesItsClassAndScriptsSkipTheBuiltInOnlyOnes) {
  for (const BuiltInPageKind& kind : kBuiltInPageKinds) {
    SCOPED_TRACE(kind.id);
    const CString line = FormatString(u"%d|TITLE=标题|VALUE=1", kind.id);
    const std::unique_ptr<ParamControlBase> builtIn = CreateParamControl(line, ParamPageSource::kBuiltIn);
    // Must stop the test on null: the checks that follow dereference the pointer.
    ASSERT_NE(builtIn, nullptr);
    // typeid on the dereferenced pointer gives the class the object was made as, so a base class
    // or a derived one in its place fails.
    EXPECT_EQ(std::type_index(typeid(*builtIn)), kind.type);
    EXPECT_EQ(BuiltInPageUtf8(builtIn->GetControlName()), BuiltInPageUtf8(kind.name));
    EXPECT_EQ(BuiltInPageUtf8(builtIn->GetTitle()), "标题") << "made from the whole line";
    const std::unique_ptr<ParamControlBase> scripted = CreateParamControl(line, ParamPageSource::kScript);
    if (!kind.scriptPagesToo) {
      EXPECT_EQ(scripted, nullptr);
      continue;
    }
    ASSERT_NE(scripted, nullptr);
    EXPECT_EQ(std::type_index(typeid(*scripted)), kind.type);
  }

  // The id is read as _wtoi reads it: blanks and a sign before it, digits up
  // to the first other character, no digits at all reading 0.
  const struct {
    const char16_t* line;
    std::type_index type;  // void: nothing made
  } lines[] = {
      {u"", typeid(void)},
      {u"101", typeid(void)},
      {u"101TITLE=没有竖线", typeid(void)},
      {u"100|TITLE=x", typeid(void)},
      {u"109|TITLE=x", typeid(void)},
      {u"203|TITLE=x", typeid(void)},
      {u"402|TITLE=x", typeid(void)},
      {u"-101|TITLE=x", typeid(void)},
      {u"|TITLE=x", typeid(ParamControlBase)},
      {u"文本|TITLE=x", typeid(ParamControlBase)},
      {u" +101|TITLE=x", typeid(ParamEditString)},
      {u"301x|TITLE=x", typeid(ParamRadioGroup)},
  };
  // Without a bar nothing is made, so "101" alone gives null, while "|TITLE=x" reads 0 and makes
  // the base control. " +101" reads 101, "301x" reads 301, and -101 names no control. The ids that
  // do get made here, 0, 101 and 301, are open to scripts too, so one expected type serves both
  // sources.
  for (const auto& c : lines) {
    SCOPED_TRACE(BuiltInPageUtf8(c.line));
    for (const ParamPageSource source : {ParamPageSource::kBuiltIn, ParamPageSource::kScript}) {
      const std::unique_ptr<ParamControlBase> made = CreateParamControl(c.line, source);
      // void stands for a null result, which must not be dereferenced.
      EXPECT_EQ(made ? std::type_index(typeid(*made)) : std::type_index(typeid(void)), c.type);
    }
  }
}

// An empty script gives no line and a lone line feed gives one empty line; "101|A=1" followed by
// two line feeds gives two, the second empty.
TEST(BuiltInParamScripts, SplitKeepsEveryLineButTheEmptyRestAfterTheLast) {
  // Line i edits parameter i, so an empty line in the middle stays and keeps
  // the lines after it in their places; only the line feed at the very end
  // adds nothing. A carriage return is no separator.
  const struct {
    const char16_t* script;
    std::vector<std::string> lines;
  } cases[] = {
      {u"", {}},
      {u"\n", {""}},
      {u"101|A=1", {"101|A=1"}},
      {u"101|A=1\n", {"101|A=1"}},
      {u"101|A=1\n\n", {"101|A=1", ""}},
      {u"101|A=1\n\n102|B=2", {"101|A=1", "", "102|B=2"}},
      {u"\n102|B=2", {"", "102|B=2"}},
      {u"101|A=1\r\n102|B=2\r", {"101|A=1\r", "102|B=2\r"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(BuiltInPageUtf8(c.script));
    EXPECT_EQ(BuiltInPageLines(c.script), c.lines);
  }
}

// The stand-in's parameter dictionary, read from the files it writes.
class BuiltInPageStandInParams : public CalParamManager {
 public:
  // Write runs while the base class's arguments are worked out, so both files are written before
  // the CalParamManager constructor starts.
  explicit BuiltInPageStandInParams(const TempFolder& folder)
      : CalParamManager(Write(folder, Qn::Services::kParameterXmlFile, Qn::Services::EncodeParameterXml()),
                        Write(folder, Qn::Services::kStructXmlFile, Qn::Services::EncodeStructXml())) {}

 private:
  // Static because it is called before the base class is constructed; it returns the path of the
  // file it wrote.
  static CString Write(const TempFolder& folder, const char* name, const std::string& bytes) {
    folder.WriteFile(name, bytes);
    return folder.Windows(FromUtf8(name).GetString());
  }
};

class BuiltInParamPages : public ParamControlHostTest<> {};

// Three sources must agree for a structure type: the lines of its script, its default values and
// the parameter count from struct.xml. Type 19, with seven ids, needs seven of each. Each line is
// then made into a control that starts from its default and must give that default back, so a
// default the control cannot show, such as a code outside its list, fails here.
TEST_F(BuiltInParamPages, EveryStructureTypesPageShowsItsDefaultsOnePerParameter) {
  // The type ids of each structure's page, line by line; 24 twice, as its
  // default depends on the indicator. Structure 4's growth base used to
  // default to 0, no code of its list (1 同比, 2 环比): the page showed 1
  // while the set kept 0.
  const struct {
    int32_t structType;
    std::vector<int32_t> ids;  // empty: no script
    // Only the second row for structure 24 sets another one, 116.
    uint32_t indicatorId = 1;
  } cases[] = {
      {0, {}},
      {1, {202}},
      {2, {401, 301}},
      {3, {401, 301}},
      {4, {401, 301, 301}},
      {5, {401, 301, 103}},
      {6, {401, 301, 103}},
      {7, {401, 301, 103}},
      {8, {501}},
      {9, {202, 301}},
      {10, {202, 103}},
      {11, {202, 103}},
      {12, {202, 202, 101}},
      {13, {}},
      {14, {202, 202, 301}},
      {15, {202, 202}},
      {16, {202, 103, 301}},
      {17, {202, 103, 103, 301}},
      {18, {202, 103, 103, 301}},
      {19, {202, 103, 103, 103, 103, 302, 301}},
      {20, {202, 202, 301, 104, 101}},
      {21, {104, 101}},
      {22, {301}},
      {23, {301}},
      {24, {401}},
      {24, {401}, 116},
      {25, {}},
      {26, {102, 301}},
      {27, {202, 103}},
      {28, {103}},
      {29, {401}},
      {30, {401}},
      {31, {401}},
      {32, {401}},
      {33, {401}},
      {34, {403}},
      {35, {403}},
      {36, {}},
      {37, {103, 108}},
      {38, {202, 202}},
      {39, {}},
      {40, {403, 303}},
      {41, {403, 303}},
      {42, {403, 103}},
      {43, {403, 106}},
      {44, {403, 107}},
      {45, {}},
      {46, {202}},
      {47, {202, 301}},
      {48, {202, 202}},
      {49, {103}},
      {50, {403}},
      {51, {103}},
      {52, {202, 303}},
      {53, {}},
      {54, {}},
      {55, {}},
      {56, {}},
      {57, {403, 303}},
      {58, {403, 301}},
      {59, {}},
  };
  // Declared before params, so it is destroyed after the object that was given paths into it.
  const TempFolder folder;
  const BuiltInPageStandInParams params(folder);
  int32_t nextType = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "structure type " << c.structType << ", indicator " << c.indicatorId);
    // nextType moves on only when its own row comes by. The second row for 24 finds it at 25 and
    // changes nothing; were the row for 25 left out, it would stay at 25 and the check after the
    // loop would fail.
    if (c.structType == nextType) ++nextType;
    const IndicatorInfo indicator(c.indicatorId, u"指标", u"", c.structType, 0, u"", u"", 2, 1, 2, 0, 0);
    std::vector<CString> defaults;
    const bool hasDefaults = Ind_Param::GetDefaultParam(&indicator, defaults);
    CStringArray lines;
    SplitParamScript(BuiltInParamScript(c.structType), lines);
    // No script means no lines and no defaults; GetDefaultParam must then answer false.
    if (c.ids.empty()) {
      EXPECT_EQ(lines.GetSize(), 0);
      EXPECT_FALSE(hasDefaults);
      continue;
    }
    ASSERT_TRUE(hasDefaults);
    // This size and that of defaults bound the indexing in the loop below, hence ASSERT; the
    // struct.xml count is only compared, so a difference there still lets the controls be checked.
    ASSERT_EQ(lines.GetSize(), static_cast<int>(c.ids.size()));
    EXPECT_EQ(lines.GetSize(), indicator.GetParamCount(params)) << "struct.xml";
    ASSERT_EQ(defaults.size(), c.ids.size());
    for (size_t i = 0; i < c.ids.size(); ++i) {
      SCOPED_TRACE(testing::Message() << "line " << i + 1 << ": " << BuiltInPageUtf8(lines[static_cast<int>(i)]));
      // Appending the default as the VALUE field makes it the control's starting value.
      std::unique_ptr<ParamControlBase> control =
          CreateParamControl(lines[static_cast<int>(i)] + u"|VALUE=" + defaults[i], ParamPageSource::kBuiltIn);
      ASSERT_NE(control, nullptr);
      EXPECT_EQ(std::type_index(typeid(*control)), BuiltInPageClassOf(c.ids[i]));
      Show(control);
      const std::string shown = BuiltInPageUtf8(control->GetValueString(false));
      const std::string expected = BuiltInPageUtf8(defaults[i]);
      if (c.ids[i] == 104) {
        // A real shows its number in its own form ("0" as "0.").
        EXPECT_EQ(std::stod(shown), std::stod(expected)) << shown;
      } else {
        EXPECT_EQ(shown, expected);
      }
    }
  }
  // There are 61 rows, as 24 has two, but the counter takes each type once.
  EXPECT_EQ(nextType, 60) << "every structure type from 0 to 59, in order";
}

}  // namespace
