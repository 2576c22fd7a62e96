/*
 * Checks the queue and the string helpers used by the driver's threading code: element order and
 * independent copies for the queue, splitting and trimming for the strings. The string tests run
 * tables of cases and put each text in the trace, so a failure names its row. Both split tables
 * hold a null text, which must give no parts.
 */
#include <gtest/gtest.h>

#include <vector>

#include "driver/tests/Items.h"
#include "driver/threading/Queue.h"
#include "driver/threading/String.h"
#include "platform/base/TextConvert.h"

namespace {

using Qn::Drive::Str::String;
using Qn::Drive::TL::Queue;

TEST(QueueTest, FirstInFirstOutAndCopiesStandAlone) {
  Queue<int> queue;
  // No queued element is -7, so finding it again after the empty Dequeue shows that out was left
  // untouched.
  int out = -7;
  EXPECT_EQ(queue.Dequeue(out), 0);
  EXPECT_EQ(out, -7);
  for (int i = 1; i <= 3; ++i)
    queue.Enqueue(i);
  // Taken while 1, 2 and 3 are queued. The original then loses one element and is cleared, and the
  // copy must still give all three in order.
  Queue<int> copy = queue;
  ASSERT_EQ(queue.Dequeue(out), 1);
  EXPECT_EQ(out, 1);
  queue.Clear();
  EXPECT_EQ(queue.Dequeue(out), 0);
  for (int expected = 1; expected <= 3; ++expected) {
    ASSERT_EQ(copy.Dequeue(out), 1);
    EXPECT_EQ(out, expected);
  }
}

TEST(StringTest, SplitAtACharacterKeepsEmptyParts) {
  struct Case {
    const char16_t* text;
    std::vector<CString> parts;
  };
  const Case cases[] = {
      {u"a,,b", {u"a", u"", u"b"}}, {u"", {u""}},        {u",a", {u"", u"a"}},
      {u"a,", {u"a", u""}},         {u"abc", {u"abc"}}, {nullptr, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text ? ToUtf8(c.text) : "null");
    CStringArray parts;
    // The old entry shows whether Split empties the array first: no expected list holds "old", not
    // even the empty one for a null text.
    parts.Add(u"old");
    String::Split(c.text, u',', parts);
    EXPECT_EQ(Items(parts), c.parts);
  }
}

TEST(StringTest, SplitAtATextStopsAtASeparatorInFront) {
  struct Case {
    const char16_t* text;
    const char16_t* separator;
    std::vector<CString> parts;
  };
  // Unlike the character form, this one ends at an empty part: after the first comma of "a,,b" the
  // rest starts with a separator, so the result is "a" alone.
  const Case cases[] = {
      {u"a\r\nb", u"\r\n", {u"a", u"b"}},
      {u"ab\r\ncd\r\n", u"\r\n", {u"ab", u"cd"}},
      {u",a", u",", {}},
      {u"", u",", {}},
      {u"a,,b", u",", {u"a"}},
      {u"a", nullptr, {}},
      {nullptr, u",", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text ? ToUtf8(c.text) : "null");
    CStringArray parts;
    String::Split(c.text, c.separator, parts);
    EXPECT_EQ(Items(parts), c.parts);
  }
}

TEST(StringTest, TrimRemovesTheCharacterAtBothEnds) {
  struct Case {
    std::u16string text;
    std::u16string trimmed;
  };
  const Case cases[] = {
      {u"  ab ", u"ab"}, {u"   ", u""}, {u"a b", u"a b"}, {u" a", u"a"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(c.text));
    // The '!' lies just behind the given length. For "a b" no character moves, yet the '!' must
    // become the terminator or c_str() would read "a b!".
    std::u16string buffer = c.text + u'!';
    unsigned length = static_cast<unsigned>(c.text.size());
    String::Trim(buffer.data(), length, u' ');
    EXPECT_EQ(length, c.trimmed.size());
    EXPECT_EQ(std::u16string(buffer.c_str()), c.trimmed);
  }
}

}  // namespace
