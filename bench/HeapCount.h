#pragma once
// Heap use of a benchmark program, counted by replacing the global
// allocation functions. Include it in one source file of the program only:
// it defines the replacements.
#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<size_t> g_heapBytes{0};
std::atomic<size_t> g_heapPeak{0};
std::atomic<size_t> g_allocations{0};

// Restarts the peak at the current heap use.
void ResetHeapPeak() { g_heapPeak = g_heapBytes.load(); }

}  // namespace

void* operator new(size_t size) {
  void* p = std::malloc(size ? size : 1);
  if (!p) throw std::bad_alloc();
  const size_t now = g_heapBytes += malloc_usable_size(p);
  size_t peak = g_heapPeak.load();
  while (now > peak && !g_heapPeak.compare_exchange_weak(peak, now)) {
  }
  ++g_allocations;
  return p;
}

// The replaced operator new takes its blocks from malloc.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept {
  if (!p) return;
  g_heapBytes -= malloc_usable_size(p);
  std::free(p);
}
#pragma GCC diagnostic pop

void operator delete(void* p, size_t) noexcept { operator delete(p); }

// The nothrow form (temporary buffers of the stable sorts) takes the same
// blocks, so the sanitizer's own form never meets the replaced delete.
void* operator new(size_t size, const std::nothrow_t&) noexcept {
  try {
    return operator new(size);
  } catch (...) {
    return nullptr;
  }
}
void operator delete(void* p, const std::nothrow_t&) noexcept { operator delete(p); }
