/*
 * Runs one dialog in two modes that share the same child windows: m_applyMode picks the captions,
 * decides what the buttons do and tells whether the list is filled here or by the owner. Each list
 * row carries an IndEditItem pointer as its item data, and the container edits the set of the
 * selected row directly, so a new selection or a deletion has to load the page again. Edits come
 * back as WM_PARAM_DATA_CHANGED and raise m_paramChanged or m_orderChanged. These two flags drive
 * the apply button and the questions asked on leaving. ResetFuncList needs the window, so creation
 * comes first.
 */
#include "parampanel/param/DlgParamSet.h"

#include "formula/indparam/IndEditArray.h"
#include "parampanel/common/CalcGDI.h"
#include "parampanel/common/DialogTemplate.h"
#include "parampanel/drag/FunctionListBox.h"
#include "parampanel/param/ParamContainer.h"
#include "platform/gui/controls/ControlMessages.h"
#include "platform/mfc/AfxMessageBox.h"
#include "platform/mfc/CButton.h"

IMPLEMENT_DYNAMIC(DlgParamSet, CDialog)

namespace {

// The process's choice of copying changes to same-kind entries, kept from
// one dialog to the next.
bool g_paramSetAutoApply = false;

constexpr DWORD kParamSetTemplateStyle =
    WS_POPUP | WS_CLIPCHILDREN | WS_BORDER | WS_DLGFRAME | WS_SYSMENU | DS_MODALFRAME;
constexpr short kParamSetTemplateWidth = 444;
constexpr short kParamSetTemplateHeight = 341;

// The window's size once it is made, in pixels.
constexpr int kParamSetDialogWidth = 660;
constexpr int kParamSetDialogHeight = 480;
// The layout, in pixels.
constexpr int kParamSetMargin = 8;
constexpr int kParamSetGap = 8;
constexpr int kParamSetListWidth = 220;
constexpr int kParamSetButtonRowHeight = 21;
constexpr int kParamSetDelButtonWidth = 106;
constexpr int kParamSetAutoBoxWidth = 140;
constexpr int kParamSetRightButtonWidth = 75;

}  // namespace

bool DlgParamSet::GetFuncList(IndEditArray* list, int selection, bool header, CWnd* owner) {
  if (!list) return false;
  DlgParamSet dialog(owner);
  // Has to be set before DoModal, because OnInitDialog reads it for the button captions and for
  // filling the list from m_columns.
  dialog.m_applyMode = false;
  list->CopyTo(dialog.m_columns.get());
  dialog.m_functionList->SetHasHeader(header);
  dialog.m_initialSelection = selection;
  dialog.InitModalIndirect(reinterpret_cast<LPCDLGTEMPLATE>(dialog.m_template.data()), owner);
  // Cancelling and a dialog that could not be created both end here, with the caller's list
  // untouched.
  if (dialog.DoModal() != IDOK) return false;
  dialog.m_columns->CopyTo(list);
  return true;
}

DlgParamSet::DlgParamSet(CWnd* owner)
    : m_columns(std::make_unique<IndEditArray>()),
      m_owner(owner),
      m_functionList(std::make_unique<FunctionListBox>()),
      m_container(std::make_unique<ParamContainer>()),
      m_delCurrentButton(std::make_unique<CButton>()),
      m_delSameButton(std::make_unique<CButton>()),
      m_autoSameBox(std::make_unique<CButton>()),
      m_defaultButton(std::make_unique<CButton>()),
      m_applyButton(std::make_unique<CButton>()),
      m_closeButton(std::make_unique<CButton>()),
      m_template(
          CalcDialogTemplate(kParamSetTemplateStyle, kParamSetTemplateWidth, kParamSetTemplateHeight, u"参数设置")) {}

DlgParamSet::~DlgParamSet() {
  // The children go with the dialog's window, before their objects.
  if (m_hWnd) DestroyWindow();
}

BOOL DlgParamSet::Create(UINT templateId, CWnd* parent) {
  if (templateId != kDialogId) return FALSE;
  return CreateIndirect(reinterpret_cast<LPCDLGTEMPLATE>(m_template.data()), parent);
}

