// The ledger's upkeep at scale.
//
// Upgrade: a ledger of 10 accounts of 10,000 trades each (and a year of
// monthly deposits) dumped to table files and restored into a new database
// with empty system tables, as the upgrade's backup and rebuild do before
// their recalculation. Goal: the database part (reading the tables into text
// cells, storing the cells back) within 3x plain SQLite doing the same: the
// same rows read from the old ledger as text and inserted with one prepared
// statement per table in one transaction, timed in the same run (both reads
// are reported apart). The database part is timed apart on the dumped
// tables: each read from the old ledger (ReadTableFromDB) and stored into an
// empty table of a new database (WriteTableToDB). Reported beside it: the
// XML part, timed apart on the same tables (each file written, its column
// definitions and rows read back), the whole dump and restore, and the heap
// they hold at their peak.
//
// Export and import: one account of 10,000 trades over a year of the
// benchmark universe, exported to a zip archive and imported as a new account
// (filled and recalculated). Goal: under 2 s. Reported beside it: the import's
// recalculation, timed apart on the imported account.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <sys/resource.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/AnchorPair.h"
#include "bench/LedgerBenchWorld.h"
#include "data/tests/DayClock.h"
#include "platform/base/SimulatedClock.h"
#include "platform/base/TextConvert.h"
#include "portfolio/app/login/CLoginSession.h"
#include "portfolio/app/login/CUserInfo.h"
#include "portfolio/app/login/UserServices.h"
#include "portfolio/ledger/datamanage/CAcImportAndExport.h"
#include "portfolio/ledger/datamanage/CXmlTableFile.h"
#include "portfolio/ledger/datamanage/LedgerDatabaseUpkeep.h"
#include "portfolio/ledger/db/CDBConnection.h"
#include "portfolio/ledger/db/CFundTab.h"
#include "portfolio/ledger/db/CTradeTab.h"
#include "portfolio/ledger/model/CAssetAccount.h"
#include "portfolio/ledger/model/CAssetEventManagerProxy.h"
#include "portfolio/ledger/model/CStockExchangeEvent.h"
#include "portfolio/ledger/model/FundPurchaseEvents.h"
#include "portfolio/ledger/model/FundRedemptionEvents.h"
#include "portfolio/ledger/model/LedgerPrices.h"
#include "portfolio/tests/LedgerAccountTables.h"

namespace {

namespace fs = std::filesystem;
using Qn::AM::CDBConnection;
using Qn::AM::DataManage::CAcImportAndExport;
using Qn::AM::DataManage::CXmlDump;
using Qn::AM::DataManage::CXmlTableFile;

constexpr int kAccounts = 10;
constexpr int kTrades = 10'000;

int AddDays(int date, int days) { return MorLib::Date::CalculateDateOffsetDays(date, days); }

CString ConnectionTo(const TempFolder& folder, const char16_t* file) {
  return u"DBQ=" + folder.Windows(file) + u";DefaultDir=;DRIVER={Microsoft Access Driver (*.mdb)};uid=;PWD=;";
}

bool OpenEmpty(TempFolder& folder, const char* file) {
  CDBConnection::GetInstance()->Close();
  folder.WriteFile(file, "");
  return CDBConnection::GetInstance()->Open(ConnectionTo(folder, FromUtf8(file).Str().c_str())) != 0;
}

double MaxRssMB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// ---- Upgrade ----

// The old ledger (Old.mdb): every system table, the default user with its
// empty account, and ten accounts, each with 12 deposits and 10,000 exchange trades of 50 funds on
// weekdays from 2015 (four a day).
struct UpgradeLedger {
  UpgradeLedger() {
    SimulatedClock clock(LocalTimeOf(20150101, 9));
    ready = OpenEmpty(folder, "Old.mdb") && Qn::AM::CreateSystemTables() && Qn::AM::CreateDefaultUser() == 1;
    for (int a = 0; ready && a < kAccounts; ++a) {
      clock.Advance(1000);  // table names carry their creation stamp
      const CString name = FormatString(u"Account%d", a);
      ready = Qn::AM::GL::CSysAccountTab().CreateAccountTables(name, u"QnUser", u"2015-01-01 09:00:00") == 1 &&
              Fill(name, a);
    }
    CDBConnection::GetInstance()->Close();
  }

