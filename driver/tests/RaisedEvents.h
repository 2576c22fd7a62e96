#pragma once
// The events a test follows, as raised: each one's sub id and value, from
// whatever thread raises them.
#include <cstdint>
#include <mutex>
#include <utility>
#include <vector>

#include "driver/tests/HttpTestSupport.h"

struct RaisedEvents {
  void On(uint32_t, uint32_t subId, uint64_t value, int64_t) {
    const std::lock_guard guard(lock);
    raised.emplace_back(static_cast<int32_t>(subId), static_cast<int64_t>(value));
  }
  std::vector<std::pair<int32_t, int64_t>> All() {
    const std::lock_guard guard(lock);
    return raised;
  }
  bool WaitFor(size_t count) {
    return WaitUntil([&] { return All().size() >= count; });
  }
  std::mutex lock;
  std::vector<std::pair<int32_t, int64_t>> raised;
};
