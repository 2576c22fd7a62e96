#pragma once
// The record of a fund in a demo two-day NAV file; the test fails without one.
#include <gtest/gtest.h>

#include <cstdint>

#include "services/DemoFundNav2Days.h"

inline Qn::Services::TwoDayNav RecordOf(const Qn::Services::TwoDayNavFile& file, int32_t id) {
  for (const Qn::Services::TwoDayNav& record : file.records)
    if (record.securityId == id)
      return record;
  ADD_FAILURE() << "no demo record of " << id;
  return {};
}
