#include "driver/io/CLog.h"

#include <algorithm>
#include <utility>

#include "driver/io/Directory.h"
#include "driver/io/File.h"
#include "platform/base/Clock.h"
#include "platform/base/ProgramFolder.h"

namespace Qn::Drive::IO {

CString LogPathFor(const CString& programPath) {
  if (programPath.IsEmpty())
    return {};
  const int nameStart = std::max(programPath.ReverseFind(u'\\'), programPath.ReverseFind(u'/')) + 1;
  const int dot = programPath.ReverseFind(u'.');
  return (dot > nameStart ? programPath.Left(dot) : programPath) + u".log";
}

CLog::CLog() : m_path(LogPathFor(GetProgramFilePath())) { m_writer.Start(ThreadLoop, this, TRUE, FALSE); }

CLog& CLog::GetInstance() {
  static CLog instance;
  return instance;
}

void CLog::Init(int32_t sizeLimit, const WCHAR* path) {
  CLog& log = GetInstance();
  log.m_sizeLimit = sizeLimit < 0 ? kDefaultSizeLimit : sizeLimit;
  if (path) {
    const std::lock_guard lock(log.m_fileLock);
    log.m_path = path;
  }
  const std::lock_guard run(log.m_runLock);
  if (!log.m_writer.ExitSigal())
    return;
  // The start makes the writer's event anew, which queuing callers signal
  // under the queue lock.
  const std::lock_guard queueLock(log.m_queueLock);
  log.m_writer.Start(ThreadLoop, &log, TRUE, FALSE);
}

void CLog::UnInit() {
  CLog& log = GetInstance();
  const std::lock_guard run(log.m_runLock);
  if (log.m_writer.ExitSigal())
    return;
  // Joined before taking the locks, which a writer pass holds.
  log.m_writer.Stop();
  const std::lock_guard fileLock(log.m_fileLock);
  {
    const std::lock_guard queueLock(log.m_queueLock);
    log.m_pending.clear();
  }
  log.AppendToFile(u"log exit.\r\n");
}

void CLog::Post(const CString& message) {
  if (message.GetLength() <= kMessageLimit)
    Add(TimeStr() + message);
}

void CLog::Add(const CString& line) {
  CLog& log = GetInstance();
  const std::lock_guard lock(log.m_queueLock);
  log.m_pending.push_back(line);
  log.m_writer.Set();
}

void CLog::Dump() { GetInstance().WritePending(); }

void CLog::ToFile(const CString& text) {
  CLog& log = GetInstance();
  const std::lock_guard lock(log.m_fileLock);
  log.AppendToFile(text);
}

CString CLog::TimeStr() {
  SYSTEMTIME now;
  GetLocalTime(&now);
  return FormatString(u"%04d-%02d-%02d %02d:%02d:%02d ", now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute,
                      now.wSecond);
}

DWORD CLog::ThreadLoop(void* parameter) {
  CLog& log = *static_cast<CLog*>(parameter);
  // The flag is looked at after the pass's reset too: a Stop that signalled
  // before it has already set the flag.
  while (!log.m_writer.ExitSigal()) {
    log.m_writer.WaitHandle().Wait();
    if (!log.m_writer.ExitSigal())
      log.WritePending();
  }
  return 0;
}

void CLog::WritePending() {
  const std::lock_guard fileLock(m_fileLock);
  std::vector<CString> lines;
  {
    const std::lock_guard queueLock(m_queueLock);
    lines.swap(m_pending);
    m_writer.Reset();
  }
  if (lines.empty())
    return;
  CString text;
  for (const CString& line : lines) {
    text += line;
    text += u"\r\n";
  }
  AppendToFile(text);
}

void CLog::AppendToFile(const CString& text) {
  if (m_path.IsEmpty() || !Directory::CheckPath(m_path))
    return;
  const uint64_t size = File::GetSize(m_path);
  if (size == 0 || size > static_cast<uint64_t>(m_sizeLimit.load())) {
    static constexpr uint8_t kByteOrderMark[] = {0xFF, 0xFE};
    if (!File::WriteBytes(m_path, kByteOrderMark, sizeof kByteOrderMark))
      return;
  }
  File::AppendText(m_path, text);
}

}  // namespace Qn::Drive::IO
