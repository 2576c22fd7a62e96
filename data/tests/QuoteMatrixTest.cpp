// The quote matrix and the daily list on bytes written by hand and by the
// stand-in's encoders, and the matrix's download against the stand-in.
#include <gtest/gtest.h>

#include <array>
#include <cfloat>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "data/securities/DailyList.h"
#include "data/securities/QuoteMatrix.h"
#include "data/securities/SecurityIds.h"
#include "driver/tests/HttpTestSupport.h"
#include "driver/tests/LogMessages.h"
#include "services/MarketClockService.h"
#include "services/QuoteEncoders.h"
#include "services/QuoteMatrixEncoders.h"

namespace {

using namespace Qn::Data;
namespace Services = Qn::Services;

std::string Word(uint32_t value) { return std::string(reinterpret_cast<const char*>(&value), 4); }

// A matrix of `rows` rows whose word i holds i + 1.
std::string Counting(int rows) {
  std::string bytes;
  for (int i = 0; i < rows * 12; ++i)
    bytes += Word(static_cast<uint32_t>(i + 1));
  return bytes;
}

std::string MatrixReply(int32_t version, bool full, const std::string& payload) {
  return Services::EncodeMatrixReply({version, 20261214, 93000 + version, full}, payload);
}

std::string Delta(int32_t rows, const std::string& stream, int32_t columns = 12) {
  return Services::EncodeDeltaHead(static_cast<int32_t>(16 + stream.size()), rows, columns) + stream;
}

bool Apply(QuoteMatrix& matrix, const std::string& body) {
  return matrix.Apply(static_cast<int32_t>(body.size()), reinterpret_cast<const uint8_t*>(body.data()));
}

uint32_t WordOf(const QuoteMatrix& matrix, int index) {
  std::vector<uint8_t> copy;
  EXPECT_TRUE(matrix.CopyCurrent(copy));
  uint32_t value = 0;
  if ((index + 1) * 4 <= static_cast<int>(copy.size()))
    std::memcpy(&value, copy.data() + index * 4, 4);
  return value;
}

class QuoteMatrixTest : public HttpTest {};

TEST_F(QuoteMatrixTest, DeltaTagsAddTheirValuesToTheirCells) {
  const struct {
    const char* name;
    std::string stream;
    int word;
    uint32_t expected;
  } rows[] = {
      {"0x41: two bytes into cell 1", std::string("\x41\x10\x27", 3), 0, 1 + 10000},
      {"0xC2: four bytes into cell 2", std::string("\xC2\x01\x00\x00\x01", 5), 1, 2 + 0x01000001},
      {"a zero byte moves to row 1", std::string("\x00\x0C\xFF", 3), 23, 24 + 0xFF},
      {"a difference wraps", std::string("\xC3\xFF\xFF\xFF\xFF", 5), 2, 3 - 1},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    QuoteMatrix matrix;
    ASSERT_TRUE(Apply(matrix, MatrixReply(1, true, Counting(2))));
    ASSERT_TRUE(Apply(matrix, MatrixReply(2, false, Delta(2, row.stream))));
    EXPECT_EQ(WordOf(matrix, row.word), row.expected);
    EXPECT_EQ(matrix.GetVersion(), 2);
    EXPECT_EQ(matrix.GetTime(), 93002);
  }
}

TEST_F(QuoteMatrixTest, ADeltaBeforeAnyFullMatrixFails) {
  QuoteMatrix matrix;
  EXPECT_EQ(matrix.GetUsed(), 524288) << "512 KiB of zeros: no whole number of rows";
  EXPECT_FALSE(Apply(matrix, MatrixReply(1, false, Delta(1, std::string("\x01\x05", 2)))));
  EXPECT_EQ(Logged(u"fail to load cur hq-matrix."), 1);
  EXPECT_EQ(matrix.GetVersion(), 0);
}

TEST_F(QuoteMatrixTest, ADeltaSetsTheRowCount) {
  QuoteMatrix matrix;
  ASSERT_TRUE(Apply(matrix, MatrixReply(1, true, Counting(2))));
  // Three rows: the new row's differences are its values.
  ASSERT_TRUE(Apply(matrix, MatrixReply(2, false, Delta(3, std::string("\x00\x00\x01\x07", 4)))));
  EXPECT_EQ(matrix.GetRowCount(), 3);
  EXPECT_EQ(WordOf(matrix, 24), 7u);
  EXPECT_EQ(WordOf(matrix, 25), 0u);
  // One row: the current matrix's extra rows stay as they are.
  ASSERT_TRUE(Apply(matrix, MatrixReply(3, false, Delta(1, std::string("\x01\x01", 2)))));
  EXPECT_EQ(matrix.GetRowCount(), 3);
  EXPECT_EQ(WordOf(matrix, 0), 2u);
  EXPECT_EQ(WordOf(matrix, 24), 7u);
}

TEST_F(QuoteMatrixTest, AFaultyReplyIsRefusedWholeAndChangesNothing) {
  const std::string good = Services::Deflate(Counting(1));
  const std::string deltaCell = std::string("\x01\x05", 2);
  const struct {
    const char* name;
    std::string body;
    const char16_t* log;
  } rows[] = {
      {"a head of 19 bytes", MatrixReply(2, true, Counting(1)).substr(0, 19), u"err format of hq-data."},
      {"a length field one too many",
       MatrixReply(2, false, Services::EncodeDeltaHead(19, 1, 12) + deltaCell), u"fail to unzip inc-hq-matrix."},
      {"11 columns", MatrixReply(2, false, Delta(1, deltaCell, 11)), u"fail to unzip inc-hq-matrix."},
      {"column 0", MatrixReply(2, false, Delta(1, std::string("\x00\x00", 2) + std::string("\x40\x01\x01", 3))),
       u"fail to unzip inc-hq-matrix."},
      {"column 13", MatrixReply(2, false, Delta(1, std::string("\x0D\x01", 2))), u"fail to unzip inc-hq-matrix."},
      {"a cell in row 1 of 1", MatrixReply(2, false, Delta(1, std::string("\x00\x01\x01", 3))),
       u"fail to unzip inc-hq-matrix."},
      {"a value cut off", MatrixReply(2, false, Delta(1, std::string("\xC1\x01\x01", 3))),
       u"fail to unzip inc-hq-matrix."},
      {"a negative row count", MatrixReply(2, false, Services::EncodeDeltaHead(16, -1, 12)),
       u"fail to unzip inc-hq-matrix."},
      {"a stream that makes fewer bytes", MatrixReply(2, true, Counting(1)).substr(0, 16) + Word(49) + good,
       u"fail to unzip hq-data."},
      {"a damaged stream", MatrixReply(2, true, Counting(1)).substr(0, 20) + std::string(40, 'Z'),
       u"fail to unzip hq-data."},
      {"more than 64 MiB",
       MatrixReply(2, true, Counting(1)).substr(0, 16) + Word((64u << 20) + 1) + std::string(80000, 'x'),
       u"fail to alloc mem for unzip hq-data: %u."},
      {"more than the stream can make",
       MatrixReply(2, true, Counting(1)).substr(0, 16) + Word(1033 * 10) + good.substr(0, 10),
       u"fail to alloc mem for unzip hq-data: %u."},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    QuoteMatrix matrix;
    ASSERT_TRUE(Apply(matrix, MatrixReply(1, true, Counting(1))));
    EXPECT_FALSE(Apply(matrix, row.body));
    EXPECT_EQ(matrix.GetVersion(), 1);
    EXPECT_EQ(matrix.GetTime(), 93001);
    EXPECT_EQ(matrix.GetUsed(), 48);
    EXPECT_EQ(WordOf(matrix, 0), 1u);
    FlushLog();
    const std::u16string log = row.log;
    const auto percent = log.find(u'%');
    EXPECT_GE(Logged(percent == std::u16string::npos ? log : log.substr(0, percent)), 1);
  }
}

TEST_F(QuoteMatrixTest, ADeltaDecodesIntoItsChangedRowsInOrder) {
  using Cells = std::array<uint32_t, 12>;
  const struct {
    const char* name;
    std::string stream;
    std::vector<std::pair<int32_t, Cells>> changed;
  } rows[] = {
      {"two cells of row 0", std::string("\x01\x05\x4C\x10\x27", 5), {{0, {5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10000}}}},
      {"rows 0 and 2", std::string("\x02\x01\x00\x00\x03\x02", 6),
       {{0, {0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}}, {2, {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0}}}},
      {"a cell named twice keeps the later value", std::string("\x01\x05\x01\x07", 4),
       {{0, {7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}}}},
      {"a difference of 0 changes no row", std::string("\x01\x00\x00\x02\x03", 5),
       {{1, {0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}}}},
      {"a cell named back to 0", std::string("\x01\x05\x01\x00", 4), {}},
      {"a row end after the last row", std::string("\x00\x00\x01\x09\x00", 5),
       {{2, {9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}}}},
      {"no cells", "", {}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const std::string payload = Delta(3, row.stream);
    QuoteMatrix::Delta delta;
    ASSERT_TRUE(QuoteMatrix::DecodeDelta(static_cast<int32_t>(payload.size()),
                                         reinterpret_cast<const uint8_t*>(payload.data()), delta));
    EXPECT_EQ(delta.rows, 3);
    std::vector<std::pair<int32_t, Cells>> changed;
    for (const QuoteMatrix::DeltaRow& decoded : delta.changed)
      changed.emplace_back(decoded.index, decoded.cells);
    EXPECT_EQ(changed, row.changed);
  }
}

TEST_F(QuoteMatrixTest, RowChangedNamesTheRowsTheLastReplyChanged) {
  QuoteMatrix matrix;
  ASSERT_TRUE(Apply(matrix, MatrixReply(1, true, Counting(3))));
  for (const int row : {0, 1, 2})
    EXPECT_TRUE(matrix.RowChanged(row)) << "every row of a full matrix, row " << row;
  EXPECT_FALSE(matrix.RowChanged(3));
  EXPECT_FALSE(matrix.RowChanged(-1));
  // Row 0 is named with a difference of 0, row 1 with one of 5.
  ASSERT_TRUE(Apply(matrix, MatrixReply(2, false, Delta(3, std::string("\x01\x00\x00\x03\x05", 5)))));
  EXPECT_FALSE(matrix.RowChanged(0));
  EXPECT_TRUE(matrix.RowChanged(1));
  EXPECT_FALSE(matrix.RowChanged(2));
  EXPECT_EQ(WordOf(matrix, 14), 15u + 5);
  // A refused reply keeps what the last applied one changed.
  EXPECT_FALSE(Apply(matrix, MatrixReply(3, false, Delta(3, std::string("\x0D\x01", 2)))));
  EXPECT_TRUE(matrix.RowChanged(1));
  EXPECT_FALSE(matrix.RowChanged(2));
}

// The buffer only grows, so after a shorter full matrix it still holds the
// rows of a longer one; a delta that brings the rows back must start them from zeros.
TEST_F(QuoteMatrixTest, ADeltaGrowingTheMatrixStartsItsNewRowsFromZeros) {
  QuoteMatrix matrix;
  ASSERT_TRUE(Apply(matrix, MatrixReply(1, true, Counting(3))));
  ASSERT_TRUE(Apply(matrix, MatrixReply(2, true, Counting(1))));
  ASSERT_TRUE(Apply(matrix, MatrixReply(3, false, Delta(3, std::string("\x00\x00\x01\x07", 4)))));
  EXPECT_EQ(matrix.GetRowCount(), 3);
  EXPECT_EQ(WordOf(matrix, 11), 12u) << "row 0 as it was";
  for (const int word : {12, 23, 25, 35})
    EXPECT_EQ(WordOf(matrix, word), 0u) << "word " << word;
  EXPECT_EQ(WordOf(matrix, 24), 7u);
  EXPECT_FALSE(matrix.RowChanged(1));
  EXPECT_TRUE(matrix.RowChanged(2));
}

TEST_F(QuoteMatrixTest, DownloadFollowsTheServersVersions) {
  server.QuoteClock().SetClock({.date = 20261214, .time = 93105});
  QuoteMatrix matrix;
  matrix.SetUrl(Url("/hq/sh/hq.aspx?m=sh"));
  int32_t size = -1;
  ASSERT_TRUE(matrix.Download(size));
  EXPECT_GT(size, 20);
  const int32_t first = matrix.GetVersion();
  EXPECT_GT(first, 0);
  EXPECT_EQ(matrix.GetDate(), 20261214);
  EXPECT_EQ(matrix.GetUsed() % 48, 0);
  const std::vector<uint8_t> before = [&] { std::vector<uint8_t> c; matrix.CopyCurrent(c); return c; }();
  ASSERT_TRUE(matrix.Download(size));
  EXPECT_EQ(size, 0) << "no change";
  EXPECT_EQ(matrix.GetRequestUrl(), Url("/hq/sh/hq.aspx?m=sh") + FormatString(u"&v=%d", first));

  server.QuoteClock().SetClock({.date = 20261214, .time = 100105});
  ASSERT_TRUE(matrix.Download(size));
  EXPECT_EQ(matrix.GetVersion(), first + 1);
  EXPECT_EQ(matrix.GetTime(), 100105);
  std::vector<uint8_t> after;
  ASSERT_TRUE(matrix.CopyCurrent(after));
  EXPECT_NE(after, before);
  // The delta gave the same matrix as a fresh full one.
  QuoteMatrix fresh;
  fresh.SetUrl(Url("/hq/sh/hq.aspx?m=sh"));
  ASSERT_TRUE(fresh.Download(size));
  std::vector<uint8_t> full;
  ASSERT_TRUE(fresh.CopyCurrent(full));
  EXPECT_EQ(after, full);

  matrix.SetUrl(Url("/nothing/here?m=sh"));
  EXPECT_FALSE(matrix.Download(size));
  FlushLog();
  EXPECT_EQ(Logged(u"fail to dnload hq: "), 1);
}

// ---- The daily list ----

std::string List(int32_t head, const std::string& suffixes, const std::vector<Services::DailyEntry>& entries,
                 int extra = 0) {
  std::string list = Word(static_cast<uint32_t>(head + 10 * entries.size())) + Word(20261214) + Word(0) +
                     Word(static_cast<uint32_t>(head)) + suffixes;
  for (const auto& entry : entries) {
    list += Word(static_cast<uint32_t>(entry.code));
    list += std::string(reinterpret_cast<const char*>(&entry.preClose), 4);
    list += std::string(reinterpret_cast<const char*>(&entry.suffix), 2);
  }
  return list + std::string(extra, '\0');
}

DailyList::Decoded Decode(DailyList& list, const std::string& body) {
  return list.Decode(reinterpret_cast<const uint8_t*>(body.data()), static_cast<int64_t>(body.size()));
}

TEST(DailyListTest, CodesAreNumbersWithTheirSuffixes) {
  DailyList list;
  const std::string bytes =
      Services::EncodeDailyList(20261214, {".SH", ".ZX"}, {{600000, 10.5f, 0}, {1, 2.5f, 1}, {42, 1.0f, 7}});
  ASSERT_EQ(Decode(list, Services::PackDailyList(bytes)), DailyList::Decoded::kDone);
  EXPECT_EQ(list.GetDate(), 20261214);
  EXPECT_EQ(list.GetEntryCount(), 3);
  EXPECT_EQ(list.GetSuffixCount(), 2);
  const struct {
    int32_t index, market;
    const char16_t* code;
  } rows[] = {{0, kBourseShangHai, u"600000.SH"}, {1, kBourseShangHai, u"000001.ZX"},
              {1, kBourseHongKong, u"00001.ZX"},  {2, kBourseShangHai, u"000042"},
              {3, kBourseShangHai, u""},          {-1, kBourseShangHai, u""}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.index);
    EXPECT_EQ(list.GetCode(row.index, row.market), row.code);
  }
  EXPECT_EQ(list.GetPreClose(0), 10.5f);
  EXPECT_EQ(list.GetPreClose(3), -FLT_MAX);
  EXPECT_EQ(list.GetSuffix(1), u".ZX");
  EXPECT_EQ(list.GetSuffix(2), u"");
}

TEST(DailyListTest, TheLengthRuleDecidesWhatIsKept) {
  const struct {
    const char* name;
    std::string list;
    DailyList::Decoded decoded;
    int32_t entries, suffixes;
  } rows[] = {
      {"a head of 16: no suffixes", List(16, "", {{1, 1, 0}, {2, 2, 0}}), DailyList::Decoded::kDone, 2, 0},
      {"one byte longer", List(20, std::string(".SH\0", 4), {{1, 1, 0}}, 1), DailyList::Decoded::kBroken, 0, 0},
      {"a head of 19 puts the entry past the end", List(19, "abc", {{1, 1, 0}}).substr(0, 26),
       DailyList::Decoded::kBroken, 0, 0},
      {"a negative head", List(-4, "", {{1, 1, 0}}).substr(0, 16) + std::string(10, '\0'), DailyList::Decoded::kBroken,
       0, 0},
      {"shorter than its head", std::string(12, '\0'), DailyList::Decoded::kBroken, 0, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    DailyList list;
    EXPECT_EQ(Decode(list, Services::PackDailyList(row.list)), row.decoded);
    EXPECT_EQ(list.GetEntryCount(), row.entries);
    EXPECT_EQ(list.GetSuffixCount(), row.suffixes);
    EXPECT_EQ(list.IsEmpty(), row.decoded != DailyList::Decoded::kDone);
  }
  DailyList list;
  EXPECT_EQ(Decode(list, ""), DailyList::Decoded::kEmpty);
  EXPECT_EQ(Decode(list, Word(100) + "not a zlib stream"), DailyList::Decoded::kUnpacked);
  EXPECT_EQ(Decode(list, Word(0x7FFFFFFF) + Services::Deflate("abc")), DailyList::Decoded::kUnpacked);
}

}  // namespace
