// Calc_FilterWnd's run: the checks before it, the combination's variables
// and parse, and the filter step once the values are in.
#include "formula/expr/ExprValue.h"
#include "formula/function/CalcEnvironment.h"
#include "formula/indicator/IndicatorInfo.h"
#include "formula/indparam/Ind_Param.h"
#include "formula/parser/ExprParser.h"
#include "formula/table/IndSampleTable.h"
#include "parampanel/common/CalcProgressWnd.h"
#include "parampanel/grid/IndGrid.h"
#include "platform/mfc/AfxMessageBox.h"
#include "screener/condition/ConditionSetWnd.h"
#include "screener/filter/Calc_FilterWnd.h"
#include "screener/frames/StatusBarWnd.h"

namespace Qn::Screener {

namespace filterwndrun {

constexpr int kTypeBoolean = 4;

// Whether the condition list shows the column, and so numbers it.
bool IsListed(const Ind_Param& set) { return set.compOp != 0 || set.isVariable; }

// A condition still without operator compares with its type's default.
void GiveDefaultComparison(Ind_Param& set) {
  const int type = set.indicator->GetDataType();
  if (type == 1 || type == 2 || type == 5) {
    set.compOp = 16;  // 大于
    set.limits = u"0";
  } else {
    set.compOp = 2;  // 不等于
    set.limits = CString();
  }
  set.compRatio = static_cast<int16_t>(set.currentRatio);
}

// A condition variable that has no value for a row whose indicator test has
// none. The plain variable keeps its column's 0 there, which reads as false
// and would remove a row whose value is missing; such a row stays.
class ConditionVariable : public ExprVariable {
 public:
  explicit ConditionVariable(ExprIndicatorFunction* test) : ExprVariable(test), m_test(test) {}

  bool GetValue(int row, CString& out) override { return Has<CString>(row) && ExprVariable::GetValue(row, out); }
  bool GetValue(int row, double& out) override { return Has<double>(row) && ExprVariable::GetValue(row, out); }
  bool GetValue(int row, int& out) override { return Has<int>(row) && ExprVariable::GetValue(row, out); }

 private:
  template <class T>
  bool Has(int row) const {
    T value{};
    return m_test->GetValue(row, value);
  }

  ExprIndicatorFunction* m_test;  // owned by the variable
};

}  // namespace filterwndrun

void Calc_FilterWnd::OnCalc() {
  if (RefuseWhenBusy(u"正在提取数据,要重新提取数据请先取消再提取！")) return;
  if (m_table->GetColCount() == 0) {
    AfxMessageBox(u"请先选择指标.", MB_OK);
    return;
  }
  if (m_block.GetCount() == 0) {
    AfxMessageBox(u"请先选择样本.", MB_OK);
    return;
  }
  CString combination = Combination();
  if (combination.IsEmpty()) {
    combination = m_conditionSet->GetDefaultConditionString();
    m_conditionSet->SetConditionCombinString(combination);
  }
  if (!combination.IsEmpty() && !TestCondition(false)) return;
  ResetRow();
  StartRun();
}

bool Calc_FilterWnd::TestCondition(bool report) {
  CalcEnvironment::GetInstance()->InitEnvironment(m_table->GetRowCount());
  m_parser->SetScript(Combination());
  for (int col = 0; col < m_table->GetColCount(); ++col) {
    Ind_Param* set = m_table->GetColInd(col);
    // "#n" is the n-th column the condition list shows.
    if (!set || !set->indicator || !filterwndrun::IsListed(*set)) continue;
    if (set->compOp < 0) filterwndrun::GiveDefaultComparison(*set);
    m_parser->AddVariable(new filterwndrun::ConditionVariable(new ExprIndicatorFunction(
        static_cast<int>(set->indicator->GetId()), m_table.get(), col, set->compOp, set->compRatio, set->limits)));
  }
  // A combination that is not true or false would keep every row.
  const bool valid = m_parser->Parse() && m_parser->GetRootExpr() &&
                     m_parser->GetRootExpr()->GetDataType() == filterwndrun::kTypeBoolean;
  if (!valid) {
    AfxMessageBox(u"条件组合错误!", MB_OK);
    return false;
  }
  if (report) AfxMessageBox(u"条件组合有效!", MB_OK);
  return true;
}

void Calc_FilterWnd::OnValuesArrived() {
  GetGrid().UnSort();
  // The filter starts once the request has finished its own handling of the reply.
  SetTimer(TIMER_SCREEN_FILTER, kFilterDelayMs, nullptr);
}

void Calc_FilterWnd::OnFilterTimer() {
  KillTimer(TIMER_SCREEN_FILTER);
  GetStatusBar().GetProgressWnd().StartProgress(0, 100, u"开始选股...", false);
  OnCalcFilter();
}

void Calc_FilterWnd::OnCalcFilter() {
  if (!Combination().IsEmpty() && TestCondition(false)) {
    ExprValue* root = m_parser->GetRootExpr();
    std::vector<int> failing;
    if (root && root->GetDataType() == filterwndrun::kTypeBoolean) {
      for (int row = 0; row < m_table->GetRowCount(); ++row) {
        int value = 0;
        // A row without a value stays.
        if (root->GetValue(row, value) && value != 1) failing.push_back(row);
      }
    }
    GetGrid().RemoveRow(failing);
    CString text;
    text.Format(u"满足条件的样本: %d 只.", m_table->GetRowCount());
    AfxMessageBox(text, MB_OK);
  }
  GetStatusBar().GetProgressWnd().StopProgress(u"选股完成");
  EnableControls(true);
}

}  // namespace Qn::Screener
