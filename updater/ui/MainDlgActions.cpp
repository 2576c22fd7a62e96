// The dialog's steps and its side of the observer. They run on the worker
// thread (the cancel also on the interface thread) and change the windows
// only through Post.
#include "app/common/Logger.h"
#include "app/common/ProcessStart.h"
#include "platform/base/HResult.h"
#include "platform/base/ProgramFolder.h"
#include "platform/gui/controls/ControlMessages.h"
#include "updater/core/CUpdateChecker.h"
#include "updater/core/CUpdateDownloader.h"
#include "updater/core/CUpdateInstaller.h"
#include "updater/core/ManifestUpdater.h"
#include "updater/ui/CMainDlg.h"

namespace Qn::Updater {

// Runs the core operation behind one step on the calling thread and returns its HRESULT. Only the
// manifest, check and download cases fill errorText; restore and install leave it as it came. An
// action without work here, such as kExit, answers S_OK. The worker objects last for this call
// only, while m_lists and m_downloader are members and are handed from step to step.
HRESULT CMainDlg::RunWorker(UpdaterAction action, CString& errorText) {
  switch (action) {
    // Restore and install share CUpdateInstaller::Execute; the null pointer in place of m_lists is
    // what tells them apart.
    case UpdaterAction::kRestore: return CUpdateInstaller(this).Execute(nullptr);
    case UpdaterAction::kCheckManifest: {
      ManifestUpdater updater(this);
      const HRESULT result = updater.Update(&m_downloader);
      errorText = updater.GetErrorText();
      return result;
    }
    case UpdaterAction::kCheckUpdates: {
      CUpdateChecker checker(this);
      const HRESULT result = checker.Execute(&m_lists);
      errorText = checker.GetErrorText();
      return result;
    }
    case UpdaterAction::kDownload: {
      CUpdateDownloader downloader(this);
      const HRESULT result = downloader.Download(&m_lists, &m_downloader);
      errorText = downloader.GetErrorText();
      return result;
    }
    case UpdaterAction::kInstall: return CUpdateInstaller(this).Execute(&m_lists);
    default: return S_OK;
  }
}

HRESULT CMainDlg::RunStep(UpdaterAction action, CString& errorText) {
  HideTexts();
  Post([this] {
    ::ShowWindow(m_progress, SW_SHOW);
    m_lines[0].show = m_lines[4].show = SW_SHOW;
  });
  return RunWorker(action, errorText);
}

HRESULT CMainDlg::RestoreAction() {
  CString errorText;
  const HRESULT result = RunStep(UpdaterAction::kRestore, errorText);
  HideTexts();
  ShowUpdateSummary();
  ShowHistory();
  if (result != S_OK) {
    ShowInstallError(result, CString());
    // The restore can be tried again; nothing else may run over a half-undone installation.
    SetNextAction(UpdaterAction::kRestore);
    return result;
  }
  // The next action is set before the event, so the choice is already in place when the worker
  // wakes. The failure branch sets no event, so the chain stops there.
  SetNextAction(UpdaterAction::kCheckManifest);
  m_worker.SetEvent();
  return result;
}

HRESULT CMainDlg::CheckManifestAction() {
  CString errorText;
  const HRESULT result = RunStep(UpdaterAction::kCheckManifest, errorText);
  HideTexts();
  ShowHistory();
  if (result != S_OK) {
    // The refresh's reason (a list that failed its signature) is shown too.
    ShowCheckError(result, errorText);
    SetNextAction(UpdaterAction::kCheckManifest);
    return result;
  }
  SetNextAction(UpdaterAction::kCheckUpdates);
  m_worker.SetEvent();
  return result;
}

// Ends the automatic chain: no branch sets the worker's event, so a download does not follow by
// itself.
HRESULT CMainDlg::CheckUpdatesAction() {
  CString errorText;
  const HRESULT result = RunStep(UpdaterAction::kCheckUpdates, errorText);
  HideTexts();
  ShowHistory();
  if (result == S_OK)
    ShowUpdateSummary();
  else
    ShowCheckError(result, errorText);
  // Reached after a failed check too: the selection, not the result, picks the next step.
  SetNextAction(AnySelected() ? UpdaterAction::kDownload : UpdaterAction::kCheckManifest);
  // Replaces the choice just made: with both lists empty, an updater started by the terminal has
  // nothing left to offer.
  if (m_startedByMainProgram && m_lists.Entries(UpdateLists::kImportant).empty() &&
      m_lists.Entries(UpdateLists::kOptional).empty())
    SetNextAction(UpdaterAction::kExit);
  return result;
}

HRESULT CMainDlg::DownloadAction() {
  CString errorText;
  const HRESULT result = RunStep(UpdaterAction::kDownload, errorText);
  HideTexts();
  if (result != S_OK) {
    ShowUpdateSummary();
    ShowDownloadError(result, errorText);
    Post([this] { m_lines[1].show = SW_HIDE; });
    SetNextAction(AnySelected() ? UpdaterAction::kDownload : UpdaterAction::kCheckManifest);
    return result;
  }
  SetNextAction(UpdaterAction::kInstall);
  m_worker.SetEvent();
  return result;
}

HRESULT CMainDlg::InstallAction() {
  CString errorText;
  const HRESULT result = RunStep(UpdaterAction::kInstall, errorText);
  Post([this] { m_actionButton.ShowWindow(SW_HIDE); });
  HideTexts();
  ShowUpdateSummary();
  ShowHistory();
  if (result != S_OK)
    ShowInstallError(result, CString());
  else
    m_installed = true;
  // Started by the terminal, the updater goes on to its exit whether or not the installation
  // succeeded.
  if (m_startedByMainProgram)
    SetNextAction(UpdaterAction::kExit);
  else
    SetNextAction(AnySelected() ? UpdaterAction::kDownload : UpdaterAction::kCheckManifest);
  return result;
}

// exchange returns the former value, so only the first caller passes, even if two threads arrive
// together.
HRESULT CMainDlg::ExitAction() {
  // The terminal is started once, whatever signals follow.
  if (m_exited.exchange(true))
    return S_OK;
  if (m_commandLine.RestartsMainProgram())
    App::StartProcessLogged(m_commandLine.mainProgram, {u"-p", GetRunningProgramPath()}, App::Logger::kError);
  Post([this] { EndDialog(IDCANCEL); });
  return S_OK;
}

// Only raises the flag. Running work learns of it through the answers of DisableCancel and
// EnableCancel, which turn false.
HRESULT CMainDlg::CancelAction() {
  SetCancelled(true);
  return S_OK;
}

// Both bounds are cast to WORD, so they must lie within 0 to 65535. A new range also puts the bar
// back to 0.
void CMainDlg::SetRange(int minimum, int maximum) {
  Post([this, minimum, maximum] {
    ::SendMessage(m_progress, PBM_SETRANGE, 0, MAKELPARAM(static_cast<WORD>(minimum), static_cast<WORD>(maximum)));
    ::SendMessage(m_progress, PBM_SETSTEP, 1, 0);
    ::SendMessage(m_progress, PBM_SETPOS, 0, 0);
  });
}

// The strings are captured by value because the posted code may run after the caller's are gone. A
// negative position changes the texts and leaves the bar where it is.
void CMainDlg::SetStatus(const CString& text, const CString& second, int position) {
  Post([this, text, second, position] {
    m_lines[0].text = text;
    m_lines[4].text = second;
    if (position >= 0)
      ::SendMessage(m_progress, PBM_SETPOS, static_cast<WPARAM>(position), 0);
  });
}

// Answers whether the work may go on. Not cancelled: the button is disabled, true. Cancelled with
// force: disabled, but still false. Cancelled without force: the button is left alone, false.
bool CMainDlg::DisableCancel(bool force) {
  const bool goOn = !IsCancelled();
  if (goOn || force)
    Post([this] { m_actionButton.EnableWindow(FALSE); });
  return goOn;
}

// After a cancel the button is left as it is and the answer is false.
bool CMainDlg::EnableCancel() {
  const bool goOn = !IsCancelled();
  if (goOn)
    Post([this] { m_actionButton.EnableWindow(TRUE); });
  return goOn;
}

}  // namespace Qn::Updater
