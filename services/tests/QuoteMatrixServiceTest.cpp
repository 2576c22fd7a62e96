// The quote matrix and daily list of the stand-in: their byte layouts as
// written out by hand, the versions a market records, and the faults.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <string>

#include "services/MarketClockService.h"
#include "services/PricePath.h"
#include "services/QuoteMatrixEncoders.h"
#include "services/QuoteService.h"
#include "services/tests/Bytes.h"

namespace {

using namespace Qn::Services;

int32_t Int(const std::string& bytes, size_t at) {
  int32_t value;
  std::memcpy(&value, bytes.data() + at, 4);
  return value;
}

// The length is the room given to zlib, and the result is trimmed to what was made, so an upper
// bound works as well as the exact size. A stream that needs more room fails the expectation. This
// is an EXPECT because the ASSERT macros cannot be used in a function that returns a value.
std::string Inflate(const std::string& stream, size_t length) {
  std::string out(length, '\0');
  uLongf made = length;
  EXPECT_EQ(uncompress(reinterpret_cast<Bytef*>(out.data()), &made, reinterpret_cast<const Bytef*>(stream.data()),
                       stream.size()),
            Z_OK);
  out.resize(made);
  return out;
}

TEST(QuoteMatrixEncodersTest, CellsTakeAsFewBytesAsHoldTheDifference) {
  // The first byte holds the column in its low bits and the number of value bytes less one in its
  // top two. 10000 is 0x2710 and needs two bytes, so column 1 becomes 0x41; three bytes for column
  // 12 give 0x8C. Differences wrap at 32 bits, so a fall by 1 is 0xFFFFFFFF and takes all four
  // bytes.
  const struct {
    int column;
    uint32_t difference;
    std::string bytes;
  } rows[] = {
      {1, 0x10, Bytes({0x01, 0x10})},
      {1, 10000, Bytes({0x41, 0x10, 0x27})},
      {12, 0x10000, Bytes({0x8C, 0x00, 0x00, 0x01})},
      {2, 0xFFFFFFFF, Bytes({0xC2, 0xFF, 0xFF, 0xFF, 0xFF})},  // a fall by 1
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.difference);
    EXPECT_EQ(EncodeDeltaCell(row.column, row.difference), row.bytes);
  }
}

