#pragma once
// The library's pool of reusable buffers through which resource bytes are
// read. Acquiring a buffer for n bytes takes a waiting buffer if there is one
// (else a new one), makes its capacity at least c = (n / 8) * 8 + 8 (always
// above n, so the bytes can end in a zero; a larger waiting buffer keeps its
// capacity), sets its content length to 0 and zero-fills it; releasing puts
// it back to wait. The library's module object frees the waiting buffers at
// exit (CQNWebBrowserUApp). One pool for the process; thread-safe.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>

struct ResourceBuffer {
  std::unique_ptr<char[]> data;
  int32_t length = 0;    // bytes of content
  int32_t capacity = 0;  // bytes the data holds
};

class ResourceBufferPool {
 public:
  static ResourceBufferPool& Instance();

  // A zero-filled buffer of at least (n / 8) * 8 + 8 bytes; a negative n
  // counts as 0; null when that size does not fit 32 bits.
  std::unique_ptr<ResourceBuffer> Acquire(int32_t bytes);
  void Release(std::unique_ptr<ResourceBuffer> buffer);
  // Frees every waiting buffer.
  void FreeWaiting();
  size_t WaitingCount() const;

 private:
  ResourceBufferPool() = default;

  mutable std::mutex m_lock;
  std::deque<std::unique_ptr<ResourceBuffer>> m_waiting;
};
