// The resource buffer pool: a buffer's capacity for n bytes, the reuse of
// waiting buffers (a larger one keeps its capacity), and the zero fill.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>

#include "webcontrol/ResourceBufferPool.h"

namespace {

TEST(ResourceBufferPool, ANewBufferHoldsTheBytesAndAZeroAfterThem) {
  ResourceBufferPool& pool = ResourceBufferPool::Instance();
  // c = (n / 8) * 8 + 8; a negative size counts as 0.
  const struct {
    int32_t bytes;
    int32_t capacity;
  } rows[] = {{0, 8}, {1, 8}, {7, 8}, {8, 16}, {15, 16}, {16, 24}, {-5, 8}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.bytes);
    pool.FreeWaiting();
    const auto buffer = pool.Acquire(row.bytes);
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(buffer->capacity, row.capacity);
    EXPECT_EQ(buffer->length, 0);
  }
  EXPECT_EQ(pool.Acquire(INT32_MAX), nullptr);
}

TEST(ResourceBufferPool, AWaitingBufferIsReusedGrownOnlyWhenTooSmallAndZeroed) {
  ResourceBufferPool& pool = ResourceBufferPool::Instance();
  const struct {
    int32_t first;
    int32_t second;
    int32_t capacity;
  } rows[] = {{20, 3, 24}, {3, 20, 24}, {8, 8, 16}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.first);
    pool.FreeWaiting();
    auto buffer = pool.Acquire(row.first);
    std::memset(buffer->data.get(), 'x', static_cast<size_t>(buffer->capacity));
    buffer->length = row.first;
    pool.Release(std::move(buffer));
    ASSERT_EQ(pool.WaitingCount(), 1u);
    buffer = pool.Acquire(row.second);
    EXPECT_EQ(pool.WaitingCount(), 0u);
    EXPECT_EQ(buffer->capacity, row.capacity);
    EXPECT_EQ(buffer->length, 0);
    for (int32_t i = 0; i < buffer->capacity; ++i) ASSERT_EQ(buffer->data[i], 0) << i;
  }
  pool.FreeWaiting();
}

}  // namespace
