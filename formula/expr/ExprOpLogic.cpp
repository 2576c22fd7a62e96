// The six comparisons.
#include <cmath>

#include "formula/expr/ExprOperator.h"
#include "formula/table/TColInfo.h"

IMPLEMENT_DYNAMIC(ExprOpLogic, ExprOperator)
IMPLEMENT_DYNAMIC(ExprOpLT, ExprOpLogic)
IMPLEMENT_DYNAMIC(ExprOpGT, ExprOpLogic)
IMPLEMENT_DYNAMIC(ExprOpLE, ExprOpLogic)
IMPLEMENT_DYNAMIC(ExprOpGE, ExprOpLogic)
IMPLEMENT_DYNAMIC(ExprOpEQ, ExprOpLogic)
IMPLEMENT_DYNAMIC(ExprOpNE, ExprOpLogic)

namespace {

constexpr int kCompareOrderPriority = 5;
constexpr int kCompareEqualityPriority = 4;
// Reals closer than this count as equal.
constexpr double kCompareRealTolerance = 0.0001;

// relation is an ExprOpLogic::Relation, whose values run in this order.
template <class T>
bool CompareRelate(int relation, const T& l, const T& r) {
  switch (relation) {
    case 0: return l < r;
    case 1: return l > r;
    case 2: return l <= r;
    case 3: return l >= r;
    case 4: return l == r;
    default: return l != r;
  }
}

}  // namespace

ExprOpLogic::ExprOpLogic(ExprValue* left, ExprValue* right) : ExprOperator(left, right) {}
ExprOpLogic::ExprOpLogic(int priority) : ExprOperator(nullptr, nullptr, false, priority) {}
ExprOpLogic::ExprOpLogic(ExprValue* left, ExprValue* right, int priority)
    : ExprOperator(left, right, false, priority) {}

int ExprOpLogic::ComputeDataType() const {
  return left && right && left->GetDataType() == right->GetDataType() ? kTypeBool : kTypeNone;
}

bool ExprOpLogic::Compare(int row, Relation relation, int& out) {
  if (GetDataType() != kTypeBool) return false;
  bool holds = false;
  switch (left->GetDataType()) {
    case kTypeInteger:
    case kTypeBool:
    case kTypeDate: {
      int l = 0, r = 0;
      if (!ReadOperands(row, kTypeBool, l, r)) return false;
      holds = CompareRelate(relation, l, r);
      break;
    }
    case kTypeReal: {
      double l = 0.0, r = 0.0;
      if (!ReadOperands(row, kTypeBool, l, r)) return false;
      if (relation == kEqual || relation == kNotEqual)
        holds = (std::fabs(l - r) < kCompareRealTolerance) == (relation == kEqual);
      else
        holds = CompareRelate(relation, l, r);
      break;
    }
    case kTypeText: {
      CString l, r;
      if (!ReadOperands(row, kTypeBool, l, r)) return false;
      holds = CompareRelate(relation, l.Compare(r), 0);
      break;
    }
    default: return false;
  }
  out = holds ? 1 : 0;
  return true;
}

ExprOpLT::ExprOpLT() : ExprOpLogic(kCompareOrderPriority) {}
ExprOpLT::ExprOpLT(ExprValue* left, ExprValue* right) : ExprOpLogic(left, right, kCompareOrderPriority) {}
ExprOpGT::ExprOpGT() : ExprOpLogic(kCompareOrderPriority) {}
ExprOpGT::ExprOpGT(ExprValue* left, ExprValue* right) : ExprOpLogic(left, right, kCompareOrderPriority) {}
ExprOpLE::ExprOpLE() : ExprOpLogic(kCompareOrderPriority) {}
ExprOpLE::ExprOpLE(ExprValue* left, ExprValue* right) : ExprOpLogic(left, right, kCompareOrderPriority) {}
ExprOpGE::ExprOpGE() : ExprOpLogic(kCompareOrderPriority) {}
ExprOpGE::ExprOpGE(ExprValue* left, ExprValue* right) : ExprOpLogic(left, right, kCompareOrderPriority) {}
ExprOpEQ::ExprOpEQ() : ExprOpLogic(kCompareEqualityPriority) {}
ExprOpEQ::ExprOpEQ(ExprValue* left, ExprValue* right) : ExprOpLogic(left, right, kCompareEqualityPriority) {}
ExprOpNE::ExprOpNE() : ExprOpLogic(kCompareEqualityPriority) {}
ExprOpNE::ExprOpNE(ExprValue* left, ExprValue* right) : ExprOpLogic(left, right, kCompareEqualityPriority) {}
