// A market's section of "data_market.ini" read into the settings of its
// quote thread: defaults, clamping, text that is no number, and `last`.
#include <climits>

#include "data/securities/MarketSettings.h"
#include "data/tests/DataFileSupport.h"
#include "platform/base/Clock.h"
#include "platform/base/PrivateProfile.h"
#include "platform/base/TextConvert.h"
#include "profile/SystemPath.h"

namespace {

using namespace Qn::Data;

constexpr int32_t kMarket = 40030116;

class MarketSettingsTest : public DataFileTest {
 protected:
  void SetUp() override {
    DataFileTest::SetUp();
    WritePrivateProfileString(u"40030116", nullptr, nullptr, Ini());
  }
  static CString Ini() { return Qn::Core::SystemPath::GetInstance()->GetSystemDataPath() + u"\\data_market.ini"; }
  static void Set(const char16_t* key, const char16_t* value) { WritePrivateProfileString(u"40030116", key, value, Ini()); }
  static MarketSettings Read() {
    const auto settings = ReadMarketSettings(kMarket, u"http://q/");
    EXPECT_TRUE(settings.has_value());
    return settings.value_or(MarketSettings{});
  }
};

TEST_F(MarketSettingsTest, AbsentKeysTakeTheirDefaults) {
  const MarketSettings s = Read();
  EXPECT_EQ(s.quotation, 5);
  EXPECT_EQ(s.dealDetail, 1);
  EXPECT_EQ(s.timeoutMaxCount, 10);
  EXPECT_EQ(s.resetMaxCount, 5);
  EXPECT_EQ(s.internal, 1);
  EXPECT_EQ(s.delay, 30);
  EXPECT_EQ(s.close1, 113000);
  EXPECT_EQ(s.last, 150500);
  EXPECT_EQ(s.defence, 2);
  SYSTEMTIME now{};
  GetLocalTime(&now);
  EXPECT_EQ(s.lastDate, now.wYear * 10000 + now.wMonth * 100 + now.wDay);
  EXPECT_EQ(s.url, CString(u"http://q/"));
}

TEST_F(MarketSettingsTest, ValuesAreClamped) {
  const struct {
    const char16_t* key;
    const char16_t* value;
    int32_t MarketSettings::*field;
    int32_t read;
  } rows[] = {
      {u"close1", u"-5", &MarketSettings::close1, 113000},  {u"close1", u" 120000 ", &MarketSettings::close1, 120000},
      {u"open1", u"abc", &MarketSettings::open1, 0},         {u"internal", u"-2", &MarketSettings::internal, 1},
      {u"internal", u"0", &MarketSettings::internal, 0},     {u"delay", u"-7", &MarketSettings::delay, -1},
      {u"delay", u"-1", &MarketSettings::delay, -1},         {u"timeoutmaxcount", u"-3", &MarketSettings::timeoutMaxCount, 0},
      {u"resetmaxcount", u"-1", &MarketSettings::resetMaxCount, 0}, {u"defence", u"-9", &MarketSettings::defence, -9},
      {u"lastdate", u"20261201", &MarketSettings::lastDate, 20261201}, {u"before0", u"", &MarketSettings::before0, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(ToUtf8(row.key) + "=" + ToUtf8(row.value));
    Set(row.key, row.value);
    EXPECT_EQ(Read().*row.field, row.read);
    Set(row.key, nullptr);
  }
  const struct {
    const char16_t* value;
    int16_t quotation;
  } quotations[] = {{u"70000", 4464}, {u"40000", 5}, {u"-1", 5}, {u"0", 0}, {u"12", 12}};
  for (const auto& row : quotations) {
    SCOPED_TRACE(ToUtf8(row.value));
    Set(u"quotation", row.value);
    EXPECT_EQ(Read().quotation, row.quotation) << "taken as 16 bits";
  }
}

TEST_F(MarketSettingsTest, AnEmptyLastSkipsTheMarket) {
  Set(u"last", u"");
  EXPECT_FALSE(ReadMarketSettings(kMarket, u"http://q/").has_value());
  Set(u"last", u"  ");
  EXPECT_FALSE(ReadMarketSettings(kMarket, u"http://q/").has_value()) << "blanks trim to empty";
  Set(u"last", u"-1");
  EXPECT_EQ(Read().last, 150500);
}

}  // namespace
