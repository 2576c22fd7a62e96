/*
 * Checks the text helpers: splitting and joining, trailing characters, conversion to 8-bit bytes
 * and to raw UTF-16 units, the clipboard, and the initials of Chinese readings. The helpers are
 * reached either as static functions of UtilityString or through the object that
 * Commonality::String() returns. Many of them write into an argument supplied by the caller, so
 * the tests also look at what happens to its old content: Split replaces it, a failed clipboard
 * read empties it, and the pinyin helper extends it.
 */
#include "core/util/UtilityString.h"
#include "platform/base/TextConvert.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <future>
#include <map>
#include <thread>
#include <vector>

#include "core/util/Commonality.h"
#include "platform/base/GlobalMemory.h"
#include "platform/gui/Clipboard.h"

namespace {

using Qn::Core::Commonality;
using Qn::Core::UtilityString;

std::vector<CString> SplitParts(std::initializer_list<const char16_t*> parts) {
  return std::vector<CString>(parts.begin(), parts.end());
}

TEST(UtilityStringTest, SplitCutsAtEverySeparator) {
  struct Case {
    const char16_t* text;
    const char16_t* separator;
    bool skipEmpty;
    std::vector<CString> parts;
  };
  // Empty parts count at the start and in the middle, but a separator at the very end adds none:
  // "a,,b," gives three parts, not four. A longer separator is matched as a whole, so the single
  // bar in "b|c" stays. An empty separator gives no parts at all, not the whole text.
  const Case cases[] = {
      {u"a,,b,", u",", false, SplitParts({u"a", u"", u"b"})},
      {u"a,,b,", u",", true, SplitParts({u"a", u"b"})},
      {u",a", u",", false, SplitParts({u"", u"a"})},
      {u"abc", u",", false, SplitParts({u"abc"})},
      {u"abc", u"", false, {}},
      {u"", u",", false, {}},
      {u"a||b|c", u"||", false, SplitParts({u"a", u"b|c"})},
      {u"基金,,债券", u",,", false, SplitParts({u"基金", u"债券"})},
  };
  // Shared by all cases and filled beforehand, so a Split that appended to old content would fail.
  std::vector<CString> parts{u"stale"};
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8((CString(c.text) + u" / " + c.separator).View()));
    UtilityString::Split(c.text, parts, c.separator, c.skipEmpty);
    EXPECT_EQ(parts, c.parts);
  }
}

TEST(UtilityStringTest, UniteStartsWithTheSeparator) {
  EXPECT_EQ(UtilityString::Unite(SplitParts({u"a", u"b"}), u",", false), u",a,b");
  EXPECT_EQ(UtilityString::Unite({}, u",", false), u"");
  EXPECT_EQ(UtilityString::Unite(SplitParts({u"", u"x"}), u",", true), u",x");
  EXPECT_EQ(UtilityString::Unite(SplitParts({u"", u"x"}), u",", false), u",,x");
  std::vector<CString> parts;
  // The joined text is ";a;;c". Its leading separator would come back as an empty first part, so a
  // round trip needs skipEmpty, which also loses the empty part in the middle.
  UtilityString::Split(UtilityString::Unite(SplitParts({u"a", u"", u"c"}), u";", false), parts, u";", true);
  EXPECT_EQ(parts, SplitParts({u"a", u"c"}));
}

TEST(UtilityStringTest, TrailingCharacters) {
  using Edit = void (Qn::Core::Op_String::*)(CString&);
  struct Case {
    Edit edit;
    const char16_t* text;
    const char16_t* result;
  };
  // Only a backslash counts as a path slash, so "C:/a/" still gets one. Erasing removes a single
  // backslash even when two stand at the end, and empty text stays empty in all three edits.
  const Case cases[] = {
      {&Qn::Core::Op_String::AddPathSlash, u"C:\\a", u"C:\\a\\"},
      {&Qn::Core::Op_String::AddPathSlash, u"C:\\a\\", u"C:\\a\\"},
      {&Qn::Core::Op_String::AddPathSlash, u"C:/a/", u"C:/a/\\"},
      {&Qn::Core::Op_String::AddPathSlash, u"", u""},
      {&Qn::Core::Op_String::ErasePathSlash, u"C:\\a\\\\", u"C:\\a\\"},
      {&Qn::Core::Op_String::ErasePathSlash, u"C:\\a", u"C:\\a"},
      {&Qn::Core::Op_String::ErasePathSlash, u"", u""},
      {&Qn::Core::Op_String::AddReturn, u"line", u"line\n"},
      {&Qn::Core::Op_String::AddReturn, u"line\n", u"line\n"},
      {&Qn::Core::Op_String::AddReturn, u"line\r", u"line\r\n"},
      {&Qn::Core::Op_String::AddReturn, u"", u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(c.text));
    CString text = c.text;
    (Commonality::String().*c.edit)(text);
    EXPECT_EQ(text, c.result);
  }
}

