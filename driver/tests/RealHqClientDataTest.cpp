// The quote client's data: snapshots replace, newer differences add, older
// ones only move the date, refused streams change nothing, and Read hands
// out 33 values a row whatever the matrix's width.
#include "driver/realtime/RealHqClientData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/MatrixStreamWriter.h"
#include "services/QuoteStreamService.h"

namespace {

using Qn::Services::EncodeMatrixStream;
using Qn::Services::MatrixStreamFields;
using Qn::Services::QuoteMatrix;

// A matrix of rows x 33 whose cells are base + row * 100 + column.
QuoteMatrix Quotes(int32_t rows, int32_t base) {
  // Quotes(3, 1000) holds 1000 to 1032, 1100 to 1132 and 1200 to 1232. Adding 7 to each cell
  // therefore gives exactly Quotes(3, 1007), which the difference test relies on.
  QuoteMatrix matrix{rows, 33, {}};
  for (int32_t row = 0; row < rows; ++row)
    for (int32_t column = 0; column < 33; ++column)
      matrix.cells.push_back(base + row * 100 + column);
  return matrix;
}

// A copy of one Read, so that an earlier state can still be compared after further updates. The
// cells lie row by row, 33 to a row.
struct Snapshot {
  int32_t count = 0, date = 0, time = 0;
  std::vector<int32_t> cells;
};

// Copies the rows out at once, so the result doesn't depend on how long the pointer from Read
// stays valid. It also checks that the pointer is null exactly when the count is 0.
Snapshot ReadAll(CRealHqClientData& data) {
  Snapshot read;
  const DBF_REAL* records = data.Read(&read.count, &read.date, &read.time);
  EXPECT_EQ(records == nullptr, read.count == 0);
  for (int32_t row = 0; row < read.count; ++row)
    read.cells.insert(read.cells.end(), records[row].values, records[row].values + 33);
  return read;
}

// Passes the text on as raw bytes. The result is 1 when the stream's cells were taken and 0 when
// they were not.
int Apply(CRealHqClientData& data, const std::string& stream) {
  return data.Update(reinterpret_cast<const uint8_t*>(stream.data()), static_cast<int>(stream.size()));
}

// The time follows from the version, 100005 for version 5, so the time read back tells which
// stream's cells were taken last.
MatrixStreamFields Fields(int32_t version, int32_t date, bool full) {
  return {0, version, date, 100000 + version, full};
}

TEST(RealHqClientDataTest, ReadBeforeAnyStreamIsNullWithZeros) {
  CRealHqClientData data(10);
  // The -1 values show that Read writes its three outputs even when it returns null.
  LONG count = -1, date = -1, time = -1;
  EXPECT_EQ(data.Read(&count, &date, &time), nullptr);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(date, 0);
  EXPECT_EQ(time, 0);
  EXPECT_EQ(data.Get_Ver(), 0);
}

TEST(RealHqClientDataTest, DifferencesApplyOnlyAboveTheVersion) {
  CRealHqClientData data(2);  // the buffers grow to the 3 rows
  ASSERT_EQ(Apply(data, EncodeMatrixStream(Fields(5, 20240305, true), Quotes(3, 1000))), 1);
  const Snapshot first = ReadAll(data);
  EXPECT_EQ(first.count, 3);
  EXPECT_EQ(first.date, 20240305);
  EXPECT_EQ(first.time, 100005);
  EXPECT_EQ(first.cells, Quotes(3, 1000).cells);

  const QuoteMatrix step{3, 33, std::vector<int32_t>(99, 7)};
  // A difference must carry a version above the held one. This one moves the date to 20240306,
  // while cells, time and version stay as version 5 left them.
  EXPECT_EQ(Apply(data, EncodeMatrixStream(Fields(5, 20240306, false), step)), 0) << "version 5 on version 5";
  Snapshot same = ReadAll(data);
  EXPECT_EQ(same.date, 20240306) << "a refused difference still takes its date";
  same.date = first.date;
  EXPECT_EQ(same.cells, first.cells);
  EXPECT_EQ(same.time, first.time);
  EXPECT_EQ(data.Get_Ver(), 5);

  // Version 6 is above 5, so 7 is added to each of the 99 cells.
  ASSERT_EQ(Apply(data, EncodeMatrixStream(Fields(6, 20240306, false), step)), 1);
  const Snapshot added = ReadAll(data);
  EXPECT_EQ(added.cells, Quotes(3, 1007).cells) << "the difference's cells are added";
  EXPECT_EQ(added.time, 100006);
  EXPECT_EQ(data.Get_Ver(), 6);

  // A snapshot isn't bound by the version order: 2 after 6 replaces three rows by one and takes
  // the held version back to 2.
  ASSERT_EQ(Apply(data, EncodeMatrixStream(Fields(2, 20240307, true), Quotes(1, 50))), 1);
  EXPECT_EQ(ReadAll(data).cells, Quotes(1, 50).cells) << "a lower snapshot replaces the data";
  EXPECT_EQ(data.Get_Ver(), 2);
}

// A stream that breaks its limits is refused whole: not even the date moves.
TEST(RealHqClientDataTest, ARefusedStreamLeavesTheDataAsItWas) {
  Qn::Services::QuoteStreamService service;
  // Version 9 is above the 4 held below, so a refusal comes from the fault and not from the
  // version.
  service.Publish(9, Quotes(2, 1), 20240308, 93000);
  CRealHqClientData data(2);
  ASSERT_EQ(Apply(data, EncodeMatrixStream(Fields(4, 20240305, true), Quotes(2, 500))), 1);
  const Snapshot before = ReadAll(data);
  for (const auto fault : {Qn::Services::QuoteStreamFault::kTooManyRowEnds,
                           Qn::Services::QuoteStreamFault::kTagBeyondColumns,
                           Qn::Services::QuoteStreamFault::kValuePastEnd,
                           Qn::Services::QuoteStreamFault::kRowsAboveLength,
                           Qn::Services::QuoteStreamFault::kLengthPastBody}) {
    SCOPED_TRACE(static_cast<int>(fault));
    service.SetFault(fault, 1);
    // A V of 0 asks as a client without data does, since its version starts at 0.
    EXPECT_EQ(Apply(data, service.Answer({{"V", "0"}}).body), 0);
    const Snapshot after = ReadAll(data);
    EXPECT_EQ(after.date, before.date);
    EXPECT_EQ(after.cells, before.cells);
    EXPECT_EQ(data.Get_Ver(), 4);
  }
  // The length is positive, so the null pointer itself must be what stops the update.
  EXPECT_EQ(data.Update(nullptr, 40), 0);
}

// The row count sized the buffers in 32 bits, so a huge one overflowed.
TEST(RealHqClientDataTest, AHugeRowCountGrowsOnDemand) {
  // INT32_MAX rows of 33 values would be about 70 billion values, so the constructor can't reserve
  // what it is told. The stream's two rows must decide the size.
  CRealHqClientData data(INT32_MAX);
  ASSERT_EQ(Apply(data, EncodeMatrixStream(Fields(1, 20240305, false), Quotes(2, 9))), 1)
      << "a difference on no data is taken as it stands";
  EXPECT_EQ(ReadAll(data).cells, Quotes(2, 9).cells);
}

// A record has 33 values. With 5 columns, values 5 to 32 are filled with zeros; with 63 columns,
// the last 30 of each row are left out.
TEST(RealHqClientDataTest, ReadGivesThirtyThreeValuesWhateverTheWidth) {
  const struct {
    const char* name;
    int32_t columns;
  } rows[] = {{"5 columns", 5}, {"63 columns", 63}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    QuoteMatrix matrix{2, row.columns, {}};
    // Cells count up from 1, so a 0 read back can only be filling. With 63 columns the second row
    // starts at 64; stepping by 33 instead of the matrix's width would give 34 there.
    for (int32_t i = 0; i < 2 * row.columns; ++i)
      matrix.cells.push_back(i + 1);
    CRealHqClientData data(2);
    ASSERT_EQ(Apply(data, EncodeMatrixStream(Fields(1, 20240305, true), matrix)), 1);
    const Snapshot read = ReadAll(data);
    ASSERT_EQ(read.count, 2);
    for (int32_t r = 0; r < 2; ++r)
      for (int32_t column = 0; column < 33; ++column)
        EXPECT_EQ(read.cells[static_cast<size_t>(r * 33 + column)], column < row.columns ? matrix.At(r, column) : 0)
            << "row " << r << " column " << column;
  }
}

}  // namespace
