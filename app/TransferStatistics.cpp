/*
 * Turns the byte counts and times of an HTTP reply into one readable log line, with sizes scaled
 * to a fitting unit and average rates for both directions.
 */
#include "app/TransferStatistics.h"

#include "app/HttpClient.h"
#include "app/Logger.h"

namespace Qn::App {

namespace {

// A time of 0 ms counts as 30 ms, which keeps PerSecond from dividing by zero; the 30 also appears
// in the text.
int32_t NonZero(int32_t ms) { return ms == 0 ? 30 : ms; }

// 3000 bytes in 2000 ms give 1500; fractions are cut off.
int64_t PerSecond(int64_t bytes, int32_t ms) {
  return static_cast<int64_t>(static_cast<double>(bytes) / (static_cast<double>(ms) / 1000));
}

}  // namespace

CString FormatByteSize(int64_t bytes) {
  if (bytes < 1024)
    return FormatString(u"%lld 字节", static_cast<long long>(bytes));
  const char16_t* const units[] = {u"KB", u"MB", u"GB", u"TB"};
  double value = static_cast<double>(bytes) / 1024;
  int unit = 0;
  // Stops at index 3, so larger values stay in TB. 1536 bytes become 1.5 and print as "1.50 KB",
  // 15 KB as "15.0 KB".
  while (value >= 1024 && unit < 3) {
    value /= 1024;
    ++unit;
  }
  const char16_t* format = value < 10 ? u"%.2f %s" : value < 100 ? u"%.1f %s" : u"%.0f %s";
  return FormatString(format, value, units[unit]);
}

CString TransferStatisticsText(const CString& label, const HttpReply& reply) {
  const int32_t sendingMs = NonZero(reply.sendingMs);
  const int32_t receivingMs = NonZero(reply.receivingMs);
  return FormatString(u"%s:发送 %s ,用时 %d 毫秒,平均 %s/秒;接收 %s ,用时 %d 毫秒,平均 %s/秒.", label.GetString(),
                      FormatByteSize(reply.bytesSent).GetString(), sendingMs,
                      FormatByteSize(PerSecond(reply.bytesSent, sendingMs)).GetString(),
                      FormatByteSize(reply.bytesReceived).GetString(), receivingMs,
                      FormatByteSize(PerSecond(reply.bytesReceived, receivingMs)).GetString());
}

void LogTransferStatistics(const CString& label, const HttpReply& reply) {
  Logger::GetInstance()->Info(u"%s", TransferStatisticsText(label, reply).GetString());
}

}  // namespace Qn::App
