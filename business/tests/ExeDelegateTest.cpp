// The trade delegate dialogs on the headless screen, driven by a scripted
// person: add through the entry dialog (with its browse button), rename,
// remove, launch and make default through the management dialog, in-place
// renaming with Escape, and the entry points. Programs start through a
// recording process starter; message boxes are answered OK and recorded.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "business/delegate/ExeDelegate.h"
#include "business/delegate/InputDelegate.h"
#include "business/delegate/QnDelegate.h"
#include "business/tests/MessageRecorder.h"
#include "driver/tests/EngineHome.h"
#include "platform/base/tests/TempFolder.h"
#include "platform/gui/FileDialog.h"
#include "platform/gui/Shell.h"
#include "platform/gui/controls/ImageList.h"
#include "platform/gui/controls/ListView.h"
#include "widgets/controls/InputWnd.h"
#include "widgets/tests/DialogTestSupport.h"

namespace {

using dialogtest::DialogScript;
using dialogtest::Press;
using Qn::Business::ExeDelegate;
using Qn::Business::InputDelegate;
using Qn::Business::QnDelegate;

// Drives the delegate dialogs through window messages and checks the store, the started programs
// and the recorded message boxes. A test sets up a DialogScript first and then calls
// ExeDelegateWnd, whose windows are handed to the script's steps in order; the last step closes
// the dialog. Command posts its message, so a step returns before the button is handled, and its
// effect is read in a later step or after the dialog.
void Command(HWND dialog, UINT id) { ::PostMessage(dialog, WM_COMMAND, id, 0); }
HWND Item(HWND dialog, UINT id) { return ::GetDlgItem(dialog, static_cast<int>(id)); }
int ItemCount(HWND dialog) { return static_cast<int>(::SendMessage(Item(dialog, ExeDelegate::kListId), LVM_GETITEMCOUNT, 0, 0)); }
// The mask names the state bits to change and state gives their new values, so only the selection
// of this item is touched.
void Select(HWND dialog, int index) {
  LVITEM state;
  state.state = state.stateMask = LVIS_SELECTED;
  ::SendMessage(Item(dialog, ExeDelegate::kListId), LVM_SETITEMSTATE, index, reinterpret_cast<LPARAM>(&state));
}

// Gives each test an empty store, an owner window and recorders in place of real program starts
// and message boxes. The store is one shared instance, so it is emptied both before and after a
// test.
class ExeDelegateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EngineHome();
    store = QnDelegate::GetInstance();
    while (store->GetCount() > 0)
      store->Remove(0);
    // Fixes the file the store works with: a later Load with an empty path reads it again, and the
    // close button saves to it.
    store->Load(folder.Windows(u"QnDelegate.dat"));
    // Records the program and starts nothing. The lambda captures this, so TearDown must put the
    // previous starter back before the fixture is destroyed.
    previous = SetProcessStarter([this](const CString& program, const std::vector<CString>&) {
      started.push_back(program);
      return 0;
    });
  }
  void TearDown() override {
    SetProcessStarter(previous);
    while (store->GetCount() > 0)
      store->Remove(0);
  }
  // Creates a real file with execute permission. The file calls need the Linux path, while the
  // store and the dialogs are given the Windows form that is returned.
  CString Program(const std::string& name) const {
    folder.WriteFile(name, "#!/bin/sh\n");
    chmod(folder.Linux(name).c_str(), 0755);
    return folder.Windows(FromUtf8(name).GetString());
  }
  // ASSERT_TRUE only leaves this helper: a failed add marks the test as failed, but the caller
  // goes on.
  void AddEntry(const char16_t* name, const CString& path) {
    CString text = name;
    ASSERT_TRUE(store->Add(text, path));
  }

  TempFolder folder;
  dialogtest::OwnerWnd owner;
  QnDelegate* store = nullptr;
  ProcessStarter previous;
  std::vector<CString> started;
  MessageRecorder messages;
};

