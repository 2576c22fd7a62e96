#pragma once
// The date-time picker's format: a text such as "yy年MM月dd日" or "H:mm:ss"
// split into fields. Letters repeated stand for a part of the value (y year,
// M month, d day, ddd/dddd weekday, h/H hour, m minute, s second, t/tt
// morning or afternoon); text in single quotes and every other character
// stand for themselves.
#include <vector>

#include "platform/base/CString.h"
#include "platform/base/SystemTime.h"

enum class DateUnit { kNone, kYear, kMonth, kDay, kWeekday, kHour12, kHour24, kMinute, kSecond, kAmPm };

struct DateField {
  DateUnit unit = DateUnit::kNone;
  int letters = 0;  // how many times the letter stood
  CString literal;  // the text of a kNone field
  // The user can step or type the value of this field.
  bool Editable() const { return unit != DateUnit::kNone && unit != DateUnit::kWeekday; }
};

std::vector<DateField> ParseDateFormat(const CString& format);
CString FieldText(const DateField& field, const SYSTEMTIME& time);
CString FormatDateTime(const std::vector<DateField>& fields, const SYSTEMTIME& time);
// The value with the field's part moved by delta, wrapping inside the part
// (the day inside its month) and never leaving a valid date.
SYSTEMTIME StepField(const SYSTEMTIME& time, DateUnit unit, int delta);
// The value with the field's part set to a typed number, or the value
// unchanged when the number does not fit the part.
SYSTEMTIME SetField(const SYSTEMTIME& time, DateUnit unit, int letters, int number);
// Digits the field takes before the next field is entered.
int FieldDigits(DateUnit unit, int letters);
