#include <gtest/gtest.h>

#include <vector>

#include "formula/function/CalcEnvironment.h"
#include "formula/function/FunctionInfo.h"
#include "formula/function/FunctionPrototype.h"
#include "formula/indicator/IndInfoManager.h"
#include "formula/param/CalParamManager.h"
#include "formula/table/TableTemp.h"
#include "formula/tests/DictionaryFileTest.h"
#include "platform/base/TextConvert.h"
#include "platform/mfc/CGdiObject.h"

namespace {

// A version is a result letter, two characters of count, then the argument letters, and the stamp
// is written anew from what was parsed. So I1II splits into result I, count 1I, which gives 1, and
// list I, and comes back as I01I.
TEST(FunctionPrototypeTest, ParsesVersionsAndWritesThemBack) {
  const struct {
    const char16_t* text;
    int versions;
    const char16_t* stamp;
  } cases[] = {
      {u"F-1F|I-1I", 2, u"F-1F|I-1I"},
      {u"I03BII|F03BFF|D03BDD|S03BSS", 4, u"I03BII|F03BFF|D03BDD|S03BSS"},
      {u"F00", 0, u""},            // three characters: no version
      {u"F00|I01I|", 1, u"I01I"},  // empty pieces are skipped too
      {u"|F01F", 1, u"F01F"},
      {u"F09FFFFFFFFF", 1, u"F09FFFFFFFFF"},  // the count is decimal, not octal
      {u"X01Q", 1, u"V01V"},                  // unknown letters read as type 0
      {u"I1II", 1, u"I01I"},                  // a count of one digit ends at the letter
      {u"", 0, u""},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(ToUtf8(row.text));
    const FunctionPrototype prototype{CString(row.text)};
    EXPECT_EQ(prototype.GetVersionCount(), row.versions);
    EXPECT_EQ(prototype.GetIDStamp(), row.stamp);
  }
}

// One overload picks a version by index, the other by result type. Index 1 is I-1I: result 1,
// count -1 for an open number of arguments, one listed type. Result type 2 finds F03BFF, whose
// letters become 4, 2, 2.
TEST(FunctionPrototypeTest, GivesVersionsByIndexAndByResultType) {
  const FunctionPrototype prototype{CString(u"F03BFF|I-1I")};
  std::vector<int> types{9};
  int result = -5, count = -5;
  EXPECT_FALSE(prototype.GetPrototypeInfo(types, result, count, 2));
  EXPECT_FALSE(prototype.GetPrototypeInfo(types, result, count, -1));
  EXPECT_EQ(types, std::vector<int>{9});
  ASSERT_TRUE(prototype.GetPrototypeInfo(types, result, count, 1));
  EXPECT_EQ(types, std::vector<int>{1});
  EXPECT_EQ(result, 1);
  EXPECT_EQ(count, -1);
  ASSERT_TRUE(prototype.GetPrototypeInfo(types, count, 2));
  EXPECT_EQ(types, (std::vector<int>{4, 2, 2}));
  EXPECT_EQ(count, 3);
  EXPECT_FALSE(prototype.GetPrototypeInfo(types, count, 3));
}

// Types must be equal, so 1, 2 fits neither I-1I nor F-1F. With count -1 the last listed type
// repeats: for F-1BF, 4, 2, 2, 2 matches as B, F, F, F, while 4 alone is too short and 4, 2, 1
// breaks at the repeated F.
TEST(FunctionPrototypeTest, MatchesArgumentsAgainstTheFirstFittingVersion) {
  const struct {
    const char16_t* text;
    std::vector<int> args;
    bool matches;
    int result;
  } cases[] = {
      {u"F-1F", {2}, true, 2},
      {u"F-1F", {2, 2, 2}, true, 2},
      {u"F-1F", {}, false, 0},
      {u"I-1I|F-1F", {1, 2}, false, 0},
      {u"I-1I|F-1F", {2, 2}, true, 2},
      {u"B03FFF|B03III", {1, 1, 1}, true, 4},
      {u"B03FFF|B03III", {1, 1}, false, 0},
      {u"F-1BF", {4}, false, 0},           // the listed types lead
      {u"F-1BF", {4, 2, 2, 2}, true, 2},   // further arguments repeat the last
      {u"F-1BF", {4, 2, 1}, false, 0},
      {u"F02F", {2}, false, 0},            // a count that differs from the list never matches
      {u"F01F", {2}, true, 2},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(ToUtf8(row.text));
    const FunctionPrototype prototype{CString(row.text)};
    int result = -1;
    EXPECT_EQ(prototype.CheckParameters(row.args, result), row.matches);
    EXPECT_EQ(result, row.result);
  }
}

class RegistryPrototypeMap : public PrototypeMap {
 public:
  using PrototypeMap::Find;
};

TEST(FunctionPrototypeTest, TheMapHoldsThreePrototypesAndMakesOthersOnRequest) {
  RegistryPrototypeMap map;
  for (const char16_t* text : {u"F01F", u"F-1F|I-1I|D-1D", u"I03BII|F03BFF|D03BDD|S03BSS"})
    EXPECT_NE(map.Find(text, false), nullptr) << ToUtf8(text);
  EXPECT_EQ(map.Find(u"f01f", false), nullptr);  // texts are compared case-sensitively
  // True makes a prototype for an unknown text and keeps it, so the later lookup with false finds
  // the same object and not an equal copy.
  FunctionPrototype* made = map.Find(u"I02II", true);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetIDStamp(), u"I02II");
  EXPECT_EQ(map.Find(u"I02II", false), made);
}

