#pragma once
// The ledger's point in time: a date yyyymmdd and a time hhmmss, with the
// text "yyyy-mm-dd hh:mm:ss" in which the database writes and returns
// DATETIME values, so a value read from a query parses back to the same pair.
// Every operation that changes the date or the time refreshes the text.
//
// Local time is the platform clock's zone as a fixed offset (no daylight
// saving, as in China), and day arithmetic is a pure calendar over it. A date
// whose day lies past its month's end (31 February, left by AddMonths) counts
// as the month's last day whenever it is turned into a time value.
//
// "Now" in the ledger is the data server's Shanghai clock (GetServerDate,
// GetServerTime), never the machine's.
#include <cstdint>

#include "platform/base/CString.h"
#include "platform/base/CTime.h"

namespace Qn::AM {

class CQnAMDateTime {
 public:
  CQnAMDateTime() = default;
  CQnAMDateTime(int date, int time);
  // Normalises the text first; one that does not come to 19 characters gives
  // the empty value (0, 0, ""). The six parts are read at fixed positions as
  // _wtol reads them, so a non-digit part reads as 0. The normalised text is
  // kept as it is.
  explicit CQnAMDateTime(const CString& text);
  // Seconds since 1970-01-01 00:00 UTC, in local time. Outside the run-time's
  // range (before 1970, after 3000) the date reads as 0 and every part of the
  // time as -1.
  explicit CQnAMDateTime(int64_t time);

  int GetDate() const { return m_nDate; }
  int GetTime() const { return m_nTime; }
  // "yyyy-mm-dd hh:mm:ss"; empty when date and time are both 0.
  CString Format() const { return m_strText; }

  // The local time as a time value; a day past its month's end is the
  // month's last day. CTime(-1) when the month is not 1-12 or the day is
  // below 1 (the unset value among them).
  CTime ToTime() const;

  // Month += n, carrying over as many years as it takes; the day is kept,
  // even past the month's end.
  void AddMonths(int n);
  void AddDays(int n);
  void AddSeconds(int n);
  // Whole days from (date, 000000) to this value, truncated toward zero.
  int DaysSince(int date) const;

  // By (date, time), date first.
  bool operator<(const CQnAMDateTime& other) const;
  bool operator<=(const CQnAMDateTime& other) const;
  bool operator>=(const CQnAMDateTime& other) const;

 private:
  void SetParts(int64_t year, int64_t month, int64_t day, int64_t hour, int64_t minute, int64_t second);
  void SetFromTime(int64_t time);
  void Refresh();

  int m_nDate = 0;
  int m_nTime = 0;
  CString m_strText;
};

// Pads a one-digit month, day and hour with "0"; true when the text then has
// 19 characters. One-digit minutes and seconds are not repaired.
bool NormalizeDateTimeText(CString& text);
// Whether yyyymmdd names a day of the calendar: a year from 1 on, a month
// 1-12 and a day within that month (20081345 and 20080230 do not).
bool IsCalendarDate(int date);
// Whether hhmmss names a moment of a day: hours 0-23, minutes and seconds 0-59.
bool IsClockTime(int time);
// The date of (date, 000000) plus one day, and minus one day.
int AddOneDay(int date);
int SubtractOneDay(int date);
// The date part of a stamp: its text before the first blank, all of it
// without one.
CString DatePartOf(const CString& stamp);
// The date of a day text such as DatePartOf gives, as the stamp of the day's
// midnight reads it: CQnAMDateTime(day + " 00:00:00").GetDate(), without
// building the stamp for the usual "yyyy-mm-dd".
int DateOfDayText(const CString& day);

// The data server's current Shanghai date (yyyymmdd) and time (hhmmss); each
// call reads the server clock once through a statistics base of its own.
int GetServerDate();
int GetServerTime();
// The text of (GetServerDate(), GetServerTime()).
CString GetServerNowText();

}  // namespace Qn::AM
