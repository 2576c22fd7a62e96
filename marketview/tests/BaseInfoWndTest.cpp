// The basic-information panel over the served demo universe, the data layer
// started. The fixture serves its own fund facts (one fund issued on
// 2014-10-27 with a manager text long enough to wrap, one fund without a
// record), a master map naming only 2000002, and a short-name table without
// 2000003, so that each case below has its own figures. Rows by fund kind,
// the lazy reload, the values and their "－", share figures around 0.001,
// and the layout of labels, wrapped values and units, read through a probe
// that records every text the panel draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/dictionary/ReferenceMaps.h"
#include "data/securities/DataLayer.h"
#include "data/securities/Security.h"
#include "data/tests/DataKind.h"
#include "data/tests/RecordBytes.h"
#include "data/tests/ServedPieceFiles.h"
#include "data/tests/StartedDataLayer.h"
#include "marketview/panels/BaseInfoWnd.h"
#include "platform/base/TextConvert.h"
#include "platform/gui/backend/Headless.h"
#include "services/DemoDictionary.h"
#include "services/DemoFundRecords.h"
#include "services/DemoSecurityRecords.h"
#include "services/FundRecordEncoders.h"
#include "widgets/draw/GDIResource.h"
#include "widgets/tests/PumpSupport.h"

// Named, not anonymous: the unity build joins the module's test files.
namespace Qn::MarketView::baseinfotest {

constexpr int32_t kOpenFund = 2000001;
constexpr int32_t kSharedClass = 2000002;  // the served master map sends it to kOpenFund
constexpr int32_t kNoShortName = 2000003;  // a bond fund: no fees, no entry in code table 59
constexpr int32_t kMoneyFund = 2000004;
constexpr int32_t kNoRecordFund = 2000006;  // left out of the served fund facts
constexpr int32_t kLofFund = 2000007;
constexpr int32_t kEtfFund = 2000008;
constexpr int32_t kClosedFund = 2000009;
constexpr int32_t kStock = 1000001;
constexpr int32_t kFundCompany = 6000101;  // the demo funds' institution
constexpr int32_t kNoSecurity = 1999999;

const char* const kLongManagers = "张三 李四 王五 赵六 钱七 孙八 周九 吴十 郑甲 冯乙";

std::string Utf8(const CString& text) { return ToUtf8(text.View()); }

// The panel with its drawing list opened up, and every text it draws recorded.
class BaseInfoProbe : public BaseInfoWnd {
 public:
  struct Drawn {
    std::string text;
    CRect rect;
    UINT format = 0;
    int height = 0;
  };

  using BaseInfoWnd::m_clientRect;
  using BaseInfoWnd::m_digitHeight;
  using BaseInfoWnd::m_digitWidth;
  using BaseInfoWnd::m_itemCount;
  using BaseInfoWnd::m_items;
  using BaseInfoWnd::m_lineHeight;

  void Open(int width, int height) {
    ASSERT_TRUE(CreateEx(0, nullptr, u"基本资料", WS_POPUP | WS_VISIBLE, 0, 0, width, height, nullptr, nullptr));
  }
  // As the frame shows a fund: set it, invalidate, and let the paint come.
  void Show(int32_t fundId) {
    SetFundId(fundId);
    Invalidate();
    Paint();
  }
  // One paint now; `drawn` holds what it drew (a pending reload's pass included).
  void Paint() {
    drawn.clear();
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    pumptest::Pump();
  }
  std::vector<std::string> Labels() const {
    std::vector<std::string> labels;
    for (int i = 0; i < m_itemCount; ++i)
      if (m_items[static_cast<size_t>(i)].kind == ITEM_LABEL)
        labels.push_back(Utf8(m_items[static_cast<size_t>(i)].text));
    return labels;
  }
  // The value item after the label; "?" without the label.
  std::string Value(const std::string& label) const {
    for (int i = 0; i + 1 < m_itemCount; ++i)
      if (m_items[static_cast<size_t>(i)].kind == ITEM_LABEL && Utf8(m_items[static_cast<size_t>(i)].text) == label)
        return Utf8(m_items[static_cast<size_t>(i) + 1].text);
    return "?";
  }
  int UnitOf(const std::string& label) const {
    for (int i = 0; i + 1 < m_itemCount; ++i)
      if (m_items[static_cast<size_t>(i)].kind == ITEM_LABEL && Utf8(m_items[static_cast<size_t>(i)].text) == label)
        return m_items[static_cast<size_t>(i) + 1].unit;
    return -1;
  }
  // The index in `drawn` of the first text drawn after `from`; -1 when none.
  int Find(const std::string& text, int from = 0) const {
    for (int i = std::max(from, 0); i < static_cast<int>(drawn.size()); ++i)
      if (drawn[static_cast<size_t>(i)].text == text) return i;
    return -1;
  }

