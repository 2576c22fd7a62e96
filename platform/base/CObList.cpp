/*
 * A singly linked list whose POSITION is the address of a node, so positions survive AddTail but
 * dangle after RemoveAll.
 */
#include "platform/base/CObList.h"

#include <utility>

POSITION CObList::AddTail(CObject* newElement) {
  // The link to fill is the old tail's pNext, or the head when the list is empty.
  Node* node = new Node{nullptr, newElement};
  (m_pTail ? m_pTail->pNext : m_pHead) = node;
  m_pTail = node;
  ++m_nCount;
  return ToPosition(node);
}

void CObList::RemoveAll() {
  while (m_pHead) delete std::exchange(m_pHead, m_pHead->pNext);
  m_pTail = nullptr;
  m_nCount = 0;
}

CObject*& CObList::GetNext(POSITION& pos) {
  Node* node = ToNode(pos);
  pos = ToPosition(node->pNext);
  return node->data;
}

CObject* CObList::GetNext(POSITION& pos) const {
  const Node* node = ToNode(pos);
  pos = ToPosition(node->pNext);
  return node->data;
}
