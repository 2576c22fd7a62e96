// The screening window against the stand-in's calculation service in this
// process: a condition and an output column for the demo funds go out as a
// real request, and the rows kept are exactly those whose arrived value
// passes the condition, counted the same way by a plain comparison.
#include <gtest/gtest.h>

#include <algorithm>

#include "formula/config/CalcConfig.h"
#include "parampanel/grid/IndGrid.h"
#include "parampanel/param/ConditionListBox.h"
#include "screener/condition/ConditionSetWnd.h"
#include "screener/filter/Calc_FilterWnd.h"
#include "screener/tests/CalcWndWorld.h"
#include "services/CalcTemplates.h"
#include "services/DemoUniverse.h"

namespace filterservicetest {

using namespace Qn::Screener;

using FilterServiceTest = CalcWndTest<Calc_FilterWnd>;

TEST_F(FilterServiceTest, TheServicesValuesScreenTheDemoFunds) {
  ASSERT_TRUE(WriteCalcConfig(kCalcServiceAddress, Url("/DIZozEvadivu/WebHandler.ashx")));
  wnd.scripted = false;
  // Every demo fund, a condition and an output column.
  wnd.Choose(calcwndworld::DemoSampleIds(1000));
  const int funds = Table().GetRowCount();
  ASSERT_GT(funds, 2);
  wnd.SendMessage(WM_INDICATOR_CHOSEN, reinterpret_cast<WPARAM>(wnd.GetConditionSet().ConditionList().m_hWnd),
                  reinterpret_cast<LPARAM>(cond));
  ASSERT_GE(wnd.InsertItem(-1, cond, false), 0);
  wnd.OnCalc();
  ASSERT_EQ(wnd.starts, 1);
  ASSERT_TRUE(PumpUntil([&] { return !wnd.IsBusy() && !Table().IsTableInvalid(); })) << "the values arrived";

  // The limit is the middle arrived value, so that some funds pass and some do not.
  std::vector<double> values;
  for (int row = 0; row < funds; ++row) {
    CString reason;
    if (!Table().IsCellInvalid(row, 0, reason)) values.push_back(Table().GetCellAsDouble(row, 0));
  }
  ASSERT_FALSE(values.empty());
  std::vector<double> ordered = values;
  std::sort(ordered.begin(), ordered.end());
  const double limit = ordered[ordered.size() / 2];
  Ind_Param* set = Table().GetColInd(0);
  set->compOp = 16;  // 大于
  set->compRatio = 1;
  CString text;
  text.Format(u"%.6f", limit);
  set->limits = text;
  std::vector<int> expected;
  for (int row = 0; row < funds; ++row) {
    CString reason;
    const bool missing = Table().IsCellInvalid(row, 0, reason);
    if (missing || Table().GetCellAsDouble(row, 0) > std::stod(ToUtf8(text.View())))
      expected.push_back(reinterpret_cast<const IndSample*>(Table().GetRowData(row))->GetId());
  }
  std::sort(expected.begin(), expected.end());
  ASSERT_LT(expected.size(), static_cast<size_t>(funds));

  wnd.SendMessage(WM_TIMER, Calc_FilterWnd::TIMER_SCREEN_FILTER, 0);
  std::vector<int> kept = Table().GetShownSampleIds();
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(kept, expected);
  CString count;
  count.Format(u"满足条件的样本: %d 只.", static_cast<int>(expected.size()));
  EXPECT_EQ(boxes.Take(), std::vector<std::string>{calcwndworld::Utf8(count)});
}

}  // namespace filterservicetest

namespace filterservicetest {

// The demo's filter template kept every fund: the service gave 夏普比率 no
// value (its window ran from the latest date to itself) and 是否可申购 was
// compared with a limit, which a yes-or-no column never passes with a value;
// a row without a value stays. Run as the template tip runs it, on every
// demo fund, it keeps some funds and drops others.
TEST_F(FilterServiceTest, TheDemoFilterTemplateKeepsSomeFundsAndDropsOthers) {
  ASSERT_TRUE(WriteCalcConfig(kCalcServiceAddress, Url("/DIZozEvadivu/WebHandler.ashx")));
  wnd.scripted = false;
  const std::vector<int> ids = calcwndworld::DemoSampleIds(1000);
  wnd.Choose(ids);
  const int funds = Table().GetRowCount();
  // A money-market fund's NAV stands at 1: no spread, so no Sharpe ratio (condition #2).
  const Qn::Services::DemoUniverse universe = Qn::Services::MakeDemoUniverse();
  const auto moneyFunds = static_cast<int>(std::count_if(ids.begin(), ids.end(), [&](int id) {
    const Qn::Services::DemoSecurity* fund = Qn::Services::DemoFundOf(universe, id);
    return fund && Qn::Services::IsMoneyMarketFund(*fund);
  }));
  TempFolder folder;
  folder.WriteFile("filterTemplate.xml", Qn::Services::EncodeFilterTemplateXml());
  wnd.Load_Calc(folder.Windows(u"filterTemplate.xml"));
  ASSERT_EQ(wnd.starts, 1);
  ASSERT_TRUE(PumpUntil([&] { return !wnd.IsBusy() && !Table().IsTableInvalid(); })) << "the values arrived";
  for (int col = 0; col < 4; ++col) {
    int valued = 0;
    for (int row = 0; row < funds; ++row) {
      CString reason;
      valued += Table().IsCellInvalid(row, col, reason) ? 0 : 1;
    }
    EXPECT_EQ(valued, col == 1 ? funds - moneyFunds : funds) << "condition #" << col + 1;
  }

  wnd.SendMessage(WM_TIMER, Calc_FilterWnd::TIMER_SCREEN_FILTER, 0);
  const int kept = Table().GetRowCount();
  EXPECT_GT(kept, 0);
  EXPECT_LT(kept, funds);
  CString count;
  count.Format(u"满足条件的样本: %d 只.", kept);
  EXPECT_EQ(boxes.Take(), std::vector<std::string>{calcwndworld::Utf8(count)});
}

}  // namespace filterservicetest
