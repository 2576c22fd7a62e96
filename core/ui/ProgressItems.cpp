/*
 * Keeps progress items in id order and answers whether they are complete and which to show.
 */
#include "core/ui/ProgressItems.h"

#include <algorithm>

namespace Qn::Core {

uint32_t ProgressItems::Add(uint32_t id, const CString& text, double fraction) {
  // With ids 3 and 7 stored, adding 3 again stores the new item under 8.
  if (m_items.count(id)) id = ++m_lastId;
  else m_lastId = std::max(m_lastId, id);
  m_items[id] = Item(text, fraction);
  return id;
}

ProgressItems::Item* ProgressItems::Find(uint32_t id) {
  const auto it = m_items.find(id);
  return it == m_items.end() ? nullptr : &it->second;
}

// Also true with no items, so the auto-hide check hides an empty window.
bool ProgressItems::AllComplete() const {
  return std::all_of(m_items.begin(), m_items.end(), [](const auto& entry) { return entry.second.IsComplete(); });
}

void ProgressItems::RemoveComplete() {
  std::erase_if(m_items, [](const auto& entry) { return entry.second.IsComplete(); });
}

const ProgressItems::Item* ProgressItems::FirstShown() const {
  // 0.999995 counts as complete but is still shown here, as text without a bar.
  for (const auto& [id, item] : m_items)
    if (item.fraction < 1.0) return &item;
  return nullptr;
}

}  // namespace Qn::Core
