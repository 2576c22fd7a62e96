#pragma once
// The world of the ledger's market-data tests: the data layer started on the
// stand-in's demo universe (served in-process, K-lines on) with the server's
// Shanghai clock simulated on a day after the demo calendar, and fixture
// securities a test adds where the demo has none of a kind (B shares).
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <utility>

#include "data/securities/DataLayerObjects.h"
#include "data/securities/SecurityDataMem.h"
#include "data/securities/SecurityQuotation.h"
#include "data/tests/DayClock.h"
#include "data/tests/StartedDataLayer.h"
#include "platform/base/SimulatedClock.h"

namespace LedgerMarketWorld {

// Monday 2025-01-06, the first trading day after the demo calendar's last (2024-12-31).
inline constexpr int kToday = 20250106;

// Demo securities the tests name.
inline constexpr int kStock = 1000001;        // Shanghai A share
inline constexpr int kOpenFund = 2000001;     // open-end, not money market
inline constexpr int kMoneyFund = 2000004;    // open-end money market
inline constexpr int kLof = 2000007;           // Shenzhen
inline constexpr int kEtf = 2000008;           // Shanghai
inline constexpr int kClosedFund = 2000009;    // Shenzhen
inline constexpr int kGovernmentBond = 3000001;
inline constexpr int kEnterpriseBond = 3000002;
inline constexpr int kConvertibleBond = 3000003;
inline constexpr int kReferenceIndex = 4000208;
inline constexpr int kAbsent = 1999999;

}  // namespace LedgerMarketWorld

class LedgerMarketTest : public StartedDataLayerTest {
 protected:
  // The server's Shanghai clock at 10:00 of the day.
  explicit LedgerMarketTest(int today = LedgerMarketWorld::kToday) : clock(LocalTimeOf(today)) {}
  // On a variant of the demo universe.
  explicit LedgerMarketTest(Qn::Services::DemoUniverse world)
      : StartedDataLayerTest(std::move(world)), clock(LocalTimeOf(LedgerMarketWorld::kToday)) {}

  void SetUp() override {
    StartedDataLayerTest::SetUp();
    ASSERT_TRUE(StartAndWait());
    ASSERT_TRUE(StartKLines());
  }

  // A security the demo lacks, of the type id and bourse given; the data
  // layer owns it until it ends.
  static Qn::Data::SecurityQuotation* AddFixture(int32_t id, int32_t typeId, int32_t bourseId) {
    auto security = std::make_unique<Qn::Data::SecurityQuotation>();
    security->SetId(id);
    security->SetSecurityTypeId(typeId);
    security->SetBourseId(bourseId);
    return Qn::Data::gpSecurityDataMem->AddSecurity(id, std::move(security));
  }

  SimulatedClock clock;
};
