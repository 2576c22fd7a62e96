#pragma once
// Type ids built from their fields, as the base-info file carries them:
// market bits 0-3, class 4-7, sub-class 8-11, then the higher fields.
#include <cstdint>

constexpr int32_t Type(int market, int cls, int sub, uint32_t high = 0) {
  return static_cast<int32_t>(market | cls << 4 | sub << 8 | high);
}
constexpr uint32_t Third(int v) { return static_cast<uint32_t>(v) << 12; }
constexpr uint32_t Category(int v) { return static_cast<uint32_t>(v) << 17; }
constexpr uint32_t Style(int v) { return static_cast<uint32_t>(v) << 21; }
constexpr uint32_t BondKind(int v) { return static_cast<uint32_t>(v) << 12; }
constexpr uint32_t BondSub(int v) { return static_cast<uint32_t>(v) << 18; }
constexpr uint32_t Interest(int v) { return static_cast<uint32_t>(v) << 24; }

// The classes of market 0 the tests make securities of.
constexpr int32_t kStockType = Type(0, 0, 0);
constexpr int32_t kClosedFundType = Type(0, 1, 0);
constexpr int32_t kOpenFundType = Type(0, 1, 1);
constexpr int32_t kBondType = Type(0, 2, 0);
