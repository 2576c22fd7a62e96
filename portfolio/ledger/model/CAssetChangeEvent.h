#pragma once
// The base of every asset event: something that happened to an account at a
// stamp (date yyyymmdd, time hhmmss) and that applies itself to the account's
// state (Execute) and, where it has one, stores its own record (Save). The
// stored records are the truth; the event manager turns them back into
// events and replays them whenever an account changes or is opened.
#include "platform/base/CString.h"

namespace Qn::AM::LC {

class CAssetDetails;

class CAssetChangeEvent {
 public:
  // `type` is an event-type code 0-41; the details (not owned) may be null.
  CAssetChangeEvent(int date, int time, int type, CAssetDetails* details);
  CAssetChangeEvent(const CAssetChangeEvent&) = delete;
  CAssetChangeEvent& operator=(const CAssetChangeEvent&) = delete;
  virtual ~CAssetChangeEvent() = default;

  // Applies the event to the details; a ledger result code. The base answers
  // kResultNoAccount without details, else kResultOk.
  virtual int Execute();
  // Stores the event's own record; the base stores nothing.
  virtual bool Save();
  // "处理%s业务时发生错误:%s!\n" with the event type's name and the result
  // text, for a code whose absolute value is below 17; else empty.
  virtual CString GetErrorText(int code) const;

  // How many seconds on from the stamp Save looks for a free one to store
  // the event's trade row at; 0 for an event that stores none there. Such
  // events of one run are given seconds of their own before they run
  // (SpreadTradeStamps), so each one's state record and trade row share a
  // stamp.
  virtual int TradeRowStampMoves() const { return 0; }
  // The event made with this one at its stamp that goes with it to another
  // second: a trade's settlement. Not owned; null for none.
  void SetFollower(CAssetChangeEvent* follower) { m_follower = follower; }
  CAssetChangeEvent* GetFollower() const { return m_follower; }
  // Moves the event, and its follower, `seconds` later; the seconds add up
  // in GetSecondsMoved, which Save takes off its own moves.
  void MoveOn(int seconds);
  int GetSecondsMoved() const { return m_secondsMoved; }

  int GetDate() const { return m_date; }
  int GetTime() const { return m_time; }
  int GetType() const { return m_type; }
  CAssetDetails* GetDetails() const { return m_details; }
  // The stamp as "yyyy-mm-dd hh:mm:ss".
  CString GetStampText() const;

 protected:
  void SetStamp(int date, int time) {
    m_date = date;
    m_time = time;
  }

 private:
  int m_date;
  int m_time;
  int m_type;
  CAssetDetails* m_details;
  CAssetChangeEvent* m_follower = nullptr;
  int m_secondsMoved = 0;
};

// Events order by (date, time, type), compared in that order.
bool IsEarlier(const CAssetChangeEvent& a, const CAssetChangeEvent& b);
bool HasSameKey(const CAssetChangeEvent& a, const CAssetChangeEvent& b);

}  // namespace Qn::AM::LC