  static bool Fill(const CString& name, int a) {
    Qn::AM::LC::CAssetAccount account(name);
    if (!account.CheckLoad()) return false;
    CDBConnection::CTransaction transaction;
    Qn::AM::GL::CFundTab cash(account.GetEventTableName(0));
    for (int month = 1; month <= 12; ++month) {
      Qn::AM::GL::CFundTabRow deposit;
      deposit.date = FormatString(u"2015-%02d-01 09:30:00", month);
      deposit.sum = 1e6 + a;
      deposit.remark = u"定投 deposit";
      if (!cash.Insert(deposit)) return false;
    }
    Qn::AM::GL::CTradeTab trades(account.GetEventTableName(Qn::AM::LC::CAssetAccount::kTradeEventCode));
    int date = 20150105;
    for (int i = 0; i < kTrades; ++i) {
      if (i % 4 == 0 && i > 0) {
        date = AddDays(date, 1);
        while (MorLib::Date(date).GetDayOfWeek() == 1 || MorLib::Date(date).GetDayOfWeek() == 7)
          date = AddDays(date, 1);
      }
      Qn::AM::GL::CTradeTabRow row;
      row.date = date;
      row.time = 100000 + i % 4 * 1000;
      row.type = i % 3 == 2 ? Qn::AM::LC::CStockExchangeEvent::kSell : Qn::AM::LC::CStockExchangeEvent::kBuy;
      row.securityId = 1000000 + i % 50;
      row.volume = 100 * (1 + i % 7);
      row.price = 1.0 + (i % 1000) / 997.0;
      row.charge = 5;
      if (!trades.Insert(row)) return false;
    }
    return transaction.Commit() != 0;
  }