TEST(UtilityStringTest, StringToByteWritesWholeCharactersThatFit) {
  struct Case {
    const char16_t* text;
    size_t size;
    std::string bytes;
  };
  // Each Chinese character takes two bytes, so a size of 3 holds one and leaves the third byte
  // unused. The literal is split before "A" because A is a hex digit and would otherwise be read
  // as part of the \xf0 escape.
  const Case cases[] = {
      {u"abc", 126, "abc"},
      {u"基金A", 126, "\xbb\xf9\xbd\xf0" "A"},
      {u"基金A", 3, "\xbb\xf9"},  // the second character would be cut
      {u"基金A", 4, "\xbb\xf9\xbd\xf0"},
      {u"ab", 0, ""},
      {u"", 126, ""},
      {u"a\U0001F600b", 126, "a?b"},  // a surrogate pair is one character
      // An unpaired high surrogate was taken with the first half of the pair
      // after it, which left that pair's low half alone: three '?' for two.
      {u"\xD800\U0001F600", 126, "??"},
      {u"\xDBFF" u"a", 126, "?a"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "size " << c.size << ", text " << ToUtf8(c.text));
    // Zeroed and larger than the biggest size used, so the bytes read back end at a zero even when
    // the text fills the given size completely, as four bytes do for size 4.
    std::array<unsigned char, 130> buffer{};
    Commonality::String().StringToByte(buffer.data(), c.size, c.text);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(buffer.data())), c.bytes);
  }
  Commonality::String().StringToByte(nullptr, 10, u"abc");  // nothing to write to
}

TEST(UtilityStringTest, CStringWcharCopiesTheUnits) {
  unsigned short* units = nullptr;
  int count = -1;
  UtilityString::CString_wchar(u"基a", units, count);
  ASSERT_EQ(count, 2);
  EXPECT_EQ(units[0], 0x57FA);
  EXPECT_EQ(units[1], u'a');
  // The array belongs to the caller and must be released with delete[]. The count is in UTF-16
  // units and includes no terminator.
  delete[] units;
  UtilityString::CString_wchar(u"", units, count);
  EXPECT_EQ(count, 0);
  // The call with empty text must set the pointer again; one left from the first call would be
  // freed twice here.
  delete[] units;
}

TEST(UtilityStringTest, ClipboardKeepsUnicodeText) {
  // "😀" has no 8-bit form: only the Unicode text keeps it.
  Commonality::String().StringToClipboard(u"基金😀");
  ASSERT_TRUE(OpenClipboard(nullptr));
  const HANDLE data = GetClipboardData(CF_UNICODETEXT);
  ASSERT_NE(data, nullptr);
  // Two Chinese characters, two units for the surrogate pair and the terminator make five units.
  EXPECT_EQ(GlobalSize(data), 5 * sizeof(char16_t));
  EXPECT_EQ(std::u16string(static_cast<const char16_t*>(GlobalLock(data))), u"基金😀");
  GlobalUnlock(data);
  // Has to come before ClipboardToString, which must be able to open the clipboard itself.
  CloseClipboard();

  CString text;
  Commonality::String().ClipboardToString(text);
  EXPECT_EQ(text, u"基金😀");

  Commonality::String().StringToClipboard(u"");  // changes nothing
  UtilityString::ClipboardToString(text);
  EXPECT_EQ(text, u"基金😀");

  // While another thread holds the clipboard it reads empty.
  std::promise<void> opened;
  std::promise<void> checked;
  // The two promises fix the order: the read starts only after this thread holds the clipboard,
  // and the thread lets go only after the result is checked.
  std::thread holder([&] {
    EXPECT_TRUE(OpenClipboard(nullptr));
    opened.set_value();
    checked.get_future().wait();
    CloseClipboard();
  });
  opened.get_future().wait();
  // Old content shows that a failed read clears the text instead of leaving it unchanged.
  text = u"x";
  UtilityString::ClipboardToString(text);
  EXPECT_EQ(text, u"");
  checked.set_value();
  holder.join();
}

TEST(UtilityStringTest, PolyphoneReadingsCombine) {
  // Lines of pinyin and the characters read so.
  const CString dictionary = u"\nchong重\nzhong重中\nzhong重\nai阿\nbei阿\nhang行\n";
  std::map<int, CString> readings;
  // The two readings of 重 branch into two strings; "zhong" is listed twice for it but adds Z once.
  // The X is copied as it stands.
  UtilityString::GetInitialPinYin(u"X重", readings, dictionary);
  EXPECT_EQ(readings, (std::map<int, CString>{{0, u"XC"}, {1, u"XZ"}}));
  // Continues from the strings already in the map: both get A, then both get B, and H is added to
  // all, giving 2 x 2 x 1 = 4. The unknown character adds nothing.
  UtilityString::GetInitialPinYin(u"阿行字", readings, dictionary);  // 字 is not in the dictionary
  EXPECT_EQ(readings, (std::map<int, CString>{{0, u"XCAH"}, {1, u"XZAH"}, {2, u"XCBH"}, {3, u"XZBH"}}));

  // Without clearing, the next call would extend the four strings from before.
  readings.clear();
  UtilityString::GetInitialPinYin(u"中", readings, dictionary);
  EXPECT_EQ(readings, (std::map<int, CString>{{0, u"Z"}}));
  readings.clear();
  UtilityString::GetInitialPinYin(u"重", readings, dictionary);
  EXPECT_EQ(readings, (std::map<int, CString>{{0, u"C"}, {1, u"Z"}}));
}

}  // namespace
