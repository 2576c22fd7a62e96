// The installer's edge cases as one table: what each installation (or the
// next start's restore) answers, the record at its highest, the steps a
// restore undoes in order, and the program folder it leaves: untouched,
// restored to the installed versions, or holding the offered ones.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/base/FileAttributes.h"
#include "platform/base/PrivateProfile.h"
#include "platform/gui/MessageBox.h"
#include "services/DemoUpdateSet.h"
#include "services/ZipArchive.h"
#include "updater/core/ArchiveDigest.h"
#include "updater/core/CUpdateInstaller.h"
#include "updater/core/InstallFiles.h"
#include "updater/core/InstallStateFile.h"
#include "updater/tests/UpdateServiceFixture.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace Qn::Updater;
using Qn::Services::DemoUpdateFiles;
using Qn::Services::kDemoOfferedVersion;
using updatertest::Home;
using updatertest::ProgramFiles;

Qn::App::INI4AllUsers* Settings() { return Qn::App::INI4AllUsers::GetInstance(); }

CString ProgramPath(const Qn::Services::DemoUpdateFile& file) {
  return Settings()->GetProgramFolder() + FromUtf8(file.name);
}

CString BackupPath(const Qn::Services::DemoUpdateFile& file) {
  return Settings()->GetProgramFolder() + u"Update\\Backup\\1\\" + FromUtf8(file.name);
}

// Relative to the program folder and with forward slashes, as Home() takes it; Home().Linux()
// makes the full path where the updater's own functions need one.
std::string CachedArchive(const Qn::Services::DemoUpdateFile& file) {
  return "Update/UpdateCache/" + std::to_string(kDemoOfferedVersion) + "/" + std::to_string(file.id) + ".zip";
}

// Looks for the id in the important list, then in the optional one. The reference goes into the
// lists themselves, so a case that changes the entry changes what the installer gets.
FileEntry& Entry(UpdateLists& lists, int32_t id) {
  for (const int list : {UpdateLists::kImportant, UpdateLists::kOptional})
    for (FileEntry& entry : lists.Entries(list))
      if (entry.id == id)
        return entry;
  // ADD_FAILURE only marks the test as failed and goes on, as a function with a result cannot use
  // ASSERT. The first important entry is returned just to have a valid reference, so that list
  // must not be empty.
  ADD_FAILURE() << "no entry " << id;
  return lists.Entries(UpdateLists::kImportant).front();
}

// The record at its highest while the installer works: its steps from the
// bottom, "NAME sequence id" each.
std::vector<std::string> g_highestRecord;

// The installer's file operations call this while the record grows and shrinks, and only a record
// with more steps than the kept one replaces it. The copy therefore outlives the pops of an undo
// and the removal of the file.
void KeepTheHighestRecord() {
  const CString path = Settings()->GetInstallStatePath();
  // Open would make a missing record, so this check must come before it.
  if (!FileExists(path))
    return;
  InstallStateFile record;
  record.Open(path);
  const int32_t top = record.ReadTop();
  if (top <= static_cast<int32_t>(g_highestRecord.size()))
    return;
  g_highestRecord.clear();
  for (int32_t position = 1; position <= top; ++position) {
    std::vector<char16_t> text(1024);
    // Positions count from 1 and are keys of eight hexadecimal digits: the tenth step stands under
    // 0000000A.
    GetPrivateProfileString(u"COMMAND SEQUENCE", FormatString(u"%08X", static_cast<uint32_t>(position)), u"",
                            text.data(), static_cast<DWORD>(text.size()), path);
    const std::optional<StateLine> line = ParseStateLine(CString(text.data()));
    g_highestRecord.push_back(line ? ToUtf8(line->name.View()) + " " + std::to_string(line->sequence) + " " +
                                         std::to_string(line->id)
                                   : "unreadable");
  }
}

// The names of the steps a restore undoes, in its order.
class RestoreObserver : public Qn::App::IObserver {
 public:
  void SetStatus(const CString& text, const CString& second, int) override {
    // The mark is six characters long and the name follows it: with the dots at 4, the name starts
    // at 10. Status texts that do not begin with the words for restoring are passed over.
    const int dots = second.Find(u". . . ");
    if (text.Find(u"正在还原") == 0 && dots >= 0)
      undone.push_back(ToUtf8(second.Mid(dots + 6).View()));
  }
  std::vector<std::string> undone;
};

