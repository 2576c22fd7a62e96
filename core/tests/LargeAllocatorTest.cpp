// Columns keep their values as they grow past the large-block size and
// shrink below it again, and large blocks start on a 2 MB boundary.
#include "core/table/LargeAllocator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/table/TypeColumn.h"

namespace {

using Qn::Core::LargeAllocator;
using Qn::Core::TypeColumn;

constexpr uint32_t kLargeDoubles = LargeAllocator<double>::kLarge / sizeof(double);

TEST(LargeAllocator, ColumnsKeepTheirValuesAcrossTheLargeBlockSize) {
  TypeColumn<double> doubles(3);
  TypeColumn<bool> flags(3);
  for (uint32_t row = 0; row < 3; ++row) {
    doubles.SetValue(row, row + 0.5);
    flags.SetValue(row, row != 1);
  }
  uint32_t previous = 0;
  for (const uint32_t size : {kLargeDoubles - 1, kLargeDoubles, 2 * kLargeDoubles + 1}) {
    SCOPED_TRACE(size);
    doubles.Resize(size);
    EXPECT_EQ(doubles.GetValue(2), 2.5);
    if (previous > 0)
      EXPECT_EQ(doubles.GetValue(previous - 1), -1.0);
    EXPECT_EQ(doubles.GetValue(size - 1), 0.0) << "a new row reads 0";
    doubles.SetValue(size - 1, -1.0);
    previous = size;
    // A bit a row: 64 times as many rows reach the same block size.
    flags.Resize(size * 64);
    EXPECT_FALSE(flags.GetValue(1));
    EXPECT_TRUE(flags.GetValue(2));
    EXPECT_FALSE(flags.GetValue(size * 64 - 1));
  }
  doubles.Truncate(3);
  doubles.Resize(4);
  EXPECT_EQ(doubles.GetValue(0), 0.5);
  EXPECT_EQ(doubles.GetValue(3), 0.0);
}

TEST(LargeAllocator, LargeBlocksStartOnAHugePage) {
  std::vector<double, LargeAllocator<double>> large(kLargeDoubles, 1.0);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(large.data()) % LargeAllocator<double>::kHugePage, 0u);
  std::vector<double, LargeAllocator<double>> small(8, 1.0);
  small = large;
  EXPECT_EQ(small.size(), large.size());
  EXPECT_EQ(small.back(), 1.0);
}

}  // namespace
