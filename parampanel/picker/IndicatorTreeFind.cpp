// The picker's text search: after the caret item, through each item's
// subtree and its following siblings, then on from the item after the last
// one looked at, wrapping to the first root, until as many items as the tree
// holds have been looked at. The subtrees are walked with a stack of levels
// rather than by recursion, as a catalogue may nest very deep.
#include <vector>

#include "parampanel/picker/IndicatorTreeCtrlPanel.h"
#include "platform/mfc/AfxMessageBox.h"

HTREEITEM IndicatorTreeCtrlPanel::NextItemOf(HTREEITEM item) const {
  if (!item) return m_tree.GetRootItem();
  if (const HTREEITEM child = m_tree.GetChildItem(item)) return child;
  for (HTREEITEM up = item; up; up = m_tree.GetParentItem(up))
    if (const HTREEITEM next = m_tree.GetNextSiblingItem(up)) return next;
  return m_tree.GetRootItem();
}

bool IndicatorTreeCtrlPanel::SearchLevel(HTREEITEM& item, const CString& text, UINT& counter, UINT total) {
  // levels.back() is the item looked at on the deepest level; levels.front() is `item`'s level.
  std::vector<HTREEITEM> levels{item};
  for (;;) {
    const HTREEITEM at = levels.back();
    if (counter >= total) break;
    ++counter;
    CString itemText = m_tree.GetItemText(at);
    itemText.MakeUpper();
    if (itemText.Find(text) >= 0) {
      m_tree.SelectItem(at);
      m_tree.EnsureVisible(at);
      m_tree.SetFocus();
      return true;
    }
    if (const HTREEITEM child = m_tree.GetChildItem(at)) {
      levels.push_back(child);
      continue;
    }
    // On to the next sibling, climbing out of the levels that have none;
    // the first level keeps its last item.
    while (levels.size() > 1 && !m_tree.GetNextSiblingItem(levels.back())) levels.pop_back();
    const HTREEITEM next = m_tree.GetNextSiblingItem(levels.back());
    if (!next) break;
    levels.back() = next;
  }
  item = levels.front();
  return false;
}

void IndicatorTreeCtrlPanel::FindItem() {
  if (!m_tree.m_hWnd || !m_edit.m_hWnd) return;
  CString text = m_edit.GetWindowTextString();
  text.Trim();
  if (text.IsEmpty()) {
    AfxMessageBox(u"请输入关键字", MB_OK);
    if (m_edit.m_hWnd) m_edit.SetFocus();
    return;
  }
  text.MakeUpper();
  const UINT total = m_tree.GetCount();
  UINT counter = 0;
  for (HTREEITEM start = NextItemOf(m_tree.GetSelectedItem()); start; start = NextItemOf(start)) {
    if (SearchLevel(start, text, counter, total)) {
      m_edit.ShowHint();
      return;
    }
    if (counter >= total) {
      AfxMessageBox(u"没找到类似指标", MB_OK);
      return;
    }
  }
}
