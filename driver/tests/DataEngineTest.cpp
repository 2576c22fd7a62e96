// The data engine fills indicator tables from piece files: keyed by the
// parameter cells, across several tables, and in full-data mode one row per
// key of a table.
#include "driver/tables/DataEngine.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/base/Exception.h"
#include "driver/tables/FileEngine.h"
#include "driver/tests/ArenaScope.h"
#include "driver/tests/LogMessages.h"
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

// A piece file larger than the arena could take used to leave the cells
// unfilled as if the file were missing; now the caller sees an error, the
// log names the file, and an arena that may grow reads it.
TEST(DataEngine, AFileTheArenaCannotTakeIsTheCallersError) {
  PieceFolder files;
  std::vector<std::string> manyKeys;
  std::vector<std::string> manyValues;
  for (int32_t r = 0; r < 1000; ++r) {
    manyKeys.push_back(Keys({1000000 + r}));
    manyValues.push_back(PieceInteger(r + 1, 4));
  }
  files.AddKeyFile(50, 500, {{'I', 4}}, manyKeys);  // some 16 KB
  files.AddValueFile(50, 501, 900, {'I', 4}, manyValues);
  // A keyed question reads a value file whole when it asks for a large share of its records.
  files.AddKeyFile(60, 600, {{'I', 4}}, {manyKeys.begin(), manyKeys.begin() + 200});  // some 3 KB
  files.AddValueFile(60, 601, 901, {'I', 4}, manyValues);  // some 12 KB
  struct Case {
    uint32_t indicator;
    bool fullData;
    int32_t largeFile;
    const char* filled;  // the first row when the arena may grow
  };
  const Case cases[] = {{900, true, 500, "1000000|1|"}, {901, false, 601, "1000000|1|"}};
  for (const Case& c : cases) {
    for (const uint64_t limit : {uint64_t{0}, uint64_t{1} << 20}) {
      SCOPED_TRACE(testing::Message() << c.indicator << " limit " << limit);
      const TempLog log;
      const ArenaScope arena(4096, limit);
      Table_Indicator table;
      table.AddParameterColumn(dtype_int4, false);
      const uint32_t params[] = {0};
      table.AddIndicatorColumn(c.indicator, dtype_int4, params, 1);
      if (!c.fullData) {
        table.AddRow(200);
        for (uint32_t row = 0; row < 200; ++row) table.SetCell(0, row, static_cast<int32_t>(1000000 + row));
      }
      const std::u16string path(files.DataFilePath(c.largeFile).View());
      if (limit > 0) {
        DataEngine::GetInstance()->Process(table, c.fullData, nullptr);
        ASSERT_GT(table.GetRowCount(), 0u);
        EXPECT_EQ(Utf8Units(table.RowToString(0, u"|")), c.filled);
        EXPECT_TRUE(log.Messages().empty());
        continue;
      }
      try {
        DataEngine::GetInstance()->Process(table, c.fullData, nullptr);
        ADD_FAILURE() << "no exception";
      } catch (const MorLib::Exception& e) {
        EXPECT_NE(std::u16string(e.GetOriginalErrorString().View()).find(path), std::u16string::npos);
      }
      const std::vector<std::u16string> messages = log.Messages();
      ASSERT_EQ(messages.size(), 1u);
      EXPECT_TRUE(messages[0].starts_with(u"fail to read " + path + u": no buffer of ")) << Utf8Units(messages[0].c_str());
    }
  }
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

namespace {

constexpr uint32_t kFundNav = 701;   // table 70, by fund and date: double
constexpr uint32_t kFundNote = 702;  // table 70: text
constexpr uint32_t kCodeValue = 801;  // table 80, by fund and a text code: int

// Funds 1 to 40, a few dates each, in a table whose rows of a fund or two
// are a small share, and the funds again keyed by a text part.
struct ManyFundFiles : PieceFolder {
  ManyFundFiles() { Rewrite(1, 5); }
  void Rewrite(int32_t scale, int32_t days) {
    std::vector<std::string> keys, navs, notes, codeKeys, codeValues;
    for (int32_t fund = 1; fund <= 40; ++fund) {
      for (int32_t day = 0; day < days; ++day) {
        keys.push_back(Keys({fund, 20240101 + day}));
        navs.push_back(PieceDouble(scale * (fund * 10 + day)));
        notes.push_back(PieceText(day == 0 ? u"a" : u"b", 4));
      }
      for (const char16_t* code : {u"y", u"x"}) {
        codeKeys.push_back(Keys({fund}) + PieceText(code, 4));
        codeValues.push_back(PieceInteger(scale * (fund * 10 + code[0] - u'x'), 4));
      }
    }
    AddKeyFile(70, 700, {{'I', 4}, {'I', 4}}, keys);
    AddValueFile(70, 701, kFundNav, {'D', 8}, navs);
    AddValueFile(70, 702, kFundNote, {'S', 4}, notes);
    AddKeyFile(80, 800, {{'I', 4}, {'S', 4}}, codeKeys);
    AddValueFile(80, 801, kCodeValue, {'I', 4}, codeValues);
  }
};

// Fund and date (or code), then the table's indicators.
Table_Indicator FundQuestion(bool byCode) {
  Table_Indicator table;
  table.AddParameterColumn(dtype_int4, false);
  table.AddParameterColumn(byCode ? dtype_val_string : dtype_int4, false);
  const uint32_t params[] = {0, 1};
  if (byCode) {
    table.AddIndicatorColumn(kCodeValue, dtype_int4, params, 2);
  } else {
    table.AddIndicatorColumn(kFundNav, dtype_double, params, 2);
    table.AddIndicatorColumn(kFundNote, dtype_val_string, params, 2);
  }
  return table;
}

// Each row's text; with `ids`, only the rows of those funds.
std::vector<std::string> FundRows(const Table_Indicator& table, const std::set<int32_t>* ids = nullptr) {
  std::vector<std::string> rows;
  for (uint32_t row = 0; row < table.GetRowCount(); ++row) {
    int32_t fund = 0;
    table.GetCell(0, row, fund);
    if (!ids || ids->count(fund)) rows.push_back(Utf8Units(table.RowToString(row, u"|")));
  }
  return rows;
}

}  // namespace

// A few funds' rows are the full read's rows of those funds, in its order
// (the text order of the keys: fund 12 before fund 2), by an int key index
// and by a text key map alike.
TEST(DataEngine, KeysOfSomeFundsAreTheFullReadsRowsOfThem) {
  ArenaScope arena;
  ManyFundFiles files;
  const std::vector<std::vector<int32_t>> idLists = {{2, 12, 40, 12, 99}, {1}, {}, {99}};
  for (const bool byCode : {false, true}) {
    Table_Indicator full = FundQuestion(byCode);
    DataEngine::GetInstance()->Process(full, true, nullptr);
    ASSERT_EQ(full.GetRowCount(), byCode ? 80u : 200u);
    for (const std::vector<int32_t>& ids : idLists) {
      SCOPED_TRACE(testing::Message() << byCode << " " << ids.size());
      const std::set<int32_t> wanted(ids.begin(), ids.end());
      Table_Indicator some = FundQuestion(byCode);
      DataEngine::GetInstance()->ProcessKeysOf(some, ids);
      EXPECT_EQ(FundRows(some), FundRows(full, &wanted));
    }
  }
  Table_Indicator some = FundQuestion(false);
  DataEngine::GetInstance()->ProcessKeysOf(some, {12});
  EXPECT_EQ(FundRows(some).front(), "12|20240101|120.000000|a|");
}

// A keyed question for a few keys of a file reads their values alone: the
// same cells as the full read's rows of those keys.
TEST(DataEngine, AFewKeysOfALargeTableReadAsTheFullReadHasThem) {
  ArenaScope arena;
  ManyFundFiles files;
  Table_Indicator full = FundQuestion(false);
  DataEngine::GetInstance()->Process(full, true, nullptr);
  std::map<std::pair<int32_t, int32_t>, std::string> byKey;
  for (uint32_t row = 0; row < full.GetRowCount(); ++row) {
    int32_t fund = 0, date = 0;
    full.GetCell(0, row, fund);
    full.GetCell(1, row, date);
    byKey[{fund, date}] = Utf8Units(full.RowToString(row, u"|"));
  }
  Table_Indicator table = FundQuestion(false);
  const std::pair<int32_t, int32_t> asked[] = {{40, 20240105}, {2, 20240101}, {7, 20240109}, {40, 20240105}};
  table.AddRow(4);
  for (uint32_t row = 0; row < 4; ++row) {
    table.SetCell(0, row, asked[row].first);
    table.SetCell(1, row, asked[row].second);
  }
  DataEngine::GetInstance()->Process(table, false, nullptr);
  EXPECT_EQ(Utf8Units(table.RowToString(0, u"|")), byKey.at(asked[0]));
  EXPECT_EQ(Utf8Units(table.RowToString(1, u"|")), byKey.at(asked[1]));
  EXPECT_EQ(Utf8Units(table.RowToString(2, u"|")), "7|20240109|0.000000||");  // no such key
  EXPECT_EQ(Utf8Units(table.RowToString(3, u"|")), byKey.at(asked[0]));
}

// Files rewritten between two questions (new values, then more records)
// answer their new rows.
TEST(DataEngine, RewrittenFilesAnswerTheirNewRows) {
  ArenaScope arena;
  ManyFundFiles files;
  struct Case {
    int32_t scale;
    int32_t days;
    const char* last;  // fund 3's last row
  };
  const Case cases[] = {{1, 5, "3|20240105|34.000000|b|"}, {2, 5, "3|20240105|68.000000|b|"},
                        {2, 6, "3|20240106|70.000000|b|"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.last);
    files.Rewrite(c.scale, c.days);
    Table_Indicator some = FundQuestion(false);
    DataEngine::GetInstance()->ProcessKeysOf(some, {3});
    ASSERT_EQ(some.GetRowCount(), static_cast<uint32_t>(c.days));
    EXPECT_EQ(FundRows(some).back(), c.last);
    Table_Indicator keyed = FundQuestion(false);
    keyed.AddRow(1);
    keyed.SetCell(0, 0, 3);
    keyed.SetCell(1, 0, 20240101 + c.days - 1);
    DataEngine::GetInstance()->Process(keyed, false, nullptr);
    EXPECT_EQ(Utf8Units(keyed.RowToString(0, u"|")), c.last);
  }
}