  TempFolder folder;
  bool ready = false;
};

// Every table of the dump with its rows: the six system tables, then each
// account's six data tables.
struct DumpedTable {
  CXmlTableFile file;
  Qn::AM::GL::CTableDef def;
  Qn::Core::Table rows;
};

std::vector<DumpedTable> ReadDump(CAcImportAndExport& io, CXmlDump& dump) {
  std::vector<DumpedTable> tables;
  CAcImportAndExport::TableList system;
  io.GetSystemTables(system);
  for (const auto& table : system) {
    DumpedTable dumped;
    table->GetColDefs(dumped.def);
    dumped.file = CXmlTableFile(FormatString(u"%s\\%s.xml", dump.folder, dumped.def.tableName), dumped.def.tableName);
    tables.push_back(std::move(dumped));
  }
  for (const CString& account : dump.accounts) {
    std::vector<CString> names;
    io.GetAccountTableNames(names, dump, account);
    for (const CString& name : names) {
      DumpedTable dumped;
      io.CreateTableObject(name)->GetColDefs(dumped.def);
      dumped.file = CXmlTableFile(FormatString(u"%s\\%s\\%s.xml", dump.folder, account, name), name);
      tables.push_back(std::move(dumped));
    }
  }
  for (DumpedTable& table : tables) table.file.ReadRows(table.rows);
  return tables;
}

// The XML part of a dump and restore: each table file written (to a copy
// beside it), then its column definitions and rows read back.
double TimeXmlPart(std::vector<DumpedTable>& tables) {
  const auto start = std::chrono::steady_clock::now();
  for (DumpedTable& table : tables) {
    const CXmlTableFile copy(table.file.path + u".copy", table.file.tableName);
    copy.WriteTable(table.rows, table.def);
    Qn::AM::GL::CTableDef def;
    Qn::Core::Table rows;
    copy.ReadColDefs(def);
    copy.ReadRows(rows);
    benchmark::DoNotOptimize(rows.GetRowCount());
  }
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The database part of a dump and restore: every table read from the old
// ledger into text cells, and the cells stored into empty tables of a new
// database; -1 when a step fails.
double TimeDatabasePart(TempFolder& folder, const std::vector<DumpedTable>& tables, double& reading) {
  CDBConnection::GetInstance()->Close();
  if (!CDBConnection::GetInstance()->Open(ConnectionTo(folder, u"Asset.mdb"))) return -1;
  auto start = std::chrono::steady_clock::now();
  for (const DumpedTable& table : tables) {
    Qn::Core::Table rows;
    if (!Qn::AM::DataManage::ReadTableFromDB(rows, table.def)) return -1;
    benchmark::DoNotOptimize(rows.GetRowCount());
  }
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  reading += seconds;
  if (!OpenEmpty(folder, "Second.mdb")) return -1;
  for (const DumpedTable& table : tables) {
    CString sql;
    table.def.BuildCreateSql(sql);
    if (!CDBConnection::Execute(sql)) return -1;
  }
  start = std::chrono::steady_clock::now();
  for (const DumpedTable& table : tables)
    if (!Qn::AM::DataManage::WriteTableToDB(table.rows, table.def)) return -1;
  seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  CDBConnection::GetInstance()->Close();
  return seconds;
}

// The anchor: the same job done by plain SQLite. Every dumped table's rows
// are read from the old ledger as text, then inserted into fresh tables made
// by the same statements, one prepared statement per table binding every
// cell as text, all in one transaction. `reading` gets the read's share.
double CopyPlainRows(const std::string& oldPath, const std::string& path, const std::vector<DumpedTable>& tables,
                     uint64_t& rowCount, double& reading) {
  fs::remove(path);
  sqlite3* old = nullptr;
  sqlite3* db = nullptr;
  const auto close = [&] {
    sqlite3_close(old);
    sqlite3_close(db);
  };
  if (sqlite3_open_v2(oldPath.c_str(), &old, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK ||
      sqlite3_open(path.c_str(), &db) != SQLITE_OK) {
    close();
    return -1;
  }
  std::vector<std::string> names;
  for (size_t t = 0; t < tables.size(); ++t) {
    Qn::AM::GL::CTableDef def = tables[t].def;
    names.push_back(ToUtf8(def.tableName.View()));
    def.SetTableName(FormatString(u"P%d", static_cast<int>(t)));
    CString create;
    def.BuildCreateSql(create);
    if (sqlite3_exec(db, ToUtf8(create.View()).c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
      close();
      return -1;
    }
  }
  const auto start = std::chrono::steady_clock::now();
  std::vector<std::vector<std::vector<std::string>>> cells(tables.size());
  rowCount = 0;
  bool good = true;
  for (size_t t = 0; good && t < tables.size(); ++t) {
    sqlite3_stmt* select = nullptr;
    good = sqlite3_prepare_v2(old, ("SELECT * FROM " + names[t]).c_str(), -1, &select, nullptr) == SQLITE_OK;
    while (good && sqlite3_step(select) == SQLITE_ROW) {
      std::vector<std::string> line;
      for (int c = 0; c < sqlite3_column_count(select); ++c) {
        const unsigned char* text = sqlite3_column_text(select, c);
        line.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
      }
      cells[t].push_back(std::move(line));
    }
    sqlite3_finalize(select);
    rowCount += cells[t].size();
  }
  reading += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
  for (size_t t = 0; good && t < tables.size(); ++t) {
    if (cells[t].empty()) continue;
    const size_t columns = cells[t].front().size();
    std::string insert = "INSERT INTO P" + std::to_string(t) + " VALUES (";
    for (size_t c = 0; c < columns; ++c) insert += c ? ", ?" : "?";
    sqlite3_stmt* statement = nullptr;
    good = sqlite3_prepare_v2(db, (insert + ")").c_str(), -1, &statement, nullptr) == SQLITE_OK;
    for (const auto& line : cells[t]) {
      if (!good) break;
      for (size_t c = 0; c < columns; ++c)
        sqlite3_bind_text(statement, static_cast<int>(c) + 1, line[c].data(), static_cast<int>(line[c].size()),
                          SQLITE_STATIC);
      good = sqlite3_step(statement) == SQLITE_DONE;
      sqlite3_reset(statement);
    }
    sqlite3_finalize(statement);
  }
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  close();
  return good ? elapsed.count() : -1;
}

void BM_UpgradeDumpAndRestore(benchmark::State& state) {
  static UpgradeLedger ledger;
  if (!ledger.ready) return state.SkipWithError("the ledger could not be prepared");
  TempFolder& folder = ledger.folder;
  Pair pair;
  double xmlSeconds = 0, wholeSeconds = 0, readSeconds = 0, plainReadSeconds = 0;
  size_t peakHeap = 0;
  uint64_t rowCount = 0;
  // libxml2 takes its nodes from malloc, which the heap count does not see:
  // the process' peak is reported before and after the runs.
  const double rssBefore = MaxRssMB();
  for (auto _ : state) {
    fs::remove_all(folder.Linux("dump"));
    fs::create_directories(folder.Linux("dump"));
    fs::copy_file(folder.Linux("Old.mdb"), folder.Linux("Asset.mdb"), fs::copy_options::overwrite_existing);
    CDBConnection::GetInstance()->Close();
    if (!CDBConnection::GetInstance()->Open(ConnectionTo(folder, u"Asset.mdb")))
      return state.SkipWithError("the old ledger does not open");
    CAcImportAndExport io;
    CXmlDump dump;
    dump.folder = folder.Windows(u"dump");
    bool done = false;
    const Measured backup = Measure([&] { done = io.ExportSystemTables(dump) && io.ExportAllAccounts(dump); });
    if (!done) return state.SkipWithError("the backup failed");
    // The new database of this layout, as the rebuild makes it from the template.
    if (!OpenEmpty(folder, "New.mdb") || !Qn::AM::CreateSystemTables())
      return state.SkipWithError("the new database could not be made");
    const Measured restore =
        Measure([&] { done = io.RestoreSystemTables(dump) && io.RestoreAccountTables(dump); });
    if (!done || dump.accounts.size() != kAccounts + 1 || !dump.lostAccounts.empty() || dump.skippedRows != 0) {
      const std::string why = "the restore failed or lost rows: done " + std::to_string(done) + ", accounts " +
                              std::to_string(dump.accounts.size()) + ", lost " +
                              std::to_string(dump.lostAccounts.size()) + ", skipped " +
                              std::to_string(dump.skippedRows);
      return state.SkipWithError(why.c_str());
    }
    CDBConnection::GetInstance()->Close();

    std::vector<DumpedTable> tables = ReadDump(io, dump);
    const double xml = TimeXmlPart(tables);
    const double plain =
        CopyPlainRows(folder.Linux("Asset.mdb"), folder.Linux("Plain.db"), tables, rowCount, plainReadSeconds);
    if (plain < 0) return state.SkipWithError("the plain copy failed");
    const double database = TimeDatabasePart(folder, tables, readSeconds);
    if (database < 0) return state.SkipWithError("the database part failed");
    const double whole = backup.seconds + restore.seconds;
    pair.Add(state, {database, 0}, {plain, 0});
    xmlSeconds += xml;
    wholeSeconds += whole;
    peakHeap = std::max({peakHeap, backup.peakHeap, restore.peakHeap});
  }
  pair.Report(state);
  const double n = static_cast<double>(state.iterations());
  state.counters["xml_ms"] = xmlSeconds / n * 1e3;
  state.counters["db_read_ms"] = readSeconds / n * 1e3;
  state.counters["plain_read_ms"] = plainReadSeconds / n * 1e3;
  state.counters["dump_restore_ms"] = wholeSeconds / n * 1e3;
  state.counters["peak_MB"] = static_cast<double>(peakHeap) / 1e6;
  state.counters["maxrss_before_MB"] = rssBefore;
  state.counters["maxrss_MB"] = MaxRssMB();
  state.counters["rows"] = static_cast<double>(rowCount);
  state.counters["goal_ratio"] = 3;
}
BENCHMARK(BM_UpgradeDumpAndRestore)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

// ---- Export and import ----

LedgerBench::World& TheWorld() {
  static LedgerBench::World world({.openFunds = 5, .listedFunds = 45, .records = true});
  return world;
}

// The logged-on default user's account with a deposit and 10,000 trades on
// the trading days of the universe's last year: first a buy or purchase of
// each holding, then round the holdings in turn, buys and sells, purchases
// and redemptions.
struct TransferLedger {
  explicit TransferLedger(const LedgerBench::World& world) {
    firstDay = AddDays(world.calendar.days.back(), -365);
    today = AddDays(world.calendar.days.back(), 1);
    SimulatedClock clock(LocalTimeOf(firstDay, 9));
    Qn::AM::CLoginSession* session = Qn::AM::CLoginSession::GetInstance();
    ready = OpenEmpty(folder, "Asset.mdb") && Qn::AM::CreateSystemTables() && Qn::AM::CreateDefaultUser() == 1;
    session->Logout();
    ready = ready && session->LoginUser(u"QnUser", Qn::AM::GetDefaultUserPassword()) == 0 &&
            session->LoginAccount(u"QnUser", kSource) == 1 && Fill(world, *session->GetCurrentAccount());
    fs::create_directories(folder.Linux("out"));
  }

  bool Fill(const LedgerBench::World& world, Qn::AM::LC::CAssetAccount& account) {
    CDBConnection::CTransaction transaction;
    Qn::AM::GL::CFundTabRow deposit;
    deposit.date = FormatString(u"%04d-%02d-%02d 09:30:00", firstDay / 10000, firstDay / 100 % 100, firstDay % 100);
    deposit.sum = 1e9;
    if (!Qn::AM::GL::CFundTab(account.GetEventTableName(0)).Insert(deposit)) return false;
    std::vector<int32_t> dates;
    for (const int32_t date : world.calendar.tradeDates)
      if (date > firstDay && date < AddDays(today, -7)) dates.push_back(date);
    Qn::AM::GL::CTradeTab trades(account.GetEventTableName(Qn::AM::LC::CAssetAccount::kTradeEventCode));
    Qn::AM::ExRateLoadDates& rateDates = Qn::AM::GetExRateLoadDates();
    const std::vector<int32_t>& listed = world.listedFunds;
    const std::vector<int32_t>& open = world.openFunds;
    for (int i = 0; i < kTrades; ++i) {
      Qn::AM::GL::CTradeTabRow row;
      const LedgerBench::TradeStamp stamp = LedgerBench::SpreadTrade(dates, i, kTrades);
      row.date = stamp.date;
      row.time = stamp.time;
      row.charge = 5;
      const int round = i < 50 ? 0 : 1 + (i - 50) / 50;
      const int slot = i % 50;
      if (slot < 45) {
        row.securityId = listed[static_cast<size_t>(slot) % listed.size()];
        row.type = round % 2 == 1 ? Qn::AM::LC::CStockExchangeEvent::kSell : Qn::AM::LC::CStockExchangeEvent::kBuy;
        row.volume = round == 0 ? 100'000 : row.type == Qn::AM::LC::CStockExchangeEvent::kSell ? 500 : 1'000;
        row.price = Qn::AM::GetPriceOnDate(rateDates, row.date, row.securityId, false, false);
      } else {
        row.securityId = open[static_cast<size_t>(slot) % open.size()];
        const bool redeem = round % 2 == 1;
        row.type = redeem ? Qn::AM::LC::CFundRedemptionEvent::kPriced : Qn::AM::LC::CFundPurchaseEvent::kPriced;
        row.volume = round == 0 ? 1'000'000 : redeem ? 3'000 : 10'000;
        row.price = redeem ? 0 : 1;
      }
      if (!trades.Insert(row)) return false;
    }
    return transaction.Commit() != 0;
  }

  static constexpr const char16_t* kSource = u"QnUser_default";
  TempFolder folder;
  int firstDay = 0;
  int today = 0;
  bool ready = false;
};

void BM_ExportImportAccount(benchmark::State& state) {
  LedgerBench::World& world = TheWorld();
  if (!world.ready) return state.SkipWithError("the data layer did not start");
  static TransferLedger ledger(world);
  if (!ledger.ready) return state.SkipWithError("the ledger could not be prepared");
  SimulatedClock clock(LocalTimeOf(ledger.today, 10));
  Qn::AM::CLoginSession* session = Qn::AM::CLoginSession::GetInstance();
  const CString out = ledger.folder.Windows(u"out\\");
  double exportSeconds = 0, importSeconds = 0, recalcSeconds = 0;
  int n = 0;
  for (auto _ : state) {
    clock.Advance(1000);  // a new account's table names carry the time
    const CString name = FormatString(u"Imported%d", n++);
    CAcImportAndExport io;
    int exported = 0, imported = -1;
    // The import names the new account after its archive.
    const Measured exporting =
        Measure([&] { exported = io.ExportAccount(TransferLedger::kSource, out, name + u".zip"); });
    if (exported != 1) return state.SkipWithError("the export failed");
    const Measured importing = Measure([&] { imported = io.ImportAccounts(out, name); });
    if (imported != 0) return state.SkipWithError(("the import failed: " + std::to_string(imported)).c_str());
    if (session->GetCurrentAccount()->GetDetails()->GetHoldingCount() != static_cast<int>(LedgerBench::kHoldings))
      return state.SkipWithError("the imported account lacks holdings");
    state.SetIterationTime(exporting.seconds + importing.seconds);
    exportSeconds += exporting.seconds;
    importSeconds += importing.seconds;
    // The import's last step again on the imported account.
    int recalculated = -1;
    const Measured recalculating = Measure([&] {
      recalculated = Qn::AM::LC::CAssetEventManagerProxy(session->GetCurrentAccount()).RecalculateFromModifyTime();
    });
    if (recalculated != 0) return state.SkipWithError("the imported account does not recalculate");
    recalcSeconds += recalculating.seconds;
    session->UnloadAccount();
    session->LoginAccount(u"QnUser", TransferLedger::kSource);
    Qn::AM::DeleteAccount(name, u"QnUser");
    fs::remove(ledger.folder.Linux("out/" + ToUtf8(name.View()) + ".zip"));
  }
  const double iterations = static_cast<double>(state.iterations());
  state.counters["export_ms"] = exportSeconds / iterations * 1e3;
  state.counters["import_ms"] = importSeconds / iterations * 1e3;
  state.counters["recalc_ms"] = recalcSeconds / iterations * 1e3;
  state.counters["goal_ms"] = 2000;
}
BENCHMARK(BM_ExportImportAccount)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

}  // namespace
