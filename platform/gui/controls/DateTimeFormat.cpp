/*
 * Turns a format text into a list of fields, writes a date and time through that list, and changes
 * one part of a value at a time. ParseDateFormat makes the list once; FieldText and FormatDateTime
 * then read it together with a value. StepField and SetField take a value and return a new one,
 * leaving the caller to store it. Changes of year, month or day go through WithDate, which keeps
 * the day inside its month and works out the weekday again.
 */
#include "platform/gui/controls/DateTimeFormat.h"

#include <algorithm>

#include "platform/gui/controls/DateTime.h"

namespace {

DateUnit UnitOf(char16_t letter) {
  switch (letter) {
    case u'y': return DateUnit::kYear;
    case u'M': return DateUnit::kMonth;
    case u'd': return DateUnit::kDay;
    case u'h': return DateUnit::kHour12;
    case u'H': return DateUnit::kHour24;
    case u'm': return DateUnit::kMinute;
    case u's': return DateUnit::kSecond;
    case u't': return DateUnit::kAmPm;
  }
  return DateUnit::kNone;
}

CString Number(int value, int width) {
  CString text;
  // Padding goes no further than two digits; a four-digit year needs none.
  text.Format(width >= 2 ? u"%02d" : u"%d", value);
  return text;
}

void AddLiteral(std::vector<DateField>& fields, char16_t c) {
  // Neighbouring literal characters join one field, so a run of text is measured and drawn as a
  // single piece.
  if (fields.empty() || fields.back().unit != DateUnit::kNone) fields.push_back({});
  fields.back().literal += CString(&c, 1);
}

int WrapInRange(int value, int low, int high) {
  const int span = high - low + 1;
  // The remainder of a negative number is negative in C++, hence the added span. Month 1 stepped
  // back: -1 % 12 is -1, plus 12 is 11, and 1 + 11 gives 12.
  return low + ((value - low) % span + span) % span;
}

SYSTEMTIME WithDate(const SYSTEMTIME& time, int year, int month, int day) {
  // A day the new month lacks becomes its last day: 31 March moved to April gives 30 April, and 29
  // February 2024 moved to 2025 gives 28 February.
  SYSTEMTIME moved = MakeDate(year, month, std::min(day, DaysInMonth(year, month)));
  moved.wHour = time.wHour;
  moved.wMinute = time.wMinute;
  moved.wSecond = time.wSecond;
  return moved;
}

}  // namespace

std::vector<DateField> ParseDateFormat(const CString& format) {
  std::vector<DateField> fields;
  const int n = format.GetLength();
  for (int i = 0; i < n;) {
    const char16_t c = format[i];
    if (c == u'\'') {
      int j = i + 1;
      // Letters between quotes are taken as they stand. With no closing quote the text runs to the
      // end of the format, and i then passes n and ends the loop.
      for (; j < n && format[j] != u'\''; ++j) AddLiteral(fields, format[j]);
      i = j + 1;
      continue;
    }
    const DateUnit unit = UnitOf(c);
    if (unit == DateUnit::kNone) {
      AddLiteral(fields, c);
      ++i;
      continue;
    }
    int j = i;
    while (j < n && format[j] == c) ++j;
    DateField field{unit, j - i, {}};
    // UnitOf sees one letter only, so the weekday is told from the day by the length of the run.
    if (unit == DateUnit::kDay && field.letters >= 3) field.unit = DateUnit::kWeekday;
    fields.push_back(field);
    i = j;
  }
  return fields;
}

CString FieldText(const DateField& f, const SYSTEMTIME& t) {
  static constexpr const char16_t* kWeekdays[] = {u"日", u"一", u"二", u"三", u"四", u"五", u"六"};
  switch (f.unit) {
    case DateUnit::kNone: return f.literal;
    case DateUnit::kYear:
      if (f.letters >= 3) return Number(t.wYear, 4);
      // Two letters show the last two digits, 2005 as "05"; a single letter shows just the last
      // digit.
      return Number(f.letters == 2 ? t.wYear % 100 : t.wYear % 10, f.letters);
    case DateUnit::kMonth: return f.letters >= 3 ? Number(t.wMonth, 1) + u"月" : Number(t.wMonth, f.letters);
    case DateUnit::kDay: return Number(t.wDay, f.letters);
    case DateUnit::kWeekday:
      return CString(f.letters == 3 ? u"周" : u"星期") + kWeekdays[DayOfWeek(t.wYear, t.wMonth, t.wDay)];
    // Hours 0 and 12 both show as 12, and 15 shows as 3.
    case DateUnit::kHour12: return Number(t.wHour % 12 == 0 ? 12 : t.wHour % 12, f.letters);
    case DateUnit::kHour24: return Number(t.wHour, f.letters);
    case DateUnit::kMinute: return Number(t.wMinute, f.letters);
    case DateUnit::kSecond: return Number(t.wSecond, f.letters);
    case DateUnit::kAmPm: return t.wHour < 12 ? u"上午" : u"下午";
  }
  return {};
}

