// The program's own files: the single-instance lock (held while its owner
// lives, free after a crash), "LOG.TXT" with its levels and its 30 days, and
// the default "AllUsers.INI" as both the program and the stand-in read it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include "app/common/SingleInstance.h"
#include "app/common/INI4AllUsers.h"
#include "app/common/Logger.h"
#include "driver/tests/EngineHome.h"
#include "platform/base/Clock.h"
#include "platform/base/PrivateProfile.h"
#include "platform/base/ProgramFolder.h"
#include "platform/base/TextConvert.h"
#include "services/SettingsFile.h"

namespace {

using Qn::App::SingleInstance;

TEST(SingleInstanceTest, ASecondInstanceIsRefusedUntilTheFirstEnds) {
  EngineHome();
  // Held by pointer so that the test can end this owner at a chosen point, with the reset below,
  // while the function goes on.
  auto first = std::make_unique<SingleInstance>(GetProgramFolder());
  ASSERT_TRUE(first->IsFirst());
  // The refused object is a temporary that is gone at the end of this statement, so it can't
  // affect the checks after it.
  EXPECT_FALSE(SingleInstance(GetProgramFolder()).IsFirst());
  EXPECT_TRUE(SingleInstance(GetProgramFolder() + u"other\\").IsFirst()) << "another program folder";
  first.reset();
  EXPECT_TRUE(SingleInstance(GetProgramFolder()).IsFirst());
}

// The lock files of ended programs piled up in the user's folder.
TEST(SingleInstanceTest, AnOwnerThatEndsRemovesItsLockFile) {
  EngineHome();
  std::string path;
  {
    SingleInstance first(GetProgramFolder());
    ASSERT_TRUE(first.IsFirst());
    path = first.LockPath();
    // The destructor of this refused temporary runs before the next line, so the check there also
    // covers what a refused start does when it ends.
    EXPECT_FALSE(SingleInstance(GetProgramFolder()).IsFirst());
    EXPECT_TRUE(std::filesystem::exists(path)) << "a refused second start leaves the owner's file";
  }
  EXPECT_FALSE(std::filesystem::exists(path));
  // With the file removed, the next start has to create it anew and still come out as the first.
  SingleInstance next(GetProgramFolder());
  EXPECT_TRUE(next.IsFirst());
}

// A child process takes the lock and is killed with SIGKILL, which runs no destructor. Whatever
// frees the lock must therefore be the system's own clean-up of the process, not code of
// SingleInstance.
TEST(SingleInstanceTest, ACrashedOwnerLeavesNoStaleLock) {
  EngineHome();
  // Carries one byte from the child to the parent: '1' once the child holds the lock, '0' if it
  // was refused.
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Built after the fork, so the child process takes the lock itself and the parent owns no part
    // of it.
    SingleInstance held(GetProgramFolder());
    const char flag = held.IsFirst() ? '1' : '0';
    (void)!::write(ready[1], &flag, 1);
    ::pause();
    ::_exit(0);
  }
  char flag = 0;
  // Blocks until the child has tried for the lock. Without this wait the parent's own attempt
  // below could come first and succeed.
  ASSERT_EQ(::read(ready[0], &flag, 1), 1);
  EXPECT_EQ(flag, '1');
  EXPECT_FALSE(SingleInstance(GetProgramFolder()).IsFirst());
  ::kill(child, SIGKILL);
  // SIGKILL takes effect asynchronously. Once waitpid returns, the child has ended and its
  // descriptors are closed, so the last check can't run while the lock is still held.
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(SingleInstance(GetProgramFolder()).IsFirst());
  ::close(ready[0]);
  ::close(ready[1]);
}

