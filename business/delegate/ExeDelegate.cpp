/*
 * Shows a modal window that edits the program list held by QnDelegate, or starts the default
 * program without a window. Creating the controls posts kFillMessage, and WindowProc answers it by
 * filling the list from the store. From then on the button commands and label edits use a list
 * position as the store index, so each change has to reach both sides in step. The dialog keeps no
 * entries of its own; it asks the store each time. Enter and Escape are filtered in
 * PreTranslateMessage before the controls see them.
 */
#include "business/delegate/ExeDelegate.h"

#include "business/delegate/InputDelegate.h"
#include "business/delegate/QnDelegate.h"
#include "platform/base/FileSystem.h"
#include "platform/gui/Shell.h"
#include "platform/gui/controls/ControlMessages.h"
#include "platform/mfc/AfxMessageBox.h"
#include "widgets/controls/InputWnd.h"

namespace Qn::Business {

IMPLEMENT_DYNAMIC(ExeDelegate, DialogWithoutResource)

namespace {

// The order is that of the ids counted from kAddId: text 3 goes to the button with id 4099 + 3 =
// 4102, kLaunchId. PlaceControls relies on the same order.
constexpr const char16_t* kButtonTexts[] = {u"添加委托", u"删除委托", u"修改委托", u"启动委托", u"设为默认", u"取消"};

bool Ask(const CString& question) { return AfxMessageBox(question, MB_OKCANCEL) == IDOK; }

}  // namespace

void ExeDelegate::ExeDelegateWnd(bool launchDefault, CWnd* parent) {
  QnDelegate* store = QnDelegate::GetInstance();
  if (launchDefault && store->GetCount() > 0) {
    // With at least one entry the call ends here whatever Launch answers; the dialog is not opened
    // as a fallback.
    store->Launch(-1);
    return;
  }
  ExeDelegate dialog;
  CRect rect(0, 0, 500, 309);
  dialog.ShowModal(parent, u"青禾委托", rect, true, true);
}

CString ExeDelegate::GetDefaultName() {
  QnDelegate* store = QnDelegate::GetInstance();
  return store->GetCount() > 0 ? store->GetName(store->GetDefault(), true) : CString();
}

ExeDelegate::ExeDelegate()
    : m_list(std::make_unique<CListCtrl>()),
      m_prompts{std::make_unique<PromptWnd>(u"委托列表", 1), std::make_unique<PromptWnd>(u"委托可拖拽", 2)} {
  // Only the C++ objects are made here; their windows follow in _CreateControls, which is why
  // PlaceControls tests the handles.
  for (auto& button : m_buttons)
    button = std::make_unique<CButton>();
}

// The image list belongs to the shell. Detaching leaves m_images empty, so its destructor has
// nothing to destroy.
ExeDelegate::~ExeDelegate() { m_images.Detach(); }

void ExeDelegate::_CreateControls() {
  m_list->Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | LVS_EDITLABELS | LVS_AUTOARRANGE | LVS_SHOWSELALWAYS |
                     LVS_SINGLESEL,
                 CRect(), this, kListId);
  m_list->ModifyStyleEx(0, WS_EX_CLIENTEDGE, SWP_FRAMECHANGED);
  InitImageList();
  for (UINT i = 0; i < std::size(m_buttons); ++i)
    m_buttons[i]->Create(kButtonTexts[i], WS_CHILD | WS_VISIBLE, CRect(), this, kAddId + i);
  const UINT panelIds[] = {kTitlePanelId, kHelpPanelId};
  for (size_t i = 0; i < std::size(m_prompts); ++i) {
    m_prompts[i]->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(), this, panelIds[i]);
    m_prompts[i]->ShowWindow(SW_HIDE);
  }
  // Posted rather than sent, so the list is filled from the message loop after this function has
  // returned.
  PostMessage(kFillMessage);
}

void ExeDelegate::InitImageList() {
  SHFILEINFOW info;
  // With SHGFI_SYSICONINDEX the return value is the handle of the system image list, the same one
  // for any path, so the drive root serves. The icon indexes from GetFileIconIndex refer to this
  // list.
  const auto system = reinterpret_cast<HIMAGELIST>(SHGetFileInfoW(u"c:\\", 0, &info, sizeof info, SHGFI_SYSICONINDEX));
  m_images.Detach();
  m_images.Attach(system);
  m_list->SendMessage(LVM_SETIMAGELIST, LVSIL_NORMAL, reinterpret_cast<LPARAM>(system));
}

// Only the LVS_TYPEMASK bits are exchanged, so the view changes while the other styles, such as
// single selection and label editing, stay.
void ExeDelegate::SetListStyle(long mode) {
  const LONG_PTR style = ::GetWindowLongPtr(m_list->m_hWnd, GWL_STYLE);
  ::SetWindowLongPtr(m_list->m_hWnd, GWL_STYLE, (style & ~LVS_TYPEMASK) | (mode & LVS_TYPEMASK));
}

