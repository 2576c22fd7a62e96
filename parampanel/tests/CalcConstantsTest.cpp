// The choice lists of the parameter controls agree with the parameter
// dictionary's words and the magnitude codes they stand beside.
#include "parampanel/param/CalcConstants.h"

#include <gtest/gtest.h>

#include <vector>

#include "formula/indparam/Magnitude.h"
#include "platform/base/CString.h"

namespace {

// Keeps the list's order, so the comparisons below check order and length as well as the codes.
std::vector<int> CalcConstantCodes(std::span<const ParamWord> list) {
  std::vector<int> codes;
  for (const ParamWord& word : list) codes.push_back(word.code);
  return codes;
}

// Comparing data() pointers shows that a list is the dictionary's own array and not a copy with
// equal words. A pointer says nothing of the length, so for four of the lists the codes or the
// size are checked as well.
TEST(CalcConstantsTest, SharedListsAreTheDictionarysOwn) {
  EXPECT_EQ(kCalcFundDatePresets.data(), kFundDatePresetWords);
  EXPECT_EQ(kCalcSpecialPeriods.data(), kRelativeReportPeriodWords);
  EXPECT_EQ(kCalcIndustries2001.data(), kIndustry2001Words);
  EXPECT_EQ(kCalcIndustries2012.data(), kIndustry2012Words);
  EXPECT_EQ(kCalcSectorIndustries.data(), kSectorIndustryWords);
  EXPECT_EQ(kCalcAnnualisationBases.data(), kAnnualisationBaseWords);
  EXPECT_EQ(CalcConstantCodes(kCalcSpecialPeriods), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
  // Wrapped in CString so that the texts are compared; two char16_t pointers would compare by
  // address.
  EXPECT_EQ(CString(FindParamWord(kCalcSpecialPeriods, 1)), u"最新一期");
  EXPECT_EQ(CString(FindParamWord(kCalcSpecialPeriods, 8)), u"去年三季");
  EXPECT_EQ(kCalcIndustries2001.size(), 24u);
  EXPECT_EQ(kCalcIndustries2012.size(), 19u);
  EXPECT_EQ(kCalcSectorIndustries.size(), 48u);
}

TEST(CalcConstantsTest, DatePresetsOfferTheDictionarysPresetsBut2And12And13) {
  EXPECT_EQ(CalcConstantCodes(kCalcDatePresets), (std::vector<int>{1, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
  // The first entry is held to a literal of its own; subspan(1) leaves it out of the comparison
  // with the dictionary.
  EXPECT_EQ(CString(kCalcDatePresets[0].text), u"最新日期");
  for (const ParamWord& word : std::span(kCalcDatePresets).subspan(1))
    EXPECT_EQ(CString(word.text), CString(FindParamWord(kDatePresetWords, word.code))) << word.code;
  // FindParamWord answers null for a code that the list does not hold.
  EXPECT_EQ(FindParamWord(kCalcDatePresets, 2), nullptr);
  EXPECT_EQ(CalcConstantCodes(kCalcDisclosureDatePresets), (std::vector<int>{-203, -305}));
  EXPECT_EQ(CString(kCalcDisclosureDatePresets[0].text), u"最新披露日");
  EXPECT_EQ(CString(kCalcDisclosureDatePresets[1].text), u"上年末");
}

// Each period's text is the dictionary's word of the same code with the
// year left out.
TEST(CalcConstantsTest, PeriodListsAreTheDictionarysWordsWithoutTheYear) {
  const struct {
    const char* name;
    std::span<const ParamWord> list;
    std::span<const ParamWord> dictionary;
  } lists[] = {{"base periods", kCalcBasePeriods, kReportPeriodWords},
               {"single quarters", kCalcSingleQuarters, kQuarterWords},
               {"all periods", kCalcAllPeriods, kMixedPeriodWords}};
  for (const auto& l : lists) {
    SCOPED_TRACE(l.name);
    EXPECT_EQ(CalcConstantCodes(l.list), CalcConstantCodes(l.dictionary));
    // The dictionary's word is a format that takes the year: filled with 2023 it must equal
    // "2023年" followed by this list's text.
    for (const ParamWord& word : l.list)
      EXPECT_EQ(u"2023年" + CString(word.text), FormatString(FindParamWord(l.dictionary, word.code), 2023));
  }
}

// The magnitude table's codes are the factors of the magnitude codes 1 to 5;
// the unit words are the magnitude words, then per cent and per mille.
TEST(CalcConstantsTest, UnitListsAgreeWithTheMagnitudeCodes) {
  // Guards the indexing by code - 1 below.
  ASSERT_EQ(std::size(kCalcMagnitudes), 5u);
  for (int code = 1; code <= 5; ++code) {
    // In this table the code field holds the factor, not the magnitude code, which is the position
    // plus one.
    EXPECT_EQ(kCalcMagnitudes[code - 1].code, static_cast<int>(MagnitudeFactor(code))) << code;
    EXPECT_EQ(CString(kCalcMagnitudes[code - 1].text), MagnitudeWord(code)) << code;
  }
  // Asks for the factor 1, not for magnitude code 1; its word is empty.
  EXPECT_EQ(CString(FindParamWord(kCalcMagnitudes, 1)), u"");
  // Here the code is the magnitude code itself, with 0 in front and 6 and 7 after the five.
  EXPECT_EQ(CalcConstantCodes(kCalcUnitWords), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
  for (int code = 0; code <= 5; ++code)
    EXPECT_EQ(CString(FindParamWord(kCalcUnitWords, code)), MagnitudeWord(code)) << code;
  EXPECT_EQ(CString(FindParamWord(kCalcUnitWords, 6)), u"%");
  EXPECT_EQ(CString(FindParamWord(kCalcUnitWords, 7)), u"‰");
}

}  // namespace
