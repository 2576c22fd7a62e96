#pragma once
// K-line day files for the tests, laid out field by field: bars on given
// dates and the file's 32-byte head, written below a process-wide folder.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data/tests/ProcessFiles.h"
#include "data/tests/RecordBytes.h"
#include "platform/base/CString.h"
#include "platform/base/PathConvert.h"
#include "profile/SystemPath.h"

// Bars on the dates; the close is the bar's index + 10.
inline std::string Bars(const std::vector<int32_t>& dates) {
  RecordBytes bars;
  for (size_t i = 0; i < dates.size(); ++i) {
    const float close = static_cast<float>(i) + 10;
    bars.I32(dates[i]).F32(close - 1).F32(close).F32(close + 1).F32(close - 2).F32(close).F64(1000.0 * (i + 1));
    bars.F64(close * 1000.0 * (i + 1)).Fill(8);
  }
  return bars.bytes;
}
// A K-line day file: its 32-byte head, then the bars.
inline std::string KLineDayFile(const std::vector<int32_t>& dates) {
  RecordBytes head;
  head.I32(32).I32(0).I32(0).I32(48).I32(static_cast<int32_t>(dates.size())).I32(0).I32(0).I32(7);
  return head.bytes + Bars(dates);
}
inline std::vector<int32_t> TenTradingDays() {
  return {20240102, 20240103, 20240104, 20240105, 20240108, 20240109, 20240110, 20240111, 20240112, 20240115};
}

// The process's folders, below which the files are written.
inline Qn::Core::SystemPath& Folders() { return *Qn::Core::SystemPath::GetInstance(); }

// Writes a file below a process-wide folder (Windows form) for the length of
// the test; its Windows path.
inline CString WriteBelow(const CString& folder, const std::u16string& relative, const std::string& content) {
  const CString path = folder + u"\\" + relative.c_str();
  const std::filesystem::path file = ToLinuxPath(path.GetString());
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << content;
  RememberProcessFile(path);
  return path;
}
