/*
 * Maps a security, a date and a kind of file to a path under the data folder, and writes files
 * there. The writers use the same path functions that a reader can call, so both sides agree on
 * where a file lies.
 */
#include "services/IntradayFiles.h"

#include "services/DataFormats.h"
#include "services/FileStore.h"

namespace Qn::Services {

namespace fs = std::filesystem;

namespace {

constexpr const char* kIntradayFolder = "HisReal";

const char* Extension(IntradayKind kind) {
  switch (kind) {
    case IntradayKind::kDeals:
      return ".deal";
    case IntradayKind::kDaySnapshot:
      return ".hr5";
    case IntradayKind::kMinutes:
      return ".mik";
  }
  // Reached only by a value outside the enumeration; the file name then has no extension.
  return "";
}

}  // namespace

fs::path IntradayIndexPath(const std::string& dataFolder, int32_t securityId) {
  return fs::path(dataFolder) / kIntradayFolder / "index" / (std::to_string(securityId) + ".dat");
}

fs::path IntradayFilePath(const std::string& dataFolder, int32_t securityId, int32_t date, IntradayKind kind) {
  // The date is split by integer arithmetic: 20240305 gives 2024, then 305 / 100 = 3, then 5,
  // hence the folders 2024/3/5. The date is not checked, so a negative one would give negative
  // folder names.
  const std::string id = std::to_string(securityId);
  return fs::path(dataFolder) / kIntradayFolder / std::to_string(date / 10000) / std::to_string(date % 10000 / 100) /
         std::to_string(date % 100) / id / (id + Extension(kind));
}

bool WriteIntradayIndex(const std::string& dataFolder, int32_t securityId, const std::vector<int32_t>& dates) {
  return WriteWholeFile(IntradayIndexPath(dataFolder, securityId), EncodeDateList(dates));
}

bool WriteIntradayFile(const std::string& dataFolder, int32_t securityId, int32_t date, IntradayKind kind,
                       std::string_view records) {
  return WriteWholeFile(IntradayFilePath(dataFolder, securityId, date, kind), records);
}

}  // namespace Qn::Services
