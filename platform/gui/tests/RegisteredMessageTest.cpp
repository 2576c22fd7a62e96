// Messages registered by name: one number per name in any letter case, in
// the registered range, and none for an empty name.
#include <gtest/gtest.h>

#include "platform/gui/RegisteredMessage.h"

namespace {

TEST(RegisteredMessageTest, OneNumberPerNameInTheRegisteredRange) {
  const UINT first = RegisterWindowMessage(u"QnDragListMessage");
  const UINT again = RegisterWindowMessage(u"qndraglistmessage");
  const UINT other = RegisterWindowMessage(u"QnOtherMessage");
  EXPECT_EQ(first, again);
  EXPECT_NE(first, other);
  for (UINT number : {first, other}) {
    EXPECT_GE(number, 0xC000u);
    EXPECT_LE(number, 0xFFFFu);
  }
  EXPECT_EQ(RegisterWindowMessage(u""), 0u);
  EXPECT_EQ(RegisterWindowMessage(nullptr), 0u);
}

}  // namespace
