#pragma once
// Counts the raisings of a load event that a test follows.
#include <cstdint>

struct Loads {
  void On(uint32_t, uint32_t, uint64_t, int64_t) { ++count; }
  int count = 0;
};
