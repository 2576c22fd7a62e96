#pragma once
// Reads dates and date-times by a pattern. An empty pattern reads the numbers
// in order (2013/1/5 9:30:15.250); otherwise each pattern character other
// than '%' skips one character of the text, and after '%' an optional width
// digit 0-9 precedes one of Y y m d H I M S i u p *. Malformed text leaves
// fields at 0; nothing fails but the date types' overflow.
#include "core/datetime/Date.h"
#include "core/datetime/DateTime.h"
#include "core/datetime/TimeSpan.h"
#include "platform/base/CString.h"

namespace MorLib {

class TimeParse {
 public:
  explicit TimeParse(const CString& pattern) : m_pattern(pattern) {}

  // Stores the fields read with DateTime::SetDateTime; an empty text leaves
  // out unchanged. %y is a year from 1900.
  void ParseTimeString(const CString& text, DateTime& out) const;
  DateTime ParseTimeString(const CString& text) const;
  // Stores the date read (Y y m d only; %y is a year from 2000) and tells
  // whether it is a real date of the years 0 to 2100. An empty text gives
  // false and leaves out unchanged.
  bool ParseDateString(const CString& text, Date& out) const;
  // Not implemented: both throw "Not implement!".
  void ParseTimeSpanString(const CString& text, TimeSpan& out) const;
  TimeSpan ParseTimeSpanString(const CString& text) const;

 private:
  CString m_pattern;
};

}  // namespace MorLib
