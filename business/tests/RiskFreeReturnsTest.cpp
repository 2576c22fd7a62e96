// The risk-free return of a period from the benchmark interest table, on a
// file whose series are mixed as the data service sends them.
#include "business/stat/RiskFreeReturns.h"

#include <gtest/gtest.h>

#include <string>

#include "data/dictionary/BasicInterest.h"
#include "data/tests/ServedExFiles.h"
#include "services/DemoDictionary.h"

namespace {

using Qn::Business::DailyShare;
using Qn::Business::RiskFreeReturn;
using Qn::Business::RiskFreeRule;

class RiskFreeReturnsTest : public ServedExFilesTest {
 protected:
  void SetUp() override {
    ServedExFilesTest::SetUp();
    Qn::Data::BasicInterest::GetInstance()->Clear();
  }
  void TearDown() override {
    Qn::Data::BasicInterest::GetInstance()->Clear();
    ServedExFilesTest::TearDown();
  }
};

TEST_F(RiskFreeReturnsTest, TheRateInForceComesFromTheWholeFile) {
  // The rate of the record the table found was read at that index of the
  // first series, not of the file: with the lending and central bank rates
  // before the deposit rates, it read past the series and earned nothing.
  std::string rates;
  for (const Qn::Services::InterestRecord& record : {Qn::Services::InterestRecord{2, 1, 20240101, 4.00, 0},
                                                     {3, 1, 20240101, 2.00, 0},
                                                     {1, 8, 20240101, 3.65, 0.35},
                                                     {1, 8, 20240301, 1.825, 0.35}})
    rates += Qn::Services::EncodeInterestRecord(record);
  Serve(Qn::Services::kInterestFileKind, Qn::Services::kInterestFileId, rates);

  const RiskFreeRule atDate{1, 0, true};
  EXPECT_EQ(RiskFreeReturn(atDate, 20240214, 20240215), DailyShare(3.65));
  EXPECT_EQ(RiskFreeReturn(atDate, 20240314, 20240315), DailyShare(1.825));
  EXPECT_EQ(RiskFreeReturn(atDate, 20231230, 20231231), 0) << "before the first rate";
  // The table's rate earns from the previous period date up to the day before the date.
  EXPECT_DOUBLE_EQ(RiskFreeReturn({1, 0, false}, 20240228, 20240302), 2 * DailyShare(3.65) + DailyShare(1.825));
}

}  // namespace
