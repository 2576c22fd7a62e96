#pragma once
// A row of owner-drawn items: it owns them, tracks the current one, takes
// the owner's mouse messages and draws them. The owner lays the items out,
// forwards its mouse messages to WindowProc, calls Draw when it paints and
// releases the capture the group takes on a button-down.
#include <vector>

#include "widgets/draw/OwnerDrawItem.h"

class OwnerDrawItemGroup {
 public:
  OwnerDrawItemGroup() = default;
  virtual ~OwnerDrawItemGroup() { ClearItems(); }
  // The group owns its items, so it is not copied.
  OwnerDrawItemGroup(const OwnerDrawItemGroup&) = delete;
  OwnerDrawItemGroup& operator=(const OwnerDrawItemGroup&) = delete;

  // Each item in state 1 when its position is index, else 0.
  virtual void Draw(CDC* dc, int index);
  // True when it handled the message.
  virtual bool WindowProc(CWnd* owner, UINT message, UINT wParam, long lParam);
  // False when index is already current; else every item's state follows.
  virtual bool SetCurrentIndex(int index, bool pressed);
  // The first item hit (which sets code), or -1.
  virtual int HitTest(CPoint point, UINT& code) const;

  // Takes a heap-allocated item.
  void AddItem(OwnerDrawItem* item) { m_items.push_back(item); }
  void ClearItems();
  int GetCurrentIndex() const { return m_current; }
  const std::vector<OwnerDrawItem*>& GetItems() const { return m_items; }

  CRect m_rect;  // the owner's; not read here

 private:
  OwnerDrawItem* m_captured = nullptr;
  std::vector<OwnerDrawItem*> m_items;  // owned
  int m_current = -1;
  bool m_tracking = false;
};
