// The display words of stored parameter values (CalBusinessType::ConverseTranParam).
#include <climits>
#include <cstdint>
#include <optional>
#include <span>

#include "business/fund/VaZero.h"
#include "data/securities/SecurityQuotation.h"
#include "formula/config/FileSyn.h"
#include "formula/format/DataToString.h"
#include "formula/param/CalBusinessType.h"
#include "formula/param/ParamWords.h"
#include "formula/sample/IndSample.h"
#include "widgets/panes/DecimalText.h"

namespace {

// No value: the code has no words, so the stored value shows.
using ParamText = std::optional<CString>;

ParamText ParamListWord(std::span<const ParamWord> list, int code) {
  const char16_t* word = FindParamWord(list, code);
  return word ? ParamText(word) : std::nullopt;
}

// The code without its sign; the most negative code, which has no positive
// counterpart, becomes the largest.
int ParamCodeMagnitude(int code) {
  if (code == INT_MIN) return INT_MAX;
  return code < 0 ? -code : code;
}

CString ParamDateText(int yyyymmdd) { return DataToString::D2S()->GetFormatString(yyyymmdd); }

// The latest date the service published; "最新日期" before it sent one.
CString LatestDateWords() {
  const int latest = FileSyn::GetInstance()->latestDate;
  return latest > 0 ? ParamDateText(latest) : CString(u"最新日期");
}

// Code 1 the latest date, then the presets, any other code a date.
CString DateParamWords(int code, const CString& latest) {
  if (code == 1) return latest;
  if (const char16_t* preset = FindParamWord(kDatePresetWords, code)) return preset;
  return ParamDateText(code);
}

// A code year × 100 + t through the list's pattern for t.
ParamText PeriodCodeWords(std::span<const ParamWord> patterns, int code) {
  const char16_t* pattern = FindParamWord(patterns, code % 100);
  return pattern ? ParamText(FormatString(pattern, code / 100)) : std::nullopt;
}

// A published period yyyymmdd through the list's pattern for its mmdd;
// "最新一期" before the service sent one, or for a day that ends no period.
CString LatestPeriodWords(std::span<const ParamWord> patterns, int period) {
  const char16_t* pattern = period > 0 ? FindParamWord(patterns, period % 10000) : nullptr;
  return pattern ? FormatString(pattern, period / 10000) : CString(u"最新一期");
}

// Codes from 100 are periods, 1 the latest published period, 2 to 8 the
// periods relative to this year.
ParamText ReportPeriodParamWords(int code, int published, std::span<const ParamWord> codePatterns,
                                 std::span<const ParamWord> latestPatterns) {
  if (code >= 100) return PeriodCodeWords(codePatterns, code);
  if (code == 1) return LatestPeriodWords(latestPatterns, published);
  return ParamListWord(kRelativeReportPeriodWords, code);
}

ParamText SampleNameWords(int id) {
  const IndSample* sample = IndSampleManager::GetInstance()->GetSampleById(id);
  return sample ? ParamText(sample->GetName()) : std::nullopt;
}

// "name(code)" of the security with that id; "未指定" when the data layer has none.
CString SecurityCaptionWords(int id) {
  Qn::Business::VaZero stat;
  Qn::Data::SecurityQuotation* security = stat.GetSecurityNow(id);
  if (!security || security->GetId() == 0) return u"未指定";
  return FormatString(u"%s(%s)", security->GetName(), security->GetCode(false));
}

// Type 45 holds a security id, or a negative sequence number.
CString SecurityOrNumberWords(int code, bool withTypeName) {
  if (code < 0) {
    const CString number = FormatString(u"%I64d", -static_cast<int64_t>(code));
    return withTypeName ? u"[序号] " + number : number;
  }
  const CString security = SecurityCaptionWords(code);
  return withTypeName ? u"[股票代码] " + security : security;
}

ParamText ParamCodeWords(int businessTypeId, int code) {
  const FileSyn& published = *FileSyn::GetInstance();
  switch (businessTypeId) {
    case 4:
    case 14: return SampleNameWords(code);
    case 5:
    case 6:
    case 7: return DateParamWords(ParamCodeMagnitude(code), LatestDateWords());
    case 42:
    case 43:
    case 46: return DateParamWords(code, u"最新日期");
    case 9: return ReportPeriodParamWords(code, published.fiscalStand, kReportPeriodWords, kLatestPeriodWords);
    case 25: return ReportPeriodParamWords(code, published.fiscalBonus, kReportPeriodWords, kLatestPeriodWords);
    case 26: return ReportPeriodParamWords(code, published.fiscalForecast, kReportPeriodWords, kLatestPeriodWords);
    case 27:
      return ReportPeriodParamWords(code, published.fiscalPerformanceCast, kReportPeriodWords, kLatestPeriodWords);
    case 28: return ReportPeriodParamWords(code, published.fiscalExpress, kReportPeriodWords, kLatestPeriodWords);
    case 10: return ReportPeriodParamWords(code, published.fiscalStand, kQuarterWords, kLatestQuarterWords);
    case 11: return ParamListWord(kStatementKindWords, code);
    case 12: return ParamListWord(kPriceAdjustmentWords, code);
    case 15: return ParamListWord(kCycleWords, code);
    case 17: return ParamListWord(kGrowthBaseWords, code);
    case 18: return ParamListWord(kPositionSideWords, code);
    case 19: return ParamListWord(kIndustryLevelWords, code);
    case 20:
      if (code == 1) return LatestDateWords();
      return code > 1000000 ? ParamText(ParamDateText(code)) : PeriodCodeWords(kReportPeriodWords, code);
    case 21:
      if (code == 1) return LatestDateWords();
      return code >= 1000000 ? ParamText(ParamDateText(code)) : PeriodCodeWords(kReportPeriodWords, code);
    case 24: return ParamListWord(kOccurrenceWords, code).value_or(u"最新");
    case 29:
    case 30:
    case 44: return code == 1 ? ParamText(u"最新一期") : PeriodCodeWords(kMixedPeriodWords, code);
    case 33: return ParamListWord(kFundDatePresetWords, code);
    case 34: return ParamListWord(kDisclosureDatePresetWords, code);
    case 37: return ParamListWord(kSectorIndustryWords, code);
    case 39: return SecurityCaptionWords(code);
    case 40: return ParamListWord(kIndustry2001Words, code);
    case 41: return code >= 1 ? FormatString(u"第%d次", code) : CString(u"最新");
    case 47: return ParamListWord(kAnnualisationBaseWords, code);
    case 48: return ParamListWord(kIndustry2012Words, code);
    case 49: return ParamListWord(kAssetBaseWords, code);
    default: return std::nullopt;
  }
}

}  // namespace

CString CalBusinessType::ConverseTranParam(CString value, bool withTypeName) const {
  CString text = value;
  if (dataTypeId == kCalDataCode) {
    const int code = Qn::UI::DecimalInt(value);
    if ((businessTypeId == 4 || businessTypeId == 14) && code < 1) return value;
    if (businessTypeId == 45) return SecurityOrNumberWords(code, withTypeName);
    text = ParamCodeWords(businessTypeId, code).value_or(value);
  }
  return withTypeName ? u"[" + businessTypeName + u"] " + text : text;
}
