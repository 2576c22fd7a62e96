// The fund statistics object on the started data layer: its frame, the id
// helpers, the cycle dates and the preparation of table A. Expected names,
// codes, entities and dates come from the generator's own lists (base-info
// records, collections, code tables, the calendar).
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>
#include <memory>
#include <vector>

#include "business/fund/VaZero.h"
#include "business/tests/StatWorld.h"
#include "business/tests/VaZeroProbe.h"
#include "data/dictionary/IndicatorData.h"
#include "data/securities/Security.h"
#include "platform/base/TextConvert.h"
#include "data/tests/ServedPieceFiles.h"
#include "services/BaseInfoFiles.h"
#include "services/DemoBaseInfo.h"
#include "services/DemoCollections.h"
#include "services/DemoDictionary.h"
#include "services/DemoFundReports.h"

namespace {

using Qn::Business::VaZero;
using Qn::Core::Table_Indicator;
using Qn::Core::dtype_int4;
using Qn::Core::dtype_val_string;

// Gives one row per id in the order passed, repeats included, so a row number in a test is also
// the index into its id list.
Table_Indicator IdTable(const std::vector<int>& ids) {
  std::vector<std::vector<int>> rows;
  for (const int id : ids)
    rows.push_back({id});
  return IntTable(rows, 1);
}

// Adds lookups in the generator's lists to the started data layer, so the tests take their
// expected values from the generator and not from the code under test.
class VaZeroTest : public StatWorldTest {
 protected:
  // Builds the whole record list anew on each call and returns a copy, because the list ends with
  // the function. An id that is not there fails the test but still gives an empty record, so that
  // the remaining checks run.
  Qn::Services::BaseInfoRecord Record(int32_t id) const {
    const auto records = Qn::Services::DemoBaseInfo(universe);
    const auto found = std::find_if(records.begin(), records.end(), [id](const auto& r) { return r.id == id; });
    EXPECT_NE(found, records.end()) << id;
    return found == records.end() ? Qn::Services::BaseInfoRecord{} : *found;
  }
  // Takes the first match in the order of the universe; 0 means that no security is of this kind.
  int32_t FirstOf(bool (*kind)(const Qn::Services::DemoSecurity&)) const {
    const auto found = std::find_if(universe.securities.begin(), universe.securities.end(), kind);
    return found == universe.securities.end() ? 0 : found->id;
  }
};

using StatWorld::kUnknown;

// The object is made through its runtime class, by the MFC way of creating an object without
// naming its type. This needs a default constructor and the class's dynamic-creation macros.
TEST_F(VaZeroTest, TheFrameIsDynamicallyCreatableWithItsMembersAtRest) {
  const CRuntimeClass* runtime = RUNTIME_CLASS(VaZero);
  EXPECT_STREQ(runtime->m_lpszClassName, "VaZero");
  EXPECT_STREQ(runtime->m_pBaseClass->m_lpszClassName, "QnBusiness");
  // CreateObject hands over a heap object that the caller must delete, hence the unique_ptr.
  std::unique_ptr<CObject> object(runtime->CreateObject());
  auto* fund = dynamic_cast<VaZero*>(object.get());
  ASSERT_NE(fund, nullptr);
  EXPECT_EQ(fund->GetRuntimeClass(), runtime);
  // The parameter columns start as the identity: entry 0 is column 0, entry 1 is column 1, and so
  // on.
  for (uint32_t i = 0; i < VaZero::kParameterColumns; ++i)
    EXPECT_EQ(fund->GetParameterColumns()[i], i);
  EXPECT_EQ(fund->GetCrossHoldingFile(), nullptr);
  EXPECT_TRUE(fund->GetMoneyColumnDates().empty());
  EXPECT_TRUE(fund->GetIndicatorList().empty());
  EXPECT_EQ(fund->GetStatTable().GetColCount(), 0u);
  EXPECT_EQ(fund->GetCurrentSecurity()->GetId(), 4000001) << "the base part comes first";
}

// Mode 1 turns a security into its security1Id and mode 2 into its institutionId; any other mode
// tried here drops it. The institution id 25000000 passes through in all three modes. An unknown
// id is left out without making the result false; only the empty list does that. Order and repeats
// are kept: stock, fund, stock gives three ids.
TEST_F(VaZeroTest, SecuritiesToTheirEntityOrCompany) {
  const int32_t fundId = FirstOf(Qn::Services::IsFund);
  const int32_t stockId = FirstOf(Qn::Services::IsStock);
  const auto fundRecord = Record(fundId);
  const auto stockRecord = Record(stockId);
  const struct {
    const char* name;
    std::vector<int> ids;
    int mode;
    bool result;
    // The ids that must follow the 42 already in the output list.
    std::vector<int> appended;
  } rows[] = {
      {"empty list", {}, 1, false, {}},
      {"institution and unknown", {25000000, kUnknown}, 1, true, {25000000}},
      {"entities", {stockId, fundId, stockId}, 1, true,
       {stockRecord.security1Id, fundRecord.security1Id, stockRecord.security1Id}},
      {"companies", {fundId, 25000000, stockId}, 2, true,
       {fundRecord.institutionId, 25000000, stockRecord.institutionId}},
      {"other mode", {fundId, 25000000}, 3, true, {25000000}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // A new object for each row keeps one conversion from influencing the next.
    VaZeroProbe fund;
    std::vector<int> out = {42};
    EXPECT_EQ(fund.TransObjectToSecIns(row.ids, out, row.mode), row.result);
    std::vector<int> expected = {42};
    expected.insert(expected.end(), row.appended.begin(), row.appended.end());
    EXPECT_EQ(out, expected) << "appends, never clears";
  }
}

// Securities and collections may be mixed in one id column. An id that is found nowhere gets two
// empty strings and does not make the call fail.
TEST_F(VaZeroTest, IdColumnGetsNameAndCodeColumnsAfterIt) {
  const int32_t fundId = FirstOf(Qn::Services::IsFund);
  const int32_t stockId = FirstOf(Qn::Services::IsStock);
  const auto collections = Qn::Services::DemoCollectionSet(universe);
  const auto allFunds = std::find_if(collections.begin(), collections.end(),
                                     [](const auto& c) { return c.id == Qn::Services::kAllFundsId; });
  ASSERT_NE(allFunds, collections.end());

  // The rows stand in the same order as the entries of expected below, which are compared by row
  // number.
  Table_Indicator table = IdTable({fundId, stockId, kUnknown, Qn::Services::kAllFundsId, 59999999});
  // This marker column starts at index 1. The name and the code go in between, at 1 and 2, so its
  // 77 is looked for at index 3.
  table.AddParameterColumn(dtype_int4, false);
  table.SetCell(1, 0, 77);
  VaZeroProbe fund;
  ASSERT_TRUE(fund.IdColToNameAndCode(table, 0, 1, 0));
  ASSERT_EQ(table.GetColCount(), 4u);
  EXPECT_EQ(table.GetColType(1), dtype_val_string);
  EXPECT_EQ(table.GetColType(2), dtype_val_string);
  EXPECT_EQ(Cell<int>(table, 3, 0), 77) << "the columns after the id move right";

  const std::string fundCode = Record(fundId).code;
  const std::string stockCode = Record(stockId).code;
  const struct {
    const char* what;
    // A security's code is expected without its suffix: everything from the first dot on is cut.
    // Without a dot, find gives npos and substr keeps the whole code. A collection has no such
    // code and shows its id in decimal digits.
    CString name, code;
  } expected[] = {
      {"fund", FromUtf8(Record(fundId).name), FromUtf8(fundCode.substr(0, fundCode.find('.')))},
      {"stock", FromUtf8(Record(stockId).name), FromUtf8(stockCode.substr(0, stockCode.find('.')))},
      {"unknown security", u"", u""},
      {"collection", FromUtf8(allFunds->name), FormatString(u"%d", Qn::Services::kAllFundsId)},
      {"unknown collection", u"", u""},
  };
  for (uint32_t row = 0; row < std::size(expected); ++row) {
    SCOPED_TRACE(expected[row].what);
    EXPECT_EQ(Cell<CString>(table, 1, row), expected[row].name);
    EXPECT_EQ(Cell<CString>(table, 2, row), expected[row].code);
  }
}

// These are the two edge cases of the insert position: no column at all, which is a success
// without any change, and an id column with nothing after it, where one column becomes three.
TEST_F(VaZeroTest, NameAndCodeOfTablesWithoutFurtherColumns) {
  VaZeroProbe fund;
  Table_Indicator none;
  EXPECT_TRUE(fund.IdColToNameAndCode(none, 0, 1, 0));
  EXPECT_EQ(none.GetColCount(), 0u) << "a table without columns stays as it is";

  const int32_t stockId = FirstOf(Qn::Services::IsStock);
  Table_Indicator one = IdTable({stockId});
  ASSERT_TRUE(fund.IdColToNameAndCode(one, 0, 2, 0));
  ASSERT_EQ(one.GetColCount(), 3u) << "appended after the only column";
  EXPECT_EQ(Cell<CString>(one, 1, 0), FromUtf8(Record(stockId).name));
}

TEST_F(VaZeroTest, CodeTablesComeWhole) {
  VaZeroProbe fund;
  // The fund grouping tables; texts longer than their field are cut in the files.
  for (const auto& table : Qn::Services::DemoCodeTables(universe)) {
    if (table.number != 27 && table.number != 31 && table.number != 60)
      continue;
    SCOPED_TRACE(table.number);
    std::map<int, CString> map;
    EXPECT_TRUE(fund.GetIndexDat(table.number, map));
    // Both sides are compared as whole maps, so an entry too many is noticed as well as a missing
    // one. With emplace the first name of an id counts if the list repeats it.
    std::map<int, CString> expected;
    for (const auto& [id, name] : table.names)
      expected.emplace(id, FromUtf8(name));
    EXPECT_EQ(map, expected);
  }
}

// Both ends of the range belong to the result: calendar[3] to calendar[25] are 23 dates, so the
// end iterator below is begin() + 26. The size check before it keeps these indexes inside the
// calendar.
TEST_F(VaZeroTest, CycleDatesComeFromTheReferenceCalendar) {
  const std::vector<int32_t>& calendar = universe.tradeDates;
  ASSERT_GE(calendar.size(), 30u);
  const int start = calendar[3];
  const int end = calendar[25];
  VaZero fund;
  // The 1 shows that the call appends to the list and does not clear it first.
  std::vector<int> dates = {1};
  ASSERT_TRUE(fund.GetCycleDates(start, end, 0, dates, 0));
  std::vector<int> expected = {1};
  expected.insert(expected.end(), calendar.begin() + 3, calendar.begin() + 26);
  EXPECT_EQ(dates, expected) << "daily dates of the range, appended";

  std::vector<int> none;
  // A start after the end is no error: the call succeeds and adds nothing.
  EXPECT_TRUE(fund.GetCycleDates(end, start, 0, none, 0));
  EXPECT_TRUE(none.empty()) << "an empty range";
}

// Follows the order of the preparation: first the sample fills table A with four columns, then an
// indicator is added as the fifth. An indicator that is refused must leave the table at four
// columns.
TEST_F(VaZeroTest, SampleAndIndicatorGoIntoTableA) {
  const int32_t fundId = FirstOf(Qn::Services::IsFund);
  const int32_t stockId = FirstOf(Qn::Services::IsStock);
  VaZero fund;
  std::set<int> sample = {stockId, fundId};
  // Goes in as the first column to use and comes back as the next free one, here 4.
  int col = 0;
  ASSERT_TRUE(fund.AddSampleBeforeStat(col, 2008, 0, sample));
  EXPECT_EQ(col, 4);
  // A reference to the object's own table, so the column counts checked further down include what
  // the later calls add.
  Table_Indicator& table = fund.GetTableA();
  ASSERT_EQ(table.GetColCount(), 4u);
  ASSERT_EQ(table.GetRowCount(), 2u);
  // A std::set runs in ascending order, so the smaller id is expected in row 0, whichever of the
  // two kinds it belongs to.
  const int32_t ids[] = {std::min(stockId, fundId), std::max(stockId, fundId)};
  for (uint32_t row = 0; row < 2; ++row) {
    SCOPED_TRACE(ids[row]);
    const auto record = Record(ids[row]);
    EXPECT_EQ(Cell<int>(table, 0, row), ids[row]);
    EXPECT_EQ(Cell<int>(table, 1, row), record.security1Id);
    EXPECT_EQ(Cell<int>(table, 2, row), record.institutionId);
  }
  // The second argument of AddSampleBeforeStat ends up in the column after the three ids.
  EXPECT_EQ(Cell<int>(table, 3, 0), 2008);

  EXPECT_FALSE(fund.AddIndicatorBeforeStat(39999999, 3, 0));
  EXPECT_EQ(fund.GetCurrentIndicator(), nullptr) << "an unknown indicator";
  EXPECT_FALSE(fund.AddIndicatorBeforeStat(StatWorld::kTotalShares, 3, 0)) << "one parameter, two given";
  EXPECT_EQ(table.GetColCount(), 4u);
  ASSERT_TRUE(fund.AddIndicatorBeforeStat(StatWorld::kReportKeyed, 3, 0));
  ASSERT_EQ(table.GetColCount(), 5u);
  // The new column carries the indicator's id, by which it can be told from the parameter columns.
  EXPECT_EQ(table.GetIID(4), static_cast<uint32_t>(StatWorld::kReportKeyed));
  ASSERT_NE(fund.GetCurrentIndicator(), nullptr);
}

// The column variable is passed as before, but only the row count is checked: with no sample there
// must be no row.
TEST_F(VaZeroTest, AnEmptySampleAddsNoRows) {
  VaZero fund;
  std::set<int> sample;
  int col = 0;
  fund.AddSampleBeforeStat(col, 1, 0, sample);
  EXPECT_EQ(fund.GetTableA().GetRowCount(), 0u);
}

TEST_F(VaZeroTest, NavColumnRefusesColumnsOutsideTheTable) {
  VaZeroProbe fund;
  Table_Indicator table = IdTable({1, 2});
  // The table has the single column 0. Each entry puts one of the three indexes outside it while
  // the other two stay valid, and the last tries a negative one. The first entry names the tuple
  // type for the braced ones after it.
  for (const auto& [value, id, date] : {std::tuple{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {-1, 0, 0}}) {
    SCOPED_TRACE(testing::Message() << value << " " << id << " " << date);
    EXPECT_FALSE(fund.InsertColOfNAV(table, value, id, date));
  }
  EXPECT_EQ(Cell<int>(table, 0, 1), 2);
}

TEST_F(VaZeroTest, EveryReportIdIsConvertedAndAMissMakesTheResultFalse) {
  // The pass stopped at the tenth report id it could not find and still
  // reported true. The demo has no reports of these ids, so all twelve rows
  // miss: each gets its 0 and the result is false.
  VaZeroProbe fund;
  std::vector<int> reportIds;
  // Ids 701 to 712: twelve misses, so the pass has to go on beyond the tenth.
  for (int i = 1; i <= 12; ++i)
    reportIds.push_back(700 + i);
  Table_Indicator ids = IdTable(reportIds);
  EXPECT_FALSE(fund.TransReportIdToFundId(ids, 0));
  // Two columns are put in front of the report id: 1 + 2 = 3, with the result in column 0 and the
  // old id in column 2.
  ASSERT_EQ(ids.GetColCount(), 3u);
  for (uint32_t row = 0; row < 12; ++row) {
    SCOPED_TRACE(reportIds[row]);
    EXPECT_EQ(Cell<int>(ids, 0, row, -1), 0);
    EXPECT_EQ(Cell<int>(ids, 2, row), reportIds[row]) << "the report id moves two columns right";
  }
  // Index 1 is the first one outside a table of one column. Both conversions must refuse it before
  // they insert anything.
  Table_Indicator unchanged = IdTable({1});
  EXPECT_FALSE(fund.TransReportIdToFundId(unchanged, 1)) << "a column past the table";
  EXPECT_EQ(unchanged.GetColCount(), 1u);
  EXPECT_FALSE(fund.IdColToNameAndCode(unchanged, 1, 1, 0)) << "an id column past the table";
  EXPECT_EQ(unchanged.GetColCount(), 1u);
}

TEST_F(VaZeroTest, FundIndicatorsComeWithTheirKeyColumns) {
  // The eight maturity-term figures of the money-market fund's reports.
  size_t reports = 0;
  // Counts the reports that are expected to give one row each in the result.
  for (const auto& report : Qn::Services::DemoPeriodicReports(universe)) reports += report.f == 3;
  ServedPieceFiles pieces{universe, Served()};
  VaZeroProbe fund;
  // The table does not come in empty, so the counts below also cover what the call does with
  // earlier content.
  Table_Indicator out = IdTable({5});
  std::vector<int> unused;
  ASSERT_TRUE(fund.StatCommon(0, out, unused, {}, false));
  // Five key columns come first, then one column for each of the eight figures, 13 in all.
  ASSERT_EQ(out.GetColCount(), 5u + 8u);
  EXPECT_EQ(out.GetParameterCount(), 5u);
  EXPECT_EQ(out.GetRowCount(), reports);
  EXPECT_EQ(out.GetColType(1), dtype_val_string);
}

// The dictionary lacks the fund term indicators.
class VaZeroWithoutTermsTest : public VaZeroTest {
 protected:
  // Leaves out both ends and everything between them: 30901229 - 30901222 + 1 = 8 ids.
  bool Keeps(int32_t id) const override { return id < 30901222 || id > 30901229; }
};

// The call still succeeds, but with the key columns alone. The row that came in with id 5 is gone
// as well, so the call replaces the content of the table and does not add to it.
TEST_F(VaZeroWithoutTermsTest, FundIndicatorsMissingFromTheDictionaryGiveTheKeyColumnsOnly) {
  // The first one missing ends the list.
  VaZeroProbe fund;
  Table_Indicator out = IdTable({5});
  std::vector<int> unused;
  ASSERT_TRUE(fund.StatCommon(0, out, unused, {}, false));
  ASSERT_EQ(out.GetColCount(), 5u);
  EXPECT_EQ(out.GetParameterCount(), 5u);
  EXPECT_EQ(out.GetRowCount(), 0u);
  EXPECT_EQ(out.GetColType(1), dtype_val_string);
}

}  // namespace
