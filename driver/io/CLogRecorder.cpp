/*
 * Forwards finished texts to CLog, setting its trace switch before each write and leaving it that
 * way, so the setting of one call outlasts it.
 */
#include "driver/io/CLogRecorder.h"

#include "driver/io/CLog.h"

namespace Qn::Log {

CLogRecorder* CLogRecorder::GetInstance() {
  static CLogRecorder instance;
  return &instance;
}

void CLogRecorder::WriteToLog(const WCHAR* text, int trace) {
  if (trace)
    Drive::IO::CLog::TraceOn();
  else
    Drive::IO::CLog::TraceOff();
  Drive::IO::CLog::Write(u"%s", text);
}

void CLogRecorder::ReportMsg(const WCHAR* text) {
  Drive::IO::CLog::TraceOff();
  Drive::IO::CLog::Write(u"%s", text);
}

}  // namespace Qn::Log
