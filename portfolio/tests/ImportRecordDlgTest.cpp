// The record import dialog run modally on the headless screen by a scripted
// person over a fresh account: the definition shown in its labels, pasting,
// typing tabs and line breaks, loading text files in either encoding, the
// definition edited in place and saved only by a successful import.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/base/TextConvert.h"
#include "platform/base/tests/TempFolder.h"
#include "platform/gui/FileDialog.h"
#include "platform/gui/controls/ControlMessages.h"
#include "portfolio/app/module/CQnAMModule.h"
#include "portfolio/tests/CashAccountWorld.h"
#include "portfolio/tests/MessageAnswerer.h"
#include "portfolio/windows/import/CDefineTradeImportDlg.h"
#include "portfolio/windows/import/CImportRecordDlg.h"
#include "portfolio/windows/import/ImportTextFile.h"
#include "widgets/tests/DialogTestSupport.h"

namespace Qn::AM::UI::DLG::ImportRecordDlgTest {
namespace {

using Dlg = CImportRecordDlg;
using dialogtest::RunModal;
using dialogtest::Step;
using Testing::MessageAnswerer;

std::u16string TextOf(HWND dialog, UINT id) { return ::GetWindowTextString(::GetDlgItem(dialog, id)).Str(); }
// Replaces the whole content of the record text box; unlike TextOf it takes no control id.
void SetText(HWND dialog, const std::u16string& text) {
  ::SetWindowText(::GetDlgItem(dialog, Dlg::kTextId), CString(text));
}
// Sends the button's command straight to the dialog. SendMessage returns only after the handler
// has run, so a step can read the outcome on its next line.
void Click(HWND dialog, UINT id) {
  ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(dialog, id)));
}

// The definition file of the kind in the portfolio folder, shared by the
// test program's dialogs: removed before and after each test.
std::filesystem::path DefinitionFile(int kind) {
  // The file name is appended directly to the folder, so the folder path has to end with its own
  // separator.
  const CString folder = Portfolio::CQnAMModule::GetInstance()->GetAMDirPath();
  std::string path = ToUtf8((folder + ImportDefName(kind) + u".xml").View());
  // The module gives a Windows path; std::filesystem on the host needs forward slashes.
  for (char& c : path)
    if (c == '\\') c = '/';
  return path;
}

class ImportRecordDlgTest : public Testing::CashAccountTest {
 protected:
  void SetUp() override {
    CashAccountTest::SetUp();
    // A definition left by an earlier run would replace the built-in one these tests expect in the
    // labels. Removing a file that does not exist is no error, so no check comes first.
    for (int kind : {kImportTrade, kImportCash}) std::filesystem::remove(DefinitionFile(kind));
  }
  void TearDown() override {
    for (int kind : {kImportTrade, kImportCash}) std::filesystem::remove(DefinitionFile(kind));
    CashAccountTest::TearDown();
  }
  // Parent of the dialogs; as a fixture member it outlives the ones created inside a test body.
  dialogtest::OwnerWnd owner;
};

TEST_F(ImportRecordDlgTest, TheLabelsShowTheKindsDefinition) {
  // With the tab separator, the labels put two tabs after the first column and one between the
  // others. The comma definition in the last test shows a single separator throughout.
  const struct {
    int kind;
    std::u16string names;
    std::u16string formats;
  } cases[] = {
      {kImportTrade, u"导入格式 [日期\t\t时间\t类型\t代码\t价格\t数量\t费用](用TAB键分隔)",
       u"格式(单位) [2008-05-01\t\t09:32:40\t买入\t000001\t11.740\t200.00\t12.740]"},
      {kImportCash, u"导入格式 [日期\t\t时间\t类型\t金额](用TAB键分隔)",
       u"格式(单位) [2008-05-01\t\t09:32:40\t转入\t20000.00]"},
      {kImportCombo, u"导入格式 [代码\t\t数量](用TAB键分隔)", u"格式(单位) [000001\t\t200.00]"},
  };
  for (const auto& c : cases) {
    Dlg dialog(c.kind, &owner);
    std::u16string names;
    std::u16string formats;
    // The label texts are copied out while the dialog is still up, since its controls can only be
    // read during the modal run.
    RunModal(dialog, {[&](HWND d) {
      names = TextOf(d, Dlg::kNamesLabelId);
      formats = TextOf(d, Dlg::kFormatsLabelId);
    }});
    EXPECT_EQ(names, c.names) << c.kind;
    EXPECT_EQ(formats, c.formats) << c.kind;
  }
}

