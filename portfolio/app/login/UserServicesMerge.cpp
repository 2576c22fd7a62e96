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

// Inserts the collected records into the account's tables, each at the first
// free second from its own; 0, kNotReady or kStoppedByUser.
int InsertMergedRecords(CAssetAccount& account, MergedRecords& records) {
  GL::CTradeTab trades(MergeTradeTableOf(account));
  if (!trades.IsBound()) return kNotReady;
  for (GL::CTradeTabRow& row : records.trades) {
    if (!account.SetFundTradeMode(row.type, row.securityId)) {
      if (SkipUnsupportedTrade(row)) continue;
      return kStoppedByUser;
    }
    const CQnAMDateTime stamp = FreeStampFrom(trades, CQnAMDateTime(row.date, row.time));
    row.date = stamp.GetDate();
    row.time = stamp.GetTime();
    trades.Insert(row);
  }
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
  if (session.LoginAccount(userName, newName) != 1) return kAccountLoginFailed;

  const auto hold = session.Hold();
  CAssetAccount& account = *session.GetCurrentAccount();
  account.SetCreateDateTime(earliest);
  account.SetModifyDateTime(earliest);
  {
    // One transaction for thousands of rows; what was inserted before a stop
    // is kept, as the caller decides what becomes of the new account.
    CDBConnection::CTransaction transaction;
    const int result = InsertMergedRecords(account, records);
    if (!transaction.Commit()) return kLedgerFailure;
    if (result != 0) return result;
  }
  return LC::CAssetEventManagerProxy(&account).RecalculateFromModifyTime();
}

}  // namespace Qn::AM
