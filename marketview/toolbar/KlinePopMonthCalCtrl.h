#pragma once
// The chart's date pop-up: a chosen day reaches the owner as 1051 with the
// calendar's own id in wParam, so that one window can tell its calendars
// apart; a cancelled pop-up tells the owner nothing.
#include <cstdint>

#include "widgets/controls/PopMonthCalCtrl.h"

namespace Qn::MarketView {

// The pop-up's answer, to itself and then to its owner.
constexpr UINT WM_CALENDAR_DATE = PopPicker::kAnswerMessage;

class KlinePopMonthCalCtrl : public PopMonthCalCtrl {
 public:
  explicit KlinePopMonthCalCtrl(int32_t calendarId = 0) : m_calendarId(calendarId) {}

  int32_t GetCalendarId() const { return m_calendarId; }
  void SetCalendarId(int32_t id) { m_calendarId = id; }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  int32_t m_calendarId;
};

}  // namespace Qn::MarketView
