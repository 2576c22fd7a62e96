/*
 * Collects a name and a program path in a modal window and leaves them in public members, which
 * the caller reads after ShowModal has returned. OK copies both texts while the edits still exist
 * and only then posts WM_CLOSE. The accepted flag starts as false, so closing the window in
 * another way counts as Cancel. The texts are not checked here; ExeDelegate::OnAdd does that.
 */
#include "business/delegate/InputDelegate.h"

#include "platform/gui/controls/ControlMessages.h"
#include "platform/mfc/CFileDialog.h"

namespace Qn::Business {

IMPLEMENT_DYNAMIC(InputDelegate, DialogWithoutResource)

namespace {

constexpr UINT kInitMessage = WM_USER + 99;  // posted after creation; nothing handles it here
constexpr int kLabelId = 65535;

}  // namespace

InputDelegate::InputDelegate() = default;
InputDelegate::~InputDelegate() = default;

void InputDelegate::_CreateControls() {
  for (auto [edit, id] : {std::pair{&m_nameEdit, kNameEditId}, std::pair{&m_pathEdit, kPathEditId}}) {
    edit->Create(WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, CRect(), this, id);
    edit->ModifyStyleEx(0, WS_EX_CLIENTEDGE, SWP_FRAMECHANGED);
  }
  m_ok.Create(u"确定", WS_CHILD | WS_VISIBLE, CRect(), this, kOkId);
  m_cancel.Create(u"取消", WS_CHILD | WS_VISIBLE, CRect(), this, kCancelId);
  m_browse.Create(u"浏览", WS_CHILD | WS_VISIBLE, CRect(), this, kBrowseId);
  m_pathLabel.Create(u"委托文件路径", WS_CHILD | WS_VISIBLE | SS_CENTERIMAGE, CRect(), this, kLabelId);
  m_nameLabel.Create(u"委托名称", WS_CHILD | WS_VISIBLE | SS_CENTERIMAGE, CRect(), this, kLabelId);
  PostMessage(kInitMessage);
}

void InputDelegate::PlaceControls() {
  // WM_SIZE can arrive before all seven children have windows; the layout waits until they do.
  for (const CWnd* control : {static_cast<const CWnd*>(&m_pathEdit), static_cast<const CWnd*>(&m_pathLabel),
                              static_cast<const CWnd*>(&m_nameEdit), static_cast<const CWnd*>(&m_nameLabel),
                              static_cast<const CWnd*>(&m_browse), static_cast<const CWnd*>(&m_cancel),
                              static_cast<const CWnd*>(&m_ok)})
    if (!control->m_hWnd) return;
  CRect r;
  GetClientRect(&r);
  r.DeflateRect(8, 8);
  // Both rows are 21 high and start 29 apart. With a client width of 300 the inner area runs from
  // 8 to 292: labels from 8 to 80, edits from 88 to 219, the browse button from 227 to 292.
  m_nameLabel.MoveWindow(CRect(r.left, r.top, r.left + 72, r.top + 21), TRUE);
  m_nameEdit.MoveWindow(CRect(r.left + 80, r.top, r.right - 73, r.top + 21), TRUE);
  m_pathLabel.MoveWindow(CRect(r.left, r.top + 29, r.left + 72, r.top + 50), TRUE);
  m_pathEdit.MoveWindow(CRect(r.left + 80, r.top + 29, r.right - 73, r.top + 50), TRUE);
  m_browse.MoveWindow(CRect(r.right - 65, r.top + 29, r.right, r.top + 50), TRUE);
  m_cancel.MoveWindow(CRect(r.right - 65, r.bottom - 21, r.right, r.bottom), TRUE);
  // OK is as wide as Cancel, 65, and ends 8 before it, in line with the right edge of the edits.
  m_ok.MoveWindow(CRect(r.right - 138, r.bottom - 21, r.right - 73, r.bottom), TRUE);
}

void InputDelegate::Browse() {
  CFileDialog dialog(TRUE, u"exe", u"", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kProgramFilter, nullptr);
  if (dialog.DoModal() != IDOK || dialog.GetPathName().IsEmpty())
    return;
  m_pathEdit.SetWindowText(dialog.GetPathName());
  if (m_nameEdit.GetWindowTextString().IsEmpty())
    m_nameEdit.SetWindowText(dialog.GetFileTitle());
}

LRESULT InputDelegate::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_SIZE)
    PlaceControls();
  if (message == WM_COMMAND && HIWORD(wParam) == 0) {
    switch (LOWORD(wParam)) {
      case kOkId:
        // The flag is set after both texts are taken. They are copied exactly as typed, so either
        // may be empty.
        m_strPath = m_pathEdit.GetWindowTextString();
        m_strName = m_nameEdit.GetWindowTextString();
        m_bAccepted = true;
        PostMessage(WM_CLOSE);
        break;
      case kCancelId:
        m_bAccepted = false;
        PostMessage(WM_CLOSE);
        break;
      case kBrowseId:
        Browse();
        break;
      default:
        break;
    }
  }
  return DialogWithoutResource::WindowProc(message, wParam, lParam);
}

BOOL InputDelegate::PreTranslateMessage(MSG* msg) {
  // Answering TRUE drops the key before it is dispatched, so neither an edit nor a focused button
  // receives Enter.
  if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN)
    return TRUE;
  return DialogWithoutResource::PreTranslateMessage(msg);
}

}  // namespace Qn::Business
