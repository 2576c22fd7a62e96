#include "platform/base/FileContent.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/ptrace.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/base/tests/TempFolder.h"

namespace {

mode_t ModeOf(const std::string& path) {
  struct stat st;
  EXPECT_EQ(stat(path.c_str(), &st), 0);
  return st.st_mode & 07777;
}

TEST(FileContentTest, ReplacingWritesTheWholeContentAndLeavesNoTemporaryFile) {
  const TempFolder temp;
  temp.WriteFile("a.dat", "old content");
  ASSERT_TRUE(ReplaceFileContent(temp.Windows(u"a.dat"), "new", 3));
  EXPECT_EQ(temp.ReadFile("a.dat"), "new");
  ASSERT_TRUE(ReplaceFileContent(temp.Windows(u"b.dat"), "", 0));
  EXPECT_EQ(temp.ReadFile("b.dat"), "");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(temp.Linux("")), {}), 2);
  EXPECT_FALSE(ReplaceFileContent(temp.Windows(u"missing\\a.dat"), "x", 1));
}

TEST(FileContentTest, OwnerOnlyFilesAreWrittenAndAcceptedAsSuch) {
  const TempFolder temp;
  temp.WriteFile("secret.bin", "old");
  ASSERT_EQ(chmod(temp.Linux("secret.bin").c_str(), 0644), 0);
  ASSERT_TRUE(ReplaceFileContent(temp.Windows(u"secret.bin"), "pw", 2, true));
  EXPECT_EQ(ModeOf(temp.Linux("secret.bin")), 0600u);

  std::vector<BYTE> content;
  EXPECT_TRUE(ReadOwnerOnlyFileContent(temp.Windows(u"secret.bin"), content));
  EXPECT_EQ(std::string(content.begin(), content.end()), "pw");

  // Readable by others is accepted; writable by others, or a link, is not.
  struct Case {
    mode_t mode;
    bool accepted;
  };
  for (const Case& c : {Case{0644, true}, Case{0620, false}, Case{0602, false}}) {
    ASSERT_EQ(chmod(temp.Linux("secret.bin").c_str(), c.mode), 0);
    EXPECT_EQ(ReadOwnerOnlyFileContent(temp.Windows(u"secret.bin"), content), c.accepted ? TRUE : FALSE) << c.mode;
    EXPECT_TRUE(ReadFileContent(temp.Windows(u"secret.bin"), content));
  }
  ASSERT_EQ(chmod(temp.Linux("secret.bin").c_str(), 0600), 0);
  ASSERT_EQ(symlink(temp.Linux("secret.bin").c_str(), temp.Linux("link.bin").c_str()), 0);
  EXPECT_FALSE(ReadOwnerOnlyFileContent(temp.Windows(u"link.bin"), content));
  EXPECT_FALSE(ReadOwnerOnlyFileContent(temp.Windows(u"missing.bin"), content));
  EXPECT_FALSE(ReadFileContent(temp.Windows(u"missing.bin"), content));
}

// Runs ReplaceFileContent in a child process that the test traces: the child
// stops at every entry to and exit from a system call, and is killed at stop
// number `killAt`. `calls` receives the numbers of the system calls it
// entered, in order. True when the child ran to its end and the call succeeded
// (it made fewer stops than `killAt`).
bool ReplaceInTracedChild(const CString& path, const std::string& content, int killAt, std::vector<uint64_t>& calls) {
  const pid_t child = fork();
  if (child == 0) {
    if (ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0)
      _exit(2);
    raise(SIGSTOP);  // waits for the tracer
    _exit(ReplaceFileContent(path, content.data(), content.size()) ? 0 : 1);
  }
  int status = 0;
  if (child == -1 || waitpid(child, &status, 0) != child || !WIFSTOPPED(status)) {
    ADD_FAILURE() << "no traced child";
    return false;
  }
  ptrace(PTRACE_SETOPTIONS, child, nullptr, reinterpret_cast<void*>(PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL));
  intptr_t passOn = 0;  // a signal for the child; its SIGSTOP is not passed on
  for (int stop = 0;; ++stop) {
    if (stop == killAt) {
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
      return false;
    }
    ptrace(PTRACE_SYSCALL, child, nullptr, reinterpret_cast<void*>(passOn));
    waitpid(child, &status, 0);
    if (WIFEXITED(status))
      return WEXITSTATUS(status) == 0;
    if (!WIFSTOPPED(status)) {
      ADD_FAILURE() << "the child ended by signal " << WTERMSIG(status);
      return false;
    }
    passOn = WSTOPSIG(status) == (SIGTRAP | 0x80) ? 0 : WSTOPSIG(status);
    __ptrace_syscall_info info{};
    if (passOn == 0 && ptrace(PTRACE_GET_SYSCALL_INFO, child, reinterpret_cast<void*>(sizeof info), &info) > 0 &&
        info.op == PTRACE_SYSCALL_INFO_ENTRY)
      calls.push_back(info.entry.nr);
  }
}

// A replaced file must survive the death of its writer, and of the whole
// system. The writer used to rename its new file over the old one without
// flushing either to the disk: a process killed at any step already left the
// old or the new file whole, but after a power cut the target could be empty.
// So the child is killed at each of its system calls in turn, and the run it
// finishes must flush the new file before the rename and the folder after it.
TEST(FileContentTest, AWriterKilledAtAnyStepLeavesTheOldOrTheNewFileWhole) {
  const TempFolder temp;
  const std::string before(5000, 'o'), after(7000, 'n');
  constexpr int kMostStops = 1000;
  std::vector<uint64_t> calls;
  bool finished = false;
  for (int killAt = 0; !finished && killAt < kMostStops; ++killAt) {
    SCOPED_TRACE(killAt);
    temp.WriteFile("a.dat", before);
    calls.clear();
    finished = ReplaceInTracedChild(temp.Windows(u"a.dat"), after, killAt, calls);
    const std::string content = temp.ReadFile("a.dat");
    ASSERT_TRUE(content == before || content == after) << content.size() << " bytes";
    if (finished) {
      EXPECT_EQ(content, after);
    }
  }
  ASSERT_TRUE(finished) << "the writer never ran to its end";

  const auto isRename = [](uint64_t nr) { return nr == SYS_rename || nr == SYS_renameat || nr == SYS_renameat2; };
  const auto isFlush = [](uint64_t nr) { return nr == SYS_fsync || nr == SYS_fdatasync; };
  const auto rename = std::find_if(calls.begin(), calls.end(), isRename);
  ASSERT_NE(rename, calls.end());
  EXPECT_TRUE(std::any_of(calls.begin(), rename, isFlush)) << "the new file is flushed before the rename";
  EXPECT_TRUE(std::any_of(rename, calls.end(), isFlush)) << "the folder is flushed after it";
}

}  // namespace
