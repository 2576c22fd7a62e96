#pragma once
// One command of the program's menu: its id (also the command id), texts and
// display settings, and its node in the menu tree.
#include "core/menu/TreeNode.h"
#include "platform/base/CArchive.h"
#include "platform/base/CObject.h"
#include "platform/base/CString.h"
#include "platform/base/Types.h"

namespace Qn::Core {

class MenuItem : public CObject {
  DECLARE_DYNAMIC(MenuItem)

 public:
  // Fields are set by the archive reader.
  MenuItem() = default;
  // An empty full text takes the text.
  MenuItem(UINT id, const CString& text, const CString& fullText, int32_t number, int32_t mode);

  // The low and the high half of the mode word.
  UINT GetWindowMode() const { return static_cast<UINT>(m_nMode) & 0xFFFF; }
  UINT GetImageIndex() const { return (static_cast<UINT>(m_nMode) >> 16) & 0xFFFF; }
  // What the window mode leaves to the item: a web page item's address.
  int32_t GetNumber() const { return m_nNumber; }

  UINT m_nID = 0;
  CString m_strText;      // shown in the menu
  CString m_strFullText;  // a longer text
  int32_t m_nNumber = 0;
  int32_t m_nMode = 0;   // window mode (low 16 bits), image index (high 16 bits)
  int32_t m_nExtra = 0;  // 1 shows a leaf item with an id of 60000 or more as an item, not a separator
  tree_node<MenuItem*>* m_pNode = nullptr;  // owned by the tree; not archived
};

// The item's archived fields in the menu file's order.
CArchive& operator>>(CArchive& ar, MenuItem& item);
CArchive& operator<<(CArchive& ar, const MenuItem& item);

}  // namespace Qn::Core
