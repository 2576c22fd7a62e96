#include "webcontrol/ResourceBufferPool.h"

#include <algorithm>
#include <cstring>

ResourceBufferPool& ResourceBufferPool::Instance() {
  // Never destroyed: the module object frees the waiting buffers from its
  // own static destructor, whatever the order of destruction.
  static ResourceBufferPool* pool = new ResourceBufferPool;
  return *pool;
}

std::unique_ptr<ResourceBuffer> ResourceBufferPool::Acquire(int32_t bytes) {
  const int64_t needed = int64_t{std::max(bytes, 0)} / 8 * 8 + 8;
  if (needed > INT32_MAX) return nullptr;
  std::unique_ptr<ResourceBuffer> buffer;
  {
    std::lock_guard<std::mutex> guard(m_lock);
    if (!m_waiting.empty()) {
      buffer = std::move(m_waiting.front());
      m_waiting.pop_front();
    }
  }
  if (!buffer) buffer = std::make_unique<ResourceBuffer>();
  if (buffer->capacity < needed) {
    buffer->data = std::make_unique<char[]>(static_cast<size_t>(needed));
    buffer->capacity = static_cast<int32_t>(needed);
  }
  buffer->length = 0;
  std::memset(buffer->data.get(), 0, static_cast<size_t>(buffer->capacity));
  return buffer;
}

void ResourceBufferPool::Release(std::unique_ptr<ResourceBuffer> buffer) {
  if (!buffer) return;
  std::lock_guard<std::mutex> guard(m_lock);
  m_waiting.push_back(std::move(buffer));
}

void ResourceBufferPool::FreeWaiting() {
  std::deque<std::unique_ptr<ResourceBuffer>> freed;
  std::lock_guard<std::mutex> guard(m_lock);
  freed.swap(m_waiting);
}

size_t ResourceBufferPool::WaitingCount() const {
  std::lock_guard<std::mutex> guard(m_lock);
  return m_waiting.size();
}
