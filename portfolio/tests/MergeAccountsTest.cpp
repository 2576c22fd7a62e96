// Merging accounts: the refusals and where each stops, the records of the
// sources in the new account at free seconds, a stop at an unsupported trade,
// and the session's account stored before the sources are read; on the demo's
// market data, since the new account is recalculated and the trade check
// needs to know the funds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gui/MessageBox.h"
#include "portfolio/app/login/CLoginSession.h"
#include "portfolio/app/login/UserServices.h"
#include "portfolio/ledger/datamanage/LedgerDatabaseUpkeep.h"
#include "portfolio/ledger/db/CDBConnection.h"
#include "portfolio/ledger/db/CFundTab.h"
#include "portfolio/ledger/db/CTradeTab.h"
#include "portfolio/ledger/model/CAssetAccount.h"
#include "portfolio/ledger/model/CCashInOutEvent.h"
#include "portfolio/tests/AdminDialogActs.h"
#include "portfolio/tests/ClockTicker.h"
#include "portfolio/tests/LedgerAccountFixture.h"
#include "portfolio/tests/LoggedInUser.h"
#include "portfolio/tests/MessageAnswerer.h"
#include "portfolio/windows/CAccountMergeDlg.h"
#include "widgets/tests/DialogTestSupport.h"

namespace Qn::AM::MergeAccountsTest {
namespace {

using LC::CAssetAccount;
using LedgerMarketWorld::kEtf;
using Testing::MessageAnswerer;

constexpr int kListedBuy = 9;
constexpr int kFundPurchase = 11;

CLoginSession& Session() { return *CLoginSession::GetInstance(); }

GL::CTradeTabRow Trade(int date, int time, int type, double volume) {
  GL::CTradeTabRow row;
  row.date = date;
  row.time = time;
  row.type = type;
  row.securityId = kEtf;
  row.volume = volume;
  row.price = 3.5;
  row.charge = 1;
  return row;
}

GL::CFundTabRow Deposit(const CString& stamp, double sum) { return {stamp, LC::CCashInOutEvent::kCashIn, sum, u""}; }

// The user "ann" (password "Secret"), logged in with her default account
// current. An account's system rows are keyed by the local time to the
// millisecond, so each source is made a second apart from any other account.
class MergeAccountsTest : public Testing::LedgerMarketDbTest {
 protected:
  void SetUp() override {
    LedgerMarketDbTest::SetUp();
    ASSERT_TRUE(CreateSystemTables());
    Testing::CreateAndLogIn(u"ann");
  }
  void TearDown() override {
    Session().Logout();
    LedgerMarketDbTest::TearDown();
  }

  // A source account of ann's with its creation and modification times and
  // records.
  void AddSource(const CString& name, const CString& created, const CString& modified,
                 const std::vector<GL::CTradeTabRow>& trades = {}, const std::vector<GL::CFundTabRow>& cash = {}) {
    clock.Advance(1000);
    ASSERT_EQ(CreateAccount(name, u"ann"), 0);
    ASSERT_EQ(CDBConnection::Execute(u"Update SysAssetAccount Set F_CREATETIME=?, F_MODIFYTIME=? where F_ACCOUNT=?",
                                     {created, modified, name}),
              1);
    clock.Advance(1000);
    CAssetAccount account(name);
    ASSERT_TRUE(account.CheckLoad());
    GL::CTradeTab tradeTable(account.GetEventTableName(CAssetAccount::kTradeEventCode));
    for (const GL::CTradeTabRow& row : trades) ASSERT_TRUE(tradeTable.Insert(row));
    GL::CFundTab cashTable(account.GetEventTableName(LC::CCashInOutEvent::kCashIn));
    for (const GL::CFundTabRow& row : cash) ASSERT_TRUE(cashTable.Insert(row));
  }

