#include "platform/base/PrivateProfile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/base/ProfileCache.h"
#include "platform/base/tests/TempFolder.h"
#include "platform/base/tests/Utf16File.h"

namespace {

std::string AsciiFile(std::u16string_view text, bool utf16) {
  return utf16 ? Utf16File(text) : std::string(text.begin(), text.end());
}

std::u16string Get(LPCWSTR section, LPCWSTR key, const CString& path, LPCWSTR defaultValue = u"-",
                   DWORD size = 256) {
  std::u16string buffer(size, u'#');
  const DWORD length = GetPrivateProfileString(section, key, defaultValue, buffer.data(), size, path);
  EXPECT_EQ(buffer[length], u'\0');
  return buffer.substr(0, length);
}

// "\xBD\xDA" is 节 and "\xD6\xB5" is 值 in CP936.
const std::string kAnsiFile = "; c\r\n[\xBD\xDA]\r\n  Key = \xD6\xB5  \r\nquoted=\"a b\"\r\n[Other]\nKey=2";
const std::string kUtf16File = Utf16File(u"; c\r\n[节]\r\n  Key = 值  \r\nquoted=\"a b\"\r\n[Other]\nKey=2");

TEST(PrivateProfileTest, ReadsBothEncodingsMatchingNamesIgnoringCase) {
  struct Case {
    LPCWSTR section;
    LPCWSTR key;
    std::u16string expected;
  };
  const Case cases[] = {
      {u"节", u"Key", u"值"},      {u"节", u"KEY", u"值"}, {u" 节 ", u"key ", u"值"}, {u"OTHER", u"key", u"2"},
      {u"节", u"quoted", u"a b"}, {u"节", u"none", u"-"}, {u"none", u"Key", u"-"},  {u"节", u"; c", u"-"},
  };
  for (const std::string& file : {kAnsiFile, kUtf16File}) {
    const TempFolder temp;
    temp.WriteFile("a.ini", file);
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "utf16 " << (file == kUtf16File) << ", key " << ToUtf8(c.key));
      EXPECT_EQ(Get(c.section, c.key, temp.Windows(u"a.ini")), c.expected);
    }
  }
}

TEST(PrivateProfileTest, MissingFileGivesTheDefaultAndAValueIsCutToTheBuffer) {
  const TempFolder temp;
  EXPECT_EQ(Get(u"S", u"k", temp.Windows(u"none.ini"), u"dflt"), u"dflt");
  EXPECT_EQ(Get(u"S", u"k", temp.Windows(u"none.ini"), nullptr), u"");

  temp.WriteFile("a.ini", "[S]\r\nk=" + std::string(1500, 'x') + "\r\n");
  EXPECT_EQ(Get(u"S", u"k", temp.Windows(u"a.ini"), u"", 1024), std::u16string(1023, u'x'));
  EXPECT_EQ(Get(u"S", u"k", temp.Windows(u"a.ini"), u"", 1), u"");
  EXPECT_EQ(Get(u"S", u"none", temp.Windows(u"a.ini"), u"default", 4), u"def");
}

TEST(PrivateProfileTest, ListsSectionAndKeyNamesCutToTheBuffer) {
  const TempFolder temp;
  temp.WriteFile("a.ini", kUtf16File);
  struct Case {
    LPCWSTR section;
    DWORD size;
    std::u16string written;  // the buffer's units up to the list's last zero
    DWORD length;
  };
  const Case cases[] = {
      {nullptr, 64, std::u16string(u"节\0Other\0\0", 9), 8},
      {nullptr, 6, std::u16string(u"节\0Ot\0\0", 6), 4},
      {u"节", 64, std::u16string(u"Key\0quoted\0\0", 12), 11},
      {u"other", 64, std::u16string(u"Key\0\0", 5), 4},
      {u"none", 64, std::u16string(u"\0", 1), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "size " << c.size << ", section " << (c.section ? ToUtf8(c.section) : "null"));
    std::u16string buffer(c.size, u'#');
    EXPECT_EQ(GetPrivateProfileString(c.section, nullptr, u"x", buffer.data(), c.size, temp.Windows(u"a.ini")),
              c.length);
    EXPECT_EQ(buffer.substr(0, c.written.size()), c.written);
  }
  std::u16string names(64, u'#');
  EXPECT_EQ(GetPrivateProfileSectionNames(names.data(), 64, temp.Windows(u"a.ini")), 8u);
}

