// The updater dialog's steps and button: scripted step results drive the
// real dialog, its worker thread and its posted changes.
#include <gtest/gtest.h>

#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/base/ProgramFolder.h"
#include "platform/base/TextConvert.h"
#include "updater/tests/DialogRun.h"
#include "updater/ui/CMainDlg.h"

namespace updatertest {
namespace {

using Qn::Updater::CMainDlg;
using Qn::Updater::FileEntry;
using Qn::Updater::UpdateLists;
using Qn::Updater::UpdaterAction;
using A = UpdaterAction;

// The dialog with each step's work replaced by a scripted result.
class ScriptedDlg : public CMainDlg {
 public:
  ScriptedDlg(char16_t switchLetter, CString program, bool started) : CMainDlg(switchLetter, program, started) {}
  // The worker has to be stopped here, while this class is still whole. It calls the RunWorker
  // below, which uses the lock, the list of steps and the script, and all of these are gone by the
  // time the base destructor runs.
  ~ScriptedDlg() override { ShutdownWorker(); }

  // A step without an entry here succeeds with S_OK. The worker reads the script without a lock,
  // so tests fill these fields before they call Start.
  std::map<UpdaterAction, HRESULT> results;
  int updates = 0;                 // important updates the check finds (selected)
  UpdaterAction waitForStop = A::kNone;  // this step runs until the stop is raised

  // Returns a copy taken under the lock, because the worker may append a step while the test is
  // still comparing.
  std::vector<UpdaterAction> Ran() {
    const std::lock_guard guard(m_ranLock);
    return m_ran;
  }

 protected:
  HRESULT RunWorker(UpdaterAction action, CString& errorText) override {
    {
      // The step is recorded before its work, so one that fails or is stopped still appears in
      // Ran().
      const std::lock_guard guard(m_ranLock);
      m_ran.push_back(action);
    }
    // Stands for a long step: it looks for the stop about every millisecond and ends with E_ABORT,
    // not with the scripted result. Without a stop the loop goes on, so a test that sets
    // waitForStop has to raise one.
    if (action == waitForStop) {
      while (!IsCancelled())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      return E_ABORT;
    }
    const auto found = results.find(action);
    const HRESULT result = found == results.end() ? S_OK : found->second;
    // The lists are filled whatever result the script gives. With updates = 2 they get ids 101 and
    // 102 of 1000 bytes each, selected; with 0 they stay empty and nothing is selected.
    if (action == A::kCheckUpdates) {
      Lists().Clear(false);
      for (int i = 0; i < updates; ++i)
        Lists().Add(UpdateLists::kImportant, FileEntry{.id = 101 + i, .updateSize = 1000});
      Lists().Select(UpdateLists::kImportant, updates > 0);
    }
    if (action == A::kInstall && result == S_OK)
      Lists().Clear(true);
    errorText = u"";
    return result;
  }

