/*
 * Runs a one-of-many choice as radio buttons or as a drop-down list, with the selection in
 * m_curSel and its text in m_value. The window procedure calls Reset after WM_CREATE, which builds
 * the child windows from m_items and brings the selection into range. User input returns as
 * WM_COMMAND and goes through OnChildCommand to SetCurSel, which stores, shows and reports it.
 * While ShowSelection sets the children, m_updating makes the window procedure ignore their
 * commands.
 */
#include "parampanel/param/ParamRadioGroup.h"

#include "parampanel/common/CalcGDI.h"

namespace {

constexpr int kRadioListWidth = 120;
// The window height of a drop-down list includes its opened part, so this is mostly room for the
// entries.
constexpr int kRadioListHeight = 200;

}  // namespace

IMPLEMENT_DYNCREATE(ParamRadioGroup, ParamControlBase)

ParamRadioGroup::ParamRadioGroup() {
  m_id = 301;
  m_value = u"-1";
}

ParamRadioGroup::ParamRadioGroup(const CString& script) : ParamControlBase(script) {
  m_id = 301;
  ReadKeys(script);
  CString value;
  // The number is stored unchecked because no windows exist yet: with three items VALUE=9 stays 9
  // until Reset turns it into 1.
  StoreSelection(ParseValue(script, u"VALUE", value) ? ScriptInt(value) : -1);
}

CString ParamRadioGroup::GetControlName() const { return u"单选组"; }

void ParamRadioGroup::ReadKeys(const CString& script) {
  ParseBool(script, u"BUTTONMODE", m_buttonMode);
  if (ParseInt(script, u"ROWCOUNT", m_rowCount)) m_rowCount = ChoiceRows(m_rowCount);
  ParseList(script, u"ITEMS", m_items);
}

void ParamRadioGroup::StoreSelection(int32_t selection) {
  // Number and text change together here so that they cannot disagree; nobody is notified.
  m_curSel = selection;
  m_value.Format(u"%d", selection);
}

void ParamRadioGroup::AddItem(const CString& item) { m_items.Add(item); }

void ParamRadioGroup::AddItem(const CStringArray& items) {
  for (int i = 0; i < items.GetSize(); ++i) m_items.Add(items[i]);
}

// Clears both kinds of children, since SetButtonMode has already switched m_buttonMode when Reset
// gets here.
void ParamRadioGroup::DestroyChildren() {
  m_buttons.clear();
  m_list.reset();
}

void ParamRadioGroup::ClearItems() {
  DestroyChildren();
  m_items.RemoveAll();
  StoreSelection(-1);
  if (m_hWnd) Invalidate();
}

void ParamRadioGroup::Reset() {
  if (!m_hWnd) return;
  DestroyChildren();
  // Corrected in a local copy and stored once below, after the children exist.
  int32_t selection = m_curSel;
  if (m_buttonMode) {
    m_buttons = CreateChoiceButtons(this, m_items, BS_AUTORADIOBUTTON, WS_GROUP);
    // With three buttons both -1 and 5 become 1; without items the old number is kept.
    if (m_items.GetSize() > 0 && (selection < 1 || selection > static_cast<int32_t>(m_buttons.size()))) selection = 1;
  } else {
    m_list = std::make_unique<CComboBox>();
    if (m_list->Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST, CRect(), this, kListId)) {
      m_list->SetFont(CalcGDI::Font(), TRUE);
      for (int i = 0; i < m_items.GetSize(); ++i) m_list->AddString(m_items[i]);
      const int32_t count = m_list->GetCount();
      // 0 marks an empty list, and ShowSelection skips it.
      if (count == 0) selection = 0;
      else if (selection < 1 || selection > count) selection = 1;
    } else {
      // Dropping the failed list keeps HasChildren false, so SetCurSel goes on merely storing
      // numbers.
      m_list.reset();
    }
  }
  StoreSelection(selection);
  ShowSelection();
  // The list was created with an empty rectangle and gets its size only here.
  _Relayout();
  Invalidate();
  UpdateWindow();
}

