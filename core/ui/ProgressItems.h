#pragma once
// The numbered items of the progress windows and the rules they share: ids,
// completeness, and which item is shown.
#include <cstdint>
#include <map>

#include "platform/base/CString.h"

namespace Qn::Core {

class ProgressItems {
 public:
  struct Item {
    CString text;
    double fraction = 0.0;
    Item() = default;
    Item(const CString& t, double f) : text(t), fraction(f) {}
    bool IsComplete() const { return fraction >= 0.99999; }
  };

  // Stores the item under id, or under last id + 1 when id is in use; the
  // last id only grows, so a replacement id is never in use. Answers the id used.
  uint32_t Add(uint32_t id, const CString& text, double fraction);
  // Null for an unknown id.
  Item* Find(uint32_t id);
  bool IsEmpty() const { return m_items.empty(); }
  bool AllComplete() const;
  void RemoveComplete();
  // Removes every item; the last id stays.
  void Clear() { m_items.clear(); }
  // The first item in id order whose fraction is below 1.0, or null.
  const Item* FirstShown() const;

 private:
  std::map<uint32_t, Item> m_items;
  uint32_t m_lastId = 0;
};

}  // namespace Qn::Core
