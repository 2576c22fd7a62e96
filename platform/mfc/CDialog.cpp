/*
 * Makes dialogs from templates and runs them modally or modelessly. Both ways meet in
 * CreateDlgIndirect, which ties the new window to this object through a creation hook.
 * WM_INITDIALOG then leads to OnInitDialog and the data exchange. OnOK and OnCancel end in
 * EndDialog, which stops the loop DoModal is running or hides a modeless dialog.
 */
#include "platform/mfc/CDialog.h"

#include "platform/gui/Resource.h"
#include "platform/mfc/AfxState.h"

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
  ON_MESSAGE(WM_INITDIALOG, &CDialog::HandleInitDialog)
  ON_COMMAND(IDOK, &CDialog::OnOK)
  ON_COMMAND(IDCANCEL, &CDialog::OnCancel)
END_MESSAGE_MAP()

CDialog::CDialog() = default;

// The id is packed into the pointer itself, so the name must not be read as a string.
CDialog::CDialog(UINT idTemplate, CWnd* parent)
    : m_pParentWnd(parent), m_lpszTemplateName(MAKEINTRESOURCE(idTemplate)) {}

CDialog::~CDialog() = default;

BOOL CDialog::CreateDlgIndirect(LPCDLGTEMPLATE dialogTemplate, HWND owner) {
  if (!dialogTemplate || m_hWnd) return FALSE;
  AfxThreadState& state = AfxGetThreadState();
  // Tells the creation hook which object the window belongs to. The link must exist early, since
  // WM_INITDIALOG arrives before the create call returns.
  state.windowInit = this;
  ::SetCreateWindowHook(AfxHookedWindowCreated);
  HWND hwnd = ::CreateDialogIndirectParam(nullptr, dialogTemplate, owner, nullptr, 0);
  state.windowInit = nullptr;
  // A window that was not bound to this object counts as a failure.
  return hwnd != nullptr && m_hWnd == hwnd;
}

BOOL CDialog::CreateIndirect(LPCDLGTEMPLATE dialogTemplate, CWnd* parent, void*) {
  m_pParentWnd = parent;
  return CreateDlgIndirect(dialogTemplate, parent ? parent->m_hWnd : nullptr);
}

BOOL CDialog::Create(UINT idTemplate, CWnd* parent) {
  m_lpszTemplateName = MAKEINTRESOURCE(idTemplate);
  return CreateIndirect(FindDialogResource(nullptr, m_lpszTemplateName), parent);
}

BOOL CDialog::InitModalIndirect(LPCDLGTEMPLATE dialogTemplate, CWnd* parent, void*) {
  m_lpDialogTemplate = dialogTemplate;
  m_pParentWnd = parent;
  return dialogTemplate != nullptr;
}

INT_PTR CDialog::DoModal() {
  if (!m_lpDialogTemplate && m_lpszTemplateName) m_lpDialogTemplate = FindDialogResource(nullptr, m_lpszTemplateName);
  if (!m_lpDialogTemplate || m_hWnd) return -1;
  HWND owner = CWnd::GetSafeOwner_(m_pParentWnd ? m_pParentWnd->m_hWnd : nullptr);
  // Remembered so that an owner that was already disabled is not enabled at the end.
  const bool ownerDisabled = owner && ::IsWindowEnabled(owner);
  if (ownerDisabled) ::EnableWindow(owner, FALSE);
  // Set before creation, so that an EndDialog from OnInitDialog is taken as modal.
  m_continueModal = true;
  // Stays the answer if creation fails.
  m_nModalResult = -1;
  if (CreateDlgIndirect(m_lpDialogTemplate, owner)) {
    // EndDialog while the dialog was made ends the run before it starts.
    if (m_continueModal) RunModalLoop(MLF_SHOWONIDLE);
    if (m_hWnd)
      SetWindowPos(nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
  }
  // The owner is enabled before the dialog goes, so that it takes the activation back.
  if (ownerDisabled) ::EnableWindow(owner, TRUE);
  // The owner is activated only if no window or this dialog is active, so another active window of
  // the thread keeps its place.
  if (owner && ::IsWindow(owner) && (!::GetActiveWindow() || ::GetActiveWindow() == m_hWnd)) ::SetActiveWindow(owner);
  m_continueModal = false;
  const INT_PTR result = m_nModalResult;
  // A dialog may delete itself with its window: nothing of it is touched after.
  DestroyWindow();
  return result;
}

void CDialog::EndDialog(int result) {
  if (m_continueModal) {
    EndModalLoop(result);
  } else if (m_hWnd) {
    ShowWindow(SW_HIDE);
  }
}

LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM) { return OnInitDialog(); }

BOOL CDialog::OnInitDialog() {
  // An override should call this first if it uses controls bound by DDX_Control.
  UpdateData(FALSE);
  return TRUE;
}

BOOL CDialog::PreTranslateMessage(MSG* msg) {
  if (msg->message < WM_KEYFIRST || msg->message > WM_KEYLAST) return FALSE;
  // Keys for windows outside this dialog are left alone; IsChild also covers nested children.
  if (!m_hWnd || (msg->hwnd != m_hWnd && !::IsChild(m_hWnd, msg->hwnd))) return FALSE;
  return ::IsDialogMessage(m_hWnd, msg);
}

void CDialog::SetDefID(UINT id) { SendMessage(DM_SETDEFID, id); }

DWORD CDialog::GetDefID() const { return static_cast<DWORD>(SendMessage(DM_GETDEFID)); }

void CDialog::OnOK() { EndDialog(IDOK); }

void CDialog::OnCancel() { EndDialog(IDCANCEL); }
