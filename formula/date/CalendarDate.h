#pragma once
// Calendar functions on dates written as integers yyyymmdd, computed by the
// platform's Gregorian date type (years 100 to 9999).

// Today's local date from the program's clock; a part that cannot be
// computed counts as -1.
int TodayAsInt();

// 1 (Sunday) to 7 (Saturday); -1 for a date the calendar refuses.
int DayOfWeekOf(int date);

// Units of ShiftDate.
enum DateShiftUnit { kShiftDays = 1, kShiftWeeks = 2, kShiftMonths = 3, kShiftYears = 4 };

// The date moved by n units (n may be negative). A month or year shift keeps
// the day when the target month has it, else takes that month's last day.
// Any other unit returns the date unchanged. A date the calendar refuses, or
// a result outside its years, gives 0 (no date).
int ShiftDate(int date, int n, int unit);

// Whether the year date / 10000 is a leap year of the Gregorian calendar.
bool IsLeapYear(int date);
