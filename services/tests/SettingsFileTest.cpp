// The stand-in's reading of the terminal's UTF-16 settings file, and the
// --settings option that takes the authentication secret from it.
#include "services/SettingsFile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "services/ProgramOptions.h"

namespace {

namespace fs = std::filesystem;
using Qn::Services::ReadUnicodeIniValue;

class SettingsFileTest : public ::testing::Test {
 protected:
  // The process id in the name keeps test processes that run at the same time from sharing a file.
  void SetUp() override { file = fs::temp_directory_path() / ("settings-" + std::to_string(::getpid()) + ".ini"); }
  void TearDown() override { fs::remove(file); }
  // Writes the text as UTF-16LE, with the byte-order mark unless told.
  void Write(const std::u16string& text, bool mark = true) {
    std::ofstream out(file, std::ios::binary);
    if (mark)
      out << "\xFF\xFE";
    // The low byte goes first: U+503C is written as 3C 50.
    for (const char16_t unit : text)
      out << static_cast<char>(unit & 0xFF) << static_cast<char>(unit >> 8);
  }

  fs::path file;
};

TEST_F(SettingsFileTest, FindsTheKeyOfItsSectionInAnyCase) {
  // General holds the key before the section asked for and Network after it; only the middle one
  // may be found. The spaces around the section name, the key and the value are dropped, and
  // U+503C comes back as the UTF-8 bytes E5 80 BC.
  Write(u";注释\r\n[General]\r\nSignKey=wrong\r\n[ authentication ]\r\n signkey = k3y值 \r\n[Network]\r\nSignKey=late\r\n");
  EXPECT_EQ(ReadUnicodeIniValue(file, "Authentication", "SignKey"), "k3y\xE5\x80\xBC");
  EXPECT_EQ(ReadUnicodeIniValue(file, "Authentication", "Other"), std::nullopt);
  EXPECT_EQ(ReadUnicodeIniValue(file, "Missing", "SignKey"), std::nullopt);
}

TEST_F(SettingsFileTest, AFileWithoutTheMarkOrMissingGivesNothing) {
  // The section and key are right, so only the absent mark can be the reason for finding nothing.
  Write(u"[Authentication]\r\nSignKey=x\r\n", false);
  EXPECT_EQ(ReadUnicodeIniValue(file, "Authentication", "SignKey"), std::nullopt);
  EXPECT_EQ(ReadUnicodeIniValue(file.string() + ".none", "Authentication", "SignKey"), std::nullopt);
}

TEST_F(SettingsFileTest, TheSettingsOptionTakesTheSecretOrRefuses) {
  Qn::Services::ProgramOptions options;
  std::string error;
  Write(u"[Authentication]\r\nSignKey=s3cret\r\n");
  ASSERT_TRUE(Qn::Services::ParseCommandLine({"--settings", file.string()}, options, error)) << error;
  EXPECT_EQ(options.authSecret, "s3cret");
  // This replaces the file's earlier text. A key that is there but empty counts as no secret, and
  // the command line is refused.
  Write(u"[Authentication]\r\nSignKey=\r\n");
  EXPECT_FALSE(Qn::Services::ParseCommandLine({"--settings", file.string()}, options, error));
}

// Keys the terminal's calculation library keeps in its own config.ini must
// survive the stand-in's setting of the service addresses.
TEST(SettingsIniWriteTest, SetsTheKeyAndKeepsEveryOtherLine) {
  struct Case {
    const char* name;
    std::u16string before;
    bool mark;
    std::u16string after;
  };
  // The mark column speaks of the text before; the result is expected with a mark in all cases. A
  // key line that is found is rewritten whole, in the spelling asked for, while its section's head
  // stays as it was. A new key goes right after the head, a new section to the end, and bare LF
  // line ends or a missing last one become CRLF.
  const Case cases[] = {
      {"no file", u"", false, u"[Svr]\r\nAddress=a\r\n"},
      {"no mark", u"[Svr]\r\nAddress=old\r\n", false, u"[Svr]\r\nAddress=a\r\n"},
      {"replaced in any case", u"[ svr ]\r\n address = old\r\nOther=1\r\n", true, u"[ svr ]\r\nAddress=a\r\nOther=1\r\n"},
      {"added after its head", u"[Svr]\r\nX=1\r\n[Tip]\r\nReport=1\r\n", true,
       u"[Svr]\r\nAddress=a\r\nX=1\r\n[Tip]\r\nReport=1\r\n"},
      {"another section's key stays", u"[Tip]\r\nAddress=t", true, u"[Tip]\r\nAddress=t\r\n[Svr]\r\nAddress=a\r\n"},
      {"only the first is set", u"[Svr]\nAddress=1\n[Svr]\nAddress=2\n", true,
       u"[Svr]\r\nAddress=a\r\n[Svr]\r\nAddress=2\r\n"},
      {"other text kept", u";注释\n[提示]\n名=值\n", true, u";注释\r\n[提示]\r\n名=值\r\n[Svr]\r\nAddress=a\r\n"},
  };
  const auto bytes = [](const std::u16string& text, bool mark) {
    std::string out = mark ? "\xFF\xFE" : "";
    for (const char16_t unit : text) {
      out += static_cast<char>(unit & 0xFF);
      out += static_cast<char>(unit >> 8);
    }
    return out;
  };
  for (const Case& c : cases) {
    const std::string after = Qn::Services::WithUnicodeIniValues(bytes(c.before, c.mark), {{"Svr", "Address", "a"}});
    EXPECT_EQ(after, bytes(c.after, true)) << c.name;
    // Reading the value back ties writer and reader together: with two Svr sections both must pick
    // the first, so the answer is a and not 2.
    EXPECT_EQ(Qn::Services::UnicodeIniValue(after, "Svr", "Address"), "a") << c.name;
  }
}

}  // namespace
