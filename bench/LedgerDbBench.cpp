// The ledger connection at the ledger's scale, each path beside its anchor:
// 10,000 ledger-shaped rows (a date-time, seven numbers, a remark) inserted
// through the bound Execute in one transaction against raw sqlite3's
// prepared insert, and a query of 10,000 rows of 10 columns into
// CQnAMRecordSet against reading them with CADORecordset. An iteration's
// time is the connection's; the counters give the anchor's time and the
// ratio connection / anchor.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/AnchorPair.h"
#include "core/ado/AdoConnection.h"
#include "core/ado/CADODatabase.h"
#include "core/ado/CADORecordset.h"
#include "platform/base/COleDateTime.h"
#include "platform/base/TextConvert.h"
#include "platform/base/tests/TempFolder.h"
#include "portfolio/ledger/db/CDBConnection.h"
#include "portfolio/tests/LedgerAccountTables.h"

using Qn::AM::CDBConnection;
using Qn::AM::CQnAMRecordSet;

namespace {

// Rows written or read by each path in an iteration; DateOf yields distinct dates for this range,
// so check it before raising the number.
constexpr int kRows = 10000;

// F_DATE is the primary key, so two rows with the same date-time cannot coexist in the table.
const char16_t* const kCreate =
    u"Create Table UT_CASH ( F_DATE DATETIME, F_IN FLOAT, F_OUT FLOAT, F_CASH FLOAT, F_FROZEN FLOAT, F_FEE FLOAT,"
    u" F_TAX FLOAT, F_RATE FLOAT, F_REMARK  VARCHAR (255) ,primary key (F_DATE))";
// Both insert paths use this text, so the nine placeholders fix the order of the values: the date
// first, seven numbers, the remark last.
const char16_t* const kInsert =
    u"Insert into UT_CASH (F_DATE, F_IN, F_OUT, F_CASH, F_FROZEN, F_FEE, F_TAX, F_RATE, F_REMARK) "
    u"values (?, ?, ?, ?, ?, ?, ?, ?, ?)";

// Distinct for every row, as the key demands: year and month together identify the block r / 250,
// and within 250 rows day, hour and second cannot all repeat, since 28, 24 and 60 have the common
// multiple 840. Days stop at 28, so they exist in every month. Row 9999 gives 2003-04-04 15:56:39.
COleDateTime DateOf(int r) { return COleDateTime(2000 + r / 3000, 1 + r / 250 % 12, 1 + r % 28, r % 24, r / 24 % 60, r % 60); }
// The apostrophe would end a literal in spliced SQL; as a bound value it needs no escaping.
CString RemarkOf(int r) { return FormatString(u"定投基金%d's 备注", r); }

// One ledger database opened twice from the same connection string: by the CDBConnection singleton
// for the measured path, and by db for the anchor. The table is created before db opens, and
// folder is declared before db so that it outlives it.
struct Database {
  Database() {
    const CString connection = Qn::AM::Testing::MakeLedgerDatabase(folder);
    if (!CDBConnection::GetInstance()->Open(connection) || !CDBConnection::Execute(kCreate)) std::abort();
    db.Open(connection);
  }
  ~Database() { CDBConnection::GetInstance()->Close(); }
  // Borrowed from db, which keeps ownership; use it only while this object lives.
  sqlite3* Handle() const { return db.GetActiveConnection()->Handle(); }
  TempFolder folder;
  CADODatabase db;
};

// The connection's path and the anchor in every iteration, `between` after
// each (not timed).
template <class Project, class Anchor, class Between>
void Compare(benchmark::State& state, Project project, Anchor anchor, Between between) {
  Pair pair;
  for (auto _ : state) {
    const Measured measured = Measure(project);
    // Gives the anchor the same starting state as the connection's path; the second call does so
    // for the next iteration.
    between();
    pair.Add(state, measured, Measure(anchor));
    between();
  }
  pair.Report(state);
  state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_LedgerBoundInsert(benchmark::State& state) {
  Database data;
  sqlite3_stmt* raw = nullptr;
  // Prepared once, outside the timed part, so the anchor pays only for binding and stepping.
  sqlite3_prepare_v2(data.Handle(), ToUtf8(CString(kInsert).View()).c_str(), -1, &raw, nullptr);
  Compare(
      state,
      [&] {
        CDBConnection::CTransaction transaction;
        std::vector<_variant_t> values(9);
        for (int r = 0; r < kRows; ++r) {
          values[0] = _variant_t(DateOf(r));
          // The anchor binds the same numbers: row 4 has 6, 7 and so on up to 12.
          for (int f = 1; f <= 7; ++f) values[f] = _variant_t(r * 1.25 + f);
          values[8] = _variant_t(RemarkOf(r));
          if (!CDBConnection::Execute(kInsert, values)) std::abort();
        }
        transaction.Commit();
      },
      [&] {
        sqlite3_exec(data.Handle(), "BEGIN", nullptr, nullptr, nullptr);
        for (int r = 0; r < kRows; ++r) {
          const COleDateTime date = DateOf(r);
          char text[32];
          std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", date.GetYear(), date.GetMonth(),
                        date.GetDay(), date.GetHour(), date.GetMinute(), date.GetSecond());
          sqlite3_bind_text(raw, 1, text, -1, SQLITE_TRANSIENT);
          // Parameters count from 1 and the date holds the first, so the numbers go to 2 through
          // 8.
          for (int f = 1; f <= 7; ++f) sqlite3_bind_double(raw, f + 1, r * 1.25 + f);
          const std::string remark = ToUtf8(RemarkOf(r).View());
          sqlite3_bind_text(raw, 9, remark.data(), static_cast<int>(remark.size()), SQLITE_TRANSIENT);
          if (sqlite3_step(raw) != SQLITE_DONE) std::abort();
          // A stepped statement must be reset before it accepts new bindings.
          sqlite3_reset(raw);
        }
        sqlite3_exec(data.Handle(), "COMMIT", nullptr, nullptr, nullptr);
      },
      [&] { CDBConnection::Execute(u"Delete * From UT_CASH"); });
  // Must run before data is destroyed, while the statement's connection is still open.
  sqlite3_finalize(raw);
}
BENCHMARK(BM_LedgerBoundInsert)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_LedgerQuery(benchmark::State& state) {
  Database data;
  {
    // Filled once before timing; both queries only read, so nothing needs restoring between them.
    CDBConnection::CTransaction transaction;
    for (int r = 0; r < kRows; ++r) {
      std::vector<_variant_t> values{_variant_t(DateOf(r))};
      for (int f = 1; f <= 7; ++f) values.emplace_back(r * 1.25 + f);
      values.emplace_back(RemarkOf(r));
      CDBConnection::Execute(kInsert, values);
    }
    transaction.Commit();
  }
  // The table's nine columns and one computed: ten.
  const char16_t* const query10 = u"select *, F_IN + F_OUT as F_SUM from UT_CASH";
  size_t cells = 0;
  Compare(
      state,
      [&] {
        CQnAMRecordSet result;
        if (!CDBConnection::Query(query10, result) || result.GetRowCount() != kRows) std::abort();
        cells += result.GetNames().GetSize();
      },
      [&] {
        CADORecordset recordset(&data.db);
        if (!recordset.Open(query10, CADORecordset::openQuery)) std::abort();
        const int columns = recordset.GetFieldCount();
        // One flat buffer, row after row: 10 columns by 10,000 records make 100,000 values, and i
        // runs across both loops.
        std::vector<CString> values(static_cast<size_t>(columns) * recordset.GetRecordCount());
        size_t i = 0;
        for (; !recordset.IsEOF(); recordset.MoveNext())
          for (int c = 0; c < columns; ++c) recordset.GetFieldValue(c, values[i++], CString());
        recordset.Close();
        cells += i;
      },
      [] {});
  benchmark::DoNotOptimize(cells);
}
BENCHMARK(BM_LedgerQuery)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace
