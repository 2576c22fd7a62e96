// Quick-find matching of typed patterns and the search into a list.
#include "formula/quickfind/QFindDictionary.h"

#include <gtest/gtest.h>

#include "formula/tests/QFindTestDictionary.h"
#include "platform/base/TextConvert.h"
#include "platform/mfc/CListBox.h"

namespace {

TEST(QFindDictionaryTest, CheckWordMatchesTypedPatterns) {
  const struct {
    const char16_t* pattern;
    const char16_t* word;
    bool match;
  } cases[] = {
      {u"JJ", u"JJ", true},          // equal
      {u"JJ", u"GPJJDW", true},      // contained anywhere
      {u"JJ", u"JDJ", false},
      {u"?G", u"AG", true},          // a leading '?' gets no star: the second character
      {u"?G", u"AGB", true},
      {u"?G", u"AAG", false},
      {u"A*C", u"AC", true},         // '*' is any run, none included
      {u"A*C", u"AXYC", true},
      {u"A?C", u"AXC", true},        // '?' exactly one character
      {u"A?C", u"AC", false},
      {u"A***C", u"AXC", true},      // stars in a row are one
      {u"*A?C", u"AXAYC", false},    // greedy: the first A is taken, then '?' is X and C is not next
      {u"*A?C", u"XAYC", true},
      {u"*", u"A", true},            // only wildcards: every word as long as the '?'s
      {u"??", u"AB", true},
      {u"??", u"A", false},
      {u"*?*?", u"AB", true},
      {u"", u"A", false},            // an empty pattern or word never matches
      {u"A", u"", false},
      {u"j", u"J", false},           // exact: upper case only finds upper case
      {u"收益", u"净值收益率", true},
  };
  QFindDictionary dict;
  for (const auto& c : cases) {
    EXPECT_EQ(dict.CheckWord(c.word, c.pattern), c.match) << ToUtf8(c.pattern) << " / " << ToUtf8(c.word);
  }
}

TEST(QFindDictionaryTest, CheckWordWithoutWildcardsAddedIsAnchored) {
  QFindDictionary dict;
  dict.wildcardAtStart = false;
  EXPECT_TRUE(dict.CheckWord(u"JJDW", u"JJ"));
  EXPECT_FALSE(dict.CheckWord(u"GPJJ", u"JJ"));
  EXPECT_TRUE(dict.CheckWord(u"GPJJ", u"*JJ"));
  dict.wildcardAtEnd = false;  // the word may still go on after the pattern
  EXPECT_TRUE(dict.CheckWord(u"JJDW", u"JJ"));
}

TEST(QFindDictionaryTest, DoSearchListsTheMatchesAndSelectsTheFirst) {
  qfindtest::Dictionary dict;
  dict.entries = {{u"JJJZ", u"基金净值", 7}, {u"GPJJ", u"股票基金", 9}, {u"ZQ", u"债券", 3}};
  CWnd parent;
  parent.CreateEx(0, nullptr, u"", WS_POPUP, 0, 0, 200, 200, nullptr, nullptr);
  CListBox list;
  list.Create(WS_CHILD | WS_VISIBLE | LBS_NOTIFY, CRect(0, 0, 100, 100), &parent, 1);
  list.AddString(u"old line");
  dict.DoSearch(u"JJ", &list);
  ASSERT_EQ(list.GetCount(), 2);
  CString line;
  list.GetText(1, line);
  EXPECT_EQ(line, CString(u"股票基金"));  // dictionary order, not sorted
  EXPECT_EQ(list.GetItemData(0), 7u);
  EXPECT_EQ(list.GetItemData(1), 9u);
  EXPECT_EQ(list.GetCurSel(), 0);

  dict.DoSearch(u"XYZ", &list);
  EXPECT_EQ(list.GetCount(), 0);
  EXPECT_EQ(list.GetCurSel(), LB_ERR);

  // The count is asked again after every entry: a dictionary that shrinks
  // while it is searched ends the search.
  qfindtest::Dictionary shrinking;
  shrinking.entries = dict.entries;
  shrinking.shrinkAfter = 1;
  shrinking.DoSearch(u"*", &list);
  EXPECT_EQ(list.GetCount(), 1);
  dict.DoSearch(u"JJ", nullptr);  // no list: nothing happens
}

}  // namespace
