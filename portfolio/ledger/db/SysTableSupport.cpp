/*
 * Gives the ledger its log line, the keys of new system rows and the statement value of a time
 * that may be empty.
 */
#include "portfolio/ledger/db/SysTableSupport.h"

#include "driver/io/CLogRecorder.h"
#include "platform/base/Clock.h"
#include "platform/base/SystemTime.h"
#include "portfolio/ledger/db/CCommonTab.h"
#include "portfolio/ledger/db/CDBConnection.h"

namespace Qn::AM::GL {

void WriteLedgerLog(const CString& text) { Qn::Log::CLogRecorder::GetInstance()->WriteToLog(text, 0); }

void WriteLedgerLog(const WCHAR* format, const CString& name) {
  CString line;
  line.Format(format, static_cast<const WCHAR*>(name));
  WriteLedgerLog(line);
}

namespace {

// Every part has a fixed width, so 5 March 2024, 09:07:02.045 gives "20240305_090702_045" and keys
// sort as text in time order.
CString SysRowKeyOf(const SYSTEMTIME& time) {
  CString key;
  key.Format(u"%04d%02d%02d_%02d%02d%02d_%03d", int{time.wYear}, int{time.wMonth}, int{time.wDay}, int{time.wHour},
             int{time.wMinute}, int{time.wSecond}, int{time.wMilliseconds});
  return key;
}

}  // namespace

CString MakeSysRowKey(const CString& tableName) {
  SYSTEMTIME now;
  GetLocalTime(&now);
  // The same moment as a plain count, in which adding a millisecond carries into seconds, hours
  // and days by itself.
  FILETIME stamp;
  SystemTimeToFileTime(&now, &stamp);
  const CString query = TableStatement(u"Select F_NAME from %s Where F_NAME=?", tableName);
  for (;;) {
    // Nothing is reserved: the key counts as taken only once the caller has inserted its row.
    const CString key = SysRowKeyOf(now);
    CQnAMRecordSet result;
    // A failed query leaves the key to the insert, which then fails as before.
    if (query.IsEmpty() || !CDBConnection::Query(query, {key}, result) || result.GetRowCount() == 0) return key;
    constexpr uint64_t kMillisecond = 10000;  // in 100-nanosecond units
    // The halves are joined to 64 bits so that an overflow of the low one reaches the high one.
    const uint64_t next = (uint64_t{stamp.dwHighDateTime} << 32 | stamp.dwLowDateTime) + kMillisecond;
    stamp.dwLowDateTime = static_cast<DWORD>(next);
    stamp.dwHighDateTime = static_cast<DWORD>(next >> 32);
    FileTimeToSystemTime(&stamp, &now);
  }
}

_variant_t DateTimeValue(const CString& text) { return text.IsEmpty() ? _variant_t::Null() : _variant_t(text); }

}  // namespace Qn::AM::GL
