#include "portfolio/ledger/db/SysTableSupport.h"

#include "driver/io/CLogRecorder.h"
#include "platform/base/Clock.h"
#include "platform/base/SystemTime.h"
#include "portfolio/ledger/db/CDBConnection.h"

namespace Qn::AM::GL {

void WriteSysTableLog(const CString& text) { Qn::Log::CLogRecorder::GetInstance()->WriteToLog(text, 0); }

void WriteSysTableLog(const WCHAR* format, const CString& name) {
  CString line;
  line.Format(format, static_cast<const WCHAR*>(name));
  WriteSysTableLog(line);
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

int QuerySysTable(const CCommonTab& table, const WCHAR* format, const std::vector<_variant_t>& values,
                  CQnAMRecordSet& result) {
  const CString statement = TableStatement(format, table.GetTableName());
  if (statement.IsEmpty()) {
    result.Clear();
    return 0;
  }
  return CDBConnection::Query(statement, values, result);
}

}  // namespace Qn::AM::GL
