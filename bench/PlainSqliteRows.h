#pragma once
// The anchor of the ledger pages' benchmarks: a query run by plain SQLite
// on a ledger file, every cell of every row read as text.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <string>

namespace {

// The rows read; 0 when the file cannot be opened or the query prepared.
inline int PlainSqliteRows(const std::string& file, const std::string& sql) {
  sqlite3* db = nullptr;
  int rows = 0;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* query = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &query, nullptr) == SQLITE_OK) {
      const int columns = sqlite3_column_count(query);
      for (; sqlite3_step(query) == SQLITE_ROW; ++rows)
        for (int column = 0; column < columns; ++column) benchmark::DoNotOptimize(sqlite3_column_text(query, column));
      sqlite3_finalize(query);
    }
  }
  sqlite3_close(db);
  return rows;
}

}  // namespace
