#pragma once
// Reusable byte buffers for reading the library's resources: a released
// buffer waits for the next reader instead of being freed. Process-wide,
// guarded by one lock; the module frees the waiting buffers at exit.
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>

struct CResourceBuffer {
  std::unique_ptr<char[]> data;
  int32_t length = 0;    // bytes of content
  int32_t capacity = 0;  // bytes of data
};

class CResourceBufferPool {
 public:
  static CResourceBufferPool& Instance();

  // A zero-filled buffer of no content that holds more than size bytes: a
  // waiting one (grown when too small) or a new one.
  std::unique_ptr<CResourceBuffer> Acquire(int32_t size);
  void Release(std::unique_ptr<CResourceBuffer> buffer);
  void FreeAll();
  size_t Waiting() const;

 private:
  mutable std::mutex m_lock;
  std::deque<std::unique_ptr<CResourceBuffer>> m_waiting;
};
