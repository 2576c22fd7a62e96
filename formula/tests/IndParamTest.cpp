// Parameter sets: their defaults, titles, units and formats, copies, and the
// two template forms. Indicators are built here and found by a lookup over
// them, so no test builds the process's dictionaries.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "formula/condition/CompOp.h"
#include "formula/indicator/IndicatorInfo.h"
#include "formula/indparam/Ind_Param.h"
#include "formula/param/CalParamManager.h"
#include "platform/base/SimulatedClock.h"
#include "platform/base/TextConvert.h"
#include "platform/base/tests/TempFolder.h"

namespace {

// Builds an indicator whose names are fixed, so a test varies just the fields it is about.
// Ind_Param keeps the address it is given and the tests compare that address, so store the result
// in a variable that outlives the sets pointing at it instead of passing a temporary.
IndicatorInfo IndParamIndicator(uint32_t id, int structType, int filterLogic = 0, const CString& unit = CString(),
                                int dataType = 2, int defaultUnit = 1, int decimal = 4, int showUnit = 0) {
  return IndicatorInfo(id, u"净值", u"NAV", structType, filterLogic, unit, CString(), dataType, defaultUnit, decimal,
                       0, showUnit);
}

// A parameter dictionary without structures: every value reads as itself.
class IndParamPlainWords : public CalParamManager {
 public:
  IndParamPlainWords() = default;
};

// Owns the sets a loader appends.
struct IndParamList {
  // The loaders append sets made on the heap and leave them to the caller, so they are deleted
  // here even when an ASSERT leaves the test early. Don't put the address of a local Ind_Param in
  // this list, because the destructor would delete it.
  ~IndParamList() {
    for (Ind_Param* param : sets) delete param;
  }
  std::vector<Ind_Param*> sets;
};

// Turns literals into the CString vector that paramValues is compared with. An empty text is kept
// as a value of its own, which the tests on empty pieces and on positions rely on.
std::vector<CString> IndParamValues(std::initializer_list<const char16_t*> values) {
  return std::vector<CString>(values.begin(), values.end());
}

// Walks a table from structure type to default values. A row without values means the type has no
// default, so GetDefaultParam must answer false and leave the list empty. Type 26 starts at the
// fixed text 2010, while 27, 28, 37, 49 and 51 take their year from the clock, which is why the
// clock is set before the first call.
TEST(IndParamDefaultsTest, EveryStructureTypeHasItsDefaultText) {
  // 15 June 2031: the types that start at the current year show 2031.
  const SimulatedClock clock{SYSTEMTIME{2031, 6, 0, 15, 9, 0, 0, 0}};
  const struct {
    std::vector<int> types;
    std::vector<CString> values;  // empty: no default text
  } rows[] = {
      {{1, 8, 22, 23, 24, 29, 30, 31, 32, 33, 34, 35, 46, 50}, IndParamValues({u"1"})},
      {{2, 3, 9, 15, 42, 43, 44, 47, 48, 52, 58}, IndParamValues({u"1", u"1"})},
      {{12}, IndParamValues({u"1", u"1", u"0"})},
      {{5, 6, 7}, IndParamValues({u"1", u"1", u"3"})},
      {{10}, IndParamValues({u"1", u"3"})},
      {{11}, IndParamValues({u"1", u"0"})},
      {{4, 14}, IndParamValues({u"1", u"1", u"1"})},
      {{16}, IndParamValues({u"1", u"3", u"1"})},
      {{17, 18}, IndParamValues({u"1", u"3", u"3", u"1"})},
      {{19}, IndParamValues({u"1", u"2", u"2", u"2", u"2", u"0", u"1"})},
      {{20}, IndParamValues({u"1", u"1", u"1", u"0", u" "})},
      {{21}, IndParamValues({u"0", u" "})},
      {{26}, IndParamValues({u"2010", u"1"})},
      {{27}, IndParamValues({u"1", u"2031"})},
      {{28, 49, 51}, IndParamValues({u"2031"})},
      {{37}, IndParamValues({u"2031", u"0"})},
      {{38}, IndParamValues({u"-301", u"-203"})},
      {{40}, IndParamValues({u"1", u"123"})},
      {{41}, IndParamValues({u"1", u"73"})},
      {{57}, IndParamValues({u"1", u"145"})},
      {{0, 13, 25, 36, 39, 45, 53, 54, 55, 56, 59}, {}},
  };
  // Counts how often each type occurs in the rows, so that a type forgotten or entered twice is
  // noticed after the loop.
  std::map<int, int> seen;
  for (const auto& row : rows) {
    for (int type : row.types) {
      SCOPED_TRACE(type);
      ++seen[type];
      const IndicatorInfo indicator = IndParamIndicator(1, type);
      // The list starts with a leftover value, so the comparison also proves that old content is
      // replaced, and cleared for a type without a default.
      std::vector<CString> values{u"stale"};
      EXPECT_EQ(Ind_Param::GetDefaultParam(&indicator, values), !row.values.empty());
      EXPECT_EQ(values, row.values);
    }
  }
  // Indexing the map creates a zero for a type no row names, so a gap fails as 0 and a repeated
  // type as 2. A new structure type needs both a row and a higher bound here.
  for (int type = 0; type <= 59; ++type) EXPECT_EQ(seen[type], 1) << "type " << type << " once in the table";

  // Without an indicator the answer is the same as for a type without a default: false, with the
  // old values cleared.
  std::vector<CString> values{u"stale"};
  EXPECT_FALSE(Ind_Param::GetDefaultParam(nullptr, values));
  EXPECT_TRUE(values.empty());
}

// The indicator's id matters as well as its structure type. The default table above uses id 1 and
// so sees "1" for type 24, while the ids listed here start at "2". The unlisted ids 115, 117 and
// 1100 sit right beside listed ones, so a rule written as a range of ids would fail.
TEST(IndParamDefaultsTest, StructureTypeTwentyFourStartsAtTwoForItsListedIndicators) {
  for (uint32_t id : {116u, 142u, 287u, 605u, 679u, 1089u, 1099u, 1101u, 115u, 117u, 1100u, 0u}) {
    SCOPED_TRACE(id);
    const bool listed = id != 115 && id != 117 && id != 1100 && id != 0;
    const IndicatorInfo indicator = IndParamIndicator(id, 24);
    std::vector<CString> values;
    EXPECT_TRUE(Ind_Param::GetDefaultParam(&indicator, values));
    EXPECT_EQ(values, IndParamValues({listed ? u"2" : u"1"}));
  }
}

// The ratio is the indicator's default unit in every row, while the decimals depend on two fields
// together. With showUnit 1 and unit 3 the indicator's 4 decimals become 2; with showUnit 1 and
// unit 1, or showUnit 0 and unit 3, the 4 stays. The row with 0 decimals shows that scaling sets
// two decimals and isn't merely an upper limit.
TEST(IndParamTest, ANewSetTakesTheIndicatorsDefaultsAndFormat) {
  const struct {
    int showUnit, defaultUnit, decimal;
    int wantDecimal, wantRatio;
  } cases[] = {
      {1, 3, 4, 2, 3},  // shown scaled: two decimals
      {1, 1, 4, 4, 1},  // shown in the plain unit: the indicator's decimals
      {2, 5, 0, 2, 5},
      {0, 3, 4, 4, 3},
      {0, 0, 6, 6, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.showUnit << "/" << c.defaultUnit);
    IndicatorInfo indicator = IndParamIndicator(9, 2, 0, u"元", 2, c.defaultUnit, c.decimal, c.showUnit);
    const Ind_Param param(&indicator);
    EXPECT_EQ(param.indicator, &indicator);
    EXPECT_EQ(param.paramValues, IndParamValues({u"1", u"1"}));
    EXPECT_EQ(param.GetCurrentDecimal(), c.wantDecimal);
    EXPECT_EQ(param.GetCurrentRatio(), c.wantRatio);
    EXPECT_TRUE(param.alias.IsEmpty());
    EXPECT_EQ(param.GetCompOp(), 0);
    EXPECT_FALSE(param.IsVariable());
  }
  // A null indicator is a valid argument: the set then has no values and a zero format.
  const Ind_Param empty(nullptr);
  EXPECT_TRUE(empty.paramValues.empty());
  EXPECT_EQ(empty.GetCurrentDecimal(), 0);
}

// The title is built from the name or alias, a unit line and a condition line. The unit line uses
// the set's current ratio if the indicator is shown scaled, and the indicator's default unit if
// the ratio is 0 or showUnit is 0. The condition line has its own magnitude: "greater" shows 百万元
// for the column and 千元 for the limit.
TEST(IndParamTest, TitlesCarryUnitsAndConditions) {
  IndicatorInfo plain = IndParamIndicator(1, 1);
  IndicatorInfo scaled = IndParamIndicator(2, 1, kCompGreater | kCompBetween, u"元", 2, 3, 2, 1);
  IndicatorInfo fixed = IndParamIndicator(3, 1, kCompGreater, u"元", 2, 4, 2, 0);
  IndicatorInfo noComparison = IndParamIndicator(4, 1, 0, u"元", 2, 3, 2, 1);
  // Some rows pin down exact spacing and replacement. An indicator with filterLogic 0 gives no
  // comparison unit, so "between without unit" keeps two spaces before 之间. For "between", commas
  // turn into 至 throughout the text, the alias included: 甲,乙 becomes 甲 至 乙.
  const struct {
    const char* name;
    IndicatorInfo* indicator;
    const char16_t* alias;
    int ratio, op, compRatio;
    const char16_t* limits;
    bool withCondition;
    const char16_t* title;
  } cases[] = {
      {"name without unit", &plain, u"", 0, 0, 0, u"", true, u"净值"},
      {"alias", &plain, u"我的", 0, 0, 0, u"", true, u"我的"},
      {"no indicator", nullptr, u"我的", 0, 16, 0, u"5", true, u""},
      {"shown magnitude", &scaled, u"", 5, 0, 0, u"", true, u"净值\n[单位] 亿元"},
      {"default magnitude", &scaled, u"", 0, 0, 0, u"", true, u"净值\n[单位] 万元"},
      {"magnitude without word", &scaled, u"", 6, 0, 0, u"", true, u"净值\n[单位] 元"},
      {"not shown scaled", &fixed, u"", 2, 0, 0, u"", true, u"净值\n[单位] 百万元"},
      {"greater", &fixed, u"", 0, kCompGreater, 2, u"5", true, u"净值\n[单位] 百万元\n条件: ＞ 5 千元"},
      {"condition not asked", &fixed, u"", 0, kCompGreater, 2, u"5", false, u"净值\n[单位] 百万元"},
      {"between", &scaled, u"", 3, kCompBetween, 3, u"10,20", true,
       u"净值\n[单位] 万元\n条件: 介于 10 至 20 万元 之间"},
      {"between without unit", &noComparison, u"", 3, kCompBetween, 3, u"10,20", true,
       u"净值\n[单位] 万元\n条件: 介于 10 至 20  之间"},
      {"between turns every comma", &scaled, u"甲,乙", 3, kCompBetween, 0, u"1,2", true,
       u"甲 至 乙\n[单位] 万元\n条件: 介于 1 至 2 元 之间"},
      {"negative operator", &scaled, u"", 3, -16, 0, u"5", true, u"净值\n[单位] 万元"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The set is built empty and given its indicator afterwards, so it doesn't take over the
    // indicator's format. A ratio of 0 in the table therefore really reaches GetTitleString as 0
    // and exercises the fallback to the default unit.
    Ind_Param param;
    param.indicator = c.indicator;
    param.alias = c.alias;
    param.SetCurrentRatio(c.ratio);
    param.SetCompOp(c.op);
    param.SetCompRatio(c.compRatio);
    param.limits = c.limits;
    EXPECT_EQ(param.GetTitleString(false, c.withCondition), CString(c.title));
  }
}

// The separator appears once some text stands before it. For the values "", "a", "", "b" the first
// piece adds nothing, "a" starts the text, the empty third piece still brings its comma, and "b"
// gives "a,,b". A reader of the text therefore can't tell how many empty values came first.
TEST(IndParamTest, ParameterTextSkipsLeadingEmptyPieces) {
  IndicatorInfo indicator = IndParamIndicator(1, 77);
  const IndParamPlainWords words;
  Ind_Param param;
  param.indicator = &indicator;
  param.paramValues = IndParamValues({u"", u"a", u"", u"b"});
  EXPECT_EQ(param.GetParamString(words, u",", false), u"a,,b");
  param.paramValues.clear();
  EXPECT_EQ(param.GetParamString(words, u",", false), u"");
  param.paramValues = IndParamValues({u"x"});
  // The values alone give no text: without an indicator there is no structure to read them by, and
  // the result is empty.
  param.indicator = nullptr;
  EXPECT_EQ(param.GetParamString(words, u",", false), u"");
}

// The indicator with filterLogic 0 gives an empty unit although it has 元 and the set has a
// magnitude. For the other one, magnitudes 2 to 5 put a word before the unit, while 0, 1, 6 and 7
// fall back to plain 元.
TEST(IndParamTest, ComparisonUnitNeedsAnIndicatorThatTakesComparisons) {
  IndicatorInfo takes = IndParamIndicator(1, 1, kCompLess, u"元");
  IndicatorInfo refuses = IndParamIndicator(2, 1, 0, u"元");
  Ind_Param param;
  EXPECT_EQ(param.GetCompUnit(), u"");
  param.indicator = &refuses;
  param.SetCompRatio(3);
  EXPECT_EQ(param.GetCompUnit(), u"");
  param.indicator = &takes;
  const std::pair<int, const char16_t*> units[] = {{0, u"元"}, {1, u"元"}, {2, u"千元"}, {3, u"万元"},
                                                   {4, u"百万元"}, {5, u"亿元"}, {6, u"元"}, {7, u"元"}};
  for (const auto& [ratio, unit] : units) {
    param.SetCompRatio(ratio);
    EXPECT_EQ(param.GetCompUnit(), CString(unit)) << ratio;
  }
}

// GetFormatParam answers true for data type 2 and false for type 1 or no indicator. For money and
// shares the ratio is the factor that shrinks the value, 0.0001 for 万; for a percentage,
// magnitudes 6 and 7 enlarge it by 100 and 1000, and scalable is false.
TEST(IndParamTest, FormatOfRealColumnsOnly) {
  IndicatorInfo money = IndParamIndicator(1, 1, 0, u"元", 2);
  IndicatorInfo shares = IndParamIndicator(2, 1, 0, u"股", 2);
  IndicatorInfo percent = IndParamIndicator(3, 1, 0, u"%", 2);
  IndicatorInfo count = IndParamIndicator(4, 1, 0, u"元", 1);
  // These start values can't come from a successful call, so finding -1 after the two refusals
  // proves that a false answer leaves the caller's variables alone.
  int decimals = -1;
  double ratio = -1.0;
  bool scalable = false;
  Ind_Param param;
  EXPECT_FALSE(param.GetFormatParam(decimals, ratio, scalable));
  param.indicator = &count;
  EXPECT_FALSE(param.GetFormatParam(decimals, ratio, scalable));
  EXPECT_EQ(decimals, -1);
  EXPECT_EQ(ratio, -1.0);

  const struct {
    IndicatorInfo* indicator;
    int magnitude;
    double ratio;
    bool scalable;
  } cases[] = {
      {&money, 0, 1.0, true},    {&money, 1, 1.0, true},   {&money, 2, 0.001, true}, {&money, 3, 0.0001, true},
      {&shares, 4, 1e-6, true},  {&shares, 5, 1e-8, true}, {&percent, 6, 100.0, false},
      {&percent, 7, 1000.0, false}, {&percent, 8, 1.0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.magnitude);
    param.indicator = c.indicator;
    param.SetCurrentDecimal(3);
    param.SetCurrentRatio(c.magnitude);
    ASSERT_TRUE(param.GetFormatParam(decimals, ratio, scalable));
    EXPECT_EQ(decimals, 3);
    // The comparison is exact, so the factor must be the same double as the literal. A factor
    // reached by repeated multiplication could differ in its last bit and fail.
    EXPECT_EQ(ratio, c.ratio);
    EXPECT_EQ(scalable, c.scalable);
  }
}

// The setters take an int but keep its low 16 bits. The variable flag is raised when the operator
// goes from 0 to a positive value; changing one operator for another, or going back to 0, leaves
// the flag as it was.
TEST(IndParamTest, SettersKeepSixteenBitsAndAFirstOperatorMakesAVariable) {
  Ind_Param param;
  param.SetCompOp(kCompGreater);
  EXPECT_TRUE(param.IsVariable());
  param.SetIsVariable(false);
  param.SetCompOp(kCompLess);  // not the first operator
  EXPECT_FALSE(param.IsVariable());
  param.SetCompOp(0);
  // 0x8010 is 32784, which as a signed 16-bit number is 32784 - 65536 = -32752. A negative
  // operator doesn't count as a first operator, so the flag stays down.
  param.SetCompOp(0x8010);  // negative as 16 bits
  EXPECT_EQ(param.GetCompOp(), -32752);
  EXPECT_FALSE(param.IsVariable());
  param.SetCompOp(0);
  // The bit above the low 16 is dropped: 0x10010 leaves 0x10, which is 16 and equals kCompGreater.
  // As that is positive and follows 0, the flag goes up.
  param.SetCompOp(0x10010);
  EXPECT_EQ(param.GetCompOp(), kCompGreater);
  EXPECT_TRUE(param.IsVariable());
  param.SetCompOp(0);
  EXPECT_TRUE(param.IsVariable()) << "only SetIsVariable clears the flag";

  // The same cut applies here: 0x20003 leaves 3 and 0x10002 leaves 2. The current ratio reads back
  // unsigned, so -1 becomes 0xFFFF, whereas the operator above reads back signed.
  param.SetCompRatio(0x20003);
  param.SetCurrentDecimal(0x10002);
  param.SetCurrentRatio(-1);
  EXPECT_EQ(param.GetCompRatio(), 3);
  EXPECT_EQ(param.GetCurrentDecimal(), 2);
  EXPECT_EQ(param.GetCurrentRatio(), 0xFFFF);
}

// The source differs from an empty set in every field, so a field copied too many or too few shows
// up. The target starts with an indicator of the same structure type 2 as sameStructure;
// otherStructure has type 4.
class IndParamCopyTest : public testing::Test {
 protected:
  IndParamCopyTest() {
    source.indicator = &sameStructure;
    source.paramValues = IndParamValues({u"2", u"3"});
    source.alias = u"别名";
    source.SetCompOp(kCompBetween);
    source.SetCompRatio(3);
    source.limits = u"1,2";
    source.SetCurrentDecimal(5);
    source.SetCurrentRatio(4);
    target.indicator = &own;
    target.paramValues = IndParamValues({u"9"});
  }

  IndicatorInfo own = IndParamIndicator(1, 2);
  IndicatorInfo sameStructure = IndParamIndicator(2, 2);
  IndicatorInfo otherStructure = IndParamIndicator(3, 4);
  Ind_Param source;
  Ind_Param target;
};

// The second argument keeps the target's own indicator. Parameter values are only meaningful for
// the structure they were entered for, so with types 4 and 2 the whole copy is refused, alias and
// condition included, even though the condition was asked for. With equal types the values come
// over and the indicator stays.
TEST_F(IndParamCopyTest, KeepingTheIndicatorNeedsTheSameStructure) {
  source.indicator = &otherStructure;
  target.Copy(&source, true, true);
  EXPECT_EQ(target.indicator, &own);
  EXPECT_EQ(target.paramValues, IndParamValues({u"9"}));
  EXPECT_TRUE(target.alias.IsEmpty());

  source.indicator = &sameStructure;
  target.Copy(&source, true, false);
  EXPECT_EQ(target.indicator, &own);
  EXPECT_EQ(target.paramValues, source.paramValues);
  EXPECT_TRUE(target.alias.IsEmpty());
  EXPECT_EQ(target.GetCompOp(), 0);
}

// Without keeping the indicator, the target takes the source's indicator together with its values,
// so the two still match. Decimals and ratio stay at the target's 0 although the source has 5 and
// 4; Clone is the way to get those too.
TEST_F(IndParamCopyTest, TheConditionComesWhenAskedAndTheFormatNever) {
  target.Copy(&source, false, true);
  EXPECT_EQ(target.indicator, &sameStructure);
  EXPECT_EQ(target.paramValues, source.paramValues);
  EXPECT_EQ(target.alias, u"别名");
  EXPECT_EQ(target.GetCompOp(), kCompBetween);
  EXPECT_EQ(target.GetCompRatio(), 3);
  EXPECT_EQ(target.limits, u"1,2");
  EXPECT_TRUE(target.IsVariable());
  EXPECT_EQ(target.GetCurrentDecimal(), 0);
  EXPECT_EQ(target.GetCurrentRatio(), 0);

  // A null source and the set itself are both accepted and leave the indicator in place.
  target.Copy(nullptr, false, true);
  target.Copy(&target, false, true);
  EXPECT_EQ(target.indicator, &sameStructure);
}

// Clone hands over a new object that the caller must delete, hence the unique_ptr. Unlike Copy it
// also carries the display format. The indicator is shared: both sets point at the same one.
TEST_F(IndParamCopyTest, ACloneHasEveryField) {
  const std::unique_ptr<Ind_Param> clone(source.Clone());
  EXPECT_EQ(clone->indicator, source.indicator);
  EXPECT_EQ(clone->paramValues, source.paramValues);
  EXPECT_EQ(clone->alias, source.alias);
  EXPECT_EQ(clone->GetCompOp(), kCompBetween);
  EXPECT_EQ(clone->GetCompRatio(), 3);
  EXPECT_EQ(clone->limits, source.limits);
  EXPECT_EQ(clone->GetCurrentDecimal(), 5);
  EXPECT_EQ(clone->GetCurrentRatio(), 4);
  EXPECT_TRUE(clone->IsVariable());
}

// Templates in files of the test's own folder, with indicators 7 and 8.
class IndParamTemplateTest : public testing::Test {
 protected:
  // The sample fills every part a template can store. Its operator also raises the variable flag,
  // which the two file forms treat differently when they are read back.
  IndParamTemplateTest() {
    sample.indicator = &nav;
    sample.paramValues = IndParamValues({u"1", u"2010"});
    sample.alias = u"净值";
    sample.SetCompOp(kCompGreater);
    sample.SetCompRatio(3);
    sample.limits = u"5";
    sample.SetCurrentDecimal(2);
    sample.SetCurrentRatio(3);
  }

  // The template functions are given the full path in Windows form, while Write and Read take the
  // bare name inside the same folder.
  CString Path(const char* name) const { return folder.Windows(FromUtf8(name).Str()); }
  void Write(const char* name, const std::string& bytes) const { folder.WriteFile(name, bytes); }
  std::string Read(const char* name) const { return folder.ReadFile(name); }

  IndicatorInfo nav = IndParamIndicator(7, 2, kCompGreater, u"元");
  IndicatorInfo size = IndParamIndicator(8, 1);
  // Stands in for the indicator dictionary. It returns the addresses of the members, so a test can
  // check a loaded set by pointer, and null for an id it doesn't know.
  const IndicatorLookup find = [this](int id) -> IndicatorInfo* {
    if (id == 7) return &nav;
    if (id == 8) return &size;
    return nullptr;
  };
  Ind_Param sample;
  TempFolder folder;
};

TEST_F(IndParamTemplateTest, XmlTemplateReadsBackWhatWasSaved) {
  Ind_Param other;
  other.indicator = &size;
  // The null in the middle is skipped by the XML form, so three entries come back as two sets and
  // later ones move up. A caller can't match loaded sets to saved ones by index if the list held
  // nulls.
  const std::vector<Ind_Param*> saved{&sample, nullptr, &other};
  ASSERT_TRUE(Ind_Param::SaveIndParamArrayXML(Path("t.xml"), saved, u"#1 and #2"));
  // Compared without the layout the XML writer gives the file.
  std::string text;
  // Drops line breaks and the indentation after a tag. Skipped spaces are not appended, so the
  // last kept character stays '>' and the whole run goes, while the spaces in "#1 and #2" survive.
  // In the expected text, CurFormat packs two halves: 196610 is 3 × 65536 + 2, ratio 3 and 2
  // decimals.
  for (char c : Read("t.xml"))
    if (c != '\n' && (c != ' ' || text.empty() || text.back() != '>')) text += c;
  // The null entry has no Item; the empty parts of a set are not written.
  EXPECT_NE(text.find("<Item><IndId value=\"7\"/><ParamValue count=\"2\"><param_val value=\"1\"/>"
                      "<param_val value=\"2010\"/></ParamValue><Alias value=\"净值\"/>"
                      "<CompOp value=\"196624\"/><Limits value=\"5\"/><CurFormat value=\"196610\"/>"
                      "<IsVariable value=\"1\"/></Item><Item><IndId value=\"8\"/>"
                      "<IsVariable value=\"0\"/></Item><Condition value=\"#1 and #2\"/></data>"),
            std::string::npos)
      << text;

  IndParamList loaded;
  CString condition = u"stale";
  ASSERT_TRUE(Ind_Param::LoadIndParamArrayXML(Path("t.xml"), loaded.sets, condition, find));
  EXPECT_EQ(condition, u"#1 and #2");
  ASSERT_EQ(loaded.sets.size(), 2u);
  const Ind_Param& first = *loaded.sets[0];
  EXPECT_EQ(first.indicator, &nav);
  EXPECT_EQ(first.paramValues, sample.paramValues);
  EXPECT_EQ(first.alias, u"净值");
  EXPECT_EQ(first.GetCompOp(), kCompGreater);
  EXPECT_EQ(first.GetCompRatio(), 3);
  EXPECT_EQ(first.limits, u"5");
  EXPECT_EQ(first.GetCurrentDecimal(), 2);
  EXPECT_EQ(first.GetCurrentRatio(), 3);
  EXPECT_TRUE(first.IsVariable());
  EXPECT_EQ(loaded.sets[1]->indicator, &size);
  EXPECT_FALSE(loaded.sets[1]->IsVariable());
}

// Children of the root are taken by position whatever their name, comments included. If a
// Condition exists, one child fewer is read, on the assumption that it stands last. With Item 7,
// Condition, Item 8, two of the three children are read: Item 7 and the Condition itself, which
// becomes an empty set, and Item 8 is lost.
TEST_F(IndParamTemplateTest, XmlItemsAreReadByPosition) {
  // Values follow the same positional rule, limited by both the count and the children present: a
  // count of 9 with one element and one piece of text gives "1" and "". Numbers are read up to the
  // first character that isn't a digit, so "7x" finds indicator 7 and "abc" counts as 0 values.
  const struct {
    const char* name;
    const char* xml;
    const char16_t* condition;
    std::vector<std::pair<int, std::vector<CString>>> sets;  // indicator id (0: none) and values
  } cases[] = {
      {"no items", "<data/>", u"", {}},
      {"item without IndId is an empty set", "<data><Item><Alias value=\"x\"/></Item><Item><IndId value=\"8\"/></Item></data>",
       u"", {{0, {}}, {8, {}}}},
      {"an unknown id keeps the item", "<data><Item><IndId value=\"99\"/><Alias value=\"x\"/></Item></data>", u"",
       {{0, {}}}},
      {"any name counts as an item",
       "<data><Other><IndId value=\"7\"/></Other><!-- note --><Condition value=\"#1\"/></data>", u"#1",
       {{7, {}}, {0, {}}}},
      {"a condition not last drops the last item",
       "<data><Item><IndId value=\"7\"/></Item><Condition value=\"#1\"/><Item><IndId value=\"8\"/></Item></data>",
       u"#1", {{7, {}}, {0, {}}}},
      {"values by position up to the count",
       "<data><Item><IndId value=\"7\"/><ParamValue count=\"2\"><a value=\"1\"/><b value=\"2\"/><c value=\"3\"/>"
       "</ParamValue></Item></data>",
       u"", {{7, IndParamValues({u"1", u"2"})}}},
      {"a count beyond the children",
       "<data><Item><IndId value=\"7\"/><ParamValue count=\"9\"><v value=\"1\"/>text</ParamValue></Item></data>",
       u"", {{7, IndParamValues({u"1", u""})}}},
      {"a count that is no number",
       "<data><Item><IndId value=\"7x\"/><ParamValue count=\"abc\"><v value=\"1\"/></ParamValue></Item></data>",
       u"", {{7, {}}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Write("t.xml", c.xml);
    IndParamList loaded;
    CString condition = u"stale";
    ASSERT_TRUE(Ind_Param::LoadIndParamArrayXML(Path("t.xml"), loaded.sets, condition, find));
    EXPECT_EQ(condition, CString(c.condition));
    ASSERT_EQ(loaded.sets.size(), c.sets.size());
    for (size_t i = 0; i < c.sets.size(); ++i) {
      const Ind_Param& set = *loaded.sets[i];
      EXPECT_EQ(set.indicator ? static_cast<int>(set.indicator->GetId()) : 0, c.sets[i].first) << i;
      EXPECT_EQ(set.paramValues, c.sets[i].second) << i;
      // An item whose indicator wasn't found still takes its place in the list, but its title is
      // empty, even in the row where the file gives it an alias.
      if (!set.indicator) {
        EXPECT_EQ(set.GetTitleString(false, true), u"");
      }
    }
  }
}

TEST_F(IndParamTemplateTest, AComparisonWordFromAFileSplitsIntoOperatorAndMagnitude) {
  // 3 × 65536 + 16: 大于 in 万; a comparison makes the set a variable whatever
  // IsVariable says.
  Write("t.xml", "<data><Item><IndId value=\"7\"/><CompOp value=\"196624\"/><IsVariable value=\"0\"/></Item>"
                 "<Item><IndId value=\"7\"/><CompOp value=\"-1\"/><CurFormat value=\"4294901762\"/></Item></data>");
  // In the second item -1 has all 32 bits set, so both halves read as -1. 4294901762 is
  // 0xFFFF0002, beyond a signed 32-bit integer, and must still split into 2 decimals and ratio
  // 0xFFFF.
  IndParamList loaded;
  CString condition;
  ASSERT_TRUE(Ind_Param::LoadIndParamArrayXML(Path("t.xml"), loaded.sets, condition, find));
  ASSERT_EQ(loaded.sets.size(), 2u);
  EXPECT_EQ(loaded.sets[0]->GetCompOp(), kCompGreater);
  EXPECT_EQ(loaded.sets[0]->GetCompRatio(), 3);
  EXPECT_TRUE(loaded.sets[0]->IsVariable());
  // The item has no Limits, so the condition shows an empty limit between two spaces. It has no
  // CurFormat either, so the unit line falls back to the indicator's default unit, plain 元, while
  // the condition uses 万 from the comparison word.
  EXPECT_EQ(loaded.sets[0]->GetTitleString(false, true), u"净值\n[单位] 元\n条件: ＞  万元");
  // Both halves keep their raw 16 bits, whether written signed or unsigned.
  EXPECT_EQ(loaded.sets[1]->GetCompOp(), -1);
  EXPECT_EQ(loaded.sets[1]->GetCompRatio(), -1);
  EXPECT_EQ(loaded.sets[1]->GetCurrentDecimal(), 2);
  EXPECT_EQ(loaded.sets[1]->GetCurrentRatio(), 0xFFFF);
}

// Loading needs an empty list; one that already holds a set is refused and left as it was. A file
// that is absent or isn't well-formed also gives false, and neither the list nor the condition is
// touched, so the caller keeps its previous state.
TEST_F(IndParamTemplateTest, XmlTemplateRefusesAFullListAndUnreadableFiles) {
  Write("t.xml", "<data><Item/></data>");
  Write("broken.xml", "<data><Item></data>");
  Ind_Param kept;
  // A plain vector is used because it holds the address of a local; IndParamList would delete it.
  std::vector<Ind_Param*> full{&kept};
  CString condition = u"stale";
  EXPECT_FALSE(Ind_Param::LoadIndParamArrayXML(Path("t.xml"), full, condition, find));
  EXPECT_EQ(full.size(), 1u);
  IndParamList loaded;
  EXPECT_FALSE(Ind_Param::LoadIndParamArrayXML(Path("missing.xml"), loaded.sets, condition, find));
  EXPECT_FALSE(Ind_Param::LoadIndParamArrayXML(Path("broken.xml"), loaded.sets, condition, find));
  EXPECT_TRUE(loaded.sets.empty());
  EXPECT_EQ(condition, u"stale");
  EXPECT_FALSE(Ind_Param::SaveIndParamArrayXML(Path("no/such/folder/t.xml"), {&kept}, u""));
}

// The sample set, a null entry written as an empty record, and the condition
// "#1": every text is 0xFF, 0xFFFE, a length byte and UTF-16LE characters.
const std::vector<uint8_t> kIndParamGoldenArchive = {
    0x02, 0x00, 0x00, 0x00,                                            // two sets
    0x07, 0x00, 0x00, 0x00,                                            // indicator 7
    0x02, 0x00, 0x00, 0x00,                                            // two values
    0xFF, 0xFE, 0xFF, 0x01, 0x31, 0x00,                                // "1"
    0xFF, 0xFE, 0xFF, 0x04, 0x32, 0x00, 0x30, 0x00, 0x31, 0x00, 0x30, 0x00,  // "2010"
    0xFF, 0xFE, 0xFF, 0x02, 0xC0, 0x51, 0x3C, 0x50,                    // alias 净值
    0x10, 0x00, 0x03, 0x00,                                            // 大于 in 万
    0xFF, 0xFE, 0xFF, 0x01, 0x35, 0x00,                                // limits "5"
    0x02, 0x00, 0x03, 0x00,                                            // 2 decimals in 万
    0x00, 0x00, 0x00, 0x00,                                            // no indicator
    0x00, 0x00, 0x00, 0x00,                                            // no values
    0xFF, 0xFE, 0xFF, 0x00,                                            // no alias
    0x00, 0x00, 0x00, 0x00,                                            // no comparison
    0xFF, 0xFE, 0xFF, 0x00,                                            // no limits
    0x00, 0x00, 0x00, 0x00,                                            // no format
    0xFF, 0xFE, 0xFF, 0x02, 0x23, 0x00, 0x31, 0x00,                    // condition "#1"
};

// Copies by range, so the zero bytes that fill the archive are kept. Building the string from a
// char pointer would stop at the first zero.
std::string IndParamBytes(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// Fixes the file format byte for byte, so files saved earlier stay readable. Numbers are
// little-endian, and operator and magnitude are two 16-bit halves: 10 00 03 00 is operator 16 with
// magnitude 3. A null entry is written as an empty record here and comes back as an empty set, so
// positions are kept, unlike in the XML form.
TEST_F(IndParamTemplateTest, ArchiveTemplateHasItsByteLayout) {
  ASSERT_TRUE(Ind_Param::SaveIndParamArray(Path("t.dat"), {&sample, nullptr}, u"#1"));
  EXPECT_EQ(Read("t.dat"), IndParamBytes(kIndParamGoldenArchive));

  IndParamList loaded;
  CString condition;
  ASSERT_TRUE(Ind_Param::LoadIndParamArray(Path("t.dat"), loaded.sets, condition, find));
  EXPECT_EQ(condition, u"#1");
  ASSERT_EQ(loaded.sets.size(), 2u);
  const Ind_Param& first = *loaded.sets[0];
  EXPECT_EQ(first.indicator, &nav);
  EXPECT_EQ(first.paramValues, sample.paramValues);
  EXPECT_EQ(first.alias, u"净值");
  EXPECT_EQ(first.GetCompOp(), kCompGreater);
  EXPECT_EQ(first.GetCompRatio(), 3);
  EXPECT_EQ(first.limits, u"5");
  EXPECT_EQ(first.GetCurrentDecimal(), 2);
  EXPECT_EQ(first.GetCurrentRatio(), 3);
  // The sample was a variable when saved, and its operator comes back, yet the flag is down.
  // Loading the XML form raises it for the same operator.
  EXPECT_FALSE(first.IsVariable()) << "the archive form does not keep the flag";
  EXPECT_EQ(loaded.sets[1]->indicator, nullptr);
  EXPECT_TRUE(loaded.sets[1]->paramValues.empty());
}

TEST_F(IndParamTemplateTest, ArchiveTemplateRefusesAFullListAndMissingFiles) {
  Write("t.dat", IndParamBytes(kIndParamGoldenArchive));
  Ind_Param kept;
  std::vector<Ind_Param*> full{&kept};
  CString condition = u"stale";
  EXPECT_FALSE(Ind_Param::LoadIndParamArray(Path("t.dat"), full, condition, find));
  EXPECT_EQ(full.size(), 1u);
  IndParamList loaded;
  EXPECT_FALSE(Ind_Param::LoadIndParamArray(Path("missing.dat"), loaded.sets, condition, find));
  EXPECT_TRUE(loaded.sets.empty());
  EXPECT_EQ(condition, u"stale");
  EXPECT_FALSE(Ind_Param::SaveIndParamArray(Path("no/such/folder/t.dat"), {&kept}, u""));
}

// A cut or damaged archive template used to throw the archive's error out of
// LoadIndParamArray, out of a library whose callers expect no exceptions. Now
// the load answers false and keeps the sets it read before the damage.
TEST_F(IndParamTemplateTest, CutArchiveTemplateGivesFalseAndKeepsTheSetsBefore) {
  // The sample record is 4 bytes of id, 4 of count, 6 and 12 for the two values, 8 for the alias,
  // 4 for the comparison, 6 for the limits and 4 for the format, 48 in all. The empty record is
  // six fields of 4 bytes, 24. Changing the golden bytes means changing these sums.
  const size_t firstRecordEnd = 4 + 48;  // the count and the sample set
  const size_t secondRecordEnd = firstRecordEnd + 24;
  // Tries every cut short of the full 84 bytes, so the file ends once inside each field and once
  // at each border between fields.
  for (size_t length = 0; length < kIndParamGoldenArchive.size(); ++length) {
    SCOPED_TRACE(length);
    Write("cut.dat", IndParamBytes(std::vector<uint8_t>(kIndParamGoldenArchive.begin(),
                                                        kIndParamGoldenArchive.begin() + length)));
    IndParamList loaded;
    CString condition = u"stale";
    EXPECT_FALSE(Ind_Param::LoadIndParamArray(Path("cut.dat"), loaded.sets, condition, find));
    // A record cut in the middle adds no set. From 76 bytes on both sets are complete, but the
    // load still answers false because the condition text after them is cut.
    const size_t whole = length >= secondRecordEnd ? 2 : length >= firstRecordEnd ? 1 : 0;
    ASSERT_EQ(loaded.sets.size(), whole);
    if (whole > 0) {
      EXPECT_EQ(loaded.sets[0]->paramValues, sample.paramValues);
    }
  }
}

// The sizes in these files are far beyond what follows them, so the load has to stop at the end of
// the data and not trust the count. The first row holds one complete empty record after its count,
// and that set is kept; the others break inside their first record and give none.
TEST_F(IndParamTemplateTest, CountsAndLengthsTheFileCannotHoldGiveFalse) {
  const struct {
    const char* name;
    // In the long text, a length byte of FF passes on to a 16-bit length, whose FFFF passes on to
    // a 32-bit one, here 0x7FFFFFFF characters. In the last row the 16-bit length reads FFFE,
    // which is the mark for Unicode text and not a length.
    std::vector<uint8_t> bytes;
    size_t sets;
  } cases[] = {
      {"four billion sets", {0xFF, 0xFF, 0xFF, 0xFF, 0x07, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFE, 0xFF, 0x00, 0, 0, 0, 0,
                             0xFF, 0xFE, 0xFF, 0x00, 0, 0, 0, 0},
       1},
      {"four billion values", {0x01, 0, 0, 0, 0x07, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00}, 0},
      {"a text longer than the file", {0x01, 0, 0, 0, 0x07, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF,
                                       0xFF, 0xFF, 0xFF, 0x7F},
       0},
      {"a second Unicode mark where the length belongs", {0x01, 0, 0, 0, 0x07, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFE, 0xFF, 0xFF,
                                                    0xFE, 0xFF},
       0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Write("bad.dat", IndParamBytes(c.bytes));
    IndParamList loaded;
    CString condition = u"stale";
    EXPECT_FALSE(Ind_Param::LoadIndParamArray(Path("bad.dat"), loaded.sets, condition, find));
    EXPECT_EQ(loaded.sets.size(), c.sets);
    // The condition is read after the sets, so a load that fails among them leaves the caller's
    // text as it was.
    EXPECT_EQ(condition, u"stale");
  }
}

}  // namespace
