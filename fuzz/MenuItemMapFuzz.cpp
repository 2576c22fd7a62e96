// The menu-item map on outside bytes: "\Menu_Item_Map.dat" of the system
// data folder. Only whole 12-byte records are read, and every answer comes
// from one of them.
#include <stdlib.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <vector>

#include "data/dictionary/MenuItemMapData.h"
#include "fuzz/DriverFuzzSetup.h"
#include "fuzz/FuzzCheck.h"
#include "platform/base/FileContent.h"
#include "platform/base/PathConvert.h"
#include "profile/SystemPath.h"

namespace {

CString MapPath() {
  return Qn::Core::SystemPath::GetInstance()->GetSystemDataPath() + u"\\Menu_Item_Map.dat";
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The program folder, and with it the system data folder, lies in the fuzz folder.
  setenv("QN_HOME", StartDriverForFuzzing().Linux("").c_str(), 1);
  std::filesystem::create_directories(std::filesystem::path(ToLinuxPath(MapPath())).parent_path());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!ReplaceFileContent(MapPath(), data, size)) return 0;
  Qn::Data::MenuItemMapData& map = *Qn::Data::MenuItemMapData::GetInstance();
  map.Reset();
  const size_t records = size / 12;
  for (size_t at = 0; at < records && at < 64; ++at) {
    int32_t fields[3];
    std::memcpy(fields, data + at * 12, sizeof fields);
    std::vector<int> indicators;
    FUZZ_CHECK(map.GetIndicatorByMenuItemId(indicators, fields[0]), "a whole record did not load");
    FUZZ_CHECK(!indicators.empty() && indicators.size() <= records, "a record's menu item has no indicators");
    const int first = map.GetFirstIndicatorIdByMenuItemId(fields[0]);
    FUZZ_CHECK(first == indicators.front(), "the first indicator differs from the list's");
    int32_t order = 0;
    for (size_t earlier = 0; earlier <= at; ++earlier) {
      int32_t other[3];
      std::memcpy(other, data + earlier * 12, sizeof other);
      if (other[0] == fields[0] && other[1] == fields[1]) {
        order = other[2];
        break;
      }
    }
    FUZZ_CHECK(map.GetOrderIdInXml(fields[0], fields[1]) == order, "not the order of the pair's first record");
  }
  std::vector<int> untouched{1};
  if (records == 0) FUZZ_CHECK(!map.GetIndicatorByMenuItemId(untouched, 0) && untouched.size() == 1, "no record loaded");
  return 0;
}
