/*
 * Loads a ledger account in stages and writes it back. The account row yields three keys: one
 * leads to the state, the other two to rows that name the event and setting tables, so the row
 * must be read first. A login then stamps the visit and has the state rebuilt before the row is
 * stored. Setters change memory only, and the row is written by SaveRow or, for the trade mode
 * alone, by SaveFundTradeMode. One backup of the state can be taken and put back around a change.
 */
#include "portfolio/ledger/model/CAssetAccount.h"

#include "data/securities/DataLayer.h"
#include "data/securities/Security.h"
#include "portfolio/ledger/datamanage/LedgerConstants.h"
#include "portfolio/ledger/db/CAssetStateTab.h"
#include "portfolio/ledger/db/CSysAccountTab.h"
#include "portfolio/ledger/db/CSysAssetEventTab.h"
#include "portfolio/ledger/db/CSysSettingTab.h"
#include "portfolio/ledger/db/CTableRecord.h"
#include "portfolio/ledger/db/SysTableSupport.h"
#include "portfolio/ledger/model/CAssetEventManagerProxy.h"
#include "portfolio/ledger/model/CQnAMDateTime.h"

namespace Qn::AM::LC {

namespace {

// The SysAssetEvent column that names each event type's table; -1 for none.
enum EventColumn { kNone = -1, kFund, kTrade, kInterestToCash, kBonus, kRight, kAssetState };

// Several event types share one table. Codes 17, 18, 23, 29, 33, 35 to 39 and 41 fall through to
// kNone and get an empty table name.
constexpr EventColumn EventColumnOf(int code) {
  if (code == 0 || code == 1) return kFund;
  if ((code >= 2 && code <= 16) || (code >= 19 && code <= 22)) return kTrade;
  if (code == 24 || code == 25) return kInterestToCash;
  if (code == 26 || code == 28 || code == 30 || code == 31 || code == 32 || code == 34) return kBonus;
  if (code == 27) return kRight;
  if (code == 40) return kAssetState;
  return kNone;
}

bool IsListedFundTrade(int code) { return code == 9 || code == 10; }

}  // namespace

CAssetAccount::CAssetAccount(const CString& name) : m_name(name) {}

CAssetAccount::~CAssetAccount() = default;

bool CAssetAccount::LoginLoad(const CString& visitor) {
  // Comes first because the loads in LoadTables look up their rows by the keys read here.
  if (!LoadRow()) {
    CString text;
    text.Format(u"登入时加载账户信息失败:%s, %s", static_cast<const WCHAR*>(visitor),
                static_cast<const WCHAR*>(m_name));
    GL::WriteLedgerLog(text);
    return false;
  }
  if (!LoadTables()) return false;
  // Set in memory before the rebuild, but stored only by the SaveRow at the end, so a login that
  // fails in between leaves the earlier visit in the table.
  SetLastVisit(GetServerDate(), GetServerTime(), visitor);
  const int rebuilt = CAssetEventManagerProxy(this).RecalculateFromLastState();
  // An account nothing was ever entered into has no state to rebuild from.
  const bool fresh = rebuilt == kResultDatabaseError &&
                     GL::CAssetStateTab(GetEventTableName(kAssetStateEventCode)).HoldsNoRow();
  // A database error is excused only when the state table holds no row; with rows present the same
  // error is a failed rebuild. The table is queried only after that error, as the condition above
  // stops early otherwise.
  if (rebuilt != kResultOk && !fresh) return false;
  return SaveRow();
}

bool CAssetAccount::CheckLoad() {
  if (!LoadRow()) {
    GL::WriteLedgerLog(u"登入时加载账户信息失败: %s", m_name);
    return false;
  }
  return LoadTables();
}

// Stops at the first failure and keeps what the steps before it loaded: when the setting tables
// fail, the details and event-table names are already in place.
bool CAssetAccount::LoadTables() {
  if (!LoadDetails()) {
    GL::WriteLedgerLog(u"登入时检查资产明细表错误:%s", m_detailKey);
    return false;
  }
  if (!LoadEventTableNames()) {
    GL::WriteLedgerLog(u"登入时检查资产变动表错误:%s", m_eventKey);
    return false;
  }
  if (!LoadSettingTableNames()) {
    GL::WriteLedgerLog(u"登入时检查设置表错误:%s", m_settingKey);
    return false;
  }
  return true;
}

bool CAssetAccount::Unload() {
  bool stored = true;
  if (m_details) {
    stored = m_details->Save();
    m_details.reset();
  }
  // The row is written even when the details could not be saved, and a good write here does not
  // hide that earlier failure, because `stored` is only ever lowered.
  if (!SaveRow()) stored = false;
  // Cleared after SaveRow, which formats these fields into the row; clearing them sooner would
  // overwrite the stored visit with an unset one.
  m_lastVisitDate = 0;
  m_lastVisitTime = 0;
  m_lastVisitor.Empty();
  return stored;
}

bool CAssetAccount::LoadRow() {
  GL::CSysAccountTabRec rec;
  GL::CSysAccountTab().Select(m_name, rec);
  // Select's own answer is not used: a name without a row shows up as empty keys. The members are
  // assigned only past this test, so a failed load keeps their former values.
  if (rec.account.IsEmpty() || rec.detailKey.IsEmpty() || rec.eventKey.IsEmpty() || rec.settingKey.IsEmpty())
    return false;
  m_name = rec.account;
  m_fundTradeMode = rec.type;
  m_detailKey = rec.detailKey;
  m_eventKey = rec.eventKey;
  m_settingKey = rec.settingKey;
  // Each stored stamp is split into a date and a time number; SaveRow joins and formats them
  // again.
  const CQnAMDateTime created(rec.createTime), modified(rec.modifyTime), visited(rec.lastVisitTime);
  m_createDate = created.GetDate();
  m_createTime = created.GetTime();
  m_creator = rec.creator;
  m_modifyDate = modified.GetDate();
  m_modifyTime = modified.GetTime();
  m_lastVisitDate = visited.GetDate();
  m_lastVisitTime = visited.GetTime();
  m_lastVisitor = rec.lastVisitor;
  return true;
}

// Sends every field, not just changed ones, so it needs a successful LoadRow before it: a newly
// built account holds empty keys and unset times.
bool CAssetAccount::SaveRow() {
  GL::CSysAccountTabRec rec;
  rec.account = m_name;
  rec.type = m_fundTradeMode;
  rec.detailKey = m_detailKey;
  rec.eventKey = m_eventKey;
  rec.settingKey = m_settingKey;
  rec.createTime = CQnAMDateTime(m_createDate, m_createTime).Format();
  rec.creator = m_creator;
  rec.modifyTime = CQnAMDateTime(m_modifyDate, m_modifyTime).Format();
  rec.lastVisitor = m_lastVisitor;
  rec.lastVisitTime = CQnAMDateTime(m_lastVisitDate, m_lastVisitTime).Format();
  return GL::CSysAccountTab().Update(rec) != 0;
}

bool CAssetAccount::LoadDetails() {
  m_details.reset();
  // Loaded in a local first, so the account does not hold half-loaded details; the old ones are
  // already gone and a failure leaves it with none.
  auto details = std::make_unique<CAssetDetails>(m_detailKey);
  if (!details->Load()) return false;
  // A plain pointer back to the owner. The account can be neither copied nor moved, so the address
  // holds as long as the account owns the details.
  details->account = this;
  m_details = std::move(details);
  return true;
}

void CAssetAccount::BackupDetails() {
  // Replaces an earlier backup, so only the latest one can be restored.
  m_backupDetails = m_details ? std::make_unique<CAssetDetails>(*m_details) : nullptr;
}

void CAssetAccount::RestoreBackupDetails() {
  if (!m_backupDetails) return;
  if (m_details)
    *m_details = *m_backupDetails;
  else
    m_details = std::move(m_backupDetails);
  // Frees the backup after the assignment; after the move the pointer is null already. Either way
  // a second restore finds no backup and does nothing.
  m_backupDetails.reset();
}

bool CAssetAccount::LoadEventTableNames() {
  GL::CSysAssetEventTabRec rec;
  GL::CSysAssetEventTab().Select(m_eventKey, rec);
  // The order must match EventColumn, whose values index this array: code 27 gives kRight, which
  // is 4, and so picks `right`. A column added to one must be added to the other at the same
  // place.
  const CString* columns[] = {&rec.fund, &rec.trade, &rec.interestToCash, &rec.bonus, &rec.right, &rec.assetState};
  if (rec.key.IsEmpty()) return false;
  for (const CString* column : columns)
    if (column->IsEmpty()) return false;
  // Runs only after every column has passed, so a refused row leaves the earlier names whole.
  // Codes 9 and 10, for example, both receive the trade table's name.
  for (int code = 0; code < kEventTableCount; ++code) {
    const EventColumn column = EventColumnOf(code);
    m_eventTables[static_cast<size_t>(code)] = column == kNone ? CString() : *columns[column];
  }
  return true;
}

bool CAssetAccount::LoadSettingTableNames() {
  GL::CSysSettingTabRec rec;
  GL::CSysSettingTab().Select(m_settingKey, rec);
  if (rec.key.IsEmpty() || rec.mainSetting.IsEmpty() || rec.interestRate.IsEmpty() || rec.interestPay.IsEmpty() ||
      rec.chargeRate.IsEmpty())
    return false;
  // The indexes are named because their order differs from the test above: the main setting is
  // checked early but sits at index 3.
  m_settingTables[kInterestRateTable] = rec.interestRate;
  m_settingTables[kInterestPayTable] = rec.interestPay;
  m_settingTables[kChargeRateTable] = rec.chargeRate;
  m_settingTables[kMainSettingTable] = rec.mainSetting;
  return true;
}

CString CAssetAccount::GetEventTableName(int code) const {
  // The range test must precede the cast, which would turn a negative code into a huge index.
  if (code < 0 || code >= kEventTableCount) return CString();
  return m_eventTables[static_cast<size_t>(code)];
}

CString CAssetAccount::GetSettingTableName(int index) const {
  if (index < 0 || index >= kSettingTableCount) return CString();
  return m_settingTables[static_cast<size_t>(index)];
}

CString CAssetAccount::GetModifyTime() const { return GetModifyDateTime().Format(); }

bool CAssetAccount::IsUnmodified() const { return m_modifyDate == m_createDate && m_modifyTime == m_createTime; }

CQnAMDateTime CAssetAccount::GetCreateDateTime() const { return CQnAMDateTime(m_createDate, m_createTime); }

CQnAMDateTime CAssetAccount::GetModifyDateTime() const { return CQnAMDateTime(m_modifyDate, m_modifyTime); }

void CAssetAccount::SetCreateDateTime(const CQnAMDateTime& value) {
  m_createDate = value.GetDate();
  m_createTime = value.GetTime();
}

void CAssetAccount::SetModifyDateTime(const CQnAMDateTime& value) {
  m_modifyDate = value.GetDate();
  m_modifyTime = value.GetTime();
}

void CAssetAccount::SetLastVisit(int date, int time, const CString& visitor) {
  m_lastVisitDate = date;
  m_lastVisitTime = time;
  m_lastVisitor = visitor;
}

bool CAssetAccount::SetFundTradeMode(int eventTypeCode, int securityId) {
  return FixFundTradeMode(m_fundTradeMode, eventTypeCode, securityId);
}

bool CAssetAccount::SaveFundTradeMode() const { return GL::CSysAccountTab().UpdateType(m_name, m_fundTradeMode); }

bool FixFundTradeMode(int& mode, int eventTypeCode, int securityId) {
  Data::Security* security = ::GetSecurity(securityId);
  // Other securities leave before the mode is looked at, so trading them neither fixes it nor is
  // refused by it.
  if (!security || !(security->IsFund_ETF() || security->IsFund_LOF())) return true;
  switch (mode) {
    case 0:
      // The first ETF or LOF trade decides for later ones: code 10 turns mode 0 into 1, after
      // which code 3 is refused; code 3 first gives 2, and code 10 is then refused.
      mode = IsListedFundTrade(eventTypeCode) ? 1 : 2;
      return true;
    case 1:
      return IsListedFundTrade(eventTypeCode);
    case 2:
      return !IsListedFundTrade(eventTypeCode);
    default:
      return true;
  }
}

}  // namespace Qn::AM::LC
