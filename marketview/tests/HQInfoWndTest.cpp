// The quote panel over the served demo universe: each test serves its own
// master map, net-value list, latest-NAV and yield files, so the figures are
// its own. The master choice, both layouts, the values of the file records
// and of the NAV growth record, the lazy reload, the title by height, the
// hand cursor over the date and what the calendar sends.
#include <gtest/gtest.h>

#include <cfloat>
#include <limits>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "data/dictionary/ReferenceMaps.h"
#include "data/records/FundRecords.h"
#include "data/securities/DataLayer.h"
#include "data/securities/DataLayerObjects.h"
#include "data/securities/GlobalRecordOnDemand.h"
#include "data/securities/Security.h"
#include "data/securities/SecurityData.h"
#include "data/securities/SecurityDataMem.h"
#include "data/securities/SecurityIds.h"
#include "data/tests/RecordBytes.h"
#include "data/tests/StartedDataLayer.h"
#include "marketview/panels/FundLatestFiles.h"
#include "marketview/panels/HQInfoWnd.h"
#include "marketview/shared/DataServerDate.h"
#include "marketview/shared/FundChartFormat.h"
#include "marketview/shared/FundDataFiles.h"
#include "platform/base/TextConvert.h"
#include "platform/gui/Cursor.h"
#include "platform/gui/Input.h"
#include "platform/mfc/CWinApp.h"
#include "services/DictionaryRecords.h"
#include "widgets/controls/PopMonthCalCtrl.h"
#include "widgets/tests/DialogTestSupport.h"
#include "widgets/tests/PumpSupport.h"

namespace Qn::MarketView {
namespace hqinfotest {

using Qn::Data::CurrencyFundTypeMap;
using Qn::Data::FundNV2MasterMap;
using Qn::Services::EncodeId;
using Qn::Services::EncodeIdValue;

constexpr int32_t kStockFund = 2000001;
constexpr int32_t kMixedFund = 2000002;  // 2000001 is its master
constexpr int32_t kUnlistedFund = 2000003;
constexpr int32_t kMoneyFund = 2000004;
constexpr int32_t kNoSecurity = 1999999;

class PanelProbe : public HQInfoWnd {
 public:
  using HQInfoWnd::m_calendar;
  using HQInfoWnd::m_dataDate;
  using HQInfoWnd::m_dateRect;
  using HQInfoWnd::m_navRaise;
  using HQInfoWnd::m_titleLineHeight;
  using HQInfoWnd::m_values;

  struct DrawnRow {
    std::string label, value;
    CRect rect;
  };
  std::vector<DrawnRow> rows;
  int reloads = 0;

  // Paints at once, the rows drawn recorded afresh.
  void PaintNow() {
    rows.clear();
    Invalidate(FALSE);
    UpdateWindow();
  }
  std::vector<std::pair<std::string, std::string>> Texts() const {
    std::vector<std::pair<std::string, std::string>> texts;
    for (const DrawnRow& row : rows) texts.emplace_back(row.label, row.value);
    return texts;
  }

 protected:
  int DrawRow(CDC* dc, const CRect& row, const CString& label, const CString& value) override {
    rows.push_back({ToUtf8(label.GetString()), ToUtf8(value.GetString()), row});
    return HQInfoWnd::DrawRow(dc, row, label, value);
  }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_INFO_RELOAD) ++reloads;
    return HQInfoWnd::WindowProc(message, wParam, lParam);
  }
};

using Sent = std::tuple<UINT, WPARAM, LPARAM>;

// Records what the panel sends: the main window 1032 and the page command,
// the parent (the frame) 1591.
class Recorder : public CWnd {
 public:
  std::vector<Sent> received;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == HQInfoWnd::kSecurityChosenMessage || message == HQInfoWnd::kDateChosenMessage ||
        message == WM_COMMAND)
      received.emplace_back(message, wParam, lParam);
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

