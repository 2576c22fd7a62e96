/*
 * Exercises the file helpers against real files in a temporary folder, from whole and partial
 * reads to text, copies, times and error texts. The byte readers hand out buffers from an arena,
 * so those tests set up an ArenaScope first and give each buffer back with GLMem::ReBuf. Failures
 * are reported by a null or false result, and several tests preset the output to prove that a
 * failed call clears it.
 */
#include "driver/io/File.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "driver/mem/GLMem.h"
#include "driver/tests/ArenaScope.h"
#include "driver/tests/LogMessages.h"
#include "driver/tests/Utf16Bytes.h"
#include "platform/base/CFileException.h"
#include "platform/base/FileSystem.h"
#include "platform/base/TextConvert.h"
#include "platform/base/tests/TempFolder.h"

namespace {

using Qn::Drive::IO::File;
using Qn::Drive::IO::FileStatus;
using Qn::Drive::Mem::GLMem;
namespace fs = std::filesystem;

std::string BufferBytes(const uint8_t* data, unsigned size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

TEST(FileTest, ReadAllBytesGivesAnArenaBufferOrNothing) {
  const ArenaScope arena;
  const TempLog log;
  const TempFolder temp;
  temp.WriteFile("data.dat", "abc");
  temp.WriteFile("empty.dat", "");
  // The 99 is a marker: a size of 0 after a failed read must have been written by the call.
  unsigned size = 99;
  uint8_t* data = File::ReadAllBytes(temp.Windows(u"data.dat"), size);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(BufferBytes(data, size), "abc");
  // The caller gets the only reference, so the one ReBuf below is enough to give the buffer back.
  EXPECT_EQ(RefCount(data), 1);
  GLMem::ReBuf(data);

  for (const char16_t* name : {u"empty.dat", u"missing.dat", u""}) {
    size = 99;
    EXPECT_EQ(File::ReadAllBytes(temp.Windows(name), size), nullptr);
    EXPECT_EQ(size, 0u);
  }
  EXPECT_TRUE(log.Messages().empty()) << "a missing or empty file is no error";
}

TEST(FileTest, ReadAllBytesFailsWhenTheArenaHasNoRoom) {
  const TempLog log;
  const TempFolder temp;
  temp.WriteFile("big.dat", std::string(53, 'x'));
  const CString path = temp.Windows(u"big.dat");
  {
    // The block ends this small arena before the growing one is set up, and both reads below fail
    // in it.
    const ArenaScope arena(100);
    unsigned size = 0;
    EXPECT_EQ(File::ReadAllBytes(path, size), nullptr);
    EXPECT_EQ(size, 0u);
    EXPECT_EQ(File::ReadBytes(path, 53, 0), nullptr);
  }
  // The caller only sees a null: the log tells why.
  const std::u16string line = u"fail to read " + std::u16string(path.View()) + u": no buffer of 53 bytes.";
  // The two equal lines come from the two calls, ReadAllBytes and ReadBytes, which report the same
  // path and size.
  EXPECT_EQ(log.Messages(), (std::vector<std::u16string>{line, line}));

  const ArenaScope growing(100, 201);
  unsigned size = 0;
  uint8_t* data = File::ReadAllBytes(path, size);
  ASSERT_NE(data, nullptr) << "an arena that may grow reads it";
  EXPECT_EQ(BufferBytes(data, size), std::string(53, 'x'));
  GLMem::ReBuf(data);
}

TEST(FileTest, ReadBytesNeedsTheWholeRange) {
  const ArenaScope arena;
  const TempFolder temp;
  std::string content;
  // Each byte equals its own offset, so a read from the wrong place shows in the content.
  for (int i = 0; i < 100; ++i)
    content += static_cast<char>(i);
  temp.WriteFile("data.dat", content);
  struct Case {
    unsigned count;
    unsigned offset;
    bool read;
  };
  // 10 bytes at 95 would end at 105, past the 100 in the file, and no shorter part is given. In
  // the last case 1 + 0xFFFFFFFF wraps to 0 in 32 bits, so a plain sum would seem to fit.
  const Case cases[] = {{10, 90, true}, {10, 95, false}, {100, 0, true}, {0, 0, false}, {1, 0xFFFFFFFF, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.count << " at " << c.offset);
    uint8_t* data = File::ReadBytes(temp.Windows(u"data.dat"), c.count, c.offset);
    EXPECT_EQ(data != nullptr, c.read);
    if (data) {
      EXPECT_EQ(BufferBytes(data, c.count), content.substr(c.offset, c.count));
    }
    // Runs for the failed cases too, where the pointer is null.
    GLMem::ReBuf(data);
  }
}

TEST(FileTest, ReadLinesSplitsEightBitText) {
  const TempFolder temp;
  // "基金" in CP936, a CR LF line, an LF line, an empty line and an unended one.
  temp.WriteFile("lines.txt", "\xBB\xF9\xBD\xF0\r\nb\n\nc\rd");
  CStringArray lines;
  ASSERT_TRUE(File::ReadLines(temp.Windows(u"lines.txt"), lines));
  // Only an LF ends a line, and a CR right before it is dropped. The lone CR in the last line is
  // kept, and that line counts although nothing ends it.
  ASSERT_EQ(lines.GetSize(), 4);
  EXPECT_EQ(lines[0], u"基金");
  EXPECT_EQ(lines[1], u"b");
  EXPECT_EQ(lines[2], u"");
  EXPECT_EQ(lines[3], u"c\rd");
  EXPECT_FALSE(File::ReadLines(temp.Windows(u"missing.txt"), lines));
  // A failed read empties the array, so the lines of the earlier file do not linger.
  EXPECT_EQ(lines.GetSize(), 0);
}

TEST(FileTest, ReadAllTextEndsEveryLineWithLf) {
  const TempFolder temp;
  temp.WriteFile("text.txt", Utf16File(u"a\r\nb"));
  CString text = u"old";
  ASSERT_TRUE(File::ReadAllText(temp.Windows(u"text.txt"), text));
  // The byte order mark stays as the first character and the CR LF is not shortened; just the
  // unended last line gains an LF.
  EXPECT_EQ(text, u"\xFEFF" u"a\r\nb\n");
  EXPECT_FALSE(File::ReadAllText(temp.Windows(u"missing.txt"), text));
  EXPECT_EQ(text, u"");
}

TEST(FileTest, WritesAndAppends) {
  const TempFolder temp;
  const uint8_t bytes[] = {1, 2};
  // AppendBytes needs an existing file and does not create one, whereas AppendText below starts a
  // new file by itself.
  EXPECT_FALSE(File::AppendBytes(temp.Windows(u"a.dat"), bytes, 2));
  EXPECT_FALSE(File::Exists(temp.Windows(u"a.dat")));
  EXPECT_TRUE(File::WriteBytes(temp.Windows(u"a.dat"), bytes, 2));
  EXPECT_TRUE(File::AppendBytes(temp.Windows(u"a.dat"), bytes, 1));
  EXPECT_EQ(temp.ReadFile("a.dat"), "\x01\x02\x01");

  EXPECT_TRUE(File::AppendText(temp.Windows(u"t.txt"), u"基"));
  EXPECT_TRUE(File::AppendText(temp.Windows(u"t.txt"), u"a"));
  // Two appends give the same bytes as the joined text encoded once, so nothing is put between
  // them.
  EXPECT_EQ(temp.ReadFile("t.txt"), Utf16Bytes(u"基a"));
  EXPECT_TRUE(File::WriteText(temp.Windows(u"t.txt"), u"b"));
  EXPECT_EQ(temp.ReadFile("t.txt"), Utf16Bytes(u"b"));
  // The parent folder is missing and is not created.
  EXPECT_FALSE(File::WriteText(temp.Windows(u"no\\such\\t.txt"), u"b"));
}

TEST(FileTest, CreateCopyAndDelete) {
  const TempFolder temp;
  temp.WriteFile("src.dat", "new");
  temp.WriteFile("dst.dat", "old");
  // The target comes first and the source second. A last argument of 0 keeps an existing target, 1
  // replaces it.
  EXPECT_FALSE(File::Copy(temp.Windows(u"dst.dat"), temp.Windows(u"src.dat"), 0));
  EXPECT_EQ(temp.ReadFile("dst.dat"), "old");
  EXPECT_TRUE(File::Copy(temp.Windows(u"dst.dat"), temp.Windows(u"src.dat"), 1));
  EXPECT_EQ(temp.ReadFile("dst.dat"), "new");

  // The flag works the other way round from Copy: 1 refuses an existing file, while 0 empties it.
  EXPECT_FALSE(File::Create(temp.Windows(u"dst.dat"), 1));
  EXPECT_EQ(temp.ReadFile("dst.dat"), "new");
  EXPECT_TRUE(File::Create(temp.Windows(u"dst.dat"), 0));
  EXPECT_EQ(temp.ReadFile("dst.dat"), "");
  EXPECT_TRUE(File::Create(temp.Windows(u"fresh.dat"), 1));

  // An empty name leaves the folder itself, so Exists also holds for folders.
  EXPECT_TRUE(File::Exists(temp.Windows(u"")));
  EXPECT_TRUE(File::Delete(temp.Windows(u"fresh.dat")));
  EXPECT_FALSE(File::Delete(temp.Windows(u"fresh.dat")));
  EXPECT_FALSE(File::Delete(nullptr));
}

TEST(FileTest, TimesSizeAndStatus) {
  const TempFolder temp;
  temp.WriteFile("a.dat", "12345");
  // 2015-03-02 01:05:07 UTC.
  constexpr int64_t kWritten = 1'425'258'307;
  // The file clock may count from another epoch than the system clock, so the time is converted
  // before it is set.
  fs::last_write_time(temp.Linux("a.dat"),
                      std::chrono::file_clock::from_sys(std::chrono::sys_seconds(std::chrono::seconds(kWritten))));
  const CString path = temp.Windows(u"a.dat");

  CTime time;
  ASSERT_TRUE(File::GetTime(path, Qn::Drive::IO::LastWriteTime, time));
  EXPECT_EQ(time.GetTime(), kWritten);
  // Only success is checked, because the creation time is not set by the test.
  EXPECT_TRUE(File::GetTime(path, Qn::Drive::IO::CreationTime, time));
  EXPECT_FALSE(File::GetTime(path, static_cast<Qn::Drive::IO::FileTime>(3), time));
  EXPECT_FALSE(File::GetTime(temp.Windows(u"missing"), Qn::Drive::IO::LastWriteTime, time));

  FileStatus status;
  ASSERT_TRUE(File::GetStatus(path, status));
  EXPECT_EQ(status.m_size, 5u);
  EXPECT_EQ(status.m_mtime.GetTime(), kWritten);
  EXPECT_EQ(status.m_attribute, FILE_ATTRIBUTE_ARCHIVE);
  EXPECT_EQ(status.m_szFullName, path);
  EXPECT_EQ(File::GetSize(path), 5u);
  // A missing file gives 0, as an empty one does, so the size alone cannot tell them apart.
  EXPECT_EQ(File::GetSize(temp.Windows(u"missing")), 0u);
}

TEST(FileTest, CatchExceptionGivesTheMessage) {
  CString text = u"old";
  File::CatchException(nullptr, text);
  EXPECT_EQ(text, u"");
  const CFileException missing(CFileException::fileNotFound, ENOENT);
  File::CatchException(&missing, text);
  EXPECT_EQ(text, u"No such file or directory");

  WCHAR buffer[4] = {u'x', u'x', u'x', u'x'};
  // The size counts the ending zero: 4 units hold three characters and the terminator, which gives
  // "No ". The buffer starts without a zero, so the string built below relies on the call to write
  // one.
  File::CatchException(&missing, buffer, 4);
  EXPECT_EQ(std::u16string(buffer), u"No ");
}

}  // namespace
