#pragma once
// A custom index's ".deal" file of a day (24-byte deal records) in the
// history real-time folder, which is the process's: a test removes what it wrote.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/base/CString.h"
#include "platform/base/PathConvert.h"
#include "profile/SystemPath.h"

inline std::filesystem::path DealFile(int32_t id, int32_t date) {
  const CString path = Qn::Core::SystemPath::GetInstance()->GetHisRealPath() +
                       FormatString(u"\\%d\\%d\\%d\\%d\\%d.deal", date / 10000, date / 100 % 100, date % 100, id, id);
  return ToLinuxPath(path.GetString());
}

inline void WriteDealFile(int32_t id, int32_t date, const std::string& bytes) {
  const std::filesystem::path file = DealFile(id, date);
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << bytes;
}
