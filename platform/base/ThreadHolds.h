#pragma once
// Objects a thread was handed raw pointers into. An owner that drops or
// replaces such an object (a history reloaded, a data file reset) frees
// nothing a reader may still be using: every thread that was handed a pointer
// into the object holds the object until the thread lets go, at a point where
// it keeps no such pointer: the idle time of its message loop (where the
// temporary window objects go too), the top of a worker's step, or the
// thread's end. The object is freed by whichever of its owner and its
// holders lets go last.
//
// A thread that never lets go only keeps memory longer; it never reads freed
// memory.
#include <cstddef>
#include <memory>

namespace ThreadHoldsDetail {
bool IsHeld(const void* object);
void Hold(std::shared_ptr<const void> object);
}  // namespace ThreadHoldsDetail

// The object's pointer, which the calling thread holds until it lets go;
// null for a null object. Holding an object already held costs a lookup.
template <class T>
T* HeldForThread(const std::shared_ptr<T>& object) {
  if (object && !ThreadHoldsDetail::IsHeld(object.get()))
    ThreadHoldsDetail::Hold(object);
  return object.get();
}

// Drops every hold of the calling thread. Call it only where the thread keeps
// no pointer it was handed.
void LetGoOfThreadHolds();

// How many objects the calling thread holds.
size_t ThreadHoldCount();
