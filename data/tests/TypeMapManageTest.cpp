// The code tables through the data engine, on the demo's tables and on
// tables a test serves: the fixed shape by number, first records winning,
// trimmed CP936 names, a table of the wrong length, and first use from several threads.
#include <climits>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "data/dictionary/TypeMapManage.h"
#include "data/tests/ServedExFiles.h"
#include "platform/base/TextConvert.h"
#include "services/DemoDictionary.h"

namespace Qn::Data {

class TypeMapManageTest : public ServedExFilesTest {
 protected:
  static std::string Text(int table, int id) { return ToUtf8(manager->GetDatByID(table, id).GetString()); }

  static inline TypeMapManage* const manager = TypeMapManage::GetInstance();
};

namespace {

TEST_F(TypeMapManageTest, NamesAndValuesByTheShapeOfTheTableNumber) {
  const struct {
    int table;
    int id;
    std::string name;
  } names[] = {
      {11, 4, "年报"},
      {11, 5, "半年报"},       // padded with blanks
      {21, 42000001, "银行"},  // padded on both sides
      {3, 1, "开放式"},        // the id repeats later in the file
      {11, 0, "一季报"},       // id 0: the first record
      {11, 99, ""},
      {58, 1, std::string(200, 'A')},  // fills its field, no NUL
      {62, 1, ""},                     // 62 to 73 are no tables
      {26, 42000001, ""},              // an int-to-int table
      {-1, 1, ""},
      {75, 1, ""},
  };
  for (const auto& row : names) {
    SCOPED_TRACE(testing::Message() << "table " << row.table << " id " << row.id);
    EXPECT_EQ(Text(row.table, row.id), row.name);
  }
  const struct {
    int table;
    int id;
    int value;
  } values[] = {
      {74, 2, 20},  // 74 lies above the text tables but is int-to-int
      {41, 42000003, 41000003},
      {26, 42000004, 42000102},
      {26, 99, INT_MIN},
      {11, 1, INT_MIN},  // a text table
      {62, 1, INT_MIN},
  };
  for (const auto& row : values) {
    SCOPED_TRACE(testing::Message() << "table " << row.table << " id " << row.id);
    EXPECT_EQ(manager->GetValueByIDITI(row.table, row.id), row.value);
  }
}

TEST_F(TypeMapManageTest, WholeTablesAddToTheCallersMapWithoutOverwriting) {
  std::map<int, CString> names{{2, u"caller's"}};
  manager->GetTypeMap(3, names);
  const std::map<int, CString> expected{{1, u"开放式"}, {2, u"caller's"}, {3, u"LOF"}};
  EXPECT_EQ(names, expected) << "first record of id 1 wins, the caller's text of id 2 stays";

  std::map<int, int> values{{3, -5}};
  manager->GetTypeMapITI(74, values);
  EXPECT_EQ(values, (std::map<int, int>{{1, 10}, {2, 20}, {3, -5}}));

  std::map<int, CString> untouchedNames{{7, u"x"}};
  manager->GetTypeMap(26, untouchedNames);
  manager->GetTypeMap(62, untouchedNames);
  EXPECT_EQ(untouchedNames, (std::map<int, CString>{{7, u"x"}}));
  std::map<int, int> untouchedValues{{7, 7}};
  manager->GetTypeMapITI(11, untouchedValues);
  EXPECT_EQ(untouchedValues, (std::map<int, int>{{7, 7}}));
}

TEST_F(TypeMapManageTest, AnIdByItsValueIsTheFirstInFileOrder) {
  EXPECT_EQ(manager->GetIDByValueITI(74, 10), 1) << "ids 1 and 3 have the value 10";
  EXPECT_EQ(manager->GetIDByValueITI(74, 30), INT_MIN);
  EXPECT_EQ(manager->GetIDByValueITI(11, 10), INT_MIN);
}

TEST_F(TypeMapManageTest, TheFundShortNamesOfTheUniverse) {
  std::map<int, CString> names;
  manager->GetTypeMap(59, names);
  for (const auto& security : universe.securities) {
    if (security.id < 2000001 || security.id > 2999999)
      continue;
    SCOPED_TRACE(security.id);
    EXPECT_EQ(ToUtf8(names[security.id].GetString()), "演示基金" + security.code);
  }
}

TEST_F(TypeMapManageTest, ATableOfTheWrongLengthStaysEmpty) {
  const std::string records =
      Services::EncodeCodeName(1, "甲") + Services::EncodeCodeName(2, "乙") + Services::EncodeIdValue(7, 8);
  Serve(Services::kCodeTableKind, 50, records.substr(0, 2 * Services::kCodeNameRecordSize) + "x");
  Serve(Services::kCodeTableKind, 74, Services::EncodeIdValue(1, 2) + "x");
  EXPECT_EQ(Text(50, 1), "");
  EXPECT_EQ(manager->GetValueByIDITI(74, 1), INT_MIN);
  EXPECT_EQ(Logged(u"数据结构不一致"), 2);
  EXPECT_EQ(Text(50, 2), "") << "the table stays empty for the process";

  Serve(Services::kCodeTableKind, 51, records.substr(0, 2 * Services::kCodeNameRecordSize));
  EXPECT_EQ(Text(51, 2), "乙") << "whole records load";
}

TEST_F(TypeMapManageTest, ThreadsFirstUsingOneTableAllSeeIt) {
  std::vector<std::string> seen(8);
  std::vector<std::thread> threads;
  for (size_t i = 0; i < seen.size(); ++i)
    threads.emplace_back([&seen, i] { seen[i] = Text(21, 42000002); });
  for (std::thread& thread : threads)
    thread.join();
  for (const std::string& name : seen)
    EXPECT_EQ(name, "证券");
}

}  // namespace
}  // namespace Qn::Data
