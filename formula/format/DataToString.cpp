#include "formula/format/DataToString.h"

#include <algorithm>

#include "formula/format/DateFormat.h"

namespace {

constexpr uint32_t kIntegerKey = 0x10000;
constexpr uint32_t kRealKey = 0x20000;
constexpr uint32_t kDateKey = 0x30000;

// Ratios by the index in bits 4 to 7 of a real key.
constexpr double kRegistryRatios[16] = {1, 100, 0.001, 0.0001, 0.000001, 0.00000001, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};

}  // namespace

NumberFormat* DataToString::F2S(int decimals, int ratioIndex, bool thousands) {
  uint32_t key = kRealKey | (static_cast<uint32_t>(decimals) & 7) | (thousands ? 8 : 0);
  if (ratioIndex >= 0) key |= static_cast<uint32_t>(std::min(ratioIndex, 5)) * 16;
  return _GetInstance()._GetFormat(key);
}

NumberFormat* DataToString::I2S() { return _GetInstance()._GetFormat(kIntegerKey); }

NumberFormat* DataToString::D2S() { return _GetInstance()._GetFormat(kDateKey); }

DataToString& DataToString::_GetInstance() {
  // Deleted with its formatters at process exit.
  static DataToString instance;
  return instance;
}

NumberFormat* DataToString::_GetFormat(uint32_t key) {
  // Integer and date keys share one formatter each, unknown kinds one under 0.
  const uint32_t kind = key >> 16;
  const uint32_t filedKey = kind == 1 ? kIntegerKey : kind == 2 ? key : kind == 3 ? kDateKey : 0;
  std::unique_ptr<NumberFormat>& format = m_formats[filedKey];
  if (format) return format.get();
  if (kind == 2) {
    const int decimals = (key & 7) == 7 ? -1 : static_cast<int>(key & 7);
    format = std::make_unique<NumberFormat>(decimals, (key & 8) != 0, kRegistryRatios[(key >> 4) & 15]);
  } else if (kind == 3) {
    format = std::make_unique<DateFormat>(DateFormat::kLayoutSeparated, u"/");
  } else {
    format = std::make_unique<NumberFormat>(0, false, 1.0);
  }
  return format.get();
}
