/*
 * Exercises the Op_File object that Commonality hands out, mostly on real files in a temporary
 * folder for each test. Calls take Windows paths, while the results are checked through
 * std::filesystem on the matching Linux paths, so that links and permissions can be set up and
 * seen directly. The last test needs no files: it posts messages to a window and to the thread and
 * looks at what the message loop delivers.
 */
#include "core/util/Op_File.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <vector>

#include "core/util/Commonality.h"
#include "platform/base/tests/TempFolder.h"
#include "platform/gui/MessageQueue.h"
#include "platform/gui/Window.h"

namespace {

namespace fs = std::filesystem;
using Qn::Core::Commonality;
using Qn::Core::Op_File;

Op_File& Files() { return Commonality::File(); }

void MakeReadOnly(const std::string& path) { fs::permissions(path, fs::perms::owner_write, fs::perm_options::remove); }

TEST(OpFileTest, ExistenceAndDeletionOfOneFile) {
  const TempFolder temp;
  temp.WriteFile("dir/file.txt", "x");
  temp.WriteFile("outside/kept.txt", "x");
  fs::create_symlink(temp.Linux("outside/kept.txt"), temp.Linux("dir/link"));

  EXPECT_TRUE(Files().IsFileExist(temp.Windows(u"dir\\file.txt")));
  EXPECT_TRUE(Files().IsFileExist(temp.Windows(u"dir")));
  EXPECT_FALSE(Files().IsFileExist(temp.Windows(u"missing")));

  EXPECT_FALSE(Files().QNDeleteFile(temp.Windows(u"dir")));  // a folder
  // Deleting one missing file is a failure, whereas the pattern and tree deletions below count a
  // missing target as success.
  EXPECT_FALSE(Files().QNDeleteFile(temp.Windows(u"missing")));
  // The second argument is joined to the folder, which here brings its own closing backslash.
  EXPECT_TRUE(Files().QNDeleteFile(temp.Windows(u"dir\\"), u"file.txt"));
  EXPECT_FALSE(fs::exists(temp.Linux("dir/file.txt")));
  EXPECT_TRUE(Files().QNDeleteFile(temp.Windows(u"dir\\link")));  // the link, not its target
  EXPECT_FALSE(fs::is_symlink(temp.Linux("dir/link")));
  EXPECT_TRUE(fs::exists(temp.Linux("outside/kept.txt")));
}

TEST(OpFileTest, DeleteFilesByPatternLeavesFolders) {
  const TempFolder temp;
  for (const char* name : {"a.tmp", "b.TMP", "c.txt", "d.tmp/inner.txt"})
    temp.WriteFile(name, "x");
  // The pattern ignores letter case, so b.TMP goes too. The folder d.tmp also matches but stays,
  // together with its contents.
  EXPECT_TRUE(Files().QNDeleteFiles(temp.Windows(u"*.tmp")));
  EXPECT_FALSE(fs::exists(temp.Linux("a.tmp")));
  EXPECT_FALSE(fs::exists(temp.Linux("b.TMP")));
  EXPECT_TRUE(fs::exists(temp.Linux("c.txt")));
  EXPECT_TRUE(fs::exists(temp.Linux("d.tmp/inner.txt")));
  EXPECT_TRUE(Files().QNDeleteFiles(temp.Windows(u"missing\\*.tmp")));
}

TEST(OpFileTest, DeletePathRemovesATreeWithoutFollowingLinks) {
  const TempFolder temp;
  for (const char* name : {"tree/a.txt", "tree/sub/b.txt", "tree/sub/deeper/c.txt", "outside/kept.txt"})
    temp.WriteFile(name, "x");
  // A deletion that followed this link would empty the folder outside the tree.
  fs::create_directory_symlink(temp.Linux("outside"), temp.Linux("tree/sub/link"));
  // The target does not exist, so a test that follows the link reports it as missing. It must
  // still be removed as a link, or its folder could not be deleted.
  fs::create_symlink(temp.Linux("nowhere"), temp.Linux("tree/dangling"));
  // Kept to show that the walk through the tree leaves the process's working directory as it was.
  const fs::path cwd = fs::current_path();

  EXPECT_TRUE(Files().DeletePath(temp.Windows(u"tree")));
  EXPECT_FALSE(fs::exists(fs::symlink_status(temp.Linux("tree"))));
  EXPECT_TRUE(fs::exists(temp.Linux("outside/kept.txt")));
  EXPECT_EQ(fs::current_path(), cwd);
  EXPECT_TRUE(Files().DeletePath(temp.Windows(u"tree")));  // missing: nothing to do
}

TEST(OpFileTest, DeletePathKeepsReadOnlyEntries) {
  const TempFolder temp;
  for (const char* name : {"tree/a.txt", "tree/sub/locked.txt", "tree/sub/b.txt"})
    temp.WriteFile(name, "x");
  MakeReadOnly(temp.Linux("tree/sub/locked.txt"));
  // One entry that cannot be removed makes the result false but does not stop the walk: its
  // neighbours are still deleted. On Linux the folder's permissions decide about removal, so the
  // file stays only because the read-only rule of Windows is applied to it.
  EXPECT_FALSE(Files().DeletePath(temp.Windows(u"tree")));
  EXPECT_TRUE(fs::exists(temp.Linux("tree/sub/locked.txt")));
  EXPECT_FALSE(fs::exists(temp.Linux("tree/a.txt")));
  EXPECT_FALSE(fs::exists(temp.Linux("tree/sub/b.txt")));
}

TEST(OpFileTest, CopyReplacesOnlyAnExistingDestination) {
  const TempFolder temp;
  temp.WriteFile("source.txt", "new");
  temp.WriteFile("target.txt", "old");
  fs::create_directory(temp.Linux("folder"));
  const CString source = temp.Windows(u"source.txt");
  const CString target = temp.Windows(u"target.txt");

  // The destination comes first and the source second. A missing source fails and leaves the
  // destination alone.
  EXPECT_FALSE(Files().QNCopyFile(target, temp.Windows(u"missing"), 1));
  EXPECT_FALSE(Files().QNCopyFile(temp.Windows(u"created.txt"), source, 1));
  EXPECT_FALSE(fs::exists(temp.Linux("created.txt")));
  // A source that cannot be read fails the copy and keeps the destination.
  EXPECT_FALSE(Files().QNCopyFile(target, temp.Windows(u"folder"), 1));
  EXPECT_EQ(temp.ReadFile("target.txt"), "old");
  // With 0 as the last argument an existing destination is kept, and the call still reports
  // success. True therefore does not prove that anything was copied.
  EXPECT_TRUE(Files().QNCopyFile(target, source, 0));
  EXPECT_EQ(temp.ReadFile("target.txt"), "old");

  EXPECT_TRUE(Files().QNCopyFile(target, source, 1));
  EXPECT_EQ(temp.ReadFile("target.txt"), "new");
  // Counts the two text files and the folder; a temporary file left behind by the copy would make
  // it 4.
  EXPECT_EQ(std::distance(fs::directory_iterator(temp.Linux("")), fs::directory_iterator()), 3);  // no leftovers

  EXPECT_EQ(Files().QNCopyFiles(temp.Windows(u"folder"), temp.Windows(u""), u"*.txt"), 0);  // no such names there
  EXPECT_EQ(Files().QNCopyFiles(temp.Windows(u"missing"), temp.Windows(u""), u"*.txt"), 0);
}

TEST(OpFileTest, TextFilesInTheEightBitCodePage) {
  const TempFolder temp;
  const CString path = temp.Windows(u"text.txt");
  ASSERT_TRUE(Files().WriteStringToFile(path, u"abc", false));
  EXPECT_EQ(temp.ReadFile("text.txt"), "abc");
  // With false the old contents are dropped, so abc becomes ab; with true the text is added at the
  // end.
  ASSERT_TRUE(Files().WriteStringToFile(path, u"ab", false));
  ASSERT_TRUE(Files().WriteStringToFile(path, u"基金", true));
  // Each of the two Chinese characters takes two bytes in this code page, so four bytes follow ab.
  EXPECT_EQ(temp.ReadFile("text.txt"), "ab\xbb\xf9\xbd\xf0");

  CString text;
  ASSERT_TRUE(Files().ReadStringFromFile(path, text));
  EXPECT_EQ(text, u"ab基金");
  // The explicit length 7 keeps the zero byte and what follows it in the file. Reading ends the
  // text at that byte.
  temp.WriteFile("zero.txt", std::string("one\0two", 7));
  ASSERT_TRUE(Files().ReadStringFromFile(temp.Windows(u"zero.txt"), text));
  EXPECT_EQ(text, u"one");
  temp.WriteFile("empty.txt", "");
  // An empty file is a success and must clear the text left by the previous read; only a missing
  // file returns false.
  ASSERT_TRUE(Files().ReadStringFromFile(temp.Windows(u"empty.txt"), text));
  EXPECT_EQ(text, u"");
  EXPECT_FALSE(Files().ReadStringFromFile(temp.Windows(u"missing.txt"), text));
  // Writing does not create missing folders.
  EXPECT_FALSE(Files().WriteStringToFile(temp.Windows(u"missing\\x.txt"), u"x", false));
}

TEST(OpFileTest, RetryingOpens) {
  const TempFolder temp;
  temp.WriteFile("there.txt", "x");
  struct Case {
    bool autoRetry;
    const char16_t* name;
    int attempts;
    bool opened;
  };
  const Case cases[] = {
      {true, u"there.txt", 0, true}, {true, u"missing", 0, false},  {true, u"missing", 3, false},
      {false, u"there.txt", 1, true}, {false, u"missing", 3, false},
  };
  // The first case asks for 0 attempts and still opens the file, so AutoRetryOpenCFile tries at
  // least once.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.attempts);
    CFile file;
    const CString path = temp.Windows(c.name);
    const bool opened = c.autoRetry ? Files().AutoRetryOpenCFile(file, path, CFile::modeRead, c.attempts, 1)
                                    : Files().IntervalRetryOpenCFile(file, path, CFile::modeRead, c.attempts, 1);
    EXPECT_EQ(opened, c.opened);
  }
}

