// The event manager on a real ledger account: where a rebuild starts, cash
// entered, back-dated, replaced and deleted through the proxy, the codes of
// its failures, and that a failed or refused operation leaves the stored
// ledger and the details in memory exactly as they were. Also the account's
// login load, which rebuilds from the last saved state.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "driver/tests/LogMessages.h"
#include "platform/gui/tests/LeakSuppressions.h"  // the rebuilds show progress windows
#include "portfolio/app/module/CQnAMModule.h"
#include "portfolio/ledger/datamanage/LedgerConstants.h"
#include "portfolio/ledger/db/CAssetStateTab.h"
#include "portfolio/ledger/db/CFundTab.h"
#include "portfolio/ledger/db/CInvestItemTab.h"
#include "portfolio/ledger/db/CTradeTab.h"
#include "portfolio/ledger/model/CAssetEventManagerImp.h"
#include "portfolio/ledger/model/CQnAMDateTime.h"
#include "portfolio/tests/LedgerAccountFixture.h"

namespace Qn::AM::AssetEventManagerTest {
namespace {

using LC::CAssetAccount;
using LC::CAssetChangeEvent;
using LC::CAssetDetails;
using LC::CAssetEventManager;
using LC::CAssetEventManagerProxy;
using LC::CCashInOutEvent;
using LC::CCompositeAssetEvent;
using Testing::EnterCash;

constexpr int kIn = CCashInOutEvent::kCashIn;
constexpr int kOut = CCashInOutEvent::kCashOut;
constexpr int kDay = 20120304;  // the fixture clock's day

// An event that runs a test's action when executed or saved.
class ActionEvent : public CAssetChangeEvent {
 public:
  ActionEvent(int date, int time, CAssetDetails* details, std::function<int()> onExecute,
              std::function<bool()> onSave = [] { return true; })
      : CAssetChangeEvent(date, time, 2, details), m_onExecute(std::move(onExecute)), m_onSave(std::move(onSave)) {}
  int Execute() override { return m_onExecute(); }
  bool Save() override { return m_onSave(); }

 private:
  std::function<int()> m_onExecute;
  std::function<bool()> m_onSave;
};

class AssetEventManagerTest : public Testing::LedgerAccountTest {
 protected:
  AssetEventManagerTest() { EXPECT_TRUE(account.CheckLoad()); }

  CAssetDetails& Details() { return *account.GetDetails(); }
  CString Table(int code) const { return account.GetEventTableName(code); }
  // Everything a rebuild may change on disk: cash rows, state rows, the
  // stored figures and holdings.
  CString Ledger() {
    return Records(u"select F_DATE, F_TYPE, F_SUM from " + Table(0) + u" order by F_DATE") + u" / " +
           Records(u"select F_DATE, F_TYPE, F_MONEY, F_USEABLE_CASH from " + Table(40) + u" order by F_DATE") +
           u" / " +
           Records(u"select F_TOTALCASH, F_USEABLECASH, F_ASSETSHARES from SysAccountDetail") + u" / " +
           Records(u"select count(*) from " + Details().GetInvestItemTableName());
  }
  // The figures in memory.
  std::vector<double> Figures() {
    const CAssetDetails& d = Details();
    return {d.F_TOTALCASH, d.F_USEABLECASH, d.F_ASSETSHARES, d.F_CASHINTEREST};
  }
  int Cash(int type, double amount, int date, int time) { return EnterCash(account, type, amount, date, time); }