BOOL DlgParamSet::OnInitDialog() {
  CDialog::OnInitDialog();
  // The WM_SIZE this raises finds the function list without a window, so Layout returns at once;
  // the explicit call further down places the children.
  MoveWindow(0, 0, kParamSetDialogWidth, kParamSetDialogHeight);
  CenterWindow(m_owner);

  m_functionList->CreateEx(WS_EX_CLIENTEDGE, u"ListBox", nullptr,
                           WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOTIFY | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS |
                               LBS_NOINTEGRALHEIGHT,
                           CRect(), this, kFunctionListId);
  m_functionList->SetAutoSame(g_paramSetAutoApply);
  m_container->CreateEx(WS_EX_CLIENTEDGE, nullptr, u"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(), this,
                        kContainerId);
  // The last two captions depend on the mode, and so do the actions behind them: kApplyId reaches
  // OnOK and kCloseId reaches OnCancel when the dialog is modal.
  const struct {
    CButton* button;
    const char16_t* caption;
    DWORD style;
    UINT id;
  } buttons[] = {
      {m_delCurrentButton.get(), u"删除当前指标", 0, kDelCurrentId},
      {m_delSameButton.get(), u"删除同类指标", 0, kDelSameId},
      {m_autoSameBox.get(), u"自动应用到同类指标", BS_AUTOCHECKBOX, kAutoSameId},
      {m_defaultButton.get(), u"使用默认值", 0, kDefaultId},
      {m_applyButton.get(), m_applyMode ? u"应用" : u"确定", 0, kApplyId},
      {m_closeButton.get(), m_applyMode ? u"关闭" : u"取消", 0, kCloseId},
  };
  for (const auto& b : buttons) {
    if (b.button->Create(b.caption, WS_CHILD | WS_VISIBLE | b.style, CRect(), this, b.id))
      b.button->SetFont(CalcGDI::Font(), TRUE);
  }
  m_autoSameBox->SetCheck(g_paramSetAutoApply ? BST_CHECKED : BST_UNCHECKED);
  Layout();
  // Only the modal mode has its entries by now; a modeless owner calls ResetFuncList after Create.
  if (!m_applyMode) ResetFuncList(m_columns.get());
  // A modeless dialog not filled yet has nothing to apply or delete.
  _ChangeEnable();
  return TRUE;
}

// Gives the container whatever width and height the fixed parts leave. With a client area of 640 x
// 450 the list spans x 8 to 228 and y 8 to 413, the container starts at x 236 and is 396 wide, and
// the button row starts at y 421.
void DlgParamSet::Layout() {
  if (!m_functionList->m_hWnd) return;
  CRect r;
  GetClientRect(&r);
  r.DeflateRect(kParamSetMargin, kParamSetMargin);
  const int listBottom = r.bottom - (kParamSetButtonRowHeight + kParamSetGap);
  m_functionList->MoveWindow(r.left, r.top, kParamSetListWidth, listBottom - r.top);
  const int containerLeft = r.left + kParamSetListWidth + kParamSetGap;
  m_container->MoveWindow(containerLeft, r.top, r.right - containerLeft, listBottom - r.top);

  const int rowTop = listBottom + kParamSetGap;
  int x = r.left;
  m_delCurrentButton->MoveWindow(x, rowTop, kParamSetDelButtonWidth, kParamSetButtonRowHeight);
  x += kParamSetDelButtonWidth + kParamSetGap;
  m_delSameButton->MoveWindow(x, rowTop, kParamSetDelButtonWidth, kParamSetButtonRowHeight);
  x += kParamSetDelButtonWidth + kParamSetGap;
  m_autoSameBox->MoveWindow(x, rowTop, kParamSetAutoBoxWidth, kParamSetButtonRowHeight);
  // The right group is placed from the edge inwards. In the same 640 wide area the close, apply
  // and default buttons start at 557, 474 and 391, while the left group ends at 376; a much
  // narrower window would make the groups overlap.
  x = r.right - kParamSetRightButtonWidth;
  m_closeButton->MoveWindow(x, rowTop, kParamSetRightButtonWidth, kParamSetButtonRowHeight);
  x -= kParamSetRightButtonWidth + kParamSetGap;
  m_applyButton->MoveWindow(x, rowTop, kParamSetRightButtonWidth, kParamSetButtonRowHeight);
  x -= kParamSetRightButtonWidth + kParamSetGap;
  m_defaultButton->MoveWindow(x, rowTop, kParamSetRightButtonWidth, kParamSetButtonRowHeight);
}

void DlgParamSet::ResetFuncList(IndEditArray* list) {
  if (!list || !m_functionList->m_hWnd || !m_columns) return;
  list->ClearModifyFlags();
  list->ToListBox(m_functionList.get());
  const int count = m_functionList->GetCount();
  // An index outside the list falls back to the first row: with 3 rows, both -1 and 5 select row
  // 0. An empty list gets no selection.
  if (count > 0)
    m_functionList->SetCurSel(m_initialSelection >= 0 && m_initialSelection < count ? m_initialSelection : 0);
  m_functionList->ResetSame();
  // Selecting a row by code raises no LBN_SELCHANGE, so the page is loaded by hand. The flags are
  // cleared afterwards, so that a notice sent while the page loads does not count as a user's
  // change.
  _OnIndChanged();
  m_orderChanged = false;
  m_paramChanged = false;
  _ChangeEnable();
}