  std::vector<Drawn> drawn;
  int reloads = 0;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_INFO_RELOAD) ++reloads;
    return BaseInfoWnd::WindowProc(message, wParam, lParam);
  }
  int DrawItemText(CDC* dc, const CString& text, CRect rect, UINT format) override {
    const int height = BaseInfoWnd::DrawItemText(dc, text, rect, format);
    drawn.push_back({Utf8(text), rect, format, height});
    return height;
  }
};

class BaseInfoWndTest : public StartedDataLayerTest {
 protected:
  void SetUp() override {
    StartedDataLayerTest::SetUp();
    pieces = std::make_unique<ServedPieceFiles>(universe, Served());
    Serve(Services::kCodeTableKind, Services::kMasterFundFileId, Services::EncodeIdValue(kSharedClass, kOpenFund));
    Serve(Services::kBigFileFolder, Services::kFundNewInfoFileId, FundFacts());
    Serve(Services::kCodeTableKind, 59, ShortNames());
    // The demo's table of institutions does not name the fund manager of its funds.
    Serve(Services::kCodeTableKind, 29, Services::EncodeCodeName(kFundCompany, "演示基金管理有限公司"));
    ASSERT_TRUE(StartAndWait());
    Qn::Data::FundNV2MasterMap::GetInstance()->Load();
    panel.Open(240, 700);
  }
  void TearDown() override {
    panel.DestroyWindow();
    pumptest::Pump();
    StartedDataLayerTest::TearDown();
    pieces.reset();
  }

  std::string FundFacts() const {
    std::string bytes;
    for (Services::FundInfo info : Services::DemoFundInfos(universe)) {
      if (info.securityId == kNoRecordFund) continue;
      if (info.securityId == kOpenFund) {
        info.unitNav = 1.2345;
        info.issueDate = 20141027;
        info.establishDate = 0;
        info.issuePrice = 1.5;
        info.managers = kLongManagers;
      }
      bytes += Services::EncodeFundInfo(info);
    }
    return bytes;
  }
  std::string ShortNames() const {
    for (Services::CodeTable table : Services::DemoCodeTables(universe))
      if (table.number == 59) {
        std::erase_if(table.names, [](const auto& name) { return name.first == kNoShortName; });
        return Services::EncodeCodeTable(table);
      }
    return {};
  }
  static std::string ShortNameOf(int32_t fundId) { return "演示基金" + Utf8(GetSecurity(fundId)->GetCode(true)); }
  // The fund's share records replaced by one record in force since 1990.
  static void SetShares(int32_t fundId, double total, double tradable) {
    Qn::Data::Security* fund = GetSecurity(fundId);
    ASSERT_NE(fund, nullptr);
    // The records the big file handed out are kept unless the kind is reset first.
    fund->GetVaZeroShareDataByDate(0);
    ASSERT_TRUE(fund->Reset(K(6)));
    RecordBytes bytes;
    bytes.I32(19900101).F64(total).F64(tradable);
    ASSERT_TRUE(fund->ParseDataFromMem(K(6), reinterpret_cast<unsigned char*>(bytes.bytes.data()), 1,
                                       static_cast<int>(bytes.bytes.size()), false));
  }
  int LabelWidth(const std::string& label) {
    CClientDC dc(&panel);
    CFont* old = dc.SelectObject(GDIResource::Font(0, 1));
    const int width = dc.GetTextExtent(FromUtf8(label)).cx;
    dc.SelectObject(old);
    return width;
  }

  std::unique_ptr<ServedPieceFiles> pieces;
  BaseInfoProbe panel;
};

