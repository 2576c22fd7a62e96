/*
 * Connects the dialog's buttons and check box to the steps run by the worker thread. The atomic
 * m_action holds the next step: OnCommand signals the worker, and Execute takes the step out, puts
 * kCancel in its place and runs it with the lists locked. Window changes pass through Post into a
 * queue that ApplyChanges empties on the interface thread. Once kExit is in m_action, nothing here
 * replaces it.
 */
#include "updater/ui/CMainDlg.h"

#include "app/common/INI4AllUsers.h"
#include "platform/base/Thread.h"
#include "platform/gui/Icon.h"
#include "platform/gui/SystemMetrics.h"
#include "platform/gui/controls/ControlMessages.h"
#include "platform/gui/gdi/GdiText.h"
#include "updater/ui/UpdaterResources.h"

namespace Qn::Updater {

namespace {

// Only a wake-up: the changes themselves wait in m_changes.
constexpr UINT kApplyChanges = WM_APP + 1;

// The desktop's label font with another height, and weight when not 0.
HFONT MakeLabelFont(LONG height, LONG weight) {
  LOGFONT font{};
  SystemParametersInfo(SPI_GETICONTITLELOGFONT, sizeof font, &font, 0);
  // A negative height asks for the character height without internal leading, so -13 means 13
  // units of character.
  font.lfHeight = height;
  if (weight != 0)
    font.lfWeight = weight;
  return CreateFontIndirect(&font);
}

}  // namespace

// The worker thread already exists when this body runs, but it sleeps until OnInitDialog sets its
// event. m_action starts as kRestore, so that first signal runs the restore step.
CMainDlg::CMainDlg(char16_t switchLetter, CString mainProgram, bool startedByMainProgram)
    : CDialog(IDD),
      m_commandLine{0, std::move(mainProgram), switchLetter},
      m_startedByMainProgram(startedByMainProgram),
      m_lines(kLineCount),
      m_interfaceThread(GetCurrentThreadId()) {
  RegisterUpdaterResources();
  m_downloader.Attach(this);
  const App::INI4AllUsers* settings = App::INI4AllUsers::GetInstance();
  m_downloader.SetConfiguration(settings->ReadNetwork(), settings->ReadLastUsedProxy());
  m_captionFont = MakeLabelFont(-13, FW_BOLD);
  m_textFont = MakeLabelFont(-12, 0);
  m_titleFont = MakeLabelFont(-15, FW_BOLD);
}

CMainDlg::~CMainDlg() {
  // The worker must be joined before the observer is detached and the fonts are deleted. If a
  // derived destructor has already done it, the second shutdown finds the thread joined and
  // returns.
  ShutdownWorker();
  m_downloader.Detach(this);
  for (HFONT font : {m_captionFont, m_textFont, m_titleFont})
    DeleteObject(font);
}

void CMainDlg::ShutdownWorker() {
  // A step still running ends at its next test of the stop flag.
  SetCancelled(true);
  // This blocks until the running step returns. Post uses PostMessage, not SendMessage, so a
  // worker reporting a change meanwhile does not wait for this thread.
  m_worker.Shutdown();
}

BOOL CMainDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // The atomic copy of the handle is what other threads use, so it has to be set before the worker
  // is signalled.
  m_window = m_hWnd;
  ModifyStyle(0, WS_CLIPCHILDREN);
  SetWindowPos(nullptr, 0, 0, 540, 220, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  CenterWindow();
  m_icon = LoadIcon(UpdaterModule(), MAKEINTRESOURCE(kUpdaterIconId));
  SetIcon(m_icon, TRUE);
  SetIcon(m_icon, FALSE);
  SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_titleFont), FALSE);
  SetWindowText(u"青禾基金理财终端更新程序");
  m_closeButton.SubclassDlgItem(IDCANCEL, this);
  m_actionButton.SubclassDlgItem(IDOK, this);
  m_progress = ::GetDlgItem(m_hWnd, kProgressId);
  m_checkBox = ::GetDlgItem(m_hWnd, kCheckBoxId);
  PlaceControls();

  HideTexts();
  ShowHistory();
  {
    const std::lock_guard guard(m_listsLock);
    ShowUpdateSummary();
  }
  m_actionButton.SetWindowText(u"正在初始化");
  m_actionButton.ShowWindow(SW_SHOW);
  // This comes last because Execute may start at once, and it relies on the controls and lines
  // being in place.
  m_worker.SetEvent();
  return TRUE;
}

