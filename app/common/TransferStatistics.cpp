/*
 * Turns byte counts and durations into one readable log line: durations are made non-zero first,
 * then averages are computed and scaled to a unit.
 */
#include "app/common/TransferStatistics.h"

#include "app/common/Logger.h"

namespace Qn::App {

namespace {

// Keeps PerSecond from dividing by zero: 512 bytes in 0 ms count as 30 ms, giving 17066 bytes a
// second, shown as "16.7 KB".
uint32_t NonZero(uint32_t ms) { return ms == 0 ? 30 : ms; }

int64_t PerSecond(int64_t bytes, uint32_t ms) {
  return static_cast<int64_t>(static_cast<double>(bytes) / (static_cast<double>(ms) / 1000));
}

}  // namespace

CString FormatByteSize(int64_t bytes) {
  if (bytes < 1024)
    return FormatString(u"%lld 字节", static_cast<long long>(bytes));
  const char16_t* const units[] = {u"KB", u"MB", u"GB", u"TB"};
  double value = static_cast<double>(bytes) / 1024;
  int unit = 0;
  // Stops at index 3, the last unit, so larger values stay in TB. 1048576 bytes start as 1024 KB
  // and become 1.00 MB.
  while (value >= 1024 && unit < 3) {
    value /= 1024;
    ++unit;
  }
  // Fewer decimals as the value grows: 1536 bytes give "1.50 KB", 15360 give "15.0 KB" and 153600
  // give "150 KB".
  const char16_t* format = value < 10 ? u"%.2f %s" : value < 100 ? u"%.1f %s" : u"%.0f %s";
  return FormatString(format, value, units[unit]);
}

CString TransferStatisticsText(const CString& label, uint32_t bytesSent, uint32_t sendingMs, uint32_t bytesReceived,
                               uint32_t receivingMs) {
  sendingMs = NonZero(sendingMs);
  receivingMs = NonZero(receivingMs);
  return FormatString(u"%s:发送 %s ,用时 %d 毫秒,平均 %s/秒;接收 %s ,用时 %d 毫秒,平均 %s/秒.", label.GetString(),
                      FormatByteSize(bytesSent).GetString(), static_cast<int>(sendingMs),
                      FormatByteSize(PerSecond(bytesSent, sendingMs)).GetString(), FormatByteSize(bytesReceived).GetString(),
                      static_cast<int>(receivingMs), FormatByteSize(PerSecond(bytesReceived, receivingMs)).GetString());
}

void LogTransferStatistics(const CString& label, uint32_t bytesSent, uint32_t sendingMs, uint32_t bytesReceived,
                           uint32_t receivingMs) {
  Logger::GetInstance()->Info(u"%s", TransferStatisticsText(label, bytesSent, sendingMs, bytesReceived, receivingMs).GetString());
}

}  // namespace Qn::App