void ParamRadioGroup::ShowSelection() {
  if (m_curSel < 1) return;
  const int index = m_curSel - 1;
  m_updating = true;
  if (m_list) {
    if (index < m_list->GetCount()) m_list->SetCurSel(index);
  } else if (index < static_cast<int>(m_buttons.size())) {
    for (size_t i = 0; i < m_buttons.size(); ++i)
      m_buttons[i]->SetCheck(static_cast<int>(i) == index ? BST_CHECKED : BST_UNCHECKED);
  }
  m_updating = false;
}

void ParamRadioGroup::SetButtonMode(bool buttonMode) {
  if (buttonMode == m_buttonMode) return;
  m_buttonMode = buttonMode;
  Reset();
}

void ParamRadioGroup::SetRowCount(int32_t rows) {
  rows = ChoiceRows(rows);
  if (rows == m_rowCount) return;
  m_rowCount = rows;
  // Only the button grid depends on the rows, so a list need not be rebuilt.
  if (m_buttonMode) Reset();
}

void ParamRadioGroup::SetCurSel(int32_t selection) {
  if (selection == m_curSel) return;
  // Without children there is no range to check against, so the number is kept as given and no
  // change is reported.
  if (!HasChildren()) {
    StoreSelection(selection);
    return;
  }
  if (selection < 1 || selection > GetCount()) selection = 1;
  StoreSelection(selection);
  if (m_hWnd) ShowSelection();
  _NotifyDataChanged();
}

CSize ParamRadioGroup::GetFitSize() const {
  CSize size = ParamControlBase::GetFitSize();
  size.cy = ChoiceFitHeight(size.cy, m_rowCount);
  return size;
}

void ParamRadioGroup::ModifyByScript(const CString& script, bool relayout) {
  // The base must not lay out yet: this class's keys are still unread.
  ParamControlBase::ModifyByScript(script, false);
  ReadKeys(script);
  if (relayout) _Relayout();
}

void ParamRadioGroup::ToScriptString(CString& out, bool withValue) const {
  ParamControlBase::ToScriptString(out, withValue);
  out.AppendFormat(u"|BUTTONMODE=%d|ROWCOUNT=%d|ITEMS=", m_buttonMode ? 1 : 0, m_rowCount);
  out += JoinList(m_items);
}

void ParamRadioGroup::ToGenerateScript(CString& out, bool withValue) const {
  ParamControlBase::ToGenerateScript(out, withValue);
  out += u"\n302|TITLE=显示形式|PROMPT=使用单选钮|SHOWTITLE=1|PROMPTWIDTH=80|BOXFLAGS=15|BORDERFLAGS=15|ANCHORTOP=0"
         u"|VARNAME=BUTTONMODE|ROWCOUNT=1|ITEMS=是,";
  if (withValue) out.AppendFormat(u"|VALUE=%d", m_buttonMode ? 1 : 0);
  AppendChoiceItemsScript(out, m_rowCount, m_items, withValue);
}

void ParamRadioGroup::_Relayout() {
  if (m_list) {
    m_list->MoveWindow(m_rcContent.left, m_rcContent.top, kRadioListWidth, kRadioListHeight, TRUE);
    return;
  }
  PlaceChoiceButtons(m_buttons, m_rcContent, m_rowCount);
}

void ParamRadioGroup::OnChildCommand(WORD code) {
  if (m_list) {
    // List positions start at 0, so position 2 becomes 3; no selection (-1) becomes 0, which
    // SetCurSel turns into 1.
    if (code == CBN_SELCHANGE) SetCurSel(m_list->GetCurSel() + 1);
    return;
  }
  if (code != BN_CLICKED) return;
  // Automatic radio buttons have switched their checks before BN_CLICKED arrives, so the checks
  // tell the choice.
  for (size_t i = 0; i < m_buttons.size(); ++i) {
    if (m_buttons[i]->GetCheck() == BST_CHECKED) {
      SetCurSel(static_cast<int32_t>(i) + 1);
      return;
    }
  }
  SetCurSel(-1);
}

LRESULT ParamRadioGroup::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  const LRESULT result = ParamControlBase::WindowProc(message, wParam, lParam);
  // The base handles creation first; after a failure (-1) no children are built.
  if (message == WM_CREATE && result != -1) Reset();
  if (message == WM_COMMAND && HasChildren() && !m_updating) OnChildCommand(HIWORD(wParam));
  return result;
}
