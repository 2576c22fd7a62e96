// The demo's rating and profit-forecast files through the data engine, read
// as the packed records: every field where the service put it, the doubles
// at their unaligned offsets, and a rating text that fills its field without
// a terminating zero cut at its 30 units.
#include <string>
#include <vector>

#include "data/datafile/DataFileNormal.h"
#include "data/records/ForecastRecords.h"
#include "data/tests/KnownIds.h"
#include "data/tests/ServedExFiles.h"
#include "driver/engine/FileHeads.h"
#include "platform/base/TextConvert.h"
#include "services/DemoForecasts.h"

namespace {

using namespace Qn::Data;
namespace Services = Qn::Services;


using ForecastFilesTest = ServedExFilesTest;

// The first 30 units of a UTF-8 text, as the file keeps it.
CString Cut(const std::string& utf8) {
  // The cut comes after the conversion, so it counts the string's own units. Cutting the UTF-8
  // bytes instead would end sooner, as a Chinese character takes three bytes there.
  const CString text = FromUtf8(utf8);
  return text.Left(30);
}

// The demo set is filtered twice, by security and by quarter, and each selection keeps the set's
// order. The records are compared index by index, so a file with the right records in another
// order fails too.
TEST_F(ForecastFilesTest, RatingsOfAStockAndOfAQuarter) {
  const Services::ForecastSet set = Services::DemoForecastSet(universe);
  std::vector<Services::Rating> ofStock, ofQuarter;
  for (const auto& rating : set.ratings) {
    if (rating.securityId == kStock) ofStock.push_back(rating);
    // The quarter is named by its last day, the same 20230331 that is the file id of the second
    // Load.
    if (Services::QuarterEndOf(rating.date) == 20230331) ofQuarter.push_back(rating);
  }
  DataFileNormal<blk_QnExFile_FileHead, GradeForecastOfSecurity> stock;
  ASSERT_TRUE(stock.Load(true, kStock, IniValue(u"grade_forecast_of_security")));
  // An assertion rather than an expectation: the loop indexes ofStock by the file's count, and a
  // longer file would read past the vector's end.
  ASSERT_EQ(stock.count, static_cast<int32_t>(ofStock.size()));
  // Remembers whether some record reached 30 units. Without it the text comparison could pass on
  // short texts alone and never try a full field.
  bool cut = false;
  for (int32_t i = 0; i < stock.count; ++i) {
    SCOPED_TRACE(i);
    const GradeForecastOfSecurity& record = stock.records[i];
    // The braces copy the packed field into a temporary, because EXPECT_EQ takes its arguments by
    // reference and a packed field may lie at an unaligned address. They also reject a narrowing
    // conversion at compile time.
    EXPECT_EQ(int32_t{record.institutionId}, ofStock[i].institutionId);
    EXPECT_EQ(int32_t{record.date}, ofStock[i].date);
    EXPECT_EQ(float{record.firstFigure}, ofStock[i].first);
    EXPECT_EQ(float{record.secondFigure}, ofStock[i].second);
    EXPECT_EQ(record.Text(), Cut(ofStock[i].text));
    cut = cut || record.Text().GetLength() == 30;
  }
  EXPECT_TRUE(cut) << "the demo's long text fills its field";

  DataFileNormal<blk_QnExFile_FileHead, GradeForecastOfYear> quarter;
  ASSERT_TRUE(quarter.Load(true, 20230331, IniValue(u"grade_forecast_of_year")));
  ASSERT_EQ(quarter.count, static_cast<int32_t>(ofQuarter.size()));
  // One quarter mixes the ratings of several securities, so the security id is compared here as
  // well.
  for (int32_t i = 0; i < quarter.count; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(int32_t{quarter.records[i].securityId}, ofQuarter[i].securityId);
    EXPECT_EQ(int32_t{quarter.records[i].institutionId}, ofQuarter[i].institutionId);
    EXPECT_EQ(int32_t{quarter.records[i].date}, ofQuarter[i].date);
    EXPECT_EQ(float{quarter.records[i].secondFigure}, ofQuarter[i].second);
    EXPECT_EQ(quarter.records[i].Text(), Cut(ofQuarter[i].text));
  }
}

// The same two-way check for the profit forecasts, with the quarter that ends on 20241231.
TEST_F(ForecastFilesTest, ProfitForecastsOfAStockAndOfAQuarter) {
  const Services::ForecastSet set = Services::DemoForecastSet(universe);
  std::vector<Services::ProfitForecast> ofStock, ofQuarter;
  for (const auto& forecast : set.forecasts) {
    if (forecast.securityId == kStock) ofStock.push_back(forecast);
    if (Services::QuarterEndOf(forecast.date) == 20241231) ofQuarter.push_back(forecast);
  }
  DataFileNormal<blk_QnExFile_FileHead, ProfitForecastOfSecurity> stock;
  ASSERT_TRUE(stock.Load(true, kStock, IniValue(u"profit_forecast_of_security")));
  ASSERT_EQ(stock.count, static_cast<int32_t>(ofStock.size()));
  for (int32_t i = 0; i < stock.count; ++i) {
    SCOPED_TRACE(i);
    const ProfitForecastOfSecurity& record = stock.records[i];
    EXPECT_EQ(int32_t{record.date}, ofStock[i].date);
    EXPECT_EQ(int32_t{record.intValue}, ofStock[i].intValue);
    // The figures are numbered through both arrays: the first to third are floats[0] to floats[2],
    // the fourth to sixth doubles[0] to doubles[2].
    EXPECT_EQ(float{record.thirdFigure}, ofStock[i].floats[2]);
    // Exact equality is right for the doubles, since the value is stored and read back without
    // arithmetic; a field read a byte off would give another number.
    EXPECT_EQ(double{record.fourthFigure}, ofStock[i].doubles[0]);
    EXPECT_EQ(double{record.sixthFigure}, ofStock[i].doubles[2]);
  }

  DataFileNormal<blk_QnExFile_FileHead, ProfitForecastOfYear> quarter;
  ASSERT_TRUE(quarter.Load(true, 20241231, IniValue(u"profit_forecast_of_year")));
  ASSERT_EQ(quarter.count, static_cast<int32_t>(ofQuarter.size()));
  for (int32_t i = 0; i < quarter.count; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(int32_t{quarter.records[i].securityId}, ofQuarter[i].securityId);
    EXPECT_EQ(float{quarter.records[i].firstFigure}, ofQuarter[i].floats[0]);
    // Together with the fourth and sixth figures checked in the stock's file, this covers all
    // three doubles.
    EXPECT_EQ(double{quarter.records[i].fifthFigure}, ofQuarter[i].doubles[1]);
  }
}

}  // namespace
