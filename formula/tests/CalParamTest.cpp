/*
 * Checks how the calculation parameter dictionary is read from two XML texts and how a business
 * type turns a parameter value into the number sent or the words shown. The load tests write both
 * files, build the dictionary from them and compare its entries and the messages recorded
 * meanwhile. The type tests build CalBusinessType directly, under a simulated clock where the
 * result depends on today. The words tests also need the data layer running and set the published
 * dates in the process-wide FileSyn for one table row at a time, so each row starts from known
 * dates.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "business/tests/MessageRecorder.h"
#include "data/tests/StartedDataLayer.h"
#include "data/xml/CXmlDocumentWrapper.h"
#include "formula/config/FileSyn.h"
#include "formula/param/CalBusinessType.h"
#include "formula/param/CalParamManager.h"
#include "formula/tests/DictionaryFileTest.h"
#include "platform/base/SimulatedClock.h"
#include "platform/base/TextConvert.h"
#include "platform/base/tests/TempFolder.h"
#include "services/DemoBaseInfo.h"

namespace {

// A dictionary of the test's own files, with its entries in reach.
class CalParamDictionaryForTest : public CalParamManager {
 public:
  // Starts without files, so that a test can hand documents to the two readers itself, business
  // types first and structures after them.
  CalParamDictionaryForTest() = default;
  CalParamDictionaryForTest(const CString& parameterXml, const CString& structXml)
      : CalParamManager(parameterXml, structXml) {}
  using CalParamManager::ReadBusinessTypes;
  using CalParamManager::ReadStructs;
  // The counts show what the lookups by id cannot: whether a skipped or repeated entry was stored
  // after all.
  size_t BusinessTypeCount() const { return m_businessTypes.size(); }
  size_t StructCount() const { return m_structs.size(); }
};

// Element names play no part. Type 12 is named and has its default two
// elements after the name (wherever the name stands); ids below 1, also a
// text without digits, are skipped; the second 12 loses to the first; 22
// has no name element; "3x" reads 3.
constexpr char kCalParamXml[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<parameters>\n"
    "  <type value=\"12\"><f_business_type_name value=\"复权方式\"/><unused value=\"9\"/><d value=\"2\"/></type>\n"
    "  <type value=\"0\"><f_business_type_name value=\"零\"/></type>\n"
    "  <type value=\"-4\"><f_business_type_name value=\"负\"/></type>\n"
    "  <type value=\"abc\"><f_business_type_name value=\"非数字\"/></type>\n"
    "  <any value=\"12\"><f_business_type_name value=\"重复\"/><u/><d value=\"3\"/></any>\n"
    "  <type value=\"22\"><d value=\"5\"/></type>\n"
    "  <type value=\"3x\"><first value=\"7\"/><f_business_type_name value=\"文字\"/><u/><d value=\"无\"/></type>\n"
    "</parameters>\n";

// Structure 100: types 12, 3 and a text without digits (0); 101 has no
// parameters; the second 100 loses to the first; 102 names a type the
// dictionary lacks and the type -1.
constexpr char kCalStructXml[] =
    "<structs>\n"
    "  <s value=\"100\"><p value=\"12\"/><p value=\"3\"/><p value=\"xyz\"/></s>\n"
    "  <s value=\"101\"/>\n"
    "  <s value=\"100\"><p value=\"22\"/></s>\n"
    "  <s value=\"102\"><p value=\"22\"/><p value=\"99\"/><p value=\"-1\"/></s>\n"
    "</structs>\n";

// Uses the base fixture's Write to turn XML text into a file path, and its recorded messages to
// see what the user would have been told.
class CalParamLoadTest : public DictionaryFileTest {};

TEST_F(CalParamLoadTest, EntriesAreReadInFileOrderAndTheFirstOfAnIdStays) {
  const CalParamDictionaryForTest dictionary(Write("parameter.xml", kCalParamXml), Write("struct.xml", kCalStructXml));
  EXPECT_TRUE(messages.texts.empty());
  // Of the seven elements the ids 12, 22 and 3 stay; 0, -4, the text without digits and the second
  // 12 are dropped.
  EXPECT_EQ(dictionary.BusinessTypeCount(), 3u);
  // Structures 100 and 102 stay. 101 is dropped because it has no parameters, so a lookup of it
  // answers like one of an unknown id.
  EXPECT_EQ(dictionary.StructCount(), 2u);

  // Parameters are numbered from 1. The name and the default 2 come from the first element with id
  // 12; had the second one replaced it, the default would be 3.
  const CalBusinessType* adjustment = dictionary.GetBusinessTypePtr(100, 1);
  ASSERT_NE(adjustment, nullptr);
  EXPECT_EQ(adjustment->GetBusinessTypeId(), 12);
  EXPECT_EQ(adjustment->GetBusinessTypeName(), u"复权方式");
  EXPECT_EQ(adjustment->GetDefaultValue(), u"2");
  // The name is the second child here, after an element with value 7. The default is counted from
  // the name, past the empty element to the last one, so the 7 is ignored.
  const CalBusinessType* text = dictionary.GetBusinessTypePtr(100, 2);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->GetBusinessTypeName(), u"文字");
  EXPECT_EQ(text->GetDefaultValue(), u"无");
  // Type 22 does have an element with value 5, but without a name there is nothing to count from,
  // so the default stays empty as well.
  const CalBusinessType* unnamed = dictionary.GetBusinessTypePtr(102, 1);
  ASSERT_NE(unnamed, nullptr);
  EXPECT_EQ(unnamed->GetBusinessTypeName(), u"");
  EXPECT_EQ(unnamed->GetDefaultValue(), u"");

  const CalParamStruct* params = dictionary.GetParamStruct(102);
  ASSERT_NE(params, nullptr);
  // Parameters that lead to no business type still count, so the positions of the others do not
  // shift.
  EXPECT_EQ(params->GetParamCount(), 3);
  // The structure answers 0 for the unknown type 99, while the dictionary's own GetDataType
  // answers -1 for the same parameter, as the table in the next test shows. Callers cannot swap
  // one for the other.
  EXPECT_EQ(params->GetDataType(2), 0) << "a parameter whose business type is unknown";
  EXPECT_EQ(params->GetDataType(3), -1) << "a parameter of business type -1";
  EXPECT_EQ(params->GetDataType(4), -1);
}

TEST_F(CalParamLoadTest, AccessorsAnswerEveryParameterAndNeutrallyOutsideThem) {
  const CalParamDictionaryForTest dictionary(Write("parameter.xml", kCalParamXml), Write("struct.xml", kCalStructXml));
  const struct {
    int structId;
    int index;
    int count;
    // The id as struct.xml gives it, even when no business type has it: 99 comes back as 99. The
    // -1 of parameter 3 in structure 102 looks the same as an index out of range, and only the
    // count tells them apart.
    int businessType;
    const char16_t* typeName;
    // Here -1 means that no business type was found, because the types in these files have data
    // types 1 to 3. The pointer check in the loop relies on that.
    int dataType;
    const char16_t* dataTypeName;
  } cases[] = {
      {100, 1, 3, 12, u"复权方式", 1, u"数字"},
      {100, 2, 3, 3, u"文字", 3, u"字符"},
      {100, 3, 3, 0, u"", -1, u""},   // a value without digits names type 0, which no file holds
      {100, 4, 3, -1, u"", -1, u""},  // count + 1
      {100, 0, 3, -1, u"", -1, u""},
      {100, -1, 3, -1, u"", -1, u""},
      {102, 1, 3, 22, u"", 2, u"数值"},
      {102, 2, 3, 99, u"", -1, u""},
      {102, 3, 3, -1, u"", -1, u""},
      {101, 1, 0, -1, u"", -1, u""},  // no parameters, no structure
      {999, 1, 0, -1, u"", -1, u""},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(testing::Message() << row.structId << "/" << row.index);
    EXPECT_EQ(dictionary.GetParamCount(row.structId), row.count);
    // A structure exists exactly when it has parameters, so the count also decides whether a
    // pointer is expected.
    EXPECT_EQ(dictionary.GetParamStruct(row.structId) != nullptr, row.count > 0);
    EXPECT_EQ(dictionary.GetBusinessType(row.structId, row.index), row.businessType);
    EXPECT_EQ(dictionary.GetBusinessTypePtr(row.structId, row.index) != nullptr, row.dataType != -1);
    EXPECT_EQ(dictionary.GetBusinessTypeName(row.structId, row.index), row.typeName);
    EXPECT_EQ(dictionary.GetDataType(row.structId, row.index), row.dataType);
    EXPECT_EQ(dictionary.GetDataTypeName(row.structId, row.index), row.dataTypeName);
  }
}

// The order of loading shows in the counts: when parameter.xml fails, struct.xml is not taken in
// even if it is good, so both counts are 0. When only struct.xml fails, the three business types
// stay.
TEST_F(CalParamLoadTest, AFileThatDoesNotLoadIsToldOnceAndWhatWasReadStays) {
  const struct {
    const char* what;
    const char* parameters;  // null: no file
    const char* structs;
    const char* message;  // null: none
    size_t businessTypes;
    size_t structCount;
  } cases[] = {
      {"no parameter.xml", nullptr, kCalStructXml, "读取指标参数文件失败!", 0, 0},
      {"malformed parameter.xml", "<parameters><type value=\"12\">", kCalStructXml, "读取指标参数文件失败!", 0, 0},
      {"no struct.xml", kCalParamXml, nullptr, "读取参数结构文件失败!", 3, 0},
      {"malformed struct.xml", kCalParamXml, "<structs><s value=\"1\"><p value=\"2\"/>", "读取参数结构文件失败!", 3, 0},
      {"empty roots", "<parameters/>", "<structs/>", nullptr, 0, 0},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.what);
    // A row without text gets a path at which no file was written; the other rows overwrite the
    // same file each time.
    const CString parameters = row.parameters ? Write("p.xml", row.parameters) : folder.Windows(u"none_p.xml");
    const CString structs = row.structs ? Write("s.xml", row.structs) : folder.Windows(u"none_s.xml");
    // The recorder is shared by the rows, so it is emptied before the constructor runs, which is
    // where loading and its messages happen.
    messages.texts.clear();
    const CalParamDictionaryForTest dictionary(parameters, structs);
    // Comparing the whole list also catches a second message, such as one about struct.xml after
    // parameter.xml has already failed.
    EXPECT_EQ(messages.texts, row.message ? std::vector<std::string>{row.message} : std::vector<std::string>{});
    EXPECT_EQ(dictionary.BusinessTypeCount(), row.businessTypes);
    // The malformed struct.xml holds a complete parameter before the text breaks off, yet 0 is
    // expected: a file that does not parse gives no partial entries.
    EXPECT_EQ(dictionary.StructCount(), row.structCount);
  }
}

TEST_F(CalParamLoadTest, ADocumentWithoutRootIsToldOnce) {
  // A file that parses always has a root, so the readers get an empty document.
  CalParamDictionaryForTest dictionary;
  // Never loaded, so it has no root. Both readers must return false and tell the user in their own
  // words, which differ from those for a file that does not load.
  Qn::Data::CXmlDocumentWrapper empty;
  EXPECT_FALSE(dictionary.ReadBusinessTypes(empty));
  EXPECT_EQ(messages.texts, std::vector<std::string>{"指标参数初始化失败!"});

  // Cleared so that the list below holds the message of ReadStructs alone; the successful read in
  // between must add none.
  messages.texts.clear();
  Qn::Data::CXmlDocumentWrapper parameters;
  ASSERT_TRUE(parameters.LoadXML(FromUtf8(kCalParamXml)));
  EXPECT_TRUE(dictionary.ReadBusinessTypes(parameters));
  EXPECT_FALSE(dictionary.ReadStructs(empty));
  EXPECT_EQ(messages.texts, std::vector<std::string>{"指标参数结构初始化失败!"});
  // The failed read of the structures leaves the business types as they were.
  EXPECT_EQ(dictionary.BusinessTypeCount(), 3u);
  EXPECT_EQ(dictionary.StructCount(), 0u);
}

TEST(CalBusinessTypeTest, TheDataTypeFollowsTheId) {
  // Ids 2, 22 and 23 give data type 2 and id 3 gives 3. The other rows, with 0 and -1 among them,
  // give 1, so an id outside the known ones is treated as a coded number.
  const struct {
    int id;
    int dataType;
    const char16_t* name;
  } cases[] = {{1, 1, u"数字"},  {2, 2, u"数值"},  {3, 3, u"字符"},  {4, 1, u"数字"}, {21, 1, u"数字"},
               {22, 2, u"数值"}, {23, 2, u"数值"}, {24, 1, u"数字"}, {0, 1, u"数字"}, {-1, 1, u"数字"}};
  for (const auto& row : cases) {
    SCOPED_TRACE(row.id);
    CalBusinessType type(row.id, u"名", u"默认");
    EXPECT_EQ(type.GetDataTypeId(), row.dataType);
    EXPECT_EQ(type.GetDataTypeName(), row.name);
    // Starts as id 0, whose data type is 1, so the rows with data type 2 or 3 prove that
    // assignment carries the data type along with the id.
    CalBusinessType copy(0, u"", u"");
    copy = type;
    copy.SetDefaultValue(u"新");
    EXPECT_EQ(copy.GetBusinessTypeId(), row.id);
    EXPECT_EQ(copy.GetDataTypeId(), row.dataType);
    EXPECT_EQ(copy.GetBusinessTypeName(), u"名");
    EXPECT_EQ(copy.GetDefaultValue(), u"新");
    // Changing the copy's default must not reach the object it was assigned from.
    EXPECT_EQ(type.GetDefaultValue(), u"默认");
  }
}

TEST(CalBusinessTypeTest, TranslationForTheServiceFollowsTheClock) {
  // 1 March 2012: yesterday is the leap day.
  const SimulatedClock clock{SYSTEMTIME{2012, 3, 4, 1, 10, 0, 0, 0}};
  // Type 4 replaces values below 1 and keeps the rest. Types 5, 6 and 7 send yesterday whatever
  // the value is, and type 9 sends one fixed number. Type 8 keeps a year from 1989 to the current
  // one and otherwise sends last year: 1988 and 2013 both become 2011. The remaining rows pass
  // through unchanged, also when zero, negative or at the limit of int.
  const struct {
    int id;
    int value;
    int sent;
  } cases[] = {
      {4, 0, 4000208},
      {4, -5, 4000208},
      {4, 1, 1},
      {4, 2000001, 2000001},
      {5, 20100105, 20120229},
      {6, 0, 20120229},
      {7, -1, 20120229},
      {8, 1988, 2011},
      {8, 1989, 1989},
      {8, 2012, 2012},
      {8, 2013, 2011},
      {8, INT_MIN, 2011},
      {9, 201109, 20070005},
      {9, 1, 20070005},
      {11, 3, 3},
      {10, -7, -7},
      {14, 0, 0},
      {2, INT_MAX, INT_MAX},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(testing::Message() << row.id << ": " << row.value);
    EXPECT_EQ(CalBusinessType(row.id, u"", u"").TranslateParam(row.value), row.sent);
  }
  // Only the int overload translates. The same date given as text or as a double comes back
  // untouched, although type 5 would replace it as an int.
  const CalBusinessType date(5, u"", u"");
  EXPECT_EQ(date.TranslateParam(CString(u"20100105")), u"20100105");
  EXPECT_EQ(date.TranslateParam(20100105.5), 20100105.5);
}

TEST(CalBusinessTypeTest, YesterdayOfNewYearsDayIsInTheYearBefore) {
  // The upper limit for type 8 moves with the clock: 2013 is kept here but was replaced under the
  // 2012 clock, and 2014 falls back to 2012.
  const SimulatedClock clock{SYSTEMTIME{2013, 1, 2, 1, 0, 0, 0, 0}};
  EXPECT_EQ(CalBusinessType(7, u"", u"").TranslateParam(1), 20121231);
  EXPECT_EQ(CalBusinessType(8, u"", u"").TranslateParam(2013), 2013);
  EXPECT_EQ(CalBusinessType(8, u"", u"").TranslateParam(2014), 2012);
}

// The dates the service configuration published, put back to none afterwards.
struct CalPublishedDates {
  // Zero stands for not published, and code 1 then keeps its general words. Set to 20120229, it
  // makes types 6 and 20 show 2012/02/29, while type 42 keeps the words regardless.
  int latest = 0;
  // Read for code 1 of types 9 and 10. The four dates below serve types 25, 26, 27 and 28 in this
  // order, and type 28 does not fall back on this one.
  int stand = 0;
  int bonus = 0;
  int forecast = 0;
  int performanceCast = 0;
  int express = 0;
};

// Ties the dates to a block, so they are withdrawn even when an expectation in it fails.
class CalPublishedDatesScope {
 public:
  explicit CalPublishedDatesScope(const CalPublishedDates& dates) { Set(dates); }
  // Resets to zero rather than to the values found before, so two scopes must not overlap: the end
  // of the inner one would also clear the dates of the outer one.
  ~CalPublishedDatesScope() { Set({}); }

 private:
  // Writes all six fields, so a row that names one date also clears the other five.
  static void Set(const CalPublishedDates& dates) {
    FileSyn& published = *FileSyn::GetInstance();
    published.latestDate = dates.latest;
    published.fiscalStand = dates.stand;
    published.fiscalBonus = dates.bonus;
    published.fiscalForecast = dates.forecast;
    published.fiscalPerformanceCast = dates.performanceCast;
    published.fiscalExpress = dates.express;
  }
};

// Samples (4, 14) and securities (39, 45) come from the data layer on the
// demo universe; the process's sample list is built from it on first use.
class CalParamWordsTest : public StartedDataLayerTest {
 protected:
  void SetUp() override {
    StartedDataLayerTest::SetUp();
    // A fatal failure in SetUp keeps the test body from running, so no row is compared against a
    // data layer that did not start.
    ASSERT_TRUE(StartAndWait());
  }

  // "name(code)" of a demo security, from the universe's own records.
  CString Caption(int id) const {
    const auto records = Qn::Services::DemoBaseInfo(universe);
    const auto found = std::find_if(records.begin(), records.end(), [id](const auto& r) { return r.id == id; });
    // A marker instead of a failure, since a helper that returns a value cannot use ASSERT; the
    // test checks for it before building its table.
    if (found == records.end()) return u"?";
    // Cuts the code at its first dot, so 123456.XY gives 123456. Without a dot, find returns npos
    // and substr keeps the whole code.
    return FromUtf8(found->name + "(" + found->code.substr(0, found->code.find('.')) + ")");
  }
};

TEST_F(CalParamWordsTest, ConverseTranParamGivesTheWordsOfEveryCodedType) {
  const CString stock = Caption(1000001);
  // Checked first, because the rows for types 39 and 45 are built from this caption and would
  // otherwise expect a question mark.
  ASSERT_NE(stock, u"?");
  // Period codes are a year and two digits whose meaning depends on the type. Type 9 reads 201101
  // as the first-quarter report and returns 201102 as it came, whereas type 10 reads 201102 as the
  // second quarter and returns 201103. A published date must be a quarter's end to name a report:
  // 20120331 gives the first quarter of 2012, 20120415 only the general words. Codes past the end
  // of a list mostly come back as numbers, but type 24 answers the latest for 5.
  const struct {
    int id;
    // Text, as the parameter is stored, read by its leading digits: 2abc counts as 2, while abc
    // has none and is shown as it came. The smallest int checks the sign change: type 45 must show
    // 2147483648, which an int cannot hold.
    const char16_t* value;
    CalPublishedDates dates;
    // Asks for the type's name in brackets before the words. Type 4 leaves it out for values below
    // 1, and type 45 puts its own prefix there, one for a security and another for a negative
    // code.
    bool withTypeName;
    // Owns its text, unlike the value, because some rows are put together at run time from the
    // caption.
    CString text;
  } cases[] = {
      // Samples: the name from the sample list; below 1 the value alone, even with the type name.
      {4, u"2000001", {}, false, u"演示基金1"},
      {14, u"2000002", {}, true, u"[名] 演示基金2"},
      {4, u"0", {}, true, u"0"},
      {14, u"-5", {}, false, u"-5"},
      {4, u"2999999", {}, false, u"2999999"},
      // Dates: a negative code counts as its magnitude.
      {5, u"-3", {}, false, u"本周初"},
      {5, u"20120105", {}, false, u"2012/01/05"},
      {5, u"1", {}, false, u"最新日期"},
      {6, u"1", {.latest = 20120229}, true, u"[名] 2012/02/29"},
      {6, u"2", {}, false, u"上市日期"},
      {7, u"13", {}, false, u"全流通日"},
      {7, u"-20120105", {}, false, u"2012/01/05"},
      {5, u"-2147483648", {}, false, u"-"},  // no date the calendar knows
      {42, u"1", {.latest = 20120229}, false, u"最新日期"},
      {43, u"12", {}, false, u"G日"},
      {46, u"20120105", {}, false, u"2012/01/05"},
      {42, u"-3", {}, false, u""},  // below the first date the format prints
      // Report periods and the latest published ones.
      {9, u"201109", {}, false, u"2011年年报"},
      {9, u"201101", {}, false, u"2011年一季报"},
      {25, u"201103", {}, false, u"2011年中报"},
      {26, u"201105", {}, false, u"2011年三季报"},
      {9, u"201102", {}, false, u"201102"},
      {9, u"1", {.stand = 20120331}, false, u"2012年一季报"},
      {9, u"1", {.stand = 20120415}, false, u"最新一期"},
      {9, u"1", {}, false, u"最新一期"},
      {25, u"1", {.bonus = 20110630}, false, u"2011年中报"},
      {26, u"1", {.forecast = 20110930}, false, u"2011年三季报"},
      {27, u"1", {.performanceCast = 20101231}, false, u"2010年年报"},
      {28, u"1", {.express = 20120331}, false, u"2012年一季报"},
      {28, u"1", {.stand = 20120331}, false, u"最新一期"},
      {9, u"2", {}, false, u"去年年报"},
      {27, u"8", {}, true, u"[名] 去年三季"},
      {28, u"9", {}, false, u"9"},
      {9, u"0", {}, false, u"0"},
      // Quarters.
      {10, u"1", {.stand = 20111231}, false, u"2011年第四季报"},
      {10, u"1", {.stand = 20110630}, false, u"2011年第二季报"},
      {10, u"201101", {}, false, u"2011年第一季报"},
      {10, u"201102", {}, false, u"2011年第二季报"},
      {10, u"201104", {}, false, u"2011年第三季报"},
      {10, u"201106", {}, false, u"2011年第四季报"},
      {10, u"201103", {}, false, u"201103"},
      {10, u"3", {}, false, u"今年一季"},
      // Short lists, their ends and the codes past them.
      {11, u"1", {}, false, u"合并报表"},
      {11, u"4", {}, false, u"母公司报表(调整后)"},
      {11, u"5", {}, false, u"5"},
      {12, u"2", {}, true, u"[名] 前复权"},
      {12, u"3", {}, false, u"后复权"},
      {12, u"0", {}, false, u"0"},
      {12, u"2abc", {}, false, u"前复权"},
      {12, u"abc", {}, false, u"abc"},
      {15, u"1", {}, false, u"日"},
      {15, u"5", {}, false, u"年"},
      {15, u"6", {}, false, u"6"},
      {17, u"2", {}, false, u"环比"},
      {18, u"1", {}, false, u"多头"},
      {18, u"2", {}, false, u"空头"},
      {19, u"4", {}, false, u"四级行业"},
      {19, u"5", {}, false, u"5"},
      {47, u"1", {}, false, u"当年年报"},
      {47, u"4", {}, false, u"当年3季报*4/3"},
      {47, u"5", {}, false, u"5"},
      {49, u"1", {}, false, u"资产净值"},
      {49, u"2", {}, false, u"总资产"},
      {49, u"3", {}, false, u"3"},
      // Dates or report periods.
      {20, u"1", {.latest = 20120229}, false, u"2012/02/29"},
      {20, u"1", {}, false, u"最新日期"},
      {20, u"1000000", {}, false, u"1000000"},
      {20, u"20120105", {}, false, u"2012/01/05"},
      {20, u"201109", {}, false, u"2011年年报"},
      {21, u"1000000", {}, false, u""},  // a date, below the first the format prints
      {21, u"1", {.latest = 20120105}, false, u"2012/01/05"},
      {21, u"201103", {}, false, u"2011年中报"},
      // Occurrences.
      {24, u"1", {}, false, u"最新"},
      {24, u"2", {}, false, u"第一次"},
      {24, u"4", {}, false, u"第三次"},
      {24, u"5", {}, true, u"[名] 最新"},
      {41, u"3", {}, false, u"第3次"},
      {41, u"0", {}, false, u"最新"},
      {41, u"-1", {}, false, u"最新"},
      // Mixed periods.
      {29, u"1", {}, false, u"最新一期"},
      {29, u"201101", {}, false, u"2011年第一季报"},
      {30, u"201102", {}, false, u"2011年第二季报"},
      {30, u"201103", {}, false, u"2011年中报"},
      {44, u"201104", {}, false, u"2011年第三季报"},
      {44, u"201106", {}, false, u"2011年第四季报"},
      {29, u"201109", {}, false, u"2011年年报"},
      {44, u"201105", {}, false, u"201105"},
      // Fund and disclosure date presets.
      {33, u"-301", {}, false, u"本年初"},
      {33, u"-304", {}, false, u"成立以来"},
      {33, u"-305", {}, false, u"-305"},
      {33, u"301", {}, false, u"301"},
      {34, u"-203", {}, false, u"最新披露日"},
      {34, u"-204", {}, false, u"-204"},
      // Industries.
      {37, u"73", {}, false, u"商业"},
      {37, u"120", {}, false, u"综合"},
      {37, u"72", {}, false, u"72"},
      {37, u"121", {}, false, u"121"},
      {40, u"121", {}, false, u"农、林、牧、渔业"},
      {40, u"144", {}, false, u"合计"},
      {40, u"145", {}, false, u"145"},
      {48, u"145", {}, false, u"农、林、牧、渔业"},
      {48, u"163", {}, false, u"综合"},
      {48, u"164", {}, false, u"164"},
      // Securities; 45 has its own prefixes and keeps a negative code as a number.
      {39, u"1000001", {}, false, stock},
      {39, u"1999999", {}, true, u"[名] 未指定"},
      {39, u"0", {}, false, u"未指定"},
      {45, u"1000001", {}, true, u"[股票代码] " + stock},
      {45, u"1999999", {}, false, u"未指定"},
      {45, u"-7", {}, false, u"7"},
      {45, u"-7", {}, true, u"[序号] 7"},
      {45, u"-2147483648", {}, false, u"2147483648"},
      // Coded types without words, and the other data types.
      {13, u"5", {}, true, u"[名] 5"},
      {1, u"1", {}, false, u"1"},
      {2, u"12.5", {}, true, u"[名] 12.5"},
      {3, u"文字", {}, false, u"文字"},
      {22, u"3", {}, false, u"3"},
      {23, u"1", {}, true, u"[名] 1"},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(testing::Message() << row.id << ": " << ToUtf8(row.value) << (row.withTypeName ? " with name" : ""));
    // Must live until the conversion below is done, and ends with the row, so the next one does
    // not see these dates.
    const CalPublishedDatesScope published(row.dates);
    // Both sides are turned into UTF-8 so that a mismatch prints as readable text.
    EXPECT_EQ(ToUtf8(CalBusinessType(row.id, u"名", u"").ConverseTranParam(row.value, row.withTypeName).View()),
              ToUtf8(row.text.View()));
  }
}

}  // namespace
