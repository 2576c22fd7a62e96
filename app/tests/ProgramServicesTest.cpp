// The program's small services: the transfer figures' log text, a whole file
// read at once, and another program started with its arguments as given.
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <thread>

#include "app/HttpClient.h"
#include "app/common/ProcessStart.h"
#include "app/common/TransferStatistics.h"
#include "app/common/WholeFile.h"
#include "platform/base/TextConvert.h"
#include "platform/base/tests/TempFolder.h"

namespace {

using namespace Qn::App;

// Sizes under 1024 are whole bytes. Above that the unit steps by 1024 and three digits are shown,
// so the decimals shrink as the number grows: 1.50, 10.0, 150.
TEST(TransferStatisticsTest, SizesAreShortAndAZeroDurationCountsAsThirtyMilliseconds) {
  const struct {
    int64_t bytes;
    const char16_t* text;
  } rows[] = {{0, u"0 字节"},           {1023, u"1023 字节"},           {1024, u"1.00 KB"},
              {1536, u"1.50 KB"},       {10 * 1024, u"10.0 KB"},        {150LL << 20, u"150 MB"},
              {3LL << 30, u"3.00 GB"}};
  for (const auto& row : rows)
    EXPECT_EQ(FormatByteSize(row.bytes), row.text) << row.bytes;

  // 1000 bytes in the assumed 30 ms are 33333 bytes a second, divided by 1024 32.6 KB; 2048 bytes
  // in 500 ms are 4096 a second, 4.00 KB.
  EXPECT_EQ(TransferStatisticsText(u"用户身份认证", 1000, 0, 2048, 500),
            u"用户身份认证:发送 1000 字节 ,用时 30 毫秒,平均 32.6 KB/秒;接收 2.00 KB ,用时 500 毫秒,平均 4.00 KB/秒.");
  EXPECT_EQ(TransferStatisticsText(u"下载清单文件", 0, 0, 0, 0),
            u"下载清单文件:发送 0 字节 ,用时 30 毫秒,平均 0 字节/秒;接收 0 字节 ,用时 30 毫秒,平均 0 字节/秒.")
      << "a job that moved nothing";
}

TEST(WholeFileTest, ReadsTheWholeFileAndRefusesMissingAndOversizedOnes) {
  TempFolder folder;
  // The length is given because the content starts with a zero byte, which would otherwise make an
  // empty string.
  folder.WriteFile("a.dat", std::string("\0ab\xff", 4));
  std::string bytes = "left over";
  EXPECT_EQ(ReadWholeFile(FromUtf8(folder.Linux("a.dat")), bytes), 0);
  EXPECT_EQ(bytes, std::string("\0ab\xff", 4));
  EXPECT_EQ(ReadWholeFile(FromUtf8(folder.Linux("missing.dat")), bytes), ENOENT);
  EXPECT_TRUE(bytes.empty());
  // The limit of 3 is one below the file's 4 bytes. The buffer ends up empty, not filled with the
  // first 3.
  EXPECT_EQ(ReadWholeFile(FromUtf8(folder.Linux("a.dat")), bytes, 3), EFBIG);
  EXPECT_TRUE(bytes.empty());
  folder.WriteFile("empty.dat", "");
  // An empty file is a success, told from a failure only by the result 0.
  EXPECT_EQ(ReadWholeFile(FromUtf8(folder.Linux("empty.dat")), bytes), 0);
  EXPECT_TRUE(bytes.empty());
}

TEST(ProcessStartTest, ArgumentsReachTheProgramAsTheyAre) {
  TempFolder folder;
  // The shell script gets this path as $0 and the remaining arguments as "$@", and prints one a
  // line. It writes to a .tmp name and renames it, so once the file exists under this name it is
  // complete.
  const std::string out = folder.Linux("argv.txt");
  // The arguments would run commands if a shell read them as one line.
  ASSERT_EQ(StartProcess(u"/bin/sh", {u"-c", u"printf '%s\\n' \"$@\" > \"$0.tmp\" && mv \"$0.tmp\" \"$0\"",
                                      FromUtf8(out), u"-p /x y", u"a; touch hacked", u"$(touch hacked)"}),
            0);
  // Polls for at most 5 seconds, 500 times 10 ms.
  for (int i = 0; i < 500 && !std::filesystem::exists(out); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(folder.ReadFile("argv.txt"), "-p /x y\na; touch hacked\n$(touch hacked)\n");
  // A shell reading the arguments as commands would leave this file in its working folder; both
  // likely places are checked.
  EXPECT_FALSE(std::filesystem::exists(folder.Linux("hacked")));
  EXPECT_FALSE(std::filesystem::exists("hacked"));
  EXPECT_EQ(StartProcess(FromUtf8(folder.Linux("no-such-program")), {}), ENOENT);
}

}  // namespace
