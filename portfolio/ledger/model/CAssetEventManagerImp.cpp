/*
 * Changes an account's events and recomputes its states from an earlier point. An operation picks
 * a starting stamp, backs up what lies after it with BackupAfter, resets the details when it
 * starts from a snapshot, and passes removals and additions to a CRecalculateEvent, which
 * RunRebuild executes and saves. When the reset or the execution fails, RestoreAfter puts the
 * backup back. The backed-up rows live in members that hold one backup at a time, so two
 * operations must not overlap on one object.
 */
#include "portfolio/ledger/model/CAssetEventManagerImp.h"

#include <optional>

#include "portfolio/ledger/datamanage/LedgerConstants.h"
#include "portfolio/ledger/db/CAssetHisDetailTab.h"
#include "portfolio/ledger/model/CAssetAccount.h"
#include "portfolio/ledger/model/CAssetEventManagerProxy.h"
#include "portfolio/ledger/model/CQnAMDateTime.h"
#include "portfolio/ledger/model/CRecalculateEvent.h"

namespace Qn::AM::LC {

namespace {

// Events handed over with a kind the rebuild does not know: owned by the
// manager all the same, and deleted when the operation ends.
class DiscardedEvents {
 public:
  DiscardedEvents() = default;
  ~DiscardedEvents() { DeleteListedEvents(m_events); }
  // A copy would hold the same event pointers and delete them a second time.
  DiscardedEvents(const DiscardedEvents&) = delete;
  DiscardedEvents& operator=(const DiscardedEvents&) = delete;
  // splice empties the source list, so the composite no longer holds the events that this object
  // will delete.
  void Take(AssetEventList& events) { m_events.splice(m_events.end(), events); }

