#include "portfolio/ledger/db/SysTableSupport.h"

#include "driver/io/CLogRecorder.h"
#include "platform/base/Clock.h"
#include "platform/base/SystemTime.h"

namespace Qn::AM::GL {

void WriteLedgerLog(const CString& text) { Qn::Log::CLogRecorder::GetInstance()->WriteToLog(text, 0); }

void WriteLedgerLog(const WCHAR* format, const CString& name) {
  CString line;
  line.Format(format, static_cast<const WCHAR*>(name));
  WriteLedgerLog(line);
}

CString MakeSysRowKey() {
  SYSTEMTIME now;
  GetLocalTime(&now);
  CString key;
  key.Format(u"%04d%02d%02d_%02d%02d%02d_%03d", int{now.wYear}, int{now.wMonth}, int{now.wDay}, int{now.wHour},
             int{now.wMinute}, int{now.wSecond}, int{now.wMilliseconds});
  return key;
}

_variant_t DateTimeValue(const CString& text) { return text.IsEmpty() ? _variant_t::Null() : _variant_t(text); }

}  // namespace Qn::AM::GL