std::string NavRecord(int32_t id, float unit, float accumulated, double shares, std::u16string_view risk) {
  RecordBytes record;
  record.I32(id).F32(unit).F32(accumulated).F64(shares).Text(ToAnsi(risk), 10);
  return record.bytes;
}

std::string YieldRecord(int32_t id, float d7, float d14, float d21, float d28) {
  RecordBytes record;
  record.I32(id).F32(d7).F32(d14).F32(d21).F32(d28);
  return record.bytes;
}

std::string Growth(const Qn::Data::FundNavRaise* record, double value) {
  if (!record || IsNoValue(value)) return "-";
  CString text;
  text.Format(u"%.2f%%", value);
  return ToUtf8(text.GetString());
}

class HQInfoWndTest : public StartedDataLayerTest {
 protected:
  void SetUp() override {
    StartedDataLayerTest::SetUp();
    ASSERT_TRUE(StartAndWait());
    closedFund = ClosedEndFund();
    ASSERT_NE(closedFund, 0);
    // The closed-end fund names another master, which it must not follow.
    Serve(FundNV2MasterMap::kFileKind, FundNV2MasterMap::kFileId,
          EncodeIdValue(kStockFund, kStockFund) + EncodeIdValue(kMixedFund, kStockFund) +
              EncodeIdValue(kMoneyFund, kMoneyFund) + EncodeIdValue(closedFund, kMixedFund));
    FundNV2MasterMap::GetInstance()->Load();
    ServeNetValueFunds("");
    Serve(kSharedFileKind, kLatestNavFileId,
          NavRecord(kStockFund, 1.2345f, 3.5f, 123456789.0, u"中风险") +
              NavRecord(kStockFund, 9.0f, 9.0f, 9.0, u"后来") +  // the first record of a fund counts
              NavRecord(closedFund, -0.5f, 1.2f, 5000.0, u"高风险") +
              NavRecord(kMoneyFund, 0.8123f, -1.0f, 5000.0, u"低风险") +
              NavRecord(kUnlistedFund, 1.0f, 1.0f, 1.0, u"x").substr(0, 29));
    Serve(kSharedFileKind, kMoneyYieldFileId,
          YieldRecord(kMoneyFund, 2.5f, -FLT_MAX, 2.25f, 2.0f) + YieldRecord(kMoneyFund, 9.0f, 9.0f, 9.0f, 9.0f));
    ForgetFundLatestFiles();
    parent.CreateEx(0, nullptr, u"frame", WS_POPUP | WS_VISIBLE, 100, 100, 600, 400, nullptr, nullptr);
    parent.SetActiveWindow();
    main.CreateEx(0, nullptr, u"main", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr);
    app.m_pMainWnd = &main;
  }
  void TearDown() override {
    app.m_pMainWnd = nullptr;
    if (panel.m_hWnd) panel.DestroyWindow();
    main.DestroyWindow();
    parent.DestroyWindow();
    pumptest::Pump();
    // The reference lists and the panel's maps hold this test's files: the
    // next user reads its own.
    FundNV2MasterMap::GetInstance()->Clear();
    CurrencyFundTypeMap::GetInstance()->Clear();
    ForgetFundLatestFiles();
    StartedDataLayerTest::TearDown();
  }

