/*
 * Checks that repeated calls for the calculation windows' font return one shared CFont, 12 pixels
 * high by character height, normal weight, in 宋体.
 */
#include "parampanel/common/CalcGDI.h"

#include <gtest/gtest.h>

namespace {

TEST(CalcGDITest, OneFontOfTheCalculationWindows) {
  CFont* font = CalcGDI::Font();
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(CalcGDI::Font(), font);
  LOGFONT described{};
  ASSERT_NE(font->GetLogFont(&described), 0);
  EXPECT_EQ(described.lfHeight, -12);
  EXPECT_EQ(described.lfWeight, FW_NORMAL);
  EXPECT_EQ(CString(described.lfFaceName), CString(u"宋体"));
}

}  // namespace