TEST(PrivateProfileTest, WritesChangeOnlyTheLinesTheyConcern) {
  const std::u16string base = u"; top\r\n[A]\r\nx = 1\r\n\r\n; note\r\n[B]\r\ny=2";
  struct Case {
    LPCWSTR section;
    LPCWSTR key;
    LPCWSTR value;
    std::u16string after;
  };
  const Case cases[] = {
      {u"A", u"X", u"9", u"; top\r\n[A]\r\nx=9\r\n\r\n; note\r\n[B]\r\ny=2"},
      {u"a", u"z", u"3", u"; top\r\n[A]\r\nx = 1\r\nz=3\r\n\r\n; note\r\n[B]\r\ny=2"},
      {u"B", u"z", u"3", u"; top\r\n[A]\r\nx = 1\r\n\r\n; note\r\n[B]\r\ny=2\r\nz=3\r\n"},
      {u"C", u"k", u"", base + u"\r\n[C]\r\nk=\r\n"},
      {u"A", u"x", nullptr, u"; top\r\n[A]\r\n\r\n; note\r\n[B]\r\ny=2"},
      {u"a", nullptr, nullptr, u"; top\r\n[B]\r\ny=2"},
      {u"A", u"none", nullptr, base},
      {u"none", nullptr, nullptr, base},
  };
  for (bool utf16 : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "utf16 " << utf16 << ", expected " << ToUtf8(c.after));
      const TempFolder temp;
      temp.WriteFile("a.ini", AsciiFile(base, utf16));
      EXPECT_TRUE(WritePrivateProfileString(c.section, c.key, c.value, temp.Windows(u"a.ini")));
      EXPECT_EQ(temp.ReadFile("a.ini"), AsciiFile(c.after, utf16));
    }
  }
}

TEST(PrivateProfileTest, NewFilesAreUtf16AndOldFilesKeepTheirEncoding) {
  const TempFolder temp;
  EXPECT_TRUE(WritePrivateProfileString(u"节", u"k", u"值", temp.Windows(u"new.ini")));
  EXPECT_EQ(temp.ReadFile("new.ini"), Utf16File(u"[节]\r\nk=值\r\n"));

  temp.WriteFile("ansi.ini", kAnsiFile);
  EXPECT_TRUE(WritePrivateProfileString(u"节", u"Key", u"新", temp.Windows(u"ansi.ini")));
  EXPECT_EQ(temp.ReadFile("ansi.ini"), "; c\r\n[\xBD\xDA]\r\nKey=\xD0\xC2\r\nquoted=\"a b\"\r\n[Other]\nKey=2");

  // The program's settings writer leaves a zero unit after each part it writes.
  temp.WriteFile("zero.ini", Utf16File(std::u16string(u";h\r\n\0[G]\r\nv=1\r\n\0", 17)));
  EXPECT_EQ(Get(u"G", u"v", temp.Windows(u"zero.ini")), u"1");
  EXPECT_TRUE(WritePrivateProfileString(u"G", u"w", u"2", temp.Windows(u"zero.ini")));
  EXPECT_EQ(temp.ReadFile("zero.ini"), Utf16File(std::u16string(u";h\r\n\0[G]\r\nv=1\r\nw=2\r\n\0", 22)));
}

