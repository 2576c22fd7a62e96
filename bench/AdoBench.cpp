// The database wrapper at the ledger's scale and beyond, each path beside
// its anchor, raw sqlite3 on the same connection and data: 10,000 inserts
// in one transaction through a command with parameters, a table's 10,000
// rows written into the database, and a table filled from a query of 10,000
// rows of 20 fields. An iteration's time is the wrapper's; the counters give
// the anchor's time and the ratio wrapper / anchor.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "core/ado/AdoConnection.h"
#include "core/ado/CADOCommand.h"
#include "core/ado/CADODatabase.h"
#include "core/ado/CADOParameter.h"
#include "core/ado/FieldType.h"
#include "core/table/Table_ADO.h"
#include "platform/base/TextConvert.h"
#include "platform/base/tests/TempFolder.h"

using namespace Qn::Core;

namespace {

constexpr int kRows = 10000;
constexpr int kFields = 20;

// Fields by kind: integer, money, date-time, text, in turn.
CString CreateStatement() {
  static const char16_t* types[] = {u"INTEGER", u"FLOAT", u"DATETIME", u"VARCHAR(64)"};
  CString sql = u"Create Table t (";
  for (int f = 0; f < kFields; ++f) sql.AppendFormat(u"%sF%d %s", f ? u", " : u"", f, types[f % 4]);
  return sql + u")";
}

CString InsertText() {
  CString sql = u"Insert Into t Values (?";
  for (int f = 1; f < kFields; ++f) sql += u", ?";
  return sql + u")";
}

// Row r's values of the four kinds.
COleDateTime DateOf(int r) { return COleDateTime(2008, 1 + r % 12, 1 + r % 28, r % 24, 30, 0); }
CString TextOf(int r) { return FormatString(u"基金%d's", r); }

// The table a database-bound table writes: kRows rows of the four kinds.
Table_ADO RowsTable(CADODatabase* database = nullptr) {
  Table_ADO table(database);
  for (int f = 0; f < kFields; ++f) {
    static const tagDataType types[] = {dtype_int4, dtype_double, dtype_qndatetime, dtype_val_string};
    table.AddCol(types[f % 4], FormatString(u"F%d", f));
  }
  table.AddRow(kRows);
  for (uint32_t r = 0; r < kRows; ++r) {
    for (uint32_t f = 0; f < kFields; f += 4) {
      table.SetCell(f, r, static_cast<int32_t>(r));
      table.SetCell(f + 1, r, r * 1.25);
      table.SetCell(f + 2, r, DateOf(static_cast<int>(r)));
      table.SetCell(f + 3, r, TextOf(static_cast<int>(r)));
    }
  }
  return table;
}

struct Database {
  Database() {
    folder.WriteFile("Asset.mdb", "");
    db.Open(u"DBQ=" + folder.Windows(u"Asset.mdb") + u";DRIVER={Microsoft Access Driver (*.mdb)};uid=;PWD=;");
    db.Execute(CreateStatement());
  }
  sqlite3* Handle() const { return db.GetActiveConnection()->Handle(); }
  TempFolder folder;
  CADODatabase db;
};

// The plainest raw-sqlite3 insert: one prepared statement, bound and reset
// per row.
class RawInsert {
 public:
  explicit RawInsert(sqlite3* db) : m_db(db) {
    sqlite3_prepare_v2(db, ToUtf8(InsertText().View()).c_str(), -1, &m_stmt, nullptr);
  }
  ~RawInsert() { sqlite3_finalize(m_stmt); }
  void Begin() { sqlite3_exec(m_db, "BEGIN", nullptr, nullptr, nullptr); }
  void Commit() { sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr); }
  void Int(int f, int value) { sqlite3_bind_int(m_stmt, f + 1, value); }
  void Double(int f, double value) { sqlite3_bind_double(m_stmt, f + 1, value); }
  void Text(int f, const std::string& text) {
    sqlite3_bind_text(m_stmt, f + 1, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
  }
  void Date(int f, const COleDateTime& date) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", date.GetYear(), date.GetMonth(), date.GetDay(),
                  date.GetHour(), date.GetMinute(), date.GetSecond());
    sqlite3_bind_text(m_stmt, f + 1, text, -1, SQLITE_TRANSIENT);
  }
  void Run() {
    if (sqlite3_step(m_stmt) != SQLITE_DONE) std::abort();
    sqlite3_reset(m_stmt);
  }

 private:
  sqlite3* m_db;
  sqlite3_stmt* m_stmt = nullptr;
};