  void ServeNetValueFunds(const std::string& body) {
    Serve(CurrencyFundTypeMap::kFileKind, CurrencyFundTypeMap::kFileId, body);
    CurrencyFundTypeMap::GetInstance()->Load();
  }
  int32_t ClosedEndFund() const {
    for (const Qn::Services::DemoSecurity& security : universe.securities)
      if (Qn::Services::IsFund(security) && GetSecurity(security.id)->IsFund_Close()) return security.id;
    return 0;
  }
  void Open(int32_t fundId, int width = 240, int height = 360) {
    ASSERT_TRUE(panel.Create(nullptr, u"", WS_CHILD | WS_VISIBLE, CRect(0, 0, width, height), &parent, 16387));
    panel.SetFundId(fundId);
    panel.PaintNow();
  }
  std::vector<std::pair<std::string, std::string>> NavRows(int32_t master, const char* latest,
                                                            const char* accumulated, const char* shares,
                                                            const char* risk) const {
    const Qn::Data::FundNavRaise* raise = panel.m_navRaise;
    EXPECT_NE(raise, nullptr) << "the demo serves NAV growth records";
    return {{"日期", ""},
            {"最新净值", latest},
            {"最新净值增长率", Growth(raise, raise ? raise->lastDay : 0)},
            {"最近一周净值增长率", Growth(raise, raise ? raise->lastWeek : 0)},
            {"最近一月净值增长率", Growth(raise, raise ? raise->lastMonth : 0)},
            {"最近一季净值增长率", Growth(raise, raise ? raise->lastThreeMonths : 0)},
            {"最近一年净值增长率", Growth(raise, raise ? raise->lastYear : 0)},
            {"累计净值", accumulated},
            {"最新份额", shares},
            {"基金风险", risk},
            {"基金风格", ToUtf8(GetSecurity(master)->GetFundStyleIName(false).GetString())}};
  }

  CWinApp app{u"HQInfoWndTest"};
  Recorder parent;
  Recorder main;
  PanelProbe panel;
  int32_t closedFund = 0;
};

TEST_F(HQInfoWndTest, OrdinaryFundsShowTheirMastersFigures) {
  // The mixed fund shows its master's record; the first of the master's two
  // records counts, and 123,456,789 shares read 1.235亿.
  for (const int32_t fund : {kStockFund, kMixedFund}) {
    SCOPED_TRACE(fund);
    Open(fund);
    EXPECT_EQ(panel.m_navRaise, Qn::Data::GlobalRecordOnDemand<12>(kStockFund));
    EXPECT_EQ(panel.Texts(), NavRows(kStockFund, "1.2345", "3.5000", "1.235亿", "中风险"));
    panel.DestroyWindow();
  }
}

TEST_F(HQInfoWndTest, AClosedEndFundIsItsOwnMaster) {
  // Its NAV of -0.5 has no value; 5,000 shares print whole.
  Open(closedFund);
  EXPECT_EQ(panel.Texts(), NavRows(closedFund, "-", "1.2000", "5000", "高风险"));
}

TEST_F(HQInfoWndTest, MoneyMarketLayouts) {
  Open(kMoneyFund);
  const std::string style = ToUtf8(GetSecurity(kMoneyFund)->GetFundStyleIName(false).GetString());
  EXPECT_EQ(panel.Texts(), (std::vector<std::pair<std::string, std::string>>{{"日期", ""},
                                                                             {"最新万元收益", "0.8123"},
                                                                             {"最近7日年化收益率", "2.50%"},
                                                                             {"最近14日年化收益率", "-"},
                                                                             {"最近21日年化收益率", "2.25%"},
                                                                             {"最近28日年化收益率", "2.00%"},
                                                                             {"最新份额", "5000"},
                                                                             {"基金风险", "低风险"},
                                                                             {"基金风格", style}}));
  // Quoted by net value, the same fund reads like an ordinary one.
  ServeNetValueFunds(EncodeId(kMoneyFund));
  panel.SetFundId(kMoneyFund);
  panel.PaintNow();
  EXPECT_EQ(panel.Texts(), NavRows(kMoneyFund, "0.8123", "-", "5000", "低风险"));
}

TEST_F(HQInfoWndTest, YieldsThatAreNoNumbersPrintAsNoValue) {
  // A fund too young for the period's days may get a NaN or infinite yield
  // from the service; the panel printed it "nan%" where a missing yield prints "-".
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  Serve(kSharedFileKind, kMoneyYieldFileId, YieldRecord(kMoneyFund, nan, inf, -inf, 1.5f));
  ForgetFundLatestFiles();
  Open(kMoneyFund);
  const auto texts = panel.Texts();
  ASSERT_GE(texts.size(), 6u);
  EXPECT_EQ(std::vector(texts.begin() + 2, texts.begin() + 6),
            (std::vector<std::pair<std::string, std::string>>{{"最近7日年化收益率", "-"},
                                                              {"最近14日年化收益率", "-"},
                                                              {"最近21日年化收益率", "-"},
                                                              {"最近28日年化收益率", "1.50%"}}));
}

TEST_F(HQInfoWndTest, WhatIsDrawnByFundAndHeight) {
  // Without a master only the title is drawn; without a security nothing.
  for (const int32_t fund : {kUnlistedFund, kNoSecurity}) {
    SCOPED_TRACE(fund);
    Open(fund);
    EXPECT_TRUE(panel.rows.empty());
    EXPECT_TRUE(panel.m_dateRect.IsRectEmpty());
    panel.DestroyWindow();
  }
  // Rows start 3 pixels below the line under the two title lines, or below
  // the top edge when the panel is too short for the title.
  Open(kStockFund, 240, 360);
  ASSERT_FALSE(panel.rows.empty());
  const int line = panel.m_titleLineHeight;
  EXPECT_EQ(panel.rows.front().rect.top, 2 * line + 5 + 3);
  panel.DestroyWindow();
  Open(kStockFund, 240, 2 * line);
  ASSERT_FALSE(panel.rows.empty());
  EXPECT_EQ(panel.rows.front().rect.top, 3);
  EXPECT_EQ(panel.m_dataDate, DataServerDate());
  // A fund without a date row leaves no clickable date behind.
  ASSERT_FALSE(panel.m_dateRect.IsRectEmpty());
  panel.SetFundId(kUnlistedFund);
  panel.PaintNow();
  EXPECT_TRUE(panel.m_dateRect.IsRectEmpty());
}

// A Shanghai quote thread, not started, whose server clock reads the given
// time, stands in the last slot while it lives.
class ShanghaiClock {
 public:
  explicit ShanghaiClock(const MorLib::DateTime& serverTime) {
    Qn::Data::MarketSettings settings;
    settings.market = Qn::Data::kBourseShangHai;
    auto thread = std::make_unique<Qn::Data::SecurityData>(settings);
    thread->SetServerDateTime(serverTime);
    Qn::Data::gpSecurityDataMem->SetSecurityData(kSlot, std::move(thread));
  }
  ~ShanghaiClock() { Qn::Data::gpSecurityDataMem->SetSecurityData(kSlot, nullptr); }

 private:
  static constexpr int32_t kSlot = Qn::Data::SecurityDataMem::kSlotCount - 1;
};

TEST_F(HQInfoWndTest, TheDateRowShowsTheDataServersDate) {
  // The panel took the fund's own market clock, which no quote thread serves
  // for a fund sold outside the exchanges, so it showed the local day beside
  // data that end on the server's. The server's day here is long past.
  const ShanghaiClock server(MorLib::DateTime(2024, 12, 31, 10, 0, 0, 0, 0));
  Open(kStockFund);
  EXPECT_EQ(panel.m_dataDate, 20241231);
}

TEST_F(HQInfoWndTest, SettingAFundReloadsAtTheNextPaintOnly) {
  Open(kStockFund);
  EXPECT_EQ(panel.reloads, 1);
  panel.PaintNow();
  EXPECT_EQ(panel.reloads, 1) << "a paint without a change reads nothing";
  panel.SetFundId(kMoneyFund);
  EXPECT_EQ(panel.reloads, 1) << "setting the fund only marks the panel";
  panel.PaintNow();
  EXPECT_EQ(panel.reloads, 2);
  EXPECT_EQ(panel.Texts().at(1).first, "最新万元收益");
  EXPECT_EQ(panel.SendMessage(HQInfoWnd::WM_INFO_REFRESH, 0, 0), 1);
  EXPECT_EQ(panel.reloads, 2);
  panel.PaintNow();
  EXPECT_EQ(panel.reloads, 3);
}

