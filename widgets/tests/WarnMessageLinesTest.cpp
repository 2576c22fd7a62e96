// The warning pop-up's message rows: which fields make a row, which lines
// give none, and reading a growing text piece by piece.
#include <gtest/gtest.h>

#include "widgets/popups/WarnMessageLines.h"

namespace {

std::vector<WarnRow> NewestFirst(const WarnMessageLines& lines) {
  std::vector<WarnRow> rows;
  for (size_t i = 0; i < lines.Count(); ++i) rows.push_back(lines.FromNewest(i));
  return rows;
}

TEST(WarnMessageLinesTest, FieldsFiveOneAndTwoMakeARowAndShortLinesMakeNone) {
  const struct {
    const char* name;
    const char16_t* line;
    std::optional<WarnRow> row;
  } cases[] = {
      {"five fields", u"华夏成长\t净值跌破1元\t000001\t3\t20240301", WarnRow{u"20240301", u"华夏成长", u"净值跌破1元"}},
      {"more than five", u"a\tb\tc\td\te\tf", WarnRow{u"e", u"a", u"b"}},
      {"empty fields dropped first", u"\ta\t\tb\tc\t\td\te\t", WarnRow{u"e", u"a", u"b"}},
      // The row was read past the line's last field when it had fewer than five.
      {"four fields", u"a\tb\tc\td", std::nullopt},
      {"five with one empty", u"a\tb\t\tc\td", std::nullopt},
      {"one field", u"a", std::nullopt},
      {"nothing", u"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(WarnRowOf(c.line), c.row) << c.name;
}

TEST(WarnMessageLinesTest, AGrowingTextReadInPiecesGivesTheRowsOfTheWholeText) {
  const CString whole(u"a\tb\tc\td\t1\r\n\r\nshort\tline\r\ne\tf\tg\th\t2\r\ni\tj\tk\tl\t3");
  WarnMessageLines once;
  once.Follow(whole);
  ASSERT_EQ(once.Count(), 3u);
  EXPECT_EQ(once.FromNewest(0), (WarnRow{u"3", u"i", u"j"}));
  EXPECT_EQ(once.FromNewest(2), (WarnRow{u"1", u"a", u"b"}));
  // Every cut, including one between "\r" and "\n" and one inside the last line.
  for (int cut = 0; cut <= whole.GetLength(); ++cut) {
    SCOPED_TRACE(cut);
    WarnMessageLines pieces;
    pieces.Follow(whole.Left(cut));
    pieces.Follow(whole);
    EXPECT_EQ(NewestFirst(pieces), NewestFirst(once));
  }
  once.Clear();
  EXPECT_EQ(once.Count(), 0u);
  once.Follow(CString(u"x\ty\tz\tw\t9\r\n"));
  EXPECT_EQ(NewestFirst(once), (std::vector<WarnRow>{{u"9", u"x", u"y"}}));
}

}  // namespace
