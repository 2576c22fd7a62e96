// The data engine fills indicator tables from piece files: keyed by the
// parameter cells, across several tables, and in full-data mode one row per
// key of a table.
#include "driver/tables/DataEngine.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include "core/base/Exception.h"
#include "driver/tables/FileEngine.h"
#include "driver/tests/ArenaScope.h"
#include "driver/tests/PieceFolder.h"
#include "driver/tests/Utf8Units.h"
#include "platform/base/BadCast.h"

namespace {

using namespace Qn::Core;
using Qn::Services::PieceDouble;
using Qn::Services::PieceFloat;
using Qn::Services::PieceInteger;
using Qn::Services::PieceText;

constexpr uint32_t kPrice = 501;    // table 10, by security: double
constexpr uint32_t kShares = 502;   // table 10: int
constexpr uint32_t kYield = 601;    // table 20, by security and date: float
constexpr uint32_t kManager = 602;  // table 20: text
constexpr uint32_t kUnknown = 999;

// Two tables: one keyed by security id, one by security id and date.
struct TwoTables : PieceFolder {
  TwoTables() {
    AddKeyFile(10, 100, {{'I', 4}}, {Keys({1000001}), Keys({2000001}), Keys({1000002})});
    AddValueFile(10, 101, kPrice, {'D', 8}, {PieceDouble(10.5), PieceDouble(1.0625), PieceDouble(7.25)});
    AddValueFile(10, 102, kShares, {'I', 4}, {PieceInteger(100, 4), PieceInteger(200, 4), PieceInteger(300, 4)});
    AddKeyFile(20, 200, {{'I', 4}, {'I', 4}},
               {Keys({1000001, 20231231}), Keys({2000001, 20231231}), Keys({1000001, 20230630})});
    AddValueFile(20, 201, kYield, {'F', 4}, {PieceFloat(1.5f), PieceFloat(2.5f), PieceFloat(3.5f)});
    AddValueFile(20, 202, kManager, {'S', 8}, {PieceText(u"张", 8), PieceText(u"李", 8), PieceText(u"王", 8)});
  }
};

// The caller's table: security id and date, then indicators of both tables
// interleaved, and one the engine does not know.
struct Question : Table_Indicator {
  Question() {
    AddParameterColumn(dtype_int4, false);
    AddParameterColumn(dtype_int4, false);
    const uint32_t byDate[] = {0, 1};
    const uint32_t bySecurity[] = {0};
    AddIndicatorColumn(kYield, dtype_float, byDate, 2);
    AddIndicatorColumn(kPrice, dtype_double, bySecurity, 1);
    AddIndicatorColumn(kManager, dtype_val_string, byDate, 2);
    AddIndicatorColumn(kShares, dtype_int4, bySecurity, 1);
    AddIndicatorColumn(kUnknown, dtype_double, bySecurity, 1);
  }
  void Ask(std::initializer_list<std::pair<int32_t, int32_t>> rows) {
    AddRow(static_cast<uint32_t>(rows.size()));
    uint32_t row = 0;
    for (auto [id, date] : rows) {
      SetCell(0, row, id);
      SetCell(1, row, date);
      SetCell(6, row, -1.0);
      ++row;
    }
  }
  std::string Row(uint32_t row) const { return Utf8Units(RowToString(row, u"|")); }
};

TEST(DataEngine, KeyedFillAcrossTwoTablesKeepsTheCallersColumns) {
  ArenaScope arena;
  TwoTables files;
  Question table;
  table.Ask({{1000002, 20231231}, {1000001, 20230630}, {2000001, 20231231}, {INT_MIN, 20231231}});
  std::vector<Column*> objects;
  for (uint32_t col = 0; col < table.GetColCount(); ++col) objects.push_back(table.GetColumn(col)->m_pColumn);

  DataEngine::GetInstance()->Process(table, false, nullptr);

  EXPECT_EQ(table.Row(0), "1000002|20231231|0.000000|7.250000||300|-1.000000|");
  EXPECT_EQ(table.Row(1), "1000001|20230630|3.500000|10.500000|王|100|-1.000000|");
  EXPECT_EQ(table.Row(2), "2000001|20231231|2.500000|1.062500|李|200|-1.000000|");
  // An empty key cell reads "--", which no record has.
  EXPECT_EQ(table.Row(3), "--|20231231|0.000000|0.000000||0|-1.000000|");
  const uint32_t order[] = {0, 0, kYield, kPrice, kManager, kShares, kUnknown};
  for (uint32_t col = 0; col < table.GetColCount(); ++col) {
    SCOPED_TRACE(col);
    EXPECT_EQ(table.GetIID(col), order[col]);
    EXPECT_EQ(table.GetColumn(col)->m_pColumn, objects[col]);  // filled in place
    EXPECT_FALSE(table.GetColumn(col)->m_bBorrowed);
  }
  EXPECT_EQ(table.GetColumn(2)->GetParaIndex(1), 1u);
}

TEST(DataEngine, RowsOutOfStoredOrderAreFilledByTheirOwnKeys) {
  ArenaScope arena;
  TwoTables files;
  Question table;
  table.Ask({{1000001, 20231231}, {2000001, 20231231}});
  table.MoveRow(0, 1);
  DataEngine::GetInstance()->Process(table, false, nullptr);
  EXPECT_EQ(table.Row(0), "2000001|20231231|2.500000|1.062500|李|200|-1.000000|");
  EXPECT_EQ(table.Row(1), "1000001|20231231|1.500000|10.500000|张|100|-1.000000|");
}

TEST(DataEngine, ACacheIsReadOnlyOnceItHoldsAMap) {
  ArenaScope arena;
  TwoTables files;
  Question empty;
  empty.Ask({{1000001, 20231231}});
  DataEngine::Cache cache;
  DataEngine::GetInstance()->Process(empty, false, &cache);
  EXPECT_EQ(empty.Row(0), "1000001|20231231|0.000000|0.000000||0|-1.000000|");
  EXPECT_TRUE(cache.empty());

  cache[10] = FileEngine::GetInstance()->Build_Unique_Pos_Map(10);
  Question table;
  table.Ask({{1000001, 20231231}});
  const int before = files.indexPathCalls;
  DataEngine::GetInstance()->Process(table, false, &cache);
  EXPECT_EQ(table.Row(0), "1000001|20231231|1.500000|10.500000|张|100|-1.000000|");
  EXPECT_EQ(files.indexPathCalls, before + 2);  // table 20 and the unknown table, not table 10
  ASSERT_EQ(cache.size(), 3u);
  EXPECT_NE(cache[20], nullptr);
  EXPECT_EQ(cache[-1], nullptr);  // kept too, so it is not looked for again
  for (auto& entry : cache) delete entry.second;
}

TEST(DataEngine, AKeyedCallWithoutRowsChangesNothing) {
  ArenaScope arena;
  TwoTables files;
  Question table;
  DataEngine::GetInstance()->Process(table, false, nullptr);
  EXPECT_EQ(table.GetRowCount(), 0u);
  EXPECT_EQ(table.GetColCount(), 7u);
}

TEST(DataEngine, AColumnTypeTheFileEngineCannotReadRaisesBadCast) {
  ArenaScope arena;
  TwoTables files;
  Table_Indicator table;
  table.AddParameterColumn(dtype_int4, false);
  const uint32_t params[] = {0};
  // No column of type 12 can be made, so a description is relabelled to reach the refusal.
  table.AddIndicatorColumn(kPrice, dtype_double, params, 1);
  table.GetColumn(1)->m_type = dtype_guid;
  table.AddRow(1);
  table.SetCell(0, 0, 1000001);
  EXPECT_THROW(DataEngine::GetInstance()->Process(table, false, nullptr), BadCast);
  EXPECT_EQ(table.GetColCount(), 2u);
}

TEST(DataEngine, AnEightBitTextIndicatorIsFilledAsText) {
  ArenaScope arena;
  TwoTables files;
  Table_Indicator table;
  table.AddParameterColumn(dtype_int4, false);
  table.AddParameterColumn(dtype_int4, false);
  const uint32_t byDate[] = {0, 1};
  table.AddIndicatorColumn(kManager, dtype_val_ansi_string, byDate, 2);
  table.AddRow(1);
  table.SetCell(0, 0, 2000001);
  table.SetCell(1, 0, 20231231);
  DataEngine::GetInstance()->Process(table, false, nullptr);
  CString manager;
  table.GetCell(2, 0, manager);
  EXPECT_EQ(manager, CString(u"李"));
}

TEST(DataEngine, FullDataGivesOneRowPerKeyInKeyTextOrder) {
  ArenaScope arena;
  PieceFolder files;
  // Three int parts; one key twice; "999-..." sorts after "1000001-..." as text.
  files.AddKeyFile(30, 300, {{'I', 4}, {'I', 4}, {'I', 4}},
                   {Keys({999, 20231231, 1}), Keys({1000001, 20231231, 2}), Keys({1000001, 20230630, 3}),
                    Keys({999, 20231231, 1})});
  Table_Indicator table;
  for (int i = 0; i < 3; ++i) table.AddParameterColumn(dtype_int4, false);
  const uint32_t params[] = {0, 1, 2};
  for (uint32_t n = 0; n < 8; ++n) {
    std::vector<std::string> values;
    for (int32_t r = 0; r < 4; ++r) values.push_back(PieceInteger(100 * n + r, 4));
    files.AddValueFile(30, 301 + n, 700 + n, {'I', 4}, values);
    table.AddIndicatorColumn(700 + n, dtype_int4, params, 3);
  }
  std::vector<Column*> objects;
  for (uint32_t col = 0; col < table.GetColCount(); ++col) objects.push_back(table.GetColumn(col)->m_pColumn);

  DataEngine::GetInstance()->Process(table, true, nullptr);

  ASSERT_EQ(table.GetRowCount(), 3u);
  EXPECT_EQ(Utf8Units(table.RowToString(0, u"|")), "1000001|20230630|3|2|102|202|302|402|502|602|702|");
  EXPECT_EQ(Utf8Units(table.RowToString(1, u"|")), "1000001|20231231|2|1|101|201|301|401|501|601|701|");
  EXPECT_EQ(Utf8Units(table.RowToString(2, u"|")), "999|20231231|1|0|100|200|300|400|500|600|700|");
  for (uint32_t col = 0; col < table.GetColCount(); ++col)
    EXPECT_EQ(table.GetColumn(col)->m_pColumn, objects[col]) << "column " << col;
}

// A full-data query writes text key parts into 8-bit text (type 19)
// parameter columns as text, as it reads 8-bit text indicators.
TEST(DataEngine, FullDataReadsEightBitTextKeyPartsAsText) {
  ArenaScope arena;
  PieceFolder files;
  files.AddKeyFile(40, 400, {{'I', 4}, {'S', 8}},
                   {Keys({1000002}) + PieceText(u"李", 8), Keys({1000001}) + PieceText(u"张三", 8),
                    Keys({1000003}) + PieceText(u"", 8)});
  files.AddValueFile(40, 401, 800, {'S', 8}, {PieceText(u"乙", 8), PieceText(u"甲", 8), PieceText(u"丙", 8)});
  Table_Indicator table;
  table.AddParameterColumn(dtype_int4, false);
  table.AddParameterColumn(dtype_val_ansi_string, false);
  const uint32_t params[] = {0, 1};
  table.AddIndicatorColumn(800, dtype_val_ansi_string, params, 2);

  DataEngine::GetInstance()->Process(table, true, nullptr);

  ASSERT_EQ(table.GetRowCount(), 3u);
  const struct {
    int32_t id;
    const char16_t* name;  // the key part
    const char16_t* value;
  } rows[] = {{1000001, u"张三", u"甲"}, {1000002, u"李", u"乙"}, {1000003, u"--", u"丙"}};
  for (uint32_t row = 0; row < 3; ++row) {
    SCOPED_TRACE(row);
    int32_t id = 0;
    CString name;
    CString value;
    table.GetCell(0, row, id);
    table.GetCell(1, row, name);
    table.GetCell(2, row, value);
    EXPECT_EQ(id, rows[row].id);
    EXPECT_EQ(name, CString(rows[row].name)) << "an empty part is the text no-value";
    EXPECT_EQ(value, CString(rows[row].value));
  }
}

TEST(DataEngine, FullDataWithoutAKeyIndexFileAddsNoRows) {
  ArenaScope arena;
  PieceFolder files;
  files.List(700, 301, 30);
  Table_Indicator table;
  table.AddParameterColumn(dtype_int4, false);
  const uint32_t params[] = {0};
  table.AddIndicatorColumn(700, dtype_int4, params, 1);
  DataEngine::GetInstance()->Process(table, true, nullptr);
  EXPECT_EQ(table.GetRowCount(), 0u);
}

// Reaches the engine's protected modes.
struct OpenEngine : DataEngine {
  using DataEngine::Process_ID_Begin_End_Direct;
  using DataEngine::Process_ID_Date_Direct;
  using DataEngine::Process_ID_DateTime_Direct;
  using DataEngine::Process_ID_Direct;
  using DataEngine::Process_ID_Four_Param_Direct;
  using DataEngine::UndefineIndicatorException;
};

TEST(DataEngine, DirectModesFindNoMapAndFillNothing) {
  ArenaScope arena;
  TwoTables files;
  Question table;
  table.Ask({{1000001, 20231231}});
  OpenEngine engine;
  for (bool fullData : {false, true}) {
    engine.Process_ID_Direct(table, fullData);
    engine.Process_ID_Date_Direct(table, fullData);
    engine.Process_ID_DateTime_Direct(table, fullData);
    engine.Process_ID_Begin_End_Direct(table, fullData);
    engine.Process_ID_Four_Param_Direct(table, fullData);
  }
  EXPECT_EQ(table.GetRowCount(), 1u);
  EXPECT_EQ(table.Row(0), "1000001|20231231|0.000000|0.000000||0|-1.000000|");
}

TEST(DataEngine, AnUndefinedIndicatorIsNamedInTheException) {
  OpenEngine engine;
  try {
    engine.UndefineIndicatorException(30000063);
    FAIL() << "no exception";
  } catch (const MorLib::Exception& e) {
    EXPECT_EQ(Utf8Units(e.GetOriginalErrorString()), "错误：未定义的指标(30000063)！");
  }
}

}  // namespace