  CAssetAccount account{Testing::kAccountName};
};

// Where a rebuild starts: the newest state row, unless it lies after today.
TEST_F(AssetEventManagerTest, LastStateTime) {
  CString stamp = u"unchanged";
  EXPECT_EQ(CAssetEventManager::GetLastStateTime(stamp, &account), kResultDatabaseError);
  EXPECT_EQ(CAssetEventManager::GetLastStateTime(stamp, nullptr), kResultMuddled);
  CAssetAccount unloaded(Testing::kAccountName);
  EXPECT_EQ(CAssetEventManager::GetLastStateTime(stamp, &unloaded), kResultMuddled);
  EXPECT_EQ(stamp.Str(), u"unchanged");

  GL::CAssetStateTab states(Table(40));
  GL::CAssetStateTabRow row;
  row.date = u"2012-03-01 10:00:00";
  ASSERT_TRUE(states.Insert(row));
  EXPECT_EQ(CAssetEventManager::GetLastStateTime(stamp, &account), kResultOk);
  EXPECT_EQ(stamp.Str(), u"2012-03-01 10:00:00");
  row.date = u"2012-03-05 00:00:00";
  ASSERT_TRUE(states.Insert(row));
  EXPECT_EQ(CAssetEventManager::GetLastStateTime(stamp, &account), kResultOk);
  EXPECT_EQ(stamp.Str(), u"2012-03-04 09:30:05");
}

// An account nothing was entered into: a rebuild from its last state has no
// start (13) and changes nothing; the first entry rebuilds from now.
TEST_F(AssetEventManagerTest, AFreshAccountTakesItsFirstDeposit) {
  const CString before = Ledger();
  EXPECT_EQ(CAssetEventManagerProxy(&account).RecalculateFromLastState(), kResultDatabaseError);
  EXPECT_EQ(Ledger(), before);

  ASSERT_EQ(Cash(kIn, 10000, kDay, 93005), kResultOk);
  EXPECT_EQ(Figures(), (std::vector<double>{10000, 10000, 10000, 0}));
  EXPECT_EQ(Ledger().Str(), u"2012-03-04 09:30:05|0|10000; / 2012-03-04 09:30:05|0|10000|10000; / "
                            u"10000|10000|10000; / 0;");
  EXPECT_EQ(CAssetEventManagerProxy(&account).RecalculateFromLastState(), kResultOk);
  EXPECT_EQ(Figures(), (std::vector<double>{10000, 10000, 10000, 0}));
}

// A refused entry (3 from the withdrawal) leaves disk and memory as they
// were, and reports the event's text.
TEST_F(AssetEventManagerTest, ARefusedWithdrawalChangesNothing) {
  ASSERT_EQ(Cash(kIn, 1000, kDay, 93005), kResultOk);
  clock.Advance(1000);
  // Cash spent on a purchase not yet settled.
  Details().F_USEABLECASH = 600;
  const CString before = Ledger();
  const std::vector<double> figures = Figures();
  TempLog log;
  EXPECT_EQ(Cash(kOut, 700, kDay, 93006), kResultShortOfCash);
  EXPECT_EQ(Ledger(), before);
  EXPECT_EQ(Figures(), figures);
  const std::u16string refusal = u"可用资金不足，转出700.00元，可用资金600.00元!";
  EXPECT_EQ(Portfolio::CQnAMModule::GetInstance()->GetLastError().Str(), refusal);
  EXPECT_EQ(log.Messages(), std::vector<std::u16string>{refusal});

  EXPECT_EQ(Cash(kOut, 600, kDay, 93006), kResultOk);
  EXPECT_EQ(Figures(), (std::vector<double>{400, 0, 400, 0}));
}

// A deposit dated before the last state is replayed in its place among the
// stored ones, which are all kept; a replace of an entry that is not stored
// answers 5 and changes nothing; a delete takes the entry out and replays
// the rest.
TEST_F(AssetEventManagerTest, BackDatedReplacedAndDeletedEntries) {
  ASSERT_EQ(Cash(kIn, 1000, 20120301, 100000), kResultOk);
  ASSERT_EQ(Cash(kOut, 500, 20120303, 100000), kResultOk);
  ASSERT_EQ(Cash(kIn, 2000, 20120302, 100000), kResultOk);
  EXPECT_EQ(Records(u"select F_DATE, F_TYPE, F_SUM from " + Table(0) + u" order by F_DATE").Str(),
            u"2012-03-01 10:00:00|0|1000;2012-03-02 10:00:00|0|2000;2012-03-03 10:00:00|1|500;");
  // With each day's interest accrual at midnight between them.
  EXPECT_EQ(Records(u"select F_DATE, F_MONEY from " + Table(40) + u" order by F_DATE").Str(),
            u"2012-03-01 10:00:00|1000;2012-03-02 00:00:00|1000;2012-03-02 10:00:00|3000;2012-03-03 00:00:00|3000;"
            u"2012-03-03 10:00:00|2500;2012-03-04 00:00:00|2500;");
  EXPECT_EQ(Figures(), (std::vector<double>{2500, 2500, 2500, 0}));

  const CString before = Ledger();
  const std::vector<double> figures = Figures();
  {
    CCompositeAssetEvent old(20120302, 110000, &Details());
    old.AddEvent(new CCashInOutEvent(20120302, 110000, kIn, &Details()));
    CCompositeAssetEvent replacement(20120302, 110000, &Details());
    auto* cash = new CCashInOutEvent(20120302, 110000, kIn, &Details());
    cash->SetRecord(u"", 5);
    replacement.AddEvent(cash);
    EXPECT_EQ(CAssetEventManagerProxy(&account).ReplaceEvents(old, replacement, CAssetEventManager::kCashEvents),
              kResultNoSuchEvent);
    EXPECT_TRUE(old.GetEvents().empty());
    EXPECT_TRUE(replacement.GetEvents().empty());
  }
  EXPECT_EQ(Ledger(), before);
  EXPECT_EQ(Figures(), figures);

  CCompositeAssetEvent stored(20120302, 100000, &Details());
  stored.AddEvent(new CCashInOutEvent(20120302, 100000, kIn, &Details()));
  EXPECT_EQ(CAssetEventManagerProxy(&account).DeleteEvents(stored, CAssetEventManager::kCashEvents), kResultOk);
  EXPECT_EQ(Records(u"select F_DATE, F_SUM from " + Table(0) + u" order by F_DATE").Str(),
            u"2012-03-01 10:00:00|1000;2012-03-03 10:00:00|500;");
  EXPECT_EQ(Figures(), (std::vector<double>{500, 500, 500, 0}));
}

// Events of a kind the rebuild does not know take no part in it.
TEST_F(AssetEventManagerTest, EventsOfAnotherKindTakeNoPart) {
  ASSERT_EQ(Cash(kIn, 1000, kDay, 93005), kResultOk);
  CCompositeAssetEvent entry(kDay, 93005, &Details());
  auto* cash = new CCashInOutEvent(kDay, 93005, kIn, &Details());
  cash->SetRecord(u"", 50);
  entry.AddEvent(cash);
  EXPECT_EQ(CAssetEventManagerProxy(&account).AddEvents(entry, 2), kResultOk);
  EXPECT_TRUE(entry.GetEvents().empty());
  EXPECT_EQ(Figures(), (std::vector<double>{1000, 1000, 1000, 0}));
  EXPECT_EQ(Records(u"select count(*) from " + Table(0)).Str(), u"1;");
}

// The proxy's own failures after a good run: the details cannot be stored
// (6) or are gone (7). Both roll the whole operation back.
TEST_F(AssetEventManagerTest, DetailsThatCannotBeStoredRollTheEntryBack) {
  ASSERT_EQ(Cash(kIn, 1000, kDay, 93005), kResultOk);
  clock.Advance(1000);
  const std::vector<double> figures = Figures();
  ASSERT_EQ(CDBConnection::Execute(u"drop table " + Details().GetInvestItemTableName()), 1);
  const CString before = Records(u"select F_DATE, F_SUM from " + Table(0)) + Records(u"select F_DATE from " + Table(40));
  EXPECT_EQ(Cash(kIn, 500, kDay, 93006), kResultSaveFailed);
  EXPECT_EQ(Records(u"select F_DATE, F_SUM from " + Table(0)) + Records(u"select F_DATE from " + Table(40)), before);
  EXPECT_EQ(Figures(), figures);
}

TEST_F(AssetEventManagerTest, DetailsGoneAfterTheRunAnswerNullPointer) {
  ASSERT_EQ(Cash(kIn, 1000, kDay, 93005), kResultOk);
  clock.Advance(1000);
  const CString before = Ledger();
  CCompositeAssetEvent entry(kDay, 93006, &Details());
  // The last save of the run loses the details: its account no longer loads.
  entry.AddEvent(new ActionEvent(kDay, 93006, &Details(), [] { return kResultOk; }, [this] {
    CDBConnection::Execute(u"delete from SysAccountDetail");
    return !account.LoadDetails();
  }));
  EXPECT_EQ(CAssetEventManagerProxy(&account).AddEvents(entry, CAssetEventManager::kTradeEvents), kResultNullPointer);
  ASSERT_NE(account.GetDetails(), nullptr);
  EXPECT_EQ(Ledger(), before);
  EXPECT_EQ(Figures(), (std::vector<double>{1000, 1000, 1000, 0}));
}

// The progress window lets messages through: an operation asked for while
// one runs is refused.
TEST_F(AssetEventManagerTest, AnOperationInsideAnotherIsRefused) {
  int inner = -1;
  CCompositeAssetEvent entry(kDay, 93005, &Details());
  entry.AddEvent(new ActionEvent(kDay, 93005, &Details(), [&] {
    inner = Cash(kIn, 10, kDay, 93005);
    return kResultOk;
  }));
  EXPECT_EQ(CAssetEventManagerProxy(&account).AddEvents(entry, CAssetEventManager::kTradeEvents), kResultOk);
  EXPECT_EQ(inner, kResultMuddled);
  EXPECT_EQ(Records(u"select count(*) from " + Table(0)).Str(), u"0;");
}

TEST_F(AssetEventManagerTest, DeletingRecordsAfterAStamp) {
  CAssetEventManagerProxy proxy(&account);
  GL::CTradeTab trades(Table(2));
  for (const auto& [date, time] : {std::pair{20120304, 100000}, std::pair{20120305, 0}, std::pair{20120305, 1}}) {
    GL::CTradeTabRow row;
    row.date = date;
    row.time = time;
    row.type = 2;
    row.securityId = 1000001;
    ASSERT_TRUE(trades.Insert(row));
  }
  // Trades entered for days ahead are not part of any rebuild.
  EXPECT_TRUE(proxy.DeleteEventRecords(2, u"2012-03-04 09:00:00"));
  EXPECT_EQ(Records(u"select F_DATE from " + Table(2)).Str(), u"2012-03-05 00:00:01;");
  EXPECT_FALSE(proxy.DeleteEventRecords(29, u"2012-03-04 09:00:00"));
  EXPECT_FALSE(proxy.DeleteEventTableRecord(41, u"2012-03-04 09:00:00"));
  EXPECT_FALSE(CAssetEventManagerProxy(nullptr).DeleteEventRecords(0, u"2012-03-04 09:00:00"));
}

// The login load rebuilds from the last state and then stores the visit.
class LoginLoadTest : public Testing::LedgerAccountTest {
 protected:
  CString Visitor() { return Records(u"select F_LASTVISITOR, F_LASTVISITTIME from SysAssetAccount"); }
};

TEST_F(LoginLoadTest, FreshAndUsedAccountsLoad) {
  CAssetAccount fresh(Testing::kAccountName);
  ASSERT_TRUE(fresh.LoginLoad(u"QnUser"));
  EXPECT_EQ(Visitor().Str(), u"QnUser|2012-03-04 09:30:05;");
  ASSERT_EQ(EnterCash(fresh, kIn, 300, 20120304, 93005), kResultOk);
  fresh.Unload();

  clock.Advance(60'000);
  CAssetAccount used(Testing::kAccountName);
  ASSERT_TRUE(used.LoginLoad(u"Ann"));
  EXPECT_EQ(used.GetDetails()->F_TOTALCASH, 300);
  EXPECT_EQ(Visitor().Str(), u"Ann|2012-03-04 09:31:05;");
}

TEST_F(LoginLoadTest, FailuresAreLoggedAndLeaveTheRowUnwritten) {
  {
    ASSERT_EQ(CDBConnection::Execute(u"begin"), 1);
    ASSERT_EQ(CDBConnection::Execute(u"update SysAssetAccount set F_SETTING=''"), 1);
    CAssetAccount broken(Testing::kAccountName);
    TempLog log;
    EXPECT_FALSE(broken.LoginLoad(u"QnUser"));
    EXPECT_EQ(log.Messages(), std::vector<std::u16string>{u"登入时加载账户信息失败:QnUser, Growth"});
    EXPECT_EQ(broken.GetDetails(), nullptr);
    ASSERT_EQ(CDBConnection::Execute(u"rollback"), 1);
  }
  // A state table that cannot be read is no fresh account: the rebuild fails
  // and the account stays loaded without its visit stored.
  CAssetAccount account(Testing::kAccountName);
  ASSERT_TRUE(account.CheckLoad());
  ASSERT_EQ(CDBConnection::Execute(u"drop table " + account.GetEventTableName(40)), 1);
  CAssetAccount loading(Testing::kAccountName);
  EXPECT_FALSE(loading.LoginLoad(u"QnUser"));
  EXPECT_NE(loading.GetDetails(), nullptr);
  EXPECT_EQ(Visitor().Str(), u"|;");
}

}  // namespace
}  // namespace Qn::AM::AssetEventManagerTest
