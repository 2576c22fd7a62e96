/*
 * Keeps the ticked boxes as one 32-bit mask, which is the control's state; the boxes only display
 * it. A click reads the boxes into a new mask and passes it to SetCurSel, the path callers use
 * too, so m_value, the boxes and the notification stay in step. Boxes are made only on a live
 * window: Reset builds them after a successful WM_CREATE and again when the row count changes.
 */
#include "parampanel/param/ParamCheckBoxGroup.h"

namespace {

uint32_t CheckBoxBit(size_t box) { return 1u << (box % 32); }

}  // namespace

IMPLEMENT_DYNCREATE(ParamCheckBoxGroup, ParamControlBase)

ParamCheckBoxGroup::ParamCheckBoxGroup() {
  m_id = 302;
  m_value = u"0";
}

ParamCheckBoxGroup::ParamCheckBoxGroup(const CString& script) : ParamControlBase(script) {
  m_id = 302;
  ReadKeys(script);
  CString value;
  // A script without VALUE starts with nothing ticked. StoreMask also rewrites m_value as plain
  // decimal text.
  StoreMask(ParseValue(script, u"VALUE", value) ? ScriptInt(value) : 0);
}

CString ParamCheckBoxGroup::GetControlName() const { return u"多选组"; }

void ParamCheckBoxGroup::ReadKeys(const CString& script) {
  if (ParseInt(script, u"ROWCOUNT", m_rowCount)) m_rowCount = ChoiceRows(m_rowCount);
  ParseList(script, u"ITEMS", m_items);
}

void ParamCheckBoxGroup::StoreMask(int32_t mask) {
  m_mask = mask;
  m_value.Format(u"%d", mask);
}

void ParamCheckBoxGroup::AddItem(const CString& item) { m_items.Add(item); }

void ParamCheckBoxGroup::AddItem(const CStringArray& items) {
  for (int i = 0; i < items.GetSize(); ++i) m_items.Add(items[i]);
}

void ParamCheckBoxGroup::ClearItems() {
  m_boxes.clear();
  m_items.RemoveAll();
  StoreMask(0);
  if (m_hWnd) Invalidate();
}

void ParamCheckBoxGroup::Reset() {
  if (!m_hWnd) return;
  // The old boxes go first: the assignment alone would create the new windows, with the same ids,
  // while the old ones still existed.
  m_boxes.clear();
  m_boxes = CreateChoiceButtons(this, m_items, BS_AUTOCHECKBOX, 0);
  ShowMask();
  _Relayout();
  Invalidate();
  UpdateWindow();
}

void ParamCheckBoxGroup::ShowMask() {
  m_updating = true;
  for (size_t i = 0; i < m_boxes.size(); ++i)
    m_boxes[i]->SetCheck((static_cast<uint32_t>(m_mask) & CheckBoxBit(i)) ? BST_CHECKED : BST_UNCHECKED);
  m_updating = false;
}

// Answers from the mask but needs the boxes: until Reset has built them on a window, the result is
// false for every i.
bool ParamCheckBoxGroup::IsCheck(int32_t i) const {
  return i >= 0 && i < static_cast<int32_t>(m_boxes.size()) && (static_cast<uint32_t>(m_mask) & CheckBoxBit(i));
}

void ParamCheckBoxGroup::SetRowCount(int32_t rows) {
  rows = ChoiceRows(rows);
  if (rows == m_rowCount) return;
  m_rowCount = rows;
  Reset();
}

void ParamCheckBoxGroup::SetCurSel(int32_t mask) {
  // Must be compared before StoreMask overwrites m_mask.
  const bool changed = mask != m_mask;
  StoreMask(mask);
  if (m_hWnd) ShowMask();
  if (changed) _NotifyDataChanged();
}

CSize ParamCheckBoxGroup::GetFitSize() const {
  CSize size = ParamControlBase::GetFitSize();
  size.cy = ChoiceFitHeight(size.cy, m_rowCount);
  return size;
}

void ParamCheckBoxGroup::ModifyByScript(const CString& script, bool relayout) {
  // The base gets false so that the layout asked for here runs after ROWCOUNT is read. The boxes
  // are not rebuilt, so new items show at the next Reset.
  ParamControlBase::ModifyByScript(script, false);
  ReadKeys(script);
  if (relayout) _Relayout();
}

void ParamCheckBoxGroup::ToScriptString(CString& out, bool withValue) const {
  ParamControlBase::ToScriptString(out, withValue);
  out.AppendFormat(u"|ROWCOUNT=%d|ITEMS=", m_rowCount);
  out += JoinList(m_items);
}

void ParamCheckBoxGroup::ToGenerateScript(CString& out, bool withValue) const {
  ParamControlBase::ToGenerateScript(out, withValue);
  AppendChoiceItemsScript(out, m_rowCount, m_items, withValue);
}

void ParamCheckBoxGroup::_Relayout() { PlaceChoiceButtons(m_boxes, m_rcContent, m_rowCount); }

void ParamCheckBoxGroup::OnBoxClicked() {
  // Boxes 0 and 2 ticked give 1 | 4 = 5.
  uint32_t mask = 0;
  for (size_t i = 0; i < m_boxes.size(); ++i)
    if (m_boxes[i]->GetCheck() == BST_CHECKED) mask |= CheckBoxBit(i);
  SetCurSel(static_cast<int32_t>(mask));
}

LRESULT ParamCheckBoxGroup::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  const LRESULT result = ParamControlBase::WindowProc(message, wParam, lParam);
  if (message == WM_CREATE && result != -1) Reset();
  if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED && !m_updating) OnBoxClicked();
  return result;
}