TEST(FunctionInfoTest, TheKindFollowsTheId) {
  const struct {
    int id, kind;
  } cases[] = {{69999, 1}, {0, 1}, {70000, 0}, {79999, 0}, {80000, 2}};
  for (const auto& row : cases) EXPECT_EQ(FunctionInfo::_GetFunctionType(row.id), row.kind) << row.id;
}

class RegistryFunctionMap : public FunctionMap {
 public:
  using FunctionMap::FunctionMap;
};

TEST(FunctionMapTest, RegistersTheBuiltInsInTheirMap) {
  RegistryFunctionMap map;
  map.LoadSystemFunction();
  const struct {
    int id;
    const char16_t* name;
    const char16_t* stamp;
  } cases[] = {
      {70001, u"IF", u"F03BFF|I03BII|D03BDD|S03BSS"},
      {70011, u"FACT", u"I01I"},
      {70017, u"QUOTIENT", u"I02II|I02IF|I02FF|I02FI"},
      {70022, u"SQRT", u"F01F"},
  };
  for (const auto& row : cases) {
    const FunctionInfo* info = map.GetFunctionInfo(row.id);
    ASSERT_NE(info, nullptr) << row.id;
    EXPECT_EQ(info->GetName(), row.name);
    EXPECT_EQ(info->GetIDStamp(), row.stamp);
    ASSERT_NE(info->GetPrototype(), nullptr);
    EXPECT_EQ(info->GetPrototype()->GetIDStamp(), row.stamp);
    EXPECT_EQ(info->GetFunctionType(), 0);
  }
  // 70000 and 70023 are of kind 0 by their number yet have no entry, so a caller must expect null
  // even for ids in that range.
  for (int id : {70000, 70023, 1, 80000}) EXPECT_EQ(map.GetFunctionInfo(id), nullptr) << id;
  map.Clear();
  EXPECT_EQ(map.GetFunctionInfo(70001), nullptr);
}

class RegistryIndicators : public IndInfoManager {
 public:
  RegistryIndicators(const CString& indicatorXml, const CString& typeXml) : IndInfoManager(indicatorXml, typeXml) {}
};

class RegistryParams : public CalParamManager {
 public:
  RegistryParams(const CString& parameterXml, const CString& structXml) : CalParamManager(parameterXml, structXml) {}
};

class FunctionMapIndicatorTest : public DictionaryFileTest {};

