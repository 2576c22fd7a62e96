// The matrix stream codec: the tagged cell coding against worked bytes,
// round trips through the stand-in's own encoder (the two share no code),
// and the limits that keep a hostile stream inside its matrix and its bytes.
#include "driver/realtime/MatrixStream.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "services/MatrixStreamWriter.h"
#include "services/QuoteStreamService.h"
#include "services/tests/Bytes.h"

namespace {

using Qn::Services::QuoteMatrix;
using Qn::Services::QuoteStreamFault;
using Qn::Services::QuoteStreamService;

CMatrix MatrixOf(int rows, int columns, const std::vector<int32_t>& cells) {
  CMatrix matrix;
  EXPECT_EQ(matrix.Load(reinterpret_cast<const uint32_t*>(cells.data()), rows, columns), 1);
  return matrix;
}

std::vector<int32_t> CellsOf(const CMatrix& matrix) {
  std::vector<int32_t> cells(static_cast<size_t>(matrix.Rows()) * matrix.Columns());
  if (!cells.empty())
    std::memcpy(cells.data(), matrix.Cells(), cells.size() * sizeof(int32_t));
  return cells;
}

// The payload that Compress gives the matrix, as Get_Bytes hands it out.
std::string PayloadOf(const CMatrix& matrix) {
  CMatrixStream stream(0, matrix.Rows(), matrix.Columns());
  stream.Compress(&matrix);
  int length = 0;
  const std::unique_ptr<uint8_t[]> bytes(stream.Get_Bytes(&length));
  return bytes ? std::string(reinterpret_cast<const char*>(bytes.get()) + 32, static_cast<size_t>(length) - 32)
               : std::string();
}

// Load and Uncompress of received bytes: 1 when both took them.
int Decode(const std::string& bytes, CMatrix& matrix) {
  CMatrixStream stream(0, 1, 1);
  return stream.Load(reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<int>(bytes.size())) &&
         stream.Uncompress(&matrix);
}

TEST(MatrixStreamTest, CellsEncodeAsWorkedBytes) {
  const struct {
    const char* name;
    std::vector<int32_t> row;
    std::string payload;
  } rows[] = {
      // Tags 0x02, 0x44 and 0x85: one, two and three value bytes.
      {"0, 5, 0, -200, 300000",
       {0, 5, 0, -200, 300000},
       Bytes({0x02, 0x05, 0x44, 0x38, 0xFF, 0x85, 0xE0, 0x93, 0x04, 0x00})},
      {"127 takes two bytes", {127}, Bytes({0x41, 0x7F, 0x00, 0x00})},
      {"-129 sign-extends from two bytes", {-129}, Bytes({0x41, 0x7F, 0xFF, 0x00})},
      {"126 and -128 take one", {126, -128}, Bytes({0x01, 0x7E, 0x02, 0x80, 0x00})},
      {"32767 and 8388607 take one more", {32767, 8388607},
       Bytes({0x81, 0xFF, 0x7F, 0x00, 0xC2, 0xFF, 0xFF, 0x7F, 0x00, 0x00})},
      {"the extremes take four", {INT32_MIN, INT32_MAX},
       Bytes({0xC1, 0x00, 0x00, 0x00, 0x80, 0xC2, 0xFF, 0xFF, 0xFF, 0x7F, 0x00})},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const int columns = static_cast<int>(row.row.size());
    const CMatrix matrix = MatrixOf(1, columns, row.row);
    EXPECT_EQ(PayloadOf(matrix), row.payload);
    EXPECT_EQ(Qn::Services::EncodeMatrixPayload({1, columns, row.row}), row.payload) << "the stand-in's encoder";
    CMatrix decoded;
    const std::string stream =
        Qn::Services::EncodeMatrixHead({}, static_cast<int32_t>(row.payload.size()), 1, columns) + row.payload;
    ASSERT_EQ(Decode(stream, decoded), 1);
    EXPECT_EQ(CellsOf(decoded), row.row);
  }
}

TEST(MatrixStreamTest, AnAllZeroMatrixHasNothingToSend) {
  const CMatrix zeros = MatrixOf(3, 33, std::vector<int32_t>(99, 0));
  CMatrixStream stream(7, 3, 33);
  EXPECT_EQ(stream.Compress(&zeros), 0);
  EXPECT_EQ(stream.Head().length, 0);
  int length = -1;
  EXPECT_EQ(stream.Get_Bytes(&length), nullptr);
  EXPECT_EQ(length, 0);
}

TEST(MatrixStreamTest, StreamsOfTheStandInDecodeToItsMatrix) {
  QuoteMatrix matrix{40, 33, {}};
  for (int32_t i = 0; i < 40 * 33; ++i)
    matrix.cells.push_back(i % 7 == 0 ? 0 : (i * 2654435761u) >> (i % 29));  // every width, both signs
  const std::string bytes = Qn::Services::EncodeMatrixStream({9, 12, 20240305, 93000, true}, matrix);
  CMatrix decoded;
  ASSERT_EQ(Decode(bytes, decoded), 1);
  EXPECT_EQ(decoded.Rows(), 40);
  EXPECT_EQ(decoded.Columns(), 33);
  EXPECT_EQ(CellsOf(decoded), matrix.cells);
  // And the client's encoder writes the same bytes.
  CMatrixStream stream(9, 40, 33);
  stream.Head().version = 12;
  stream.Head().full = 1;
  stream.Set_DateTime(20240305, 93000);
  ASSERT_GT(stream.Compress(&decoded), 0);
  int length = 0;
  const std::unique_ptr<uint8_t[]> mine(stream.Get_Bytes(&length));
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(mine.get()), static_cast<size_t>(length)), bytes);
}