// The labels of a fund layout: `listed` adds the exchange rows, `closed` the closed-end rows.
std::vector<std::string> LayoutLabels(bool listed, bool closed, const char* navLabel) {
  std::vector<std::string> labels = {"证监会规范基金简称:"};
  if (listed) labels.push_back("最新价格");
  labels.push_back(navLabel);
  labels.push_back("基金份额");
  if (closed) labels.push_back("流通份额");
  labels.insert(labels.end(), {"发行日期", "设立日期"});
  if (listed) labels.push_back("上市日期");
  if (closed) labels.push_back("基金年限");
  labels.insert(labels.end(),
                {"发行价格", "管理费率", "托管费率", "基金风格", "基金经理", "基金公司", "发起机构", "托管机构"});
  return labels;
}

TEST_F(BaseInfoWndTest, RowsByFundKind) {
  const struct {
    const char* name;
    int32_t fund;
    std::vector<std::string> labels;
  } rows[] = {
      {"open-end, neither ETF nor LOF", kOpenFund, LayoutLabels(false, false, "基金净值")},
      {"money market: its NAV row is the income per 10,000 units", kMoneyFund, LayoutLabels(false, false, "万元收益")},
      {"LOF", kLofFund, LayoutLabels(true, false, "基金净值")},
      {"ETF", kEtfFund, LayoutLabels(true, false, "基金净值")},
      {"closed-end", kClosedFund, LayoutLabels(true, true, "基金净值")},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    panel.Show(row.fund);
    EXPECT_EQ(panel.Labels(), row.labels);
    // Every label is followed by its value, and the name row by the lone short name.
    ASSERT_GE(panel.m_itemCount, 4);
    EXPECT_EQ(panel.m_items[0].kind, BaseInfoWnd::ITEM_SEPARATOR);
    EXPECT_EQ(panel.m_items[2].kind, BaseInfoWnd::ITEM_VALUE);
    EXPECT_EQ(panel.m_items[2].text, CString());
    EXPECT_EQ(panel.m_items[3].kind, BaseInfoWnd::ITEM_VALUE);
    EXPECT_EQ(Utf8(panel.m_items[3].text), ShortNameOf(row.fund));
    const int separators = static_cast<int>(
        std::count_if(panel.m_items.begin(), panel.m_items.begin() + panel.m_itemCount,
                      [](const BaseInfoWnd::ITEM_INFO& item) { return item.kind == BaseInfoWnd::ITEM_SEPARATOR; }));
    EXPECT_EQ(separators, 5);
    EXPECT_EQ(panel.m_itemCount, separators + 1 + 2 * static_cast<int>(row.labels.size()));
  }
  EXPECT_EQ(panel.m_itemCount, 40) << "the closed-end layout is the longest";
}

TEST_F(BaseInfoWndTest, NoFundNoRows) {
  panel.Paint();
  EXPECT_EQ(panel.reloads, 0) << "no fund set";
  EXPECT_EQ(panel.m_itemCount, 0);
  EXPECT_TRUE(panel.drawn.empty());

  const COLORREF border = RGB(160, 0, 0), background = RGB(0, 0, 0);
  const struct {
    const char* name;
    int32_t id;
    COLORREF topLine;
  } rows[] = {
      {"a stock: the top line, no rows", kStock, border},
      {"no such security: the background alone", kNoSecurity, background},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    panel.Show(kClosedFund);
    ASSERT_GT(panel.m_itemCount, 0);
    panel.Show(row.id);
    EXPECT_EQ(panel.m_itemCount, 0);
    EXPECT_TRUE(panel.drawn.empty());
    const Image shot = CaptureClient(panel.m_hWnd);
    EXPECT_EQ(shot.At(120, 1), row.topLine);
    EXPECT_EQ(shot.At(120, 40), background);
  }
}