int ExeDelegate::GetFileIconIndex(CString path, int small) {
  SHFILEINFOW info;
  // SHGFI_USEFILEATTRIBUTES makes the shell go by the name and the given attributes without
  // opening the file, so a program that no longer exists still gets an icon.
  UINT flags = SHGFI_SYSICONINDEX | SHGFI_USEFILEATTRIBUTES;
  if (small)
    flags |= SHGFI_SMALLICON;
  SHGetFileInfoW(path, FILE_ATTRIBUTE_NORMAL, &info, sizeof info, flags);
  return info.iIcon;
}

int ExeDelegate::AddDelegate(int index, CString name, CString path) {
  LVITEM item;
  item.mask = LVIF_TEXT | LVIF_IMAGE;
  item.iItem = index;
  item.pszText = const_cast<LPTSTR>(name.GetString());
  item.iImage = GetFileIconIndex(path, m_smallIcons);
  // The control may place the item elsewhere than asked, so the position it answers is used from
  // here on.
  const int position = m_list->InsertItem(&item);
  m_list->SetItemData(position, static_cast<DWORD_PTR>(index));
  return position;
}

int ExeDelegate::GetCurSel() { return m_list->GetNextItem(-1, LVNI_SELECTED); }

void ExeDelegate::ShowDelegate() {
  QnDelegate* store = QnDelegate::GetInstance();
  m_list->DeleteAllItems();
  int selected = -1;
  for (int i = 0; i < store->GetCount(); ++i) {
    const CString name = store->GetName(i, true);
    if (name.IsEmpty())
      continue;
    const int position = AddDelegate(i, name, store->GetName(i, false));
    if (i == store->GetDefault())
      selected = position;
  }
  // No listed row was the default one, for instance because the store is empty; the default index
  // itself is then tried as the row.
  if (selected < 0)
    selected = store->GetDefault();
  if (selected >= 0)
    m_list->SetItemState(selected, LVIS_SELECTED, LVIS_SELECTED);
}

void ExeDelegate::PlaceControls() {
  // WM_SIZE can arrive while the children are still being created. Nothing is moved until the
  // list, the buttons and the panels all have windows.
  if (!m_list->m_hWnd)
    return;
  for (const auto& button : m_buttons)
    if (!button->m_hWnd)
      return;
  for (const auto& prompt : m_prompts)
    if (!prompt->m_hWnd)
      return;
  CRect r;
  GetClientRect(&r);
  r.DeflateRect(8, 8);
  // In a client area of 500 by 309 the deflated rectangle is 8, 8, 492, 301. The list then takes 8
  // to 411 across and 8 to 264 down, and the launch button sits below it at 346 to 411, flush with
  // its right edge.
  m_list->MoveWindow(CRect(r.left, r.top, r.right - 81, r.bottom - 37), TRUE);
  m_buttons[3]->MoveWindow(CRect(r.right - 146, r.bottom - 21, r.right - 81, r.bottom), TRUE);
  // Tops of the right-hand column by button index, in steps of 29: a height of 21 and a gap of 8.
  // The -1 skips the launch button placed above, whose slot at 87 stays free.
  const int tops[] = {0, 29, 58, -1, 116};
  for (size_t i = 0; i < std::size(tops); ++i)
    if (tops[i] >= 0)
      m_buttons[i]->MoveWindow(CRect(r.right - 73, r.top + tops[i], r.right, r.top + tops[i] + 21), TRUE);
  m_buttons[5]->MoveWindow(CRect(r.right - 73, r.bottom - 21, r.right, r.bottom), TRUE);
}

void ExeDelegate::OnEndLabelEdit(const NMLVDISPINFOW& info) {
  // The text is null when the control itself cancelled the edit. The flag covers Escape from
  // PreTranslateMessage, where the edit ends by losing the focus and would otherwise count as a
  // rename.
  if (!info.item.pszText || m_labelEditCancelled)
    return;
  QnDelegate* store = QnDelegate::GetInstance();
  // The control keeps the edited text by itself only if the notification is answered TRUE, so the
  // text is set here directly.
  m_list->SetItemText(info.item.iItem, info.item.iSubItem, info.item.pszText);
  CString name = info.item.pszText;
  // Modify writes both fields, so the present path is read and handed back unchanged.
  store->Modify(info.item.iItem, name, store->GetName(info.item.iItem, false));
}