void DlgParamSet::GetCurFuncList(std::vector<Ind_Param*>& out) const {
  for (Ind_Param* param : out) delete param;
  out.clear();
  // Without a window the caller gets an empty vector, its former sets already deleted.
  if (!m_functionList->m_hWnd) return;
  for (int i = 0, count = m_functionList->GetCount(); i < count; ++i) {
    // Rows without an entry or a set are skipped, so positions in the result need not match row
    // numbers. The caller owns the clones.
    const auto* entry = reinterpret_cast<const IndEditItem*>(m_functionList->GetItemData(i));
    if (entry && entry->param) out.push_back(entry->param->Clone());
  }
}

// Hands out the row's own entry, not a copy, so what callers write to it is what the list holds. A
// list without selection reports a negative index, which gives null.
IndEditItem* DlgParamSet::SelectedEntry() const {
  if (!m_functionList->m_hWnd) return nullptr;
  const int selected = m_functionList->GetCurSel();
  if (selected < 0) return nullptr;
  return reinterpret_cast<IndEditItem*>(m_functionList->GetItemData(selected));
}

bool DlgParamSet::AutoSameChecked() const {
  return m_autoSameBox->m_hWnd && m_autoSameBox->GetCheck() == BST_CHECKED;
}

void DlgParamSet::_OnIndChanged() {
  IndEditItem* entry = SelectedEntry();
  // An entry without a set shows nothing rather than the previous page,
  // whose edits would land in another entry.
  if (!entry || !entry->param) {
    m_container->ClearParam();
    m_container->Reset();
    return;
  }
  m_container->InitParamUI(entry->param.get());
}

void DlgParamSet::_ChangeEnable() {
  // In modal mode the buttons stay enabled, so the user can confirm without having changed
  // anything.
  if (!m_applyMode || !m_applyButton->m_hWnd) return;
  m_applyButton->EnableWindow(m_orderChanged || m_paramChanged);
  const bool current = m_functionList->GetSameCount() > 0;
  m_delCurrentButton->EnableWindow(current);
  m_delSameButton->EnableWindow(current);
}

// Reads the notice as bits: 2 for changed parameters, 1 for a changed order. A value of 3 raises
// both flags, 4 raises neither. The flags are or-ed in, so a later notice about the order alone
// cannot drop a pending parameter change.
void DlgParamSet::OnParamDataChanged(WPARAM what) {
  if (what & 2) {
    if (IndEditItem* entry = SelectedEntry()) {
      entry->state = 2;
      if (AutoSameChecked()) m_functionList->SameParam(m_functionList->GetCurSel());
    }
  }
  m_paramChanged |= (what & 2) != 0;
  m_orderChanged |= (what & 1) != 0;
  _ChangeEnable();
}

// Counts a deletion as a parameter change. The page is loaded again at the end because the
// container would otherwise go on showing a set whose row is gone; if no row is selected any more,
// it is cleared.
void DlgParamSet::OnDelCurrent() {
  if (!m_functionList->DelCurrent()) return;
  m_paramChanged = true;
  _ChangeEnable();
  _OnIndChanged();
}

void DlgParamSet::OnDelSame() {
  if (!m_functionList->DelSame()) return;
  m_paramChanged = true;
  _ChangeEnable();
  _OnIndChanged();
}

void DlgParamSet::OnAutoSame() {
  // The box is an automatic one, so its check mark has already flipped when the click arrives and
  // this reads the new state.
  const bool autoSame = AutoSameChecked();
  g_paramSetAutoApply = autoSame;
  m_functionList->SetAutoSame(autoSame);
  // Switching the box on copies the selected entry's parameters at once; switching it off takes
  // nothing back.
  if (autoSame) m_functionList->SameParam(m_functionList->GetCurSel());
}

void DlgParamSet::OnDefault() {
  IndEditItem* entry = SelectedEntry();
  if (!entry || !entry->param) return;
  entry->param->SetDefaultParam();
  entry->state = 2;
  // The set was changed underneath the page, so the controls have to be filled again.
  m_container->InitParamUI(entry->param.get());
  // Sent to the dialog itself so that a reset takes the path of a user's edit: it raises
  // m_paramChanged, copies to same-kind entries if the box is checked and updates the buttons.
  SendMessage(WM_PARAM_DATA_CHANGED, 2, reinterpret_cast<LPARAM>(m_container->m_hWnd));
}