TEST_F(BaseInfoWndTest, ReloadsOnceAtTheNextPaint) {
  panel.SetFundId(kSharedClass);
  EXPECT_EQ(panel.GetFundId(), kOpenFund) << "the master fund stands for the share class";
  EXPECT_EQ(panel.reloads, 0);
  EXPECT_EQ(panel.m_itemCount, 0) << "setting a fund only marks the panel";

  panel.Paint();
  EXPECT_EQ(panel.reloads, 1);
  EXPECT_EQ(panel.Labels(), LayoutLabels(false, false, "基金净值"));
  panel.Paint();
  EXPECT_EQ(panel.reloads, 1) << "a paint without a change rebuilds nothing";

  EXPECT_EQ(panel.SendMessage(BaseInfoWnd::WM_INFO_REFRESH), 1);
  EXPECT_EQ(panel.reloads, 1);
  pumptest::Pump();
  panel.UpdateWindow();
  EXPECT_EQ(panel.reloads, 2) << "a refresh rebuilds at the paint it asks for";

  panel.SetFundId(kMoneyFund);
  EXPECT_EQ(panel.GetFundId(), kMoneyFund) << "a fund the master map does not name stands for itself";
  panel.Invalidate();
  panel.UpdateWindow();
  EXPECT_EQ(panel.reloads, 3);
  EXPECT_EQ(panel.Labels(), LayoutLabels(false, false, "万元收益"));
}

