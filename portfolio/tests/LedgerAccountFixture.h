#pragma once
// Ledger databases holding one account made by the system tables' cascade:
// on the connection alone (the server's clock is the simulated local clock),
// or beside the demo's data layer where securities and prices are needed.
#include <gtest/gtest.h>

#include <initializer_list>

#include "platform/base/SimulatedClock.h"
#include "platform/base/tests/TempFolder.h"
#include "portfolio/ledger/db/CDBConnection.h"
#include "portfolio/ledger/db/CSysAccountDetailTab.h"
#include "portfolio/ledger/db/CSysAccountTab.h"
#include "portfolio/ledger/db/CSysAssetEventTab.h"
#include "portfolio/ledger/db/CSysSettingTab.h"
#include "portfolio/ledger/db/CTableDef.h"
#include "portfolio/ledger/model/CAssetAccount.h"
#include "portfolio/ledger/model/CAssetEventManagerProxy.h"
#include "portfolio/ledger/model/CCashInOutEvent.h"
#include "portfolio/ledger/model/CCompositeAssetEvent.h"
#include "portfolio/tests/LedgerDbFixture.h"
#include "portfolio/tests/LedgerMarketWorld.h"

namespace Qn::AM::Testing {

inline constexpr const char16_t* kAccountName = u"Growth";

// Creates the four system tables an account lives in, then the account.
inline bool CreateAccountWithSysTables(const CString& name, const CString& createTime) {
  const GL::CSysAccountTab account;
  const GL::CSysAccountDetailTab detail;
  const GL::CSysAssetEventTab events;
  const GL::CSysSettingTab setting;
  for (const GL::CCommonTab* table : std::initializer_list<const GL::CCommonTab*>{&account, &detail, &events, &setting}) {
    GL::CTableDef def;
    table->GetColDefs(def);
    CString sql;
    def.BuildCreateSql(sql);
    if (CDBConnection::Execute(sql) != 1) return false;
  }
  return GL::CSysAccountTab().CreateAccountTables(name, u"QnUser", createTime) == 1;
}

// Enters one cash movement (type 0 in, 1 out) at the stamp through the event
// manager, as the cash window does; the manager's answer.
inline int EnterCash(LC::CAssetAccount& account, int type, double amount, int date, int time) {
  LC::CCompositeAssetEvent entry(date, time, account.GetDetails());
  auto* cash = new LC::CCashInOutEvent(date, time, type, account.GetDetails());
  cash->SetRecord(u"", amount);
  entry.AddEvent(cash);
  const int result = LC::CAssetEventManagerProxy(&account).AddEvents(entry, LC::CAssetEventManager::kCashEvents);
  // Left with the caller when the manager refused them early.
  entry.DeleteEvents();
  return result;
}

// A fresh database with the account; the clock stands at 2012-03-04 09:30:05.
class LedgerAccountTest : public LedgerDbTest {
 protected:
  LedgerAccountTest() {
    EXPECT_EQ(OpenLedger(), 1);
    EXPECT_TRUE(CreateAccountWithSysTables(kAccountName, u"2012-03-04 09:30:05"));
  }
  SimulatedClock clock{SYSTEMTIME{2012, 3, 0, 4, 9, 30, 5, 7}};
};

// The demo's data layer (server at 10:00 of the day) and a ledger database of
// its own, opened as the ledger's connection.
class LedgerMarketDbTest : public LedgerMarketTest {
 protected:
  explicit LedgerMarketDbTest(int today = LedgerMarketWorld::kToday) : LedgerMarketTest(today) {}

  void SetUp() override {
    LedgerMarketTest::SetUp();
    folder.WriteFile("Asset.mdb", "");
    connection = u"DBQ=" + folder.Windows(u"Asset.mdb") +
                 u";DefaultDir=;DRIVER={Microsoft Access Driver (*.mdb)};uid=;PWD=;";
    ASSERT_EQ(CDBConnection::GetInstance()->Open(connection), 1);
  }
  void TearDown() override {
    CDBConnection::SetStatementHook(nullptr);
    LedgerDbTest::Forget();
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
