#pragma once
// A calendar day held as a day number (1 is 1 January of year 1), exchanged
// as the integer yyyymmdd. Operations that would leave 244,001 years either
// side of year 0 throw "MorLib::Date Overflow" and keep the value.
#include <compare>
#include <cstdint>
#include <iosfwd>

namespace MorLib {

class Date {
 public:
  // 1 January of year 1, the date of a default DateTime.
  Date() = default;
  // Year v / 10000, month and day from the magnitudes of the last four digits.
  Date(int yyyymmdd);
  Date(int year, unsigned short month, unsigned short day);

  // Month 0 is December of the year before, months above 12 run into the
  // following years, and days beyond a month into the following months.
  void BuildDay(int year, unsigned short month, unsigned short day);
  void ParseDay(int& year, unsigned short& month, unsigned short& day) const;

  void SetDate(int year, unsigned short month, unsigned short day) { BuildDay(year, month, day); }
  void SetInt(int yyyymmdd);
  // sign(year) x (|year| x 10000 + month x 100 + day).
  int GetInt() const;
  // year x 10000 + month x 100 + day with the signed year; on a non-constant
  // date GetDate() is the copy below.
  int32_t GetDate() const;
  void GetDate(int& year, unsigned short& month, unsigned short& day) const { ParseDay(year, month, day); }
  Date GetDate() { return *this; }

  int GetYear() const;
  unsigned short GetMonth() const;
  unsigned short GetDay() const;
  void SetYear(int year);
  void SetMonth(unsigned short month);
  void SetDay(unsigned short day);

  unsigned short GetDayOfYear() const;  // from 0
  unsigned char GetDayOfWeek() const;   // 1 = Sunday .. 7 = Saturday
  unsigned char GetWeekOfYear_Monday() const;
  unsigned char GetWeekOfYear_Sunday() const;

  // Years and months 0: moves by days. Otherwise moves year and month (the
  // month index rounded toward minus infinity) and adds days to the day of
  // the month, which may run out of the month.
  void CalendarRoll(int years, int months, int days);

  bool IsDateEqual(const Date& other) const { return m_day == other.m_day; }
  bool operator==(const Date& other) const = default;
  auto operator<=>(const Date& other) const = default;

  // Calendar rules on plain fields and on yyyymmdd integers. Fields of v:
  // year v / 10000, month (v % 10000) / 100, day v % 100.
  static int CalculateLeapYear(int year);
  static int IsLeapYear(int year);
  static unsigned short GetDayOfYear(int year, unsigned char month, unsigned char day);
  static unsigned char GetDayOfWeek(int year, unsigned char month, unsigned char day);
  static unsigned char GetWeekOfYear_Monday(int year, unsigned char month, unsigned char day);
  static unsigned char GetWeekOfYear_Sunday(int year, unsigned char month, unsigned char day);
  static int CalculateEndOfMonth(int yyyymmdd);
  static int CalculateEndOfQuarter(int yyyymmdd);
  static int CalculateEndOfHalfYear(int yyyymmdd);
  static int CalculateEndOfYear(int yyyymmdd);
  // The offsets and spans judge dates by the OLE calendar (years 100-9999).
  static int CalculateDateOffsetDays(int yyyymmdd, int days);
  static int CalculateDateOffsetMonths(int yyyymmdd, int months);
  static int CalculateDateOffsetYears(int yyyymmdd, int years);
  static int CalculateDateOffset(int yyyymmdd, int years, int months, int days);
  static int CalculateSpanDays(int from, int to);
  static int CalculateFridayOfWeek(int yyyymmdd);

 private:
  friend class DateTime;
  friend std::istream& operator>>(std::istream& in, Date& date);
  friend std::ostream& operator<<(std::ostream& out, const Date& date);

  int32_t m_day = 1;
};

// The day number as a decimal integer.
std::istream& operator>>(std::istream& in, Date& date);
std::ostream& operator<<(std::ostream& out, const Date& date);

}  // namespace MorLib
