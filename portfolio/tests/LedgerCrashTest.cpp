// A ledger killed in the middle of an entry: a child process enters cash
// movements through the event manager and kills itself after its k-th
// statement, reporting each entry the manager accepted through a pipe. The
// reopened ledger holds exactly the accepted entries, with their state rows
// and stored figures, and nothing of the interrupted one. The same holds
// for kills inside each entry of the scripted year.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "portfolio/ledger/datamanage/LedgerConstants.h"
#include "portfolio/ledger/model/CQnAMDateTime.h"
#include "portfolio/tests/LedgerAccountFixture.h"
#include "portfolio/tests/ScriptedYear.h"

namespace Qn::AM::LedgerCrashTest {
namespace {

using LC::CAssetAccount;
using LC::CCashInOutEvent;
using ScriptedYear::FirstDifference;
using ScriptedYear::kEntryCount;

// Entry n: a deposit of 100 + n, every third one a withdrawal of 50, a
// second apart from 10:00:00 of the fixture's day.
struct Entry {
  int type;
  double amount;
  CQnAMDateTime stamp;
};
Entry EntryOf(int n) {
  CQnAMDateTime stamp(20120304, 100000);
  stamp.AddSeconds(n);
  if (n % 3 == 2) return {CCashInOutEvent::kCashOut, 50, stamp};
  return {CCashInOutEvent::kCashIn, 100.0 + n, stamp};
}

// In a child: opens a connection of its own on the ledger, loads the
// account, and arms the kill after the k-th statement from here on (none
// for k = 0). Exits when the ledger cannot be opened or loaded.
void OpenAndArmKill(const CString& connection, CAssetAccount& account, uint64_t k) {
  if (!CDBConnection::GetInstance()->Open(connection)) _exit(2);
  if (!account.CheckLoad()) _exit(3);
  const uint64_t start = CDBConnection::GetStatementCount();
  CDBConnection::SetStatementHook([start, k](uint64_t count) {
    if (count - start == k) raise(SIGKILL);
  });
}

// Enters entries from `first` on until the k-th statement kills the process.
[[noreturn]] void RunChild(const CString& connection, int first, uint64_t k, int pipeOut) {
  CAssetAccount account(Testing::kAccountName);
  OpenAndArmKill(connection, account, k);
  for (int n = first; n < first + 1000; ++n) {
    const Entry entry = EntryOf(n);
    const int result =
        Testing::EnterCash(account, entry.type, entry.amount, entry.stamp.GetDate(), entry.stamp.GetTime());
    if (result != kResultOk) _exit(4);
    if (write(pipeOut, &n, sizeof n) != sizeof n) _exit(5);
  }
  _exit(6);
}

class LedgerCrashTest : public Testing::LedgerAccountTest {};

TEST_F(LedgerCrashTest, AKilledEntryLeavesOnlyTheAcceptedOnes) {
  Forget();
  int entries = 0;
  double cash = 0;
  CString expectedRows;
  CString expectedStates;
  for (uint64_t k = 1; k <= 90; k += 4) {
    SCOPED_TRACE(k);
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      RunChild(ConnectionString(u"Asset.mdb"), entries, k, fds[1]);
    }
    close(fds[1]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    for (int n = 0; read(fds[0], &n, sizeof n) == sizeof n;) {
      ASSERT_EQ(n, entries);
      const Entry entry = EntryOf(n);
      const double signedAmount = entry.type == CCashInOutEvent::kCashIn ? entry.amount : -entry.amount;
      cash += signedAmount;
      CString row;
      row.Format(u"%s|%d|%g;", static_cast<const WCHAR*>(entry.stamp.Format()), entry.type, entry.amount);
      expectedRows += row;
      row.Format(u"%s|%g;", static_cast<const WCHAR*>(entry.stamp.Format()), cash);
      expectedStates += row;
      ++entries;
    }
    close(fds[0]);

    ASSERT_EQ(OpenLedger(), 1);
    CAssetAccount account(Testing::kAccountName);
    ASSERT_TRUE(account.CheckLoad());
    EXPECT_EQ(Records(u"select F_DATE, F_TYPE, F_SUM from " + account.GetEventTableName(0) + u" order by F_DATE"),
              expectedRows);
    EXPECT_EQ(Records(u"select F_DATE, F_MONEY from " + account.GetEventTableName(40) + u" order by F_DATE"),
              expectedStates);
    EXPECT_EQ(account.GetDetails()->F_TOTALCASH, cash);
    EXPECT_EQ(account.GetDetails()->F_ASSETSHARES, cash);
    Forget();
  }
  // The kills fell inside entries of both directions, after many accepted.
  EXPECT_GE(entries, 20);
}

// A kill inside each entry of the scripted year, on the demo's data layer.
// The data layer serves its files from threads a forked child lacks, so the
// year is entered whole in this process first: that loads all the layer
// will serve the children, and gives each entry's statements and the ledger
// after it. Each child moves its own copy of the clock along its entries.
class ScriptedYearCrashTest : public Testing::LedgerMarketDbTest {
 protected:
  ScriptedYearCrashTest() : LedgerMarketDbTest(ScriptedYear::kFirstDay) {}
  void SetUp() override {
    LedgerMarketDbTest::SetUp();
    ASSERT_TRUE(Testing::CreateAccountWithSysTables(Testing::kAccountName, ScriptedYear::kCreateTime));
  }

