// The updater as a program: its command line, one instance, the replacement
// of itself, and whole runs against the stand-in's update service, with the
// faults that must leave the program folder as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "app/common/SingleInstance.h"
#include "app/tests/ElfFiles.h"
#include "platform/base/ProgramFolder.h"
#include "platform/gui/MessageBox.h"
#include "services/DemoUpdateSet.h"
#include "updater/tests/DialogRun.h"
#include "updater/tests/UpdateServiceFixture.h"
#include "updater/ui/SelfReplacement.h"
#include "updater/ui/UpdaterCommandLine.h"
#include "updater/ui/UpdaterProgram.h"

namespace updatertest {
namespace {

namespace fs = std::filesystem;
using Qn::Updater::CMainDlg;
using Qn::Updater::UpdaterAction;

// The mode and the switch keep their case, but "-p" and "-P" both count as started by the main
// program, and "/s" and "/S" both ask for its restart. The two answers are independent: "-x" with
// "/s" restarts without having been started. Blanks around the path are dropped, and a path
// without a mode before it is ignored.
TEST(UpdaterCommandLineTest, ModePathAndSwitchComeAsSeparateArguments) {
  const struct {
    std::vector<CString> arguments;
    char16_t mode;
    const char16_t* program;
    char16_t switchLetter;
    bool started, restarts;
  } rows[] = {
      {{}, 0, u"", 0, false, false},
      {{u"-p", u"/opt/青禾 终端/Vantor", u"/s"}, u'p', u"/opt/青禾 终端/Vantor", u's', true, true},
      {{u"-P", u"  /opt/Vantor ", u"/S"}, u'P', u"/opt/Vantor", u'S', true, true},
      {{u"-p", u"/opt/Vantor"}, u'p', u"/opt/Vantor", 0, true, false},
      {{u"-p", u"/opt/Vantor", u"/x"}, u'p', u"/opt/Vantor", u'x', true, false},
      {{u"-x", u"/opt/Vantor", u"/s"}, u'x', u"/opt/Vantor", u's', false, true},
      {{u"/opt/Vantor"}, 0, u"", 0, false, false},
      {{u"-p"}, u'p', u"", 0, true, false},
  };
  for (const auto& row : rows) {
    const auto line = Qn::Updater::ParseCommandLine(row.arguments);
    SCOPED_TRACE(ToUtf8(Qn::Updater::CommandLineText(row.arguments).View()));
    EXPECT_EQ(line.mode, row.mode);
    EXPECT_EQ(line.mainProgram, CString(row.program));
    EXPECT_EQ(line.switchLetter, row.switchLetter);
    EXPECT_EQ(line.StartedByMainProgram(), row.started);
    EXPECT_EQ(line.RestartsMainProgram(), row.restarts);
  }
  EXPECT_EQ(Qn::Updater::CommandLineText({}), CString(u"无"));
}

TEST_F(UpdaterTest, ASecondUpdaterIsRefused) {
  // Holds the instance name for the length of the test, so RunUpdater finds itself second and must
  // answer with one box and -1.
  const Qn::App::SingleInstance running(Qn::Updater::kUpdaterInstanceName);
  ASSERT_TRUE(running.IsFirst());
  std::vector<CString> boxes;
  const MessageBoxHook previous = SetMessageBoxHook([&](HWND, const CString& text, const CString&, UINT) {
    boxes.push_back(text);
    return IDOK;
  });
  EXPECT_EQ(Qn::Updater::RunUpdater({u"-p", u"/opt/Vantor", u"/s"}), -1);
  // Put back before the test ends, because the hook writes into a local vector.
  SetMessageBoxHook(previous);
  EXPECT_EQ(boxes, std::vector<CString>{u"程序已经在运行中，不能重复启动！\t"});
}

TEST_F(UpdaterTest, OnlyANewerUpdaterReplacesTheRunningOne) {
  using elffiles::ProgramWithVersion;
  const std::string running = ProgramWithVersion(1, 0, 0, 6);
  const struct {
    const char* name;
    std::optional<std::string> candidate;
    bool replaced;
  } rows[] = {
      {"newer", ProgramWithVersion(1, 0, 1, 0), true},
      {"newer in the last number", ProgramWithVersion(1, 0, 0, 7), true},
      {"equal", ProgramWithVersion(1, 0, 0, 6), false},
      {"older", ProgramWithVersion(0, 9, 9, 9), false},
      {"without version", std::string("#!/bin/sh\n"), false},
      {"missing", std::nullopt, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Removes the candidate of the round before, or the "missing" row would still find one.
    fs::remove(Home().Linux("Update/VantorUpdater"));
    if (row.candidate)
      Home().WriteFile("Update/VantorUpdater", *row.candidate);
    Home().WriteFile("bin/VantorUpdater", running);
    fs::permissions(Home().Linux("bin/VantorUpdater"), fs::perms::owner_all);
    EXPECT_EQ(Qn::Updater::ReplaceWithNewerCopy(Home().Windows(u"Update\\VantorUpdater"),
                                                FromUtf8(Home().Linux("bin/VantorUpdater"))),
              row.replaced);
    // Without a replacement the running program must keep its bytes unchanged, too.
    EXPECT_EQ(Home().ReadFile("bin/VantorUpdater"), row.replaced ? *row.candidate : running);
  }
}

// Every file of the program folder but the updater's own folder and the log.
std::map<std::string, std::string> ProgramFiles() {
  std::map<std::string, std::string> files;
  const fs::path root = Home().Linux("");
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const std::string relative = fs::relative(entry.path(), root).string();
    // Only the "Update/" folder and the log are dropped here. Unlike the fixture's function of the
    // same name, which this one hides inside the unnamed namespace, it keeps the settings and the
    // key in the map, so a run that changed them would fail the comparison.
    if (entry.is_regular_file() && relative.rfind("Update/", 0) != 0 && relative != "LOG.TXT")
      files[relative] = Home().ReadFile(relative);
  }
  return files;
}

// Runs the whole dialog against the server. SetUp only installs the old demo files and makes a
// recorder to be started in the terminal's place; the refresh, check, download and installation
// are left to the dialog, and the tests pump messages until it reaches the state they wait for.
class UpdaterRunTest : public UpdateServiceFixture {
 protected:
  void SetUp() override {
    UpdateServiceFixture::SetUp();
    std::string error;
    ASSERT_TRUE(Qn::Services::SeedDemoUpdateFiles(Home().Linux(""), error)) << error;
    recorder = TerminalRecorder();
  }
  // Started by the terminal, the dialog gets the switch "s" and the recorder as the program to
  // restart. Otherwise it gets no switch and no program, so it has nothing to start at its end.
  std::unique_ptr<CMainDlg> Start(bool byTerminal) {
    auto dialog = byTerminal ? std::make_unique<CMainDlg>(u's', FromUtf8(recorder), true)
                             : std::make_unique<CMainDlg>(0, CString(), false);
    EXPECT_TRUE(dialog->Create(CMainDlg::IDD));
    dialog->ShowWindow(SW_SHOW);
    return dialog;
  }
  // Waits for the action and the button text together. The text speaks of installing while the
  // action is still the download, because one press leads through both.
  static bool OffersTheUpdates(const CMainDlg& dialog) {
    return PumpUntil([&] {
      return dialog.CurrentAction() == UpdaterAction::kDownload && ButtonText(dialog) == CString(u"安装更新");
    });
  }

