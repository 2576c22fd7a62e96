/*
 * Records tick counts and turns them into laps or splits. StopWatch keeps its tick lists in one
 * shared map under integer ids, so a counter must be started before its id works elsewhere;
 * Stopwatch keeps labelled points in the object itself. Both pass their ticks to Elapses, which
 * reads up to the first 0 marker, and both format durations with the same static functions.
 */
#include "core/util/Stopwatches.h"

#include "platform/base/Clock.h"

namespace {

// The difference of two ticks in 32-bit arithmetic.
int Elapse(DWORD later, DWORD earlier) { return static_cast<int>(static_cast<int32_t>(later - earlier)); }

// Laps (each value - the one before) or splits (each value - the first) up to
// the first stop marker, then their total once more.
void Elapses(const std::vector<DWORD>& ticks, std::vector<int>& elapses, bool bySplit) {
  elapses.clear();
  if (ticks.empty())
    return;
  int total = 0;
  // Ticks 100, 150, 180, 0 give laps 50, 30 and total 80, or splits 50, 80 and total 80. The first
  // tick is only the base, and whatever follows the marker is ignored.
  for (size_t i = 1; i < ticks.size() && ticks[i] != 0; ++i) {
    const int elapse = Elapse(ticks[i], bySplit ? ticks.front() : ticks[i - 1]);
    elapses.push_back(elapse);
    total = bySplit ? elapse : total + elapse;
  }
  // A lone start tick yields an empty result, not a total of zero.
  if (!elapses.empty())
    elapses.push_back(total);
}

}  // namespace

StopWatch::~StopWatch() = default;

StopWatch* StopWatch::_GetInstance() {
  static StopWatch instance;
  return &instance;
}

// The map keeps ownership; the pointer is good only until that counter is erased.
std::vector<DWORD>* StopWatch::Find(int id) {
  const auto found = m_counters.find(id);
  return found == m_counters.end() ? nullptr : found->second.get();
}

int StopWatch::StartNewCounter() {
  StopWatch& watch = *_GetInstance();
  int id = 0;
  // After starting 1, 2, 3 and erasing 1 and then 3, the next ids are 3, 1 and 4.
  if (watch.m_freeIds.empty()) {
    id = ++watch.m_lastId;
  } else {
    id = watch.m_freeIds.back();
    watch.m_freeIds.pop_back();
  }
  watch.m_counters[id] = std::make_unique<std::vector<DWORD>>(1, GetTickCount());
  return id;
}

bool StopWatch::Restart(int id) {
  std::vector<DWORD>* ticks = _GetInstance()->Find(id);
  if (!ticks)
    return false;
  // Replacing the whole list also drops the stop marker, so a stopped counter runs again under its
  // old id.
  ticks->assign(1, GetTickCount());
  return true;
}

bool StopWatch::Count(int id) {
  std::vector<DWORD>* ticks = _GetInstance()->Find(id);
  if (!ticks || (!ticks->empty() && ticks->back() == 0))
    return false;
  ticks->push_back(GetTickCount());
  return true;
}

bool StopWatch::Stop(int id) {
  std::vector<DWORD>* ticks = _GetInstance()->Find(id);
  if (!ticks)
    return false;
  // The closing tick goes in before the marker; otherwise the time since the last Count would be
  // lost. A second Stop adds nothing and still returns true.
  if (ticks->empty() || ticks->back() != 0) {
    ticks->push_back(GetTickCount());
    ticks->push_back(0);
  }
  return true;
}

bool StopWatch::EraseCounter(int id) {
  StopWatch& watch = *_GetInstance();
  // Only an id that was really removed is freed; freeing it twice would later give two counters
  // the same id.
  if (!watch.m_counters.erase(id))
    return false;
  watch.m_freeIds.push_back(id);
  return true;
}

bool StopWatch::GetElapse(int id, std::vector<int>& elapses, bool bySplit) {
  const std::vector<DWORD>* ticks = _GetInstance()->Find(id);
  if (!ticks)
    return false;
  Elapses(*ticks, elapses, bySplit);
  return true;
}

bool StopWatch::GetElapseByLap(int id, std::vector<int>& elapses) { return GetElapse(id, elapses, false); }

bool StopWatch::GetElapseBySplit(int id, std::vector<int>& elapses) { return GetElapse(id, elapses, true); }

bool StopWatch::TraceByLap(int id) {
  std::vector<int> elapses;
  return GetElapseByLap(id, elapses);
}

bool StopWatch::TraceBySplit(int id) {
  std::vector<int> elapses;
  return GetElapseBySplit(id, elapses);
}

void StopWatch::MS2HMS(int ms, int& hours, int& minutes, int& seconds, int& milliseconds) {
  // 3723456 ms splits into 1 hour, 2 minutes, 3 seconds and 456 ms. Hours are not reduced, so
  // 90000000 ms gives 25.
  milliseconds = ms % 1000;
  seconds = ms / 1000 % 60;
  minutes = ms / 60000 % 60;
  hours = ms / 3600000;
}

CString StopWatch::MS2TimeString(int ms) {
  int hours = 0, minutes = 0, seconds = 0, milliseconds = 0;
  MS2HMS(ms, hours, minutes, seconds, milliseconds);
  CString text;
  if (hours >= 1)
    text.AppendFormat(u"%d小时", hours);
  // Zero minutes are written only after hours: 3605007 ms reads "1小时0分5.007秒", but 5007 ms just
  // "5.007秒".
  if (minutes > 0)
    text.AppendFormat(u"%d分", minutes);
  else if (!text.IsEmpty())
    text += u"0分";
  text.AppendFormat(u"%d.%03d秒", seconds, milliseconds);
  return text;
}

void Stopwatch::Start(const CString& label) {
  m_points.push_back({label.IsEmpty() ? CString(u"开始计时") : label, GetTickCount()});
}

void Stopwatch::Count(const CString& label) {
  if (m_points.empty())
    Start(FormatString(u"开始计时(%s)", label));
  // The default number is the size before this point is added, so the first Count after one Start
  // is labelled 1.
  m_points.push_back(
      {label.IsEmpty() ? FormatString(u"计时点(%d):", static_cast<int>(m_points.size())) : label, GetTickCount()});
}

// The stop point holds only the marker and no time, so the stretch up to it is measured only if
// Count is called first.
void Stopwatch::Stop(const CString& label) { m_points.push_back({label.IsEmpty() ? CString(u"计时停止") : label, 0}); }

void Stopwatch::Clear() { m_points.clear(); }

std::vector<DWORD> Stopwatch::Ticks() const {
  std::vector<DWORD> ticks;
  for (const Point& point : m_points)
    ticks.push_back(point.tick);
  return ticks;
}

bool Stopwatch::GetElapseByLap(std::vector<int>& elapses) const {
  // With no points the vector comes back empty and the result is still true.
  Elapses(Ticks(), elapses, false);
  return true;
}

bool Stopwatch::GetElapseBySplit(std::vector<int>& elapses) const {
  Elapses(Ticks(), elapses, true);
  return true;
}

bool Stopwatch::TraceByLap() const { return true; }

bool Stopwatch::TraceBySplit() const { return true; }

void Stopwatch::MS2HMS(int ms, int& hours, int& minutes, int& seconds, int& milliseconds) const {
  StopWatch::MS2HMS(ms, hours, minutes, seconds, milliseconds);
}

CString Stopwatch::MS2TimeString(int ms) const { return StopWatch::MS2TimeString(ms); }
