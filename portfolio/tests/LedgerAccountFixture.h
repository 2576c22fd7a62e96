#pragma once
// Ledger databases holding one account made by the system tables' cascade:
// on the connection alone (the server's clock is the simulated local clock),
// or beside the demo's data layer where securities and prices are needed.
#include <gtest/gtest.h>

#include "platform/base/SimulatedClock.h"
#include "platform/base/tests/TempFolder.h"
#include "portfolio/app/login/CLoginSession.h"
#include "portfolio/ledger/db/CDBConnection.h"
#include "portfolio/tests/LedgerAccountTables.h"
#include "portfolio/tests/LedgerDbFixture.h"
#include "portfolio/tests/LedgerMarketWorld.h"

namespace Qn::AM::Testing {

// A fresh database with the account; the clock stands at 2012-03-04 09:30:05.
class LedgerAccountTest : public LedgerDbTest {
 protected:
  LedgerAccountTest() {
    EXPECT_EQ(OpenLedger(), 1);
    EXPECT_TRUE(CreateAccountWithSysTables(kAccountName, u"2012-03-04 09:30:05"));
  }
  SimulatedClock clock{SYSTEMTIME{2012, 3, 0, 4, 9, 30, 5, 7}};
};

// A fresh database whose account is the login session's current account, on
// the real clock, so that a scripted person's timers fire.
class CurrentAccountTest : public LedgerDbTest {
 protected:
  void SetUp() override {
    ASSERT_EQ(OpenLedger(), 1);
    ASSERT_TRUE(CreateAccountWithSysTables(kAccountName, u"2012-03-04 09:30:05"));
    ASSERT_EQ(CLoginSession::GetInstance()->LoadAccount(kAccountName, u"ann"), 1);
  }
  void TearDown() override { CLoginSession::GetInstance()->UnloadAccount(); }
};

// The demo's data layer (server at 10:00 of the day) and a ledger database of
// its own, opened as the ledger's connection.
class LedgerMarketDbTest : public LedgerMarketTest {
 protected:
  explicit LedgerMarketDbTest(int today = LedgerMarketWorld::kToday) : LedgerMarketTest(today) {}

  void SetUp() override {
    LedgerMarketTest::SetUp();
    connection = MakeLedgerDatabase(folder);
    ASSERT_EQ(CDBConnection::GetInstance()->Open(connection), 1);
  }
  void TearDown() override {
    CDBConnection::SetStatementHook(nullptr);
    LedgerDbTest::Forget();
    // A new account's rate table takes the benchmark rates this data layer
    // loaded; kept, they would fill the rate tables of later tests' accounts.
    Data::BasicInterest::GetInstance()->Clear();
    LedgerMarketTest::TearDown();
  }

  TempFolder folder;
  CString connection;
};

// The same database holding the account.
class LedgerMarketAccountTest : public LedgerMarketDbTest {
 protected:
  void SetUp() override {
    LedgerMarketDbTest::SetUp();
    ASSERT_TRUE(CreateAccountWithSysTables(kAccountName, u"2025-01-02 09:30:00"));
  }
};

}  // namespace Qn::AM::Testing
