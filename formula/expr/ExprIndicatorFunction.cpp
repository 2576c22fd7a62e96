#include <cmath>

#include "formula/condition/CompOp.h"
#include "formula/expr/ExprValue.h"
#include "formula/indparam/Magnitude.h"
#include "formula/table/TableTemp.h"
#include "platform/base/NumberParse.h"
#include "widgets/panes/DecimalText.h"

IMPLEMENT_DYNAMIC(ExprIndicatorFunction, ExprFunction)

namespace {

double LeadingReal(const CString& text) { return ParseDouble(std::u16string_view(text.GetString(), text.GetLength())); }

}  // namespace

ExprIndicatorFunction::ExprIndicatorFunction(int indicatorId, TableTemp* columnTable, int columnIndex, int compOp,
                                             int compRatio, const CString& limits)
    : compOp(compOp), compRatio(compRatio), limits(limits) {
  functionId = indicatorId;
  source = columnTable;
  sourceColumn = columnIndex;
  if (!source || sourceColumn < 0 || sourceColumn >= source->GetColCount()) return;
  valid = true;
  if (compOp == kCompNone) {
    valueMode = 1;
    return;
  }
  ParseLimits();
}

void ExprIndicatorFunction::ParseLimits() {
  const int comma = compOp == kCompBetween ? limits.Find(u',') : -1;
  const CString low = comma < 0 ? limits : limits.Left(comma);
  const CString high = comma < 0 ? limits : limits.Mid(comma + 1);
  switch (source->GetColDataType(sourceColumn)) {
    case kTypeInteger:
    case kTypeDate:
      lowInt = Qn::UI::DecimalInt(low);
      highInt = Qn::UI::DecimalInt(high);
      break;
    case kTypeReal:
      // Limits are given in the magnitude; cells hold plain values.
      lowReal = LeadingReal(low) * MagnitudeFactor(compRatio);
      highReal = LeadingReal(high) * MagnitudeFactor(compRatio);
      break;
    case kTypeText:
      limitText = limits;
      break;
    default:
      break;
  }
}

bool ExprIndicatorFunction::Readable() const { return valid && CalcIndicatorEvnironment::IsFinished(); }

int ExprIndicatorFunction::GetDataType() const {
  if (!valid) return kTypeNone;
  return valueMode ? source->GetColDataType(sourceColumn) : kTypeBool;
}

bool ExprIndicatorFunction::Calc() { return CalcIndicatorEvnironment::IsFinished(); }

bool ExprIndicatorFunction::GetValue(int row, CString& out) {
  return Readable() && valueMode && source->GetCell(row, sourceColumn, out);
}

bool ExprIndicatorFunction::GetValue(int row, double& out) {
  return Readable() && valueMode && source->GetCell(row, sourceColumn, out);
}

bool ExprIndicatorFunction::GetValue(int row, int& out) {
  if (!Readable()) return false;
  if (valueMode) return source->GetCell(row, sourceColumn, out);
  CString reason;
  if (source->IsCellInvalid(row, sourceColumn, reason)) return false;
  switch (source->GetColDataType(sourceColumn)) {
    case kTypeInteger:
    case kTypeDate: return TestInteger(source->GetCellAsInteger(row, sourceColumn), out);
    case kTypeReal: return TestReal(source->GetCellAsDouble(row, sourceColumn), out);
    case kTypeText: return TestText(source->GetCellAsString(row, sourceColumn), out);
    default: return false;
  }
}

bool ExprIndicatorFunction::TestInteger(int v, int& out) const {
  switch (compOp) {
    case kCompEqual: out = v == lowInt; return true;
    case kCompNotEqual: out = v != lowInt; return true;
    case kCompLess: out = v < lowInt; return true;
    case kCompLessEqual: out = v <= lowInt; return true;
    case kCompGreater: out = v > lowInt; return true;
    case kCompGreaterEqual: out = v >= lowInt; return true;
    case kCompBetween: out = lowInt <= v && v <= highInt; return true;
    default: return false;
  }
}

bool ExprIndicatorFunction::TestReal(double v, int& out) const {
  switch (compOp) {
    case kCompEqual: out = std::fabs(v - lowReal) < kRealTolerance; return true;
    case kCompNotEqual: out = std::fabs(v - lowReal) >= kRealTolerance; return true;
    case kCompLess: out = v < lowReal; return true;
    case kCompLessEqual: out = v <= lowReal; return true;
    case kCompGreater: out = v > lowReal; return true;
    case kCompGreaterEqual: out = v >= lowReal; return true;
    case kCompBetween: out = lowReal <= v && v <= highReal; return true;
    default: return false;
  }
}

bool ExprIndicatorFunction::TestText(const CString& v, int& out) const {
  // 介于 has no meaning on texts: such a test answers no value.
  switch (compOp) {
    case kCompEqual: out = v == limitText; return true;
    case kCompNotEqual: out = v != limitText; return true;
    case kCompContains: out = v.Find(limitText) >= 0; return true;
    case kCompNotContains: out = v.Find(limitText) < 0; return true;
    default: return false;
  }
}