TEST(LoggerTest, EntriesGoUnderTheDayWithTimeAndLevel) {
  EngineHome();
  const CString path = GetProgramFolder() + u"LOG.TXT";
  // 31 old days: the log keeps the 30 newest when it starts.
  for (int day = 1; day <= 31; ++day)
    WritePrivateProfileString(FormatString(u"2020-01-%.2d", day), u"00:00:00:000<信息>", u"old", path);
  // Fetched only after the old days are in the file, because the trimming to 30 days belongs to
  // the log's start.
  Qn::App::Logger* log = Qn::App::Logger::GetInstance();
  log->Info(u"第%d行", 1);
  log->Warning(u"警告行");
  log->Error(u"错误\r\n两行");
  // The names come back one after the other, each closed by a zero, with an empty name at the end
  // of the list.
  std::vector<char16_t> names(4096);
  const DWORD length = GetPrivateProfileSectionNames(names.data(), static_cast<DWORD>(names.size()), path);
  std::vector<CString> days;
  for (DWORD i = 0; i < length && names[i];) {
    days.emplace_back(names.data() + i);
    // Steps over the name and its closing zero: "2020-01-02" has 10 characters, so the next name
    // begins 11 further on.
    i += static_cast<DWORD>(days.back().GetLength()) + 1;
  }
  // Of the days 01 to 31 the oldest is dropped, which leaves 02 to 31, 30 sections; today's makes
  // 31 and is the last in the file.
  ASSERT_EQ(days.size(), 31u) << "30 old days and today";
  EXPECT_EQ(days.front(), u"2020-01-02");
  std::vector<char16_t> keys(4096);
  // A null key name asks for all the key names of the section. Time and level are both part of the
  // key, as in "00:00:00:000<信息>", so the levels are looked for here and not in the values.
  const DWORD keyLength =
      GetPrivateProfileString(days.back(), nullptr, u"", keys.data(), static_cast<DWORD>(keys.size()), path);
  // Built with its length, since the zeros between the keys would otherwise end the text after the
  // first key.
  const CString all(std::u16string_view(keys.data(), keyLength));
  for (const char16_t* level : {u"<信息>", u"<警告>", u"<错误>"})
    EXPECT_NE(all.Find(level), -1);
}

// The values of a section, in file order.
std::vector<CString> SectionValues(const CString& section, const CString& path) {
  std::vector<char16_t> keys(1 << 16);
  const DWORD length = GetPrivateProfileString(section, nullptr, u"", keys.data(), static_cast<DWORD>(keys.size()), path);
  std::vector<CString> values;
  // The keys are a zero-separated list ended by an empty key. A section that is missing or empty
  // gives a length of 0 and so no values.
  for (DWORD i = 0; i < length && keys[i];) {
    const CString key(keys.data() + i);
    std::vector<char16_t> value(4096);
    GetPrivateProfileString(section, key, u"", value.data(), static_cast<DWORD>(value.size()), path);
    values.emplace_back(value.data());
    i += static_cast<DWORD>(key.GetLength()) + 1;
  }
  return values;
}

