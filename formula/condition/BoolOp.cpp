#include "formula/condition/BoolOp.h"

#include <cmath>
#include <string_view>

#include "formula/condition/CompOp.h"
#include "formula/indparam/Magnitude.h"
#include "formula/table/TableTemp.h"
#include "platform/base/NumberParse.h"
#include "widgets/panes/DecimalText.h"

namespace {

// The ordered comparisons of numbers; `equal` decides 等于 and 不等于, which
// reals take with a tolerance.
template <class T>
bool CompareNumbers(int comparison, T value, T limit, bool equal) {
  switch (comparison) {
    case kCompEqual: return equal;
    case kCompNotEqual: return !equal;
    case kCompLess: return value < limit;
    case kCompLessEqual: return value <= limit;
    case kCompGreater: return value > limit;
    case kCompGreaterEqual: return value >= limit;
    case kCompContains:
    case kCompNotContains: return false;
    default: return true;
  }
}

bool CompareTexts(int comparison, std::u16string_view value, std::u16string_view limit) {
  switch (comparison) {
    case kCompEqual: return value == limit;
    case kCompNotEqual: return value != limit;
    case kCompContains: return value.find(limit) != std::u16string_view::npos;
    case kCompNotContains: return value.find(limit) == std::u16string_view::npos;
    case kCompLess:
    case kCompLessEqual:
    case kCompGreater:
    case kCompGreaterEqual: return false;
    default: return true;
  }
}

}  // namespace

boolVar::boolVar(TableTemp* table, int column, int comparison, int unit, const CString& value)
    : m_table(table), m_column(column), m_comparison(comparison), m_unit(unit), m_valueText(value) {
  m_valid = table && column >= 0 && column < table->GetColCount();
  if (!m_valid) return;
  switch (table->GetColDataType(column)) {
    case kTypeInteger:
    case kTypeDate: m_integer = Qn::UI::DecimalInt(value); break;
    case kTypeReal: m_real = ParseDouble(value.View()) * MagnitudeFactor(unit); break;
    case kTypeText: m_text = value; break;
  }
}

bool boolVar::GetValue(int row) const {
  if (!m_valid || row < 0 || row >= m_table->GetRowCount()) return false;
  CString reason;
  if (m_table->IsCellInvalid(row, m_column, reason)) return false;
  switch (m_table->GetColDataType(m_column)) {
    case kTypeInteger:
    case kTypeDate: {
      const int32_t value = m_table->GetCellAsInteger(row, m_column);
      return CompareNumbers(m_comparison, value, m_integer, value == m_integer);
    }
    case kTypeReal: {
      const double value = m_table->GetCellAsDouble(row, m_column);
      return CompareNumbers(m_comparison, value, m_real, std::fabs(value - m_real) < kRealTolerance);
    }
    case kTypeText: return CompareTexts(m_comparison, m_table->GetCellAsString(row, m_column).View(), m_text.View());
    default: return false;
  }
}

void boolOP::Trace(const CString& indent) const {
  CString deeper(indent);
  deeper += u"   ";
  if (m_left) m_left->Trace(deeper);
  if (m_right) m_right->Trace(deeper);
}

void boolOP::SetLeft(std::unique_ptr<boolOP> child) {
  m_left = std::move(child);
  if (m_left) m_left->m_parent = this;
}

void boolOP::SetRight(std::unique_ptr<boolOP> child) {
  m_right = std::move(child);
  if (m_right) m_right->m_parent = this;
}

std::unique_ptr<boolOP> boolOP::TakeLeft() {
  if (m_left) m_left->m_parent = nullptr;
  return std::move(m_left);
}

std::unique_ptr<boolOP> boolOP::TakeRight() {
  if (m_right) m_right->m_parent = nullptr;
  return std::move(m_right);
}

bool orOP::GetValue(int row) const {
  if (!GetLeft() || !GetRight()) return false;
  return GetLeft()->GetValue(row) || GetRight()->GetValue(row);
}

bool andOP::GetValue(int row) const {
  if (!GetLeft() || !GetRight()) return false;
  return GetLeft()->GetValue(row) && GetRight()->GetValue(row);
}

bool notOP::GetValue(int row) const { return GetRight() && !GetRight()->GetValue(row); }

bool groupOP::GetValue(int row) const { return GetRight() && GetRight()->GetValue(row); }

CString condiOP::_GetName() const {
  CString name;
  name.Format(u"#%d", GetType() - kTypeCondition);
  return name;
}
