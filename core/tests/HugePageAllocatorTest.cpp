// Large blocks start on a 2 MiB boundary, copies cross between large and
// small blocks, and a bit column (whose vector rebinds the allocator) keeps
// its values as it grows past the large-block size and shrinks again. Large
// vectors grow by a quarter.
#include "core/base/HugePageAllocator.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "core/table/TypeColumn.h"

namespace {

using Qn::Core::HugePageVector;
using Qn::Core::kHugePageBlock;
using Qn::Core::TypeColumn;

TEST(HugePageAllocator, LargeBlocksStartOnAHugePage) {
  HugePageVector<double> large(kHugePageBlock / sizeof(double), 1.0);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(large.data()) % (size_t(2) << 20), 0u);
  HugePageVector<double> small(8, 1.0);
  small = large;
  EXPECT_EQ(small.size(), large.size());
  EXPECT_EQ(small.back(), 1.0);
  large = HugePageVector<double>(8, 2.0);
  EXPECT_EQ(large.back(), 2.0);
}

TEST(HugePageAllocator, BitColumnsKeepTheirValuesAcrossTheLargeBlockSize) {
  // Eight rows a byte: this many rows reach the large-block size.
  const uint32_t large = static_cast<uint32_t>(kHugePageBlock * 8);
  TypeColumn<bool> flags(3);
  for (uint32_t row = 0; row < 3; ++row) flags.SetValue(row, row != 1);
  for (const uint32_t size : {large - 64, large, 2 * large + 1}) {
    SCOPED_TRACE(size);
    flags.Resize(size);
    EXPECT_FALSE(flags.GetValue(1));
    EXPECT_TRUE(flags.GetValue(2));
    EXPECT_FALSE(flags.GetValue(size - 1)) << "a new row reads false";
  }
  flags.Truncate(3);
  flags.Resize(4);
  EXPECT_TRUE(flags.GetValue(0));
  EXPECT_FALSE(flags.GetValue(3));
}

TEST(HugePageAllocator, LargeVectorsGrowByAQuarter) {
  const size_t large = kHugePageBlock / sizeof(int32_t);
  HugePageVector<int32_t> values(large);
  values.shrink_to_fit();
  const size_t capacity = values.capacity();
  Qn::Core::ReserveToGrow(values, capacity + 1);
  EXPECT_EQ(values.capacity(), capacity + capacity / 4);
  Qn::Core::ReserveToGrow(values, 3 * capacity);
  EXPECT_EQ(values.capacity(), 3 * capacity) << "a larger request is met exactly";

  HugePageVector<int32_t> small(8);
  Qn::Core::ReserveToGrow(small, 9);
  EXPECT_EQ(small.capacity(), 8u) << "small vectors grow as the vector does";
}

}  // namespace
