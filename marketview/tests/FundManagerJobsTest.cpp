// Manager tenures: the 48-byte records and the bands drawn over the chart,
// read back as pixels of the bars and as the texts each band chose.
#include "marketview/shared/FundManagerJobs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <limits>
#include <string>
#include <vector>

#include "data/tests/RecordBytes.h"
#include "marketview/shared/FundChartFormat.h"
#include "platform/base/TextConvert.h"
#include "platform/gui/tests/MemoryBitmap.h"
#include "platform/mfc/CDC.h"
#include "widgets/draw/HQColor.h"
#include "widgets/tests/DrawTestSupport.h"

namespace {

using namespace Qn::MarketView;

constexpr COLORREF kTenurePaper = RGB(0, 0, 0);  // Serial1 is white, so the bands go on black

std::string TenureRecord(const std::string& ansiName, int32_t start, int32_t end, float annualReturn) {
  return RecordBytes()
      .Text(ansiName, 20)
      .I32(start)
      .I32(end)
      .I32(start / 10000)
      .I32(start / 100 % 100)
      .I32(end / 10000)
      .I32(end / 100 % 100)
      .F32(annualReturn)
      .bytes;
}

TEST(FundManagerJobsTest, TenureRecords) {
  const std::string head(20, '\x11');
  const std::string records = TenureRecord(ToAnsi(u"张三"), 20200101, 20220630, 12.5f) +
                              TenureRecord(std::string(20, 'N'), -1, -20240101, -FLT_MAX) +
                              TenureRecord("C", 20230101, 20240101, -FLT_MAX / 2);
  const std::vector<ManagerTenure> tenures = ParseTenureFile(head + records + records.substr(0, 47));
  ASSERT_EQ(tenures.size(), 3u) << "an incomplete last record is dropped";
  EXPECT_EQ(tenures[0].name, CString(u"张三"));
  EXPECT_EQ(tenures[0].start, 20200101);
  EXPECT_EQ(tenures[0].end, 20220630);
  EXPECT_EQ(tenures[0].startLabel[0], 2020);
  EXPECT_EQ(tenures[0].startLabel[1], 1);
  EXPECT_EQ(tenures[0].endLabel[0], 2022);
  EXPECT_EQ(tenures[0].endLabel[1], 6);
  EXPECT_DOUBLE_EQ(tenures[0].annualReturn, 12.5);
  EXPECT_EQ(tenures[1].name, CString(std::u16string(20, u'N'))) << "a name that fills its field";
  EXPECT_EQ(tenures[1].start, kOpenTenureEnd);
  EXPECT_EQ(tenures[1].end, kOpenTenureEnd);
  EXPECT_TRUE(IsNoValue(tenures[1].annualReturn));
  EXPECT_FALSE(IsNoValue(tenures[2].annualReturn));

  EXPECT_TRUE(ParseTenureFile(head).empty());
  EXPECT_TRUE(ParseTenureFile(head + records.substr(0, 47)).empty());
  EXPECT_TRUE(ParseTenureFile("").empty());
}

// Records the texts the bands write, and lets the test set the tenures.
class RecordingTenures : public FundManagerJobs {
 public:
  struct Text {
    CString text;
    CRect rect;
    UINT format;
  };
  explicit RecordingTenures(std::vector<ManagerTenure> tenures) { m_tenures = std::move(tenures); }
  mutable std::vector<Text> texts;