// Files besides the demo files that a case expects in an offered version.
std::map<std::string, std::string> g_alsoOffered;

// The terminal, running from the program folder while the installer asks.
pid_t g_terminal = 0;

// Runs a copy of sleep under the terminal's name in the program folder, so that a process of
// MainProgram() exists without the real terminal.
void StartTerminal() {
  const std::string program = Home().Linux("Vantor");
  fs::copy_file("/bin/sleep", program, fs::copy_options::overwrite_existing);
  std::string path = program;
  std::string seconds = "600";
  char* argv[] = {path.data(), seconds.data(), nullptr};
  ASSERT_EQ(posix_spawn(&g_terminal, program.c_str(), nullptr, nullptr, argv, environ), 0);
  // The spawn can return before the process is to be found under its program; without the wait the
  // installer might look too early and not ask.
  while (FindOrTerminateProcess(MainProgram(), false) != kProcessRunning)
    sched_yield();
}

void StopTerminal() {
  if (g_terminal == 0)
    return;
  kill(g_terminal, SIGKILL);
  waitpid(g_terminal, nullptr, 0);
  g_terminal = 0;
}

enum class Folder {
  kUntouched,  // as the case left it
  kRestored,   // as it was before the case: every file in its installed version
  kUpdated,    // every demo file in its offered version
};

struct EdgeCase {
  const char* name;
  // Prepares the program folder or changes the lists before the installer runs. An ASSERT in it
  // leaves only this function, so the test asks HasFatalFailure afterwards.
  void (*arrange)(UpdateLists& lists);
  bool restoreOnly;  // the next start's restore instead of an installation
  int button;        // the answer to the running terminal's box; 0: the terminal does not run
  HRESULT result;
  Folder folder;
  std::vector<std::string> highestRecord;
  std::vector<std::string> undone;
  const char* folderMade;  // a folder the installation makes, or none
};

// A file that is replaced takes two steps with one sequence number, first the backup and then the
// extraction. The manifest comes last with a backup alone, under the next number and the id 0. The
// table copies this vector when it is initialized, so it must stand above it.
const std::vector<std::string> kTwoFilesAndTheManifest = {"BACKUP 1 101", "EXTRACT 1 101", "BACKUP 2 201",
                                                          "EXTRACT 2 201", "BACKUP 3 0"};