// Each malformed stream is refused, and the sanitizer sees any read past the
// bytes (they are copied to a block of exactly their size).
TEST(MatrixStreamTest, AStreamBreakingTheLimitsIsRefused) {
  QuoteStreamService service;
  service.Publish(3, {2, 5, {0, 5, 0, -200, 300000, 1, 0, 0, 0, 2}}, 20240305, 93000);
  const auto spoilt = [&service](QuoteStreamFault fault) {
    service.SetFault(fault, 1);
    return service.Answer({{"V", "0"}}).body;
  };
  std::string shortHead = spoilt(QuoteStreamFault::kNone).substr(0, 31);
  std::string negativeLength = spoilt(QuoteStreamFault::kNone);
  negativeLength[11] = '\x80';
  std::string noColumns = spoilt(QuoteStreamFault::kNone);
  noColumns[16] = 0;
  std::string columns64 = spoilt(QuoteStreamFault::kNone);
  columns64[16] = 64;
  const struct {
    const char* name;
    std::string bytes;
  } rows[] = {
      {"one row end too many", spoilt(QuoteStreamFault::kTooManyRowEnds)},
      {"a tag beyond the columns", spoilt(QuoteStreamFault::kTagBeyondColumns)},
      {"a value past the end", spoilt(QuoteStreamFault::kValuePastEnd)},
      {"rows far above the payload length", spoilt(QuoteStreamFault::kRowsAboveLength)},
      {"a payload length past the bytes", spoilt(QuoteStreamFault::kLengthPastBody)},
      {"shorter than a head", shortHead},
      {"a negative payload length", negativeLength},
      {"no columns", noColumns},
      {"64 columns", columns64},
  };
  CMatrix sound;
  ASSERT_EQ(Decode(spoilt(QuoteStreamFault::kNone), sound), 1) << "the stream before it is spoilt";
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const std::unique_ptr<uint8_t[]> exact(new uint8_t[row.bytes.size()]);
    std::memcpy(exact.get(), row.bytes.data(), row.bytes.size());
    CMatrixStream stream(0, 1, 1);
    CMatrix matrix;
    EXPECT_FALSE(stream.Load(exact.get(), static_cast<int>(row.bytes.size())) && stream.Uncompress(&matrix));
  }
}

TEST(MatrixStreamTest, MatricesAddAndSubtractCellByCell) {
  const CMatrix a = MatrixOf(2, 2, {1, -1, INT32_MAX, 0});
  const CMatrix b = MatrixOf(2, 2, {2, 1, 1, 0});
  CMatrix sum;
  ASSERT_EQ(sum.Add(&a, &b), 1);
  EXPECT_EQ(CellsOf(sum), (std::vector<int32_t>{3, 0, INT32_MIN, 0})) << "modulo 2^32";
  CMatrix difference;
  EXPECT_EQ(difference.Sub(&sum, &b), 0);
  EXPECT_EQ(CellsOf(difference), CellsOf(a));
  EXPECT_EQ(difference.Sub(&a, &a), 1) << "equal matrices";
  // A smaller b counts as zeros where it has no cells.
  const CMatrix one = MatrixOf(1, 1, {5});
  ASSERT_EQ(sum.Add(&a, &one), 1);
  EXPECT_EQ(CellsOf(sum), (std::vector<int32_t>{6, -1, INT32_MAX, 0}));
}

}  // namespace
