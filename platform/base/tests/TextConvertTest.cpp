#include "platform/base/TextConvert.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

struct Utf8Case {
  std::u16string utf16;
  std::string utf8;
};

TEST(TextConvertTest, Utf8RoundTrips) {
  const Utf8Case cases[] = {
      {u"", ""},
      {u"abc", "abc"},
      {std::u16string(u"a\0b", 3), std::string("a\0b", 3)},
      {u"\u00E9\u07FF", "\xC3\xA9\xDF\xBF"},
      {u"\u0800\uFFFF", "\xE0\xA0\x80\xEF\xBF\xBF"},
      {u"基金净值", "\xE5\x9F\xBA\xE9\x87\x91\xE5\x87\x80\xE5\x80\xBC"},
      {u"\U0001F600", "\xF0\x9F\x98\x80"},
      {u"\U0010FFFF", "\xF4\x8F\xBF\xBF"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ToUtf8(c.utf16), c.utf8) << c.utf8;
    EXPECT_EQ(FromUtf8(c.utf8).Str(), c.utf16) << c.utf8;
  }
  EXPECT_EQ(FromUtf8("\xF0\x9F\x98\x80").GetLength(), 2);
}

TEST(TextConvertTest, UnpairedSurrogatesBecomeReplacementInUtf8) {
  const Utf8Case cases[] = {
      {u"\xD800", "\xEF\xBF\xBD"},
      {u"a\xDC00z", "a\xEF\xBF\xBDz"},
      {u"\xDE00\xD83D", "\xEF\xBF\xBD\xEF\xBF\xBD"},
      {u"\xD800\xD83D\xDE00", "\xEF\xBF\xBD\xF0\x9F\x98\x80"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ToUtf8(c.utf16), c.utf8);
}

TEST(TextConvertTest, IllFormedUtf8BecomesOneReplacementPerMaximalPart) {
  const Utf8Case cases[] = {
      {u"\uFFFD", "\x80"},
      {u"\uFFFD", "\xFF"},
      {u"\uFFFD\uFFFD", "\xC0\xAF"},              // overlong lead
      {u"\uFFFD\uFFFD\uFFFD", "\xE0\x80\x80"},    // overlong three-byte form
      {u"\uFFFD\uFFFD\uFFFD", "\xED\xA0\x80"},    // encoded surrogate
      {u"\uFFFD\uFFFD\uFFFD\uFFFD", "\xF4\x90\x80\x80"},  // above U+10FFFF
      {u"\uFFFD", "\xE5\x9F"},                    // cut at the end
      {u"\uFFFDa", "\xE5\x9F" "a"},               // cut by an ASCII byte
      {u"\uFFFD\U0001F600", "\xF0\x9F\x98\xF0\x9F\x98\x80"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FromUtf8(c.utf8).Str(), c.utf16) << testing::PrintToString(c.utf8);
}

struct AnsiCase {
  std::u16string utf16;
  std::string ansi;
};

TEST(TextConvertTest, AnsiRoundTrips) {
  const AnsiCase cases[] = {
      {u"", ""},
      {u"abc", "abc"},
      {u"基金净值", "\xBB\xF9\xBD\xF0\xBE\xBB\xD6\xB5"},
      {u"A基1、", "A\xBB\xF9" "1\xA1\xA2"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ToAnsi(c.utf16), c.ansi);
    EXPECT_EQ(FromAnsi(c.ansi).Str(), c.utf16);
  }
}

TEST(TextConvertTest, CharactersCp936CannotHoldBecomeQuestionMarks) {
  const AnsiCase cases[] = {
      {u"a\U0001F600b", "a?b"},   // one mark for the whole surrogate pair
      {u"\u0E01\u57FA", "?\xBB\xF9"},
      {u"\xD800x", "?x"},
      {u"x\xD800", "x?"},
      {u"\xDC00\xDC00", "??"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ToAnsi(c.utf16), c.ansi);
}

TEST(TextConvertTest, UndecodableAnsiBytesBecomeReplacement) {
  const AnsiCase cases[] = {
      {u"\uFFFD", "\xFF"},
      {u"a\uFFFD", "a\x81"},             // lead byte without its trail at the end
      {u"\uFFFD b", "\x81 b"},           // lead byte before an invalid trail
      {u"\uFFFD\u57FA", "\xFF\xBB\xF9"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FromAnsi(c.ansi).Str(), c.utf16) << testing::PrintToString(c.ansi);
}

TEST(TextConvertTest, FromCharsetDecodesWithTheNamedCharacterSet) {
  const struct {
    const char* bytes;
    const char* charset;
    std::u16string text;
  } cases[] = {
      {"a\xBB\xF9\xBD\xF0", "GBK", u"a基金"},
      {"\xBB\xF9\xBD\xF0", "gb2312", u"基金"},
      {"\x95\x32\x82\x36", "GBK", u"\U00020000"},  // beyond GBK, in its GB18030 superset as browsers read it
      {"\xB0\xF2\xAA\xF7", "Big5", u"基金"},
      {"\xE5\x9F\xBA", "UTF-8", u"基"},
      {"\xE9", "ISO-8859-1", u"\u00E9"},
      {"\xE5\x9F\xBA", "no-such-charset", u"基"},
      {"\xE5\x9F\xBA", "", u"基"},
      {"a\xFF" "b", "GBK", u"a\uFFFDb"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.charset);
    EXPECT_EQ(FromCharset(c.bytes, c.charset).Str(), c.text);
  }
}

TEST(TextConvertTest, ConvertsOnManyThreadsAtOnce) {
  const std::u16string text = u"基金净值 NAV 1.05";
  const std::string ansi = ToAnsi(text);
  std::vector<std::thread> threads;
  std::vector<int> failures(4, 0);
  for (int& failed : failures) {
    threads.emplace_back([&] {
      for (int i = 0; i < 500; ++i) {
        if (FromAnsi(ToAnsi(text)).Str() != text || ToAnsi(FromAnsi(ansi).View()) != ansi)
          ++failed;
      }
    });
  }
  for (auto& t : threads)
    t.join();
  for (int failed : failures)
    EXPECT_EQ(failed, 0);
}

}  // namespace
