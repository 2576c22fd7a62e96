// Pinyin initials: the table's ranges, the lookup rules, the order of the
// combinations of polyphones and the limit on their number.
#include "formula/pinyin/HZPY.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/util/UtilityString.h"
#include "formula/pinyin/HZPYTable.h"
#include "platform/base/TextConvert.h"

namespace {

std::vector<CString> HzpySplit(const CString& initials) {
  std::vector<CString> parts;
  Qn::Core::UtilityString::Split(initials, parts, u"|", false);
  return parts;
}

TEST(HZPYTest, TableCoversDigitsCapitalsGb2312AndFullwidthCapitalsInOrder) {
  int digits = 0;
  int capitals = 0;
  int han = 0;
  int fullwidth = 0;
  for (size_t i = 0; i < kHZPYTableSize; ++i) {
    const HZPYEntry& entry = kHZPYTable[i];
    const CString letters = entry.letters;
    SCOPED_TRACE(static_cast<int>(entry.code));
    if (i > 0) {
      EXPECT_LT(kHZPYTable[i - 1].code, entry.code);
    }
    if (entry.code >= u'0' && entry.code <= u'9') {
      ++digits;
      EXPECT_EQ(letters, CString(entry.code));
    } else if (entry.code >= u'A' && entry.code <= u'Z') {
      ++capitals;
      EXPECT_EQ(letters, CString(entry.code));
    } else if (entry.code >= 0x4E00 && entry.code <= 0x9FA0) {
      ++han;
      ASSERT_GE(letters.GetLength(), 1);
      EXPECT_LE(letters.GetLength(), 3);
      // The main reading is the one the keyboard search takes.
      EXPECT_EQ(CString(letters[0]), Qn::Core::UtilityString::GetInitialPinYin(CString(entry.code)));
    } else {
      ++fullwidth;
      EXPECT_EQ(letters, CString(static_cast<char16_t>(entry.code - 0xFF21 + u'A')));
    }
  }
  EXPECT_EQ(digits, 10);
  EXPECT_EQ(capitals, 26);
  EXPECT_EQ(han, 6763);  // GB 2312's two levels
  EXPECT_EQ(fullwidth, 26);
}

TEST(HZPYTest, GetPinYinTurnsTextsIntoTheirInitials) {
  const struct {
    const char16_t* text;
    const char16_t* initials;
  } cases[] = {
      {u"", u""},
      {u"基金", u"JJ"},
      {u"基 金", u"JJ"},                  // spaces vanish
      {u"abc", u"ABC"},                   // lower case counts as capitals
      {u"基金(A)-1", u"JJA1"},            // punctuation vanishes
      {u"ＡＢ", u"AB"},                   // fullwidth capitals
      {u"，。!", u""},                     // nothing in the table
      {u"ABC123", u"ABC123"},             // one combination, its token trimmed
      {u"收益比率", u"SYBL|SYBS"},         // the fourth character reads lǜ or shuài
      {u"行长", u"XZ|HZ|XC|HC"},           // the later character's alternatives vary slowest
      {u"单", u"D|C|S"},
      {u"基金单位净值", u"JJDWJZ|JJCWJZ|JJSWJZ"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(HZPY::GetPinYin(c.text), CString(c.initials)) << ToUtf8(c.text);
  }
}

// Ten characters of three initials each would give 59,049 combinations for
// one name; the first 1,024 are kept in their order, which is counted with
// the first character's alternative varying fastest.
TEST(HZPYTest, CombinationsStopAtTheLimitInTheirOrder) {
  const CString text = u"伽单呒呵咯矜轧镡魄龟";
  const std::vector<CString> combinations = HzpySplit(HZPY::GetPinYin(text));
  ASSERT_EQ(combinations.size(), static_cast<size_t>(HZPY::kMaxCombinations));
  std::vector<CString> alternatives;
  for (const char16_t ch : text.View()) alternatives.push_back(HZPY::GetPinYin(CString(ch)));
  for (const int index : {0, 1, 2, 3, 500, 1023}) {
    CString expected;
    int rest = index;
    for (const CString& letters : alternatives) {
      const std::vector<CString> choices = HzpySplit(letters);
      ASSERT_EQ(choices.size(), 3u) << ToUtf8(letters.View());
      expected += choices[static_cast<size_t>(rest % 3)];
      rest /= 3;
    }
    EXPECT_EQ(combinations[static_cast<size_t>(index)], expected) << index;
  }
}

// The token is the process's: put back whatever happens.
struct HzpyTokenRestorer {
  ~HzpyTokenRestorer() { HZPY::SetToken(u"|"); }
};

TEST(HZPYTest, SetTokenSeparatesAndTrimsWithTheNewToken) {
  const HzpyTokenRestorer restorer;
  HZPY::SetToken(u",1");
  // Every trailing character that occurs in the token goes, the digit too.
  EXPECT_EQ(HZPY::GetPinYin(u"行1"), CString(u"X1,1H"));
  EXPECT_EQ(HZPY::GetPinYin(u"单"), CString(u"D,1C,1S"));
  HZPY::SetToken(u"|");
  EXPECT_EQ(HZPY::GetPinYin(u"行1"), CString(u"X1|H1"));
}

}  // namespace
