/*
 * Checks the pinyin ranks of Chinese characters and the text functions built on them. The first
 * two tests establish the table: the ranks run from 1 to kCount without gaps, and each initial
 * letter covers one unbroken stretch of them, ended by its entry in kInitialBounds. The others
 * check what rests on that order, the initials of a text and the comparison that sorts names.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/util/PinyinRank.h"
#include "core/util/UtilityString.h"
#include "platform/base/TextConvert.h"

namespace {

namespace Pinyin = Qn::Core::Pinyin;
using Qn::Core::UtilityString;

TEST(PinyinTest, RanksArePermutationWithTheTellingRows) {
  // Ranks start at 1, so slot 0 stays unused and the size is kCount + 1. The checked at() throws
  // on a rank outside the table instead of writing past it.
  std::vector<int> seen(Pinyin::kCount + 1, 0);
  for (int rank : Pinyin::kRanks)
    ++seen.at(static_cast<size_t>(rank));
  // kCount slots hit exactly once leave no room for a gap or a duplicate.
  EXPECT_EQ(std::count(seen.begin() + 1, seen.end(), 1), Pinyin::kCount);

  struct Row {
    char16_t ch;
    int rank;
  };
  // 一 is the first character of the block by code but ranks 17848, so code order cannot stand in
  // for the rank.
  const Row rows[] = {{u'吖', 1},   {u'阿', 2},      {u'啊', 3},      {u'澳', 191},   {u'驁', 196},
                      {u'八', 197}, {u'一', 17848}, {u'中', 20144}, {u'咗', 20902}};
  for (const Row& row : rows) {
    SCOPED_TRACE(static_cast<int>(row.ch));
    EXPECT_EQ(Pinyin::RankOf(row.ch), row.rank);
  }
}

TEST(PinyinTest, EveryInitialEndsAtItsBound) {
  // The character at each initial's bound and the one after it.
  struct Edge {
    char16_t last, letter, next, nextLetter;
  };
  const Edge edges[] = {
      {u'驁', u'A', u'八', u'B'}, {u'簿', u'B', u'嚓', u'C'}, {u'錯', u'C', u'咑', u'D'}, {u'鵽', u'D', u'妸', u'E'},
      {u'樲', u'E', u'发', u'F'}, {u'酜', u'F', u'旮', u'G'}, {u'渦', u'G', u'哈', u'H'}, {u'靃', u'H', u'丌', u'J'},
      {u'葰', u'J', u'咔', u'K'}, {u'鬠', u'K', u'垃', u'L'}, {u'纙', u'L', u'呣', u'M'}, {u'鞪', u'M', u'嗯', u'N'},
      {u'糯', u'N', u'喔', u'O'}, {u'烪', u'O', u'妑', u'P'}, {u'豧', u'P', u'七', u'Q'}, {u'裠', u'Q', u'呥', u'R'},
      {u'婼', u'R', u'仨', u'S'}, {u'嗦', u'S', u'他', u'T'}, {u'圫', u'T', u'屲', u'W'}, {u'錻', u'W', u'夕', u'X'},
      {u'鑂', u'X', u'丫', u'Y'}, {u'繧', u'Y', u'帀', u'Z'},
  };
  // The last initial, Z, has no character after it and is checked separately below; hence one
  // bound more than edges. There are 23 bounds, as no entry starts with I, U or V.
  ASSERT_EQ(std::size(edges) + 1, std::size(Pinyin::kInitialBounds));
  for (size_t i = 0; i < std::size(edges); ++i) {
    const Edge& edge = edges[i];
    SCOPED_TRACE(static_cast<char>(edge.letter));
    EXPECT_EQ(Pinyin::RankOf(edge.last), Pinyin::kInitialBounds[i].lastRank);
    EXPECT_EQ(Pinyin::RankOf(edge.next), Pinyin::kInitialBounds[i].lastRank + 1);
    EXPECT_EQ(UtilityString::GetInitialPinYin(CString(edge.last)), CString(edge.letter));
    EXPECT_EQ(UtilityString::GetInitialPinYin(CString(edge.next)), CString(edge.nextLetter));
  }
  EXPECT_EQ(UtilityString::GetInitialPinYin(u"咗"), u"Z");
}

TEST(PinyinTest, InitialsOfTexts) {
  struct Case {
    const char16_t* text;
    const char16_t* initials;
  };
  // Letters come out in upper case, digits and signs stay, and a unit of 256 or more outside the
  // block is dropped.
  const Case cases[] = {
      {u"中国银行ETF联接a", u"ZGYXETFLJA"},
      {u"阿八才大饿发该哈机卡拉妈拿哦怕七然三他挖西压杂", u"ABCDEFGHJKLMNOPQRSTWXYZ"},
      {u"", u""},
      {u"a1-b", u"A1-B"},
      {u"〇", u""},              // U+3007, outside the block
      {u"\u9FA6\u3400", u""},    // just past the block; Extension A
      {u"x😀y", u"XY"},          // surrogates
      {u"é基", u"ÉJ"},           // units below 256 stay
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(c.text));
    EXPECT_EQ(UtilityString::GetInitialPinYin(c.text), c.initials);
  }
}

TEST(PinyinTest, CompareOrdersByPinyin) {
  struct Case {
    const char16_t* a;
    const char16_t* b;
    int result;
  };
  // Results are exactly -1, 0 or 1, and a text sorts before its own extensions. In the tie, 咗 is
  // U+5497 and so comes before U+9FA6.
  const Case cases[] = {
      {u"", u"", 0},          {u"", u"a", -1},           {u"a", u"", 1},
      {u"华夏", u"华夏成长", -1}, {u"华夏成长", u"华夏", 1}, {u"阿", u"八", -1},
      {u"Z", u"阿", -1},       {u"一", u"中", -1},         {u"中", u"一", 1},
      {u"基金", u"基金", 0},    {u"中", u"Ａ", -1},          // full-width forms come after the block
      {u"咗", u"\u9FA6", -1},  {u"\u9FA6", u"咗", 1},      // equal keys go by the unit
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8((CString(c.a) + u" | " + c.b).View()));
    EXPECT_EQ(UtilityString::ComparePinYin(c.a, c.b), c.result);
  }
}

TEST(PinyinTest, CompareSortsNames) {
  std::vector<CString> names{u"中欧", u"华夏成长", u"Ａ股", u"博时", u"华夏", u"安信", u"001", u"嘉实"};
  // std::sort needs a strict order, so equal names must give false; hence < 0 and not <= 0.
  std::sort(names.begin(), names.end(),
            [](const CString& a, const CString& b) { return UtilityString::ComparePinYin(a, b) < 0; });
  const std::vector<CString> expected{u"001", u"安信", u"博时", u"华夏", u"华夏成长", u"嘉实", u"中欧", u"Ａ股"};
  EXPECT_EQ(names, expected);
}

}  // namespace
