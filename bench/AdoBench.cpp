// The database wrapper at the ledger's scale and beyond: filling a table
// from a query of 10,000 rows of 20 fields, and inserting 10,000 rows inside
// one transaction, as built statements and as a command with parameters.
#include <benchmark/benchmark.h>

#include <vector>

#include "core/ado/CADOCommand.h"
#include "core/ado/CADODatabase.h"
#include "core/ado/CADOParameter.h"
#include "core/ado/FieldType.h"
#include "core/table/Table_ADO.h"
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

// The row's INSERT in the Access dialect, as a database-bound table builds it.
std::vector<CString> InsertStatements() {
  Table_ADO row;
  for (int f = 0; f < kFields; ++f) {
    static const tagDataType types[] = {dtype_int4, dtype_double, dtype_qndatetime, dtype_val_string};
    row.AddCol(types[f % 4], FormatString(u"F%d", f));
  }
  row.AddRow(1);
  std::vector<CString> statements;
  for (int r = 0; r < kRows; ++r) {
    for (int f = 0; f < kFields; f += 4) {
      row.SetCell(f, 0, r);
      row.SetCell(f + 1, 0, r * 1.25);
      row.SetCell(f + 2, 0, COleDateTime(2008, 1 + r % 12, 1 + r % 28, r % 24, 30, 0));
      row.SetCell(f + 3, 0, FormatString(u"基金%d's", r));
    }
    CString sql = u"Insert Into t";
    int longText = -1;
    row.BuildFillSQL(0, sql, longText, true);
    statements.push_back(sql);
  }
  return statements;
}

struct Database {
  Database() {
    folder.WriteFile("Asset.mdb", "");
    db.Open(u"DBQ=" + folder.Windows(u"Asset.mdb") + u";DRIVER={Microsoft Access Driver (*.mdb)};uid=;PWD=;");
    db.Execute(CreateStatement());
  }
  TempFolder folder;
  CADODatabase db;
};

void BM_ExecSqlFill(benchmark::State& state) {
  Database data;
  data.db.BeginTransaction();
  for (const CString& sql : InsertStatements()) data.db.Execute(sql);
  data.db.CommitTransaction();
  Table_ADO table(&data.db);
  for (auto _ : state) benchmark::DoNotOptimize(table.ExecSQL(u"select * From t"));
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_ExecSqlFill)->Unit(benchmark::kMillisecond);

// Runs insertRows inside one transaction per iteration, on an empty table.
template <class Insert>
void InTransactions(benchmark::State& state, Database& data, Insert insertRows) {
  for (auto _ : state) {
    data.db.BeginTransaction();
    insertRows();
    data.db.CommitTransaction();
    state.PauseTiming();
    data.db.Execute(u"Delete From t");
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_InsertStatementsInOneTransaction(benchmark::State& state) {
  Database data;
  const std::vector<CString> statements = InsertStatements();
  InTransactions(state, data, [&] {
    for (const CString& sql : statements) data.db.Execute(sql);
  });
}
BENCHMARK(BM_InsertStatementsInOneTransaction)->Unit(benchmark::kMillisecond);

void BM_InsertWithParametersInOneTransaction(benchmark::State& state) {
  Database data;
  CString sql = u"Insert Into t Values (?";
  for (int f = 1; f < kFields; ++f) sql += u", ?";
  CADOCommand insert(&data.db, sql + u")");
  static const int32_t types[] = {ADODB::adInteger, ADODB::adDouble, ADODB::adDate, ADODB::adVarWChar};
  std::vector<CADOParameter> parameters;
  for (int f = 0; f < kFields; ++f) parameters.emplace_back(types[f % 4]);
  for (CADOParameter& parameter : parameters) insert.AddParameter(&parameter);
  InTransactions(state, data, [&] {
    for (int r = 0; r < kRows; ++r) {
      for (int f = 0; f < kFields; f += 4) {
        parameters[f].SetValue(r);
        parameters[f + 1].SetValue(r * 1.25);
        parameters[f + 2].SetValue(COleDateTime(2008, 1 + r % 12, 1 + r % 28, r % 24, 30, 0));
        parameters[f + 3].SetValue(FormatString(u"基金%d's", r));
      }
      insert.Execute();
    }
  });
}
BENCHMARK(BM_InsertWithParametersInOneTransaction)->Unit(benchmark::kMillisecond);

}  // namespace
