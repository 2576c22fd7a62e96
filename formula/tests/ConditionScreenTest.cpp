// A screening check end to end: a sample table of 20 funds with three
// condition columns filled as the calculation service would fill them, one
// indicator test per column wrapped in a variable, a combination parsed
// over them and evaluated row by row. The screening window removes every
// row whose value is present and not 1.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "formula/condition/CompOp.h"
#include "formula/expr/ExprValue.h"
#include "formula/function/CalcEnvironment.h"
#include "formula/indicator/IndicatorInfo.h"
#include "formula/indparam/Ind_Param.h"
#include "formula/parser/ExprParser.h"
#include "formula/sample/IndSample.h"
#include "formula/table/IndSampleTable.h"
#include "platform/base/TextConvert.h"

namespace {

constexpr double kScreenNoNav = -1.0;  // the cell has no record
constexpr int kScreenNoYears = -1;

struct ScreenFund {
  const char16_t* code;
  const char16_t* name;
  double nav;          // #1: above 1.5
  int years;           // #2: between 3 and 8
  const char16_t* kind;  // #3: contains 股票; null: no record
};

// #1, #2 and #3 of each row, worked out by hand, stand in the comments.
const ScreenFund kScreenFunds[] = {
    {u"000001", u"华夏成长", 1.20, 5, u"股票型"},            // 0 1 1
    {u"000011", u"华夏大盘精选", 1.80, 5, u"股票型"},        // 1 1 1
    {u"000021", u"华夏优势增长", 2.10, 10, u"股票型"},       // 1 0 1
    {u"000031", u"华夏复兴", 2.10, 10, u"债券型"},           // 1 0 0
    {u"000041", u"华夏全球精选", 1.50, 4, u"混合型"},        // 0 1 0
    {u"000051", u"华夏沪深300", 1.51, 2, u"股票指数"},       // 1 0 1
    {u"000061", u"华夏盛世精选", 3.00, 3, u"货币型"},        // 1 1 0
    {u"000071", u"华夏恒生ETF", 0.98, 8, u"债券型"},         // 0 1 0
    {u"000083", u"汇添富消费", 1.75, 8, u"股票型"},          // 1 1 1
    {u"000117", u"广发轮动配置", 1.66, 9, u"偏股混合"},      // 1 0 0
    {u"000165", u"国投瑞银策略", kScreenNoNav, 5, u"股票型"},  // 0 1 1
    {u"000171", u"易方达裕丰", 2.50, kScreenNoYears, u"股票型"},  // 1 0 1
    {u"000191", u"富国信用债", 2.50, kScreenNoYears, nullptr},    // 1 0 0
    {u"000209", u"信诚新兴产业", 1.90, 1, u"QDII股票"},      // 1 0 1
    {u"000216", u"华安黄金易", 1.90, 6, u"指数"},            // 1 1 0
    {u"000248", u"汇添富中证主要消费", 4.20, 12, u"债券型"},  // 1 0 0
    {u"000251", u"工银金融地产", 1.55, 3, u"股票型"},        // 1 1 1
    {u"000263", u"工银信息产业", 1.49, 7, u"股票型"},        // 0 1 1
    {u"000290", u"鹏华全球高收益债", 2.05, 0, u"股票型"},    // 1 0 1
    {u"000294", u"华安生态优先", 2.05, 15, u"混合型"},       // 1 0 0
};
constexpr int kScreenRows = sizeof(kScreenFunds) / sizeof(kScreenFunds[0]);

IndicatorInfo ScreenIndicator(uint32_t id, const char16_t* name, int dataType) {
  return IndicatorInfo(id, name, u"", 1, 0x1FF, CString(), CString(), dataType, 1, 2, 0, 0);
}

class ConditionScreenTest : public testing::Test {
 protected:
  ConditionScreenTest() {
    AddCondition(&nav, kCompGreater, u"1.5");
    AddCondition(&years, kCompBetween, u"3,8");
    AddCondition(&kind, kCompContains, u"股票");
    table.AppendRow(kScreenRows);
    for (int row = 0; row < kScreenRows; ++row) {
      const ScreenFund& fund = kScreenFunds[row];
      samples.push_back(std::make_unique<IndSample>(row + 1, fund.code, fund.name));
      table.SetRowData(row, reinterpret_cast<uintptr_t>(samples.back().get()));
      if (fund.nav != kScreenNoNav) Fill(row, 0, fund.nav);
      if (fund.years != kScreenNoYears) Fill(row, 1, fund.years);
      if (fund.kind) Fill(row, 2, CString(fund.kind));
    }
    CalcIndicatorEvnironment::SetFinished();
  }
  ~ConditionScreenTest() override {
    CalcIndicatorEvnironment::Reset();
    CalcEnvironment::GetInstance()->InitEnvironment(0);
  }