 protected:
  void DrawBandText(CDC* dc, const CString& text, const CRect& rect, UINT format) const override {
    texts.push_back({text, rect, format});
    FundManagerJobs::DrawBandText(dc, text, rect, format);
  }
};

ManagerTenure Tenure(const char16_t* name, int32_t start, int32_t end, double annualReturn = 8.5) {
  ManagerTenure tenure;
  tenure.name = name;
  tenure.start = start;
  tenure.end = end;
  tenure.startLabel[0] = start / 10000;
  tenure.startLabel[1] = start / 100 % 100;
  tenure.endLabel[0] = end / 10000;
  tenure.endLabel[1] = end / 100 % 100;
  tenure.annualReturn = annualReturn;
  return tenure;
}

std::vector<int32_t> TenDays() {
  std::vector<int32_t> dates;
  for (int32_t day = 1; day <= 10; ++day) dates.push_back(20240100 + day);
  return dates;
}

// The bar of a band: the pixels of its colour in the 4 rows 22 to 18 pixels above its bottom.
RECT BarOf(const MemoryBitmap& bmp, int bandBottom, COLORREF color, int width) {
  return drawtest::InkBoxWhere(bmp, RECT{0, bandBottom - 22, width, bandBottom - 18},
                               [color](COLORREF c) { return c == color; });
}

void ExpectRect(const RECT& actual, const RECT& expected) {
  EXPECT_EQ(actual.left, expected.left);
  EXPECT_EQ(actual.top, expected.top);
  EXPECT_EQ(actual.right, expected.right);
  EXPECT_EQ(actual.bottom, expected.bottom);
}

TEST(FundManagerJobsTest, FourBandsUnderAPlotOf100Pixels) {
  // (100 - 4 x 40) / 2 = -30: the lowest band ends 30 pixels below the plot.
  const RecordingTenures jobs({Tenure(u"甲", 20230101, kOpenTenureEnd), Tenure(u"乙", 20230101, kOpenTenureEnd),
                               Tenure(u"丙", 20230101, kOpenTenureEnd), Tenure(u"丁", 20230101, kOpenTenureEnd)});
  MemoryBitmap bmp(400, 300, kTenurePaper);
  const CRect plot(10, 100, 390, 200);
  jobs.Draw(plot, 38.0, TenDays(), drawtest::Cdc(bmp));
  const HQColor* colors = HQColor::GetInstance();
  const COLORREF expected[] = {colors->Serial1(), colors->Serial2(), colors->Serial3(), colors->Serial4()};
  for (int j = 0; j < 4; ++j) {
    SCOPED_TRACE(j);
    const int bottom = 230 - 40 * j;
    ExpectRect(BarOf(bmp, bottom, expected[j], 400), RECT{10, bottom - 22, 390, bottom - 18});
  }
}

TEST(FundManagerJobsTest, ColoursFollowThePlaceInTheWholeList) {
  // Eight tenures; the first ended before the view, so seven bands show,
  // coloured by list places 1 to 7: Serial2 to Serial6, then Serial1, Serial2.
  std::vector<ManagerTenure> tenures = {Tenure(u"旧", 20200101, 20201231)};
  for (int i = 1; i < 8; ++i) tenures.push_back(Tenure(u"新", 20230101, kOpenTenureEnd));
  const RecordingTenures jobs(std::move(tenures));
  MemoryBitmap bmp(300, 460, kTenurePaper);
  const CRect plot(0, 20, 300, 420);  // (400 - 280) / 2 = 60, the most a band is lifted
  jobs.Draw(plot, 30.0, TenDays(), drawtest::Cdc(bmp));
  const HQColor* c = HQColor::GetInstance();
  const COLORREF expected[] = {c->Serial2(), c->Serial3(), c->Serial4(), c->Serial5(),
                               c->Serial6(), c->Serial1(), c->Serial2()};
  for (int j = 0; j < 7; ++j) {
    SCOPED_TRACE(j);
    const int bottom = 360 - 40 * j;
    ExpectRect(BarOf(bmp, bottom, expected[j], 300), RECT{0, bottom - 22, 300, bottom - 18});
  }
}

TEST(FundManagerJobsTest, BarsSpanTheTenureWithinTheVisibleDates) {
  const RecordingTenures jobs({
      Tenure(u"早", 20231201, 20231231),          // ends before the first visible date
      Tenure(u"晚", 20240111, kOpenTenureEnd),    // starts after the last
      Tenure(u"开", 20240104, kOpenTenureEnd),    // still in office: to the last visible point
      Tenure(u"王五", 20240102, 20240106, kNoValue),
  });
  MemoryBitmap bmp(320, 300, kTenurePaper);
  const CRect plot(10, 50, 300, 250);  // two bands: lifted min((200 - 80) / 2, 60) = 60
  jobs.Draw(plot, 20.0, TenDays(), drawtest::Cdc(bmp));
  const HQColor* c = HQColor::GetInstance();
  // 3 dates before 20240104: from 10 + 60; open: to 10 + 20 x 10.
  ExpectRect(BarOf(bmp, 190, c->Serial3(), 320), RECT{70, 168, 210, 172});
  // 1 date before 20240102; 20240107 is the first after the end, so 5 - 1 + 1 points.
  ExpectRect(BarOf(bmp, 150, c->Serial4(), 320), RECT{30, 128, 130, 132});
  for (const COLORREF unused : {c->Serial1(), c->Serial2()})
    ExpectRect(drawtest::InkBoxWhere(bmp, RECT{0, 0, 320, 300}, [unused](COLORREF p) { return p == unused; }),
               RECT{});

  std::vector<std::u16string> texts;
  for (const auto& text : jobs.texts) texts.emplace_back(text.text.GetString());
  EXPECT_EQ(texts.size(), 6u);
  EXPECT_NE(std::find(texts.begin(), texts.end(), u"开 任职年化 8.50%"), texts.end());
  EXPECT_NE(std::find(texts.begin(), texts.end(), u"王五 任职年化 -"), texts.end());
  EXPECT_NE(std::find(texts.begin(), texts.end(), u"2024/1"), texts.end());
  EXPECT_NE(std::find(texts.begin(), texts.end(), u"2050/12"), texts.end()) << "an open tenure's end label";
}

TEST(FundManagerJobsTest, NothingWithoutVisibleDatesOrTenuresInView) {
  MemoryBitmap bmp(200, 200, kTenurePaper);
  const RecordingTenures jobs({Tenure(u"甲", 20230101, 20231231)});
  jobs.Draw(CRect(0, 0, 200, 200), 20.0, {}, drawtest::Cdc(bmp));
  jobs.Draw(CRect(0, 0, 200, 200), 20.0, TenDays(), drawtest::Cdc(bmp));
  EXPECT_TRUE(jobs.texts.empty());
  ExpectRect(drawtest::InkBox(bmp, 200, 200, kTenurePaper), RECT{});
}

TEST(FundManagerJobsTest, TextPlacesByRoom) {
  const CRect plot(0, 0, 600, 200);
  const auto texts = [&plot](double pixelsPerPoint, const std::vector<int32_t>& dates, const ManagerTenure& tenure) {
    MemoryBitmap bmp(700, 300, kTenurePaper);
    const RecordingTenures jobs({tenure});
    jobs.Draw(plot, pixelsPerPoint, dates, drawtest::Cdc(bmp));
    return jobs.texts;
  };
  // Room on the bar: the end label right-aligned 2 pixels before its end,
  // the return text centred up to 10 pixels before the end label.
  {
    const auto drawn = texts(60.0, TenDays(), Tenure(u"甲", 20240101, kOpenTenureEnd));
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(drawn[0].rect.left, 2) << "the start label from 2 pixels after the bar's start";
    EXPECT_EQ(drawn[1].rect.right, 598);
    EXPECT_TRUE(drawn[1].format & DT_RIGHT);
    EXPECT_EQ(drawn[2].text, CString(u"甲 任职年化 8.50%"));
    EXPECT_EQ(drawn[2].rect.left, 2);
    EXPECT_EQ(drawn[2].rect.right, drawn[1].rect.left - 10);
    EXPECT_TRUE(drawn[2].format & DT_CENTER);
  }
  // A one-point bar at the plot's right edge: the texts move left to end there.
  {
    const auto drawn = texts(60.0, TenDays(), Tenure(u"乙", 20240110, kOpenTenureEnd));
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_LE(drawn[0].rect.right, 600);
    EXPECT_EQ(drawn[1].text, CString(u"乙 任职年化 8.50%"));
    EXPECT_EQ(drawn[2].rect.right, 600) << "the end label ends at the plot's right edge";
    EXPECT_EQ(drawn[2].rect.left - drawn[1].rect.right, 10);
  }
  // A plot too narrow for the pair: the return text alone, from the plot's left edge, cut with an ellipsis.
  {
    const CRect narrow(0, 0, 30, 200);
    MemoryBitmap bmp(100, 300, kTenurePaper);
    const RecordingTenures jobs({Tenure(u"丙", 20240101, kOpenTenureEnd)});
    jobs.Draw(narrow, 3.0, TenDays(), drawtest::Cdc(bmp));
    ASSERT_EQ(jobs.texts.size(), 2u);
    EXPECT_EQ(jobs.texts[1].text, CString(u"丙 任职年化 8.50%"));
    EXPECT_EQ(jobs.texts[1].rect.left, 0);
    EXPECT_EQ(jobs.texts[1].rect.right, 30);
    EXPECT_TRUE(jobs.texts[1].format & DT_END_ELLIPSIS);
    EXPECT_GE(jobs.texts[0].rect.left, 0) << "the start label not left of the plot";
  }
}

TEST(FundManagerJobsTest, AReturnThatIsNoNumberReadsAsNone) {
  // A tenure too short to annualise may carry NaN or an infinity in its
  // float; the band printed "nan%" where a missing return prints "-".
  const double returns[] = {kNoValue, std::numeric_limits<double>::quiet_NaN(),
                            std::numeric_limits<double>::infinity()};
  for (const double annualReturn : returns) {
    SCOPED_TRACE(annualReturn);
    MemoryBitmap bmp(700, 300, kTenurePaper);
    const RecordingTenures jobs({Tenure(u"甲", 20240101, kOpenTenureEnd, annualReturn)});
    jobs.Draw(CRect(0, 0, 600, 200), 60.0, TenDays(), drawtest::Cdc(bmp));
    ASSERT_EQ(jobs.texts.size(), 3u);
    EXPECT_EQ(jobs.texts[2].text, CString(u"甲 任职年化 -"));
  }
}

}  // namespace
