#pragma once
// The security type id: small bit groups whose meaning depends on the class.
// A group is read as (typeId >> low) & ((1 << width) - 1).
#include <cstdint>

namespace Qn::Data::SecurityTypeId {

constexpr int32_t Field(int32_t typeId, int low, int width) {
  return static_cast<int32_t>((static_cast<uint32_t>(typeId) >> low) & ((1u << width) - 1u));
}

// 0 mainland, 3 international, 4 the ROE market, 15 the above market.
constexpr int32_t Market(int32_t typeId) { return Field(typeId, 0, 4); }
// 0 stock, 1 fund, 2 bond, 3 derivative, 4 repurchase, 5, 15 index.
constexpr int32_t Class(int32_t typeId) { return Field(typeId, 4, 4); }
constexpr int32_t SubClass(int32_t typeId) { return Field(typeId, 8, 4); }
constexpr int32_t ThirdLevel(int32_t typeId) { return Field(typeId, 12, 4); }
constexpr int32_t BondKind(int32_t typeId) { return Field(typeId, 12, 6); }
constexpr bool FundOnExchange(int32_t typeId) { return Field(typeId, 16, 1) != 0; }
constexpr int32_t DerivativeDetail(int32_t typeId) { return Field(typeId, 16, 4); }
constexpr int32_t IndexCategory(int32_t typeId) { return Field(typeId, 16, 4); }
constexpr int32_t FundCategory(int32_t typeId) { return Field(typeId, 17, 4); }
constexpr int32_t BondSubKind(int32_t typeId) { return Field(typeId, 18, 6); }
constexpr bool IndexHasSamples(int32_t typeId) { return Field(typeId, 20, 1) != 0; }
constexpr bool IndexHasWeights(int32_t typeId) { return Field(typeId, 21, 1) != 0; }
constexpr bool IndexSamplesChange(int32_t typeId) { return Field(typeId, 22, 1) != 0; }
constexpr int32_t FundStyle(int32_t typeId) { return Field(typeId, 21, 4); }
constexpr int32_t FundStyleId(int32_t typeId) { return Field(typeId, 17, 8); }  // category and style together
constexpr int32_t BondInterest(int32_t typeId) { return Field(typeId, 24, 4); }

}  // namespace Qn::Data::SecurityTypeId
