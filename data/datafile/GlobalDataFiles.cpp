/*
 * Keeps one type-erased object per global data kind in a single static array. Creation asks the
 * kind's switch first, then picks the object type through ForSlotKind and stores the result; the
 * getter hands out a raw pointer that the slot goes on owning.
 */
#include "data/datafile/GlobalDataFiles.h"

#include <array>
#include <memory>

namespace Qn::Data {

namespace {

// Each slot owns an object of its kind's type, deleted as that type.
using Slot = std::shared_ptr<void>;

std::array<Slot, DataStatus::kGlobalKinds>& Slots() {
  static std::array<Slot, DataStatus::kGlobalKinds> slots;
  return slots;
}

template <int Kind>
Slot MakeSlot() {
  using Object = typename GlobalDataFileOf<Kind>::type;
  // The nothrow form turns a failed allocation of the object into an empty slot, which
  // CreateGlobalDataFile reports as false.
  Object* object = new (std::nothrow) Object;
  return object ? Slot{object} : Slot{};
}

Slot MakeObject(int32_t kind) {
  Slot slot;
  ForSlotKind(kind, [&slot](auto slotKind) { slot = MakeSlot<decltype(slotKind)::value>(); });
  return slot;
}

}  // namespace

bool CreateGlobalDataFile(tag_GlobalData_type kind) {
  if (!DataStatus::GetInstance()->GetGlobalDataLoadStatus(kind, kGlobalDataMarket))
    return false;
  Slot& slot = Slots()[static_cast<size_t>(kind)];
  if (slot)
    return true;
  slot = MakeObject(kind);
  return slot != nullptr;
}

void* GetGlobalDataFilePointer(tag_GlobalData_type kind) {
  return kind >= 0 && kind < DataStatus::kGlobalKinds ? Slots()[static_cast<size_t>(kind)].get() : nullptr;
}

// Pointers handed out earlier dangle after this, since the slots are the only owners.
void DeleteGlobalDataFiles() {
  for (Slot& slot : Slots())
    slot.reset();
}

}  // namespace Qn::Data
