#include "platform/base/ThreadHolds.h"

#include <unordered_set>
#include <utility>
#include <vector>

namespace {

struct Holds {
  std::vector<std::shared_ptr<const void>> objects;
  std::unordered_set<const void*> addresses;  // of `objects`, alive while held
};

Holds& ThisThreadsHolds() {
  thread_local Holds holds;
  return holds;
}

}  // namespace

namespace ThreadHoldsDetail {

bool IsHeld(const void* object) {
  const Holds& holds = ThisThreadsHolds();
  // Readers ask for the same object many times in a row.
  return (!holds.objects.empty() && holds.objects.back().get() == object) || holds.addresses.count(object) != 0;
}

void Hold(std::shared_ptr<const void> object) {
  Holds& holds = ThisThreadsHolds();
  holds.addresses.insert(object.get());
  holds.objects.push_back(std::move(object));
}

}  // namespace ThreadHoldsDetail

void LetGoOfThreadHolds() {
  Holds& holds = ThisThreadsHolds();
  // Taken out first: an object freed here may itself read the holds.
  std::vector<std::shared_ptr<const void>> objects = std::move(holds.objects);
  holds.objects.clear();
  holds.addresses.clear();
  objects.clear();
}

size_t ThreadHoldCount() { return ThisThreadsHolds().objects.size(); }
