#pragma once
// The allocator of large blocks that are filled or probed at random: table
// columns and the work arrays of big summing passes. A large block is aligned
// to whole huge pages and asked of the kernel as huge pages, so that writing
// fresh memory faults once per 2 MiB instead of once per 4 KiB, and random
// reads over it rarely miss the address cache.
#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

namespace Qn::Core {

// Smaller blocks come from the ordinary heap. glibc maps blocks of this size
// on their own and unmaps them when they are freed; a smaller block may be
// cut from the heap, where it would stay resident after use.
inline constexpr size_t kHugePageBlock = size_t(32) << 20;

void* AllocateHugePages(size_t bytes);
void FreeHugePages(void* block) noexcept;

template <class T>
struct HugePageAllocator {
  using value_type = T;

  HugePageAllocator() = default;
  template <class U>
  HugePageAllocator(const HugePageAllocator<U>&) noexcept {}

  T* allocate(size_t n) {
    if (n * sizeof(T) < kHugePageBlock) return std::allocator<T>().allocate(n);
    return static_cast<T*>(AllocateHugePages(n * sizeof(T)));
  }
  void deallocate(T* p, size_t n) noexcept {
    if (n * sizeof(T) < kHugePageBlock)
      std::allocator<T>().deallocate(p, n);
    else
      FreeHugePages(p);
  }

  template <class U>
  bool operator==(const HugePageAllocator<U>&) const noexcept {
    return true;
  }
};

template <class T>
using HugePageVector = std::vector<T, HugePageAllocator<T>>;

// Makes room for n elements. A large vector grows by a quarter instead of
// doubling: a table of millions of rows that gains a few summary rows should
// not double every column.
template <class T>
void ReserveToGrow(HugePageVector<T>& values, size_t n) {
  const size_t capacity = values.capacity();
  if (n > capacity && n * sizeof(T) >= kHugePageBlock) values.reserve(std::max(n, capacity + capacity / 4));
}

}  // namespace Qn::Core