TEST_F(ImportRecordDlgTest, PastingClearingAndTypingTabsAndLineBreaks) {
  Dlg dialog(kImportCash, &owner);
  std::vector<std::u16string> seen;
  const auto see = [&seen](HWND d) { seen.push_back(TextOf(d, Dlg::kTextId)); };
  RunModal(dialog, {[&](HWND d) {
                      // Fills the clipboard through the text box itself: the text is set, selected
                      // and copied.
                      SetText(d, u"copied");
                      HWND box = ::GetDlgItem(d, Dlg::kTextId);
                      ::SendMessage(box, EM_SETSEL, 0, -1);
                      ::SendMessage(box, WM_COPY, 0, 0);
                      // Different text before the paste shows that the button replaces the
                      // content; an insertion would leave parts of "other" in the result.
                      SetText(d, u"other");
                      Click(d, Dlg::kPasteId);
                      see(d);
                      Click(d, Dlg::kClearId);
                      see(d);
                      // With "b" selected in "abc", the tab goes in front of the selection and
                      // does not replace it, giving "a\tbc".
                      SetText(d, u"abc");
                      ::SetFocus(box);
                      ::SendMessage(box, EM_SETSEL, 1, 2);
                      dialogtest::Press(VK_TAB);
                    },
                    [&](HWND d) {
                      see(d);
                      ::SendMessage(::GetDlgItem(d, Dlg::kTextId), EM_SETSEL, 0, 0);
                      // The caret is at the very start, so Enter puts a line break before the
                      // text. It must not act as the default button: the next step still reads the
                      // open dialog.
                      dialogtest::Press(VK_RETURN);
                    },
                    see});
  EXPECT_EQ(seen, (std::vector<std::u16string>{u"copied", u"", u"a\tbc", u"\r\na\tbc"}));
}

TEST_F(ImportRecordDlgTest, TextFilesAreReadAsUtf8WhenValidElseAsCp936) {
  TempFolder folder;
  // Has a byte order mark, a bare \n and no final line break. The box has to show it without the
  // mark, with \r\n between the lines and one more at the end.
  folder.WriteFile("bom.txt", "\xEF\xBB\xBF" + ToUtf8(u"转入\t1\n转出\t2"));
  // The upper-case extension must be accepted like .txt.
  folder.WriteFile("plain.TXT", ToUtf8(u"转入\t3"));
  // These bytes are not valid UTF-8, which sends them down the CP936 path. The text already ends
  // in \r\n, and no second one may be added.
  folder.WriteFile("ansi.txt", ToAnsi(u"转出\t4\r\n"));
  folder.WriteFile("table.csv", "a,b");
  std::u16string chosen;
  // Stands in for the file dialog and hands back whichever name the loop has put in chosen. It
  // refers to locals of this test, so the previous hook must be restored before they go out of
  // scope.
  const FileDialogHook previous = SetFileDialogHook([&chosen, &folder](const FileDialogRequest& request, CString& path) {
    EXPECT_EQ(request.filter, u"Text Files (*.txt)|*.txt||");
    EXPECT_EQ(request.defaultExt, u"txt");
    path = folder.Windows(chosen);
    return true;
  });
  MessageAnswerer boxes(IDOK);
  Dlg dialog(kImportCash, &owner);
  std::vector<std::u16string> seen;
  RunModal(dialog, {[&](HWND d) {
    // The last two files cannot be loaded, so the text of ansi.txt has to stay in the box for
    // both.
    for (const char16_t* file : {u"bom.txt", u"plain.TXT", u"ansi.txt", u"table.csv", u"missing.txt"}) {
      chosen = file;
      Click(d, Dlg::kTextFileId);
      seen.push_back(TextOf(d, Dlg::kTextId));
    }
  }});
  SetFileDialogHook(previous);
  EXPECT_EQ(seen, (std::vector<std::u16string>{u"转入\t1\r\n转出\t2\r\n", u"转入\t3\r\n", u"转出\t4\r\n",
                                                u"转出\t4\r\n", u"转出\t4\r\n"}));
  // Exactly one box is expected: the wrong extension is reported, while the missing file is passed
  // over without a message.
  EXPECT_EQ(boxes.texts, std::vector<std::u16string>{u"文件类型错误!\r\n只能识别TXT文件!"});
  EXPECT_TRUE(IsValidUtf8("\xE4\xB8\xAD"));
  // In order: an overlong form, a surrogate, a code point above U+10FFFF and a sequence cut short.
  for (const char* bad : {"\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xE4\xB8"}) EXPECT_FALSE(IsValidUtf8(bad));
}

