#include "driver/io/CLog.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "driver/io/CLogRecorder.h"
#include "driver/tests/LogMessages.h"
#include "driver/tests/Utf16Bytes.h"
#include "platform/base/SimulatedClock.h"
#include "platform/base/TextConvert.h"
#include "platform/base/tests/TempFolder.h"

namespace {

using Qn::Drive::IO::CLog;
using Qn::Log::CLogRecorder;

const std::string kByteOrderMark = "\xFF\xFE";
const SYSTEMTIME kMorning{2015, 3, 1, 2, 9, 5, 7, 0};

// One entry as the file holds it.
std::string EntryBytes(const std::u16string& stamp, const std::u16string& message) {
  return Utf16Bytes(stamp + u" " + message + u"\r\n");
}

class LogTest : public testing::Test {
 protected:
  void SetUp() override { CLog::Init(-1, temp.Windows(u"logs\\app.log")); }
  void TearDown() override {
    FlushLog();
    CLog::Init(-1, u"");  // nothing more goes into the removed folder
  }
  std::string LogFile() const { return temp.ReadFile("logs/app.log"); }

  const TempFolder temp;
  SimulatedClock clock{kMorning};
};

TEST_F(LogTest, EntriesCarryTheLocalTimeAfterTheByteOrderMark) {
  CLog::Write(u"fail to send req.");
  clock.Advance(61'000);
  CLog::Write(u"(No.%d), fail to get: %s.(%u)", 7, u"http://host/a", 404u);
  FlushLog();
  EXPECT_EQ(LogFile(), kByteOrderMark + EntryBytes(u"2015-03-02 09:05:07", u"fail to send req.") +
                           EntryBytes(u"2015-03-02 09:06:08", u"(No.7), fail to get: http://host/a.(404)"));
}

TEST_F(LogTest, TheRecorderWritesItsTextLiterally) {
  CLogRecorder::GetInstance()->WriteToLog(u"100%s done", 1);
  CLogRecorder::ReportMsg(u"%d%%");
  FlushLog();
  EXPECT_EQ(LogFile(), kByteOrderMark + EntryBytes(u"2015-03-02 09:05:07", u"100%s done") +
                           EntryBytes(u"2015-03-02 09:05:07", u"%d%%"));
}

TEST_F(LogTest, AMessageLongerThan2045CharactersIsDropped) {
  const std::u16string longest(2045, u'x');
  CLog::Write(u"%s", std::u16string(2046, u'y'));
  CLog::Write(u"%s", longest);
  FlushLog();
  EXPECT_EQ(LogFile(), kByteOrderMark + EntryBytes(u"2015-03-02 09:05:07", longest));
}

TEST_F(LogTest, LinesKeepTheirOrderAcrossWriterPasses) {
  std::string expected = kByteOrderMark;
  for (int i = 0; i < 200; ++i) {
    CLog::Write(u"line %d", i);
    expected += EntryBytes(u"2015-03-02 09:05:07", u"line " + FormatString(u"%d", i).Str());
  }
  FlushLog();
  EXPECT_EQ(LogFile(), expected);
}

TEST_F(LogTest, TheFileStartsAfreshWhenMissingEmptyOrAboveTwoMegabytes) {
  struct Case {
    const char* before;  // nullptr: no file
    size_t size;
    bool restarted;
  };
  const Case cases[] = {
      {nullptr, 0, true},
      {"", 0, true},
      {"x", 2'097'152, false},
      {"x", 2'097'153, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.before ? "" : "no file, ") << c.size);
    std::filesystem::remove(temp.Linux("logs/app.log"));
    std::string before;
    if (c.before) {
      before = std::string(c.size, 'x');
      temp.WriteFile("logs/app.log", before);
    }
    CLog::Write(u"next");
    FlushLog();
    const std::string entry = EntryBytes(u"2015-03-02 09:05:07", u"next");
    const std::string after = LogFile();
    if (c.restarted)
      EXPECT_EQ(after, kByteOrderMark + entry);
    else
      EXPECT_TRUE(after.size() == before.size() + entry.size() && after.starts_with(before) && after.ends_with(entry));
  }
}

// The log stays closed after UnInit until the next Init, which once found
// it closed for good: an engine started again logged nothing. The test
// closes the process-wide log in a child process, which finds the parent's
// file through the environment.
TEST(LogShutdownTest, UnInitEndsTheFileUntilTheNextInit) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  constexpr const char* kPathVariable = "QN_TEST_LOG_EXIT_PATH";
  std::optional<TempFolder> temp;
  if (!std::getenv(kPathVariable)) {
    temp.emplace();
    setenv(kPathVariable, temp->Linux("app.log").c_str(), 1);
  }
  const CString path = FromUtf8(std::getenv(kPathVariable));
  const SimulatedClock clock(kMorning);
  EXPECT_EXIT(
      {
        CLog::Init(-1, path);
        CLog::Write(u"last words");
        FlushLog();
        CLog::UnInit();
        CLog::Write(u"too late");
        FlushLog();
        CLog::Init(-1, nullptr);
        CLog::Write(u"opened again");
        FlushLog();
        std::exit(0);
      },
      testing::ExitedWithCode(0), "");
  unsetenv(kPathVariable);
  EXPECT_EQ(temp->ReadFile("app.log"), kByteOrderMark + EntryBytes(u"2015-03-02 09:05:07", u"last words") +
                                           Utf16Bytes(u"log exit.\r\n") +
                                           EntryBytes(u"2015-03-02 09:05:07", u"opened again"));
}

TEST(LogPathTest, TheLogBearsTheProgramsName) {
  struct Case {
    const char16_t* program;
    const char16_t* log;
  };
  const Case cases[] = {
      {u"C:\\prog\\app.exe", u"C:\\prog\\app.log"},
      {u"/opt/vantor/Vantor", u"/opt/vantor/Vantor.log"},
      {u"/home/u/.local/bin/vantor", u"/home/u/.local/bin/vantor.log"},
      {u"/srv/.hidden", u"/srv/.hidden.log"},
      {u"", u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(c.program));
    EXPECT_EQ(Qn::Drive::IO::LogPathFor(c.program), c.log);
  }
}

}  // namespace
