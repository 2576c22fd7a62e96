// The demo portfolio as the run script and the window tests seed it: the
// account holds the entries it promises (trade and cash rows, the holdings
// their trades leave at the demo's prices and net values, the redemption
// booked), its cash, with the funds' dividends, and its securities value agree
// with those entries priced independently, a second seeding changes nothing,
// and a seeding that fails leaves no demo user behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "portfolio/app/login/CLoginSession.h"
#include "portfolio/ledger/db/CFundTab.h"
#include "portfolio/ledger/db/CSysAccountTab.h"
#include "portfolio/ledger/db/CSysUserTab.h"
#include "portfolio/ledger/db/CTradeTab.h"
#include "portfolio/ledger/model/CAssetDetails.h"
#include "portfolio/ledger/model/CQnAMDateTime.h"
#include "portfolio/ledger/model/LedgerPrices.h"
#include "portfolio/tests/DemoPortfolioWorld.h"
#include "portfolio/tests/ScriptedYear.h"
#include "services/DemoFundRecords.h"

namespace Qn::AM::DemoPortfolioTest {
namespace {

using DemoPortfolio::Entries;
using DemoPortfolio::Entry;
using DemoPortfolio::EntryKind;

bool IsCash(const Entry& entry) { return entry.kind == EntryKind::kDeposit || entry.kind == EntryKind::kWithdrawal; }
bool IsListed(const Entry& entry) { return entry.kind == EntryKind::kBuy || entry.kind == EntryKind::kSell; }

// The day's close from the data layer, and the listed funds' fee of the
// default charge rows (commission 0.003 of the amount, at least 5).
double Close(const Entry& entry) { return GetClosePriceOnDate(GetExRateLoadDates(), entry.date, entry.securityId); }
double ListedFee(double amount) { return std::max(5.0, amount * static_cast<double>(0.003f)); }

using Testing::DemoPortfolioTest;

TEST_F(DemoPortfolioTest, TheAccountHoldsTheEntriesAtTheDemosPrices) {
  LC::CAssetAccount& account = Account();
  const LC::CAssetDetails& d = *account.GetDetails();

  // The entries replayed by hand: shares by security, the cash they leave.
  std::map<int, double> shares;
  double cash = 0;
  for (const Entry& entry : Entries()) {
    SCOPED_TRACE(entry.date);
    switch (entry.kind) {
      case EntryKind::kDeposit: cash += entry.amount; break;
      case EntryKind::kWithdrawal: cash -= entry.amount; break;
      case EntryKind::kBuy:
      case EntryKind::kSell: {
        const double price = Close(entry), amount = price * entry.amount;
        ASSERT_GT(price, 0);
        const bool sell = entry.kind == EntryKind::kSell;
        shares[entry.securityId] += sell ? -entry.amount : entry.amount;
        cash += sell ? amount - ListedFee(amount) : -amount - ListedFee(amount);
        break;
      }
      case EntryKind::kPurchase: {
        const double nav = GetFundNavOnDate(entry.securityId, entry.date);
        ASSERT_GT(nav, 0);
        shares[entry.securityId] += entry.amount / nav;
        cash -= entry.amount + entry.fee;
        break;
      }
      case EntryKind::kRedemption: {
        const double nav = GetFundNavOnDate(entry.securityId, entry.date);
        ASSERT_GT(nav, 0);
        shares[entry.securityId] -= entry.amount;
        cash += entry.amount * nav - entry.fee;
        break;
      }
    }
  }

  // The funds' dividends of the calendar's last weeks, paid in cash after the
  // last entry: the dividends page's rows.
  int dividends = 0;
  for (const auto& [id, number] : shares) {
    for (const Services::FundBonus& bonus : Services::DemoFundBonuses(universe, id)) {
      if (bonus.recordDate < Entries().front().date || bonus.recordDate > DemoPortfolio::kSeedDate) continue;
      ASSERT_GT(bonus.recordDate, Entries().back().date);
      ASSERT_EQ(bonus.reinvestmentDate, 0);
      cash += number * bonus.cash / bonus.units;
      ++dividends;
    }
  }
  EXPECT_GT(dividends, 0);

  ASSERT_EQ(d.GetHoldingCount(), static_cast<int>(shares.size())) << ScriptedYear::Figures(d);
  double value = 0;
  for (const auto& [id, number] : shares) {
    SCOPED_TRACE(id);
    const int index = d.FindHolding(id);
    ASSERT_GE(index, 0);
    const LC::CInvestItemRow& row = d.holdings[static_cast<size_t>(index)];
    EXPECT_NEAR(row.F_NUMBER, number, 1e-6);
    EXPECT_NEAR(row.F_SALEABLE_NUMBER, number, 1e-6);
    value += number * GetPriceOnDate(GetExRateLoadDates(), DemoPortfolio::kSeedDate, id, false, false);
  }
  // Cash earns interest, paid into the cash on its pay days.
  EXPECT_NEAR(d.F_TOTALCASH, cash + d.GetInterestIncome(), 1e-6) << ScriptedYear::Figures(d);
  EXPECT_NEAR(d.F_USEABLECASH, d.F_TOTALCASH, 1e-6);
  EXPECT_GT(d.F_TOTALCASH, 100000) << "the strip shows cash";
  EXPECT_GT(value, 100000) << "and securities";
  EXPECT_NEAR(LC::CAssetDetails(d).CalcStockValueOn(DemoPortfolio::kSeedDate), value, 1e-6);
}

TEST_F(DemoPortfolioTest, TheTradeAndCashTablesHoldOneRowPerEntry) {
  LC::CAssetAccount& account = Account();
  std::vector<GL::CTradeTabRow> trades;
  ASSERT_TRUE(GL::CTradeTab(account.GetEventTableName(LC::CAssetAccount::kTradeEventCode)).SelectAll(trades));
  std::vector<GL::CFundTabRow> cashRows;
  ASSERT_TRUE(GL::CFundTab(account.GetEventTableName(0)).SelectAll(cashRows));

  // The stored type of each kind: a listed fund's buy and sell, a priced
  // purchase and redemption (their net values were out long before).
  const std::map<EntryKind, int> types = {
      {EntryKind::kBuy, 9}, {EntryKind::kSell, 10}, {EntryKind::kPurchase, 11}, {EntryKind::kRedemption, 14}};
  size_t trade = 0, cashRow = 0;
  for (const Entry& entry : Entries()) {
    SCOPED_TRACE(entry.date);
    if (IsCash(entry)) {
      ASSERT_LT(cashRow, cashRows.size());
      const GL::CFundTabRow& row = cashRows[cashRow++];
      EXPECT_EQ(CQnAMDateTime(row.date).GetDate(), entry.date);
      EXPECT_EQ(row.type, entry.kind == EntryKind::kDeposit ? 0 : 1);
      EXPECT_NEAR(row.sum, entry.amount, 1e-6);
      continue;
    }
    ASSERT_LT(trade, trades.size());
    const GL::CTradeTabRow& row = trades[trade++];
    EXPECT_EQ(row.date, entry.date);
    EXPECT_EQ(row.securityId, entry.securityId);
    EXPECT_EQ(row.type, types.at(entry.kind));
    // A priced purchase is stored as its shares at the net value.
    EXPECT_NEAR(entry.kind == EntryKind::kPurchase ? row.volume * row.price : row.volume, entry.amount, 1e-6);
    EXPECT_NEAR(row.charge, IsListed(entry) ? ListedFee(Close(entry) * entry.amount) : entry.fee, 1e-6);
  }
  EXPECT_EQ(trade, trades.size());
  EXPECT_EQ(cashRow, cashRows.size());
}

TEST_F(DemoPortfolioTest, TheUserOpensTheDemoAccountAndSeedingAgainChangesNothing) {
  GL::CSysUserTabRow user;
  GL::CSysUserTab().Select(DemoPortfolio::kUserName, user);
  EXPECT_EQ(user.lastAccount.Str(), DemoPortfolio::kAccountName);

  const std::string before = ScriptedYear::Dump(Account());
  CString error;
  EXPECT_EQ(DemoPortfolio::Seed(error), DemoPortfolio::SeedResult::kAlreadySeeded);
  EXPECT_TRUE(CLoginSession::GetInstance()->IsAccountLoaded()) << "the session is left alone";
  const std::string after = ScriptedYear::Dump(Account());
  EXPECT_TRUE(after == before) << ScriptedYear::FirstDifference(before, after);
}

// Seeded before its day the entries after the server's date have no price:
// the seeding fails and takes its user and account away again, whatever it
// entered.
class DemoPortfolioTooEarlyTest : public Testing::LedgerMarketDbTest {
 protected:
  DemoPortfolioTooEarlyTest() : LedgerMarketDbTest(20240604) {}
};

TEST_F(DemoPortfolioTooEarlyTest, AFailedSeedingLeavesNoDemoUser) {
  ASSERT_TRUE(CreateSystemTables());
  CString error;
  EXPECT_EQ(DemoPortfolio::Seed(error), DemoPortfolio::SeedResult::kFailed);
  EXPECT_NE(ToUtf8(error.View()).find("20240701"), std::string::npos) << ToUtf8(error.View());
  GL::CSysUserTabRow user;
  GL::CSysUserTab().Select(DemoPortfolio::kUserName, user);
  EXPECT_TRUE(user.userName.IsEmpty());
  GL::CSysAccountTabRec account;
  GL::CSysAccountTab().Select(DemoPortfolio::kAccountName, account);
  EXPECT_TRUE(account.IsEmpty());
  EXPECT_EQ(CLoginSession::GetInstance()->GetCurrentUser(), nullptr);
}

}  // namespace
}  // namespace Qn::AM::DemoPortfolioTest
