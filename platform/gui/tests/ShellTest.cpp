// The shell functions on the headless backend: programs started directly
// (through a recording starter) and refused when they are not executable
// files, and the system image lists with the generic program icon.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <vector>

#include "platform/base/tests/TempFolder.h"
#include "platform/gui/Shell.h"
#include "platform/gui/controls/ImageList.h"

namespace {

TEST(ShellTest, OpenStartsOnlyExecutableFilesDirectly) {
  TempFolder folder;
  folder.WriteFile("run", "#!/bin/sh\n");
  chmod(folder.Linux("run").c_str(), 0755);
  folder.WriteFile("notes.txt", "text");
  std::vector<std::vector<CString>> started;
  const ProcessStarter previous = SetProcessStarter([&](const CString& program, const std::vector<CString>& args) {
    std::vector<CString> call{program};
    call.insert(call.end(), args.begin(), args.end());
    started.push_back(call);
    return 0;
  });
  const CString run = folder.Windows(u"run");
  auto code = [](HINSTANCE result) { return reinterpret_cast<INT_PTR>(result); };
  EXPECT_GT(code(ShellExecuteW(nullptr, u"open", run, u"", nullptr, 1)), 32);
  EXPECT_GT(code(ShellExecuteW(nullptr, nullptr, run, u"a b; rm -rf x", nullptr, 1)), 32);
  EXPECT_EQ(code(ShellExecuteW(nullptr, u"print", run, u"", nullptr, 1)), SE_ERR_NOASSOC);
  EXPECT_EQ(code(ShellExecuteW(nullptr, u"open", folder.Windows(u"missing"), u"", nullptr, 1)), SE_ERR_FNF);
  EXPECT_EQ(code(ShellExecuteW(nullptr, u"open", folder.Windows(u"notes.txt"), u"", nullptr, 1)), SE_ERR_ACCESSDENIED);
  EXPECT_EQ(code(ShellExecuteW(nullptr, u"open", folder.Windows(u""), u"", nullptr, 1)), SE_ERR_ACCESSDENIED);
  // The parameters reach the program as one argument, never through a shell.
  EXPECT_EQ(started, (std::vector<std::vector<CString>>{{run}, {run, u"a b; rm -rf x"}}));
  SetProcessStarter(previous);
}

TEST(ShellTest, SystemImageListsHoldOneGenericIconWithoutATheme) {
  SHFILEINFOW info;
  info.iIcon = -1;
  const auto large = reinterpret_cast<HIMAGELIST>(
      SHGetFileInfoW(u"c:\\", 0, &info, sizeof info, SHGFI_SYSICONINDEX));
  ASSERT_NE(large, nullptr);
  EXPECT_EQ(info.iIcon, 0);
  const auto again = reinterpret_cast<HIMAGELIST>(SHGetFileInfoW(
      u"/opt/委托/trade.exe", 0x80, &info, sizeof info, SHGFI_SYSICONINDEX | SHGFI_USEFILEATTRIBUTES));
  EXPECT_EQ(again, large);
  EXPECT_EQ(info.iIcon, 0);
  EXPECT_EQ(ImageList_GetImageCount(large), 1);
  const auto small = reinterpret_cast<HIMAGELIST>(
      SHGetFileInfoW(u"a.bat", 0, &info, sizeof info, SHGFI_SYSICONINDEX | SHGFI_SMALLICON));
  ASSERT_NE(small, large);
  int cx = 0, cy = 0;
  ImageList_GetIconSize(large, &cx, &cy);
  EXPECT_EQ(cx, 32);
  ImageList_GetIconSize(small, &cx, &cy);
  EXPECT_EQ(cy, 16);
  EXPECT_EQ(SHGetFileInfoW(u"a.bat", 0, &info, sizeof info, 0), 0u);
}

}  // namespace
