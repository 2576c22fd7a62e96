#include "platform/base/ErrorText.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace {

TEST(ErrorTextTest, GivesTheSystemTextOfAnErrnoCode) {
  EXPECT_EQ(GetSystemErrorText(ENOENT), u"No such file or directory");
  EXPECT_EQ(GetSystemErrorText(EACCES), u"Permission denied");
}

TEST(ErrorTextTest, UnknownCodesHaveNoText) {
  EXPECT_EQ(GetSystemErrorText(99999), u"");
  EXPECT_EQ(GetSystemErrorText(0xFFFFFFFF), u"");
}

}  // namespace