TEST(LoggerTest, AppendedEntriesStayInTodaysSectionWhateverOtherWritersDid) {
  EngineHome();
  const CString path = GetProgramFolder() + u"LOG.TXT";
  Qn::App::Logger* log = Qn::App::Logger::GetInstance();
  SYSTEMTIME now{};
  GetLocalTime(&now);
  const CString today = FormatString(u"%.4d-%.2d-%.2d", now.wYear, now.wMonth, now.wDay);
  // Keys have millisecond resolution, so a pause of 2 ms gives the next entry a key of its own and
  // keeps it from replacing the one before.
  const auto nextMillisecond = [] { std::this_thread::sleep_for(std::chrono::milliseconds(2)); };
  // Written without a pause, so many of these may share a key and replace each other. Only the
  // last, 行40, is sure to remain, and only that one is looked for below.
  for (int i = 1; i <= 40; ++i)
    log->Info(u"行%d", i);
  nextMillisecond();
  // Another writer adds to today's section, then a later section.
  WritePrivateProfileString(today, u"external", u"别人写的", path);
  // Today's section has grown since the log's last entry, so this one must not overwrite the other
  // writer's line.
  log->Info(u"之后");
  nextMillisecond();
  // Today's section is no longer the last one. An entry simply added at the end of the file would
  // now land under 2099-01-01, which the check of that section's values would show.
  WritePrivateProfileString(u"2099-01-01", u"k", u"以后的日子", path);
  log->Info(u"最后");
  // Entries of one millisecond share a key: the later one replaces the
  // earlier, so no key is there twice, and each last one is kept.
  const std::vector<CString> values = SectionValues(today, path);
  for (const char16_t* text : {u"行40", u"别人写的", u"之后", u"最后"})
    EXPECT_NE(std::find(values.begin(), values.end(), CString(text)), values.end()) << ToUtf8(text);
  const std::string bytes = EngineHome().ReadFile("LOG.TXT");
  // The file is UTF-16, two bytes a character, hence half the byte count.
  const std::u16string file(reinterpret_cast<const char16_t*>(bytes.data()), bytes.size() / 2);
  size_t lines = 0;
  const size_t section = file.find(CString(u"[" + today + u"]").View());
  // A log line has the level's closing bracket directly before the equals sign, as in "<信息>=", so
  // each match from today's heading on is one entry. The key "external" has no bracket and isn't
  // counted.
  for (size_t at = file.find(u">=", section); at != std::u16string::npos; at = file.find(u">=", at + 1))
    ++lines;
  // If the 40 entries fell into 5 milliseconds, 5 lines would remain of them; with the two later
  // ones that is 7 log lines against 8 values.
  EXPECT_EQ(lines, values.size() - 1) << "one line a key (the other writer's key has no level)";
  EXPECT_EQ(SectionValues(u"2099-01-01", path), std::vector<CString>{u"以后的日子"});
  // A null key removes the whole section, so the made-up future day doesn't stay in the log.
  WritePrivateProfileString(u"2099-01-01", nullptr, nullptr, path);
}

TEST(AllUsersTest, TheDefaultFileHasNoSecretAndReadsBack) {
  EngineHome();
  Qn::App::INI4AllUsers* ini = Qn::App::INI4AllUsers::GetInstance();
  EXPECT_TRUE(std::filesystem::exists(EngineHome().Linux("AllUsers.INI")));
  // The updater reads the same file: the sections keep their order.
  std::ifstream file(EngineHome().Linux("AllUsers.INI"), std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(file), {}};
  const std::u16string text(reinterpret_cast<const char16_t*>(bytes.data()), bytes.size() / 2);
  // Each search starts at the section found before it, so a section standing ahead of its
  // predecessor isn't found and the test fails.
  size_t at = 0;
  for (const char16_t* section :
       {u"[General]", u"[Deployment]", u"[Authentication]", u"[MachineKey]", u"[Network]", u"[LastUsedProxy]"}) {
    const size_t found = text.find(section, at);
    ASSERT_NE(found, std::u16string::npos) << ToUtf8(section);
    at = found;
  }
  EXPECT_EQ(ini->ReadServerListName(), u"ServerList0.ini");
  EXPECT_EQ(ini->ReadReceiveTimeoutMs(), 60000);
  EXPECT_TRUE(ini->ReadSignKey().IsEmpty());
  // Written past the settings object, after it has already returned an empty key. The next read
  // must come from the file and not from a value kept earlier.
  WritePrivateProfileString(u"Authentication", u"SignKey", u"k1", ini->GetIniPath());
  EXPECT_EQ(ini->ReadSignKey(), u"k1");
  // A time-out of 0 would be none at all to the HTTP library.
  const struct {
    const char16_t* text;
    int32_t ms;
  } timeouts[] = {{u"00:02:30", 150000}, {u"01:00:00", 3600000}, {u"00:00:00", 60000}, {u"", 60000}};
  // The text is hours, minutes and seconds: 00:02:30 is 150 seconds, 150000 ms. A zero or empty
  // time gives the default of one minute.
  for (const auto& row : timeouts) {
    WritePrivateProfileString(u"Network", u"ReceiveTimeout", row.text, ini->GetIniPath());
    EXPECT_EQ(ini->ReadReceiveTimeoutMs(), row.ms) << ToUtf8(row.text);
  }
  EXPECT_EQ(Qn::Services::ReadUnicodeIniValue(EngineHome().Linux("AllUsers.INI"), "Authentication", "SignKey"), "k1")
      << "the stand-in reads the same setting";
}

}  // namespace