const EdgeCase kEdgeCases[] = {
    {"TwoFilesRecordFourStepsBelowTheManifest", [](UpdateLists&) {}, false, 0, S_OK, Folder::kUpdated,
     kTwoFilesAndTheManifest, {}, nullptr},
    {"AStopAfterThreeStepsIsUndoneFromTheThird",
     [](UpdateLists&) {
       // The first file is backed up and extracted, the second backed up;
       // a popped fourth step's line stays above TOP, as a pop leaves it.
       const auto& first = DemoUpdateFiles()[0];
       const auto& second = DemoUpdateFiles()[1];
       InstallStateFile state;
       ASSERT_EQ(state.Open(Settings()->GetInstallStatePath()), S_OK);
       BackupCommand backupFirst(1, first.id, ProgramPath(first), BackupPath(first));
       ASSERT_EQ(state.Push(backupFirst), S_OK);
       // Recorded first, then run: a stop between the two leaves a step in the record that did
       // nothing, not a change that no record knows.
       ASSERT_EQ(backupFirst.Execute(), S_OK);
       ASSERT_EQ(state.Push(ExtractCommand(1, first.id, FromUtf8(CachedArchive(first)), ProgramPath(first))), S_OK);
       // The extraction is recorded but not run; its result, the offered bytes, is written by
       // hand.
       Home().WriteFile(updatertest::InstalledPath(first), first.offered);
       BackupCommand backupSecond(2, second.id, ProgramPath(second), BackupPath(second));
       ASSERT_EQ(state.Push(backupSecond), S_OK);
       ASSERT_EQ(backupSecond.Execute(), S_OK);
       ASSERT_EQ(state.Push(ExtractCommand(2, second.id, FromUtf8(CachedArchive(second)), ProgramPath(second))), S_OK);
       // Takes TOP from 4 to 3. The restore then undoes the second file's backup, the first file's
       // extraction and the first file's backup, so the first file's name appears twice in the
       // expected list.
       ASSERT_EQ(state.Pop(), S_OK);
     },
     true, 0, S_OK, Folder::kRestored, {"BACKUP 1 101", "EXTRACT 1 101", "BACKUP 2 201"},
     {"版本说明.txt", "使用说明.txt", "使用说明.txt"}, nullptr},
    {"ANewFileIsOnlyExtractedAndItsUndoRemovesIt",
     [](UpdateLists&) {
       // Without an installed file there is nothing to back up, so sequence 1 is an extraction
       // alone.
       fs::remove(Home().Linux(updatertest::InstalledPath(DemoUpdateFiles()[0])));
       // Its digest no longer fits the entry. The second file is refused before its backup is
       // recorded, and the undo removes the first file again, which is how the case left the
       // folder.
       Home().WriteFile(CachedArchive(DemoUpdateFiles()[1]), "no longer the signed archive");
     },
     false, 0, HRESULT_FROM_WIN32(ERROR_INVALID_DATA), Folder::kUntouched, {"EXTRACT 1 101"}, {"使用说明.txt"},
     nullptr},
    {"ReadOnlyAndHiddenFilesAreBackedUpAndReplaced",
     [](UpdateLists& lists) {
       const auto& first = DemoUpdateFiles()[0];
       SetFileAttributes(ProgramPath(first), FILE_ATTRIBUTE_READONLY);
       // A hidden file (on Linux, a name with a leading dot), read-only too.
       const std::string hidden = "Help/.hidden.txt";
       Home().WriteFile(hidden, "hidden, version 1");
       SetFileAttributes(FromUtf8(Home().Linux(hidden)), FILE_ATTRIBUTE_READONLY);
       const std::string archive = "Update/UpdateCache/2/301.zip";
       Home().WriteFile(archive, Qn::Services::ZipOneFile(".hidden.txt", "hidden, version 2"));
       g_alsoOffered[hidden] = "hidden, version 2";
       lists.Add(UpdateLists::kImportant,
                 FileEntry{301, u"Help\\.hidden.txt", 1, 17, *FileDigest(FromUtf8(Home().Linux(archive))), 2, 0, 2,
                           static_cast<int32_t>(fs::file_size(Home().Linux(archive)))});
     },
     false, 0, S_OK, Folder::kUpdated,
     {"BACKUP 1 101", "EXTRACT 1 101", "BACKUP 2 201", "EXTRACT 2 201", "BACKUP 3 301", "EXTRACT 3 301",
      "BACKUP 4 0"},
     {}, nullptr},
    {"AFolderEntryMakesItsFolderBesideTheFile",
     [](UpdateLists& lists) {
       const auto& first = DemoUpdateFiles()[0];
       const std::string fileName = ToAnsi(FileNamePart(FromUtf8(first.name)).View());
       Home().WriteFile(CachedArchive(first), Qn::Services::ZipFiles({{"Extras/", ""}, {fileName, first.offered}}));
       // The archive was written anew with a folder entry in it, so its old digest would have it
       // refused.
       Entry(lists, first.id).digestValue = *FileDigest(FromUtf8(Home().Linux(CachedArchive(first))));
     },
     false, 0, S_OK, Folder::kUpdated, kTwoFilesAndTheManifest, {}, "Help/Extras"},
    {"AnEntryNeverDownloadedIsRefusedBeforeAnyStep",
     [](UpdateLists& lists) {
       FileEntry& entry = Entry(lists, DemoUpdateFiles()[1].id);
       // Makes the entry look as if nothing newer had been fetched. The first file could be
       // installed, yet no step is recorded for it either.
       entry.updatedVersion = entry.version;
     },
     false, 0, E_INVALIDARG, Folder::kUntouched, {}, {}, nullptr},
    // Giving up at the box used to leave the record made for the
    // installation, with no step in it.
    {"TheRunningTerminalCancelledTouchesNothing", [](UpdateLists&) {}, false, IDCANCEL, E_ABORT, Folder::kUntouched,
     {}, {}, nullptr},
    {"TheRunningTerminalRetriedAfterItEnded", [](UpdateLists&) {}, false, IDTRYAGAIN, S_OK, Folder::kUpdated,
     kTwoFilesAndTheManifest, {}, nullptr},
    {"TheRunningTerminalContinuedOver", [](UpdateLists&) {}, false, IDCONTINUE, S_OK, Folder::kUpdated,
     kTwoFilesAndTheManifest, {}, nullptr},
    {"ARecordWithoutStepsIsRemovedAtTheNextStart",
     [](UpdateLists&) { ASSERT_EQ(InstallStateFile().Open(Settings()->GetInstallStatePath()), S_OK); }, true, 0, S_OK,
     Folder::kUntouched, {}, {}, nullptr},
};

