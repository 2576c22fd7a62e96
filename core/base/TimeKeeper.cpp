/*
 * Times intervals by counter differences and sums them in milliseconds; the shared frequency is
 * fetched by the first constructor, and again by later ones while that has not succeeded.
 */
#include "core/base/TimeKeeper.h"

namespace MorLib {

LARGE_INTEGER TimeKeeper::_TimerFrequency{};
bool TimeKeeper::_bInited = false;

TimeKeeper::TimeKeeper(bool start) {
  if ((IsValid() || Initialize()) && start)
    Start();
}

bool TimeKeeper::Initialize() {
  _bInited = QueryPerformanceFrequency(&_TimerFrequency) != FALSE;
  return _bInited;
}

void TimeKeeper::Start() {
  m_startCount = 0;
  if (IsValid()) {
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    m_startCount = now.QuadPart;
  }
}

void TimeKeeper::Stop() {
  if (!IsValid() || m_startCount == 0)
    return;
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  // Ticks over ticks per second, times 1000: 5000 ticks at 10 MHz add 0.5.
  m_record += static_cast<double>(now.QuadPart - m_startCount) / static_cast<double>(_TimerFrequency.QuadPart) * 1000;
  m_startCount = 0;
}

}  // namespace MorLib
