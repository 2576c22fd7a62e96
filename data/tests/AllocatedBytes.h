#pragma once
// The bytes the program holds allocated, as the allocator in use counts them:
// the sanitizers' own allocator under AddressSanitizer or ThreadSanitizer,
// glibc's otherwise. Tests compare two readings to see that memory stays flat.
#include <cstddef>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// The sanitizer runtimes export this; GCC ships no header that declares it.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
inline size_t AllocatedBytes() { return __sanitizer_get_current_allocated_bytes(); }
#else
#include <malloc.h>
inline size_t AllocatedBytes() { return mallinfo2().uordblks; }
#endif
