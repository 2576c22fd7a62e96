/*
 * Executes a list of events one after another on the account, and in a separate pass writes their
 * records. Execute stops at the first event that fails, while Save clears the stored records after
 * the composite's stamp and then lets the user decide at each failure whether to go on. That stamp
 * sets how much Save deletes, so it has to be right before Save is called; SyncStamp takes it from
 * the first listed event.
 */
#include "portfolio/ledger/model/CCompositeAssetEvent.h"

#include "business/stat/StatProgress.h"
#include "driver/io/CLogRecorder.h"
#include "platform/mfc/AfxMessageBox.h"
#include "portfolio/app/module/CQnAMModule.h"
#include "portfolio/ledger/datamanage/LedgerConstants.h"
#include "portfolio/ledger/model/CAssetDetails.h"
#include "portfolio/ledger/model/CAssetEventManagerProxy.h"

namespace Qn::AM::LC {

namespace {

using Business::StatProgress;

// The auto-hide check of the run's and the save's progress windows, in
// milliseconds.
constexpr unsigned kCompositeProgressPeriod = 500;
constexpr const char16_t* kCompositeFailedSuffix = u",存在错误退出!";
constexpr const char16_t* kCompositeDoneSuffix = u",完成!";

double CompositeFractionOf(size_t done, size_t count) { return static_cast<double>(done) / static_cast<double>(count); }

// Makes the event's failure the module's last error and logs it.
void ReportEventFailure(const CAssetChangeEvent& event, int code) {
  Portfolio::CQnAMModule* module = Portfolio::CQnAMModule::GetInstance();
  // Set before logging, because the log line is read back from the module; the question in Save
  // reads the same text.
  module->SetErrorMsg(event.GetErrorText(code));
  Log::CLogRecorder::GetInstance()->WriteToLog(module->GetLastError(), 0);
}

}  // namespace

CCompositeAssetEvent::CCompositeAssetEvent(int date, int time, CAssetDetails* details)
    : CAssetChangeEvent(date, time, kType, details) {}

CCompositeAssetEvent::~CCompositeAssetEvent() = default;

void CCompositeAssetEvent::DeleteEvents() { DeleteListedEvents(m_events); }

void CCompositeAssetEvent::SyncStamp() {
  // AddEvent keeps the list in key order, so the front is the event that runs first.
  if (m_events.empty()) return;
  SetStamp(m_events.front()->GetDate(), m_events.front()->GetTime());
}

int CCompositeAssetEvent::Execute() {
  const CString text = u"资产变更事件运转...";
  StatProgress progress(text, StatProgress::Cancel::None, true, kCompositeProgressPeriod);
  if (!GetDetails()) return kResultNoAccount;

  const size_t count = m_events.size();
  size_t done = 0;
  for (CAssetChangeEvent* event : m_events) {
    // Counts the events already finished: four events show 0, 0.25, 0.5 and 0.75, and the end of
    // the run fills the bar.
    progress.SetFraction(CompositeFractionOf(done++, count));
    const int result = event->Execute();
    if (result != kResultOk) {
      progress.SetFraction(1.0);
      progress.SetText(text + kCompositeFailedSuffix);
      ReportEventFailure(*event, result);
      // What the earlier events changed in the details stays; nothing is rolled back here.
      return result;
    }
  }
  progress.Finish();
  return kResultOk;
}

bool CCompositeAssetEvent::Save() {
  CString text = u"资产变更事件保存...";
  StatProgress progress(text, StatProgress::Cancel::None, true, kCompositeProgressPeriod);
  CAssetDetails* details = GetDetails();
  if (!details) return false;

  // The stored history after the stamp becomes exactly what these events
  // write.
  CAssetEventManagerProxy proxy(details->account);
  // Has to come before the loop: deleting afterwards would take away the rows the events had just
  // written.
  if (!CAssetEventManager::DeleteEventRecordsAfter(proxy, GetDate(), GetTime())) return false;

  const size_t count = m_events.size();
  size_t done = 0;
  for (CAssetChangeEvent* event : m_events) {
    progress.SetFraction(CompositeFractionOf(done++, count));
    if (event->Save()) continue;
    progress.SetFraction(1.0);
    text += kCompositeFailedSuffix;
    progress.SetText(text);
    ReportEventFailure(*event, kResultSaveFailed);
    CString question;
    question.Format(u"%s,是否继续保存其他记录?",
                    static_cast<const char16_t*>(Portfolio::CQnAMModule::GetInstance()->GetLastError()));
    // A yes goes on with the next event, so true at the end means the loop ran through, not that
    // each event was stored.
    if (AfxMessageBox(question, MB_YESNO) != IDYES) return false;
  }
  progress.SetFraction(1.0);
  progress.SetText(text + kCompositeDoneSuffix);
  return true;
}

}  // namespace Qn::AM::LC
