/*
 * Checks that a format's setters rebuild its printf pattern at once, and that GetText prints the
 * current value on each call.
 */
#include <gtest/gtest.h>

#include "core/tests/TestFormats.h"

using Qn::Core::Testing::FixedFormat;

TEST(StringFormat, SettingsRebuildThePatternAtOnce) {
  FixedFormat format(2, u"元");
  EXPECT_EQ(format.GetPattern(), u"%.2f元");
  format.SetUseSuffix(false);
  EXPECT_EQ(format.GetPattern(), u"%.2f");
  format.SetPrecision(4);
  EXPECT_EQ(format.GetPattern(), u"%.4f");
  EXPECT_EQ(format.GetPrecision(), 4);
  EXPECT_EQ(format.GetSuffix(), u"元");

  format.Reset();
  EXPECT_EQ(format.GetPattern(), u"%.0f");
  EXPECT_EQ(format.GetSuffix(), u"");
}

TEST(StringFormat, GetTextAlwaysReformats) {
  // The suffix becomes part of the printf pattern, so %% prints one percent sign.
  FixedFormat format(1, u"%%");
  format.value = 12.34;
  EXPECT_EQ(format.GetText(), u"12.3%");
  format.value = 0;
  EXPECT_EQ(format.GetText(), u"-");
}