TEST(OpFileTest, FoldersAndStatus) {
  const TempFolder temp;
  EXPECT_TRUE(Files().CreatePath(temp.Windows(u"a\\b\\c")));
  EXPECT_TRUE(fs::is_directory(temp.Linux("a/b/c")));
  EXPECT_FALSE(Files().IsDirectoryHasFile(temp.Windows(u"a\\b\\c"), u"*.*"));
  // The match b is itself a folder, so subfolders count as files here.
  EXPECT_TRUE(Files().IsDirectoryHasFile(temp.Windows(u"a"), u"b"));

  temp.WriteFile("five.txt", "12345");
  CFileStatus status;
  ASSERT_TRUE(Files().GetFileStatus(temp.Windows(u"five.txt"), status));
  EXPECT_EQ(status.m_size, 5u);
  EXPECT_FALSE(Files().GetFileStatus(temp.Windows(u"missing"), status));

  const CString program = Files().GetProcessPath();
  ASSERT_FALSE(program.IsEmpty());
  // The path ends in a backslash, so a file name can be appended directly.
  EXPECT_EQ(program[program.GetLength() - 1], u'\\');
}

// Global because a window procedure is a plain function and has no test object to write to.
std::vector<UINT> g_received;

LRESULT CALLBACK RecordingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // Leaves out the system messages sent while the window is created and destroyed, so only the
  // posted ones are compared.
  if (message >= WM_USER)
    g_received.push_back(message);
  // Creation depends on this call: answering WM_NCCREATE with 0 would make CreateWindow fail.
  return DefWindowProc(hwnd, message, wParam, lParam);
}

