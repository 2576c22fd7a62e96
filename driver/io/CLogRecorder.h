#pragma once
// The log entry point of the other libraries: writes finished message texts
// to the system log (CLog).
#include "platform/base/Types.h"

namespace Qn::Log {

class CLogRecorder {
 public:
  static CLogRecorder* GetInstance();

  // Sets the trace switch from trace, then writes the text literally as one
  // entry: a '%' in it is no format directive.
  void WriteToLog(const WCHAR* text, int trace);
  // Clears the trace switch and writes the text the same way.
  static void ReportMsg(const WCHAR* text);
};

}  // namespace Qn::Log
