/*
 * Keeps the set of entries whose indicators share the current entry's parameter structure, and
 * draws, toggles, deletes and copies parameters along that set. m_same is keyed by entry index, so
 * moving, deleting or selecting entries makes its keys stale, and those paths rebuild it through
 * ResetSame from the list's selection. A press on a member's strip only flips its flag, while
 * other presses take the base class path. SameParam later reads the flags to decide which members
 * receive the parameters.
 */
#include "parampanel/drag/FunctionListBox.h"

#include "formula/indicator/IndicatorInfo.h"
#include "formula/indparam/IndEditArray.h"
#include "parampanel/common/CalcGDI.h"
#include "platform/gui/gdi/FrameControl.h"
#include "platform/mfc/CDC.h"
#include "widgets/draw/DcStateSaver.h"

namespace {

constexpr int kModifiedState = 2;

// A break anywhere in the chain gives -1, which ResetSame never matches, so entries without an
// indicator are not grouped with each other.
int ParamStructTypeOf(const IndEditItem* entry) {
  if (!entry || !entry->param || !entry->param->indicator) return -1;
  return entry->param->indicator->GetParamStructType();
}

}  // namespace

IMPLEMENT_DYNAMIC(FunctionListBox, DragListBoxBase)

FunctionListBox::FunctionListBox() = default;

FunctionListBox::~FunctionListBox() = default;

void FunctionListBox::Clear() {
  if (m_hWnd) ResetContent();
  m_same.clear();
  m_current = -1;
}

IndEditItem* FunctionListBox::EntryAt(int index) const {
  if (!m_hWnd || index < 0 || index >= GetCount()) return nullptr;
  return reinterpret_cast<IndEditItem*>(GetItemData(index));
}

bool FunctionListBox::IsSameApplied(int index) const {
  const auto it = m_same.find(index);
  return it != m_same.end() && it->second;
}

bool FunctionListBox::MoveItem(int from, int to) {
  if (!DragListBoxBase::MoveItem(from, to)) return false;
  // The keys and m_current still name positions from before the move. The base has selected the
  // moved entry, so the rebuild makes it the current one.
  ResetSame();
  return true;
}

// Flags the user flipped by hand are lost here, as each other member starts again with m_autoSame.
// With structure types 5, 7, 5, 5 and entry 0 selected, the set becomes 0, 2 and 3, and only entry
// 0 is true regardless of m_autoSame.
void FunctionListBox::ResetSame() {
  m_same.clear();
  if (!m_hWnd) return;
  m_current = GetCurSel();
  if (m_current >= 0) {
    m_same[m_current] = true;
    const int type = ParamStructTypeOf(EntryAt(m_current));
    if (type >= 0)
      for (int i = 0; i < GetCount(); ++i)
        if (i != m_current && ParamStructTypeOf(EntryAt(i)) == type) m_same[i] = m_autoSame;
  }
  Invalidate();
  RecalcFrame();  // the header shows the new count
}

void FunctionListBox::SetAutoSame(bool autoSame) {
  m_autoSame = autoSame;
  ResetSame();
}

void FunctionListBox::SelectCurrent(int index) {
  m_current = index;
  // SetCurSel sends no LBN_SELCHANGE, so the rebuild must be called directly, and only afterwards
  // because it reads the selection back. An index of -1 removes the selection.
  SetCurSel(index);
  ResetSame();
}

bool FunctionListBox::DelCurrent() {
  if (!m_hWnd || m_current < 0 || m_current >= GetCount()) return false;
  const int deleted = m_current;
  DeleteString(static_cast<UINT>(deleted));
  int next = GetCount() > 0 ? 0 : -1;
  if (m_same.size() > 1) {
    // The next member of the set takes over, wrapping round to the first.
    next = deleted == m_same.rbegin()->first ? m_same.begin()->first : deleted;
  }
  m_same.clear();
  SelectCurrent(next);
  return true;
}

bool FunctionListBox::DelSame() {
  if (!m_hWnd || m_same.empty()) return false;
  // Deleting from the highest index down keeps the remaining keys valid: for 1 and 3, removing 1
  // first would shift the other entry to 2.
  for (auto it = m_same.rbegin(); it != m_same.rend(); ++it) DeleteString(static_cast<UINT>(it->first));
  m_same.clear();
  SelectCurrent(GetCount() > 0 ? 0 : -1);
  return true;
}

