#pragma once
// The operator nodes of the formula language: arithmetic, comparison, logic
// and the group that stands for a pair of parentheses. An operator computes
// a row from its operands' values of the same row each time it is asked and
// keeps no value, only its type (GetDataType). There is no promotion:
// operands of different types give type 0 and no value. Operands are asked
// left first, and the first one without a value leaves the row without a
// value (no short-circuit on values, so AND and OR always ask both). Unary
// operators keep their operand in right. The parser links operators into a
// tree by their priority (a higher number binds tighter) and their parent
// links.
#include <cstdint>

#include "formula/expr/ExprValue.h"

class ExprOperator : public ExprValue {
  DECLARE_DYNAMIC(ExprOperator)

 public:
  ExprOperator() = default;
  // Takes ownership of both; an operand that is an operator gets this node as parent.
  ExprOperator(ExprValue* left, ExprValue* right);
  ~ExprOperator() override;

  // Each replaces an operand and hands the previous one back to the caller,
  // who owns it; a new operand that is an operator gets this node as parent.
  ExprValue* AssignLeft(ExprValue* value);
  ExprValue* AssignRight(ExprValue* value);

  // Null for a root, or when the parent is not an operator.
  ExprOperator* GetParent() { return parent; }
  bool IsUnary() const { return unary; }
  int GetPRI() const { return priority; }

  // The type of ComputeDataType. An operator keeps the type it works out
  // until a type changes in some tree (TypesChanged), so that a row asks each
  // node for its type once at most rather than walking every operator's
  // subtree again, which took n * n steps for a chain n deep. An indicator
  // test takes its type from its table's column, outside any tree: a column
  // that changes its type under a built tree is seen after the next change
  // of a tree (the screening window builds its tree anew for every run).
  int GetDataType() const final;

 protected:
  ExprOperator(ExprValue* left, ExprValue* right, bool unary, int priority);
  // Unary: the operand's type (0 without one). Binary: the operands' common
  // type, 0 when they differ or one is missing.
  virtual int ComputeDataType() const;
  // When this node has the type, reads the operand of a unary operator, or
  // both operands left first, for the row.
  template <class T>
  bool ReadOperand(int row, int type, T& v) {
    return GetDataType() == type && right && right->GetValue(row, v);
  }
  template <class T>
  bool ReadOperands(int row, int type, T& l, T& r) {
    return GetDataType() == type && left && right && left->GetValue(row, l) && right->GetValue(row, r);
  }

  ExprOperator* parent = nullptr;  // not owned
  ExprValue* left = nullptr;       // owned
  ExprValue* right = nullptr;      // owned
  bool unary = false;
  int priority = 0;

 private:
  void Adopt(ExprValue* operand);

  mutable int keptType = 0;
  mutable uint64_t keptIn = 0;  // the type generation of keptType; 0 for none
};

// Arithmetic on integers (type 1) or reals (type 2). Integer results wrap
// at 32 bits instead of overflowing.
class ExprOpNeg : public ExprOperator {
  DECLARE_DYNAMIC(ExprOpNeg)

 public:
  ExprOpNeg();
  explicit ExprOpNeg(ExprValue* operand);

  using ExprValue::GetValue;
  bool GetValue(int row, double& out) override;
  bool GetValue(int row, int& out) override;
};

class ExprOpMul : public ExprOperator {
  DECLARE_DYNAMIC(ExprOpMul)

 public:
  ExprOpMul();
  ExprOpMul(ExprValue* left, ExprValue* right);

  using ExprValue::GetValue;
  bool GetValue(int row, double& out) override;
  bool GetValue(int row, int& out) override;
};

// No value for a divisor of 0, a real divisor of magnitude below 0.0001, or
// the smallest integer divided by -1, whose quotient does not fit. Integer
// quotients are truncated toward zero.
class ExprOpDiv : public ExprOperator {
  DECLARE_DYNAMIC(ExprOpDiv)

 public:
  ExprOpDiv();
  ExprOpDiv(ExprValue* left, ExprValue* right);

  using ExprValue::GetValue;
  bool GetValue(int row, double& out) override;
  bool GetValue(int row, int& out) override;
};

class ExprOpAdd : public ExprOperator {
  DECLARE_DYNAMIC(ExprOpAdd)

 public:
  ExprOpAdd();
  ExprOpAdd(ExprValue* left, ExprValue* right);

  using ExprValue::GetValue;
  bool GetValue(int row, double& out) override;
  bool GetValue(int row, int& out) override;
};

class ExprOpSub : public ExprOperator {
  DECLARE_DYNAMIC(ExprOpSub)

 public:
  ExprOpSub();
  ExprOpSub(ExprValue* left, ExprValue* right);

