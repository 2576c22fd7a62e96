#pragma once
// The demo portfolio in a test's own ledger, for window tests that need a
// current account with holdings: the demo's data layer with the server's
// clock at the seeding moment (DemoPortfolio::kSeedDate, 10:00), a fresh
// ledger with its system tables, the demo portfolio seeded into it as the run
// script seeds a program folder, and its user and account logged in through
// the login session. TearDown logs the user out.
#include <gtest/gtest.h>

#include "platform/base/TextConvert.h"
#include "portfolio/app/login/CLoginSession.h"
#include "portfolio/ledger/datamanage/LedgerDatabaseUpkeep.h"
#include "portfolio/ledger/model/CAssetAccount.h"
#include "portfolio/tests/LedgerAccountFixture.h"
#include "tools/demoportfolio/DemoPortfolio.h"

namespace Qn::AM::Testing {

class DemoPortfolioTest : public LedgerMarketDbTest {
 protected:
  DemoPortfolioTest() : LedgerMarketDbTest(DemoPortfolio::kSeedDate) {}

  void SetUp() override {
    LedgerMarketDbTest::SetUp();
    ASSERT_TRUE(CreateSystemTables());
    CString error;
    ASSERT_EQ(DemoPortfolio::Seed(error), DemoPortfolio::SeedResult::kSeeded) << ToUtf8(error.View());
    CLoginSession* session = CLoginSession::GetInstance();
    ASSERT_EQ(session->LoginUser(DemoPortfolio::kUserName, DemoPortfolio::kPassword), 0);
    ASSERT_EQ(session->LoginAccount(DemoPortfolio::kUserName, DemoPortfolio::kAccountName), 1);
  }
  void TearDown() override {
    CLoginSession::GetInstance()->Logout();
    LedgerMarketDbTest::TearDown();
  }

  // The session's current account, the demo account; hold the session's
  // lock while another thread may log out.
  static LC::CAssetAccount& Account() { return *CLoginSession::GetInstance()->GetCurrentAccount(); }
};

}  // namespace Qn::AM::Testing
