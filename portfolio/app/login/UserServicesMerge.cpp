// MergeAccounts of UserServices.h: the sources are opened one after another
// in the session, their records collected, and the new account filled and
// recalculated.
#include <vector>

#include "platform/mfc/AfxMessageBox.h"
#include "portfolio/app/login/CLoginSession.h"
#include "portfolio/app/login/UserServices.h"
#include "portfolio/ledger/datamanage/LedgerConstants.h"
#include "portfolio/ledger/db/CDBConnection.h"
#include "portfolio/ledger/db/CFundTab.h"
#include "portfolio/ledger/db/CTradeTab.h"
#include "portfolio/ledger/model/CAssetAccount.h"
#include "portfolio/ledger/model/CAssetEventManagerProxy.h"
#include "portfolio/ledger/model/CCashInOutEvent.h"
#include "portfolio/ledger/model/CQnAMDateTime.h"
#include "portfolio/ledger/model/LedgerSecurityMaps.h"

namespace Qn::AM {

namespace {

using LC::CAssetAccount;

// The sources' records, those of the last source first, each source's in
// date order.
struct MergedRecords {
  std::vector<GL::CTradeTabRow> trades;
  std::vector<GL::CFundTabRow> cash;
};

CString MergeTradeTableOf(const CAssetAccount& account) {
  return account.GetEventTableName(CAssetAccount::kTradeEventCode);
}

CString MergeCashTableOf(const CAssetAccount& account) {
  return account.GetEventTableName(LC::CCashInOutEvent::kCashIn);
}

// Logs each source in for the user, notes the earliest time and collects its
// records; 0, kAccountLoginFailed or kNotReady.
int ReadMergeSources(CLoginSession& session, const CString& userName, const std::vector<CString>& accounts,
                     CQnAMDateTime& earliest, MergedRecords& records) {
  for (const CString& name : accounts) {
    // The login unloads the account current before, which stores its state.
    if (session.LoginAccount(userName, name) != 1) return kAccountLoginFailed;
    std::vector<GL::CTradeTabRow> trades;
    std::vector<GL::CFundTabRow> cash;
    bool tablesNamed = false;
    {
      const auto hold = session.Hold();
      const CAssetAccount& account = *session.GetCurrentAccount();
      if (account.GetModifyDateTime() < earliest) earliest = account.GetCreateDateTime();
      tablesNamed = GL::CTradeTab(MergeTradeTableOf(account)).SelectAll(trades) &&
                    GL::CFundTab(MergeCashTableOf(account)).SelectAll(cash);
    }
    session.UnloadAccount();
    if (!tablesNamed) return kNotReady;
    records.trades.insert(records.trades.begin(), trades.begin(), trades.end());
    records.cash.insert(records.cash.begin(), cash.begin(), cash.end());
  }
  return 0;
}

// The first second from `stamp` on at which the table holds no record.
CQnAMDateTime FreeStampFrom(const GL::CEventDataTab& table, CQnAMDateTime stamp) {
  while (table.ExistsAt(stamp.Format())) stamp.AddSeconds(1);
  return stamp;
}

// Asks whether to skip a trade the account refuses and go on.
bool SkipUnsupportedTrade(const GL::CTradeTabRow& row) {
  CString code;
  CString name;
  GetSecurityCode(row.securityId, code);
  GetSecurityName(row.securityId, name);
  CString question;
  question.Format(u"%s(%s)的%s交易不被当前账户支持, 是否继续插入其他记录?", static_cast<const WCHAR*>(name),
                  static_cast<const WCHAR*>(code), EventTypeNameOf(row.type));
  return AfxMessageBox(question, MB_YESNO) == IDYES;
}

// Keeps the trades an account of fund trade mode `mode` takes, deciding on a
// copy of the mode before anything is written, so that no question waits
// inside a transaction. A refused trade is asked about: skipped on "Yes";
// on "No" the trades before it are all that stay, and the answer is false.
bool ChooseMergedTrades(int mode, std::vector<GL::CTradeTabRow>& trades) {
  std::vector<GL::CTradeTabRow> taken;
  bool complete = true;
  for (const GL::CTradeTabRow& row : trades) {
    if (LC::FixFundTradeMode(mode, row.type, row.securityId)) {
      taken.push_back(row);
    } else if (!SkipUnsupportedTrade(row)) {
      complete = false;
      break;
    }
  }
  trades = std::move(taken);
  return complete;
}

// Inserts the chosen records into the account's tables, each at the first
// free second from its own, and fixes the account's fund trade mode as they
// go; the cash records only when `withCash`. 0 or kNotReady.
int InsertMergedRecords(CAssetAccount& account, MergedRecords& records, bool withCash) {
  GL::CTradeTab trades(MergeTradeTableOf(account));
  if (!trades.IsBound()) return kNotReady;
  for (GL::CTradeTabRow& row : records.trades) {
    // The choice ran on this account's mode; only another writer could make it refuse now.
    if (!account.SetFundTradeMode(row.type, row.securityId)) return kNotReady;
    const CQnAMDateTime stamp = FreeStampFrom(trades, CQnAMDateTime(row.date, row.time));
    row.date = stamp.GetDate();
    row.time = stamp.GetTime();
    trades.Insert(row);
  }
  if (!withCash) return 0;
  GL::CFundTab cash(MergeCashTableOf(account));
  if (!cash.IsBound()) return kNotReady;
  for (GL::CFundTabRow& row : records.cash) {
    row.date = FreeStampFrom(cash, CQnAMDateTime(row.date)).Format();
    cash.Insert(row);
  }
  return 0;
}

}  // namespace

int MergeAccounts(CLoginSession& session, const std::vector<CString>& accounts, const CString& newName,
                  bool& created) {
  created = false;
  if (newName.IsEmpty() || accounts.size() < 2) return kBadArguments;
  CString userName;
  {
    const auto hold = session.Hold();
    if (const CUserInfo* user = session.GetCurrentUser()) userName = user->userName;
  }
  if (userName.IsEmpty()) return kNotReady;

  // One reading of the clock, which two could straddle midnight.
  CQnAMDateTime earliest(GetServerNowText());
  MergedRecords records;
  if (const int result = ReadMergeSources(session, userName, accounts, earliest, records); result != 0)
    return result;

  if (const int result = CreateAccount(newName, userName); result != 0) return result;
  created = true;
  // The new account is filled and recalculated in an object of this call's
  // own, outside the session and its lock, so that the questions and the
  // recalculation's progress window wait under no lock; the session takes
  // the account only when it is complete. Nothing else can reach the object,
  // and the session's last source is released already.
  CAssetAccount account(newName);
  if (!account.CheckLoad()) return kAccountLoginFailed;
  const bool complete = ChooseMergedTrades(account.GetFundTradeMode(), records.trades);
  {
    // One transaction for thousands of rows; what was inserted before a stop
    // is kept, as the caller decides what becomes of the new account. The
    // times and the fund trade mode go into the account's row with the
    // records, so that a crash cannot keep one without the other.
    CDBConnection::CTransaction transaction;
    account.SetCreateDateTime(earliest);
    account.SetModifyDateTime(earliest);
    const int result = InsertMergedRecords(account, records, complete);
    if (result == 0 && !account.SaveRow()) return kLedgerFailure;
    if (!transaction.Commit()) return kLedgerFailure;
    if (result != 0) return result;
  }
  if (!complete) return kStoppedByUser;
  const int recalculated = LC::CAssetEventManagerProxy(&account).RecalculateFromModifyTime();
  account.Unload();
  if (recalculated != 0) return recalculated;
  return session.LoginAccount(userName, newName) == 1 ? 0 : kAccountLoginFailed;
}

}  // namespace Qn::AM
