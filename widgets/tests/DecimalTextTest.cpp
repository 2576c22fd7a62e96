// Decimal numbers as the panes read them from their files and controls.
#include <gtest/gtest.h>

#include "platform/base/TextConvert.h"
#include "widgets/panes/DecimalText.h"

namespace {

TEST(DecimalTextTest, ReadsLikeTheRuntimeAndSaturates) {
  // Regression: a run of digits past 2^64 wrapped around and came back as a small or negative number.
  const struct {
    const char16_t* text;
    int32_t value;
  } cases[] = {{u"  42abc", 42},
               {u"-17", -17},
               {u"+8", 8},
               {u"010", 10},  // decimal, never octal
               {u"0x1F", 0},
               {u"", 0},
               {u"年", 0},
               {u"2147483648", 2147483647},
               {u"-2147483649", -2147483647 - 1},
               {u"99999999999999999999999999999", 2147483647},
               {u"-99999999999999999999999999999", -2147483647 - 1}};
  for (const auto& c : cases) EXPECT_EQ(Qn::UI::DecimalInt(c.text), c.value) << ToUtf8(c.text);
  EXPECT_EQ(Qn::UI::DecimalBits(u"4294967295"), 4294967295u);
}

}  // namespace