double Seconds(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Runs the wrapper's path and the anchor in every iteration, `between` after
// each (not timed).
template <class Project, class Anchor, class Between>
void Compare(benchmark::State& state, Project project, Anchor anchor, Between between) {
  double projectTotal = 0, anchorTotal = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    project();
    const double projectTime = Seconds(start);
    between();
    start = std::chrono::steady_clock::now();
    anchor();
    anchorTotal += Seconds(start);
    between();
    projectTotal += projectTime;
    state.SetIterationTime(projectTime);
  }
  state.counters["anchor_ms"] = benchmark::Counter(anchorTotal * 1e3 / state.iterations());
  state.counters["ratio"] = benchmark::Counter(projectTotal / anchorTotal);
  state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_CommandInsert(benchmark::State& state) {
  Database data;
  CADOCommand insert(&data.db, InsertText());
  static const int32_t types[] = {ADODB::adInteger, ADODB::adDouble, ADODB::adDate, ADODB::adVarWChar};
  std::vector<CADOParameter> parameters;
  for (int f = 0; f < kFields; ++f) parameters.emplace_back(types[f % 4]);
  for (CADOParameter& parameter : parameters) insert.AddParameter(&parameter);
  RawInsert raw(data.Handle());
  Compare(
      state,
      [&] {
        data.db.BeginTransaction();
        for (int r = 0; r < kRows; ++r) {
          for (int f = 0; f < kFields; f += 4) {
            parameters[f].SetValue(r);
            parameters[f + 1].SetValue(r * 1.25);
            parameters[f + 2].SetValue(DateOf(r));
            parameters[f + 3].SetValue(TextOf(r));
          }
          insert.Execute();
        }
        data.db.CommitTransaction();
      },
      [&] {
        raw.Begin();
        for (int r = 0; r < kRows; ++r) {
          char text[32];
          std::snprintf(text, sizeof text, "基金%d's", r);
          for (int f = 0; f < kFields; f += 4) {
            raw.Int(f, r);
            raw.Double(f + 1, r * 1.25);
            raw.Date(f + 2, DateOf(r));
            raw.Text(f + 3, text);
          }
          raw.Run();
        }
        raw.Commit();
      },
      [&] { data.db.Execute(u"Delete From t"); });
}
BENCHMARK(BM_CommandInsert)->Unit(benchmark::kMillisecond)->UseManualTime();

// The anchor of writing a table's rows: the same cells, read once into
// vectors of the table's types, bound to the prepared insert.
struct Cells {
  explicit Cells(const Table_ADO& table) {
    for (uint32_t r = 0; r < kRows; ++r) {
      table.GetCell(0, r, ints.emplace_back());
      table.GetCell(1, r, doubles.emplace_back());
      table.GetCell(2, r, dates.emplace_back());
      table.GetCell(3, r, texts.emplace_back());
    }
  }
  void Insert(RawInsert& raw) const {
    raw.Begin();
    for (int r = 0; r < kRows; ++r) {
      const std::string text = ToUtf8(texts[r].View());
      for (int f = 0; f < kFields; f += 4) {
        raw.Int(f, ints[r]);
        raw.Double(f + 1, doubles[r]);
        raw.Date(f + 2, dates[r]);
        raw.Text(f + 3, text);
      }
      raw.Run();
    }
    raw.Commit();
  }
  std::vector<int32_t> ints;
  std::vector<double> doubles;
  std::vector<COleDateTime> dates;
  std::vector<CString> texts;
};

void BM_TableRowFill(benchmark::State& state) {
  Database data;
  Table_ADO table = RowsTable(&data.db);
  const Cells cells(table);
  RawInsert raw(data.Handle());
  Compare(
      state, [&] { table.InsertRows(u"t", 0, kRows); }, [&] { cells.Insert(raw); },
      [&] { data.db.Execute(u"Delete From t"); });
}
BENCHMARK(BM_TableRowFill)->Unit(benchmark::kMillisecond)->UseManualTime();

// The same rows as the literal statements the builders write, one by one.
void BM_TableRowStatements(benchmark::State& state) {
  Database data;
  Table_ADO table = RowsTable();
  const Cells cells(table);
  RawInsert raw(data.Handle());
  Compare(
      state,
      [&] {
        data.db.BeginTransaction();
        for (int r = 0; r < kRows; ++r) {
          CString sql = u"Insert Into t";
          int longText = -1;
          table.BuildFillSQL(r, sql, longText, true);
          data.db.Execute(sql);
        }
        data.db.CommitTransaction();
      },
      [&] { cells.Insert(raw); }, [&] { data.db.Execute(u"Delete From t"); });
}
BENCHMARK(BM_TableRowStatements)->Unit(benchmark::kMillisecond)->UseManualTime();

// The anchor of a query: a sqlite3_step loop into vectors of the table's
// types (date-times read from their text, texts as UTF-16).
struct QueryColumns {
  void Read(sqlite3* db) {
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT * FROM t", -1, &stmt, nullptr);
    ints.assign(kFields / 4, {});
    doubles.assign(kFields / 4, {});
    dates.assign(kFields / 4, {});
    texts.assign(kFields / 4, {});
    while (sqlite3_step(stmt) == SQLITE_ROW) {
      for (int g = 0; g < kFields / 4; ++g) {
        ints[g].push_back(sqlite3_column_int(stmt, 4 * g));
        doubles[g].push_back(sqlite3_column_double(stmt, 4 * g + 1));
        int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
        std::sscanf(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 4 * g + 2)), "%d-%d-%d %d:%d:%d", &y, &mo,
                    &d, &h, &mi, &s);
        dates[g].emplace_back(y, mo, d, h, mi, s);
        const auto* text = static_cast<const char16_t*>(sqlite3_column_text16(stmt, 4 * g + 3));
        texts[g].emplace_back(std::u16string_view(text, sqlite3_column_bytes16(stmt, 4 * g + 3) / 2));
      }
    }
    sqlite3_finalize(stmt);
  }
  std::vector<std::vector<int32_t>> ints;
  std::vector<std::vector<double>> doubles;
  std::vector<std::vector<COleDateTime>> dates;
  std::vector<std::vector<CString>> texts;
};

void BM_ExecSqlFill(benchmark::State& state) {
  Database data;
  RawInsert raw(data.Handle());
  Cells(RowsTable()).Insert(raw);
  Table_ADO table(&data.db);
  QueryColumns columns;
  Compare(
      state, [&] { benchmark::DoNotOptimize(table.ExecSQL(u"select * From t")); },
      [&] { columns.Read(data.Handle()); }, [] {});
}
BENCHMARK(BM_ExecSqlFill)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace
