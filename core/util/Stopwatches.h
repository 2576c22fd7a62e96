#pragma once
// Two diagnostic stopwatches over the millisecond tick count: StopWatch, a
// process-wide set of numbered counters, and Stopwatch, an object recording
// labelled time points. A tick value of 0 marks a stop. Durations are whole
// milliseconds, differences taken in 32 bits so that a wrapping tick count
// still measures intervals under 2^31 ms.
#include <map>
#include <memory>
#include <vector>

#include "platform/base/CString.h"
#include "platform/base/Types.h"

class StopWatch {
 public:
  virtual ~StopWatch();

  // A counter holding the current tick; ids of erased counters are reused
  // last-in first-out, otherwise the ids run 1, 2, ...
  static int StartNewCounter();
  // Each is false for an id that names no counter.
  static bool Restart(int id);
  // False also for a stopped counter, which then records nothing.
  static bool Count(int id);
  static bool Stop(int id);
  static bool EraseCounter(int id);
  // The laps (or splits from the start) up to the first stop, then their
  // total; the vector is untouched for an unknown id.
  static bool GetElapseByLap(int id, std::vector<int>& elapses);
  static bool GetElapseBySplit(int id, std::vector<int>& elapses);
  // Check the id; they write nothing.
  static bool TraceByLap(int id);
  static bool TraceBySplit(int id);

  // Hours, minutes, seconds and milliseconds, truncated toward zero.
  static void MS2HMS(int ms, int& hours, int& minutes, int& seconds, int& milliseconds);
  // As "1小时2分3.456秒".
  static CString MS2TimeString(int ms);

 protected:
  StopWatch() = default;
  static StopWatch* _GetInstance();

 private:
  std::vector<DWORD>* Find(int id);
  static bool GetElapse(int id, std::vector<int>& elapses, bool bySplit);

  int m_lastId = 0;
  std::vector<int> m_freeIds;
  std::map<int, std::unique_ptr<std::vector<DWORD>>> m_counters;
};

class Stopwatch {
 public:
  Stopwatch() = default;
  virtual ~Stopwatch() = default;

  // Adds a point with the label ("开始计时" when empty) and the current tick.
  void Start(const CString& label);
  // Starts first when there are no points; the label defaults to "计时点(n):".
  void Count(const CString& label);
  // Adds a stop point ("计时停止" when the label is empty).
  void Stop(const CString& label);
  void Clear();

  bool GetElapseByLap(std::vector<int>& elapses) const;
  bool GetElapseBySplit(std::vector<int>& elapses) const;
  bool TraceByLap() const;
  bool TraceBySplit() const;
  void MS2HMS(int ms, int& hours, int& minutes, int& seconds, int& milliseconds) const;
  CString MS2TimeString(int ms) const;

 private:
  struct Point {
    CString label;
    DWORD tick;
  };
  std::vector<DWORD> Ticks() const;

  std::vector<Point> m_points;
};