TEST_F(ExeDelegateTest, EntryPointsLaunchTheDefaultOrOpenTheDialog) {
  // No entry: the dialog opens even when asked to launch.
  bool opened = false;
  {
    // opened is set only inside the step and only for an empty list, so true proves both that the
    // dialog came up and that it had no entries.
    DialogScript script({[&](HWND d) {
      opened = ItemCount(d) == 0;
      Command(d, ExeDelegate::kCloseId);
    }});
    ExeDelegate::ExeDelegateWnd(true, &owner);
    EXPECT_TRUE(script.Finished());
  }
  EXPECT_TRUE(opened);
  EXPECT_EQ(ExeDelegate::GetDefaultName(), u"");

  const CString a = Program("a"), b = Program("b");
  AddEntry(u"甲", a);
  AddEntry(u"乙", b);
  store->SetDefault(1);
  EXPECT_EQ(ExeDelegate::GetDefaultName(), u"乙");
  // No script is waiting here, since a default inside the list is launched without a dialog; index
  // 1 is the program b.
  ExeDelegate::ExeDelegateWnd(true, &owner);
  EXPECT_EQ(started, std::vector<CString>{b});

  // A stored default outside the list: back to 0, nothing starts, no dialog.
  folder.WriteFile("QnDelegate.dat", std::string("\x05\0\0\0", 4) + std::string("\x01\0\0\0", 4) + std::string(578, '\0'));
  // A record holds the name from byte 0 and the path from byte 66, two bytes per character with
  // the low byte first. Only low bytes are written and the high ones stay 0, so the path must be
  // plain ASCII.
  std::string record(578, '\0');
  record[0] = 'x';
  const std::string path = ToUtf8(a.GetString());
  for (size_t i = 0; i < path.size(); ++i) record[66 + 2 * i] = path[i];
  // The header is two little-endian integers, the default 5 and the count 2, so the valid indexes
  // are 0 and 1. The explicit length 8 keeps the zero bytes, at which a plain literal would end.
  folder.WriteFile("QnDelegate.dat", std::string("\x05\0\0\0\x02\0\0\0", 8) + record + record);
  ASSERT_TRUE(store->Load(CString()));
  EXPECT_EQ(ExeDelegate::GetDefaultName(), u"");
  started.clear();
  ExeDelegate::ExeDelegateWnd(true, &owner);
  EXPECT_TRUE(started.empty());
  EXPECT_EQ(store->GetDefault(), 0);
}

// Add (the entry dialog, browsing for the program), launch, rename, make
// default and remove, each through the dialog.
TEST_F(ExeDelegateTest, TheDialogManagesTheStore) {
  const CString program = Program("trade.v2.exe");
  // Answers the file dialog as if the person had chosen program. The hook captures local variables
  // by reference, so the previous one is put back before the test ends.
  const FileDialogHook previousHook = SetFileDialogHook([&](const FileDialogRequest& request, CString& path) {
    EXPECT_FALSE(request.save);
    EXPECT_EQ(request.filter, CString(InputDelegate::kProgramFilter));
    path = program;
    return true;
  });
  int countAfterAdd = -1;
  CString nameAfterBrowse;
  // Each step gets the window in front at that moment. OK without a path shows a message and ends
  // the entry dialog without adding, so the third step has to press Add again.
  DialogScript script({
      [](HWND d) { Command(d, ExeDelegate::kAddId); },
      // The entry dialog: OK without a path.
      [](HWND input) { Command(input, InputDelegate::kOkId); },
      [](HWND d) { Command(d, ExeDelegate::kAddId); },
      [&](HWND input) {
        // Browsing is only posted here, so the name it fills in is read in the next step.
        Command(input, InputDelegate::kBrowseId);
      },
      [&](HWND input) {
        nameAfterBrowse = ::GetWindowTextString(Item(input, InputDelegate::kNameEditId));
        Command(input, InputDelegate::kOkId);
      },
      [&](HWND d) {
        countAfterAdd = ItemCount(d);
        // Launch, rename and make default all act on this one selection; no later step selects
        // again.
        Select(d, 0);
        Command(d, ExeDelegate::kLaunchId);
      },
      [](HWND d) { Command(d, ExeDelegate::kRenameId); },
      // The rename box, then the confirmation (answered OK by the recorder).
      [](HWND box) {
        ::SetWindowText(Item(box, InputWnd::kEditId), u"新名");
        Command(box, InputWnd::kOkId);
      },
      [](HWND d) { Command(d, ExeDelegate::kDefaultId); },
      [](HWND d) { Command(d, ExeDelegate::kCloseId); },
  });
  ExeDelegate::ExeDelegateWnd(false, &owner);
  EXPECT_TRUE(script.Finished());
  SetFileDialogHook(previousHook);

  // Only the last extension is dropped: trade.v2.exe gives trade.v2, not trade.
  EXPECT_EQ(nameAfterBrowse, u"trade.v2") << "the chosen file's title names the entry";
  EXPECT_EQ(countAfterAdd, 1);
  EXPECT_EQ(started, std::vector<CString>{program});
  ASSERT_EQ(store->GetCount(), 1);
  EXPECT_EQ(store->GetName(0, true), u"新名");
  // The boxes in order: the missing path, the rename question, its success and the new default.
  // Adding and launching show none.
  EXPECT_EQ(messages.texts, (std::vector<std::string>{"请先浏览并选择将要委托的可执行文件!",
                                                      "确实要将委托 trade.v2 修改为 新名 吗?", "修改成功!",
                                                      "设置成功!"}));
  EXPECT_TRUE(std::filesystem::exists(folder.Linux("QnDelegate.dat"))) << "the close button saves";

  // Removing it, confirmed.
  messages.texts.clear();
  DialogScript removal({
      [](HWND d) {
        Select(d, 0);
        Command(d, ExeDelegate::kDeleteId);
      },
      [](HWND d) { Command(d, ExeDelegate::kCloseId); },
  });
  ExeDelegate::ExeDelegateWnd(false, &owner);
  EXPECT_EQ(store->GetCount(), 0);
  EXPECT_EQ(messages.texts, std::vector<std::string>{"确实要删除 新名 吗?"});
}