void PrintTo(const EdgeCase& row, std::ostream* out) { *out << row.name; }

class InstallEdgeCaseTest : public updatertest::DownloadedUpdatesFixture,
                            public ::testing::WithParamInterface<EdgeCase> {
 protected:
  void TearDown() override {
    // Runs even when an ASSERT ended the test, so that no process is left running for its 600
    // seconds.
    StopTerminal();
    DownloadedUpdatesFixture::TearDown();
  }
};

TEST_P(InstallEdgeCaseTest, AnswersRecordsAndLeavesTheFolder) {
  const EdgeCase& row = GetParam();
  g_alsoOffered.clear();
  const std::map<std::string, std::string> installed = ProgramFiles();
  row.arrange(lists);
  ASSERT_FALSE(HasFatalFailure());
  if (row.button != 0)
    StartTerminal();
  // Taken after the arrangement and the terminal's start, so that whatever these put into the
  // folder counts as untouched.
  const std::map<std::string, std::string> arranged = ProgramFiles();
  std::map<std::string, std::string> updated = arranged;
  for (const auto& file : DemoUpdateFiles())
    updated[updatertest::InstalledPath(file)] = file.offered;
  for (const auto& [path, bytes] : g_alsoOffered)
    updated[path] = bytes;
  int asked = 0;
  // Answers the box with the row's button. For IDTRYAGAIN the terminal ends first, so the second
  // look finds none and the box comes once; for IDCONTINUE it keeps running.
  const MessageBoxHook previousBox = SetMessageBoxHook([&](HWND, const CString&, const CString&, UINT) {
    ++asked;
    if (row.button == IDTRYAGAIN)
      StopTerminal();
    return row.button;
  });
  g_highestRecord.clear();
  const FileOperationHook previousHook = SetFileOperationHook(&KeepTheHighestRecord);

  RestoreObserver restoring;
  const HRESULT result = CUpdateInstaller(&restoring).Execute(row.restoreOnly ? nullptr : &lists);
  SetFileOperationHook(previousHook);
  // The hook refers to this function's variables, so it must be gone before they are.
  SetMessageBoxHook(previousBox);

  EXPECT_EQ(result, row.result);
  EXPECT_EQ(asked, row.button != 0 ? 1 : 0) << "the box about the running terminal";
  EXPECT_EQ(g_highestRecord, row.highestRecord);
  EXPECT_EQ(restoring.undone, row.undone);
  switch (row.folder) {
    case Folder::kUntouched: EXPECT_EQ(ProgramFiles(), arranged); break;
    case Folder::kRestored: EXPECT_EQ(ProgramFiles(), installed); break;
    case Folder::kUpdated: EXPECT_EQ(ProgramFiles(), updated); break;
  }
  if (row.folderMade) {
    EXPECT_TRUE(fs::is_directory(Home().Linux(row.folderMade)));
  }
  EXPECT_FALSE(fs::exists(Home().Linux("Update/InstallState.INI"))) << "the record stays";
  EXPECT_FALSE(fs::exists(Home().Linux("Update/Backup"))) << "the backups stay";
}

INSTANTIATE_TEST_SUITE_P(Installer, InstallEdgeCaseTest, ::testing::ValuesIn(kEdgeCases),
                         [](const ::testing::TestParamInfo<EdgeCase>& info) { return std::string(info.param.name); });

}  // namespace
