/*
 * Gives an asset event its default behaviour, error text and ordering; derived events override
 * Execute and Save. IsEarlier and HasSameKey compare the same three fields, so two events share a
 * key exactly when neither is earlier than the other.
 */
#include "portfolio/ledger/model/CAssetChangeEvent.h"

#include <cstdlib>
#include <tuple>

#include "portfolio/ledger/datamanage/LedgerConstants.h"
#include "portfolio/ledger/model/CQnAMDateTime.h"

namespace Qn::AM::LC {

CAssetChangeEvent::CAssetChangeEvent(int date, int time, int type, CAssetDetails* details)
    : m_date(date), m_time(time), m_type(type), m_details(details) {}

int CAssetChangeEvent::Execute() { return m_details ? kResultOk : kResultNoAccount; }

bool CAssetChangeEvent::Save() { return true; }

CString CAssetChangeEvent::GetErrorText(int code) const {
  const int magnitude = std::abs(code);
  // The magnitude indexes ResultTexts, so this bound keeps the lookup inside the table; 13 and -13
  // give the same text.
  if (magnitude >= kResultCount) return CString();
  CString text;
  text.Format(u"处理%s业务时发生错误:%s!\n", EventTypeNameOf(m_type),
              ResultTexts[static_cast<size_t>(magnitude)]);
  return text;
}

void CAssetChangeEvent::MoveOn(int seconds) {
  CQnAMDateTime stamp(m_date, m_time);
  stamp.AddSeconds(seconds);
  SetStamp(stamp.GetDate(), stamp.GetTime());
  m_secondsMoved += seconds;
  // The follower takes this event's new stamp, not its own plus the seconds, so both end on one
  // second; its m_secondsMoved stays unchanged.
  if (m_follower) m_follower->SetStamp(stamp.GetDate(), stamp.GetTime());
}

CString CAssetChangeEvent::GetStampText() const { return CQnAMDateTime(m_date, m_time).Format(); }

bool IsEarlier(const CAssetChangeEvent& a, const CAssetChangeEvent& b) {
  return std::tuple(a.GetDate(), a.GetTime(), a.GetType()) < std::tuple(b.GetDate(), b.GetTime(), b.GetType());
}

bool HasSameKey(const CAssetChangeEvent& a, const CAssetChangeEvent& b) {
  return a.GetDate() == b.GetDate() && a.GetTime() == b.GetTime() && a.GetType() == b.GetType();
}

}  // namespace Qn::AM::LC