TEST(PrivateProfileTest, WritesKeepTheBytesOfUntouchedLinesOf8BitFiles) {
  // Writing an 8-bit file decoded it whole and encoded it again, so bytes
  // CP936 cannot decode (a stray lead byte, FF, a four-byte GB18030 form, the
  // user-defined area AA A1 and FE FE) came back as '?' on lines the write
  // did not touch.
  const std::string odd = "\x81\x30\x81\x30 \xAA\xA1 \xFE\xFE \xFF \x81";
  struct Case {
    std::string before;
    LPCWSTR section;
    LPCWSTR key;
    LPCWSTR value;
    std::string after;
  };
  const Case cases[] = {
      {"\xFF", u"S", u"k", u"v", "\xFF\r\n[S]\r\nk=v\r\n"},
      {"[A]\r\nx=" + odd + "\r\n;" + odd + "\n[B]\r\ny=1\r\n", u"B", u"y", u"2",
       "[A]\r\nx=" + odd + "\r\n;" + odd + "\n[B]\r\ny=2\r\n"},
      {"[" + odd + "]\r\nx=" + odd, u"A", u"k", u"\u503C", "[" + odd + "]\r\nx=" + odd + "\r\n[A]\r\nk=\xD6\xB5\r\n"},
      {"[A]\rx=" + odd + "\r[B]", u"A", u"y", u"1", "[A]\rx=" + odd + "\ry=1\r\n[B]"},
      {"[A]\r\nx=1\r\n;" + odd + "\r\n", u"A", u"x", nullptr, "[A]\r\n;" + odd + "\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "section " << ToUtf8(c.section) << ", file " << testing::PrintToString(c.before));
    const TempFolder temp;
    temp.WriteFile("a.ini", c.before);
    EXPECT_TRUE(WritePrivateProfileString(c.section, c.key, c.value, temp.Windows(u"a.ini")));
    EXPECT_EQ(temp.ReadFile("a.ini"), c.after);
  }
}

TEST(PrivateProfileTest, FailedWritesReportFalseAndReplacedFilesKeepTheirMode) {
  const TempFolder temp;
  EXPECT_FALSE(WritePrivateProfileString(u"S", u"k", u"v", temp.Windows(u"missing\\a.ini")));
  EXPECT_FALSE(WritePrivateProfileString(nullptr, u"k", u"v", temp.Windows(u"a.ini")));

  temp.WriteFile("a.ini", "[S]\r\n");
  ASSERT_EQ(chmod(temp.Linux("a.ini").c_str(), 0640), 0);
  EXPECT_TRUE(WritePrivateProfileString(u"S", u"k", u"v", temp.Windows(u"a.ini")));
  struct stat st;
  ASSERT_EQ(stat(temp.Linux("a.ini").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST(PrivateProfileTest, WritersOnSeveralThreadsLoseNothing) {
  const TempFolder temp;
  const CString path = temp.Windows(u"a.ini");
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t)
    threads.emplace_back([&path, t] {
      for (int k = 0; k < 20; ++k)
        WritePrivateProfileString(u"S", FormatString(u"k%d_%d", t, k), FormatString(u"%d", k), path);
    });
  for (std::thread& thread : threads)
    thread.join();
  for (int t = 0; t < 8; ++t)
    for (int k = 0; k < 20; ++k)
      EXPECT_EQ(Get(u"S", FormatString(u"k%d_%d", t, k), path), FormatString(u"%d", k).Str());
}

// Another process's writes, made here without the profile functions: one
// rewrites the file in place, the other renames a new file over it.
void WriteInPlace(const TempFolder& temp, const std::string& name, const std::string& content) {
  temp.WriteFile(name, content);
}
void WriteByRename(const TempFolder& temp, const std::string& name, const std::string& content) {
  temp.WriteFile(name + ".new", content);
  std::filesystem::rename(temp.Linux(name + ".new"), temp.Linux(name));
}
using ForeignWrite = void (*)(const TempFolder&, const std::string&, const std::string&);
const std::pair<const char*, ForeignWrite> kForeignWrites[] = {{"in place", WriteInPlace},
                                                               {"by rename", WriteByRename}};

TEST(PrivateProfileTest, ReadsSeeWritesOfOtherProcessesAtOnce) {
  // The writes keep the size and come within one timestamp tick, so the
  // file's status may not change: reads must still see them.
  for (const auto& [how, write] : kForeignWrites) {
    SCOPED_TRACE(how);
    const TempFolder temp;
    for (const char* value : {"1", "2", "3"}) {
      write(temp, "a.ini", std::string("[S]\r\nk=") + value + "\r\n");
      EXPECT_EQ(Get(u"S", u"k", temp.Windows(u"a.ini")), FromUtf8(value).Str());
      EXPECT_EQ(GetPrivateProfileInt(u"S", u"k", 0, temp.Windows(u"a.ini")), UINT(*value - '0'));
    }
    std::filesystem::remove(temp.Linux("a.ini"));
    EXPECT_EQ(Get(u"S", u"k", temp.Windows(u"a.ini")), u"-");
  }
}

TEST(PrivateProfileTest, ReadsSeeWritesOfOtherProcessesToFilesReadBefore) {
  // A file changed more than a timestamp tick ago is trusted while its
  // status stays the same; a write of the same size must change it.
  const TempFolder temp;
  for (const auto& [how, write] : kForeignWrites)
    temp.WriteFile(how, "[S]\r\nk=1\r\n");
  std::this_thread::sleep_for(std::chrono::nanoseconds(ProfileCache::kTimestampTickNs) + std::chrono::milliseconds(100));
  for (const auto& [how, write] : kForeignWrites) {
    SCOPED_TRACE(how);
    const CString path = temp.Windows(FromUtf8(how).Str());
    EXPECT_EQ(Get(u"S", u"k", path), u"1");
    EXPECT_EQ(Get(u"S", u"k", path), u"1");
    write(temp, how, "[S]\r\nk=2\r\n");
    EXPECT_EQ(Get(u"S", u"k", path), u"2");
  }
}

TEST(PrivateProfileTest, ReadersOnSeveralThreadsNeverGoBackToAnOlderValue) {
  const TempFolder temp;
  const CString path = temp.Windows(u"a.ini");
  WritePrivateProfileString(u"S", u"k", u"0", path);
  std::atomic<bool> done = false;
  std::vector<std::thread> readers;
  for (int t = 0; t < 4; ++t)
    readers.emplace_back([&] {
      UINT last = 0;
      while (!done) {
        const UINT value = GetPrivateProfileInt(u"S", u"k", -1, path);
        EXPECT_GE(value, last);
        last = value;
      }
    });
  for (int value = 1; value <= 50; ++value)
    WritePrivateProfileString(u"S", u"k", FormatString(u"%d", value), path);
  done = true;
  for (std::thread& reader : readers)
    reader.join();
  EXPECT_EQ(GetPrivateProfileInt(u"S", u"k", -1, path), 50u);
}

TEST(PrivateProfileTest, IntegersAreTheLeadingDecimalNumber) {
  const TempFolder temp;
  temp.WriteFile("a.ini", "[S]\r\na=42\r\nb= -7 \r\nc=12ab\r\nd=abc\r\ne=0x10\r\n");
  const std::pair<LPCWSTR, UINT> cases[] = {
      {u"a", 42u}, {u"b", static_cast<UINT>(-7)}, {u"c", 12u}, {u"d", 0u}, {u"e", 0u}, {u"none", 5u}};
  for (const auto& [key, expected] : cases)
    EXPECT_EQ(GetPrivateProfileInt(u"S", key, 5, temp.Windows(u"a.ini")), expected) << ToUtf8(key);
}

}  // namespace