void ExeDelegate::OnAdd() {
  InputDelegate input;
  CRect rect(0, 0, 300, 100);
  input.ShowModal(this, u"添加委托", rect, true, true);
  if (!input.m_bAccepted)
    return;
  if (input.m_strPath.IsEmpty()) {
    AfxMessageBox(u"请先浏览并选择将要委托的可执行文件!", MB_OK);
  } else if (input.m_strName.IsEmpty()) {
    AfxMessageBox(u"请先输入委托名称!", MB_OK);
  } else if (QnDelegate::GetInstance()->Add(input.m_strName, input.m_strPath)) {
    // The row count is the position after the last row, which matches the store, since Add
    // appends. Add may have cut m_strName to 32 characters, so the row shows the name as stored.
    AddDelegate(static_cast<int>(m_list->SendMessage(LVM_GETITEMCOUNT)), input.m_strName, input.m_strPath);
  }
}

void ExeDelegate::OnDelete(int selection) {
  QnDelegate* store = QnDelegate::GetInstance();
  // An empty name also stands for a position outside the store, so this test doubles as the index
  // check.
  const CString name = store->GetName(selection, true);
  if (name.IsEmpty() || !Ask(FormatString(u"确实要删除 %s 吗?", name.GetString())))
    return;
  // Row and entry go together; if only one went, later positions would address the wrong program.
  m_list->SendMessage(LVM_DELETEITEM, static_cast<WPARAM>(selection));
  store->Remove(selection);
}

void ExeDelegate::OnRename(int selection) {
  QnDelegate* store = QnDelegate::GetInstance();
  const CString old = store->GetName(selection, true);
  if (old.IsEmpty())
    return;
  CString name = old;
  if (!InputWnd::InputString(name, FormatString(u"请输入委托 %s 的新名称", old.GetString()), nullptr) ||
      name.IsEmpty())
    return;
  const CString path = store->GetName(selection, false);
  if (!Ask(FormatString(u"确实要将委托 %s 修改为 %s 吗?", old.GetString(), name.GetString())))
    return;
  if (store->Modify(selection, name, path)) {
    // Modify may have shortened the name, so the row is set from it only afterwards.
    m_list->SetItemText(selection, 0, name);
    AfxMessageBox(u"修改成功!", MB_OK);
  }
}

void ExeDelegate::OnCommand(UINT id) {
  QnDelegate* store = QnDelegate::GetInstance();
  // Adding and closing need no row. For the other buttons -1 means that nothing is selected, and
  // they do nothing.
  const int selection = id == kAddId || id == kCloseId ? -1 : GetCurSel();
  switch (id) {
    case kAddId:
      OnAdd();
      break;
    case kDeleteId:
      if (selection >= 0)
        OnDelete(selection);
      break;
    case kRenameId:
      if (selection >= 0)
        OnRename(selection);
      break;
    case kLaunchId:
      if (selection >= 0)
        store->Launch(selection);
      break;
    case kDefaultId:
      if (selection >= 0) {
        store->SetDefault(selection);
        AfxMessageBox(u"设置成功!", MB_OK);
      }
      break;
    case kCloseId:
      // Until here the changes are only in memory. WM_CLOSE is posted, so the handling of this
      // click finishes before the window goes.
      store->Save();
      PostMessage(WM_CLOSE);
      break;
    default:
      break;
  }
}

LRESULT ExeDelegate::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZE:
      PlaceControls();
      break;
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      if (header->idFrom == kListId && header->code == LVN_ENDLABELEDITW)
        OnEndLabelEdit(*reinterpret_cast<const NMLVDISPINFOW*>(lParam));
      break;
    }
    case WM_COMMAND:
      // A button click has notification code 0. The range covers the six buttons, 4099 to 4104.
      if (HIWORD(wParam) == 0 && LOWORD(wParam) >= kAddId && LOWORD(wParam) <= kCloseId)
        OnCommand(LOWORD(wParam));
      break;
    case kFillMessage:
      ShowDelegate();
      break;
    default:
      break;
  }
  return DialogWithoutResource::WindowProc(message, wParam, lParam);
}

BOOL ExeDelegate::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_KEYDOWN) {
    // Each key press clears the flag first, so it holds only for the label edit that this very
    // Escape ends.
    m_labelEditCancelled = false;
    // IsChild is false for the list itself, so this is true only when the key goes to a window
    // inside it, such as the label editor.
    const bool inList = m_list->m_hWnd && ::IsChild(m_list->m_hWnd, msg->hwnd);
    // Enter only ends a label edit; Escape in the label editor cancels it.
    if (msg->wParam == VK_RETURN && !inList)
      return TRUE;
    if (msg->wParam == VK_ESCAPE && inList) {
      // The flag has to be set before the focus moves, because the end of the edit is notified
      // while SetFocus runs.
      m_labelEditCancelled = true;
      m_list->SetFocus();
      return TRUE;
    }
  }
  return DialogWithoutResource::PreTranslateMessage(msg);
}

}  // namespace Qn::Business
