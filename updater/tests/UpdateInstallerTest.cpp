// Installing the downloaded updates over the program folder: backed up and
// unpacked, every step recorded first, and anything that fails undone until
// the folder is as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "platform/base/FileAttributes.h"
#include "platform/gui/MessageBox.h"
#include "services/DemoUpdateSet.h"
#include "updater/core/CUpdateInstaller.h"
#include "updater/core/InstallStateFile.h"
#include "updater/core/ManifestDocument.h"
#include "updater/tests/UpdateServiceFixture.h"

namespace {

namespace fs = std::filesystem;
using namespace Qn::Updater;
using Qn::Services::DemoUpdateFiles;
using updatertest::Home;
using updatertest::ProgramFiles;

// Each test starts with the old files installed, the updates in the lists and their archives in
// the cache, so it can go straight to the installation.
class UpdateInstallerTest : public updatertest::DownloadedUpdatesFixture {
 protected:
  // A new installer for each call: what it knows of an earlier installation can only come from the
  // state file on disk. Null lists ask it just to undo what that file records. The error text is
  // copied out before the installer goes.
  HRESULT Install(UpdateLists* selected) {
    CUpdateInstaller installer(&observer);
    const HRESULT result = installer.Execute(selected);
    error = installer.GetErrorText();
    return result;
  }
};

TEST_F(UpdateInstallerTest, TheSelectedFilesAreReplacedAndNothingOfTheWorkStays) {
  // A read-only installed file is replaced all the same, and a program
  // stays one.
  SetFileAttributes(FromUtf8(Home().Linux(updatertest::InstalledPath(DemoUpdateFiles()[0]))), FILE_ATTRIBUTE_READONLY);
  const std::string program = Home().Linux(updatertest::InstalledPath(DemoUpdateFiles()[1]));
  // The execute bit is set on the old file only, so finding it after the installation shows that
  // it was carried over to the new one.
  fs::permissions(program, fs::perms::owner_exec, fs::perm_options::add);
  ASSERT_EQ(Install(&lists), S_OK) << ToUtf8(error.View());
  EXPECT_NE(fs::status(program).permissions() & fs::perms::owner_exec, fs::perms::none);
  for (const auto& file : DemoUpdateFiles())
    EXPECT_EQ(Home().ReadFile(updatertest::InstalledPath(file)), file.offered) << file.id;
  // The record, the backups and the downloaded archives all have to go once the installation is
  // complete.
  for (const char* gone : {"Update/InstallState.INI", "Update/Backup", "Update/UpdateCache"})
    EXPECT_FALSE(fs::exists(Home().Linux(gone))) << gone;
  EXPECT_TRUE(lists.Entries(UpdateLists::kImportant).empty());
  ManifestDocument manifest(Settings()->GetManifestPath());
  FileEntry entry;
  ASSERT_EQ(manifest.FindFile(DemoUpdateFiles()[1].id, entry), S_OK);
  // The manifest takes over the installed version and size; an old version left there would have
  // the next check offer the same update again.
  EXPECT_EQ(entry.version, Qn::Services::kDemoOfferedVersion);
  EXPECT_EQ(entry.size, static_cast<int32_t>(DemoUpdateFiles()[1].offered.size()));
  EXPECT_FALSE(manifest.GetInstallationTime().IsEmpty());
}

TEST_F(UpdateInstallerTest, AFailureOnTheSecondFileUndoesTheFirstAndIsAnswered) {
  // The snapshot leaves out all names that begin with "Update", so the cache, the backups and the
  // record don't disturb the comparison.
  const std::map<std::string, std::string> before = ProgramFiles();
  const auto& second = DemoUpdateFiles()[1];
  // The second archive no longer is the signed one.
  Home().WriteFile("Update/UpdateCache/" + std::to_string(Qn::Services::kDemoOfferedVersion) + "/" +
                       std::to_string(second.id) + ".zip",
                   "not the archive");
  // The first file's archive is still good, so its replacement has to be taken back when the
  // second one is refused.
  EXPECT_EQ(Install(&lists), HRESULT_FROM_WIN32(ERROR_INVALID_DATA));
  EXPECT_NE(error.Find(u"校验值不符"), -1);
  EXPECT_EQ(ProgramFiles(), before) << "the folder as it was";
  EXPECT_FALSE(fs::exists(Home().Linux("Update/Backup")));
  EXPECT_FALSE(fs::exists(Home().Linux("Update/InstallState.INI")));
}

TEST_F(UpdateInstallerTest, AnInterruptedInstallationIsUndoneAtTheNextStart) {
  const std::map<std::string, std::string> before = ProgramFiles();
  const auto& first = DemoUpdateFiles()[0];
  const CString target = Settings()->GetProgramFolder() + FromUtf8(first.name);
  // The process died after the first file's two steps and the second's backup
  // was recorded but never made.
  InstallStateFile state;
  // The test builds by hand the record that a killed process would leave, using the same commands
  // as the installer.
  ASSERT_EQ(state.Open(Settings()->GetInstallStatePath()), S_OK);
  BackupCommand backup(1, first.id, target, Settings()->GetProgramFolder() + u"Update\\Backup\\1\\" + FromUtf8(first.name));
  // The step is recorded before it is carried out. In the other order a crash between the two
  // would leave a change on disk that no record could undo.
  ASSERT_EQ(state.Push(backup), S_OK);
  ASSERT_EQ(backup.Execute(), S_OK);
  Home().WriteFile(updatertest::InstalledPath(first), first.offered);  // as the extraction left it
  // The named archive doesn't exist and needn't: undoing an extraction only concerns its target.
  ASSERT_EQ(state.Push(ExtractCommand(1, first.id, u"archive.zip", target)), S_OK);
  const auto& second = DemoUpdateFiles()[1];
  const CString secondTarget = Settings()->GetProgramFolder() + FromUtf8(second.name);
  // This backup is recorded but its copy was never made. Undoing it must leave the second file
  // alone, as there is nothing to copy back.
  ASSERT_EQ(state.Push(BackupCommand(2, second.id, secondTarget, secondTarget + u".bak")), S_OK);

  EXPECT_EQ(Install(nullptr), S_OK) << "without lists it only restores";
  // This holds only if the steps are undone last first. The extraction's undo removes the new file
  // and the backup's undo then brings the old one back; the other way round, the restored file
  // would be removed.
  EXPECT_EQ(ProgramFiles(), before);
  EXPECT_FALSE(fs::exists(Home().Linux("Update/InstallState.INI")));
  EXPECT_FALSE(fs::exists(Home().Linux("Update/Backup")));
}

TEST_F(UpdateInstallerTest, AnEarlierRecordIsUndoneBeforeANewInstallation) {
  const auto& first = DemoUpdateFiles()[0];
  const CString target = Settings()->GetProgramFolder() + FromUtf8(first.name);
  InstallStateFile state;
  ASSERT_EQ(state.Open(Settings()->GetInstallStatePath()), S_OK);
  // An extraction without a backup before it: once it is undone there is no file at the target,
  // and the new installation must cope with that.
  ASSERT_EQ(state.Push(ExtractCommand(1, first.id, u"archive.zip", target)), S_OK);
  Home().WriteFile(updatertest::InstalledPath(first), "half of something");
  // The new file the record's EXTRACT made goes first; then all is installed.
  ASSERT_EQ(Install(&lists), S_OK) << ToUtf8(error.View());
  for (const auto& file : DemoUpdateFiles())
    EXPECT_EQ(Home().ReadFile(updatertest::InstalledPath(file)), file.offered) << file.id;
  EXPECT_FALSE(fs::exists(Home().Linux("Update/InstallState.INI")));
}

TEST_F(UpdateInstallerTest, AStepThatCannotBeUndoneOrReadStaysRecorded) {
  const auto& first = DemoUpdateFiles()[0];
  const std::string backupCopy = "Update/Backup/1/copy.txt";
  Home().WriteFile(backupCopy, first.installed);
  // The file's folder became a file: the copy back cannot be made.
  Home().WriteFile("Gone", "a file where a folder was");
  InstallStateFile state;
  ASSERT_EQ(state.Open(Settings()->GetInstallStatePath()), S_OK);
  // The target lies below "Gone", which is now a plain file, so no file can be created at that
  // path.
  ASSERT_EQ(state.Push(BackupCommand(1, first.id, Settings()->GetProgramFolder() + u"Gone\\file.txt",
                                     FromUtf8(Home().Linux(backupCopy)))),
            S_OK);
  Qn::App::IObserver quiet;
  // Answers any message box with IDCANCEL, so the run doesn't wait for a user. The hook that was
  // set before is kept and put back at the end.
  const MessageBoxHook previous = SetMessageBoxHook([](HWND, const CString&, const CString&, UINT) { return IDCANCEL; });
  EXPECT_TRUE(FAILED(CUpdateInstaller(&quiet).Execute(nullptr)));
  EXPECT_EQ(Home().ReadFile(backupCopy), first.installed) << "the backup is kept";
  // Keeping both the copy and its step means that a later start can try again.
  EXPECT_EQ(state.ReadTop(), 1) << "and so is its step";

  // Replaces the recorded step by one with a command name the installer doesn't know. It must fail
  // with an error text and leave the step there, since dropping it would lose the only trace of an
  // unfinished change.
  WritePrivateProfileString(u"COMMAND SEQUENCE", u"00000001", u"00000001 ID=1 CMD=MOVE a,b",
                            Settings()->GetInstallStatePath());
  CUpdateInstaller unknown(&quiet);
  EXPECT_EQ(unknown.Execute(nullptr), HRESULT_FROM_WIN32(ERROR_INVALID_DATA));
  EXPECT_FALSE(unknown.GetErrorText().IsEmpty());
  EXPECT_EQ(state.ReadTop(), 1);
  SetMessageBoxHook(previous);
}

// Writes a command as a line and reads it back. A comma divides source from target and a percent
// sign starts an escape, so paths that hold these themselves must be escaped: "c%20d.txt" has to
// come back with its percent sign and not with a blank.
TEST(InstallStateLineTest, AnyPathReadsBack) {
  for (const char16_t* path :
       {u"C:\\Vantor\\Help\\a.txt", u"D:\\a,b\\c%20d.txt", u"x\ty", u"含逗号,的路径%", u"ends in a blank "}) {
    // Source and target differ by ".zip", and the sequence, 26, differs from the id, so two fields
    // read in the wrong places would show.
    const ExtractCommand command(0x1A, 7, CString(path) + u".zip", path);
    const std::optional<StateLine> line = ParseStateLine(StateLineText(command));
    ASSERT_TRUE(line.has_value()) << ToUtf8(std::u16string_view(path));
    EXPECT_EQ(line->sequence, 0x1A);
    EXPECT_EQ(line->id, 7);
    EXPECT_EQ(line->name, u"EXTRACT");
    EXPECT_EQ(line->source, CString(path) + u".zip");
    EXPECT_EQ(line->target, path);
  }
  EXPECT_EQ(ParseStateLine(u"00000001 ID=1 CMD=BACKUP C:\\a.txt,C:\\b.txt")->target, u"C:\\b.txt")
      << "an older line";
  // An empty line, one without fields, one without the dividing comma, and one whose escape "%2"
  // breaks off after a single digit.
  for (const char16_t* bad : {u"", u"garbage", u"00000001 ID=1 CMD=BACKUP nocomma", u"00000001 ID=1 CMD=BACKUP a%2,b"})
    EXPECT_FALSE(ParseStateLine(bad).has_value()) << ToUtf8(std::u16string_view(bad));
}

}  // namespace