  static void Forget() { Testing::LedgerDbTest::Forget(); }

  // The ledger as a freshly loaded account reads it.
  static std::string LoadedDump() {
    CAssetAccount account(Testing::kAccountName);
    if (!account.CheckLoad()) return "not loaded";
    return ScriptedYear::Dump(account);
  }

  // Enters the whole year on a clock of its own, the fixture's staying at
  // the year's start; each entry's statements, and the ledger after each
  // (dumps[n]: after the first n entries).
  void EnterTheYear(std::vector<uint64_t>& statements, std::vector<std::string>& dumps) {
    [&] {
      SimulatedClock year(clock.LocalTime());
      CAssetAccount account(Testing::kAccountName);
      ASSERT_TRUE(account.CheckLoad());
      dumps.push_back(LoadedDump());
      for (size_t n = 0; n < kEntryCount; ++n) {
        ScriptedYear::AdvanceClockTo(year, ScriptedYear::EnteredAt(n));
        const uint64_t before = CDBConnection::GetStatementCount();
        ASSERT_EQ(ScriptedYear::EnterEntry(account, n), kResultOk) << n;
        statements.push_back(CDBConnection::GetStatementCount() - before);
        dumps.push_back(LoadedDump());
      }
    }();
    // The year's clock uninstalled itself.
    SetClock(&clock);
  }

  // Forks a child entering the year from entry `first` until the k-th
  // statement kills it (k = 0: to the year's end), reporting each entry
  // accepted through the pipe; the pipe's read end, -1 on failure. A hang
  // ends the child by SIGALRM rather than hanging the test.
  int Fork(pid_t& child, size_t first, uint64_t k) {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    child = fork();
    if (child != 0) {
      close(fds[1]);
      if (child > 0) return fds[0];
      close(fds[0]);
      return -1;
    }
    close(fds[0]);
    alarm(120);
    CAssetAccount account(Testing::kAccountName);
    OpenAndArmKill(connection, account, k);
    for (size_t n = first; n < kEntryCount; ++n) {
      ScriptedYear::AdvanceClockTo(clock, ScriptedYear::EnteredAt(n));
      if (ScriptedYear::EnterEntry(account, n) != kResultOk) _exit(4);
      if (write(fds[1], &n, sizeof n) != sizeof n) _exit(5);
    }
    _exit(0);
  }

