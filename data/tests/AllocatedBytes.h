#pragma once
// The bytes the program holds allocated, as the allocator in use counts them:
// the sanitizers' own allocator under AddressSanitizer or ThreadSanitizer,
// glibc's otherwise. Tests compare two readings to see that memory stays flat.
#include <cstddef>
#include <functional>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// The sanitizer runtimes export this; GCC ships no header that declares it.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
inline size_t AllocatedBytes() { return __sanitizer_get_current_allocated_bytes(); }
#else
#include <malloc.h>
inline size_t AllocatedBytes() { return mallinfo2().uordblks; }
#endif

// How far the allocated bytes grow over 30 rounds, after 3 that let caches
// settle: rounds that free what they make leave them flat (or below 0).
inline long long HeapGrowthOver(const std::function<void()>& round) {
  for (int i = 0; i < 3; ++i)
    round();
  const size_t before = AllocatedBytes();
  for (int i = 0; i < 30; ++i)
    round();
  return static_cast<long long>(AllocatedBytes()) - static_cast<long long>(before);
}
