#include "platform/base/CString.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

std::string Show(const CString& s) { return testing::PrintToString(s.Str()); }

TEST(CStringTest, ConstructsFromPointersCountsAndRepeats) {
  EXPECT_TRUE(CString(static_cast<const char16_t*>(nullptr)).IsEmpty());
  EXPECT_EQ(CString(u"abcdef", 3), u"abc");
  EXPECT_TRUE(CString(u"abc", -1).IsEmpty());
  EXPECT_EQ(CString(u'x', 3), u"xxx");
  EXPECT_TRUE(CString(u'x', -2).IsEmpty());
  CString s = u"old";
  s = static_cast<const char16_t*>(nullptr);
  EXPECT_TRUE(s.IsEmpty());
  s = u'z';
  EXPECT_EQ(s, u"z");
}

TEST(CStringTest, FindsCharactersAndSubstrings) {
  const CString s = u"abcabc";
  struct Case {
    int found;
    int expected;
  };
  const Case cases[] = {
      {s.Find(u'b'), 1},
      {s.Find(u'b', 2), 4},
      {s.Find(u'b', -5), 1},
      {s.Find(u'b', 6), -1},
      {s.Find(u'z'), -1},
      {s.Find(u"ca"), 2},
      {s.Find(u"bc", 2), 4},
      {s.Find(u"", 6), 6},
      {s.Find(u"a", 7), -1},
      {s.Find(u"abcd"), -1},
      {s.ReverseFind(u'a'), 3},
      {s.ReverseFind(u'z'), -1},
      {s.FindOneOf(u"xc"), 2},
      {s.FindOneOf(u""), -1},
      {s.FindOneOf(u"xyz"), -1},
  };
  for (size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(cases[i].found, cases[i].expected) << "case " << i;
}

TEST(CStringTest, SubstringsClipToTheString) {
  const CString s = u"基金abc";
  struct Case {
    CString got;
    const char16_t* expected;
  };
  const Case cases[] = {
      {s.Left(2), u"基金"},     {s.Left(99), u"基金abc"}, {s.Left(-1), u""},
      {s.Right(2), u"bc"},      {s.Right(99), u"基金abc"}, {s.Right(-3), u""},
      {s.Mid(3), u"bc"},        {s.Mid(-2), u"基金abc"},   {s.Mid(9), u""},
      {s.Mid(1, 2), u"金a"},    {s.Mid(3, 99), u"bc"},    {s.Mid(-1, 2), u"基金"},
      {s.Mid(2, -1), u""},      {s.Mid(2, 0x7FFFFFFF), u"abc"},
      {s.SpanIncluding(u"金基"), u"基金"}, {s.SpanIncluding(u"x"), u""},
      {s.SpanExcluding(u"cb"), u"基金a"},  {s.SpanExcluding(u""), u"基金abc"},
  };
  for (size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(cases[i].got, cases[i].expected) << "case " << i << ": " << Show(cases[i].got);
}

TEST(CStringTest, TokenizeSkipsDelimitersAndEndsWithMinusOne) {
  struct Case {
    const char16_t* text;
    const char16_t* delimiters;
    std::u16string expected;  // tokens joined by '|'
  };
  const Case cases[] = {
      {u",,a, b,,c,", u", ", u"a|b|c"},
      {u"one", u",", u"one"},
      {u"a b", u"", u"a b"},
      {u",,,", u",", u""},
      {u"", u",", u""},
  };
  for (const auto& c : cases) {
    const CString s = c.text;
    std::u16string joined;
    int start = 0;
    for (CString token = s.Tokenize(c.delimiters, start); start != -1; token = s.Tokenize(c.delimiters, start))
      joined += (joined.empty() ? u"" : u"|") + token.Str();
    EXPECT_EQ(joined, c.expected) << testing::PrintToString(std::u16string(c.text));
    EXPECT_TRUE(s.Tokenize(c.delimiters, start).IsEmpty());
    EXPECT_EQ(start, -1);
  }
  int start = 0;
  EXPECT_EQ(CString(u"ab,cd").Tokenize(u",", start), u"ab");
  EXPECT_EQ(start, 3);
  start = -4;
  EXPECT_TRUE(CString(u"ab").Tokenize(u",", start).IsEmpty());
  EXPECT_EQ(start, -1);
}

TEST(CStringTest, TrimsWhiteSpaceCharactersAndSets) {
  using Trimmer = std::function<CString&(CString&)>;
  struct Case {
    const char16_t* text;
    Trimmer trim;
    const char16_t* expected;
  };
  const Case cases[] = {
      {u" \t\r\n\v\f\u3000x y\u3000 \n", [](CString& s) -> CString& { return s.Trim(); }, u"x y"},
      {u"\u00A0x ", [](CString& s) -> CString& { return s.Trim(); }, u"\u00A0x"},
      {u"  x  ", [](CString& s) -> CString& { return s.TrimLeft(); }, u"x  "},
      {u"  x  ", [](CString& s) -> CString& { return s.TrimRight(); }, u"  x"},
      {u" \t ", [](CString& s) -> CString& { return s.Trim(); }, u""},
      {u"--x-y--", [](CString& s) -> CString& { return s.Trim(u'-'); }, u"x-y"},
      {u"--x--", [](CString& s) -> CString& { return s.TrimLeft(u'-'); }, u"x--"},
      {u"--x--", [](CString& s) -> CString& { return s.TrimRight(u'-'); }, u"--x"},
      {u"----", [](CString& s) -> CString& { return s.TrimRight(u'-'); }, u""},
      {u"ab基ba", [](CString& s) -> CString& { return s.Trim(u"ab"); }, u"基"},
      {u"abxab", [](CString& s) -> CString& { return s.TrimLeft(u"ba"); }, u"xab"},
      {u"abxab", [](CString& s) -> CString& { return s.TrimRight(u"ba"); }, u"abx"},
      {u"abab", [](CString& s) -> CString& { return s.Trim(u"ab"); }, u""},
      {u" x ", [](CString& s) -> CString& { return s.Trim(static_cast<const char16_t*>(nullptr)); }, u" x "},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    CString s = cases[i].text;
    EXPECT_EQ(&cases[i].trim(s), &s);
    EXPECT_EQ(s, cases[i].expected) << "case " << i << ": " << Show(s);
  }
}

TEST(CStringTest, ChangesCaseOfLettersInEveryScript) {
  struct Case {
    const char16_t* lower;
    const char16_t* upper;
  };
  const Case pairs[] = {
      {u"az09_`{@[", u"AZ09_`{@["},                          // ASCII, next to the letters
      {u"\u00E9\u00FE\u00FF", u"\u00C9\u00DE\u0178"},          // Latin-1, ÿ/Ÿ
      {u"\u0101\u012F\u017E", u"\u0100\u012E\u017D"},          // alternating pairs
      {u"\u03B1\u03C9\u0430\u044F\u0450", u"\u0391\u03A9\u0410\u042F\u0400"},  // Greek, Cyrillic
      {u"\uFF41\uFF5A", u"\uFF21\uFF3A"},                      // full-width Latin
      {u"\u217B\u24D0", u"\u216B\u24B6"},                      // Roman numeral, circled letter
      {u"基金\u3000\U0001F600", u"基金\u3000\U0001F600"},       // no case
  };
  for (const auto& p : pairs) {
    CString s = p.lower;
    EXPECT_EQ(s.MakeUpper(), p.upper) << Show(s);
    EXPECT_EQ(s.MakeLower(), p.lower) << Show(s);
  }
  // Letters whose upper case is more than one character keep their form.
  CString sharp = u"\u00DF";
  EXPECT_EQ(sharp.MakeUpper(), u"\u00DF");
}

TEST(CStringTest, ComparesOrdinallyAndIgnoringCase) {
  struct Case {
    const char16_t* a;
    const char16_t* b;
    int compare;
    int noCase;
  };
  const Case cases[] = {
      {u"abc", u"abc", 0, 0},
      {u"abc", u"abd", -1, -1},
      {u"abc", u"ab", 1, 1},
      {u"", u"", 0, 0},
      {u"ABC", u"abc", -1, 0},
      {u"_", u"A", 1, -1},                    // folded to lower case: '_' < 'a'
      {u"\u00C9t\u00C9", u"\u00E9T\u00E9", -1, 0},
      {u"\uFF21", u"\U0001F600", 1, 1},       // code units, not code points
      {u"x", nullptr, 1, 1},
  };
  auto sign = [](int v) { return (v > 0) - (v < 0); };
  for (const auto& c : cases) {
    const CString a = c.a;
    EXPECT_EQ(sign(a.Compare(c.b)), c.compare) << Show(a);
    EXPECT_EQ(sign(a.CompareNoCase(c.b)), c.noCase) << Show(a);
    if (c.b) {
      const CString b = c.b;
      EXPECT_EQ((a <=> b) < 0, c.compare < 0);
      EXPECT_EQ((a <=> c.b) > 0, c.compare > 0);
      EXPECT_EQ(a == b, c.compare == 0);
      EXPECT_EQ(a == c.b, c.compare == 0);
    }
  }
}

TEST(CStringTest, ConcatenatesInEveryForm) {
  const CString a = u"基";
  EXPECT_EQ(a + CString(u"金"), u"基金");
  EXPECT_EQ(a + u"金", u"基金");
  EXPECT_EQ(u"金" + a, u"金基");
  EXPECT_EQ(a + u'!', u"基!");
  EXPECT_EQ(u'!' + a, u"!基");
  CString s = a;
  s += CString(u"1");
  s += u"2";
  s += u'3';
  s += static_cast<const char16_t*>(nullptr);
  s.Append(u"45\0" u"6", 4);
  s.Append(u"789", 2);
  s.AppendChar(u'.');
  EXPECT_EQ(s, u"基1234578.");
}

TEST(CStringTest, EditsReturnCountsAndLengths) {
  using Edit = std::function<int(CString&)>;
  struct Case {
    const char16_t* text;
    Edit edit;
    int result;
    const char16_t* expected;
  };
  const Case cases[] = {
      {u"a-b-c", [](CString& s) { return s.Replace(u'-', u'+'); }, 2, u"a+b+c"},
      {u"a-b", [](CString& s) { return s.Replace(u'-', u'-'); }, 0, u"a-b"},
      {u"aaaa", [](CString& s) { return s.Replace(u"aa", u"b"); }, 2, u"bb"},
      {u"基金基", [](CString& s) { return s.Replace(u"基", u"xy"); }, 2, u"xy金xy"},
      {u"abc", [](CString& s) { return s.Replace(u"b", nullptr); }, 1, u"ac"},
      {u"abc", [](CString& s) { return s.Replace(u"", u"x"); }, 0, u"abc"},
      {u"abc", [](CString& s) { return s.Replace(u"z", u"x"); }, 0, u"abc"},
      {u"a.b.c", [](CString& s) { return s.Remove(u'.'); }, 2, u"abc"},
      {u"ac", [](CString& s) { return s.Insert(1, u'b'); }, 3, u"abc"},
      {u"ac", [](CString& s) { return s.Insert(99, u'd'); }, 3, u"acd"},
      {u"ac", [](CString& s) { return s.Insert(-1, u"xy"); }, 4, u"xyac"},
      {u"abcd", [](CString& s) { return s.Delete(1, 2); }, 2, u"ad"},
      {u"abcd", [](CString& s) { return s.Delete(2); }, 3, u"abd"},
      {u"abcd", [](CString& s) { return s.Delete(2, 99); }, 2, u"ab"},
      {u"abcd", [](CString& s) { return s.Delete(-3, 2); }, 2, u"cd"},
      {u"abcd", [](CString& s) { return s.Delete(9, 1); }, 4, u"abcd"},
      {u"ab基", [](CString& s) { s.MakeReverse(); return s.GetLength(); }, 3, u"基ba"},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    CString s = cases[i].text;
    EXPECT_EQ(cases[i].edit(s), cases[i].result) << "case " << i;
    EXPECT_EQ(s, cases[i].expected) << "case " << i << ": " << Show(s);
  }
}

TEST(CStringTest, BufferKeepsContentAndTakesTheReleasedLength) {
  CString s = u"abc";
  char16_t* buffer = s.GetBuffer(10);
  EXPECT_EQ(std::u16string(buffer, 3), u"abc");
  buffer[3] = u'd';
  buffer[4] = u'\0';
  buffer[5] = u'x';
  s.ReleaseBuffer();
  EXPECT_EQ(s, u"abcd");

  buffer = s.GetBuffer(2);
  buffer[0] = u'z';
  s.ReleaseBuffer(2);
  EXPECT_EQ(s, u"zb");

  s.ReleaseBuffer(99);
  EXPECT_EQ(s, u"zb");

  buffer = s.GetBufferSetLength(3);
  buffer[2] = u'!';
  EXPECT_EQ(s, u"zb!");
  s.GetBufferSetLength(1);
  EXPECT_EQ(s, u"z");
}

}  // namespace
