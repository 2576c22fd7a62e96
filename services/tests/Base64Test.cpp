/*
 * Runs one table of bytes and their Base64 texts through encoding and decoding, and checks that
 * malformed texts decode to no value.
 */
#include "services/Base64.h"

#include <gtest/gtest.h>

namespace {

using Qn::Services::Base64Decode;
using Qn::Services::Base64Encode;

TEST(Base64Test, EncodesAndDecodesTheStandardVectors) {
  // The explicit length 2 keeps the zero byte, which would otherwise end the text.
  const std::pair<std::string, std::string> cases[] = {
      {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foobar", "Zm9vYmFy"}, {std::string("\0\xFF", 2), "AP8="},
  };
  for (const auto& [bytes, text] : cases) {
    EXPECT_EQ(Base64Encode(bytes), text);
    EXPECT_EQ(Base64Decode(text), bytes);
  }
}

TEST(Base64Test, RefusesWhatIsNotBase64) {
  // In order: an incomplete group, too much padding, data after padding within a group and after a
  // padded group, and a character outside the alphabet.
  for (const char* text : {"Zg=", "Z===", "Zm=v", "Zg==Zg==", "Zm9*"})
    EXPECT_FALSE(Base64Decode(text)) << text;
}

}  // namespace
