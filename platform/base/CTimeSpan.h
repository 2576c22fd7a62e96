#pragma once
// CTimeSpan: a signed number of seconds in 64 bits.
#include <compare>
#include <cstdint>

class CTimeSpan {
 public:
  CTimeSpan() = default;
  explicit CTimeSpan(int64_t seconds) : m_span(seconds) {}

  int64_t GetTotalSeconds() const { return m_span; }

  auto operator<=>(const CTimeSpan&) const = default;

 private:
  int64_t m_span = 0;
};
