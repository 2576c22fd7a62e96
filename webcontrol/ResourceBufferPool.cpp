/*
 * Lends out byte buffers and takes them back for reuse. Acquire moves a buffer out of the queue to
 * the caller, who owns it until Release.
 */
#include "webcontrol/ResourceBufferPool.h"

#include <cstring>
#include <utility>

CResourceBufferPool& CResourceBufferPool::Instance() {
  // Never destroyed: the module frees the buffers at its exit.
  static CResourceBufferPool* pool = new CResourceBufferPool;
  return *pool;
}

std::unique_ptr<CResourceBuffer> CResourceBufferPool::Acquire(int32_t size) {
  std::unique_ptr<CResourceBuffer> buffer;
  {
    // The lock covers only the queue; allocating and clearing happen outside it.
    std::lock_guard<std::mutex> guard(m_lock);
    if (!m_waiting.empty()) {
      buffer = std::move(m_waiting.front());
      m_waiting.pop_front();
    }
  }
  if (!buffer) buffer = std::make_unique<CResourceBuffer>();
  // Always above size, so a terminator fits.
  const int32_t capacity = (size / 8) * 8 + 8;
  // Size 10 gives capacity 16, and size 16 gives 24. A larger waiting buffer keeps its capacity.
  if (buffer->capacity < capacity) {
    buffer->data = std::make_unique<char[]>(static_cast<size_t>(capacity));
    buffer->capacity = capacity;
  }
  buffer->length = 0;
  std::memset(buffer->data.get(), 0, static_cast<size_t>(buffer->capacity));
  return buffer;
}

void CResourceBufferPool::Release(std::unique_ptr<CResourceBuffer> buffer) {
  // Keeps null out of the queue, so a buffer taken from it can be used at once.
  if (!buffer) return;
  std::lock_guard<std::mutex> guard(m_lock);
  m_waiting.push_back(std::move(buffer));
}

void CResourceBufferPool::FreeAll() {
  std::lock_guard<std::mutex> guard(m_lock);
  m_waiting.clear();
}

size_t CResourceBufferPool::Waiting() const {
  std::lock_guard<std::mutex> guard(m_lock);
  return m_waiting.size();
}