TEST_F(BaseInfoWndTest, Values) {
  const std::string tradeDay0 = [&] {
    const int32_t d = universe.tradeDates.front();
    return Utf8(FormatString(u"%04d-%02d-%02d", d / 10000, d / 100 % 100, d % 100));
  }();
  const std::string tradeDay5 = [&] {
    const int32_t d = universe.tradeDates[5];
    return Utf8(FormatString(u"%04d-%02d-%02d", d / 10000, d / 100 % 100, d % 100));
  }();
  const struct {
    const char* name;
    int32_t fund;
    std::vector<std::pair<std::string, std::string>> values;  // label, value
  } rows[] = {
      {"the served open-end fund",
       kOpenFund,
       {{"基金净值", "1.2345"},
        {"发行日期", "2014-10-27"},
        {"设立日期", "－"},  // a date of 0
        {"发行价格", "1.500"},
        {"管理费率", "0.75%"},
        {"托管费率", "0.25%"},
        {"基金经理", kLongManagers},
        {"托管机构", "中国演示银行"}}},
      {"a closed-end fund: term, listing date and the sponsor indicator",
       kClosedFund,
       {{"上市日期", tradeDay5}, {"基金年限", "5"}, {"发行日期", tradeDay0}, {"发起机构", "演示证券"}}},
      {"a fund without fees", kNoShortName, {{"管理费率", "－"}, {"托管费率", "－"}}},
      {"a fund without a facts record: dates, term, price and manager missing",
       kNoRecordFund,
       {{"基金净值", "－"},
        {"发行日期", "－"},
        {"设立日期", "－"},
        {"发行价格", "－"},
        {"基金经理", "－"},
        {"托管机构", "－"}}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    panel.Show(row.fund);
    for (const auto& [label, value] : row.values) EXPECT_EQ(panel.Value(label), value) << label;
  }
  // An open-end fund's sponsor is its company.
  panel.Show(kOpenFund);
  EXPECT_EQ(panel.Value("基金公司"), "演示基金管理有限公司");
  EXPECT_EQ(panel.Value("发起机构"), "演示基金管理有限公司");
  // No entry in code table 59: an empty line under the name label.
  panel.Show(kNoShortName);
  EXPECT_EQ(panel.m_items[3].kind, BaseInfoWnd::ITEM_VALUE);
  EXPECT_EQ(panel.m_items[3].text, CString());
  // Units by row.
  panel.Show(kClosedFund);
  const std::pair<const char*, int> units[] = {{"最新价格", BaseInfoWnd::UNIT_YUAN},
                                               {"基金份额", BaseInfoWnd::UNIT_SHARES},
                                               {"流通份额", BaseInfoWnd::UNIT_SHARES},
                                               {"基金年限", BaseInfoWnd::UNIT_YEARS},
                                               {"发行价格", BaseInfoWnd::UNIT_YUAN},
                                               {"基金净值", 0},
                                               {"上市日期", 0}};
  for (const auto& [label, unit] : units) EXPECT_EQ(panel.UnitOf(label), unit) << label;
}

TEST_F(BaseInfoWndTest, SharesAboveAThousandthInHundredMillions) {
  const struct {
    double total, tradable;
    const char *totalText, *tradableText;
  } rows[] = {
      {0.001, 0.001, "－", "－"},  // exactly a thousandth is no figure
      {0.0011, 0.0, "0.00", "－"},
      {123456789.0, 250000000.0, "1.23", "2.50"},
      {-5.0, 1e12, "－", "10000.00"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.total);
    SetShares(kClosedFund, row.total, row.tradable);
    panel.Show(kClosedFund);
    EXPECT_EQ(panel.Value("基金份额"), row.totalText);
    EXPECT_EQ(panel.Value("流通份额"), row.tradableText);
  }
}

TEST_F(BaseInfoWndTest, LabelsValuesAndUnitsLaidOut) {
  panel.Show(kOpenFund);
  panel.Paint();  // one pass, no reload
  ASSERT_GT(panel.m_digitWidth, 0);
  EXPECT_EQ(panel.m_lineHeight, panel.m_digitHeight + 2);
  const int left = panel.m_digitWidth / 3;
  const int least = static_cast<int>(9.5 * panel.m_digitWidth);

  // A label at least 9.5 digits wide, wider when its text is: the value follows it.
  const struct {
    const char* label;
    bool wide;
  } labels[] = {{"证监会规范基金简称:", true}, {"基金净值", false}, {"基金经理", false}};
  for (const auto& row : labels) {
    SCOPED_TRACE(row.label);
    const int at = panel.Find(row.label);
    ASSERT_GE(at, 0);
    ASSERT_LT(at + 1, static_cast<int>(panel.drawn.size()));
    const BaseInfoProbe::Drawn& label = panel.drawn[static_cast<size_t>(at)];
    const BaseInfoProbe::Drawn& value = panel.drawn[static_cast<size_t>(at) + 1];
    const int width = LabelWidth(row.label);
    EXPECT_EQ(width > least, row.wide) << "width " << width << ", 9.5 digits " << least;
    EXPECT_EQ(label.rect.left, left);
    EXPECT_EQ(label.format, static_cast<UINT>(DT_SINGLELINE | DT_VCENTER));
    EXPECT_EQ(label.rect.Height(), panel.m_lineHeight);
    EXPECT_EQ(value.rect.left, left + std::max(width, least));
    EXPECT_EQ(value.rect.top, label.rect.top) << "a value shares its label's row";
    EXPECT_EQ(value.format, static_cast<UINT>(DT_WORDBREAK));
  }

  // The short name has a line of its own, from the left.
  const int name = panel.Find(ShortNameOf(kOpenFund));
  ASSERT_GE(name, 0);
  EXPECT_EQ(panel.drawn[static_cast<size_t>(name)].rect.left, left);
  EXPECT_GT(panel.drawn[static_cast<size_t>(name)].rect.top, panel.drawn[0].rect.top);

  // The manager text wraps in a 240-pixel panel and moves the next row down by its height.
  const int nav = panel.Find("1.2345");
  const int managers = panel.Find(kLongManagers);
  const int company = panel.Find("基金公司", managers);
  ASSERT_GE(nav, 0);
  ASSERT_GE(managers, 0);
  ASSERT_GE(company, 0);
  const int oneLine = panel.drawn[static_cast<size_t>(nav)].height;
  const BaseInfoProbe::Drawn& wrapped = panel.drawn[static_cast<size_t>(managers)];
  EXPECT_GE(wrapped.height, 2 * oneLine) << "the text takes two lines or more";
  EXPECT_EQ(panel.drawn[static_cast<size_t>(company)].rect.top, wrapped.rect.top + wrapped.height);

  // A unit stands in the 40 pixels at the right edge, on its value's row.
  const int shares = panel.Find("基金份额");
  const int unit = panel.Find("亿", shares);
  ASSERT_GE(shares, 0);
  ASSERT_EQ(unit, shares + 2);
  CRect client;
  panel.GetClientRect(&client);
  EXPECT_EQ(panel.drawn[static_cast<size_t>(unit)].rect.left, client.right - 40);
  EXPECT_EQ(panel.drawn[static_cast<size_t>(unit)].rect.right, client.right);
  EXPECT_EQ(panel.drawn[static_cast<size_t>(unit)].rect.top, panel.drawn[static_cast<size_t>(shares) + 1].rect.top);
}

}  // namespace Qn::MarketView::baseinfotest
