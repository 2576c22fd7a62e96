#pragma once
// A first-in first-out queue of values without a lock of its own: every
// user guards it with its own lock.
#include <deque>
#include <utility>

namespace Qn::Drive::TL {

template <class T>
class Queue {
 public:
  void Enqueue(T value) { m_items.push_back(std::move(value)); }
  // 0, with out untouched, when the queue is empty.
  int Dequeue(T& out) {
    if (m_items.empty())
      return 0;
    out = std::move(m_items.front());
    m_items.pop_front();
    return 1;
  }
  void Clear() { m_items.clear(); }

 private:
  std::deque<T> m_items;
};

}  // namespace Qn::Drive::TL
