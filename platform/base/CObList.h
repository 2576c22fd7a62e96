#pragma once
// CObList: a list of CObject pointers walked by POSITION. The list owns its
// nodes, never the objects.
#include "platform/base/CObject.h"
#include "platform/base/Position.h"

class CObList {
 public:
  CObList() = default;
  CObList(const CObList&) = delete;
  CObList& operator=(const CObList&) = delete;
  ~CObList() { RemoveAll(); }

  int GetCount() const { return m_nCount; }
  BOOL IsEmpty() const { return m_nCount == 0; }

  POSITION AddTail(CObject* newElement);
  void RemoveAll();

  // The first position, or null for an empty list.
  POSITION GetHeadPosition() const { return ToPosition(m_pHead); }
  // The element at pos; pos moves to the next position (null after the tail).
  CObject*& GetNext(POSITION& pos);
  CObject* GetNext(POSITION& pos) const;

 private:
  struct Node {
    Node* pNext;
    CObject* data;
  };
  static POSITION ToPosition(Node* node) { return reinterpret_cast<POSITION>(node); }
  static Node* ToNode(POSITION pos) { return reinterpret_cast<Node*>(pos); }

  Node* m_pHead = nullptr;
  Node* m_pTail = nullptr;
  int m_nCount = 0;
};