// 101 takes structure 100: an integer, a text and a parameter whose type the
// dictionary lacks (written as nothing); 102 a structure without entry.
TEST_F(FunctionMapIndicatorTest, DescribesEveryIndicatorByItsParameterTypes) {
  // For 101, return value 2 gives F and the three parameters of structure 100 give 03, but 99 adds
  // no letter, which leaves F03IS. For 102, structure 7 is missing, so the stamp is S00, three
  // characters that the prototype reads as no version.
  const RegistryIndicators indicators(
      Write("indicator.xml",
            "<i><indicator value=\"101\"><F_INDICATOR_CHN_NAME value=\"单位净值\"/><F_STRUCT_ID value=\"100\"/>"
            "<F_RETURN_VALUE value=\"2\"/></indicator>"
            "<indicator value=\"102\"><F_INDICATOR_CHN_NAME value=\"基金名称\"/><F_STRUCT_ID value=\"7\"/>"
            "<F_RETURN_VALUE value=\"3\"/></indicator></i>"),
      Write("type.xml", "<Data/>"));
  const RegistryParams params(
      Write("parameter.xml",
            "<p><t value=\"12\"><f_business_type_name value=\"复权方式\"/><u/><d value=\"1\"/></t>"
            "<t value=\"3\"><f_business_type_name value=\"文字\"/><u/><d value=\"\"/></t></p>"),
      Write("struct.xml", "<s><s value=\"100\"><p value=\"12\"/><p value=\"3\"/><p value=\"99\"/></s></s>"));
  RegistryFunctionMap map;
  map.LoadIndicatorFunction(indicators, params);

  const FunctionInfo* nav = map.GetFunctionInfo(101);
  ASSERT_NE(nav, nullptr);
  EXPECT_EQ(nav->GetName(), u"单位净值");
  // With three arguments counted and two types listed, this prototype matches no arguments:
  // CheckParameters rejects a count that differs from its list.
  EXPECT_EQ(nav->GetIDStamp(), u"F03IS");
  EXPECT_EQ(nav->GetFunctionType(), 1);
  const FunctionInfo* name = map.GetFunctionInfo(102);
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->GetIDStamp(), u"S00");
  EXPECT_EQ(name->GetPrototype()->GetVersionCount(), 0);
  EXPECT_EQ(map.GetFunctionInfo(70001), nullptr);  // the built-ins were not asked for
}

// An environment of its own, so the process's stays untouched.
class RegistryEnvironment : public CalcEnvironment {
 public:
  RegistryEnvironment() = default;
};

// Name → (type, column) of every variable, as the environment tells them.
void ExpectRegistryVar(const CalcEnvironment& environment, const char16_t* name, int type, int column) {
  // Starting values that no test expects, so an output left unwritten shows up. A failed
  // ASSERT_TRUE leaves this helper alone; the calling test goes on.
  int gotType = -9, gotColumn = -9;
  ASSERT_TRUE(environment.GetVarInfo(name, gotType, gotColumn)) << ToUtf8(name);
  EXPECT_EQ(gotType, type) << ToUtf8(name);
  EXPECT_EQ(gotColumn, column) << ToUtf8(name);
}

TEST(CalcEnvironmentTest, NamesVariablesAndRenumbersColumnsAfterRemoval) {
  RegistryEnvironment environment;
  environment.InitEnvironment(3);
  EXPECT_EQ(environment.GetRowCount(), 3);
  // Empty names ask AddNewVar to choose one and hand it back. second then holds #2, which is why
  // the third call is refused.
  CString first, second;
  ASSERT_TRUE(environment.AddNewVar(4, first));
  ASSERT_TRUE(environment.AddNewVar(2, second));
  EXPECT_EQ(first, u"#1");
  EXPECT_EQ(second, u"#2");
  ExpectRegistryVar(environment, u"#1", 4, 0);
  ExpectRegistryVar(environment, u"#2", 2, 1);
  EXPECT_FALSE(environment.AddNewVar(1, second));  // in use

  EXPECT_TRUE(environment.RemoveVar(u"#1"));
  EXPECT_FALSE(environment.RemoveVar(u"#1"));
  // Column 0 went with #1, so #2 moves from column 1 to 0. An index read before a removal is stale
  // and has to be asked for again.
  ExpectRegistryVar(environment, u"#2", 2, 0);
  EXPECT_EQ(environment.GetTable()->GetColCount(), 1);
  // Takes the lowest free number, not one past the highest: #1 is free again although #2 is in
  // use.
  EXPECT_EQ(environment.GetAutoName(), u"#1");

  CString none;
  // Type 0 holds a name without a column, told as -1. A type the table refuses ends the same way:
  // AddNewVar returns true and the variable is kept as type 0.
  ASSERT_TRUE(environment.AddNewVar(0, none));
  ExpectRegistryVar(environment, u"#1", 0, -1);
  CString refused(u"x");
  ASSERT_TRUE(environment.AddNewVar(9, refused));  // the table refuses the type
  ExpectRegistryVar(environment, u"x", 0, -1);

  environment.InitEnvironment(0);
  EXPECT_EQ(environment.GetTable()->GetColCount(), 0);
  EXPECT_EQ(environment.GetRowCount(), 0);
  EXPECT_EQ(environment.GetAutoName(), u"#1");
}

