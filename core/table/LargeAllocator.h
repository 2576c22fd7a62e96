#pragma once
// The allocator of table columns: a block of 4 MB or more is aligned to and
// asked to be backed by 2 MB pages. A table of millions of rows otherwise
// takes a page fault for every 4 KB it first touches, which costs more than
// reading its values.
#include <sys/mman.h>

#include <cstddef>
#include <cstdlib>
#include <memory>
#include <new>

namespace Qn::Core {

template <class T>
class LargeAllocator {
 public:
  using value_type = T;
  static constexpr size_t kHugePage = size_t{2} << 20;
  static constexpr size_t kLarge = 2 * kHugePage;

  LargeAllocator() = default;
  template <class U>
  LargeAllocator(const LargeAllocator<U>&) {}  // NOLINT(google-explicit-constructor): rebinding

  T* allocate(size_t n) {
    if (n * sizeof(T) < kLarge)
      return std::allocator<T>().allocate(n);
    const size_t bytes = (n * sizeof(T) + kHugePage - 1) / kHugePage * kHugePage;
    void* block = std::aligned_alloc(kHugePage, bytes);
    if (!block)
      throw std::bad_alloc();
    madvise(block, bytes, MADV_HUGEPAGE);  // only advice: without huge pages the block works the same
    return static_cast<T*>(block);
  }
  void deallocate(T* block, size_t n) {
    if (n * sizeof(T) < kLarge)
      std::allocator<T>().deallocate(block, n);
    else
      std::free(block);
  }

  template <class U>
  bool operator==(const LargeAllocator<U>&) const { return true; }
};

}  // namespace Qn::Core