TEST(QuoteMatrixEncodersTest, ADeltaEndsRowsUpToTheLastChange) {
  // A row is 48 bytes or twelve cells of four, numbered from 1, so cell 12 starts at byte 44.
  std::string from(3 * 48, '\0'), to = from;
  to[0] = 5;             // row 0, cell 1
  to[2 * 48 + 44] = 1;   // row 2, cell 12
  // Row 0 gives 01 05 and a zero that ends it, the unchanged row 1 only its zero, and row 2 gives
  // 0C 01 with no zero, as nothing changes after it. These six bytes and the head of 16 make the
  // length 22.
  const std::string payload = EncodeDeltaPayload(from, to);
  EXPECT_EQ(payload, EncodeDeltaHead(22, 3, 12) + Bytes({0x01, 0x05, 0x00, 0x00, 0x0C, 0x01}));
  EXPECT_EQ(payload.substr(0, 16), Bytes({22, 0, 0, 0, 3, 0, 0, 0, 12, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(EncodeDeltaPayload(to, to), EncodeDeltaHead(16, 3, 12)) << "no change: the head alone";
}

TEST(QuoteMatrixEncodersTest, RowsAndHeadsHaveTheirLayouts) {
  // The values set all differ, so two fields swapped in the row would show.
  QuoteFields quote{};
  quote.open = 1.5f;
  quote.close = 2.0f;
  quote.high = 2.5f;
  quote.low = 1.0f;
  quote.volume = 300;
  quote.amount = 600;
  quote.bidPrices[0] = 1.75f;
  quote.askPrices[0] = 2.25f;
  quote.bidVolumes[0] = 7;
  quote.askVolumes[0] = 9;
  const std::string row = EncodeMatrixRow(quote);
  ASSERT_EQ(row.size(), 48u);
  float f;
  double d;
  std::memcpy(&f, row.data() + 4, 4);
  EXPECT_EQ(f, 2.0f);
  std::memcpy(&d, row.data() + 24, 8);
  EXPECT_EQ(d, 600);
  std::memcpy(&f, row.data() + 36, 4);
  EXPECT_EQ(f, 2.25f);
  EXPECT_EQ(Int(row, 40), 7);
  EXPECT_EQ(Int(row, 44), 9);

  // The head is 20 bytes: version, date, time, the mark for a full matrix (0 here) and the length
  // of the rows before compression. The zlib stream follows it.
  const std::string reply = EncodeMatrixReply({7, 20261214, 93105, false}, row);
  EXPECT_EQ(reply.substr(0, 20), Bytes({7, 0, 0, 0, 0x5E, 0x29, 0x35, 0x01, 0xB1, 0x6B, 0x01, 0, 0, 0, 0, 0, 48, 0, 0, 0}));
  EXPECT_EQ(Inflate(reply.substr(20), 48), row);

  // The length is 16 for the head, 2 * 4 for the suffixes and 10 for the one record, 34 in all.
  // The 24 in the head is where the records begin. A record is the code, the pre-close and a
  // two-byte index into the suffixes, here 1 for the second.
  const std::string list = EncodeDailyList(20261214, {".SH", ".ZXX1"}, {{600000, 10.5f, 1}});
  EXPECT_EQ(list.substr(0, 16), Bytes({34, 0, 0, 0, 0x5E, 0x29, 0x35, 0x01, 0, 0, 0, 0, 24, 0, 0, 0}));
  EXPECT_EQ(list.substr(16, 8), std::string(".SH\0.ZXX", 8)) << "a suffix has at most four bytes";
  EXPECT_EQ(Int(list, 24), 600000);
  EXPECT_EQ(list.substr(32), Bytes({1, 0}));
  // Packing puts the unpacked length, four bytes, in front of the zlib stream, so a reader knows
  // how much room to make.
  const std::string packed = PackDailyList(list);
  EXPECT_EQ(Int(packed, 0), 34);
  EXPECT_EQ(Inflate(packed.substr(4), 34), list);
}

class QuoteMatrixServiceTest : public ::testing::Test {
 protected:
  // An empty string is also the proper answer when nothing has changed, so a refused request is
  // reported by the expectation and not by the return value.
  std::string Matrix(int32_t version) {
    const auto answer = quotes.Answer("sh", {{"m", "sh"}, {"v", std::to_string(version)}});
    EXPECT_TRUE(answer);
    return answer ? answer->body : std::string();
  }
  void At(int32_t time) { clock.SetClock({.date = 20261214, .time = time}); }

  // Declared before the quote service, which is built on it and so must go first when the fixture
  // is destroyed.
  MarketClockService clock;
  QuoteService quotes{clock};
};

TEST_F(QuoteMatrixServiceTest, VersionsGiveFullDeltaOrNothing) {
  At(93105);
  const std::string first = Matrix(0);
  ASSERT_GE(first.size(), 20u);
  // The number is taken from the reply, not assumed; the requests below build on it.
  const int32_t version = Int(first, 0);
  EXPECT_EQ(first[12], 1) << "a full matrix for version 0";
  const std::string rows = Inflate(first.substr(20), static_cast<uint32_t>(Int(first, 16)));
  EXPECT_EQ(rows.size() % 48, 0u);
  EXPECT_EQ(Matrix(version), "") << "no change: an empty body";
  EXPECT_EQ(Matrix(version + 100)[12], 1) << "an unknown version gets the full matrix";

  // Two minutes on, the quotes have moved. A client with the earlier version gets only the
  // difference, and the version has gone up by one.
  At(93305);
  const std::string delta = Matrix(version);
  ASSERT_GE(delta.size(), 20u);
  EXPECT_EQ(delta[12], 0);
  EXPECT_EQ(Int(delta, 0), version + 1);
  EXPECT_EQ(Int(delta, 8), 93305);
  const std::string payload = Inflate(delta.substr(20), static_cast<uint32_t>(Int(delta, 16)));
  // The payload's first word counts the whole payload, its own head included.
  EXPECT_EQ(Int(payload, 0), static_cast<int32_t>(payload.size()));
  EXPECT_EQ(Int(payload, 4), static_cast<int32_t>(rows.size() / 48));
  EXPECT_EQ(Int(payload, 8), 12);
}

TEST_F(QuoteMatrixServiceTest, TheDailyListNamesTheMarketsSecuritiesInRowOrder) {
  At(93105);
  const auto answer = quotes.Answer("sh", {{"t", "daily"}, {"m", "sh"}});
  ASSERT_TRUE(answer);
  const std::string list = Inflate(answer->body.substr(4), static_cast<uint32_t>(Int(answer->body, 0)));
  EXPECT_EQ(Int(list, 0), static_cast<int32_t>(list.size()));
  EXPECT_EQ(Int(list, 4), 20261214);
  // One suffix of four bytes follows the head of 16, so the records begin at 20, ten bytes each.
  EXPECT_EQ(Int(list, 12), 20);
  EXPECT_EQ(list.substr(16, 4), std::string(".SH\0", 4));
  // The bound of 1 << 20 is only room enough. List and matrix must have equally many entries,
  // since a matrix row carries no code and is matched by its place.
  const std::string rows = Inflate(Matrix(0).substr(20), 1 << 20);
  EXPECT_EQ((list.size() - 20) / 10, rows.size() / 48);
  float preClose;
  std::memcpy(&preClose, list.data() + 24, 4);
  // std::to_string writes no leading zeros, so this works only while the first code in the list
  // does not begin with 0.
  const std::string code = std::to_string(Int(list, 20)) + ".SH";
  EXPECT_EQ(preClose, MakePricePath(code, 20261214).preClose);
  EXPECT_FALSE(quotes.Answer("sh", {{"m", "sh"}})) << "neither t nor v";
}

TEST_F(QuoteMatrixServiceTest, FaultsShapeTheReplies) {
  At(93105);
  const int32_t version = Int(Matrix(0), 0);
  const auto payloadOf = [](const std::string& body) {
    return Inflate(body.substr(20), static_cast<uint32_t>(Int(body, 16)));
  };
  // Each fault is set for one answer and used up by the next request, so the order of calls
  // matters throughout this test.
  quotes.SetFault(QuoteFault::kDeltaFirst, 1);
  EXPECT_EQ(Matrix(0)[12], 0);
  quotes.SetFault(QuoteFault::kWrongLength, 1);
  // Version 0 would normally get plain rows. Under this fault the payload starts with a length
  // word, which is one too high.
  std::string payload = payloadOf(Matrix(0));
  EXPECT_EQ(Int(payload, 0), static_cast<int32_t>(payload.size()) + 1);
  quotes.SetFault(QuoteFault::kElevenColumns, 1);
  // The version is current, so without a fault the body would be empty and there would be no
  // payload to unpack.
  EXPECT_EQ(Int(payloadOf(Matrix(version)), 8), 11);
  quotes.SetFault(QuoteFault::kOutsideCell, 1);
  payload = payloadOf(Matrix(version));
  // 0x0D is a one-byte cell in column 13, just past the twelve there are.
  EXPECT_EQ(payload.substr(16, 2), Bytes({0x0D, 0x01}));
  quotes.SetFault(QuoteFault::kExtraRow, 1);
  // This request uses up the fault; the one on the next line gets the normal matrix, one row of 48
  // bytes shorter.
  const size_t rows = payloadOf(Matrix(0)).size();
  EXPECT_EQ(rows, payloadOf(Matrix(0)).size() + 48);
  quotes.SetFault(QuoteFault::kMatrixOtherDay, 1);
  EXPECT_EQ(Int(Matrix(0), 4), 20261213);
  quotes.SetFault(QuoteFault::kBadStream, 1);
  const std::string bad = Matrix(0);
  std::string out(1 << 16, '\0');
  uLongf made = out.size();
  // Calls zlib directly because Inflate expects success.
  EXPECT_NE(uncompress(reinterpret_cast<Bytef*>(out.data()), &made,
                       reinterpret_cast<const Bytef*>(bad.data() + 20), bad.size() - 20),
            Z_OK);
  quotes.SetFault(QuoteFault::kListByteOver, 1);
  const auto list = quotes.Answer("sh", {{"t", "daily"}});
  const std::string unpacked = Inflate(list->body.substr(4), static_cast<uint32_t>(Int(list->body, 0)));
  // Whole records would leave no remainder after the 20 bytes in front of them; the fault adds one
  // byte.
  EXPECT_EQ((unpacked.size() - 20) % 10, 1u);
}

TEST(MarketClockRunTest, TheClockRunsFromItsStartAcrossMidnight) {
  MarketClockService clock;
  int64_t now = 1000;
  // The time source counts milliseconds and is captured by reference, so the test moves the clock
  // by changing now.
  clock.Run({.date = 20261218, .time = 235959}, [&now] { return now; });
  EXPECT_EQ(clock.Clock("sh").time, 235959);
  EXPECT_TRUE(clock.Clock("sh").tradeDay) << "a Friday";
  // One and a half seconds after 23:59:59 the time reads 0, because the half second is dropped,
  // and the date moves on to Saturday.
  now += 1500;
  EXPECT_EQ(clock.Clock("sh").date, 20261219);
  EXPECT_EQ(clock.Clock("sh").time, 0);
  EXPECT_FALSE(clock.Clock("sh").tradeDay);
  // Setting the clock ends the run: a minute more on the time source changes nothing, and the
  // other market reads the set time as well.
  clock.SetClock({.date = 20261214, .time = 93000});
  now += 60000;
  EXPECT_EQ(clock.Clock("sz").time, 93000) << "a set clock stands still";
}

}  // namespace
