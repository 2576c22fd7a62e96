#include "core/base/HugePageAllocator.h"

#include <sys/mman.h>

#include <new>

namespace Qn::Core {

namespace {

constexpr size_t kHugePage = size_t(2) << 20;

}  // namespace

void* AllocateHugePages(size_t bytes) {
  // Whole huge pages, so that the last one can be a huge page too.
  const size_t rounded = (bytes + kHugePage - 1) & ~(kHugePage - 1);
  void* block = ::operator new(rounded, std::align_val_t(kHugePage));
  // Only a hint: where the kernel gives no huge pages, 4 KiB pages serve.
  madvise(block, rounded, MADV_HUGEPAGE);
  return block;
}

void FreeHugePages(void* block) noexcept { ::operator delete(block, std::align_val_t(kHugePage)); }

}  // namespace Qn::Core
