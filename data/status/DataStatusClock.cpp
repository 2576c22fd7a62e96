// The quote service's clock, as DataStatus asks it for a market.
#include <cstring>
#include <string>

#include "data/status/DataStatus.h"
#include "data/status/ServerClock.h"
#include "driver/io/CLog.h"
#include "driver/realtime/HttpDownloader.h"
#include "platform/base/TextConvert.h"
#include "profile/SystemInfo.h"
#include "profile/UserInfo.h"

namespace Qn::Data {

namespace {

// The request of the market's clock: the address's text before "?", with
// the market code of its "m=". Empty when the address has no "?".
CString ClockUrl(CString address) {
  address.MakeLower();
  const int question = address.Find(u'?');
  if (question < 0)
    return {};
  CString code;
  if (const int m = address.Find(u"m="); m >= 0) {
    code = address.Mid(m + 2);
    if (const int amp = code.Find(u'&'); amp >= 0)
      code = code.Left(amp);
  }
  CString url;
  url.Format(u"%s?t=tradetime&m=%s", address.Left(question), code);
  return url;
}

bool ReadClock(int32_t market, const char16_t* node, ClockReading& reading, int timeoutSeconds) {
  CString xml;
  if (!DataStatus::GetSrvDateTimeXml(xml, market, timeoutSeconds))
    return false;
  return ReadClockNode(xml, node, reading) && reading.found;
}

}  // namespace

bool DataStatus::GetSrvDateTimeXml(CString& xml, int32_t market, int timeoutSeconds) {
  xml.Empty();
  CString key;
  key.Format(u"%d", market);
  const CString address = Core::UserInfo::SysInfo()->GetServerAddr(u"HQ", key);
  if (address.IsEmpty())
    return false;
  const CString url = ClockUrl(address);
  if (url.IsEmpty())
    return false;
  CHttpDownloader downloader;
  if (!downloader.Download(url, timeoutSeconds)) {
    Drive::IO::CLog::Write(u"[%d]请求行情服务器时间失败[DataStatus::GetServerDate]", market);
    return false;
  }
  if (downloader.Length() < 1 || !downloader.Error().IsEmpty()) {
    Drive::IO::CLog::Write(u"[%d]请求行情服务器时间失败:数据长度[%d][DataStatus::GetServerDate]", market,
                           downloader.Length());
    return false;
  }
  // The body is read as a zero-terminated 8-bit text.
  const auto* body = reinterpret_cast<const char*>(downloader.Data());
  xml = FromAnsi(std::string_view(body, strnlen(body, static_cast<size_t>(downloader.Length()))));
  return true;
}

bool DataStatus::GetServerDate(int32_t market, int& date, int& time, int timeoutSeconds) {
  ClockReading reading;
  if (!ReadClock(market, u"svrsysdate", reading, timeoutSeconds))
    return false;
  date = reading.date.value_or(date);
  time = reading.time.value_or(time);
  return true;
}

bool DataStatus::GetDataDate(int32_t market, int& date, int& time, bool& tradeDay, int timeoutSeconds) {
  ClockReading reading;
  if (!ReadClock(market, u"server", reading, timeoutSeconds))
    return false;
  date = reading.date.value_or(date);
  time = reading.time.value_or(time);
  tradeDay = reading.tradeDay.value_or(tradeDay);
  return true;
}

}  // namespace Qn::Data
