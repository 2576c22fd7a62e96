#pragma once
// Heap use of a benchmark program, counted by replacing the global
// allocation functions. Include it in one source file of the program only:
// it defines the replacements.
#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<size_t> g_heapBytes{0};
std::atomic<size_t> g_heapPeak{0};
std::atomic<size_t> g_allocations{0};

// Restarts the peak at the current heap use.
void ResetHeapPeak() { g_heapPeak = g_heapBytes.load(); }

void* Counted(void* p) {
  if (!p) throw std::bad_alloc();
  const size_t now = g_heapBytes += malloc_usable_size(p);
  size_t peak = g_heapPeak.load();
  while (now > peak && !g_heapPeak.compare_exchange_weak(peak, now)) {
  }
  ++g_allocations;
  return p;
}

}  // namespace

void* operator new(size_t size) { return Counted(std::malloc(size ? size : 1)); }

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

// The aligned form (huge-page blocks of large columns) is counted alike.
void* operator new(size_t size, std::align_val_t align) {
  void* p = nullptr;
  if (posix_memalign(&p, std::max(size_t(align), sizeof(void*)), size ? size : 1) != 0) p = nullptr;
  return Counted(p);
}
void operator delete(void* p, std::align_val_t) noexcept { operator delete(p); }
void operator delete(void* p, size_t, std::align_val_t) noexcept { operator delete(p); }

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
