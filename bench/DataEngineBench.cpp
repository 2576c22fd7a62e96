// Indicator tables filled from table piece files as a screening table fills
// while the user waits: 60,000 keyed rows of 60 indicators over three tables
// (keyed by one, two and three parts), and the full-data fill of one table
// of 60,000 keys, the files current in the engine's tree (goal: under 1 s
// each); and the texts of 1,000,000 cells of
// mixed types for grids and export (goal: 2,000,000 cells a second), beside
// the same texts made from plain vectors.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <numeric>
#include <random>

#include "bench/AnchorPair.h"
#include "core/table/NoValue.h"
#include "driver/engine/PfSvr.h"
#include "driver/engine/SysConfig.h"
#include "driver/http/NetMissionManage.h"
#include "driver/io/CLog.h"
#include "driver/mem/GLMem.h"
#include "driver/tables/DataEngine.h"
#include "platform/base/TextConvert.h"
#include "platform/base/tests/TempFolder.h"
#include "services/PieceFiles.h"
#include "services/StandInServer.h"
#include "services/TableFiles.h"

using namespace Qn::Core;
using Qn::Drive::Engine::SysConfig;
using Qn::Drive::Engine::FileSvr::PfSvr;
using Qn::Drive::Http::NetMissionManage;
using Qn::Services::EncodePieceFile;
using Qn::Services::PieceColumn;
using Qn::Services::PieceDouble;
using Qn::Services::PieceFloat;
using Qn::Services::PieceInteger;

