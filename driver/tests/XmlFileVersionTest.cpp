#include "driver/engine/XmlFileVersion.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/base/tests/TempFolder.h"

namespace {

using Qn::Drive::Engine::ReadXmlFileVersion;
using Qn::Drive::Engine::XmlVersionOfText;

TEST(XmlFileVersionTest, TheFirstLineWithACommentOpeningHoldsTheVersion) {
  const std::string longLine(600, 'a');
  struct Case {
    const char* name;
    std::string text;
    int32_t version;
  } cases[] = {
      {"blanks around the number", "<?xml version=\"1.0\"?>\r\n<!--  12  -->\r\n<a/>", 12},
      {"text after the digits", "<!--7 of the menu-->", 7},
      {"a sign", "<!-- -3 -->", -3},
      {"no digits", "<!-- v -->", 0},
      {"too large saturates", "<!-- 99999999999 -->", 2147483647},
      // The first line with "<!--" decides, even when a later line is complete.
      {"no closing on the first such line", "<!-- 5\n<!-- 6 -->\n", -1},
      {"closing before the opening", "--> <!-- 5\n", -1},
      {"no comment at all", "<a>1</a>\n", -1},
      {"empty", "", -1},
      // Lines are read in pieces of 511 characters.
      {"comment split by the line buffer", std::string(509, 'a') + "<!-- 4 -->\n", -1},
      {"comment in a later piece of a long line", longLine + "<!-- 4 -->\n", 4},
      // A zero byte ends the text the search sees.
      {"zero byte before the comment", std::string("x\0<!-- 4 -->\n<!-- 5 -->", 23), 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(XmlVersionOfText(c.text), c.version);
  }
}

TEST(XmlFileVersionTest, AFileIsReadForItsVersionAndAMissingOneHasNone) {
  TempFolder temp;
  temp.WriteFile("12/345.xml", "<?xml version=\"1.0\" encoding=\"gb2312\"?>\r\n<!-- 88 -->\r\n<root/>\r\n");
  EXPECT_EQ(ReadXmlFileVersion(temp.Windows(u"12\\345.xml")), 88);
  EXPECT_EQ(ReadXmlFileVersion(temp.Windows(u"12\\346.xml")), -1);
}

}  // namespace
