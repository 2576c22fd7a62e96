#pragma once
// The process-wide registry of shared formatters, addressed by a key: bits
// 16 to 31 the kind (1 integer, 2 real, 3 date), for reals bits 0 to 2 the
// decimals (7 free), bit 3 the thousands separator and bits 4 to 7 the ratio
// index. Formatters from here are borrowed: never delete one or hand it to a
// table column.
#include <cstdint>
#include <map>
#include <memory>

#include "formula/format/NumberFormat.h"

class DataToString {
 public:
  // decimals -1 gives free decimals; ratio index 0 → 1, 1 → 100, 2 → 0.001,
  // 3 → 0.0001, 4 → 0.000001, 5 and above → 0.00000001 (negative: 1).
  static NumberFormat* F2S(int decimals, int ratioIndex, bool thousands);
  static NumberFormat* I2S();
  static NumberFormat* D2S();

 protected:
  static DataToString& _GetInstance();
  NumberFormat* _GetFormat(uint32_t key);

 private:
  std::map<uint32_t, std::unique_ptr<NumberFormat>> m_formats;
};