namespace {

// Together these give 60,000 rows of 3 × 20 = 60 indicators, so 3,600,000 cells in one keyed fill.
constexpr uint32_t kRows = 60000;
constexpr uint32_t kTables = 3;
constexpr uint32_t kPerTable = 20;
constexpr unsigned kEngineArena = 16'777'216;

// Unique for each row, so the id alone already tells the keys apart; the date and second id make
// the key longer without adding keys. Row 5, for instance, has id 1000006, date 20240631 and
// second id 5.
int32_t Id(uint32_t row) { return 1000001 + static_cast<int32_t>(row); }
int32_t Date(uint32_t row) { return 20240331 + static_cast<int32_t>(row % 4) * 300; }
int32_t Second(uint32_t row) { return static_cast<int32_t>(row % 97); }

// Indicator n of a table: double, int, float or int64 by n % 4.
tagDataType TypeOf(uint32_t n) {
  // Field, ColumnOf and TypeOf choose by the same n % 4 and must change together: the bytes
  // written, the column declared in the piece file and the type of the table's column have to
  // match.
  const tagDataType types[] = {dtype_double, dtype_int4, dtype_float, dtype_int8};
  return types[n % 4];
}

std::string Field(uint32_t n, uint32_t record) {
  switch (n % 4) {
    case 0: return PieceDouble(record * 0.25);
    case 1: return PieceInteger(record, 4);
    case 2: return PieceFloat(static_cast<float>(record) * 0.5f);
    // Widened before the shift, because the result passes 32 bits: record 59,999 gives
    // 62,913,511,424.
    default: return PieceInteger(int64_t{record} << 20, 8);
  }
}

PieceColumn ColumnOf(uint32_t n) {
  const PieceColumn columns[] = {{'D', 8}, {'I', 4}, {'F', 4}, {'I', 8}};
  return columns[n % 4];
}

// Leaves each table a range of its own: table 0 has 100000 to 100019, table 2 has 300000 to
// 300019.
uint32_t Indicator(uint32_t table, uint32_t n) { return 100000 * (table + 1) + n; }

// Table t is keyed by the first t + 1 of id, date and second id; its key
// index file lists the rows in a shuffled order. The stand-in serves the
// files; the table-update service brings them into the engine's tree once,
// and every fill afterwards checks them through the facade.
struct World {
  // Each step is joined to ready with &&, so after a failure the remaining guarded steps are
  // skipped and the benchmarks report an error instead of timing an unfilled tree.
  World() : server(Qn::Services::ServerConfig::Serving(temp.Linux("served"))) {
    std::vector<uint32_t> order(kRows);
    std::iota(order.begin(), order.end(), 0u);
    // The fixed seed gives the same order on every run, so timings of different runs compare the
    // same lookups.
    std::shuffle(order.begin(), order.end(), std::mt19937(7));
    std::vector<std::vector<int32_t>> indicators;
    ready = true;
    for (uint32_t t = 0; t < kTables; ++t) {
      const int32_t tableId = static_cast<int32_t>(t + 1);
      std::string keys;
      // A key record is its record number, an 8-byte integer written as 0, and then t + 1 key
      // parts of 4 bytes. The loop below must append the parts in this same order.
      std::vector<PieceColumn> columns = {{'I', 4}, {'I', 8}};
      for (uint32_t p = 0; p <= t; ++p) columns.push_back({'I', 4});
      for (uint32_t record = 0; record < kRows; ++record) {
        const uint32_t row = order[record];
        // The record number links the files: the key of order[record] stands beside record here,
        // and the value files list their values by the same number. A row's value therefore
        // follows from its place in the shuffled order, not from the row number.
        keys += PieceInteger(record, 4) + PieceInteger(0, 8) + PieceInteger(Id(row), 4);
        if (t >= 1) keys += PieceInteger(Date(row), 4);
        if (t >= 2) keys += PieceInteger(Second(row), 4);
      }
      ready = ready && Qn::Services::WritePieceFile(temp.Linux("served"), tableId, tableId * 1000,
                                                    EncodePieceFile({1, Qn::Services::kKeyIndexPiece}, columns, keys));
      for (uint32_t n = 0; n < kPerTable; ++n) {
        std::string values;
        for (uint32_t record = 0; record < kRows; ++record) values += PieceInteger(record, 4) + Field(n, record);
        // Files are numbered from the table: table 1 has its key index in 1000 and its values in
        // 1001 to 1020, table 3 has 3000 and 3001 to 3020.
        const int32_t fileId = tableId * 1000 + 1 + static_cast<int32_t>(n);
        ready = ready && Qn::Services::WritePieceFile(
                             temp.Linux("served"), tableId, fileId,
                             EncodePieceFile({1, Qn::Services::kValuePiece}, {{'I', 4}, ColumnOf(n)}, values));
        // The order is indicator, value file, table; the loop at the end of the constructor reads
        // the last two by position.
        indicators.push_back({static_cast<int32_t>(Indicator(t, n)), fileId, tableId});
      }
    }
    ready = ready && Qn::Services::WriteIndicatorList(temp.Linux("served"), indicators);
    Qn::Drive::IO::CLog::Init(-1, temp.Windows(u"bench.log"));
    ready = ready && Qn::Drive::Mem::GLMem::Init(kEngineArena) == 1 && server.Start() != 0 &&
            NetMissionManage::GetInstance().Init() == 1;
    SysConfig& config = *SysConfig::GetInstance();
    config.SetAt(SysConfig::StockRoot, temp.Windows(u"client\\stock"));
    // Built after server.Start(), since the address carries the server's port, and set before
    // PfSvr starts.
    config.SetAt(SysConfig::PfUrl,
                 FromUtf8("http://127.0.0.1:" + std::to_string(server.Port()) + "/pf").GetString());
    ready = ready && PfSvr::GetInstance().Start();
    // Brought into the engine's tree before any timing.
    for (const auto& indicator : indicators)
      ready = ready && !PfSvr::GetInstance().DataFilePath(indicator[1]).IsEmpty() &&
              !PfSvr::GetInstance().IndexFilePath(indicator[2]).IsEmpty();
  }
  // Stops in the reverse order of the start: first the table-update service, then the network
  // layer. The members follow, the server before the folder it serves.
  ~World() {
    PfSvr::GetInstance().Stop();
    NetMissionManage::GetInstance().UnInit();
  }

