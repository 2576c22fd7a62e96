/*
 * Pins down how typed table columns copy, search, compare, sort, resize, gather and serialise
 * their rows. The tests build a column from a list of values, run an operation and compare the
 * outcome with plain vectors. Sorting leaves the column itself alone: the caller passes a list of
 * row numbers, which is rearranged in place. The last test turns to the column class that keeps
 * one value for all its rows, where ranges and row numbers work differently.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <random>
#include <sstream>

#include "core/table/ColumnInfo.h"
#include "core/table/NoValue.h"
#include "core/table/TypeColumn.h"
#include "core/table/TypeColumn_SingleCell.h"
#include "core/tests/QuietNaN.h"

using namespace Qn::Core;

namespace {

// Sizes the column first, then fills it row by row. Callers that pass a braced list must name T,
// because it cannot be deduced from braces.
template <class T>
TypeColumn<T> MakeColumn(const std::vector<T>& values) {
  TypeColumn<T> column(static_cast<uint32_t>(values.size()));
  for (uint32_t i = 0; i < values.size(); ++i) column.SetValue(i, values[i]);
  return column;
}

template <class T>
std::vector<T> Values(const TypeColumn<T>& column) {
  std::vector<T> values;
  for (uint32_t i = 0; i < column.Size(); ++i) values.push_back(column.GetValue(i));
  return values;
}

std::vector<uint32_t> Identity(uint32_t n) {
  std::vector<uint32_t> order(n);
  for (uint32_t i = 0; i < n; ++i) order[i] = i;
  return order;
}

}  // namespace

TEST(TypeColumn, SubCloneTakesAnInclusiveRangeOrRefusesIt) {
  const auto column = MakeColumn<int32_t>({10, 11, 12, 13, 14});
  // SubClone hands back a raw pointer that the caller owns, hence the unique_ptr. Both bounds are
  // included, so (2, 2) is one row.
  std::unique_ptr<Column> one(column.SubClone(2, 2));
  ASSERT_NE(one, nullptr);
  EXPECT_EQ(Values(dynamic_cast<TypeColumn<int32_t>&>(*one)), std::vector<int32_t>{12});
  std::unique_ptr<Column> middle(column.SubClone(1, 3));
  EXPECT_EQ(Values(dynamic_cast<TypeColumn<int32_t>&>(*middle)), (std::vector<int32_t>{11, 12, 13}));
  // A reversed range gives null, and so does an end past the last row: five rows end at 4, so 5 is
  // refused, not clipped.
  EXPECT_EQ(column.SubClone(3, 2), nullptr);
  EXPECT_EQ(column.SubClone(0, 5), nullptr);
}

TEST(TypeColumn, FindAppendsMatchesInRowOrder) {
  const auto column = MakeColumn<int32_t>({0, 7, 0, 0, 7, 0});
  // The 9 is there beforehand to show that Find appends and does not clear the caller's list.
  std::vector<uint32_t> rows{9};
  const int32_t seven = 7;
  column.Find(&seven, rows);
  EXPECT_EQ(rows, (std::vector<uint32_t>{9, 1, 4}));

  const int32_t absent = 3;
  column.Find(&absent, rows);
  EXPECT_EQ(rows.size(), 3u);
}

TEST(TypeColumn, FindUsesNumericEqualityForFloatingPoint) {
  const auto column = MakeColumn<double>({1.0, -0.0, kNaN, 0.0});
  std::vector<uint32_t> rows;
  const double zero = 0.0;
  // Both zeros match because -0.0 == 0.0, though their bits differ. NaN equals nothing, itself
  // included, so searching for it finds no row.
  column.Find(&zero, rows);
  EXPECT_EQ(rows, (std::vector<uint32_t>{1, 3}));
  rows.clear();
  column.Find(&kNaN, rows);
  EXPECT_TRUE(rows.empty());
}

TEST(TypeColumn, FindMatchesDateTimesWithinHalfASecond) {
  COleDateTime noon(2024, 1, 2, 12, 0, 0);
  COleDateTime close = noon;
  // m_dt counts in days, so 0.4 / 86400 is 0.4 seconds, inside the half second allowed. The third
  // row is a full second away and must not match.
  close.m_dt += 0.4 / 86400;
  COleDateTime invalid;
  invalid.SetStatus(COleDateTime::invalid);
  const auto column = MakeColumn<COleDateTime>({close, invalid, COleDateTime(2024, 1, 2, 12, 0, 1)});
  std::vector<uint32_t> rows;
  column.Find(&noon, rows);
  EXPECT_EQ(rows, std::vector<uint32_t>{0});
  rows.clear();
  // An invalid date matches nothing, not even the invalid date in row 1.
  column.Find(&invalid, rows);
  EXPECT_TRUE(rows.empty());
}

TEST(TypeColumn, CompareGivesOneWhenRowIGoesFirst) {
  const auto ints = MakeColumn<int32_t>({1, 2, 2});
  // The sign is the reverse of strcmp's: 1 means that the first row named goes first. Rows 0 and 1
  // hold 1 and 2, so ascending gives 1 and descending -1.
  EXPECT_EQ(ints.Compare(0, 1, true), 1);
  EXPECT_EQ(ints.Compare(0, 1, false), -1);
  EXPECT_EQ(ints.Compare(1, 0, true), -1);
  EXPECT_EQ(ints.Compare(1, 2, true), 0);
  EXPECT_EQ(ints.Compare(1, 2, false), 0);

  const auto texts = MakeColumn<CString>({u"B", u"a"});
  EXPECT_EQ(texts.Compare(0, 1, true), 1);  // ordinal: 'B' < 'a'

  const auto doubles = MakeColumn<double>({kNaN, 1.0});
  // NaN is neither less nor greater than 1.0, so the pair ties. Invalid dates below tie with valid
  // ones in the same way.
  EXPECT_EQ(doubles.Compare(0, 1, true), 0);

  COleDateTime invalid;
  invalid.SetStatus(COleDateTime::invalid);
  const auto dates = MakeColumn<COleDateTime>({invalid, COleDateTime(2020, 1, 1, 0, 0, 0)});
  EXPECT_EQ(dates.Compare(0, 1, true), 0);
  EXPECT_EQ(dates.Compare(1, 0, false), 0);
}

TEST(TypeColumn, SortIndexPlacesSentinelsByTheTypesOrder) {
  const auto doubles = MakeColumn<double>({2.0, NOVALUE_DOUBLE, -1.0});
  auto order = Identity(3);
  // The missing-value marker for doubles sorts below -1.0, so ascending order begins with row 1.
  doubles.SortIndex(order, true);
  EXPECT_EQ(order, (std::vector<uint32_t>{1, 2, 0}));
  doubles.SortIndex(order, false);
  EXPECT_EQ(order, (std::vector<uint32_t>{0, 2, 1}));

  // Unsigned sentinels are the largest value, so they sort last.
  const auto unsigneds = MakeColumn<uint32_t>({NOVALUE_UINT4, 5, 3});
  order = Identity(3);
  unsigneds.SortIndex(order, true);
  EXPECT_EQ(order, (std::vector<uint32_t>{2, 1, 0}));
}

// NaN ties with every number, so the comparison is not the strict weak ordering that std::sort
// demands. The test therefore asks nothing about where the NaN rows land, only that the numbers
// all survive and are in order among themselves.
TEST(TypeColumn, SortIndexWithNaNsStaysWithinTheIndexAndOrdersTheRest) {
  // The fixed seed gives the same figures on each run.
  std::mt19937 random(7);
  std::uniform_real_distribution<double> figure(-1000, 1000);
  std::vector<double> values(2000);
  for (size_t i = 0; i < values.size(); ++i) values[i] = i % 7 == 0 ? kNaN : figure(random);
  const auto column = MakeColumn<double>(values);

  for (bool ascending : {true, false}) {
    auto order = Identity(static_cast<uint32_t>(values.size()));
    column.SortIndex(order, ascending);
    std::vector<double> numbers;
    for (uint32_t row : order)
      if (!std::isnan(values[row])) numbers.push_back(values[row]);
    // Every seventh value from index 0 is NaN: (2000 + 6) / 7 = 286 of them, which leaves 1714
    // numbers.
    EXPECT_EQ(numbers.size(), values.size() - (values.size() + 6) / 7);
    if (ascending)
      EXPECT_TRUE(std::is_sorted(numbers.begin(), numbers.end()));
    else
      EXPECT_TRUE(std::is_sorted(numbers.rbegin(), numbers.rend()));
  }
}

TEST(TypeColumn, SortIndexOfRowsAlreadyInOrderOrReversed) {
  const auto numbers = MakeColumn<int32_t>({1, 2, 3, 4});
  // Dates written year first sort as text in the same order as by time, so both columns share the
  // expected results.
  const auto texts = MakeColumn<CString>({u"2024-01-02", u"2024-01-03", u"2024-01-04", u"2024-01-05"});
  struct Case {
    std::vector<uint32_t> order;
    bool ascending;
    std::vector<uint32_t> sorted;
  };
  const Case cases[] = {
      {{0, 1, 2, 3}, true, {0, 1, 2, 3}},
      {{0, 1, 2, 3}, false, {3, 2, 1, 0}},
      {{3, 2, 1, 0}, true, {0, 1, 2, 3}},
      {{2, 0, 3, 1}, false, {3, 2, 1, 0}},
      {{1, 0, 2, 3}, true, {0, 1, 2, 3}},
  };
  for (const Case& c : cases) {
    auto order = c.order;
    numbers.SortIndex(order, c.ascending);
    EXPECT_EQ(order, c.sorted);
    // SortIndex has overwritten the list, so the starting order must be restored before the second
    // column is sorted.
    order = c.order;
    texts.SortIndex(order, c.ascending);
    EXPECT_EQ(order, c.sorted);
  }
}

TEST(TypeColumn, PartialSortIndexLeavesEntriesOutsideTheRange) {
  const auto column = MakeColumn<int32_t>({5, 4, 3, 2, 1});
  auto order = Identity(5);
  // Both positions are included: entries 1 to 3 name rows 1, 2, 3 with values 4, 3, 2, which
  // ascending turns into rows 3, 2, 1. Entries 0 and 4 stay, although their values are out of
  // order.
  column.PartialSortIndex(order, 1, 3, true);
  EXPECT_EQ(order, (std::vector<uint32_t>{0, 3, 2, 1, 4}));
}

TEST(TypeColumn, ResizeKeepsValuesAndAddsZeroValues) {
  auto texts = MakeColumn<CString>({u"a", u"b"});
  texts.Resize(4);
  EXPECT_EQ(Values(texts), (std::vector<CString>{u"a", u"b", u"", u""}));
  texts.Truncate(1);
  EXPECT_EQ(Values(texts), std::vector<CString>{u"a"});
}

// Large columns take their blocks from the huge-page allocator: values must
// cross between the two kinds of block, both ways, as they stand.
TEST(TypeColumn, ValuesCrossBetweenOrdinaryAndHugeBlocks) {
  auto check = [](auto first, auto last) {
    using T = decltype(first);
    // Three elements more than fill a block of kHugePageBlock bytes, so the column is just past
    // that size whatever the width of T.
    const uint32_t large = uint32_t(kHugePageBlock / sizeof(T)) + 3;
    auto column = MakeColumn<T>({first, last});
    column.Resize(large);
    column.SetValue(large - 1, last);
    EXPECT_EQ(column.GetValue(0), first);
    EXPECT_EQ(column.GetValue(1), last);
    EXPECT_EQ(column.GetValue(large - 2), T());

    // Gathering the last row and the first two into a small column, then
    // back into a large one.
    const uint32_t rows[] = {large - 1, 0, 1};
    column.Gather(rows, 3);
    EXPECT_EQ(Values(column), (std::vector<T>{last, first, last}));
    column.Resize(large);
    std::vector<uint32_t> reversed = Identity(large);
    std::reverse(reversed.begin(), reversed.end());
    // Row r takes the old row large - 1 - r. The old rows 0, 1, 2 held last, first, last, so these
    // now sit at the far end and row 0 receives a zero value.
    column.Gather(reversed.data(), large);
    EXPECT_EQ(column.GetValue(large - 1), last);
    EXPECT_EQ(column.GetValue(large - 3), last);
    EXPECT_EQ(column.GetValue(0), T());

    // The clone must own its values: cutting the column to two rows afterwards may not disturb the
    // clone's far end.
    std::unique_ptr<Column> copy(column.Clone());
    column.Truncate(2);
    EXPECT_EQ(Values(column), (std::vector<T>{T(), T()}));
    EXPECT_EQ(dynamic_cast<TypeColumn<T>&>(*copy).GetValue(large - 2), first);
  };
  check(int32_t(7), int32_t(-9));
  check(1.5, -2.25);
  check(CString(u"首行文本较长不在串内"), CString(u"末"));
}

TEST(TypeColumn, BinaryFormRoundTripsEveryElementType) {
  // The width is the exact number of bytes WriteBinary must produce, so a change to the stored
  // format fails here even if reading and writing still agree.
  auto roundTrip = [](auto value, size_t width) {
    using T = decltype(value);
    TypeColumn<T> source(1), target(1);
    source.SetValue(0, value);
    std::stringstream stream;
    source.WriteBinary(0, stream);
    EXPECT_EQ(stream.str().size(), width) << typeid(T).name();
    target.ReadBinary(0, stream);
    EXPECT_TRUE(ElementTraits<T>::Equal(target.GetValue(0), value)) << typeid(T).name();
  };
  roundTrip(true, 1);
  roundTrip(WCHAR{u'基'}, 2);
  roundTrip(uint8_t{200}, 1);
  roundTrip(int16_t{-300}, 2);
  roundTrip(uint16_t{60000}, 2);
  roundTrip(int32_t{-70000}, 4);
  roundTrip(uint32_t{4000000000u}, 4);
  roundTrip(int64_t{-5000000000}, 8);
  roundTrip(uint64_t{NOVALUE_UINT8}, 8);
  roundTrip(1.5f, 4);
  roundTrip(NOVALUE_DOUBLE, 8);
  roundTrip(COleDateTime(2024, 2, 29, 9, 30, 0), 12);
  // Text takes four bytes plus two for each UTF-16 unit, so these two characters make eight.
  roundTrip(CString(u"净值"), 4 + 2 * 2);
}

TEST(TypeColumn_SingleCell, OneValueStandsForEveryRow) {
  std::unique_ptr<Column> created(ColumnInfo::CreateFactory(dtype_val_string, 50, true));
  auto& column = dynamic_cast<TypeColumn_SingleCell<CString>&>(*created);
  EXPECT_EQ(column.Size(), 1u);
  column.SetValue(u"x");
  // Resizing changes only the reported row count; the one value stays as it was.
  column.Resize(1000);
  EXPECT_EQ(column.Size(), 1000u);
  EXPECT_EQ(column.GetValue(), u"x");

  std::vector<uint32_t> rows;
  const CString x(u"x");
  // Find reports row 0 alone, although all 1000 rows share the value.
  column.Find(&x, rows);
  EXPECT_EQ(rows, std::vector<uint32_t>{0});

  // The range is ignored here: (5, 2), which TypeColumn would refuse, still yields a copy with all
  // the rows.
  std::unique_ptr<Column> copy(column.SubClone(5, 2));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Size(), 1000u);

  column.Truncate(3);
  EXPECT_EQ(column.GetValue(), u"x");
  // Truncating to 0 resets the value, while truncating to 3 kept it. Neither changes the row
  // count.
  column.Truncate(0);
  EXPECT_EQ(column.GetValue(), u"");
  EXPECT_EQ(column.Size(), 1000u);
}