// The content panel and the eight lines with their places and first texts.
void CMainDlg::PlaceControls() {
  RECT client;
  GetClientRect(&client);
  // With a client area of 540 by 220 the panel runs from (4, 32) to (535, 215), which puts x at 29
  // and y at 62.
  m_contentRect = {client.left + 4, client.top + 32, client.right - 5, client.bottom - 5};
  const int x = m_contentRect.left + 25, y = m_contentRect.top + 30;
  struct LineSpec {
    const char16_t* text;
    RECT rect;
    HFONT font;
  };
  // A row's position is its line index, so reordering rows changes which line a caller shows. The
  // second line shares its place with the progress bar, and the third starts 16 to the right of x
  // to clear the 15-wide check box.
  const LineSpec specs[kLineCount] = {
      {u"标题：正在检查更新", {x, y, x + 480, y + 20}, m_titleFont},
      {u"青禾基金理财终端已经是最新的，当前没有可用于系统的更新。", {x, y + 30, x + 500, y + 45}, m_titleFont},
      {u"有 5 个重要更新可用", {x + 16, y + 30, x + 176, y + 45}, m_textFont},
      {u"错误：无法完成更新，网络连接不可用。", {x, y + 75, x + 360, y + 90}, m_textFont},
      {u"幅标题：正在下载清单文件，第 1 个，共 4 个。", {x, y + 55, x + 400, y + 70}, m_textFont},
      {u"已选择的重要更新", {x + 260, y + 30, x + 460, y + 45}, m_textFont},
      {u"检查更新的时间", {7, 178, 247, 193}, m_textFont},
      {u"安装更新的时间", {7, 195, 247, 210}, m_textFont},
  };
  for (int i = 0; i < kLineCount; ++i)
    m_lines[static_cast<size_t>(i)] = TextItem{SW_SHOW, specs[i].text, specs[i].rect, specs[i].font, 0, 0};

  m_closeButton.SetWindowPos(nullptr, 493, 0, 40, 17, SWP_NOZORDER | SWP_NOACTIVATE);
  m_actionButton.SetWindowPos(nullptr, 430, 135, 96, 24, SWP_NOZORDER | SWP_NOACTIVATE);
  ::SetWindowPos(m_progress, nullptr, x, y + 30, 380, 15, SWP_NOZORDER | SWP_NOACTIVATE);
  ::SetWindowPos(m_checkBox, nullptr, x, y + 30, 15, 15, SWP_NOZORDER | SWP_NOACTIVATE);
}

void CMainDlg::SetNextAction(UpdaterAction action) {
  UpdaterAction current = m_action.load();
  // A failed exchange reloads `current`, so an exit chosen by another thread in between is seen by
  // the next test instead of being overwritten. On success `current` holds the replaced action,
  // which the button text also depends on.
  do {
    if (current == UpdaterAction::kExit)
      return;
  } while (!m_action.compare_exchange_weak(current, action));
  const CString text = ActionButtonText(action, current);
  // The text is captured by value because the change may run later, on the other thread.
  Post([this, text] {
    m_actionButton.SetWindowText(text);
    m_actionButton.ShowWindow(SW_SHOW);
    m_actionButton.EnableWindow(TRUE);
  });
  // The exit does not wait for a click. If a step is running, its signal stays set and the worker
  // comes back for the exit afterwards.
  if (action == UpdaterAction::kExit)
    m_worker.SetEvent();
}