TEST(OpFileTest, MessageLoopSendsWindowMessagesAndDropsThreadMessages) {
  WNDCLASS wc = {};
  wc.lpfnWndProc = RecordingProc;
  wc.lpszClassName = u"QnOpFileTest";
  ASSERT_NE(RegisterClass(&wc), 0);
  const HWND hwnd = CreateWindow(u"QnOpFileTest", u"", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(hwnd, nullptr);
  PostMessage(hwnd, WM_USER + 1, 0, 0);
  // Without a window handle the message belongs to the thread's queue and has no window procedure
  // to go to.
  PostMessage(nullptr, WM_USER + 2, 0, 0);
  PostMessage(hwnd, WM_USER + 3, 0, 0);
  // Must empty the queue: the two window messages arrive in the order they were posted, and the
  // thread message between them is removed without being delivered.
  Files().HandleMesssageLoop();
  EXPECT_EQ(g_received, (std::vector<UINT>{WM_USER + 1, WM_USER + 3}));
  MSG msg;
  // The range covers all three posted messages, so finding none shows that the thread message was
  // taken out and not just passed over.
  EXPECT_FALSE(PeekMessage(&msg, nullptr, WM_USER, WM_USER + 10, PM_REMOVE));
  DestroyWindow(hwnd);
  // The class can be unregistered only after its last window is destroyed.
  UnregisterClass(u"QnOpFileTest", nullptr);
}

}  // namespace