 private:
  std::mutex m_ranLock;
  std::vector<UpdaterAction> m_ran;
};

class MainDlgTest : public UpdaterTest {
 protected:
  // Started as the terminal starts it: "-p <recorder>" and the switch.
  std::unique_ptr<ScriptedDlg> Make(bool byTerminal, char16_t switchLetter) {
    auto dialog = std::make_unique<ScriptedDlg>(switchLetter, byTerminal ? FromUtf8(TerminalRecorder()) : CString(),
                                                byTerminal);
    return dialog;
  }
  // ASSERT_TRUE needs a function returning void, and its failure leaves only this function, not
  // the calling test.
  static void Start(ScriptedDlg& dialog) {
    ASSERT_TRUE(dialog.Create(CMainDlg::IDD));
    dialog.ShowWindow(SW_SHOW);
  }
  // Waits until the steps ran and the dialog rests on `rest` (kExit: has ended).
  static bool Rests(ScriptedDlg& dialog, const std::vector<UpdaterAction>& ran, UpdaterAction rest) {
    // The whole list of steps must match. Since steps are only ever appended, one unexpected step
    // keeps the condition false for good. For a dialog that stays open, the action and the button
    // text must both have arrived, so that a test does not press the button while it still shows
    // the previous step.
    return PumpUntil([&] {
      if (dialog.Ran() != ran)
        return false;
      if (rest == A::kExit)
        return Ended(dialog);
      return dialog.CurrentAction() == rest &&
             ButtonText(dialog) == CString(Qn::Updater::ActionButtonText(rest, A::kNone));
    });
  }
};

// The second value matters when the next action is kCancel: the text then names the step being
// stopped, so kCancel during kDownload reads differently from kCancel during kInstall. An exit
// gives the same text from either position.
TEST(UpdaterActionTest, TheButtonNamesTheNextStep) {
  const struct {
    UpdaterAction next, current;
    const char16_t* text;
  } rows[] = {
      {A::kRestore, A::kCancel, u"还原更新"},         {A::kCheckManifest, A::kRestore, u"检查更新"},
      {A::kCheckUpdates, A::kCancel, u"检查更新"},    {A::kDownload, A::kCancel, u"安装更新"},
      {A::kInstall, A::kDownload, u"安装更新"},       {A::kCancel, A::kRestore, u"取消还原"},
      {A::kCancel, A::kCheckManifest, u"取消检查"},   {A::kCancel, A::kCheckUpdates, u"取消检查"},
      {A::kCancel, A::kDownload, u"停止下载"},        {A::kCancel, A::kInstall, u"停止安装"},
      {A::kCancel, A::kExit, u"正在退出 . . ."},      {A::kExit, A::kDownload, u"正在退出 . . ."},
  };
  for (const auto& row : rows)
    EXPECT_EQ(CString(Qn::Updater::ActionButtonText(row.next, row.current)), CString(row.text))
        << static_cast<int>(row.next) << " after " << static_cast<int>(row.current);
}

// Each row runs a fresh dialog from the first step to its rest. For example, "installed for a
// user" finds one update, waits at kDownload, is pressed, runs all five steps and rests on
// kCheckManifest, while the same course started by the terminal ends the dialog.
TEST_F(MainDlgTest, EachStepsResultChoosesTheNextStep) {
  const std::vector<UpdaterAction> kChecked = {A::kRestore, A::kCheckManifest, A::kCheckUpdates};
  const std::vector<UpdaterAction> kInstalled = {A::kRestore, A::kCheckManifest, A::kCheckUpdates, A::kDownload,
                                                 A::kInstall};
  const struct Row {
    const char* name;
    bool byTerminal;
    char16_t switchLetter;
    std::map<UpdaterAction, HRESULT> results;
    int updates;
    bool press;  // the action button once the check has found the updates
    std::vector<UpdaterAction> ran;
    UpdaterAction rest;  // kExit: the dialog ended
    const char16_t* title;  // line 0 shown, or null
    // Expected only for a start by the terminal with the switch s, in either case of the letter.
    // No switch or another letter gives no restart, and a failed check does not prevent it.
    bool restarted;
  } rows[] = {
      {"by a user, nothing new", false, 0, {}, 0, false, kChecked, A::kCheckManifest, nullptr, false},
      {"by the terminal with /s, nothing new", true, u's', {}, 0, false, kChecked, A::kExit, nullptr, true},
      {"by the terminal without a switch", true, 0, {}, 0, false, kChecked, A::kExit, nullptr, false},
      {"by the terminal with another switch", true, u'x', {}, 0, false, kChecked, A::kExit, nullptr, false},
      {"updates wait for the button", false, 0, {}, 2, false, kChecked, A::kDownload, u"下载和安装您选择的更新", false},
      {"installed for a user", false, 0, {}, 1, true, kInstalled, A::kCheckManifest, nullptr, false},
      {"installed for the terminal", true, u'S', {}, 1, true, kInstalled, A::kExit, nullptr, true},
      {"restore fails", false, 0, {{A::kRestore, E_FAIL}}, 0, false, {A::kRestore}, A::kRestore,
       u"安装更新的操作没有完成，建议您再试一次。", false},
      {"refresh stopped", false, 0, {{A::kCheckManifest, E_ABORT}}, 0, false, {A::kRestore, A::kCheckManifest},
       A::kCheckManifest, u"检查更新的操作没有完成，建议您耐心等待。", false},
      {"check fails for the terminal", true, u's', {{A::kCheckUpdates, E_FAIL}}, 0, false, kChecked, A::kExit,
       nullptr, true},
      {"download fails", false, 0, {{A::kDownload, E_FAIL}}, 1, true,
       {A::kRestore, A::kCheckManifest, A::kCheckUpdates, A::kDownload}, A::kDownload,
       u"下载更新的操作没有完成，建议您再试一次。", false},
      {"installation fails for a user", false, 0, {{A::kInstall, E_FAIL}}, 1, true, kInstalled, A::kDownload,
       u"安装更新的操作没有完成，建议您再试一次。", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // A record left by the previous row would hide a missing restart or look like an unwanted one.
    std::filesystem::remove(Home().Linux("started.txt"));
    auto dialog = Make(row.byTerminal, row.switchLetter);
    dialog->results = row.results;
    dialog->updates = row.updates;
    Start(*dialog);
    // The button acts on the step it currently offers, so the press has to wait until the check is
    // over and the installation is on offer.
    if (row.press) {
      ASSERT_TRUE(Rests(*dialog, kChecked, A::kDownload));
      EXPECT_EQ(ButtonText(*dialog), CString(u"安装更新"));
      ::SendMessage(dialog->m_hWnd, WM_COMMAND, IDOK, 0);
    }
    ASSERT_TRUE(Rests(*dialog, row.ran, row.rest)) << "ran " << dialog->Ran().size() << " steps";
    if (row.title) {
      EXPECT_EQ(dialog->Line(0).show, SW_SHOW);
      EXPECT_EQ(dialog->Line(0).text, CString(row.title));
    }
    // The recorder's text holds one argument per line. Comparing all of it also shows that nothing
    // beyond "-p" and this program's path was passed.
    if (row.restarted)
      EXPECT_EQ(RecordedStart(), "-p\n" + ToUtf8(GetRunningProgramPath().View()) + "\n");
    else
      EXPECT_FALSE(std::filesystem::exists(Home().Linux("started.txt")));
  }
}

TEST_F(MainDlgTest, TheCheckBoxChoosesWhetherTheUpdatesAreInstalled) {
  auto dialog = Make(false, 0);
  dialog->updates = 3;
  Start(*dialog);
  ASSERT_TRUE(Rests(*dialog, {A::kRestore, A::kCheckManifest, A::kCheckUpdates}, A::kDownload));
  HWND box = ::GetDlgItem(dialog->m_hWnd, CMainDlg::kCheckBoxId);
  EXPECT_TRUE(::IsWindowVisible(box));
  EXPECT_EQ(::SendMessage(box, BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_EQ(dialog->Line(2).text, CString(u" 3 个重要更新可用"));
  // Three updates of 1000 bytes are 3000 bytes, and 3000 / 1024 gives 2.93 KB.
  EXPECT_EQ(ToUtf8(dialog->Line(5).text.View()), "已选择 3 个重要更新, 2.93 KB");

  ::SendMessage(box, BM_CLICK, 0, 0);
  // No waiting is needed: SendMessage returns after the click has been handled. With nothing
  // selected the next step falls back from the download to a new check, and the second click
  // brings the download back.
  EXPECT_EQ(ButtonText(*dialog), CString(u"检查更新"));
  EXPECT_EQ(dialog->CurrentAction(), A::kCheckManifest);
  EXPECT_EQ(dialog->Line(5).text, CString(u"当前未选择任何更新。"));
  EXPECT_EQ(dialog->Line(0).text, CString(u"请选择您希望安装的更新"));

  ::SendMessage(box, BM_CLICK, 0, 0);
  EXPECT_EQ(ButtonText(*dialog), CString(u"安装更新"));
  EXPECT_EQ(dialog->CurrentAction(), A::kDownload);
}

TEST_F(MainDlgTest, TheButtonStopsARunningDownload) {
  auto dialog = Make(false, 0);
  dialog->updates = 1;
  dialog->waitForStop = A::kDownload;
  Start(*dialog);
  ASSERT_TRUE(Rests(*dialog, {A::kRestore, A::kCheckManifest, A::kCheckUpdates}, A::kDownload));
  ::SendMessage(dialog->m_hWnd, WM_COMMAND, IDOK, 0);
  // Both presses send the same command, and its meaning depends on the state. Waiting for the stop
  // text ensures that the second press stops the download.
  ASSERT_TRUE(PumpUntil([&] { return ButtonText(*dialog) == CString(u"停止下载"); }));
  ::SendMessage(dialog->m_hWnd, WM_COMMAND, IDOK, 0);
  // The stopped download is listed once and is also the step offered next, so the user can repeat
  // it. The selection survives, as the check box shows.
  ASSERT_TRUE(Rests(*dialog, {A::kRestore, A::kCheckManifest, A::kCheckUpdates, A::kDownload}, A::kDownload));
  EXPECT_EQ(dialog->Line(0).text, CString(u"下载更新的操作没有完成，建议您耐心等待。"));
  EXPECT_EQ(ButtonText(*dialog), CString(u"安装更新"));
  EXPECT_EQ(::SendMessage(::GetDlgItem(dialog->m_hWnd, CMainDlg::kCheckBoxId), BM_GETCHECK, 0, 0), BST_CHECKED);
}

TEST_F(MainDlgTest, CloseStopsTheStepAndEndsOnce) {
  auto dialog = Make(true, u's');
  dialog->waitForStop = A::kCheckManifest;
  Start(*dialog);
  ASSERT_TRUE(PumpUntil([&] { return ButtonText(*dialog) == CString(u"取消检查"); }));
  ::SendMessage(dialog->m_hWnd, WM_COMMAND, IDCANCEL, 0);
  EXPECT_EQ(ButtonText(*dialog), CString(u"正在退出 . . ."));
  // The button no longer clears the stop once the exit is chosen.
  ::SendMessage(dialog->m_hWnd, WM_COMMAND, IDOK, 0);
  ASSERT_TRUE(PumpUntil([&] { return Ended(*dialog); }));
  // The stopped refresh is the last step: the check for updates does not follow it. The restart of
  // the terminal still takes place, although the run was broken off.
  EXPECT_EQ(dialog->Ran(), (std::vector<UpdaterAction>{A::kRestore, A::kCheckManifest}));
  EXPECT_EQ(RecordedStart(), "-p\n" + ToUtf8(GetRunningProgramPath().View()) + "\n");
}

}  // namespace
}  // namespace updatertest
