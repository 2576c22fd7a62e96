/*
 * Settles what a parameter type is when it is built, and adapts integers before they go to the
 * calculation service. The business type id decides the data type, whose id in turn decides the
 * data type name. The date cases start from today's date, so the same input can give another
 * result on another day.
 */
#include "formula/param/CalBusinessType.h"

#include "formula/date/CalendarDate.h"

namespace {

const char16_t* CalDataTypeName(int dataTypeId) {
  switch (dataTypeId) {
    case kCalDataCode: return u"数字";
    case kCalDataNumber: return u"数值";
    case kCalDataText: return u"字符";
    default: return u"";
  }
}

int CalDataTypeOf(int businessTypeId) {
  switch (businessTypeId) {
    case 1:
    case 2:
    case 3: return businessTypeId;
    case 22:
    case 23: return kCalDataNumber;
    default: return kCalDataCode;
  }
}

// The first year the calculation service has data for.
constexpr int kFirstCalcServiceYear = 1989;
// The index a sample parameter without a sample stands for.
constexpr int kDefaultCalcSample = 4000208;
// The report-period parameter the service is always sent.
constexpr int kCalcServiceReportPeriod = 20070005;

}  // namespace

CalDataType::CalDataType(int id) : dataTypeId(id), dataTypeName(CalDataTypeName(id)) {}

CalBusinessType::CalBusinessType(int id, const CString& name, const CString& defaultValue)
    : CalDataType(CalDataTypeOf(id)), businessTypeName(name), defaultValue(defaultValue), businessTypeId(id) {}

int CalBusinessType::TranslateParam(int value) const {
  switch (businessTypeId) {
    case 4: return value < 1 ? kDefaultCalcSample : value;
    case 5:
    case 6:
    case 7: return ShiftDate(TodayAsInt(), -1, kShiftDays);
    case 8: {
      // Dividing yyyymmdd by 10000 leaves the year. With today 20240315, the values 1989 and 2024
      // stay, while 1988 and 2025 become 2023.
      const int thisYear = TodayAsInt() / 10000;
      return value < kFirstCalcServiceYear || value > thisYear ? thisYear - 1 : value;
    }
    case 9: return kCalcServiceReportPeriod;
    default: return value;
  }
}