  std::string recorder;
};

TEST_F(UpdaterRunTest, TheTerminalsUpdaterInstallsTheSignedUpdateAndStartsTheTerminal) {
  auto dialog = Start(true);
  ASSERT_TRUE(OffersTheUpdates(*dialog));
  EXPECT_EQ(dialog->Line(2).text, CString(u" 2 个重要更新可用"));
  ::SendMessage(dialog->m_hWnd, WM_COMMAND, IDOK, 0);
  // The single OK sent above has to carry the run through download, installation and restart;
  // nothing else is pressed.
  ASSERT_TRUE(PumpUntil([&] { return Ended(*dialog); }));
  EXPECT_TRUE(dialog->Installed());
  for (const auto& file : Qn::Services::DemoUpdateFiles())
    EXPECT_EQ(Home().ReadFile(InstalledPath(file)), file.offered) << file.name;
  EXPECT_FALSE(fs::exists(Home().Linux("Update/Backup")));
  EXPECT_FALSE(fs::exists(Home().Linux("Update/InstallState.INI")));
  // The recorder writes one argument per line: the terminal is started with "-p" and the path of
  // the running updater.
  EXPECT_EQ(RecordedStart(), "-p\n" + ToUtf8(GetRunningProgramPath().View()) + "\n");
  dialog.reset();

  // Nothing new the next time: the terminal's updater ends by itself.
  fs::remove(Home().Linux("started.txt"));
  // The record of the first start has been removed, so the one found below can only come from this
  // second run, which gets no press at all.
  dialog = Start(true);
  ASSERT_TRUE(PumpUntil([&] { return Ended(*dialog); }));
  EXPECT_FALSE(RecordedStart().empty());
}

TEST_F(UpdaterRunTest, AFileThatDoesNotVerifyOrUnpackLeavesTheProgramFolderAsItWas) {
  // Each fault stops the run at a different depth, and the title tells which. A bad signature
  // fails the check, so no update is offered. A tampered archive or a wrong digest fails the
  // download. The last two pass the download and fail only while being unpacked, when files may
  // already have been replaced.
  const struct {
    const char* name;
    Qn::Services::UpdateFaults faults;
    bool offered;  // the check offers the update (the fault shows later)
    const char16_t* title;
  } rows[] = {
      {"tampered archive", {.tamperedArchives = {101}}, true, u"下载更新的操作没有完成，建议您再试一次。"},
      {"wrong digest", {.wrongDigests = {101}}, true, u"下载更新的操作没有完成，建议您再试一次。"},
      {"bad signature", {.badSignatures = {20021}}, false, u"检查更新的操作没有完成，建议您再试一次。"},
      {"an entry that climbs out", {.climbingEntries = {101}}, true, u"安装更新的操作没有完成，建议您再试一次。"},
      {"a corrupt entry", {.badChecksums = {101}}, true, u"安装更新的操作没有完成，建议您再试一次。"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Drops the manifest, cache and record of the round before, so each fault meets a first run.
    fs::remove_all(Home().Linux("Update"));
    server.Update().SetFaults(row.faults);
    // Taken before the dialog exists, so whatever the run changes is compared.
    const auto before = ProgramFiles();
    auto dialog = Start(false);
    if (row.offered) {
      ASSERT_TRUE(OffersTheUpdates(*dialog));
      ::SendMessage(dialog->m_hWnd, WM_COMMAND, IDOK, 0);
    }
    ASSERT_TRUE(PumpUntil([&] {
      // All three must hold at once: the fourth line is shown, there is no longer a step to
      // cancel, and the button is past its starting text. Otherwise the title could be read while
      // the work is still going on.
      return dialog->Line(3).show == SW_SHOW && dialog->CurrentAction() != UpdaterAction::kCancel &&
             ButtonText(*dialog) != CString(u"正在初始化");
    }));
    EXPECT_EQ(dialog->Line(0).text, CString(row.title));
    EXPECT_FALSE(dialog->Installed());
    // The dialog is destroyed before the folder is compared, so changes made while it closes would
    // be noticed as well.
    dialog.reset();
    EXPECT_EQ(ProgramFiles(), before);
    EXPECT_FALSE(fs::exists(Home().Linux("Update/Backup")));
  }
}

}  // namespace
}  // namespace updatertest
