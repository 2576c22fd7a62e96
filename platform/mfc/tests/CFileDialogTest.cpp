// The open form of CFileDialog through the file-dialog hook: what the hook
// is asked (filters as choices), the default extension, and the chosen
// file's name parts.
#include <gtest/gtest.h>

#include "platform/gui/MessageBox.h"
#include "platform/mfc/CFileDialog.h"

namespace {

TEST(CFileDialogTest, FiltersParseIntoNamedPatternLists) {
  const auto filters = ParseFileFilter(u"可执行文件 (*.exe)|*.exe|批处理文件 (*.bat;*.com;*.exe)|*.bat;*.com;*.exe|"
                                       u"所有文件 (*.*)|*.*||");
  ASSERT_EQ(filters.size(), 3u);
  EXPECT_EQ(filters[0].name, u"可执行文件 (*.exe)");
  EXPECT_EQ(filters[0].patterns, std::vector<CString>{u"*.exe"});
  EXPECT_EQ(filters[1].patterns, (std::vector<CString>{u"*.bat", u"*.com", u"*.exe"}));
  EXPECT_EQ(filters[2].patterns, std::vector<CString>{u"*.*"});
  EXPECT_TRUE(ParseFileFilter(u"").empty());
  EXPECT_EQ(ParseFileFilter(u"名|*.a|孤").size(), 1u) << "a name without patterns ends the list";
}

TEST(CFileDialogTest, TheOpenFormAsksTheHookAndSplitsTheChosenName) {
  FileDialogRequest asked;
  CString answer = u"/opt/委托/trade.v2.exe";
  const FileDialogHook previous = SetFileDialogHook([&](const FileDialogRequest& request, CString& path) {
    asked = request;
    path = answer;
    return true;
  });
  CFileDialog dialog(TRUE, u"exe", u"", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, u"程序|*.exe||");
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_FALSE(asked.save);
  EXPECT_EQ(asked.filter, u"程序|*.exe||");
  EXPECT_EQ(dialog.GetPathName(), answer);
  EXPECT_EQ(dialog.GetFileName(), u"trade.v2.exe");
  EXPECT_EQ(dialog.GetFileTitle(), u"trade.v2");
  EXPECT_EQ(dialog.GetFileExt(), u"exe");

  answer = u"c:\\委托\\下单.exe";
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.GetFileName(), u"下单.exe") << "a path in Windows form";
  EXPECT_EQ(dialog.GetFileTitle(), u"下单");

  answer = u"/opt/run";
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.GetPathName(), u"/opt/run.exe") << "the default extension";
  EXPECT_EQ(dialog.GetFileTitle(), u"run");
  SetFileDialogHook(previous);
}

// The GTK backend's start set its chooser through the hook a test had set
// before, so the test's answers were lost and a real chooser waited on the
// screen until the test timed out. The backend's dialog now has a slot of its
// own, asked only when no hook is set.
TEST(CFileDialogTest, AHookAnswersBeforeTheBackendsDialogWhicheverCameFirst) {
  int backendAsked = 0;
  const FileDialogHook previous = SetFileDialogHook([](const FileDialogRequest&, CString& path) {
    path = u"/tmp/hook.xlsx";
    return true;
  });
  SetBackendFileDialog([&](const FileDialogRequest&, CString& path) {
    ++backendAsked;
    path = u"/tmp/backend.xlsx";
    return true;
  });
  CFileDialog dialog(FALSE, u"xlsx", u"a.xlsx", OFN_OVERWRITEPROMPT, u"工作簿|*.xlsx||");
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.GetPathName(), u"/tmp/hook.xlsx");
  EXPECT_EQ(backendAsked, 0);

  SetFileDialogHook(nullptr);
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.GetPathName(), u"/tmp/backend.xlsx");
  EXPECT_EQ(backendAsked, 1);
  SetBackendFileDialog(nullptr);
  EXPECT_EQ(dialog.DoModal(), IDCANCEL) << "no dialog at all answers as a cancel";
  SetFileDialogHook(previous);
}

}  // namespace
