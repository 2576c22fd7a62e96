/*
 * Checks the wait before a retry: the period doubles with each failure up to 60,000 ms, while a
 * longer period stays as it is and zero stays zero. For example, 10,000 ms after three failures
 * would be 80,000 and is cut to 60,000.
 */
#include "driver/threading/RetryBackoff.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using Qn::Drive::Threading::RetryDelayMs;

TEST(RetryBackoffTest, FailuresDoubleThePeriodUpToTheCap) {
  const struct {
    int64_t period;
    int32_t failures;
    int64_t delay;
  } rows[] = {
      {10'000, 0, 10'000},
      {10'000, 1, 20'000},
      {10'000, 2, 40'000},
      {10'000, 3, 60'000},
      {10'000, INT_MAX, 60'000},  // no overflow however long the service is down
      {1'000, 5, 32'000},
      {1'000, 6, 60'000},
      {90'000, 0, 90'000},
      {90'000, 4, 90'000},  // a period above the cap stays
      {0, 3, 0},
      {0, INT_MAX, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::Message() << row.period << " ms after " << row.failures << " failures");
    EXPECT_EQ(RetryDelayMs(row.period, row.failures), row.delay);
  }
}

}  // namespace
