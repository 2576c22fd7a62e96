// A ledger killed in the middle of an entry: a child process enters cash
// movements through the event manager and kills itself after its k-th
// statement, reporting each entry the manager accepted through a pipe. The
// reopened ledger holds exactly the accepted entries, with their state rows
// and stored figures, and nothing of the interrupted one.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <vector>

#include "portfolio/ledger/datamanage/LedgerConstants.h"
#include "portfolio/ledger/model/CQnAMDateTime.h"
#include "portfolio/tests/LedgerAccountFixture.h"

namespace Qn::AM::LedgerCrashTest {
namespace {

using LC::CAssetAccount;
using LC::CCashInOutEvent;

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

// Enters entries from `first` on until the k-th statement kills the process.
[[noreturn]] void RunChild(const CString& connection, int first, uint64_t k, int pipeOut) {
  if (!CDBConnection::GetInstance()->Open(connection)) _exit(2);
  CAssetAccount account(Testing::kAccountName);
  if (!account.CheckLoad()) _exit(3);
  const uint64_t start = CDBConnection::GetStatementCount();
  CDBConnection::SetStatementHook([&](uint64_t count) {
    if (count - start == k) raise(SIGKILL);
  });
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

}  // namespace
}  // namespace Qn::AM::LedgerCrashTest
