/*
 * Runs a modal designer in which parameter controls are picked, inspected and tried out as a
 * script. A double click or a drop from the available list leads to AddItem, which makes a control
 * from the entry's type id and stores its pointer as item data in the chosen list. That list then
 * owns the control until RemoveSelected or _ClearScript deletes it. _OnItemChanged shows the
 * selected control in the property panel and the line edit, while _OnTest joins the scripts of all
 * chosen controls and builds the test area from them.
 */
#include "parampanel/designer/DlgUIGenerate.h"

#include <algorithm>
#include <memory>

#include "parampanel/common/CalcGDI.h"
#include "parampanel/common/DialogTemplate.h"
#include "parampanel/param/ParamControlFactory.h"
#include "platform/gui/WindowUpdateLock.h"
#include "platform/mfc/AfxMessageBox.h"

IMPLEMENT_DYNAMIC(DlgUIGenerate, CDialog)

namespace {

// The entries of the available list: label and type id.
struct DesignerKind {
  const char16_t* label;
  int32_t typeId;
};
constexpr DesignerKind kDesignerKinds[] = {
    {u"文字编辑框", 101},
    {u"整数编辑框", 102},
    {u"整数编辑框(UD)", 103},
    {u"浮点数编辑框", 104},
    {u"浮点数编辑框(Ratio)", 105},
    {u"标准日期", 201},
    {u"扩展日期", 202},
    {u"单选组", 301},
    {u"多选组", 302},
    {u"报告期", 401},
};

// LBS_HASSTRINGS makes an owner-drawn list store its texts and leaves the item data free for type
// ids and control pointers. LBS_NOTIFY is needed for the selection and double-click notices, and
// LBS_NOINTEGRALHEIGHT keeps the exact heights that _Relayout sets.
constexpr DWORD kListStyle =
    WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOTIFY | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT;
constexpr DWORD kPanelStyle = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN;

}  // namespace

void DlgUIGenerate::Generate() {
  DlgUIGenerate dialog(nullptr);
  dialog.DoModal();
}

// Template 5001: resizable, without controls.
DlgUIGenerate::DlgUIGenerate(CWnd* parent)
    : m_template(
          CalcDialogTemplate(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                             572, 331, u"UI Generate")) {
  // The dialog keeps a pointer to the template and reads it in DoModal, so the block is held in a
  // member and must not be changed in between.
  InitModalIndirect(reinterpret_cast<LPCDLGTEMPLATE>(m_template.data()), parent);
  m_available.SetHeaderTitle(u"可选控件列表");
  m_available.SetMoveInside(false);
  m_available.SetFollowWithMark(false);
  m_available.SetDragMode(0);  // the picture moves freely
  m_available.SetButtonCaption(u"添加");
  m_chosen.SetHeaderTitle(u"已选列表");
  m_propertyPanel.SetTitle(u"当前控件参数");
}

// The window goes first, so that its end still finds the chosen controls.
DlgUIGenerate::~DlgUIGenerate() { DestroyWindow(); }

BOOL DlgUIGenerate::OnInitDialog() {
  CDialog::OnInitDialog();
  CreateChildren();
  _Relayout();
  return TRUE;
}

void DlgUIGenerate::CreateChildren() {
  m_available.CreateEx(WS_EX_CLIENTEDGE, u"ListBox", nullptr, kListStyle, CRect(), this, kAvailableListId);
  for (const DesignerKind& kind : kDesignerKinds) {
    const int index = m_available.AddString(kind.label);
    // The type id travels with the entry, so a double click or a drop needs no lookup by label or
    // position.
    if (index >= 0) m_available.SetItemData(index, static_cast<DWORD_PTR>(kind.typeId));
  }
  m_available.SetCurSel(0);
  m_chosen.CreateEx(WS_EX_CLIENTEDGE, u"ListBox", nullptr, kListStyle, CRect(), this, kChosenListId);
  m_lineEdit.CreateEx(WS_EX_CLIENTEDGE, u"Edit", nullptr, WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, CRect(), this,
                      kLineEditId);
  m_propertyPanel.CreateEx(WS_EX_CLIENTEDGE, nullptr, u"", kPanelStyle, CRect(), this, kPropertyPanelId);
  m_testArea.CreateEx(WS_EX_CLIENTEDGE, nullptr, u"", kPanelStyle, CRect(), this, kTestAreaId);
  m_scriptEdit.CreateEx(
      WS_EX_CLIENTEDGE, u"Edit", nullptr,
      WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL | ES_WANTRETURN,
      CRect(), this, kScriptEditId);
  // WS_GROUP opens the radio group and the second button joins it by lacking that style, so
  // checking one clears the other.
  m_controlView.Create(u"显示控件", WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, CRect(), this,
                       kControlViewId);
  m_controlView.SetCheck(BST_CHECKED);
  m_scriptView.Create(u"显示脚本", WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON | WS_TABSTOP, CRect(), this,
                      kScriptViewId);
  m_testButton.Create(u"测试", WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(), this, kTestButtonId);
  for (CWnd* child : {static_cast<CWnd*>(&m_available), static_cast<CWnd*>(&m_chosen), static_cast<CWnd*>(&m_lineEdit),
                      static_cast<CWnd*>(&m_scriptEdit), static_cast<CWnd*>(&m_controlView),
                      static_cast<CWnd*>(&m_scriptView), static_cast<CWnd*>(&m_testButton)})
    child->SetFont(CalcGDI::Font());
}