 private:
  AssetEventList m_events;
};

// The removals' and additions' events become the rebuild's of the kind; of
// any other kind they are discarded.
void TakeAdjustments(CRecalculateEvent& rebuild, CCompositeAssetEvent& removals, CCompositeAssetEvent& additions,
                     int kind, DiscardedEvents& discarded) {
  // With an unknown kind the rebuild still runs, but without these events.
  if (kind != CAssetEventManager::kCashEvents && kind != CAssetEventManager::kTradeEvents) {
    discarded.Take(removals.GetEvents());
    discarded.Take(additions.GetEvents());
    return;
  }
  const bool cash = kind == CAssetEventManager::kCashEvents;
  MoveEventsOrdered(cash ? rebuild.CashRemovals() : rebuild.TradeRemovals(), removals.GetEvents());
  MoveEventsOrdered(cash ? rebuild.CashAdditions() : rebuild.TradeAdditions(), additions.GetEvents());
}

// The tables a rebuild backs up: the account's states and its snapshots.
struct HistoryTables {
  CString states;
  CString outlines;
  CString holdings;
};

std::optional<HistoryTables> HistoryTablesOf(const CAssetAccount& account) {
  const CAssetDetails* details = account.GetDetails();
  if (!details) return std::nullopt;
  HistoryTables tables{account.GetEventTableName(CAssetAccount::kAssetStateEventCode),
                       details->GetHisOutlineTableName(), details->GetHisDetailTableName()};
  // One missing name refuses all three, since the backup and the restore work on the three tables
  // together.
  if (tables.states.IsEmpty() || tables.outlines.IsEmpty() || tables.holdings.IsEmpty()) return std::nullopt;
  return tables;
}

}  // namespace

CAssetEventManagerImp::~CAssetEventManagerImp() = default;

// The proxy reads the stored records.
bool CAssetEventManagerImp::LoadStoredEvents(AssetEventList&, int, int) { return true; }

bool CAssetEventManagerImp::ReplayStoredTrades(AssetEventList&, int, int) { return true; }

// The generators and OrganizeTradeEvents are in EventSources.cpp.

bool CAssetEventManagerImp::DeleteEventRecords(int code, const CString& stamp) {
  return CAssetEventManagerProxy(m_account).DeleteEventRecords(code, stamp);
}

bool CAssetEventManagerImp::BackupAfter(const CString& stamp, DetailsBackup details) {
  // Drops the rows of an earlier backup, so that RestoreAfter cannot insert them along with the
  // new ones.
  m_stateRows.clear();
  m_detailRows.clear();
  m_outlineRows.clear();
  if (!m_account) return false;
  // An empty stamp skips the tables here and in RestoreAfter, leaving the details as the only
  // thing backed up.
  if (!stamp.IsEmpty()) {
    const std::optional<HistoryTables> tables = HistoryTablesOf(*m_account);
    // The states have to be read before the deletion below, or there would be nothing to put back.
    if (!tables || !GL::CAssetStateTab(tables->states).SelectAfter(stamp, m_stateRows)) return false;
    // Only the states are deleted at this point. The snapshots after the stamp are copied but stay
    // in their tables, where WriteSnapshot replaces those whose stamp it writes again.
    DeleteEventRecords(CAssetAccount::kAssetStateEventCode, stamp);
    if (!GL::CAssetHisOutlineTab(tables->outlines).SelectAfter(stamp, m_outlineRows) ||
        !GL::CAssetHisDetailTab(tables->holdings).SelectAfter(stamp, m_detailRows))
      return false;
  }
  // With kKeep the details backup taken before this call stays the one that RestoreAfter returns
  // to.
  if (details == DetailsBackup::kTake) m_account->BackupDetails();
  return true;
}

bool CAssetEventManagerImp::RestoreAfter(const CString& stamp) {
  if (!m_account) return false;
  if (!stamp.IsEmpty()) {
    const std::optional<HistoryTables> tables = HistoryTablesOf(*m_account);
    if (!tables) return false;
    GL::CAssetStateTab states(tables->states);
    // Rows written by the failed run go first; otherwise they would stand beside the copies
    // inserted next.
    states.DeleteAfter(stamp);
    for (const GL::CAssetStateTabRow& row : m_stateRows) states.Insert(row);
    GL::CAssetHisOutlineTab outlines(tables->outlines);
    if (!outlines.DeleteAfter(stamp)) return false;
    for (const GL::CAssetHisOutlineTabRow& row : m_outlineRows) outlines.Insert(row);
    GL::CAssetHisDetailTab holdings(tables->holdings);
    if (!holdings.DeleteAfter(stamp)) return false;
    for (const CInvestItemRow& row : m_detailRows) holdings.Insert(row);
  }
  // A backup serves for one restore: calling RestoreAfter again without a new BackupAfter would
  // delete the rows after the stamp and insert none.
  m_stateRows.clear();
  m_detailRows.clear();
  m_outlineRows.clear();
  m_account->RestoreBackupDetails();
  return true;
}

int CAssetEventManagerImp::RunRebuild(CRecalculateEvent& rebuild, const CString& stamp) {
  const int result = rebuild.Execute();
  // A failed run is undone and its own result code passed on; RestoreAfter's answer does not
  // replace it.
  if (result != kResultOk) {
    RestoreAfter(stamp);
    rebuild.DeleteEvents();
    return result;
  }
  // Kept in a local because the events have to exist until Save is done and be deleted before the
  // answer.
  const bool saved = rebuild.Save();
  rebuild.DeleteEvents();
  return saved ? kResultOk : kResultDatabaseError;
}

int CAssetEventManagerImp::RecalculateFromLastState() {
  if (!m_account || !m_account->GetDetails()) return kResultMuddled;
  CString stamp;
  const int found = GetLastStateTime(stamp, m_account);
  if (found != kResultOk) return found;
  // No RestoreAt follows: the run continues from the details in memory, which therefore have to
  // stand at the newest state already.
  BackupAfter(stamp);
  const CQnAMDateTime start(stamp);
  CRecalculateEvent rebuild(start.GetDate(), start.GetTime(), m_account->GetDetails());
  rebuild.Organize();
  return RunRebuild(rebuild, stamp);
}

int CAssetEventManagerImp::RecalculateFromModifyTime() {
  if (!m_account || !m_account->GetDetails()) return kResultMuddled;
  const CString stamp = m_account->GetModifyTime();
  // Has to come before RestoreAt, which overwrites the details in memory.
  BackupAfter(stamp);
  const CQnAMDateTime start(stamp);
  CAssetDetails* details = m_account->GetDetails();
  CRecalculateEvent rebuild(start.GetDate(), start.GetTime(), details);
  // Looks for a snapshot exactly at the modify time; when there is none, the rebuild starts from
  // zero figures and no holdings.
  const int restored = details->RestoreAt(start.GetDate(), start.GetTime());
  if (restored != kResultOk) {
    RestoreAfter(stamp);
    return restored;
  }
  rebuild.Organize();
  return RunRebuild(rebuild, stamp);
}

int CAssetEventManagerImp::AddEvents(CCompositeAssetEvent& composite, int kind) {
  if (!m_account || !m_account->GetDetails()) return kResultMuddled;
  CAssetDetails* details = m_account->GetDetails();
  CString stamp;
  // An account without a usable last state starts from the server's now instead of being refused.
  if (GetLastStateTime(stamp, m_account) != kResultOk) stamp = GetServerNowText();
  BackupAfter(stamp);
  // With the newest state at 8 March 15:30, a composite stamped 9 March runs on from the details
  // as they stand. One stamped 5 March 10:00 goes back to a snapshot, say that of 4 March.
  CQnAMDateTime start(stamp);
  // Back-dated events: rebuild from the newest snapshot at or before them.
  if (CQnAMDateTime(composite.GetDate(), composite.GetTime()) < start) {
    const CString snapshot = details->GetSnapshotTimeAtOrBefore(composite.GetDate(), composite.GetTime());
    BackupAfter(snapshot);
    const CQnAMDateTime at(snapshot);
    const int restored = details->RestoreAt(at.GetDate(), at.GetTime());
    if (restored != kResultOk) {
      RestoreAfter(stamp);
      return restored;
    }
    // The run now starts at the snapshot, so a failure inside RunRebuild has to restore from that
    // stamp as well.
    stamp = snapshot;
    start = at;
  }
  CRecalculateEvent rebuild(start.GetDate(), start.GetTime(), details);
  // An empty composite for the removals, since TakeAdjustments expects both sides.
  CCompositeAssetEvent none(start.GetDate(), start.GetTime(), details);
  DiscardedEvents discarded;
  TakeAdjustments(rebuild, none, composite, kind, discarded);
  rebuild.Organize();
  return RunRebuild(rebuild, stamp);
}

int CAssetEventManagerImp::DeleteEvents(CCompositeAssetEvent& composite, int kind) {
  // The replacement is empty and stamped now, so a deleted event of an earlier day still decides
  // where the rebuild starts. The account is tested here because ReplaceEvents makes its own check
  // only after this line.
  CCompositeAssetEvent none(GetServerDate(), GetServerTime(), m_account ? m_account->GetDetails() : nullptr);
  return ReplaceEvents(composite, none, kind);
}

int CAssetEventManagerImp::ReplaceEvents(CCompositeAssetEvent& oldComposite, CCompositeAssetEvent& newComposite,
                                         int kind) {
  if (!m_account || !m_account->GetDetails()) return kResultMuddled;
  const CQnAMDateTime oldStamp(oldComposite.GetDate(), oldComposite.GetTime());
  const CQnAMDateTime newStamp(newComposite.GetDate(), newComposite.GetTime());
  // The earlier stamp has to win: moving a trade from 10 to 5 March changes the states from 5
  // March on, moving it from 10 to 12 March those from 10 March on.
  return RebuildFromSnapshot(newStamp < oldStamp ? newStamp : oldStamp, oldComposite, newComposite, kind,
                             DetailsBackup::kTake);
}

int CAssetEventManagerImp::RebookFrom(const CQnAMDateTime& moment) {
  if (!m_account || !m_account->GetDetails()) return kResultMuddled;
  CCompositeAssetEvent none(moment.GetDate(), moment.GetTime(), m_account->GetDetails());
  // One empty composite serves as both sides, so no event is added or removed. kKeep preserves a
  // details backup made before the call, and a failure returns to that one.
  return RebuildFromSnapshot(moment, none, none, kTradeEvents, DetailsBackup::kKeep);
}

int CAssetEventManagerImp::RebuildFromSnapshot(const CQnAMDateTime& moment, CCompositeAssetEvent& oldComposite,
                                               CCompositeAssetEvent& newComposite, int kind,
                                               DetailsBackup backup) {
  // Used without a null check; both callers, ReplaceEvents and RebookFrom, have already refused a
  // missing account or missing details.
  CAssetDetails* details = m_account->GetDetails();
  const CString stamp = details->GetSnapshotTimeAtOrBefore(moment.GetDate(), moment.GetTime());
  const CQnAMDateTime start(stamp);
  // The details in memory still hold the current state here; after RestoreAt it would be too late
  // to back them up.
  BackupAfter(stamp, backup);
  const int restored = details->RestoreAt(start.GetDate(), start.GetTime());
  if (restored != kResultOk) {
    RestoreAfter(stamp);
    return restored;
  }
  CRecalculateEvent rebuild(start.GetDate(), start.GetTime(), details);
  DiscardedEvents discarded;
  TakeAdjustments(rebuild, oldComposite, newComposite, kind, discarded);
  // Organize comes first, so this deletion is reached once the events are gathered. BackupAfter
  // does not look at the answer of its own deletion; here a failure ends the run, since old states
  // after the stamp would mix with the new ones.
  int failure = kResultOk;
  if (!rebuild.Organize())
    failure = kResultNoSuchEvent;
  else if (!DeleteEventRecords(CAssetAccount::kAssetStateEventCode, stamp))
    failure = kResultDatabaseError;
  if (failure != kResultOk) {
    RestoreAfter(stamp);
    // RunRebuild is not reached on this path, so the events handed to the rebuild have to be
    // deleted here.
    rebuild.DeleteEvents();
    return failure;
  }
  return RunRebuild(rebuild, stamp);
}

}  // namespace Qn::AM::LC