  void AddCondition(IndicatorInfo* indicator, int compOp, const char16_t* limits) {
    auto* param = new Ind_Param(indicator);
    param->SetCompOp(compOp);
    param->SetCompRatio(1);
    param->limits = limits;
    ASSERT_TRUE(table.AppendCol(param));
  }
  template <class T>
  void Fill(int row, int col, const T& value) {
    table.SetCell(row, col, value);
    delete table.SetCellInfo(row, col, new TCellInfo(true, CString()));
  }

  // The screening window's check: the rows it removes, or false when the
  // combination is refused.
  bool RemovedRows(const char16_t* formula, std::vector<int>& removed) {
    CalcEnvironment::GetInstance()->InitEnvironment(table.GetRowCount());
    ExprParser parser;
    parser.SetScript(formula);
    for (int col = 0; col < table.GetColCount(); ++col) {
      const Ind_Param* param = table.GetColInd(col);
      parser.AddVariable(new ExprVariable(new ExprIndicatorFunction(
          param->indicator->GetId(), &table, col, param->GetCompOp(), param->GetCompRatio(), param->limits)));
    }
    if (!parser.Parse()) return false;
    removed.clear();
    for (int row = 0; row < table.GetRowCount(); ++row) {
      int value = 0;
      if (parser.GetRootExpr()->GetValue(row, value) && value != 1) removed.push_back(row);
    }
    return true;
  }

  IndicatorInfo nav = ScreenIndicator(2001, u"单位净值", kTypeReal);
  IndicatorInfo years = ScreenIndicator(2002, u"成立年限", kTypeInteger);
  IndicatorInfo kind = ScreenIndicator(2003, u"基金类型", kTypeText);
  std::vector<std::unique_ptr<IndSample>> samples;
  IndSampleTable table;
};

TEST_F(ConditionScreenTest, CombinationsRemoveTheRowsTheyFail) {
  const struct {
    const char16_t* formula;
    std::vector<int> removed;
  } cases[] = {
      {u"#1 AND (#2 OR NOT #3)", {0, 2, 4, 5, 7, 10, 11, 13, 17, 18}},
      {u"#1 OR #2 AND #3", {4, 7}},
      // After NOT, which binds tighter, AND takes the whole tree: (#1 OR NOT #2) AND #3.
      {u"#1 OR NOT #2 AND #3", {0, 3, 4, 6, 7, 9, 10, 12, 14, 15, 17, 19}},
      {u"#1 and #2 and #3", {0, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13, 14, 15, 17, 18, 19}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ToUtf8(c.formula));
    std::vector<int> removed;
    ASSERT_TRUE(RemovedRows(c.formula, removed));
    EXPECT_EQ(removed, c.removed);
  }
}

TEST_F(ConditionScreenTest, ACombinationOverAMissingConditionIsRefused) {
  std::vector<int> removed;
  EXPECT_FALSE(RemovedRows(u"#1 AND #4", removed));
  EXPECT_FALSE(RemovedRows(u"#1 = 1", removed));
}

}  // namespace
