#pragma once
// The updater's one dialog. Its worker thread runs the steps one at a time
// (restore, manifest refresh, check, then on the button download and
// installation, then exit); each step's worker reports here as its observer.
// Only the interface thread touches windows and the painted lines: the
// worker posts every change of them, and the changes are applied in order.
// The update lists belong to whichever thread holds their lock: the worker
// for a whole step, the interface thread while the check box changes the
// selection (a click during a step is undone).
#include <atomic>
#include <deque>
#include <functional>
#include <mutex>
#include <vector>

#include "app/common/FileDownloader.h"
#include "app/common/Observer.h"
#include "platform/mfc/CDialog.h"
#include "updater/core/UpdateLists.h"
#include "updater/ui/CFundButton.h"
#include "updater/ui/CWorkerThread.h"
#include "updater/ui/UpdaterAction.h"
#include "updater/ui/UpdaterCommandLine.h"

namespace Qn::Updater {

// One painted line of the dialog.
struct TextItem {
  int show = SW_HIDE;  // SW_SHOW or SW_HIDE
  CString text;
  RECT rect{};
  HFONT font = nullptr;
  COLORREF textColor = 0;
  COLORREF shadowColor = 0;
};

class CMainDlg : public CDialog, public IWorkerThreadClient, public App::IObserver {
 public:
  static constexpr UINT IDD = 129;
  static constexpr int kLineCount = 8;
  static constexpr int kCheckBoxId = 1008;
  static constexpr int kProgressId = 1004;

  // `switchLetter` and `mainProgram` from the command line; the terminal
  // started the updater and waits for it when `startedByMainProgram`.
  CMainDlg(char16_t switchLetter, CString mainProgram, bool startedByMainProgram);
  ~CMainDlg() override;

  // Chooses the step the button starts next; the exit, once chosen, stays.
  void SetNextAction(UpdaterAction action);
  // The worker thread's entry, on each signal of its event.
  void Execute() override;

  HRESULT RestoreAction();
  HRESULT CheckManifestAction();
  HRESULT CheckUpdatesAction();
  HRESULT DownloadAction();
  HRESULT InstallAction();
  HRESULT ExitAction();
  HRESULT CancelAction();

  void HideTexts();
  // The three below read the update lists: their caller holds the lock.
  void ShowUpdateSummary();
  void ShowSelection();
  void ShowHistory();
  void ShowCheckError(HRESULT result, const CString& text);
  void ShowDownloadError(HRESULT result, const CString& text);
  void ShowInstallError(HRESULT result, const CString& text);
  void PaintContent(HDC dc);

  void SetRange(int minimum, int maximum) override;
  void SetStatus(const CString& text, const CString& second, int position) override;
  bool DisableCancel(bool force) override;
  bool EnableCancel() override;
  HWND GetOwnerWindow() override { return m_window.load(); }

  // What the interface thread shows (tests read them there).
  UpdaterAction CurrentAction() const { return m_action.load(); }
  // Whether an installation succeeded in this run.
  bool Installed() const { return m_installed.load(); }
  const TextItem& Line(int index) const { return m_lines[static_cast<size_t>(index)]; }

 protected:
  // The work of a step with its worker; its error text in `errorText`.
  // Tests put scripted results in its place.
  virtual HRESULT RunWorker(UpdaterAction action, CString& errorText);
  UpdateLists& Lists() { return m_lists; }
  // The worker thread is shut down by the most derived class's destructor,
  // before anything RunWorker uses goes.
  void ShutdownWorker();

  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  using Change = std::function<void()>;

  // Runs the change now on the interface thread (after those still queued),
  // else queues it for that thread.
  void Post(Change change);
  void ApplyChanges();
  // A worker step: the common start, the work, the afterwards of its row.
  HRESULT RunStep(UpdaterAction action, CString& errorText);
  void ShowLine(int index, CString text);
  void ShowControl(int id, bool show);
  void ShowError(HRESULT result, const CString& text, const char16_t* abortTitle, const char16_t* otherTitle);
  bool AnySelected() const;
  void OnCheckBox();
  void PlaceControls();
  void Paint();

  // The terminal's path and the switch; the mode is the flag below.
  const UpdaterCommandLine m_commandLine;
  const bool m_startedByMainProgram;
  HFONT m_captionFont = nullptr;
  HFONT m_textFont = nullptr;
  HFONT m_titleFont = nullptr;
  HICON m_icon = nullptr;  // the module's, kept for the process
  std::atomic<UpdaterAction> m_action{UpdaterAction::kRestore};
  std::atomic<bool> m_exited{false};
  std::atomic<bool> m_installed{false};
  std::atomic<HWND> m_window{nullptr};
  App::CFileDownloader m_downloader;
  std::mutex m_listsLock;
  UpdateLists m_lists;
  CFundButton m_closeButton;
  CFundButton m_actionButton;
  HWND m_progress = nullptr;
  HWND m_checkBox = nullptr;
  std::vector<TextItem> m_lines;
  RECT m_contentRect{};
  std::mutex m_changesLock;
  std::deque<Change> m_changes;
  DWORD m_interfaceThread = 0;
  // Last: it starts its thread when made and stops it before the rest goes.
  CWorkerThread m_worker{this};
};

}  // namespace Qn::Updater
