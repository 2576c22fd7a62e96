#pragma once
// One column of the simple grid's layout.
#include <cstdint>

#include "platform/base/CString.h"

class CQNGridColInfo {
 public:
  virtual ~CQNGridColInfo() = default;

  static constexpr uint32_t kVisible = 1;

  CString title;
  int32_t dataType = 18;  // tagDataType of the table column
  int32_t reserved = 0;
  int32_t precision = 0;
  int32_t alignment = 0;  // 0 left, 1 centred, 2 right
  CString format = u"%s";
  uint32_t flags = 3;
  int32_t width = 120;
};
