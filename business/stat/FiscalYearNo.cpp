#include "business/stat/FiscalYearNo.h"

#include "core/datetime/Date.h"
#include "platform/base/Clock.h"

namespace Qn::Business {

namespace {

int CurrentYear() {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  return now.wYear;
}

}  // namespace

FiscalYearNo::FiscalYearNo() : FiscalYearNo(CurrentYear()) {}

FiscalYearNo::FiscalYearNo(int year) {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  if (now.wMonth <= 3)
    Set(year - 1, FISCAL_ANNUAL_REPORT);
  else if (now.wMonth <= 6)
    Set(year, FISCAL_Q1_REPORT);
  else
    Set(year, FISCAL_HALF_REPORT);
}

FiscalYearNo::FiscalYearNo(int year, tagEnumFiscalNo period) { Set(year, period); }

void FiscalYearNo::Set(int year, int period) {
  m_packed = (static_cast<uint32_t>(year) << 16) | (static_cast<uint32_t>(period) & 0xFFFF);
}

CString FiscalYearNo::GetName() const {
  CString name;
  name.Format(u"%d%s", GetYear(), static_cast<const char16_t*>(FiscalNo::Name(GetNo())));
  return name;
}

int FiscalYearNo::GetStartDate() const {
  const int base = GetYear() * 10000;
  switch (GetNo()) {
    case 1: case 2: case 3: case 4: case 5: return base + 101;
    case 6: case 9: return base + 401;
    case 7: return base + 701;
    case 8: return base + 1001;
    default: return base + 1;
  }
}

int FiscalYearNo::GetEndDate() const {
  const int year = GetYear();
  const int endMonth = FiscalNo::EndMonth(GetNo());
  if (endMonth == 0)
    return (year - 1) * 10000 + 1231;
  return MorLib::Date::CalculateEndOfMonth(year * 10000 + endMonth * 100 + 1);
}

FiscalYearNo FiscalYearNo::SameOfLastYear() const {
  return FiscalYearNo(GetYear() - 1, FiscalNo::Int2Enum(GetNo()));
}

FiscalYearNo FiscalYearNo::LastYear() const { return FiscalYearNo(GetYear() - 1, FISCAL_ANNUAL_REPORT); }

FiscalYearNo FiscalYearNo::Previous() const {
  const int year = GetYear();
  switch (GetNo()) {
    case 1: return FiscalYearNo(year - 1, FISCAL_ANNUAL_REPORT);
    case 2: return FiscalYearNo(year, FISCAL_Q1_REPORT);
    case 3: return FiscalYearNo(year, FISCAL_HALF_REPORT);
    case 4: return FiscalYearNo(year, FISCAL_Q3_REPORT);
    case 5: return FiscalYearNo(year - 1, FISCAL_QUARTER4);
    case 6: return FiscalYearNo(year, FISCAL_QUARTER1);
    case 7: return FiscalYearNo(year, FISCAL_QUARTER2);
    case 8: return FiscalYearNo(year, FISCAL_QUARTER3);
    default: return *this;
  }
}

}  // namespace Qn::Business
