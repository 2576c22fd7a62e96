/*
 * Writes one small settings file for each demo custom index, holding its index type.
 */
#include "services/DemoCustomIndexIni.h"

#include <filesystem>

#include "services/FileStore.h"

namespace Qn::Services {

std::string EncodeCustomIndexIni(int32_t indexType) {
  return "[parameter_set]\r\nindex_type=" + std::to_string(indexType) + "\r\n";
}

std::vector<std::pair<int32_t, int32_t>> DemoCustomIndexTypes() { return {{4998601, 1}, {4998602, 9}}; }

bool WriteDemoCustomIndexInis(const std::string& dataFolder, std::string& error) {
  const std::filesystem::path folder = std::filesystem::path(dataFolder) / kCustomIndexIniFolder;
  for (const auto& [id, type] : DemoCustomIndexTypes()) {
    // The file name is the id less 4000000, so 4998601 is written as 998601.ini. The first failure
    // ends the loop and leaves earlier files in place.
    if (!WriteWholeFile(folder / (std::to_string(id - 4000000) + ".ini"), EncodeCustomIndexIni(type))) {
      error = "cannot write the custom-index settings into " + folder.string();
      return false;
    }
  }
  return true;
}

}  // namespace Qn::Services
