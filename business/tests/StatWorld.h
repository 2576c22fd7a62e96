#pragma once
// The world of the statistics tests: the data layer started on the stand-in's
// demo universe (served in-process, K-lines on), with the demo dictionary
// extended by the indicators the statistics read for their column settings
// and a few with the parameter shapes the indicator lists handle.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "data/tests/StartedDataLayer.h"
#include "services/DemoHalts.h"
#include "services/DemoIndicators.h"

namespace StatWorld {

inline constexpr int32_t kTotalShares = 30000049;     // no unit
inline constexpr int32_t kTradableShares = 30000050;  // unit "万股", ratio 10000
inline constexpr int32_t kReportKeyed = 39000001;     // first descriptor 18, then a date
inline constexpr int32_t kDated = 39000002;           // sample, date, a short count, a demo description
inline constexpr int32_t kBare = 39000003;            // no parameters
inline constexpr int32_t kDatedOfType3 = 39000004;    // sample, then a date parameter of type 3

// Securities of the demo universe the tests name: its first stocks in id
// order, its funds by the part they play in a test, and ids it lacks.
inline constexpr int kFirst = 1000001;
inline constexpr int kSecond = 1000002;
inline constexpr int kThird = 1000003;
inline constexpr int kStock = kFirst;
inline constexpr int kOtherStock = kSecond;
inline constexpr int kFund = 2000001;  // open-end, style 1
inline constexpr int kOpenFund = kFund;
inline constexpr int kStockFund = kFund;
inline constexpr int kPlainFund = 2000002;  // open-end, style 2
inline constexpr int kBondFund = kPlainFund;
inline constexpr int kMoneyFund = 2000004;
inline constexpr int kClosedFund = 2000009;
inline constexpr int kSkippingFund = Qn::Services::kDemoSkippingFund;
inline constexpr int kUnknown = 1999999;
inline constexpr int kUnknownFund = 2999999;

inline std::vector<Qn::Services::DemoIndicatorEntry> ExtraIndicators() {
  return {
      {kTotalShares, "总股本", 10, {5}, {1}, "", 1.0, 0},
      {kTradableShares, "流通股本", 10, {5}, {1}, "万股", 10000.0, 2},
      {kReportKeyed, "净利润", 10, {5, 5}, {18, 4}, "元", 1.0, 2},
      {kDated, "区间收益", 10, {5, 5, 3, 5}, {1, 23, 15, 22}, "%", 1.0, 2},
      {kBare, "常数", 10, {}, {}, "", 1.0, 2},
      {kDatedOfType3, "旧日期", 10, {5, 3}, {2, 11}, "", 1.0, 2},
  };
}

}  // namespace StatWorld

class StatWorldTest : public StartedDataLayerTest {
 protected:
  using StartedDataLayerTest::StartedDataLayerTest;
  void SetUp() override {
    StartedDataLayerTest::SetUp();
    WriteDictionary();
    BeforeStart();
    ASSERT_TRUE(StartAndWait());
    ASSERT_TRUE(StartKLines());
  }
  // Whether the dictionary keeps an indicator; a test leaves some out to see a statistic refuse.
  virtual bool Keeps(int32_t) const { return true; }
  // Runs with the System folder written, before the layer starts.
  virtual void BeforeStart() {}

 private:
  // The demo's indicators and the extra ones, in ascending id order as the dictionary keeps them.
  void WriteDictionary() {
    auto entries = Qn::Services::DemoIndicatorEntries(universe);
    for (auto& extra : StatWorld::ExtraIndicators())
      entries.push_back(extra);
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
    std::string bytes;
    for (const auto& entry : entries)
      if (Keeps(entry.id))
        bytes += Qn::Services::EncodeIndicatorRecord(entry);
    std::ofstream(System(Qn::Services::kIndicatorFile), std::ios::binary | std::ios::trunc) << bytes;
  }
};