void DlgUIGenerate::_Relayout() {
  // WM_SIZE can arrive before OnInitDialog has made the children. The test button is created last,
  // so its handle shows that the others have had their turn.
  if (!m_testButton.m_hWnd) return;
  {
    WindowUpdateGuard lock(m_hWnd);
    CRect client;
    GetClientRect(&client);
    const int w = client.Width();
    const int h = client.Height();
    m_available.MoveWindow(8, 8, 200, 205, TRUE);
    // With a client height of 600 this list runs from 213 to 563, level with the panels, which
    // start at 8 and are 555 high. The bottom row then takes 571 to 592 and leaves a margin of 8.
    m_chosen.MoveWindow(8, 213, 200, h - 250, TRUE);
    m_propertyPanel.MoveWindow(216, 8, 240, h - 45, TRUE);
    m_testArea.MoveWindow(464, 8, w - 472, h - 45, TRUE);
    // Shares the test area's rectangle; _SwapShowTest shows one of the two and hides the other.
    m_scriptEdit.MoveWindow(464, 8, w - 472, h - 45, TRUE);
    const int row = h - 29;
    m_lineEdit.MoveWindow(8, row, 448, 21, TRUE);
    m_controlView.MoveWindow(464, row, 80, 21, TRUE);
    m_scriptView.MoveWindow(552, row, 80, 21, TRUE);
    m_testButton.MoveWindow(w - 68, row, 60, 21, TRUE);
  }
  // Runs after the moves because the test area's title reports its new size.
  _SwapShowTest();
}

void DlgUIGenerate::_SwapShowTest() {
  if (m_scriptView.GetCheck() == BST_CHECKED) {
    m_scriptEdit.ShowWindow(SW_SHOW);
    m_testArea.ShowWindow(SW_HIDE);
  } else {
    m_scriptEdit.ShowWindow(SW_HIDE);
    m_testArea.ShowWindow(SW_SHOW);
    CRect outer;
    m_testArea.GetWindowRect(&outer);
    CRect inner;
    m_testArea.GetClientRect(&inner);
    CString title;
    title.Format(u"测试区(外: %d x %d) - (内: %d x %d)", outer.Width(), outer.Height(), inner.Width(), inner.Height());
    m_testArea.SetTitle(title);
  }
  UpdateWindow();
}

// Gives null for an index out of range, including the -1 that GetCurSel returns without a
// selection, so callers can pass that result straight in.
ParamControlBase* DlgUIGenerate::ChosenControl(int index) const {
  if (!m_chosen.m_hWnd || index < 0 || index >= m_chosen.GetCount()) return nullptr;
  return reinterpret_cast<ParamControlBase*>(m_chosen.GetItemData(index));
}

// Returns false only when no control can be made for the type id. A list that refuses the entry
// still gives true, though nothing is added.
bool DlgUIGenerate::AddItem(int typeId) {
  std::unique_ptr<ParamControlBase> control = CreateDefaultParamControl(typeId);
  if (!control) return false;
  const int index = m_chosen.m_hWnd ? m_chosen.AddString(control->GetControlName()) : LB_ERR;
  if (index < 0) return true;  // refused: the control goes with the pointer
  // Ownership passes to the list here; from now on the control has to be deleted by hand, since
  // the list box frees no item data.
  m_chosen.SetItemData(index, reinterpret_cast<DWORD_PTR>(control.release()));
  m_chosen.SetCurSel(index);
  // SetCurSel sends no LBN_SELCHANGE to the parent, so the panel and the line edit must be updated
  // by this call.
  _OnItemChanged();
  return true;
}

void DlgUIGenerate::RemoveSelected() {
  const int index = m_chosen.GetCurSel();
  ParamControlBase* control = ChosenControl(index);
  if (!control) return;
  m_propertyPanel.InitUIByControl(nullptr);  // the panel must not outlive its control
  delete control;
  m_chosen.DeleteString(static_cast<UINT>(index));
  const int count = m_chosen.GetCount();
  // The selection stays at the same position or moves to the new last entry: removing index 2 of
  // three selects 1, removing index 0 keeps 0, and an emptied list gets -1.
  m_chosen.SetCurSel(count > 0 ? std::min(index, count - 1) : -1);
  _OnItemChanged();
}

