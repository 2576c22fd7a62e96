#pragma once
// The analysts' ratings and profit forecasts: one file per security (keyed by
// the research institution) and one per quarter end (keyed by the security,
// which the quarter records put in front of the same fields). The records
// are packed, so their doubles sit at unaligned offsets.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/base/CString.h"
#include "platform/base/Types.h"

namespace Qn::Data {

// The text of a fixed UTF-16 field: up to its first NUL, never past its units.
template <size_t Units>
CString UnitsText(const WCHAR (&field)[Units]) {
  size_t length = 0;
  while (length < Units && field[length] != 0)
    ++length;
  return CString(std::u16string_view(field, length));
}

#pragma pack(push, 1)

struct GradeForecastOfSecurity {
  static constexpr size_t kKeyOffset = 0;
  int32_t institutionId;  // code table 50
  int32_t date;           // yyyymmdd
  float firstFigure;
  float secondFigure;
  WCHAR text[30];
  CString Text() const { return UnitsText(text); }
};

struct GradeForecastOfYear {
  static constexpr size_t kKeyOffset = 0;
  int32_t securityId;
  int32_t institutionId;
  int32_t date;
  float firstFigure;
  float secondFigure;
  WCHAR text[30];
  CString Text() const { return UnitsText(text); }
};

struct ProfitForecastOfSecurity {
  static constexpr size_t kKeyOffset = 0;
  int32_t institutionId;
  int32_t date;
  int32_t intValue;
  float firstFigure;
  float secondFigure;
  float thirdFigure;
  double fourthFigure;
  double fifthFigure;
  double sixthFigure;
  uint8_t reserved[20];  // not interpreted
};

struct ProfitForecastOfYear {
  static constexpr size_t kKeyOffset = 0;
  int32_t securityId;
  int32_t institutionId;
  int32_t date;
  int32_t intValue;
  float firstFigure;
  float secondFigure;
  float thirdFigure;
  double fourthFigure;
  double fifthFigure;
  double sixthFigure;
  uint8_t reserved[20];  // not interpreted
};

#pragma pack(pop)

static_assert(sizeof(GradeForecastOfSecurity) == 76 && offsetof(GradeForecastOfSecurity, date) == 4 &&
              offsetof(GradeForecastOfSecurity, firstFigure) == 8 &&
              offsetof(GradeForecastOfSecurity, secondFigure) == 12 && offsetof(GradeForecastOfSecurity, text) == 16);
static_assert(sizeof(GradeForecastOfYear) == 80 && offsetof(GradeForecastOfYear, institutionId) == 4 &&
              offsetof(GradeForecastOfYear, date) == 8 && offsetof(GradeForecastOfYear, firstFigure) == 12 &&
              offsetof(GradeForecastOfYear, secondFigure) == 16 && offsetof(GradeForecastOfYear, text) == 20);
static_assert(
    sizeof(ProfitForecastOfSecurity) == 68 && offsetof(ProfitForecastOfSecurity, date) == 4 &&
    offsetof(ProfitForecastOfSecurity, intValue) == 8 && offsetof(ProfitForecastOfSecurity, firstFigure) == 12 &&
    offsetof(ProfitForecastOfSecurity, secondFigure) == 16 && offsetof(ProfitForecastOfSecurity, thirdFigure) == 20 &&
    offsetof(ProfitForecastOfSecurity, fourthFigure) == 24 && offsetof(ProfitForecastOfSecurity, fifthFigure) == 32 &&
    offsetof(ProfitForecastOfSecurity, sixthFigure) == 40 && offsetof(ProfitForecastOfSecurity, reserved) == 48);
static_assert(sizeof(ProfitForecastOfYear) == 72 && offsetof(ProfitForecastOfYear, institutionId) == 4 &&
              offsetof(ProfitForecastOfYear, date) == 8 && offsetof(ProfitForecastOfYear, intValue) == 12 &&
              offsetof(ProfitForecastOfYear, firstFigure) == 16 && offsetof(ProfitForecastOfYear, secondFigure) == 20 &&
              offsetof(ProfitForecastOfYear, thirdFigure) == 24 && offsetof(ProfitForecastOfYear, fourthFigure) == 28 &&
              offsetof(ProfitForecastOfYear, fifthFigure) == 36 && offsetof(ProfitForecastOfYear, sixthFigure) == 44 &&
              offsetof(ProfitForecastOfYear, reserved) == 52);

}  // namespace Qn::Data