// A label edited in place renames the entry; Escape keeps the old name.
TEST_F(ExeDelegateTest, LabelsEditedInPlaceRenameUnlessEscaped) {
  AddEntry(u"甲", Program("a"));
  // LVM_EDITLABELW opens the edit box over the label of item 0 and returns its window, or null if
  // editing cannot start; hence the check before text is set.
  auto edit = [](HWND d) {
    return reinterpret_cast<HWND>(::SendMessage(Item(d, ExeDelegate::kListId), LVM_EDITLABELW, 0, 0));
  };
  CString shown;
  DialogScript script({
      [&](HWND d) {
        HWND editor = edit(d);
        ASSERT_NE(editor, nullptr);
        ::SetWindowText(editor, u"乙");
        Press(VK_ESCAPE);
      },
      [&](HWND d) {
        char16_t buffer[40] = {};
        LVITEM item;
        item.pszText = buffer;
        item.cchTextMax = 40;
        ::SendMessage(Item(d, ExeDelegate::kListId), LVM_GETITEMTEXT, 0, reinterpret_cast<LPARAM>(&item));
        // Read one step after Escape, and before the second edit changes the label.
        shown = buffer;
        HWND editor = edit(d);
        ASSERT_NE(editor, nullptr);
        ::SetWindowText(editor, u"丙");
        Press(VK_RETURN);
      },
      [](HWND d) { Command(d, ExeDelegate::kCloseId); },
  });
  ExeDelegate::ExeDelegateWnd(false, &owner);
  EXPECT_TRUE(script.Finished());
  EXPECT_EQ(shown, u"甲");
  EXPECT_EQ(store->GetName(0, true), u"丙");
}

// The list is an icon view: the programs' large icons side by side, each
// name under its icon.
TEST_F(ExeDelegateTest, TheListShowsLargeProgramIconsInRows) {
  AddEntry(u"甲", Program("a"));
  AddEntry(u"乙", Program("b"));
  RECT first{}, second{}, label{};
  int iconSize = 0, hit = -1;
  // Everything is measured while the dialog is open and compared after it has closed, when the
  // list window no longer exists.
  DialogScript script({[&](HWND d) {
    HWND list = Item(d, ExeDelegate::kListId);
    auto rect = [list](int item, int part) {
      // LVM_GETITEMRECT takes the wanted part from the left field of the rectangle and then
      // overwrites the rectangle with the result.
      RECT r{part, 0, 0, 0};
      ::SendMessage(list, LVM_GETITEMRECT, item, reinterpret_cast<LPARAM>(&r));
      return r;
    };
    first = rect(0, LVIR_ICON);
    second = rect(1, LVIR_ICON);
    label = rect(0, LVIR_LABEL);
    int cx = 0;
    ImageList_GetIconSize(reinterpret_cast<HIMAGELIST>(::SendMessage(list, LVM_GETIMAGELIST, LVSIL_NORMAL, 0)), &cx,
                          &iconSize);
    // Tests the middle of the first icon. hit starts at -1, the answer for no item, so 0 can only
    // come from a real hit.
    LVHITTESTINFO info{{(first.left + first.right) / 2, (first.top + first.bottom) / 2}};
    hit = static_cast<int>(::SendMessage(list, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&info)));
    Command(d, ExeDelegate::kCloseId);
  }});
  ExeDelegate::ExeDelegateWnd(false, &owner);
  EXPECT_TRUE(script.Finished());
  EXPECT_EQ(iconSize, 32);
  EXPECT_EQ(first.bottom - first.top, iconSize);
  EXPECT_EQ(second.top, first.top);
  EXPECT_GT(second.left, first.right);
  EXPECT_GE(label.top, first.bottom);
  EXPECT_EQ(hit, 0);
}

}  // namespace
