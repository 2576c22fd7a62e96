#pragma once
// What the quote classes ask of the quote thread of a market: its market and
// session times (its settings), its session state and trading day (the
// market's status in DataStatus), its server clock and its quote address.
// The holder (SecurityDataMem) keeps one per occupied slot.
#include <atomic>
#include <cstdint>
#include <mutex>

#include "core/datetime/DateTime.h"
#include "data/securities/MarketSettings.h"
#include "platform/base/CString.h"

namespace Qn::Data {

class SecurityData {
 public:
  explicit SecurityData(MarketSettings settings) : m_settings(std::move(settings)) {}
  SecurityData(const SecurityData&) = delete;
  SecurityData& operator=(const SecurityData&) = delete;

  int32_t GetBourseId() const { return m_settings.market; }
  const MarketSettings& Settings() const { return m_settings; }
  // The market's session state (status integer 0); INT_MIN without one.
  int32_t GetPhase() const;
  bool IsTodayTrade() const;

  // Stores the server's date-time as read now.
  void SetServerDateTime(const MorLib::DateTime& dateTime);
  // The stored date-time, and the same advanced by the time since it was stored.
  MorLib::DateTime GetStoredServerDateTime() const;
  MorLib::DateTime GetServerDateTime() const;

  // The quote address lower-cased, cut before the first "?".
  CString GetUrlBase() const;
  // The quote address lower-cased, cut before the character that precedes
  // "hq.aspx" (the folder without its slash); empty without "hq.aspx".
  CString GetUrlPrefix() const;

 private:
  const MarketSettings m_settings;
  mutable std::mutex m_clockLock;  // guards the two clock fields
  MorLib::DateTime m_serverDateTime = MorLib::DateTime::getCurrentTime();
  uint32_t m_storedTicks = 0;
};

}  // namespace Qn::Data