  // The account's trades as "stamp type volume;" and its cash records as
  // "stamp sum;", in date order.
  static std::u16string TradesOf(const CString& name) {
    CAssetAccount account(name);
    std::vector<GL::CTradeTabRow> rows;
    const bool read = account.CheckLoad() &&
                      GL::CTradeTab(account.GetEventTableName(CAssetAccount::kTradeEventCode)).SelectAll(rows);
    if (!read) return u"(no account)";
    std::u16string text;
    for (const GL::CTradeTabRow& row : rows)
      text += FormatString(u"%s %d %g;", static_cast<const WCHAR*>(CQnAMDateTime(row.date, row.time).Format()),
                           row.type, row.volume)
                  .Str();
    return text;
  }
  static std::u16string CashOf(const CString& name) {
    CAssetAccount account(name);
    std::vector<GL::CFundTabRow> rows;
    const bool read = account.CheckLoad() &&
                      GL::CFundTab(account.GetEventTableName(LC::CCashInOutEvent::kCashIn)).SelectAll(rows);
    if (!read) return u"(no account)";
    std::u16string text;
    for (const GL::CFundTabRow& row : rows)
      text += FormatString(u"%s %g;", static_cast<const WCHAR*>(row.date), row.sum).Str();
    return text;
  }

  static bool AccountExists(const CString& name) { return CAssetAccount(name).LoadRow(); }
};

// A refused merge, where it stopped: whether the session's account was
// given up for the sources and whether the new account was made.
struct RefusedMerge {
  const char* name;
  std::vector<CString> accounts;
  const char16_t* newName;
  bool loggedOut;
  int code;
  bool sourcesRead;
};

TEST_F(MergeAccountsTest, RefusalsStopWhereTheyArise) {
  AddSource(u"src_a", u"2024-11-01 09:00:00", u"2024-11-01 09:00:00");
  AddSource(u"src_b", u"2024-11-02 09:00:00", u"2024-11-02 09:00:00");
  const RefusedMerge cases[] = {
      {"one account", {u"src_a"}, u"merged", false, kBadArguments, false},
      {"no new name", {u"src_a", u"src_b"}, u"", false, kBadArguments, false},
      {"nobody logged in", {u"src_a", u"src_b"}, u"merged", true, kNotReady, false},
      {"an account the user cannot open", {u"src_a", u"bob_account"}, u"merged", false, kAccountLoginFailed, true},
      {"a taken new name, found after the sources", {u"src_a", u"src_b"}, u"src_a", false, kAccountExists, true},
      {"an unknown source before a taken name", {u"src_a", u"bob_account"}, u"src_b", false, kAccountLoginFailed, true},
  };
  for (const RefusedMerge& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.loggedOut) Session().Logout();
    uint64_t statements = 0;
    CDBConnection::SetStatementHook([&statements](uint64_t) { ++statements; });
    bool created = true;
    EXPECT_EQ(MergeAccounts(Session(), c.accounts, c.newName, created), c.code);
    CDBConnection::SetStatementHook(nullptr);
    EXPECT_FALSE(created);
    EXPECT_FALSE(AccountExists(u"merged"));
    EXPECT_EQ(Session().IsAccountLoaded(), !c.loggedOut && !c.sourcesRead);
    if (!c.sourcesRead) {
      EXPECT_EQ(statements, 0u) << "nothing reaches the ledger";
    }
    ASSERT_EQ(Session().LoginUser(u"ann", u"Secret"), 0);
    ASSERT_EQ(Session().LoginAccount(u"ann", u"ann_default"), 1);
  }
}

// Two sources hold records of the same seconds. The last source's records
// come first and keep their stamps; the first source's move one second on.
// The new account takes the earliest creation time whose account was
// modified earlier than the running earliest, and is recalculated over all
// records. The session's account, changed in memory only, is stored before
// the sources replace it.
TEST_F(MergeAccountsTest, RecordsOfOneSecondEndUpOneSecondApart) {
  AddSource(u"src_a", u"2024-11-25 09:00:00", u"2024-11-28 09:00:00", {Trade(20241203, 100000, kListedBuy, 100)},
            {Deposit(u"2024-12-02 09:00:00", 1000)});
  AddSource(u"src_b", u"2024-11-20 09:00:00", u"2024-11-29 09:00:00", {Trade(20241203, 100000, kListedBuy, 200)},
            {Deposit(u"2024-12-02 09:00:00", 2000)});
  Session().GetCurrentAccount()->GetDetails()->F_TOTALCASH = 4321;

  bool created = false;
  ASSERT_EQ(MergeAccounts(Session(), {u"src_a", u"src_b"}, u"merged", created), kResultOk);
  EXPECT_TRUE(created);

  EXPECT_EQ(TradesOf(u"merged"), u"2024-12-03 10:00:00 9 200;2024-12-03 10:00:01 9 100;");
  EXPECT_EQ(CashOf(u"merged"), u"2024-12-02 09:00:00 2000;2024-12-02 09:00:01 1000;");
  ASSERT_TRUE(Session().IsAccountLoaded());
  const CAssetAccount& merged = *Session().GetCurrentAccount();
  EXPECT_EQ(merged.GetName().Str(), u"merged");
  // src_b was created earlier, but modified after src_a's creation: the
  // modification decides, so src_a's creation stays.
  EXPECT_EQ(merged.GetCreateDateTime().Format().Str(), u"2024-11-25 09:00:00");
  EXPECT_EQ(merged.GetModifyDateTime().Format().Str(), u"2024-11-25 09:00:00");
  // The times were kept in memory until the account's unload, so a crash
  // lost them: the ledger holds them once the merge answers.
  CQnAMRecordSet row;
  ASSERT_TRUE(CDBConnection::Query(u"select F_CREATETIME, F_MODIFYTIME from SysAssetAccount where F_ACCOUNT=?",
                                   {CString(u"merged")}, row));
  EXPECT_EQ((row.GetCell(0, 0) + u"|" + row.GetCell(1, 0)).Str(), u"2024-11-25 09:00:00|2024-11-25 09:00:00");
  // Both buys and both deposits replayed: 300 shares; 3,000 in, 300 x 3.5
  // and two charges of 1 out, and the December interest in.
  const LC::CAssetDetails& details = *merged.GetDetails();
  ASSERT_EQ(details.GetHoldingCount(), 1);
  EXPECT_EQ(details.holdings[0].F_NUMBER, 300);
  EXPECT_NEAR(details.F_TOTALCASH, 3000 - 300 * 3.5 - 2, 2);
  // The sources stay as they were.
  EXPECT_EQ(TradesOf(u"src_a"), u"2024-12-03 10:00:00 9 100;");
  EXPECT_EQ(CashOf(u"src_b"), u"2024-12-02 09:00:00 2000;");

  CAssetAccount before(u"ann_default");
  ASSERT_TRUE(before.CheckLoad());
  EXPECT_EQ(before.GetDetails()->F_TOTALCASH, 4321);
}

// The last source's listed buy fixes the new account to listed ETF trading,
// so the first source's purchase of the same ETF is refused. "No" stops with
// the buy inserted and no cash yet; "Yes" skips the purchase.
TEST_F(MergeAccountsTest, AnUnsupportedTradeAsksWhetherToGoOn) {
  AddSource(u"src_a", u"2024-11-01 09:00:00", u"2024-11-01 09:00:00", {Trade(20241204, 100000, kFundPurchase, 50)});
  AddSource(u"src_b", u"2024-11-01 09:00:00", u"2024-11-01 09:00:00", {Trade(20241203, 100000, kListedBuy, 100)},
            {Deposit(u"2024-12-02 09:00:00", 1000)});
  const struct {
    int answer;
    int code;
    const char16_t* trades;
    const char16_t* cash;
  } cases[] = {
      {IDNO, kStoppedByUser, u"2024-12-03 10:00:00 9 100;", u""},
      {IDYES, kResultOk, u"2024-12-03 10:00:00 9 100;", u"2024-12-02 09:00:00 1000;"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    MessageAnswerer boxes(c.answer);
    // The question waited inside the insert transaction. A BEGIN of its own
    // is refused inside a transaction, so the box's hook tries one.
    std::vector<int> begun;
    const MessageBoxHook answer = SetMessageBoxHook(nullptr);
    SetMessageBoxHook([&](HWND owner, const CString& text, const CString& caption, UINT type) {
      begun.push_back(CDBConnection::Execute(u"BEGIN"));
      if (begun.back()) CDBConnection::Execute(u"COMMIT");
      return answer(owner, text, caption, type);
    });
    bool created = false;
    EXPECT_EQ(MergeAccounts(Session(), {u"src_a", u"src_b"}, u"merged", created), c.code);
    SetMessageBoxHook(answer);
    EXPECT_EQ(begun, std::vector<int>{1}) << "the question waits outside any transaction";
    EXPECT_TRUE(created);
    EXPECT_EQ(boxes.texts, std::vector<std::u16string>{
                                  u"演示基金8(515354)的基金申购交易不被当前账户支持, 是否继续插入其他记录?"});
    EXPECT_EQ(boxes.types, std::vector<UINT>{MB_YESNO});
    EXPECT_EQ(TradesOf(u"merged"), c.trades);
    EXPECT_EQ(CashOf(u"merged"), c.cash);
    Session().UnloadAccount();
    ASSERT_EQ(DeleteAccount(u"merged", u"ann"), 0);
    clock.Advance(1000);
  }
}

// The merge dialog: it opens with "MergedAccount"; a name of two characters
// and a single account are refused; a taken name leaves that account alone
// and ann's account open again; a merge stopped at a refused trade deletes
// the account it made, and only that. Then a merge of two buys of one second
// ends with them a second apart, the merged account open.
TEST_F(MergeAccountsTest, TheDialogDeletesOnlyAnAccountItMadeAfterAFailure) {
  using UI::DLG::CAccountMergeDlg;
  AddSource(u"src_a", u"2024-11-01 09:00:00", u"2024-11-01 09:00:00", {Trade(20241204, 100000, kFundPurchase, 50)});
  AddSource(u"src_b", u"2024-11-01 09:00:00", u"2024-11-01 09:00:00", {Trade(20241203, 100000, kListedBuy, 100)},
            {Deposit(u"2024-12-02 09:00:00", 5000)});
  AddSource(u"src_c", u"2024-11-01 09:00:00", u"2024-11-01 09:00:00", {Trade(20241203, 100000, kListedBuy, 300)});
  Testing::ClockTicker ticker(clock);
  dialogtest::OwnerWnd owner;
  const auto merge = [](std::vector<const char16_t*> accounts, const CString& name) {
    return [accounts, name](HWND d) {
      Testing::SelectRows(d, CAccountMergeDlg::kListId, accounts);
      Testing::Type(d, CAccountMergeDlg::kNewNameId, name);
      Testing::Click(d, IDOK);
    };
  };
  CString opened;
  {
    MessageAnswerer boxes(IDNO);
    CAccountMergeDlg dialog(&owner);
    EXPECT_EQ(Testing::RunActs(dialog, {[&](HWND d) {
                                          opened = ::GetWindowTextString(::GetDlgItem(d, CAccountMergeDlg::kNewNameId));
                                          merge({u"src_a", u"src_b"}, u"ab")(d);
                                        },
                                        merge({u"src_a"}, u"merged"), merge({u"src_a", u"src_b"}, u"src_c"),
                                        merge({u"src_a", u"src_b"}, u"merged")}),
              IDCANCEL);
    EXPECT_EQ(boxes.texts, (std::vector<std::u16string>{
                               u"帐户名格式不正确,请重新输入.", u"请选择两个以上帐户进行合并!", u"帐户名已存在.",
                               u"演示基金8(515354)的基金申购交易不被当前账户支持, 是否继续插入其他记录?",
                               u"帐户合并失败"}));
  }
  EXPECT_EQ(opened.Str(), u"MergedAccount");
  EXPECT_FALSE(AccountExists(u"merged"));
  EXPECT_EQ(TradesOf(u"src_c"), u"2024-12-03 10:00:00 9 300;") << "the taken name's account stays";
  ASSERT_TRUE(Session().IsAccountLoaded());
  EXPECT_EQ(Session().GetCurrentAccount()->GetName().Str(), u"ann_default");

  MessageAnswerer boxes(IDOK);
  CAccountMergeDlg dialog(&owner);
  EXPECT_EQ(Testing::RunActs(dialog, {merge({u"src_b", u"src_c"}, u"merged")}), IDOK);
  EXPECT_EQ(boxes.texts, std::vector<std::u16string>{});
  EXPECT_EQ(TradesOf(u"merged"), u"2024-12-03 10:00:00 9 300;2024-12-03 10:00:01 9 100;");
  EXPECT_EQ(Session().GetCurrentAccount()->GetName().Str(), u"merged");
}

}  // namespace
}  // namespace Qn::AM::MergeAccountsTest