  // Must stay declared before server, whose initializer already asks temp for the served folder.
  TempFolder temp;
  Qn::Services::StandInServer server;
  bool ready = false;
};

World& TheWorld() {
  // Built at the first call and shared by both fill benchmarks. They call it ahead of their loops,
  // so the setup is not timed.
  static World world;
  return world;
}

// Three parameter columns, then the indicators of `tables` tables.
void AddColumns(Table_Indicator& table, uint32_t firstTable, uint32_t tables) {
  for (int p = 0; p < 3; ++p) table.AddParameterColumn(dtype_int4, false);
  // Positions of the parameter columns. Passing t + 1 as the count lets table t use the first t +
  // 1 of them: table 0 only the id, table 2 all three.
  const uint32_t params[] = {0, 1, 2};
  for (uint32_t n = 0; n < kPerTable; ++n)
    for (uint32_t t = firstTable; t < firstTable + tables; ++t)
      table.AddIndicatorColumn(Indicator(t, n), TypeOf(n), params, t + 1);
}

void BM_ProcessKeyed(benchmark::State& state) {
  // An error set before the loop leaves it without iterations, so no return is needed.
  if (!TheWorld().ready) state.SkipWithError("no service");
  for (auto _ : state) {
    // Building the table and writing its keys are left out of the time; every iteration needs a
    // new table, as the last one is already filled.
    state.PauseTiming();
    Table_Indicator table;
    AddColumns(table, 0, kTables);
    table.AddRow(kRows);
    for (uint32_t row = 0; row < kRows; ++row) {
      table.SetCell(0, row, Id(row));
      table.SetCell(1, row, Date(row));
      table.SetCell(2, row, Second(row));
    }
    state.ResumeTiming();
    DataEngine::GetInstance()->Process(table, false, nullptr);
    // The last column is indicator 19 of table 2, an int64 holding record << 20. It is zero only
    // for record 0, so this check relies on the shuffle not placing the last row first; keep that
    // in mind when changing the seed.
    int64_t last = 0;
    table.GetCell(table.GetColCount() - 1, kRows - 1, last);
    if (last == 0) state.SkipWithError("not filled");
  }
  state.counters["cells"] = double{kRows} * kTables * kPerTable;
}
// Wall time, so that waiting counts as well, which CPU time would leave out.
BENCHMARK(BM_ProcessKeyed)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ProcessFullData(benchmark::State& state) {
  if (!TheWorld().ready) state.SkipWithError("no service");
  for (auto _ : state) {
    state.PauseTiming();
    Table_Indicator table;
    // Only the table with three key parts, and no rows: the full-data fill has to add them itself,
    // which the row count below checks.
    AddColumns(table, kTables - 1, 1);
    state.ResumeTiming();
    DataEngine::GetInstance()->Process(table, true, nullptr);
    if (table.GetRowCount() != kRows) state.SkipWithError("not filled");
  }
  state.counters["rows"] = kRows;
}
BENCHMARK(BM_ProcessFullData)->Unit(benchmark::kMillisecond)->UseRealTime();

// 1,000,020 cells: ten columns each of int, double, text, unsigned, int64
// and float, one in ten empty.
constexpr uint32_t kTextRows = 16667;
// A multiple of six, so that each of the six types gets the same number of columns.
constexpr uint32_t kTextColumns = 60;

// Holds every cell twice, in the table and in plain vectors, so that both measurements format the
// same values. The vectors are indexed by table column; those of columns with another type stay
// empty.
struct MixedCells {
  MixedCells() {
    std::mt19937 random(42);
    std::uniform_int_distribution<int32_t> number(0, 999);
    for (uint32_t c = 0; c < kTextColumns; ++c) {
      const tagDataType types[] = {dtype_int4, dtype_double, dtype_val_string, dtype_uint4, dtype_int8, dtype_float};
      table.AddParameterColumn(types[c % 6], false);
    }
    table.AddRow(kTextRows);
    ints.resize(kTextColumns);
    doubles.resize(kTextColumns);
    texts.resize(kTextColumns);
    wides.resize(kTextColumns);
    CString text;
    for (uint32_t c = 0; c < kTextColumns; ++c) {
      for (uint32_t r = 0; r < kTextRows; ++r) {
        // One draw in ten falls below 100. The value is drawn in either case, so each cell takes
        // two draws.
        const bool empty = number(random) < 100;
        const int32_t v = number(random);
        switch (c % 6) {
          case 0: ints[c].push_back(empty ? NOVALUE_INT4 : v); table.SetCell(c, r, ints[c].back()); break;
          case 1: doubles[c].push_back(empty ? NOVALUE_DOUBLE : v * 0.37); table.SetCell(c, r, doubles[c].back()); break;
          case 2:
            text.Format(u"基金%d", v);
            texts[c].push_back(text);
            table.SetCell(c, r, text);
            break;
          // Shares ints with the signed columns. Here -1 marks an empty cell, which cannot collide
          // with the values 0 to 999; the table receives it as 4294967295.
          case 3: ints[c].push_back(empty ? -1 : v); table.SetCell(c, r, static_cast<uint32_t>(ints[c].back())); break;
          // Shifted so that every value but 0 needs more than 32 bits: 1 becomes 8,589,934,592.
          case 4: wides[c].push_back(empty ? NOVALUE_INT8 : int64_t{v} << 33); table.SetCell(c, r, wides[c].back()); break;
          // Halves of 0 to 999 are exact in a float, so the narrowing does not change these
          // values.
          default: doubles[c].push_back(empty ? NOVALUE_DOUBLE : v * 0.5); table.SetCell(c, r, static_cast<float>(doubles[c].back()));
        }
      }
    }
  }
  Table_Indicator table;
  std::vector<std::vector<int32_t>> ints;
  std::vector<std::vector<double>> doubles;
  std::vector<std::vector<CString>> texts;
  std::vector<std::vector<int64_t>> wides;
};

// GetBufferSetLength fixes the length at once, so no release call follows; the copy widens each
// char, which is correct for ASCII only.
void PutAscii(CString& text, const char* digits, size_t length) {
  std::copy(digits, digits + length, text.GetBufferSetLength(static_cast<int>(length)));
}

void BM_GetCellString(benchmark::State& state) {
  static const MixedCells cells;
  CString text;
  Pair pair;
  for (auto _ : state) {
    const Measured project = Measure([&] {
      for (uint32_t r = 0; r < kTextRows; ++r)
        for (uint32_t c = 0; c < kTextColumns; ++c) cells.table.GetCellString(c, r, text);
      benchmark::DoNotOptimize(text.GetLength());
    });
    const Measured anchor = Measure([&] {
      // Large enough for any finite double with %f, which takes at most 317 characters.
      char digits[512];
      for (uint32_t r = 0; r < kTextRows; ++r) {
        for (uint32_t c = 0; c < kTextColumns; ++c) {
          // These branches repeat the column order of the switch in MixedCells and must follow it.
          if (c % 6 == 2) {
            text = cells.texts[c][r];
          } else if (c % 6 == 0 || c % 6 == 3) {
            const int32_t v = cells.ints[c][r];
            // Serves signed and unsigned columns alike; -1 occurs only as the empty mark of the
            // unsigned ones.
            if (v == NOVALUE_INT4 || v == -1)
              text = EMPTY_TEXT;
            else
              PutAscii(text, digits, static_cast<size_t>(std::to_chars(digits, std::end(digits), v).ptr - digits));
          } else if (c % 6 == 4) {
            const int64_t v = cells.wides[c][r];
            if (v == NOVALUE_INT8)
              text = EMPTY_TEXT;
            else
              PutAscii(text, digits, static_cast<size_t>(std::to_chars(digits, std::end(digits), v).ptr - digits));
          } else {
            const double v = cells.doubles[c][r];
            if (IsNoValue(v))
              text = EMPTY_TEXT;
            else
              PutAscii(text, digits, static_cast<size_t>(std::snprintf(digits, sizeof digits, "%f", v)));
          }
        }
      }
      benchmark::DoNotOptimize(text.GetLength());
    });
    // Both runs take place in every iteration, so a change in the machine's load tends to touch
    // both.
    pair.Add(state, project, anchor);
  }
  pair.Report(state);
  state.SetItemsProcessed(state.iterations() * kTextRows * kTextColumns);
}
// Manual time, because the loop's own clock would cover the anchor too.
BENCHMARK(BM_GetCellString)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
