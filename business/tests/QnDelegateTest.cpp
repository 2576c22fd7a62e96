// The order-entry program list: its file byte for byte (records laid out
// here from the documented offsets), the name and path limits, the default
// that stays on its entry, broken files, and launches through a recording
// process starter (the shell starts only existing executable files).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "business/delegate/QnDelegate.h"
#include "driver/tests/EngineHome.h"
#include "platform/base/tests/TempFolder.h"
#include "platform/base/PathConvert.h"
#include "platform/gui/Shell.h"
#include "profile/SystemPath.h"

namespace {

using Qn::Business::QnDelegate;

class FreshDelegate : public QnDelegate {};

// The 578 bytes of a record: the texts in UTF-16, zeros after them.
std::string DelegateEntryBytes(const std::u16string& name, const std::u16string& path) {
  std::string bytes(578, '\0');
  for (size_t i = 0; i < name.size(); ++i)
    bytes[2 * i] = static_cast<char>(name[i] & 0xFF), bytes[2 * i + 1] = static_cast<char>(name[i] >> 8);
  for (size_t i = 0; i < path.size(); ++i)
    bytes[66 + 2 * i] = static_cast<char>(path[i] & 0xFF), bytes[66 + 2 * i + 1] = static_cast<char>(path[i] >> 8);
  return bytes;
}
std::string Int32(int32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); }

class QnDelegateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EngineHome();
    // The user's own list must not leak into the instances the tests make.
    std::filesystem::remove(
        ToLinuxPath((Qn::Core::SystemPath::GetInstance()->GetUserPath() + u"\\QnDelegate.dat").GetString()));
    previous = SetProcessStarter([this](const CString& program, const std::vector<CString>& arguments) {
      started.push_back(program);
      EXPECT_TRUE(arguments.empty());
      return 0;
    });
  }
  void TearDown() override { SetProcessStarter(previous); }

  // An executable file in the test's folder.
  CString Program(const std::string& name) const {
    folder.WriteFile(name, "#!/bin/sh\n");
    chmod(folder.Linux(name).c_str(), 0755);
    return folder.Windows(FromUtf8(name).GetString());
  }
  CString File() const { return folder.Windows(u"QnDelegate.dat"); }

  TempFolder folder;
  ProcessStarter previous;
  std::vector<CString> started;
};

TEST_F(QnDelegateTest, TheFileHoldsTheDefaultAndTheNamedEntries) {
  {
    FreshDelegate list;
    EXPECT_EQ(list.GetPath().Right(15), u"\\QnDelegate.dat");
    list.Load(File());
    CString a = u"甲委托", b = u"乙", empty;
    ASSERT_TRUE(list.Add(a, u"/opt/a"));
    ASSERT_TRUE(list.Add(empty, u"/opt/none"));
    ASSERT_TRUE(list.Add(b, u"/opt/b"));
    list.SetDefault(2);
    ASSERT_TRUE(list.Save());
    // The entry without a name is left out; the default still names 乙.
    EXPECT_EQ(folder.ReadFile("QnDelegate.dat"),
              Int32(1) + Int32(2) + DelegateEntryBytes(u"甲委托", u"/opt/a") + DelegateEntryBytes(u"乙", u"/opt/b"));
  }
  FreshDelegate again;
  ASSERT_TRUE(again.Load(File()));
  ASSERT_EQ(again.GetCount(), 2);
  EXPECT_EQ(again.GetDefault(), 1);
  EXPECT_EQ(again.GetName(1, true), u"乙");
  EXPECT_EQ(again.GetName(1, false), u"/opt/b");
  EXPECT_EQ(again.GetName(2, true), u"");

  // Removing every entry deletes the file when the list ends.
  EXPECT_TRUE(again.Remove(0));
  EXPECT_TRUE(again.Remove(0));
  EXPECT_FALSE(again.Remove(0));
  EXPECT_FALSE(again.Save());
  EXPECT_FALSE(std::filesystem::exists(folder.Linux("QnDelegate.dat")));
}