void CMainDlg::Execute() {
  // The reset precedes the reading of m_action, so a signal given from here on leads to another
  // run instead of being wiped out.
  m_worker.ResetEvent();
  const UpdaterAction action = m_action.load();
  if (action == UpdaterAction::kNone)
    return;
  const App::INI4AllUsers* settings = App::INI4AllUsers::GetInstance();
  // The settings are read again for each step, so a changed proxy applies from the next step on.
  m_downloader.SetConfiguration(settings->ReadNetwork(), settings->ReadLastUsedProxy());
  // The button offers cancelling while the step runs. The local copy `action` keeps the step
  // itself, and if that is the exit, this call changes nothing.
  SetNextAction(UpdaterAction::kCancel);
  const std::lock_guard guard(m_listsLock);
  switch (action) {
    case UpdaterAction::kRestore: RestoreAction(); break;
    case UpdaterAction::kCheckManifest: CheckManifestAction(); break;
    case UpdaterAction::kCheckUpdates: CheckUpdatesAction(); break;
    case UpdaterAction::kDownload: DownloadAction(); break;
    case UpdaterAction::kInstall: InstallAction(); break;
    case UpdaterAction::kExit: ExitAction(); break;
    case UpdaterAction::kCancel: CancelAction(); break;
    case UpdaterAction::kNone: break;
  }
}

BOOL CMainDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  // By the id alone: Enter and Escape (or closing the window) act as the buttons.
  switch (LOWORD(wParam)) {
    case IDOK:
      if (m_action.load() == UpdaterAction::kCancel) {
        // Cancelling is done here on the interface thread, since the worker is busy with the very
        // step to be stopped.
        CancelAction();
      } else if (m_action.load() != UpdaterAction::kExit) {
        // An exit already chosen keeps the stop raised.
        SetCancelled(false);
        m_worker.SetEvent();
      }
      return TRUE;
    case IDCANCEL:
      SetCancelled(true);
      SetNextAction(UpdaterAction::kExit);
      return TRUE;
    case kCheckBoxId: OnCheckBox(); return TRUE;
    default: return CDialog::OnCommand(wParam, lParam);
  }
}

bool CMainDlg::AnySelected() const {
  return m_lists.IsSelected(UpdateLists::kImportant) || m_lists.IsSelected(UpdateLists::kOptional);
}

void CMainDlg::OnCheckBox() {
  const bool checked = ::SendMessage(m_checkBox, BM_GETCHECK, 0, 0) == BST_CHECKED;
  // The lock is only tried, because a step holds it to its end and waiting would freeze the
  // dialog.
  const std::unique_lock lock(m_listsLock, std::try_to_lock);
  if (!lock) {
    // A step owns the lists: the click is undone.
    ::SendMessage(m_checkBox, BM_SETCHECK, checked ? BST_UNCHECKED : BST_CHECKED, 0);
    return;
  }
  m_lists.Select(UpdateLists::kImportant, checked);
  ShowUpdateSummary();
  // Post applies queued changes right here while m_listsLock is held, so a queued change must not
  // lock it again.
  SetNextAction(AnySelected() ? UpdaterAction::kDownload : UpdaterAction::kCheckManifest);
}

LRESULT CMainDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    // Calling every point the caption lets the user drag the window by any part not covered by a
    // control.
    case WM_NCHITTEST: return HTCAPTION;
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: Paint(); return 0;
    case WM_PRINTCLIENT: PaintContent(reinterpret_cast<HDC>(wParam)); return 0;
    case kApplyChanges: ApplyChanges(); return 0;
    default: return CDialog::WindowProc(message, wParam, lParam);
  }
}

void CMainDlg::Post(Change change) {
  {
    // The guard's scope ends before ApplyChanges, which takes the same lock.
    const std::lock_guard guard(m_changesLock);
    m_changes.push_back(std::move(change));
  }
  if (GetCurrentThreadId() == m_interfaceThread)
    ApplyChanges();
  else
    ::PostMessage(m_window.load(), kApplyChanges, 0, 0);
}

void CMainDlg::ApplyChanges() {
  for (;;) {
    Change change;
    {
      const std::lock_guard guard(m_changesLock);
      if (m_changes.empty())
        break;
      change = std::move(m_changes.front());
      m_changes.pop_front();
    }
    // The change runs with the lock released, so it may call Post itself and the worker can keep
    // queueing. Several wake-ups may find the queue already empty, which costs only a repaint.
    change();
  }
  if (m_hWnd)
    ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

}  // namespace Qn::Updater
