// A security's quote classes without a server: the day's deals parsed from a
// reply or a custom index's ".deal" file, the quote record's code, codes in
// a query, and readers beside a writer of ticks.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "data/securities/QuoteQuery.h"
#include "data/securities/QuoteRecord.h"
#include "data/securities/SecurityQuotation.h"
#include "data/tests/DataFileSupport.h"
#include "platform/base/TextConvert.h"
#include "services/QuoteEncoders.h"

namespace {

using namespace Qn::Data;
namespace Services = Qn::Services;

// Entry i is {93000 + 100 * i, 10 + i, 100 * (i + 1), 1000 * (i + 1)}, so Deals(3) ends with
// {93200, 12, 300, 3000}. A count of 0 gives an empty list.
std::vector<Services::DealFields> Deals(int count) {
  std::vector<Services::DealFields> deals;
  for (int i = 0; i < count; ++i)
    deals.push_back({93000 + 100 * i, 10.0f + i, 100.0 * (i + 1), 1000.0 * (i + 1)});
  return deals;
}

class SecurityDealsTest : public DataFileTest {
 protected:
  // The length goes along with the pointer, so zero bytes inside a reply count as data and an
  // empty string is passed as a length of 0.
  bool Parse(SecurityQuotation& security, const std::string& bytes) {
    return security.DealData(reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
  }
};

TEST_F(SecurityDealsTest, RepliesThatFitTheirCountAreTakenOnce) {
  // The optional second argument of EncodeDeals replaces the count written for the records, which
  // makes the count and the bytes disagree. In the overflowing row 0x0AAAAAAB is 178956971; times
  // 24 that is 4294967304, which wraps to 8 in 32 bits.
  const struct {
    const char* name;
    std::string reply;
    bool parsed;
    int records;
    const char* logged;
  } rows[] = {
      {"three records", Services::EncodeDeals(Deals(3)), true, 3, nullptr},
      {"a count of 4 for 3 records", Services::EncodeDeals(Deals(3), 4), false, 0, nullptr},
      // Regression: the count times 24 overflowed 32 bits and matched a short reply.
      {"a count that overflows", Services::EncodeDeals(Deals(1), 0x0AAAAAAB), false, 0, nullptr},
      {"a negative count", Services::EncodeDeals(Deals(1), -2), false, 0, nullptr},
      {"no record", Services::EncodeDeals({}), false, 0, "数据记录数无效"},
      {"shorter than the head", std::string(10, '\0'), false, 0, nullptr},
      {"nothing", std::string(), false, 0, "数据内容为空"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // A new security for each row, because a day that is already loaded would refuse the next
    // reply and hide the row's own result. The log is shared by the rows, so each expected text
    // may come from one row only.
    SecurityQuotation security;
    security.SetId(1000001);
    EXPECT_EQ(Parse(security, row.reply), row.parsed);
    EXPECT_EQ(security.GetTrdaeDetailDataCount(), row.records);
    EXPECT_EQ(security.GetReload(), row.parsed);
    if (row.logged)
      EXPECT_EQ(Logged(row.logged), 1);
  }
  SecurityQuotation security;
  security.SetId(1000001);
  ASSERT_TRUE(Parse(security, Services::EncodeDeals(Deals(3))));
  EXPECT_FALSE(Parse(security, Services::EncodeDeals(Deals(5)))) << "a loaded day is kept until the next reset";
  EXPECT_EQ(security.GetTrdaeDetailDataCount(), 3);
  // The refused reply of five left the three deals in place; after the reset the same bytes are
  // taken.
  security.ResetTradeDetail(true);
  EXPECT_TRUE(Parse(security, Services::EncodeDeals(Deals(5))));
  EXPECT_EQ(security.GetTrdaeDetailDataCount(), 5);
}

TEST_F(SecurityDealsTest, ACustomIndexFileHoldsWholeRecordsOnly) {
  SecurityQuotation custom;
  // An id in the custom-index range makes DealData read bare records with no count before them. At
  // 24 bytes each, 50 bytes are two records and 2 bytes left over, which are dropped.
  custom.SetId(4998600);
  const std::string file = Services::EncodeDealRecords(Deals(3)).substr(0, 50);
  ASSERT_TRUE(Parse(custom, file));
  EXPECT_EQ(custom.GetTrdaeDetailDataCount(), 2) << "50 bytes hold two records";
  SecurityQuotation empty;
  empty.SetId(4998601);
  // One byte short of a record: 23 / 24 is 0 records, which is refused and logged.
  EXPECT_FALSE(Parse(empty, std::string(23, '\1')));
  EXPECT_EQ(Logged("[自定义指数]：数据记录数无效"), 1);
}

TEST(QuoteRecordTest, TheCodeCountsElevenCharacters) {
  Services::QuoteFields fields{};
  // The code has twelve characters and the decoder gives back eleven, so the final L is lost. The
  // stamp packs month, day and time in one number: 1214093105 / 1000000 is 1214 and the remainder
  // 93105 is 09:31:05.
  fields.code = "ABCDEFGHIJKL";
  fields.stamp = 1214093105;
  fields.close = 10.5f;
  fields.askVolumes = {1, 2, 3, 4, 5};
  const std::string bytes = Services::EncodeQuoteRecord(fields);
  ASSERT_EQ(bytes.size(), 132u);
  const QuoteRecord record = DecodeQuoteRecord(reinterpret_cast<const unsigned char*>(bytes.data()));
  EXPECT_EQ(record.code, CString(u"ABCDEFGHIJK"));
  EXPECT_EQ(record.MonthDay(), 1214);
  EXPECT_EQ(record.TimeOfDay(), 93105);
  EXPECT_EQ(record.close, 10.5f);
  EXPECT_EQ(record.askVolumes[4], 5u);
}

TEST(QuoteQueryTest, CodesCannotAddParameters) {
  // The characters that would end or split a parameter (&, = and |) must come out escaped, a space
  // as %20 and each Chinese character as its three UTF-8 bytes. The dot of a plain code stays as
  // it is.
  const struct {
    const char16_t* code;
    const char* query;
  } rows[] = {
      {u"600000.SH", "600000.SH"},
      {u"60&t=x", "60%26t%3Dx"},
      {u"a|b c", "a%7Cb%20c"},
      {u"代码", "%E4%BB%A3%E7%A0%81"},
      {u"", ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.query);
    EXPECT_EQ(ToUtf8(QueryCode(row.code).GetString()), row.query);
  }
}

// Ticks are applied to one security while readers take its quote and its
// series; each tick's fields agree with each other, so a torn read shows.
TEST(QuoteConsistencyTest, AReaderNeverSeesHalfAQuote) {
  SecurityQuotation security;
  security.SetId(1000001);
  const MorLib::DateTime today = security.GetDataDateTime();
  // The ticks carry the security's own data date, cut to month and day: 20251214 % 10000 is 1214.
  const int monthDay = today.GetDate().GetInt() % 10000;
  constexpr int kTicks = 20000;
  std::atomic<bool> done{false};
  std::atomic<int> torn{0};
  std::vector<std::thread> readers;
  for (int r = 0; r < 2; ++r)
    readers.emplace_back([&] {
      while (!done) {
        TradeData quote{};
        // A close of 0 is the state before the first tick and is passed over. Tick i has close i,
        // volume 100 * i and amount 1000 * i, so fields of two different ticks break an equation.
        // Exact comparison holds even in float: the amounts reach 2e7, above 2^24, but are
        // multiples of 8.
        if (security.GetQuote(quote) && quote.close > 0 &&
            (quote.open != quote.close || quote.volume != quote.close * 100 || quote.amount != quote.close * 1000))
          ++torn;
        const int count = security.GetTrdaeDetailDataCount();
        // The count is taken first and the record afterwards, while the writer may append in
        // between. The record is read after the call has returned, so it has to stay readable as
        // the list grows.
        const TradeDetailData* last = count > 0 ? security.GetTrdaeDetailData(count - 1) : nullptr;
        if (last && last->volume != last->price * 100)
          ++torn;
      }
    });
  for (int i = 1; i <= kTicks; ++i) {
    QuoteRecord record{};
    const int seconds = 9 * 3600 + 30 * 60 + i;
    // Each tick is one second later than the last: i = 1 gives 93001 and i = 20000 gives 150320,
    // still the same day. The final count expects one deal for each of these ticks.
    record.stamp = monthDay * 1000000 + seconds / 3600 * 10000 + seconds / 60 % 60 * 100 + seconds % 60;
    record.open = record.high = record.low = record.close = static_cast<float>(i);
    record.volume = i * 100.0;
    record.amount = i * 1000.0;
    ASSERT_TRUE(security.ApplyQuoteRecord(record));
  }
  // The readers loop until this is set, so it comes before the joins; torn is read once both have
  // ended.
  done = true;
  for (std::thread& reader : readers)
    reader.join();
  EXPECT_EQ(torn, 0);
  EXPECT_EQ(security.GetTrdaeDetailDataCount(), kTicks);
}

}  // namespace
