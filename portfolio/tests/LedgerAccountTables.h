#pragma once
// A ledger database in a temporary folder, an account made by the system
// tables' cascade, and cash and trades entered into it as the cash and trade
// windows enter them: for the ledger's tests and benchmarks.
#include <initializer_list>
#include <vector>

#include "platform/base/tests/TempFolder.h"
#include "portfolio/ledger/db/CDBConnection.h"
#include "portfolio/ledger/db/CSysAccountDetailTab.h"
#include "portfolio/ledger/db/CSysAccountTab.h"
#include "portfolio/ledger/db/CSysAssetEventTab.h"
#include "portfolio/ledger/db/CSysSettingTab.h"
#include "portfolio/ledger/db/CTableDef.h"
#include "portfolio/ledger/db/CTradeTab.h"
#include "portfolio/ledger/model/CAssetAccount.h"
#include "portfolio/ledger/model/CAssetEventManagerProxy.h"
#include "portfolio/ledger/model/CCashInOutEvent.h"
#include "portfolio/ledger/model/CCompositeAssetEvent.h"

namespace Qn::AM::Testing {

inline constexpr const char16_t* kAccountName = u"Growth";

// Writes an empty ledger database "Asset.mdb" into the folder; its
// connection string.
inline CString MakeLedgerDatabase(TempFolder& folder) {
  folder.WriteFile("Asset.mdb", "");
  return u"DBQ=" + folder.Windows(u"Asset.mdb") + u";DefaultDir=;DRIVER={Microsoft Access Driver (*.mdb)};uid=;PWD=;";
}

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

// Enters trade rows as one series through the event manager, as the batch
// dialog does (one row: as the trade window does); the manager's answer, -1
// when the rows make no events.
inline int EnterTrades(LC::CAssetAccount& account, const std::vector<GL::CTradeTabRow>& rows) {
  LC::CCompositeAssetEvent entry(rows.front().date, rows.front().time, account.GetDetails());
  LC::CAssetEventManagerProxy proxy(&account);
  if (!proxy.OrganizeTradeEvents(rows, entry)) return -1;
  const int result = proxy.AddEvents(entry, LC::CAssetEventManager::kTradeEvents);
  entry.DeleteEvents();
  return result;
}

inline int EnterTrade(LC::CAssetAccount& account, const GL::CTradeTabRow& row) { return EnterTrades(account, {row}); }

}  // namespace Qn::AM::Testing
