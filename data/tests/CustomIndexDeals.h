#pragma once
// A custom index's own intraday history of a day: the ".deal" file of
// 24-byte deal records in the history real-time folder, written as the
// custom-index computation leaves it.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/base/CString.h"
#include "platform/base/PathConvert.h"
#include "profile/SystemPath.h"
#include "services/QuoteEncoders.h"

// The folder is the process's: a test that shares it removes what it wrote.
inline std::filesystem::path CustomIndexDealsFile(int32_t id, int32_t date) {
  const CString path =
      Qn::Core::SystemPath::GetInstance()->GetHisRealPath() +
      FormatString(u"\\%d\\%d\\%d\\%d\\%d.deal", date / 10000, date / 100 % 100, date % 100, id, id);
  return ToLinuxPath(path.GetString());
}

inline void WriteCustomIndexDeals(int32_t id, int32_t date, const std::string& bytes) {
  const std::filesystem::path file = CustomIndexDealsFile(id, date);
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// `count` deals from 09:30:00, one a second.
inline std::string DealRecords(int count) {
  std::vector<Qn::Services::DealFields> deals;
  for (int i = 0; i < count; ++i)
    deals.push_back({93000 + i, 10.0f, 100.0 * (i + 1), 1000.0 * (i + 1)});
  return Qn::Services::EncodeDealRecords(deals);
}
