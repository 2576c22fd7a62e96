/*
 * Installs downloaded archives as a series of recorded steps, and undoes them from the same
 * record. Execute either restores only, when no list is selected, or clears an earlier record,
 * waits for the main program to end and calls InstallSelected. That method checks the lists, runs
 * a backup and an extract step per file through InstallOne, and finishes with the manifest. Run
 * puts each step into the InstallStateFile before executing it; Restore takes the steps off again
 * in reverse. The order of recording, saving and deleting is what lets an interrupted run be
 * undone.
 */
#include "updater/core/CUpdateInstaller.h"

#include <chrono>
#include <memory>
#include <thread>

#include "app/common/DataFileList.h"
#include "app/common/INI4AllUsers.h"
#include "platform/base/Clock.h"
#include "platform/gui/MessageBox.h"
#include "updater/core/ArchiveDigest.h"
#include "updater/core/InstallFiles.h"
#include "updater/core/ManifestDocument.h"

namespace Qn::Updater {

namespace {

constexpr char16_t kInstalling[] = u"正在安装更新，请不要关闭计算机电源或拔出电源线。";
constexpr char16_t kPreparing[] = u"正在准备安装更新，请不要关闭计算机电源或拔出电源线。";
// The pause after the user chose to retry while the program still runs.
constexpr auto kRetryWait = std::chrono::milliseconds(15000);

// Decides between Execute's two modes: false means restore only.
bool AnySelected(const UpdateLists& lists) {
  return lists.IsSelected(UpdateLists::kImportant) || lists.IsSelected(UpdateLists::kOptional);
}

}  // namespace

CUpdateInstaller::CUpdateInstaller(App::IObserver* observer) {
  Attach(observer);
  const App::INI4AllUsers* settings = App::INI4AllUsers::GetInstance();
  const App::DeploymentSettings deployment = settings->ReadDeployment();
  m_programFolder = settings->GetProgramFolder();
  // Both folders are written and deleted whole: never outside the program's.
  m_foldersInside = App::IsSafeRelativeName(deployment.cacheFolder) && App::IsSafeRelativeName(deployment.backupFolder);
  m_cacheFolder = m_programFolder + deployment.cacheFolder;
  m_backupFolder = m_programFolder + deployment.backupFolder;
}

// Without an observer the message boxes have no owner window.
HWND CUpdateInstaller::Owner() const { return GetObserver() ? GetObserver()->GetOwnerWindow() : nullptr; }

HRESULT CUpdateInstaller::Execute(UpdateLists* lists) {
  const App::INI4AllUsers* settings = App::INI4AllUsers::GetInstance();
  InstallStateFile state;
  if (!lists || !AnySelected(*lists)) {
    // The restore at every start: nothing to do without a record.
    if (!FileExists(settings->GetInstallStatePath()))
      return S_OK;
    if (const HRESULT result = state.Open(settings->GetInstallStatePath()); FAILED(result))
      return result;
    const HRESULT result = Restore(state);
    // Restore returns early on an empty record and leaves its file in place, so it is removed
    // here. A record that still has steps stays for the next attempt.
    if (state.Top() == 0)
      state.Delete();
    return result;
  }
  if (!m_foldersInside)
    return E_INVALIDARG;
  ManifestDocument manifest(settings->GetManifestPath());
  SYSTEMTIME now{};
  GetLocalTime(&now);
  if (const HRESULT result = manifest.SetInstallationTime(now); FAILED(result))
    return result;
  if (const HRESULT result = state.Open(settings->GetInstallStatePath()); FAILED(result))
    return result;
  // An earlier installation's record is undone before a new one starts.
  if (state.ReadTop() > 0) {
    if (const HRESULT result = Restore(state); FAILED(result))
      return result;
    // A successful Restore ends by deleting the state file, so it must be opened again before new
    // steps can be recorded.
    if (const HRESULT result = state.Open(settings->GetInstallStatePath()); FAILED(result))
      return result;
  }
  // Nothing has been backed up or unpacked yet, so giving up here needs no restore.
  HRESULT result = WaitForMainProgram();
  if (SUCCEEDED(result)) {
    // Backups an earlier installation left behind (one that ended before
    // its clean-up) are not this one's: the undo of a step recorded but not
    // yet run would copy them back.
    DeleteTree(m_backupFolder);
    result = InstallSelected(manifest, *lists, state);
    if (FAILED(result)) {
      // The installation's failure is the answer, unless the undo fails too.
      const HRESULT undone = Restore(state);
      if (FAILED(undone))
        result = undone;
    }
  }
  // A record without steps goes on every way out, also when the user gave
  // up before the first step.
  if (state.Top() == 0 && FileExists(state.GetPath()))
    state.Delete();
  return result;
}

HRESULT CUpdateInstaller::WaitForMainProgram() {
  App::IObserver* observer = GetObserver();
  if (observer) {
    if (!observer->DisableCancel(false))
      return E_ABORT;
    observer->SetRange(0, 0);
    observer->SetStatus(kPreparing, u"正在准备安装环境，请稍后 . . .", -1);
  }
  const CString program = MainProgram();
  // The false argument only looks for the process and does not end it. The test is repeated after
  // every retry, so the loop is left when the program has ended or the user chooses to continue.
  while (FindOrTerminateProcess(program, false) == kProcessRunning) {
    const int answer = MessageBox(
        Owner(),
        FormatString(u"检测到 %s 正在运行！\r\n选择“取消”：放弃安装更新。\r\n选择“重试”：等待进程安全退出。\r\n"
                     u"选择“继续”：忽略此警告，继续安装更新。",
                     u"青禾基金理财终端"),
        u"青禾基金理财终端更新程序", MB_CANCELTRYCONTINUE | MB_ICONWARNING);
    if (answer == IDCONTINUE)
      break;
    // Cancel, and any answer other than retry or continue, gives up the installation.
    if (answer != IDTRYAGAIN)
      return E_ABORT;
    // A program that ended while the box was open costs no wait.
    if (FindOrTerminateProcess(program, false) == kProcessRunning)
      std::this_thread::sleep_for(kRetryWait);
  }
  return !observer || observer->EnableCancel() ? S_OK : E_ABORT;
}

void CUpdateInstaller::ReportInstallProgress(int index, int total, const FileEntry& entry) {
  if (App::IObserver* observer = GetObserver())
    observer->SetStatus(kInstalling,
                        FormatString(u"第 %d 个，共 %d 个 . . . %s", index, total, FileNamePart(entry.name).GetString()),
                        index);
}

void CUpdateInstaller::ReportRestoreProgress(int index, int total, const Command& command) {
  if (App::IObserver* observer = GetObserver())
    observer->SetStatus(u"正在还原已经安装的更新，请不要关闭计算机电源或拔出电源线。",
                        FormatString(u"第 %d 个，共 %d 个 . . . %s", index, total, command.GetDisplayName().GetString()),
                        index);
}

HRESULT CUpdateInstaller::InstallSelected(ManifestDocument& manifest, UpdateLists& lists, InstallStateFile& state) {
  App::IObserver* observer = GetObserver();
  if (observer) {
    observer->SetStatus(kPreparing, CString(), -1);
    if (!observer->DisableCancel(false))
      return E_ABORT;
  }
  // This first pass checks both lists in full before the second one changes a file. An entry at
  // version 5 with version 7 downloaded passes; one with 5 and 5 has nothing to install and
  // rejects the whole run.
  int32_t toInstall = 0;
  for (const int list : {UpdateLists::kImportant, UpdateLists::kOptional}) {
    if (!lists.IsSelected(list))
      continue;
    // Nothing is touched for a list with an entry it cannot install.
    for (const FileEntry& entry : lists.Entries(list))
      if (entry.updatedVersion == entry.version || !App::IsSafeRelativeName(entry.name))
        return E_INVALIDARG;
    toInstall += static_cast<int32_t>(lists.Entries(list).size());
  }
  if (observer && !observer->EnableCancel())
    return E_ABORT;
  if (toInstall == 0)
    return S_OK;
  if (observer)
    observer->SetRange(0, toInstall);
  int32_t installed = 0;
  for (const int list : {UpdateLists::kImportant, UpdateLists::kOptional}) {
    if (!lists.IsSelected(list))
      continue;
    for (const FileEntry& selected : lists.Entries(list)) {
      // A cancel takes effect between two files; the steps already recorded are then undone by
      // Execute.
      if (IsCancelled())
        return E_ABORT;
      // InstallOne changes the version and size of the entry it gets. The copy takes those changes
      // to the manifest while the list keeps its own values.
      FileEntry entry = selected;
      const int index = installed + 1;
      ReportInstallProgress(index, toInstall, entry);
      if (const HRESULT result = InstallOne(index, entry, state); FAILED(result))
        return result;
      if (const HRESULT result = manifest.WriteFile(entry); FAILED(result))
        return result;
      installed = index;
    }
  }
  if (observer) {
    if (!observer->DisableCancel(false))
      return E_ABORT;
    observer->SetStatus(kInstalling, u"正在完成安装，请稍后 . . . ", -1);
  }
  // The manifest is a recorded step like the files: until the record goes,
  // the next start undoes it with them, so the record's removal is the one
  // moment the installation is done. Its copy goes beside the files' version
  // folders, under a name no version has.
  BackupCommand manifestBackup(installed + 1, 0, manifest.GetPath(),
                               FormatString(u"%s\\Manifest\\%s", m_backupFolder.GetString(),
                                            FileNamePart(manifest.GetPath()).GetString()));
  if (const HRESULT result = Run(manifestBackup, state); FAILED(result))
    return result;
  // The save must follow the backup, or the copy would already hold the new versions.
  if (const HRESULT saved = manifest.Save(); FAILED(saved))
    return saved;
  FileOperationDone();
  // The record has to go before the backup folder. With the record still there and the backups
  // gone, a restore would delete the newly unpacked files and find nothing to copy back.
  state.Delete();
  lists.Clear(true);
  // The results of both clean-ups are not used: the installation is already complete, and folders
  // left behind do not make it fail.
  DeleteTree(m_cacheFolder);
  DeleteTree(m_backupFolder);
  return S_OK;
}

// If recording fails the step does not run, since nothing could undo it later.
HRESULT CUpdateInstaller::Run(Command& command, InstallStateFile& state) {
  command.SetOwner(Owner());
  if (const HRESULT recorded = state.Push(command); FAILED(recorded))
    return recorded;
  return command.Execute();
}

// For id 12 going from version 5 to 7 with the name bin\a.dll, the archive is "<cache>\7\12.zip"
// and the backup "<backup>\5\bin\a.dll". The backup is recorded below the extraction, so an undo
// first removes the new file and then copies the old one back.
HRESULT CUpdateInstaller::InstallOne(int index, FileEntry& entry, InstallStateFile& state) {
  const CString target = m_programFolder + entry.name;
  const CString archive = FormatString(u"%s\\%d\\%d.zip", m_cacheFolder.GetString(), entry.updatedVersion, entry.id);
  // The archive is checked again right before it is used.
  if (!HasDigest(archive, entry.digestValue)) {
    SetErrorText(u"文件（%d）的校验值不符。", entry.id);
    return HRESULT_FROM_WIN32(ERROR_INVALID_DATA);
  }
  // A file not on disk gets no backup step; its undo is just the removal of what was unpacked.
  if (FileExists(target)) {
    BackupCommand backup(index, entry.id, target,
                         FormatString(u"%s\\%d\\%s", m_backupFolder.GetString(), entry.version, entry.name.GetString()));
    if (const HRESULT result = Run(backup, state); FAILED(result))
      return result;
  }
  ExtractCommand extract(index, entry.id, archive, target);
  if (const HRESULT result = Run(extract, state); FAILED(result))
    return result;
  // The entry changes only after the extraction succeeded, and its size is taken from the file now
  // on disk, not from the archive.
  entry.version = entry.updatedVersion;
  entry.size = GetFileSizeOf(target);
  return S_OK;
}

HRESULT CUpdateInstaller::Restore(InstallStateFile& state) {
  App::IObserver* observer = GetObserver();
  if (observer) {
    // The answer is not looked at, unlike in the installation: a restore goes ahead regardless of
    // it.
    observer->DisableCancel(true);
    observer->SetStatus(u"正在准备还原已经安装的更新，请不要关闭计算机电源或拔出电源线。", CString(), -1);
  }
  // Kept for the progress display, because the record's top shrinks with every step undone.
  const int32_t total = state.ReadTop();
  if (total <= 0)
    return S_OK;
  if (observer)
    observer->SetRange(0, total);
  for (int32_t restored = 0; state.Top() > 0; ++restored) {
    const std::optional<StateLine> line = state.Peek();
    // An unreadable line and an unknown step name both give no command and stop the restore with
    // the record intact.
    const std::unique_ptr<Command> command =
        line ? MakeCommand(line->sequence, line->id, line->name, line->source, line->target) : nullptr;
    if (!command) {
      SetErrorText(u"无法识别的安装记录（第 %d 条），未能还原。", state.Top());
      return HRESULT_FROM_WIN32(ERROR_INVALID_DATA);
    }
    command->SetOwner(Owner());
    ReportRestoreProgress(restored + 1, total, *command);
    if (const HRESULT result = command->Undo(); FAILED(result))
      return result;
    // A step leaves the record only after its undo succeeded. If the process ends between the two,
    // the undo runs again: a backup already copied back and removed is then skipped, and deleting
    // an absent file is no error.
    if (const HRESULT result = state.Pop(); FAILED(result))
      return result;
  }
  state.Delete();
  // The restore mode of Execute does not test this flag, so it must be tested here before a whole
  // folder is deleted.
  if (m_foldersInside)
    DeleteTree(m_backupFolder);
  return S_OK;
}

}  // namespace Qn::Updater
