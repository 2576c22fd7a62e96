#pragma once
// One report period of one year, packed into 32 bits: the year in the high
// 16 bits, the period (tagEnumFiscalNo) in the low 16 bits, both read back
// unsigned. The indicator parameters carry this packed value.
#include <cstdint>

#include "business/stat/FiscalNo.h"
#include "platform/base/CString.h"

namespace Qn::Business {

class FiscalYearNo {
 public:
  // The period whose report is due by the local clock's month: until March
  // the annual report of the year before, until June the first quarter of
  // this year, afterwards the half year.
  FiscalYearNo();
  // The same rule with `year` in place of the current year.
  explicit FiscalYearNo(int year);
  FiscalYearNo(int year, tagEnumFiscalNo period);
  FiscalYearNo(const FiscalYearNo&) = default;
  FiscalYearNo& operator=(const FiscalYearNo&) = default;
  virtual ~FiscalYearNo() = default;

  int GetYear() const { return static_cast<uint16_t>(m_packed >> 16); }
  int GetNo() const { return static_cast<uint16_t>(m_packed & 0xFFFF); }
  uint32_t GetPacked() const { return m_packed; }
  bool operator==(const FiscalYearNo& other) const { return m_packed == other.m_packed; }
  bool operator!=(const FiscalYearNo& other) const { return m_packed != other.m_packed; }

  // The year's digits followed by the period's name.
  CString GetName() const;
  // yyyymmdd of the period's first day; year·10000 + 1 for an unknown period.
  int GetStartDate() const;
  // yyyymmdd of the period's last day; 31 December of the year before for an unknown period.
  int GetEndDate() const;
  FiscalYearNo SameOfLastYear() const;
  // The annual report of the year before.
  FiscalYearNo LastYear() const;
  // The period before in its own series (reports or quarters); an unknown period stays.
  FiscalYearNo Previous() const;

 private:
  void Set(int year, int period);

  uint32_t m_packed = 0;
};

}  // namespace Qn::Business
