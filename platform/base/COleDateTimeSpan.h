#pragma once
// COleDateTimeSpan: the OLE span, a signed number of days whose fraction is
// the part of a day.
class COleDateTimeSpan {
 public:
  // The same values as COleDateTime::DateTimeStatus.
  enum DateTimeSpanStatus { valid = 0, invalid = 1, null = 2 };

  COleDateTimeSpan() = default;
  COleDateTimeSpan(double days) : m_span(days) {}

  DateTimeSpanStatus GetStatus() const { return m_status; }
  void SetStatus(DateTimeSpanStatus status) { m_status = status; }
  double GetTotalDays() const { return m_span; }

  double m_span = 0.0;
  DateTimeSpanStatus m_status = valid;
};