TEST_F(HQInfoWndTest, TheDateRowOpensTheCalendar) {
  Open(kStockFund);
  pumptest::Pump();
  const CRect date = panel.m_dateRect;
  ASSERT_FALSE(date.IsRectEmpty());
  const CRect row = panel.rows.front().rect;
  const CPoint onDate = date.CenterPoint();
  const CPoint besideDate(std::min<int>(row.right - 1, date.right + 8), onDate.y);
  ASSERT_LT(date.right, besideDate.x) << "the row leaves room beside the date";
  const CPoint onLabel(row.left + 1, onDate.y);
  auto screen = [this](CPoint pt) { return pumptest::ScreenPoint(panel, pt.x, pt.y); };

  // The hand only over the date text.
  const struct {
    const char* name;
    CPoint at;
    UINT cursor;
  } moves[] = {{"on the date", onDate, 32649}, {"beside it", besideDate, 32512}, {"on the label", onLabel, 32512}};
  for (const auto& move : moves) {
    SCOPED_TRACE(move.name);
    InjectMouse(WM_MOUSEMOVE, screen(move.at));
    pumptest::PumpUpToRoot();
    EXPECT_EQ(SystemCursorId(GetCursor()), move.cursor);
  }

  // A click beside the date opens nothing.
  InjectMouse(WM_LBUTTONDOWN, screen(besideDate));
  InjectMouse(WM_LBUTTONUP, screen(besideDate));
  pumptest::PumpUpToRoot();
  EXPECT_FALSE(panel.m_calendar->m_hWnd && panel.m_calendar->IsWindowVisible());

  // Cancelled: nothing is sent.
  InjectMouse(WM_LBUTTONDOWN, screen(onDate));
  InjectMouse(WM_LBUTTONUP, screen(onDate));
  pumptest::PumpUpToRoot();
  ASSERT_TRUE(panel.m_calendar->m_hWnd && panel.m_calendar->IsWindowVisible());
  EXPECT_EQ(panel.m_calendar->GetDate(), panel.m_dataDate);
  CRect popup;
  panel.m_calendar->GetWindowRect(&popup);
  EXPECT_EQ(popup.TopLeft(), screen(CPoint(date.left, date.bottom))) << "at the date's bottom-left corner";
  dialogtest::Press(VK_ESCAPE);
  pumptest::PumpUpToRoot();
  EXPECT_FALSE(panel.m_calendar->IsWindowVisible());
  EXPECT_TRUE(main.received.empty());
  EXPECT_TRUE(parent.received.empty());

  // Chosen (Enter on the preset date): the fund's page is asked for. The
  // click lands away from the last one, which would make a double click.
  const CPoint onDateAgain(date.left + 1, onDate.y);
  InjectMouse(WM_LBUTTONDOWN, screen(onDateAgain));
  InjectMouse(WM_LBUTTONUP, screen(onDateAgain));
  pumptest::PumpUpToRoot();
  ASSERT_TRUE(panel.m_calendar->IsWindowVisible());
  dialogtest::Press(VK_RETURN);
  pumptest::PumpUpToRoot();
  const auto date8 = static_cast<LPARAM>(panel.m_dataDate);
  EXPECT_EQ(main.received, (std::vector<Sent>{{1032, kStockFund, 0}, {WM_COMMAND, 10401, 0}}));
  EXPECT_EQ(parent.received, (std::vector<Sent>{{1591, 1, date8}}));
}

TEST_F(HQInfoWndTest, AChosenDateWithoutASecuritySendsNothing) {
  Open(kNoSecurity);
  EXPECT_EQ(panel.SendMessage(HQInfoWnd::WM_CALENDAR_DATE, 1, 20141027), 1);
  pumptest::Pump();
  EXPECT_TRUE(main.received.empty());
  EXPECT_TRUE(parent.received.empty());
}

}  // namespace hqinfotest
}  // namespace Qn::MarketView
