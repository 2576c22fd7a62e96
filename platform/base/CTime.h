#pragma once
// CTime: a C time, seconds since 1 January 1970 00:00 UTC, in 64 bits.
#include <compare>
#include <cstdint>

class CTime {
 public:
  CTime() = default;
  explicit CTime(int64_t time) : m_time(time) {}

  int64_t GetTime() const { return m_time; }

  auto operator<=>(const CTime&) const = default;

 private:
  int64_t m_time = 0;
};