bool FunctionListBox::SameParam(int index) {
  if (!m_hWnd || m_same.find(index) == m_same.end()) return false;
  const IndEditItem* source = EntryAt(index);
  if (!source) return false;
  for (const auto& [member, apply] : m_same) {
    IndEditItem* entry = EntryAt(member);
    // With flags 0 true, 2 false and 3 true, copying from 0 writes to entry 3 alone. The result is
    // true even if no member received anything.
    if (member == index || !apply || !entry || !entry->param) continue;
    entry->param->Copy(source->param.get(), true, false);
    entry->state = kModifiedState;
  }
  return true;
}

void FunctionListBox::OnLbnSelchange() { ResetSame(); }

// MFC reflects a notification that the list sends its parent back to the list, which is how a
// selection made by the user reaches the rebuild.
BOOL FunctionListBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message == WM_COMMAND && HIWORD(wParam) == LBN_SELCHANGE) {
    OnLbnSelchange();
    return FALSE;  // the parent hears of it too
  }
  return DragListBoxBase::OnChildNotify(message, wParam, lParam, result);
}

// With the client area starting at 0 and a strip of 18, x from 0 to 17 counts as the strip. A
// press there on a non-member is not taken, so it selects the entry as usual. One on the current
// entry is taken but changes nothing, which keeps its flag true.
bool FunctionListBox::TakePress(CPoint point) {
  if (point.x < m_clientRect.left || point.x >= m_clientRect.left + m_stripWidth) return false;
  BOOL outside = FALSE;
  const int index = static_cast<int>(ItemFromPoint(point, outside));
  const auto member = m_same.find(index);
  if (outside || member == m_same.end()) return false;
  if (index != m_current) {
    member->second = !member->second;
    Invalidate();
  }
  return true;
}

void FunctionListBox::OnEntryPressed(int index) { m_current = index; }

// The mark follows m_current and not the focus, so the button stays on the current entry when
// another window has the focus.
bool FunctionListBox::IsMarkedItem(const DRAWITEMSTRUCT& dis) const {
  return static_cast<int>(dis.itemID) == m_current;
}

void FunctionListBox::_DrawItem(CDC* dc, const CRect& rect, int index, bool selected, bool marked) {
  DcStateSaver saved(dc);
  // For an entry from x = 0 to 200 the strip covers 0 to 18 and the label 18 to 200, or 18 to 168
  // when the button is drawn. An entry outside the set leaves its strip blank.
  const CRect strip(rect.left, rect.top, rect.left + m_stripWidth, rect.bottom);
  dc->FillSolidRect(&strip, kPanelColor);
  CRect box = strip;
  box.DeflateRect(1, 2);
  CRect label(strip.right, rect.top, rect.right, rect.bottom);
  const auto member = m_same.find(index);
  if (marked) {
    label.right = rect.right - kButtonWidth;
    dc->SelectObject(CalcGDI::Font());
    DrawItemButton(dc, CRect(label.right, rect.top, rect.right, rect.bottom), m_buttonCaption);
    dc->DrawFrameControl(&box, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_CHECKED);
  } else if (member != m_same.end()) {
    dc->DrawFrameControl(&box, DFC_BUTTON, DFCS_BUTTONCHECK | (member->second ? DFCS_CHECKED : 0));
  }
  DrawLabel(dc, label, index, selected);
}

void FunctionListBox::_DrawHeader(CDC* dc, const CRect& rect) {
  CString title;
  // The second number includes the current entry: four entries with three of one kind, one of them
  // current, show 4 and 3.
  title.Format(u"已选%d个指标，其中有%d个同类指标", GetCount(), GetSameCount());
  DrawHeaderTitle(dc, rect, m_headerColor, title);
}

void FunctionListBox::PaintBackground(CDC* dc) {
  DragListBoxBase::PaintBackground(dc);
  // Painted over the base's fill, so the strip also continues below the last entry.
  dc->FillSolidRect(m_clientRect.left, m_clientRect.top, m_stripWidth, m_clientRect.Height(), kPanelColor);
}