void DlgParamSet::OnOK() {
  // Enter can still produce IDOK in apply mode; it must not end a modeless dialog.
  if (m_applyMode || !m_functionList->m_hWnd) return;
  const int count = m_functionList->GetCount();
  // Counting is needed only with more than eight rows. Only entries with an operator count: 12
  // rows with 8 operators pass, a ninth operator is refused and the dialog stays open.
  if (count > kMaxConditions) {
    int conditions = 0;
    for (int i = 0; i < count; ++i) {
      const auto* entry = reinterpret_cast<const IndEditItem*>(m_functionList->GetItemData(i));
      if (entry && entry->param && entry->param->compOp != 0) ++conditions;
    }
    if (conditions > kMaxConditions) {
      AfxMessageBox(u"最多只能包含8个条件.\n请重新设置条件.", MB_OK);
      return;
    }
  }
  // m_columns has to take over the rows before the list is cleared; GetFuncList then copies
  // m_columns to the caller.
  m_columns->FromListBox(m_functionList.get());
  m_functionList->Clear();
  EndDialog(IDOK);
}

// OnCancel and OnClose hand over to each other, but each does so only in the mode the other one
// handles, so the calls cannot go round in circles.
void DlgParamSet::OnCancel() {
  if (m_applyMode) {
    OnClose();
    return;
  }
  if ((m_orderChanged || m_paramChanged) &&
      AfxMessageBox(u"是否放弃所作修改?", MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  if (m_functionList->m_hWnd) m_functionList->Clear();
  EndDialog(IDCANCEL);
}

void DlgParamSet::OnApply() {
  if (!m_applyMode) {
    OnOK();
    return;
  }
  // Without a pending change the owner is not told.
  if (!m_orderChanged && !m_paramChanged) return;
  m_orderChanged = false;
  m_paramChanged = false;
  _ChangeEnable();
  // Posted rather than sent, so the owner's handler runs after this one has returned. An owner
  // whose window is gone is skipped.
  if (m_owner && ::IsWindow(m_owner->m_hWnd)) m_owner->PostMessage(WM_PARAMS_APPLIED, 0, 0);
}

void DlgParamSet::OnClose() {
  if (!m_applyMode) {
    OnCancel();
    return;
  }
  if (!m_hWnd) return;
  // Either answer hides the window. After a No the flags stay set, so the next close asks again.
  if ((m_orderChanged || m_paramChanged) &&
      AfxMessageBox(u"是否应用所作修改?", MB_YESNO | MB_ICONQUESTION) == IDYES)
    OnApply();
  ShowWindow(SW_HIDE);
}

void DlgParamSet::OnCommand(WPARAM wParam) {
  const UINT id = LOWORD(wParam);
  const WORD code = HIWORD(wParam);
  // Other notices of the list end here and never reach the button switch.
  if (id == kFunctionListId) {
    if (code == LBN_SELCHANGE) {
      _OnIndChanged();
      _ChangeEnable();
    }
    return;
  }
  if (code != BN_CLICKED) return;
  switch (id) {
    case kDelCurrentId: OnDelCurrent(); break;
    case kDelSameId: OnDelSame(); break;
    case kAutoSameId: OnAutoSame(); break;
    case kDefaultId: OnDefault(); break;
    case kApplyId: OnApply(); break;
    case kCloseId: OnClose(); break;
  }
}

LRESULT DlgParamSet::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SYSCOMMAND:
      // Windows uses the low four bits of this wParam internally, so they are masked off before
      // the comparison.
      if ((wParam & 0xFFF0) != SC_CLOSE) break;
      OnClose();
      return 0;
    case WM_SIZE: {
      const LRESULT result = CDialog::WindowProc(message, wParam, lParam);
      Layout();
      return result;
    }
    case WM_COMMAND: {
      // The base class may destroy the window while it handles the command, which can also reset
      // m_hWnd. The copied handle lets the test below skip OnCommand then.
      const HWND self = m_hWnd;
      const LRESULT result = CDialog::WindowProc(message, wParam, lParam);
      if (::IsWindow(self)) OnCommand(wParam);
      return result;
    }
    case WM_PARAM_DATA_CHANGED: OnParamDataChanged(wParam); break;
  }
  return CDialog::WindowProc(message, wParam, lParam);
}
