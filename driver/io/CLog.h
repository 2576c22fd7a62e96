#pragma once
// The process-wide system log. Callers only queue lines; a writer thread
// appends them to one UTF-16LE file (byte-order mark FF FE), each as
// "yyyy-mm-dd hh:mm:ss " + message + CR LF, and starts the file afresh
// before a write when it is missing, empty or larger than the size limit.
// The log never holds a secret: see LogRedact.h for URLs and headers.
#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

#include "driver/threading/Thread.h"
#include "platform/base/CString.h"
#include "platform/base/Types.h"

namespace Qn::Drive::IO {

// The log file of a program file: the path with the file name's extension
// replaced by ".log", or ".log" added when the name has none.
CString LogPathFor(const CString& programPath);

class CLog {
 public:
  static constexpr int32_t kDefaultSizeLimit = 2'097'152;
  static constexpr int kMessageLimit = 2045;  // characters; a longer message is dropped

  // A negative limit gives the default; a null path keeps the current one
  // (at first the running program's, see LogPathFor). A log closed by
  // UnInit opens again.
  static void Init(int32_t sizeLimit, const WCHAR* path);
  // Formats the message (printf-style, Windows meaning) and queues it with
  // the local time. Nothing happens between UnInit and the next Init.
  template <class... Args>
  static void Write(const WCHAR* format, const Args&... args) {
    if (!GetInstance().m_writer.ExitSigal())
      Post(FormatString(format, args...));
  }
  // The trace switch changes nothing that is written.
  static void TraceOn() { GetInstance().m_trace = 1; }
  static void TraceOff() { GetInstance().m_trace = 0; }
  // Stops the writer, drops the lines not yet written and ends the file with
  // "log exit." CR LF. The log stays closed until the next Init.
  static void UnInit();

 protected:
  static CLog& GetInstance();
  // Queues a finished line and wakes the writer.
  static void Add(const CString& line);
  // Writes every queued line at once, as one pass of the writer does.
  static void Dump();
  // Appends the text to the file by the restart rule.
  static void ToFile(const CString& text);
  // "yyyy-mm-dd hh:mm:ss " of the local time now.
  static CString TimeStr();
  static DWORD ThreadLoop(void* log);

 private:
  CLog();
  ~CLog() { m_writer.Stop(); }

  static void Post(const CString& message);
  void WritePending();
  // The caller holds m_fileLock.
  void AppendToFile(const CString& text);

  std::atomic<int> m_trace{0};
  // Held while the writer starts or stops, so that an Init and an UnInit take turns.
  std::mutex m_runLock;
  std::atomic<int32_t> m_sizeLimit{kDefaultSizeLimit};
  // Held across a whole write, so that passes keep the lines' arrival order;
  // queuing callers only wait for m_queueLock.
  std::mutex m_fileLock;
  CString m_path;
  std::mutex m_queueLock;
  std::vector<CString> m_pending;
  Threading::Thread m_writer;  // manual-reset wake event
};

}  // namespace Qn::Drive::IO