  // How the child ended: "exit n" or "signal n".
  static std::string EndOf(pid_t child) {
    int status = 0;
    if (waitpid(child, &status, 0) != child) return "lost";
    if (WIFSIGNALED(status)) return "signal " + std::to_string(WTERMSIG(status));
    return "exit " + std::to_string(WEXITSTATUS(status));
  }
};

TEST_F(ScriptedYearCrashTest, AKillInsideAnEntryLeavesTheLedgerOfTheEntriesBefore) {
  std::vector<uint64_t> statements;
  std::vector<std::string> dumps;
  // An SQLite connection must not cross a fork: closed while the file is
  // copied and while children run.
  Forget();
  const std::string created = folder.ReadFile("Asset.mdb");
  ASSERT_EQ(CDBConnection::GetInstance()->Open(connection), 1);
  EnterTheYear(statements, dumps);
  Forget();
  ASSERT_EQ(dumps.size(), kEntryCount + 1);
  for (size_t n = 0; n < kEntryCount; ++n) ASSERT_GE(statements[n], 2u) << n;
  folder.WriteFile("Asset.mdb", created);

  // Rounds: a child enters the next entry and is killed inside the one after,
  // at a share of its statements.
  const double shares[] = {0.5, 0.1, 0.9, 0.3, 0.7};
  size_t entered = 0;
  int kills = 0, clean = 0;
  for (size_t round = 0; entered + 1 < kEntryCount; ++round) {
    const uint64_t inside = statements[entered + 1];
    const auto share = static_cast<uint64_t>(shares[round % std::size(shares)] * static_cast<double>(inside));
    const uint64_t k = statements[entered] + std::clamp<uint64_t>(share, 1, inside - 1);
    SCOPED_TRACE("entry " + std::to_string(entered + 1) + " killed at statement " + std::to_string(k));
    pid_t child = 0;
    const int in = Fork(child, entered, k);
    ASSERT_GE(in, 0);
    for (size_t n = 0; read(in, &n, sizeof n) == sizeof n; ++entered) ASSERT_EQ(n, entered);
    close(in);
    ASSERT_EQ(EndOf(child), "signal " + std::to_string(SIGKILL)) << "(signal 14: the child hung)";
    ++kills;

    ASSERT_EQ(CDBConnection::GetInstance()->Open(connection), 1);
    const std::string ledger = LoadedDump();
    Forget();
    if (ledger == dumps[entered]) {
      ++clean;
    } else {
      // Killed after the entry's commit, before it was reported: whole.
      ASSERT_TRUE(ledger == dumps[entered + 1]) << FirstDifference(dumps[entered], ledger);
      ++entered;
    }
  }
  // Most kills fall before the interrupted entry's commit.
  EXPECT_GT(clean * 2, kills);

  // The rest of the year without a kill.
  pid_t child = 0;
  const int in = Fork(child, entered, 0);
  ASSERT_GE(in, 0);
  for (size_t n = 0; read(in, &n, sizeof n) == sizeof n; ++entered) ASSERT_EQ(n, entered);
  close(in);
  ASSERT_EQ(EndOf(child), "exit 0");
  ASSERT_EQ(entered, kEntryCount);
  ASSERT_EQ(CDBConnection::GetInstance()->Open(connection), 1);
  const std::string ledger = LoadedDump();
  EXPECT_TRUE(ledger == dumps[kEntryCount]) << FirstDifference(dumps[kEntryCount], ledger);
}

// The account's fund trade mode was stored only at logout, so a process
// killed after the first ETF trade lost the mode the trade fixed, and the
// reopened account took an ETF trade the other way. A child enters one ETF
// buy as a listed fund and is killed without logging out.
class FundTradeModeCrashTest : public Testing::LedgerMarketAccountTest {};

TEST_F(FundTradeModeCrashTest, TheModeATradeFixedSurvivesAKill) {
  using namespace LedgerMarketWorld;
  // The data layer serves a forked child only what this process loaded.
  int warm = 0;
  ASSERT_TRUE(LC::FixFundTradeMode(warm, 9, kEtf));
  // An SQLite connection must not cross a fork.
  Testing::LedgerDbTest::Forget();
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    CAssetAccount account(Testing::kAccountName);
    OpenAndArmKill(connection, account, 0);
    if (Testing::EnterCash(account, CCashInOutEvent::kCashIn, 100000, kToday, 90000) != kResultOk) _exit(4);
    GL::CTradeTabRow buy;
    buy.date = kToday;
    buy.time = 93000;
    buy.type = 9;
    buy.securityId = kEtf;
    buy.volume = 1000;
    buy.price = 1;
    if (Testing::EnterTrade(account, buy) != kResultOk) _exit(5);
    if (account.GetFundTradeMode() != 1) _exit(6);
    raise(SIGKILL);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;

  ASSERT_EQ(CDBConnection::GetInstance()->Open(connection), 1);
  CAssetAccount account(Testing::kAccountName);
  ASSERT_TRUE(account.CheckLoad());
  EXPECT_EQ(account.GetFundTradeMode(), 1);
  EXPECT_FALSE(account.SetFundTradeMode(14, kEtf));
}

}  // namespace
}  // namespace Qn::AM::LedgerCrashTest
