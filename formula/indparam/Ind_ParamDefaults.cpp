// The default parameter values of every parameter structure, as one text
// per structure with a value on each line.
#include <algorithm>
#include <array>
#include <optional>

#include "formula/date/CalendarDate.h"
#include "formula/indicator/IndicatorInfo.h"
#include "formula/indparam/Ind_Param.h"

namespace {

// Indicators of structure 24 whose first parameter starts at 2.
constexpr std::array<uint32_t, 8> kIndParamSecondChoiceIds = {116, 142, 287, 605, 679, 1089, 1099, 1101};

CString IndParamCurrentYear() { return FormatString(u"%d", TodayAsInt() / 10000); }

std::optional<CString> IndParamDefaultText(const IndicatorInfo& indicator) {
  switch (indicator.GetParamStructType()) {
    case 1: case 8: case 22: case 23: case 29: case 30: case 31: case 32: case 33: case 34: case 35: case 46:
    case 50:
      return CString(u"1");
    case 24: {
      const bool second = std::ranges::find(kIndParamSecondChoiceIds, indicator.GetId()) != kIndParamSecondChoiceIds.end();
      return CString(second ? u"2" : u"1");
    }
    case 2: case 3: case 9: case 15: case 42: case 43: case 44: case 47: case 48: case 52: case 58:
      return CString(u"1\n1");
    // Structure 4's third value is the growth base, 1 同比 or 2 环比: its
    // page offers nothing else, so the default is the first of the two.
    case 4: case 14: return CString(u"1\n1\n1");
    case 12: return CString(u"1\n1\n0");
    case 5: case 6: case 7: return CString(u"1\n1\n3");
    case 10: return CString(u"1\n3");
    case 11: return CString(u"1\n0");
    case 16: return CString(u"1\n3\n1");
    case 17: case 18: return CString(u"1\n3\n3\n1");
    case 19: return CString(u"1\n2\n2\n2\n2\n0\n1");
    case 20: return CString(u"1\n1\n1\n0\n ");
    case 21: return CString(u"0\n ");
    case 26: return CString(u"2010\n1");
    case 27: return u"1\n" + IndParamCurrentYear();
    case 28: case 49: case 51: return IndParamCurrentYear();
    case 37: return IndParamCurrentYear() + u"\n0";
    case 38: return CString(u"-301\n-203");
    case 40: return CString(u"1\n123");
    case 41: return CString(u"1\n73");
    case 57: return CString(u"1\n145");
    default: return std::nullopt;
  }
}

}  // namespace

bool Ind_Param::GetDefaultParam(const IndicatorInfo* indicator, std::vector<CString>& values) {
  values.clear();
  if (!indicator) return false;
  const std::optional<CString> text = IndParamDefaultText(*indicator);
  if (!text) return false;
  // Every line feed ends a value, empty ones included; text after the last
  // one is a value only when there is some.
  int start = 0;
  for (int end = text->Find(u'\n'); end >= 0; start = end + 1, end = text->Find(u'\n', start))
    values.push_back(text->Mid(start, end - start));
  if (start < text->GetLength()) values.push_back(text->Mid(start));
  return true;
}
