#pragma once
// One line in "LOG.TXT" with the figures of an HTTP exchange.
#include <cstdint>

#include "platform/base/CString.h"

namespace Qn::App {

// A byte count as a short text: "512 字节", "1.50 KB", "12.3 MB", "1.00 GB"
// (three significant digits from a kilobyte on).
CString FormatByteSize(int64_t bytes);
// "label:发送 ... ,用时 ... 毫秒,平均 .../秒;接收 ...": a duration of 0 counts
// as 30 milliseconds, the averages are whole bytes a second.
CString TransferStatisticsText(const CString& label, uint32_t bytesSent, uint32_t sendingMs, uint32_t bytesReceived,
                               uint32_t receivingMs);
void LogTransferStatistics(const CString& label, uint32_t bytesSent, uint32_t sendingMs, uint32_t bytesReceived,
                           uint32_t receivingMs);

}  // namespace Qn::App