TEST_F(QnDelegateTest, NamesAreCutAndLongPathsRefused) {
  FreshDelegate list;
  list.Load(File());
  CString name(std::u16string(40, u'名'));
  ASSERT_TRUE(list.Add(name, CString(std::u16string(255, u'p'))));
  EXPECT_EQ(name, CString(std::u16string(32, u'名'))) << "the caller's text is cut too";
  EXPECT_EQ(list.GetName(0, true), name);
  CString other = u"x";
  EXPECT_FALSE(list.Add(other, CString(std::u16string(256, u'p'))));
  EXPECT_FALSE(list.Modify(0, other, CString(std::u16string(256, u'p'))));
  EXPECT_FALSE(list.Modify(1, other, u"/p"));
  EXPECT_FALSE(list.Modify(-1, other, u"/p"));
  ASSERT_TRUE(list.Modify(0, other, u"/p"));
  EXPECT_EQ(list.GetName(0, true), u"x");
  EXPECT_EQ(list.GetCount(), 1);
}

// Broken files change nothing and allocate nothing for their count.
TEST_F(QnDelegateTest, BrokenFilesChangeNothing) {
  const std::string good = Int32(0) + Int32(1) + DelegateEntryBytes(u"甲", u"/opt/a");
  const std::pair<const char*, std::string> cases[] = {
      {"cut inside the record", good.substr(0, good.size() - 1)},
      {"a count the file cannot hold", Int32(0) + Int32(2'000'000'000) + DelegateEntryBytes(u"甲", u"/opt/a")},
      {"cut inside the head", good.substr(0, 6)},
  };
  for (const auto& [what, bytes] : cases) {
    SCOPED_TRACE(what);
    FreshDelegate list;
    folder.WriteFile("QnDelegate.dat", Int32(0) + Int32(1) + DelegateEntryBytes(u"旧", u"/old"));
    ASSERT_TRUE(list.Load(File()));
    folder.WriteFile("QnDelegate.dat", bytes);
    EXPECT_FALSE(list.Load(CString()));
    ASSERT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list.GetName(0, true), u"旧");
  }
  // A count of 0 keeps the list.
  FreshDelegate list;
  folder.WriteFile("QnDelegate.dat", Int32(0) + Int32(1) + DelegateEntryBytes(u"旧", u"/old"));
  ASSERT_TRUE(list.Load(File()));
  folder.WriteFile("QnDelegate.dat", Int32(3) + Int32(0));
  EXPECT_TRUE(list.Load(CString()));
  EXPECT_EQ(list.GetCount(), 1);
  EXPECT_EQ(list.GetDefault(), 0);
}

TEST_F(QnDelegateTest, LaunchStartsOnlyExecutableFilesAndKeepsTheDefault) {
  FreshDelegate list;
  list.Load(File());
  const CString a = Program("a"), b = Program("b");
  folder.WriteFile("notes.txt", "text");
  CString names[] = {u"a", u"b", u"notes", u"missing"};
  list.Add(names[0], a), list.Add(names[1], b), list.Add(names[2], folder.Windows(u"notes.txt"));
  list.Add(names[3], folder.Windows(u"missing"));

  EXPECT_FALSE(list.Launch(5));
  EXPECT_EQ(list.GetDefault(), 0) << "a bad index changes nothing";
  EXPECT_TRUE(list.Launch(1));
  EXPECT_EQ(list.GetDefault(), 1);
  EXPECT_TRUE(list.Launch(-1));
  EXPECT_TRUE(list.Launch(2)) << "handed to the shell, which refuses a file that is no program";
  EXPECT_TRUE(list.Launch(3));
  EXPECT_EQ(started, (std::vector<CString>{b, b}));

  // Removing an entry before the default keeps the default on its entry.
  list.SetDefault(1);
  ASSERT_TRUE(list.Remove(0));
  EXPECT_EQ(list.GetDefault(), 0);
  EXPECT_EQ(list.GetName(list.GetDefault(), false), b);
  ASSERT_TRUE(list.Remove(0));
  EXPECT_EQ(list.GetDefault(), 0) << "the default itself was removed";

  // A stored default outside the list goes back to 0 and starts nothing.
  folder.WriteFile("QnDelegate.dat", Int32(5) + Int32(1) + DelegateEntryBytes(u"a", a.GetString()));
  ASSERT_TRUE(list.Load(CString()));
  started.clear();
  EXPECT_FALSE(list.Launch(-1));
  EXPECT_EQ(list.GetDefault(), 0);
  EXPECT_TRUE(list.Launch(-1));
  EXPECT_EQ(started, std::vector<CString>{a});
}

}  // namespace
