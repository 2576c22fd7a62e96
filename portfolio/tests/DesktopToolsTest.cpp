// The command lines of the tools group's desktop programs: the built-in
// ones, and "config.ini" [Portfolio] replacing them word by word.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "driver/tests/EngineHome.h"
#include "portfolio/windows/frame/DesktopTools.h"

namespace {

using Qn::AM::UI::DesktopToolCommand;

std::vector<CString> Words(std::initializer_list<const char16_t*> words) { return {words.begin(), words.end()}; }

TEST(DesktopToolsTest, EachToolItemHasACommandLineTheSettingsCanReplace) {
  // A settings file left in the shared engine home would replace the built-in commands, so it goes
  // before the first three expectations.
  std::filesystem::remove(EngineHome().Linux("config.ini"));
  EXPECT_EQ(DesktopToolCommand(3013), Words({u"gnome-calculator"}));
  EXPECT_EQ(DesktopToolCommand(3014), Words({u"libreoffice", u"--calc"}));
  EXPECT_EQ(DesktopToolCommand(3015), Words({u"libreoffice", u"--writer"}));
  EXPECT_TRUE(DesktopToolCommand(3012).empty()) << "not a tool";

  // The three settings are three cases: runs of spaces around and between words yield no empty
  // words, a present but blank setting gives an empty list instead of the built-in command, and a
  // semicolon stays part of its word.
  EngineHome().WriteFile("config.ini",
                         "[Portfolio]\r\nCalculator=  kcalc   --mode  science \r\nSpreadsheet=\r\nWordProcessor=x;rm y\r\n");
  EXPECT_EQ(DesktopToolCommand(3013), Words({u"kcalc", u"--mode", u"science"}));
  EXPECT_TRUE(DesktopToolCommand(3014).empty()) << "a blank setting starts nothing";
  EXPECT_EQ(DesktopToolCommand(3015), Words({u"x;rm", u"y"})) << "words, never a shell line";
  // Later tests using this home must find the built-in commands again.
  std::filesystem::remove(EngineHome().Linux("config.ini"));
}

}  // namespace