TEST(CalcEnvironmentTest, GivesFunctionColumnsTheirOwnNames) {
  RegistryEnvironment environment;
  CString ref = environment.GetFuncRefName(70001);
  EXPECT_EQ(ref, u"##70001_1");
  EXPECT_EQ(environment.GetFuncRefName(70001), ref);  // not taken until registered
  ASSERT_TRUE(environment.AddNewVar(2, ref));
  EXPECT_EQ(environment.GetFuncRefName(70001), u"##70001_2");
  CString variable;
  ASSERT_TRUE(environment.AddNewVar(1, variable));
  // The old entry shows that the list is replaced rather than extended. The function column
  // ##70001_1 is left out, and it did not use up #1 for the variable.
  std::vector<CString> names{u"old"};
  environment.GetVariableNames(names);
  EXPECT_EQ(names, std::vector<CString>{u"#1"});
}

TEST(CalcEnvironmentTest, RenamesOnlyToAFreeName) {
  RegistryEnvironment environment;
  CString a(u"a"), b(u"b");
  environment.AddNewVar(1, a);
  environment.AddNewVar(2, b);
  EXPECT_FALSE(environment.RenameVar(u"a", u"b"));
  EXPECT_FALSE(environment.RenameVar(u"zz", u"c"));
  EXPECT_TRUE(environment.RenameVar(u"a", u"c"));
  ExpectRegistryVar(environment, u"c", 1, 0);
  int type = 0, column = 0;
  EXPECT_FALSE(environment.GetVarInfo(u"a", type, column));
}

TEST(CalcEnvironmentTest, ChangesTypesInPlace) {
  RegistryEnvironment environment;
  environment.InitEnvironment(2);
  CString a(u"a"), b(u"b"), c(u"c");
  // Type 0 gives a no column, so b starts at 0 and c at 1. Changing a to type 2 appends column 2;
  // dropping b moves c to 0 and a to 1; the refused type 9 costs c its column and moves a to 0.
  environment.AddNewVar(0, a);
  environment.AddNewVar(1, b);
  environment.AddNewVar(3, c);
  EXPECT_FALSE(environment.ChangeDataType(u"zz", 1));

  ASSERT_TRUE(environment.ChangeDataType(u"a", 2));  // gains the new last column
  ExpectRegistryVar(environment, u"a", 2, 2);
  ASSERT_TRUE(environment.ChangeDataType(u"b", 5));  // replaced at the same index
  ExpectRegistryVar(environment, u"b", 5, 0);
  ExpectRegistryVar(environment, u"c", 3, 1);
  ASSERT_TRUE(environment.ChangeDataType(u"b", 0));  // drops it; later columns move down
  ExpectRegistryVar(environment, u"b", 0, -1);
  ExpectRegistryVar(environment, u"c", 3, 0);
  ExpectRegistryVar(environment, u"a", 2, 1);
  // A type the table refuses leaves the variable without column rather than
  // pointing at its neighbour's.
  ASSERT_TRUE(environment.ChangeDataType(u"c", 9));
  ExpectRegistryVar(environment, u"c", 0, -1);
  ExpectRegistryVar(environment, u"a", 2, 0);
  EXPECT_EQ(environment.GetTable()->GetColCount(), 1);
  EXPECT_TRUE(environment.ChangeDataType(u"a", 2));  // same type: nothing changes
  ExpectRegistryVar(environment, u"a", 2, 0);
}

TEST(CalcEnvironmentTest, KeepsTheFormulaFont) {
  RegistryEnvironment environment;
  ASSERT_NE(environment.GetExprTextFont(), nullptr);
  LOGFONT font{};
  ASSERT_NE(environment.GetExprTextFont()->GetLogFont(&font), 0);
  // In a LOGFONT a negative height asks for the character height rather than the cell height, here
  // 12 units; 400 is the normal weight.
  EXPECT_EQ(font.lfHeight, -12);
  EXPECT_EQ(font.lfWeight, 400);
  EXPECT_EQ(font.lfItalic, 0);
  EXPECT_EQ(CString(font.lfFaceName), u"宋体");
}

}  // namespace