CString FormatDateTime(const std::vector<DateField>& fields, const SYSTEMTIME& time) {
  CString text;
  for (const DateField& f : fields) text += FieldText(f, time);
  return text;
}

SYSTEMTIME StepField(const SYSTEMTIME& t, DateUnit unit, int delta) {
  SYSTEMTIME moved = t;
  switch (unit) {
    // The year stops at its ends instead of wrapping, which keeps it within what IsValidSystemTime
    // accepts.
    case DateUnit::kYear: return WithDate(t, std::clamp(t.wYear + delta, 1601, 9999), t.wMonth, t.wDay);
    // Wrapping does not carry into the year: December stepped up is January of the same year.
    case DateUnit::kMonth: return WithDate(t, t.wYear, WrapInRange(t.wMonth + delta, 1, 12), t.wDay);
    case DateUnit::kDay:
      return WithDate(t, t.wYear, t.wMonth, WrapInRange(t.wDay + delta, 1, DaysInMonth(t.wYear, t.wMonth)));
    case DateUnit::kHour12:
    // Even a 12-hour field steps through all 24 hours, so going up from 11 in the morning reaches
    // 12 in the afternoon.
    case DateUnit::kHour24: moved.wHour = static_cast<WORD>(WrapInRange(t.wHour + delta, 0, 23)); break;
    // With two halves, a step either way is the same flip, so delta is not used: 9 becomes 21, and
    // 21 becomes 9.
    case DateUnit::kAmPm: moved.wHour = static_cast<WORD>((t.wHour + 12) % 24); break;
    case DateUnit::kMinute: moved.wMinute = static_cast<WORD>(WrapInRange(t.wMinute + delta, 0, 59)); break;
    case DateUnit::kSecond: moved.wSecond = static_cast<WORD>(WrapInRange(t.wSecond + delta, 0, 59)); break;
    case DateUnit::kNone:
    case DateUnit::kWeekday: break;
  }
  return moved;
}

SYSTEMTIME SetField(const SYSTEMTIME& t, DateUnit unit, int letters, int number) {
  SYSTEMTIME moved = t;
  switch (unit) {
    case DateUnit::kYear: {
      // Two digits mean a year from 2000 to 2099: 24 gives 2024.
      const int year = letters == 2 ? 2000 + number % 100 : number;
      return year >= 1601 && year <= 9999 ? WithDate(t, year, t.wMonth, t.wDay) : t;
    }
    case DateUnit::kMonth: return number >= 1 && number <= 12 ? WithDate(t, t.wYear, number, t.wDay) : t;
    case DateUnit::kDay:
      return number >= 1 && number <= DaysInMonth(t.wYear, t.wMonth) ? WithDate(t, t.wYear, t.wMonth, number) : t;
    case DateUnit::kHour12:
      if (number < 1 || number > 12) return t;
      // The half of the day stays as it was. Typing 12 gives hour 0 in the morning and 12 in the
      // afternoon; typing 3 while the hour is 20 gives 15.
      moved.wHour = static_cast<WORD>(number % 12 + (t.wHour >= 12 ? 12 : 0));
      return moved;
    case DateUnit::kHour24:
      if (number > 23) return t;
      moved.wHour = static_cast<WORD>(number);
      return moved;
    case DateUnit::kMinute:
    case DateUnit::kSecond:
      if (number > 59) return t;
      (unit == DateUnit::kMinute ? moved.wMinute : moved.wSecond) = static_cast<WORD>(number);
      return moved;
    case DateUnit::kNone:
    case DateUnit::kWeekday:
    case DateUnit::kAmPm: break;
  }
  return t;
}

int FieldDigits(DateUnit unit, int letters) {
  if (unit == DateUnit::kYear) return letters == 2 ? 2 : 4;
  // Zero tells the picker that digits do nothing in this field.
  if (unit == DateUnit::kAmPm || unit == DateUnit::kWeekday || unit == DateUnit::kNone) return 0;
  return 2;
}