  using ExprValue::GetValue;
  bool GetValue(int row, double& out) override;
  bool GetValue(int row, int& out) override;
};

// Logic on booleans (type 4), answered through the integer access: an
// operand counts as true only when it is 1.
class ExprOpNOT : public ExprOperator {
  DECLARE_DYNAMIC(ExprOpNOT)

 public:
  ExprOpNOT();
  explicit ExprOpNOT(ExprValue* operand);

  using ExprValue::GetValue;
  bool GetValue(int row, int& out) override;

 protected:
  // 4 when the operand is boolean, else 0.
  int ComputeDataType() const override;
};

class ExprOpAND : public ExprOperator {
  DECLARE_DYNAMIC(ExprOpAND)

 public:
  ExprOpAND();
  ExprOpAND(ExprValue* left, ExprValue* right);

  using ExprValue::GetValue;
  bool GetValue(int row, int& out) override;

 protected:
  // 4 when both operands are boolean, else 0.
  int ComputeDataType() const override;
};

class ExprOpOR : public ExprOperator {
  DECLARE_DYNAMIC(ExprOpOR)

 public:
  ExprOpOR();
  ExprOpOR(ExprValue* left, ExprValue* right);

  using ExprValue::GetValue;
  bool GetValue(int row, int& out) override;

 protected:
  int ComputeDataType() const override;
};

// A pair of parentheses: forwards every access to its operand and takes its type.
class ExprOpGroup : public ExprOperator {
  DECLARE_DYNAMIC(ExprOpGroup)

 public:
  ExprOpGroup();
  explicit ExprOpGroup(ExprValue* operand);

  bool GetValue(int row, CString& out) override;
  bool GetValue(int row, double& out) override;
  bool GetValue(int row, int& out) override;
};

// The comparisons: boolean (type 4) when both operands have one type, 1 or 0
// through the integer access. Integers, booleans and dates compare as
// integers; reals directly, except that = and != use a tolerance of 0.0001;
// texts code unit by code unit, case-sensitively.
class ExprOpLogic : public ExprOperator {
  DECLARE_DYNAMIC(ExprOpLogic)

 public:
  ExprOpLogic() = default;
  ExprOpLogic(ExprValue* left, ExprValue* right);

 protected:
  enum Relation { kLess, kGreater, kLessEqual, kGreaterEqual, kEqual, kNotEqual };

  explicit ExprOpLogic(int priority);
  ExprOpLogic(ExprValue* left, ExprValue* right, int priority);
  // 4 when both operands exist and have one type, else 0.
  int ComputeDataType() const override;
  // 1 when the row's operands stand in the relation, else 0.
  bool Compare(int row, Relation relation, int& out);
};

class ExprOpLT : public ExprOpLogic {
  DECLARE_DYNAMIC(ExprOpLT)

 public:
  ExprOpLT();
  ExprOpLT(ExprValue* left, ExprValue* right);

  using ExprValue::GetValue;
  bool GetValue(int row, int& out) override { return Compare(row, kLess, out); }
};

class ExprOpGT : public ExprOpLogic {
  DECLARE_DYNAMIC(ExprOpGT)

 public:
  ExprOpGT();
  ExprOpGT(ExprValue* left, ExprValue* right);

  using ExprValue::GetValue;
  bool GetValue(int row, int& out) override { return Compare(row, kGreater, out); }
};

class ExprOpLE : public ExprOpLogic {
  DECLARE_DYNAMIC(ExprOpLE)

 public:
  ExprOpLE();
  ExprOpLE(ExprValue* left, ExprValue* right);

  using ExprValue::GetValue;
  bool GetValue(int row, int& out) override { return Compare(row, kLessEqual, out); }
};

class ExprOpGE : public ExprOpLogic {
  DECLARE_DYNAMIC(ExprOpGE)

 public:
  ExprOpGE();
  ExprOpGE(ExprValue* left, ExprValue* right);

  using ExprValue::GetValue;
  bool GetValue(int row, int& out) override { return Compare(row, kGreaterEqual, out); }
};

class ExprOpEQ : public ExprOpLogic {
  DECLARE_DYNAMIC(ExprOpEQ)

 public:
  ExprOpEQ();
  ExprOpEQ(ExprValue* left, ExprValue* right);

  using ExprValue::GetValue;
  bool GetValue(int row, int& out) override { return Compare(row, kEqual, out); }
};

class ExprOpNE : public ExprOpLogic {
  DECLARE_DYNAMIC(ExprOpNE)

 public:
  ExprOpNE();
  ExprOpNE(ExprValue* left, ExprValue* right);

  using ExprValue::GetValue;
  bool GetValue(int row, int& out) override { return Compare(row, kNotEqual, out); }
};
