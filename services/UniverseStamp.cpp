#include "services/UniverseStamp.h"

#include <dlfcn.h>

#include <filesystem>
#include <functional>
#include <string_view>

#include "services/AuthTokenFile.h"
#include "services/FileStore.h"
#include "services/KeptClock.h"

namespace Qn::Services {

namespace fs = std::filesystem;

std::optional<DemoUniverseSize> UniverseSizeNamed(const std::string& name) {
  if (name == "demo")
    return DemoUniverseSize{};
  if (name == "market")
    return kBenchmarkUniverse;
  return std::nullopt;
}

std::string GeneratorVersion() {
  Dl_info place{};
  std::optional<std::string> code;
  if (dladdr(reinterpret_cast<const void*>(&WriteDemoUniverse), &place) && place.dli_fname)
    code = ReadWholeFile(place.dli_fname);
  if (!code)  // linked into the program, whose name dladdr may not give as a path
    code = ReadWholeFile("/proc/self/exe");
  return code ? std::to_string(std::hash<std::string_view>{}(*code)) : std::string();
}

bool WriteUniverseOnce(const DemoUniverse& universe, const std::string& stamp, const std::string& dataFolder,
                       bool& written, std::string& error) {
  written = false;
  const fs::path stampFile = fs::path(dataFolder) / kUniverseStampFile;
  const std::optional<std::string> found = ReadWholeFile(stampFile);
  if (found == stamp)
    return true;
  std::error_code removed;
  if (found)  // the folder is this program's own: only what outlives a universe is kept
    for (const auto& entry : fs::directory_iterator(dataFolder, removed)) {
      const fs::path name = entry.path().filename();
      if (name == kAuthTokenFile || name == kKeptClockFile)
        continue;
      if (fs::remove_all(entry.path(), removed), removed)
        break;
    }
  if (removed) {
    error = "cannot empty " + dataFolder + ": " + removed.message();
    return false;
  }
  if (!WriteDemoUniverse(universe, dataFolder, error))
    return false;
  // Written last: a run stopped halfway leaves no stamp, and the next writes again.
  if (!WriteWholeFile(stampFile, stamp)) {
    error = "cannot write " + stampFile.string();
    return false;
  }
  written = true;
  return true;
}

}  // namespace Qn::Services
