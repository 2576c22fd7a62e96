// The codes the calculation service expects for stored parameter values,
// and the relative report periods and dates of the older requests.
#include <cstdint>

#include "formula/calc/ReqSend.h"
#include "formula/config/FileSyn.h"
#include "formula/date/CalendarDate.h"
#include "widgets/panes/DecimalText.h"

namespace {

// The cast makes the argument fit %lld on platforms where int64_t is long.
CString Code(int64_t code) { return FormatString(u"%lld", static_cast<long long>(code)); }

// The period code of a published report-period date: year × 100 plus the
// code its month-day has in `codes` (331, 630, 930, 1231), else `other`.
CString PeriodCode(int date, const int (&codes)[4], int other) {
  // 20230930 splits into year 2023 and month-day 930. That gives 202305 with kReportPeriodCodes
  // and 202304 with kQuarterCodes.
  const int year = date / 10000;
  switch (date % 10000) {
    case 331: return Code(int64_t{year} * 100 + codes[0]);
    case 630: return Code(int64_t{year} * 100 + codes[1]);
    case 930: return Code(int64_t{year} * 100 + codes[2]);
    case 1231: return Code(int64_t{year} * 100 + codes[3]);
    default: return Code(other);
  }
}

constexpr int kReportPeriodCodes[4] = {1, 3, 5, 9};
constexpr int kQuarterCodes[4] = {1, 2, 4, 6};

}  // namespace

// The business type decides how the number is read. In several types a small number is a choice
// and becomes a code, often a negative one, while a large one is already a full date or period and
// goes out unchanged. Types not listed pass the text through.
CString ReqSend::TranslateParam(CString value, int businessType) {
  // In 64 bits, so negating the smallest reading cannot overflow.
  const int64_t n = Qn::UI::DecimalInt(value);
  const FileSyn& published = *FileSyn::GetInstance();
  switch (businessType) {
    case 5:
    case 6:
    case 7:
      // Eight digits are a full date: 20240515 stays as it is. Choice 1 becomes the latest
      // published date, and 3 becomes -3.
      if (n >= 10000000) return value;
      return n == 1 ? Code(published.latestDate) : Code(-n);
    case 9:
    case 25:
    case 26:
    case 27:
    case 28: {
      // Six digits are a full period: 202305 stays as it is, and choice 3 becomes -103.
      if (n >= 100000) return value;
      if (n != 1) return Code(-100 - n);
      const int date = businessType == 9    ? published.fiscalStand
                       : businessType == 25 ? published.fiscalBonus
                       : businessType == 26 ? published.fiscalForecast
                       : businessType == 27 ? published.fiscalPerformanceCast
                                            : published.fiscalExpress;
      // The fallback -101 is what the formula above would give for choice 1, used when the
      // published date is not a quarter end.
      return PeriodCode(date, kReportPeriodCodes, -101);
    }
    case 10:
      if (n >= 100000) return value;
      // Same scheme with another base: choice 2 gives -110, and -109 again stands for choice 1.
      return n == 1 ? PeriodCode(published.fiscalStand, kQuarterCodes, -109) : Code(-108 - n);
    case 11:
      // Swaps the members of each pair: 1 and 2 change places, and so do 3 and 4.
      if (n >= 1 && n <= 4) return Code(n % 2 == 1 ? n + 1 : n - 1);
      return value;
    case 21: return n == 1 ? Code(published.latestDate) : value;
    // Choices after the first move down by one, so 3 is sent as 2.
    case 24: return n == 1 ? CString(u"-1001") : Code(n - 1);
    case 29: return n == 1 ? CString(u"-202") : value;
    case 30: return n == 1 ? CString(u"-200") : value;
    case 44: return n == 1 ? CString(u"-201") : value;
    case 42:
    case 43:
    // 5 becomes -5; 10000 and above, like zero and below, stay as stored.
    case 46: return n >= 1 && n <= 9999 ? Code(-n) : value;
    default: return value;
  }
}

int ReqSend::TransReport(int kind) {
  // On 20240515 this is 202400 and the previous year 202300, so kind 4 gives 202403 and kind 2
  // gives 202309. The added digits are those of kReportPeriodCodes. A kind not listed comes back
  // unchanged.
  const int year = TodayAsInt() / 10000 * 100;
  const int previous = year - 100;
  switch (kind) {
    case 2: return previous + 9;
    case 3: return year + 1;
    case 4: return year + 3;
    case 5: return year + 5;
    case 6: return previous + 1;
    case 7: return previous + 3;
    case 8: return previous + 5;
    default: return kind;
  }
}

int ReqSend::TransDate(int kind) {
  const int today = TodayAsInt();
  switch (kind) {
    case 3: {
      // Back to Monday; a Sunday (day 1) belongs to the week before.
      const int day = DayOfWeekOf(today);
      // Monday is day 2 and shifts by 0, Wednesday is day 4 and shifts by -2.
      return ShiftDate(today, day == 1 ? -6 : 2 - day, kShiftDays);
    }
    // Integer division drops the day: 20240515 becomes 20240501, and in the next case 20240101.
    case 4: return today / 100 * 100 + 1;
    case 5: return today / 10000 * 10000 + 101;
    case 6: return ShiftDate(today, -7, kShiftDays);
    case 7: return ShiftDate(today, -1, kShiftMonths);
    case 8: return ShiftDate(today, -3, kShiftMonths);
    case 9: return ShiftDate(today, -6, kShiftMonths);
    case 10: return ShiftDate(today, -1, kShiftYears);
    case 11: return ShiftDate(today, -2, kShiftYears);
    default: return kind;
  }
}