// The edited definition reads the text at once, but reaches its file only
// with an import that went through; a stopped import leaves the dialog open.
TEST_F(ImportRecordDlgTest, AnEditedDefinitionIsSavedBySuccessOnly) {
  // Answers No to the question about continuing after a bad line, which is what stops the first
  // import.
  MessageAnswerer no(IDNO);
  Dlg dialog(kImportCash, &owner);
  std::u16string label;
  // Starts as true so that the check below fails if the step setting it never runs.
  bool savedEarly = true;
  std::vector<std::u16string> asked;
  const INT_PTR result = RunModal(dialog, {
      [](HWND d) {
        // Text made only of blanks, tabs and line breaks counts as no data and brings the first
        // message.
        SetText(d, u" \r\n\t ");
        Click(d, IDOK);
        // Opens the definition dialog, which the next step receives; entry 3 of its separator list
        // is the comma.
        Click(d, Dlg::kDefineId);
      },
      [](HWND definition) {  // the definition dialog on top
        ::SendMessage(::GetDlgItem(definition, CDefineTradeImportDlg::kSeparatorListId), CB_SETCURSEL, 3, 0);
        ::SendMessage(definition, WM_COMMAND, IDOK, 0);
      },
      [&](HWND d) {
        label = TextOf(d, Dlg::kNamesLabelId);
        SetText(d, u"2012-03-04,11:00:00,转入,1000\r\nbad");
        Click(d, IDOK);
        // Looked up while the dialog is still open after the stopped import, the moment at which a
        // premature save would show.
        savedEarly = std::filesystem::exists(DefinitionFile(kImportCash));
        asked = no.texts;
        SetText(d, u"2012-03-04,11:00:00,转入,1000\r\n2012-03-04,12:00:00,转出,10");
        Click(d, IDOK);
      },
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(label, u"导入格式 [日期,时间,类型,金额](用逗号分隔)");
  EXPECT_FALSE(savedEarly);
  EXPECT_EQ(asked, (std::vector<std::u16string>{u"请先导入要转换的交易数据!", u"第2行数据格式不正确, 是否继续插入其他记录?"}));
  // The stopped attempt's row is not kept beside the new ones.
  ASSERT_EQ(dialog.m_cashRows.size(), 2u);
  // The second line in stored form: 12:00:00 becomes 120000 and 转出 becomes type 1.
  EXPECT_EQ(dialog.m_cashRows[1], (CCashEntry{20120304, 120000, 1, 10, u""}));
  CImportDef saved;
  ASSERT_EQ(LoadImportDef(Portfolio::CQnAMModule::GetInstance()->GetAMDirPath(), kCashImportDefName, saved), 1);
  // Reading the file back shows that the accepted import wrote the comma chosen in the definition
  // dialog.
  EXPECT_EQ(saved.separator, u",");
}

}  // namespace
}  // namespace Qn::AM::UI::DLG::ImportRecordDlgTest
