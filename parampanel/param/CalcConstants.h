#pragma once
// The fixed choices of the parameter controls: code and text in the order
// list boxes show them. Their codes are the parameter values the
// calculation service reads, so the lists the parameter dictionary shares
// with the controls are its own lists (formula/param/ParamWords.h), and the
// others are built from its entries where they can be. Search by code with
// FindParamWord: the first entry with the code wins.
#include <span>

#include "formula/indparam/Magnitude.h"
#include "formula/param/ParamWords.h"

// Date presets of an extended date: the latest date and the dictionary's
// presets from 本周初 to 2年前 (上市日期, G日 and 全流通日 are not offered).
inline constexpr ParamWord kCalcDatePresets[] = {
    {1, u"最新日期"},     kDatePresetWords[1], kDatePresetWords[2], kDatePresetWords[3], kDatePresetWords[4],
    kDatePresetWords[5], kDatePresetWords[6], kDatePresetWords[7], kDatePresetWords[8], kDatePresetWords[9]};
inline constexpr std::span<const ParamWord> kCalcFundDatePresets = kFundDatePresetWords;
// The dictionary's disclosure preset, then the end of last year.
inline constexpr ParamWord kCalcDisclosureDatePresets[] = {kDisclosureDatePresetWords[0], {-305, u"上年末"}};
inline constexpr std::span<const ParamWord> kCalcSpecialPeriods = kRelativeReportPeriodWords;

// The period codes t of year × 100 + t, worded without the year.
inline constexpr ParamWord kCalcBasePeriods[] = {{1, u"一季报"}, {3, u"中报"}, {5, u"三季报"}, {9, u"年报"}};
inline constexpr ParamWord kCalcSingleQuarters[] = {
    {1, u"第一季报"}, {2, u"第二季报"}, {4, u"第三季报"}, {6, u"第四季报"}};
inline constexpr ParamWord kCalcAllPeriods[] = {{1, u"第一季报"}, {2, u"第二季报"}, {3, u"中报"},
                                                {4, u"第三季报"}, {6, u"第四季报"}, {9, u"年报"}};
// The periods of a year that "SINGLEPERIOD" chooses.
inline std::span<const ParamWord> CalcYearPeriods(bool singlePeriod) {
  if (singlePeriod) return kCalcSingleQuarters;
  return kCalcBasePeriods;
}
// The designer's line for "SINGLEPERIOD", after a "\n"; "|VALUE=" follows
// when the value is asked for.
inline constexpr const char16_t* kCalcSinglePeriodDesignerLine =
    u"\n302|TITLE=报告期选择|PROMPT=使用单季报|SHOWTITLE=1|PROMPTWIDTH=80|BOXFLAGS=15|BORDERFLAGS=15"
    u"|ANCHORTOP=0|VARNAME=SINGLEPERIOD|ROWCOUNT=1|ITEMS=是,";

// A value's unit: the code is the size of the unit (1 is no scaling).
inline constexpr ParamWord kCalcMagnitudes[] = {{1, u""},
                                                {1000, MagnitudeText(2)},
                                                {10000, MagnitudeText(3)},
                                                {1000000, MagnitudeText(4)},
                                                {100000000, MagnitudeText(5)}};

inline constexpr std::span<const ParamWord> kCalcIndustries2001 = kIndustry2001Words;
inline constexpr std::span<const ParamWord> kCalcIndustries2012 = kIndustry2012Words;
inline constexpr std::span<const ParamWord> kCalcSectorIndustries = kSectorIndustryWords;
inline constexpr std::span<const ParamWord> kCalcAnnualisationBases = kAnnualisationBaseWords;

// Unit words by magnitude code: 2 to 5 the magnitude words, 6 and 7 per cent
// and per mille; 0 and 1 have none.
inline constexpr ParamWord kCalcUnitWords[] = {{0, u""},
                                               {1, u""},
                                               {2, MagnitudeText(2)},
                                               {3, MagnitudeText(3)},
                                               {4, MagnitudeText(4)},
                                               {5, MagnitudeText(5)},
                                               {6, u"%"},
                                               {7, u"‰"}};

inline constexpr const char16_t* kCalcMissingText = u"--";