// Also serves an empty selection: the panel then gets null and the line edit an empty text.
void DlgUIGenerate::_OnItemChanged() {
  ParamControlBase* control = ChosenControl(m_chosen.GetCurSel());
  m_propertyPanel.InitUIByControl(control);
  CString line;
  if (control) control->ToScriptString(line, false);
  m_lineEdit.SetWindowText(line);
}

void DlgUIGenerate::_OnTest() {
  CString script;
  for (int i = 0; i < m_chosen.GetCount(); ++i) {
    const ParamControlBase* control = ChosenControl(i);
    if (!control) continue;
    CString line;
    control->ToScriptString(line, true);
    // The break goes before every line but the first, so two controls give "A\nB" without a
    // trailing break.
    if (!script.IsEmpty()) script += u"\n";
    script += line;
  }
  m_testArea.SetTitle(u"test");
  m_testArea.InitUIByScript(script);
  CString shown = script;
  // A multiline edit breaks lines only at "\r\n". The change is made in a copy, after the test
  // area has taken the script with plain "\n".
  shown.Replace(u"\n", u"\r\n");
  m_scriptEdit.SetWindowText(shown);
}

// The panel lets go of its control before the controls are deleted. Emptying the list afterwards
// removes the stale pointers, so a second call finds nothing to delete.
void DlgUIGenerate::_ClearScript() {
  m_propertyPanel.InitUIByControl(nullptr);
  if (!m_chosen.m_hWnd) return;
  for (int i = 0; i < m_chosen.GetCount(); ++i) delete ChosenControl(i);
  m_chosen.ResetContent();
}

// Enter and OK take the same way out as Cancel, so the question is asked for both and the modal
// result is IDCANCEL.
void DlgUIGenerate::OnOK() { OnCancel(); }

void DlgUIGenerate::OnCancel() {
  if (AfxMessageBox(u"退出前请保存结果", MB_OKCANCEL | MB_ICONQUESTION) != IDOK) return;
  // Done while the chosen list still has its window, because the pointers are kept only in its
  // item data.
  _ClearScript();
  EndDialog(IDCANCEL);
}

void DlgUIGenerate::OnAvailableDrop(WPARAM wParam, LPARAM lParam) {
  // wParam holds the list's id in its low word and the entry's index in its high word; lParam is
  // the drop point in the available list's client coordinates.
  if (LOWORD(wParam) != kAvailableListId) return;
  const int index = HIWORD(wParam);
  if (index >= m_available.GetCount()) return;
  CPoint point(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
  // WindowFromPoint expects screen coordinates. A drop that ends over another window than the
  // chosen list adds nothing.
  m_available.ClientToScreen(&point);
  if (::WindowFromPoint(point) != m_chosen.m_hWnd) return;
  AddItem(static_cast<int>(m_available.GetItemData(index)));
}

void DlgUIGenerate::OnChildCommand(UINT id, UINT code) {
  switch (id) {
    case kAvailableListId:
      if (code == LBN_DBLCLK) {
        const int index = m_available.GetCurSel();
        if (index >= 0 && index < m_available.GetCount()) AddItem(static_cast<int>(m_available.GetItemData(index)));
      }
      break;
    case kChosenListId:
      if (code == LBN_SELCHANGE) _OnItemChanged();
      // Removal acts on the current selection, which the double click's first press has already
      // set.
      if (code == LBN_DBLCLK) RemoveSelected();
      break;
    case kTestButtonId:
      if (code == BN_CLICKED) _OnTest();
      break;
    case kControlViewId:
    case kScriptViewId:
      if (code == BN_CLICKED) _SwapShowTest();
      break;
  }
}

LRESULT DlgUIGenerate::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZE: {
      const LRESULT result = CDialog::WindowProc(message, wParam, lParam);
      _Relayout();
      return result;
    }
    case WM_COMMAND:
      // A zero lParam means a menu or an accelerator, not a child control. IDOK and IDCANCEL are
      // left to CDialog, which routes them to OnOK and OnCancel.
      if (lParam != 0 && LOWORD(wParam) != IDOK && LOWORD(wParam) != IDCANCEL)
        OnChildCommand(LOWORD(wParam), HIWORD(wParam));
      break;
    case WM_LIST_MOVE_ITEM:
      OnAvailableDrop(wParam, lParam);
      return 0;
    // The panels' and the chosen list's change notices need nothing more.
    case WM_PARAM_DATA_CHANGED:
      return 1;
    case WM_DESTROY:
      // The dialog gets WM_DESTROY before its children are destroyed, so the chosen list can still
      // hand over its pointers. This covers every end that does not pass through OnCancel.
      _ClearScript();
      break;
  }
  return CDialog::WindowProc(message, wParam, lParam);
}
