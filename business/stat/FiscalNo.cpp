#include "business/stat/FiscalNo.h"

#include <array>

namespace Qn::Business {

namespace {

struct PeriodRow {
  const char16_t* name;
  int32_t code;
  int32_t startMonth;
  int32_t endMonth;
  bool quarterly;
};

constexpr std::array<PeriodRow, 11> kPeriods = {{
    {u"未知", 0, 0, 0, false},
    {u"一季报", 40040001, 1, 3, false},
    {u"中报", 40040003, 1, 6, false},
    {u"三季报", 40040005, 1, 9, false},
    {u"年报", 40040009, 1, 12, false},
    {u"第一季度", 40040001, 1, 3, true},
    {u"第二季度", 40040002, 4, 6, true},
    {u"第三季度", 40040004, 7, 9, true},
    {u"第四季度", 40040006, 10, 12, true},
    {u"下半年", 40040007, 4, 12, false},
    {u"最近十二个月", 40040008, 0, 0, false},
}};

constexpr PeriodRow kOutside = {u"", 0, 0, 0, false};

const PeriodRow& Row(int period) {
  return period >= 0 && period < static_cast<int>(kPeriods.size()) ? kPeriods[period] : kOutside;
}

}  // namespace

CString FiscalNo::Name(int period) { return CString(Row(period).name); }
int FiscalNo::Id(int period) { return Row(period).code; }
int FiscalNo::Enum2ID(int period) { return Row(period).code; }
int FiscalNo::Enum2Index(int period) { return Row(period).code % 10; }
int FiscalNo::StartMonth(int period) { return Row(period).startMonth; }
int FiscalNo::EndMonth(int period) { return Row(period).endMonth; }
bool FiscalNo::IsQuarterly(int period) { return Row(period).quarterly; }

tagEnumFiscalNo FiscalNo::Int2Enum(int period) {
  return period >= 1 && period <= 10 ? static_cast<tagEnumFiscalNo>(period) : FISCAL_UNKNOWN;
}

}  // namespace Qn::Business
