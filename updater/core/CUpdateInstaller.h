#pragma once
// Installing the downloaded updates: for each selected file its installed
// version is copied into the backup folder and its archive, checked against
// its signed digest once more, unpacked over it. Every step is recorded
// before it runs (InstallStateFile), so a failure, or a process that dies,
// is undone from the top of the record down, now or at the next start.
#include <cstdint>

#include "app/common/Observer.h"
#include "platform/base/CString.h"
#include "updater/core/InstallStateFile.h"
#include "updater/core/UpdateLists.h"

namespace Qn::Updater {

class ManifestDocument;

class CUpdateInstaller : public App::IObservable<App::CFileDownloader> {
 public:
  // Takes the folders from the settings.
  explicit CUpdateInstaller(App::IObserver* observer = nullptr);
  ~CUpdateInstaller() override { Detach(GetObserver()); }

  // With a selected list, installs it (after undoing an earlier record, and
  // undoing everything when it fails, answering the failure); without, only
  // restores what the record holds.
  HRESULT Execute(UpdateLists* lists) override;
  // Waits, with the user, until the terminal no longer runs. 0 or E_ABORT.
  HRESULT WaitForMainProgram();
  HRESULT InstallSelected(ManifestDocument& manifest, UpdateLists& lists, InstallStateFile& state);
  HRESULT InstallOne(int index, FileEntry& entry, InstallStateFile& state);
  // Undoes the recorded steps from the top down; a step that cannot be undone
  // (or is unknown) stays recorded and ends the restore with its failure.
  HRESULT Restore(InstallStateFile& state);

 private:
  void ReportInstallProgress(int index, int total, const FileEntry& entry);
  void ReportRestoreProgress(int index, int total, const Command& command);
  // Runs the step after recording it.
  HRESULT Run(Command& command, InstallStateFile& state);
  HWND Owner() const;

  CString m_cacheFolder;
  CString m_backupFolder;
  CString m_programFolder;
  bool m_foldersInside = false;
};

}  // namespace Qn::Updater
