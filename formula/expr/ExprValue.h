#pragma once
// Expression nodes of the formula language, evaluated row by row over the
// rows of the calculation environment (CalcEnvironment). Every node has a
// data type (CalcDataType: 0 none, 1 integer, 2 real, 3 text, 4 boolean,
// 5 date) and answers only the access of that type: integer for 1, 4 and 5,
// real for 2, text for 3. A GetValue that returns false means the row has no
// value and leaves `out` unspecified. A node owns its children; a reference
// owns nothing. Variables and function calls compute their whole column once
// (Calc) into the environment's table; afterwards a read is a cell lookup.
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "formula/function/CalcColumn.h"
#include "platform/base/CObject.h"
#include "platform/base/COleDateTime.h"
#include "platform/base/CString.h"

class TableTemp;

class ExprValue : public CObject {
  DECLARE_DYNAMIC(ExprValue)

 public:
  ExprValue() = default;
  ExprValue(const ExprValue&) = delete;
  ExprValue& operator=(const ExprValue&) = delete;

  // The base answers type 0 and no value, and takes no value.
  virtual int GetDataType() const { return 0; }
  virtual bool GetValue(int row, CString& out) { return false; }
  virtual bool GetValue(int row, double& out) { return false; }
  virtual bool GetValue(int row, int& out) { return false; }
  virtual bool SetValue(int row, const CString& value) { return false; }
  virtual bool SetValue(int row, const double& value) { return false; }
  virtual bool SetValue(int row, const int& value) { return false; }

 protected:
  // Operators keep the type they work out while this number stays (see
  // ExprOperator). Whatever changes a node's type in a built tree, replacing
  // an operand or a variable's expression, calls TypesChanged.
  static uint64_t TypeGeneration() { return typeGeneration.load(std::memory_order_relaxed); }
  static void TypesChanged() { typeGeneration.fetch_add(1, std::memory_order_relaxed); }

 private:
  static inline std::atomic<uint64_t> typeGeneration{1};
};

// Forwards everything to a node it does not own; a null target answers type
// 0 and no value.
class ExprReference : public ExprValue {
  DECLARE_DYNAMIC(ExprReference)

 public:
  ExprReference() = default;
  explicit ExprReference(ExprValue* target) : target(target) {}

  int GetDataType() const override { return target ? target->GetDataType() : 0; }
  bool GetValue(int row, CString& out) override { return target && target->GetValue(row, out); }
  bool GetValue(int row, double& out) override { return target && target->GetValue(row, out); }
  bool GetValue(int row, int& out) override { return target && target->GetValue(row, out); }
  bool SetValue(int row, const CString& value) override { return target && target->SetValue(row, value); }
  bool SetValue(int row, const double& value) override { return target && target->SetValue(row, value); }
  bool SetValue(int row, const int& value) override { return target && target->SetValue(row, value); }

 private:
  ExprValue* target = nullptr;
};

// Constants answer every row alike.
class ExprConstant : public ExprValue {
  DECLARE_DYNAMIC(ExprConstant)
};

class ExprConstInteger : public ExprConstant {
  DECLARE_DYNAMIC(ExprConstInteger)

 public:
  // The other accesses stay those of the base (no value), also on this type.
  using ExprValue::GetValue;
  using ExprValue::SetValue;
  ExprConstInteger() = default;
  explicit ExprConstInteger(int value) : value(value) {}
  ExprConstInteger& operator=(const int& v) {
    value = v;
    return *this;
  }

  int GetDataType() const override { return 1; }
  bool GetValue(int, int& out) override {
    out = value;
    return true;
  }
  bool SetValue(int, const int& v) override {
    value = v;
    return true;
  }

 protected:
  int value = 0;
};

// Holds 0 or 1.
class ExprConstBoolean : public ExprConstInteger {
  DECLARE_DYNAMIC(ExprConstBoolean)

 public:
  using ExprConstInteger::SetValue;
  ExprConstBoolean() = default;
  explicit ExprConstBoolean(bool value) : ExprConstInteger(value ? 1 : 0) {}
  ExprConstBoolean& operator=(const bool& v) {
    value = v ? 1 : 0;
    return *this;
  }

  int GetDataType() const override { return 4; }
  bool SetValue(int, const int& v) override {
    value = v != 0 ? 1 : 0;
    return true;
  }
};

// Holds yyyymmdd; an invalid date holds -10101 (every part -1).
class ExprConstDate : public ExprConstInteger {
  DECLARE_DYNAMIC(ExprConstDate)

 public:
  ExprConstDate() = default;
  explicit ExprConstDate(const COleDateTime& date) { *this = date; }
  ExprConstDate& operator=(const COleDateTime& date);

  int GetDataType() const override { return 5; }
};

class ExprConstDouble : public ExprConstant {
  DECLARE_DYNAMIC(ExprConstDouble)

 public:
  // The other accesses stay those of the base (no value), also on this type.
  using ExprValue::GetValue;
  using ExprValue::SetValue;
  ExprConstDouble() = default;
  explicit ExprConstDouble(const double& value) : value(value) {}
  ExprConstDouble& operator=(const double& v) {
    value = v;
    return *this;
  }

  int GetDataType() const override { return 2; }
  bool GetValue(int, double& out) override {
    out = value;
    return true;
  }
  bool SetValue(int, const double& v) override {
    value = v;
    return true;
  }

 private:
  double value = 0.0;
};

class ExprConstString : public ExprConstant {
  DECLARE_DYNAMIC(ExprConstString)

 public:
  // The other accesses stay those of the base (no value), also on this type.
  using ExprValue::GetValue;
  using ExprValue::SetValue;
  ExprConstString() = default;
  explicit ExprConstString(const CString& value) : value(value) {}
  ExprConstString& operator=(const CString& v) {
    value = v;
    return *this;
  }

  int GetDataType() const override { return 3; }
  bool GetValue(int, CString& out) override {
    out = value;
    return true;
  }
  bool SetValue(int, const CString& v) override {
    value = v;
    return true;
  }

 private:
  CString value;
};

// A node that computes its whole column (Calc) into the environment's table
// before its first read. It registers its column under a name and follows it
// through the environment's handle, which the environment keeps current as
// columns move and clears when the column goes away or a new calculation
// starts; a node without column computes and reads nothing.
class ExprCalcNeedful : public ExprValue {
  DECLARE_DYNAMIC(ExprCalcNeedful)

 public:
  ExprCalcNeedful() = default;

  // The next read computes the column again.
  void SetRecalc() { calculated = false; }
  // True when the column was computed.
  virtual bool Calc() { return false; }

 protected:
  // Runs Calc first when the column is not computed yet, then reads the
  // cell; false when either fails.
  bool ReadCell(int row, CString& out);
  bool ReadCell(int row, double& out);
  bool ReadCell(int row, int& out);

  // The index of the column in table; -1 without one.
  int Column() const { return column ? column->index : -1; }
  // Table and column handle from the environment's entry for name.
  void AttachColumn(const CString& name);
  void DetachColumn() {
    table = nullptr;
    column.reset();
  }
  // Whether the environment's entry for name is the one this node holds,
  // that is, this node registered it in the current calculation.
  bool HoldsEntry(const CString& name) const;
  // Removes the environment's entry for name when this node holds it, and
  // detaches.
  void ReleaseEntry(const CString& name);

  bool calculated = false;
  TableTemp* table = nullptr;                // the environment's table; not owned
  std::shared_ptr<const CalcColumn> column;  // shared with the environment
};

// A named variable standing for an expression it owns. Built over a
// non-constant expression it registers a column of the expression's type
// under an automatic name ("#1", "#2", ...); over a constant it registers a
// name only and forwards every read to the constant.
class ExprVariable : public ExprCalcNeedful {
  DECLARE_DYNAMIC(ExprVariable)

 public:
  ExprVariable() = default;
  explicit ExprVariable(ExprValue* expr);
  // Removes its name from the environment while it holds the name's entry.
  ~ExprVariable() override;

  CString GetVarName() const { return name; }
  // Changes the field only, not the environment.
  void SetVarName(const CString& varName) { name = varName; }
  // A new reference to this variable; the caller owns it.
  ExprValue* GetReference() { return new ExprReference(this); }
  // Replaces the expression and re-registers the variable: in place while it
  // holds its entry, else under a new automatic name. The previous expression
  // goes back to the caller.
  ExprValue* AssignExpr(ExprValue* newExpr);

  int GetDataType() const override { return expr ? expr->GetDataType() : 0; }
  bool GetValue(int row, CString& out) override;
  bool GetValue(int row, double& out) override;
  bool GetValue(int row, int& out) override;
  bool Calc() override;

 protected:
  // Whether the expression is a constant, noted when it is assigned since
  // every cell read asks.
  bool IsOverConstant() const { return overConstant; }
  // Registers the expression under a new automatic name.
  void Register();

  CString name;
  ExprValue* expr = nullptr;  // owned
  bool overConstant = false;
};

// A call of a function of the registry (FunctionMap). The first version of
// its prototype fixes its type, its result column ("##<id>_<n>") and its
// placeholder parameters, which the parser replaces (AssignParameter).
class ExprFunction : public ExprCalcNeedful {
  DECLARE_DYNAMIC(ExprFunction)

 public:
  ExprFunction() = default;
  explicit ExprFunction(int functionId);
  // Deletes the parameters and removes the result column's name while it
  // holds the name's entry.
  ~ExprFunction() override;

  int GetDataType() const override { return dataType; }
  int GetParameterCount() const { return static_cast<int>(parameters.size()); }
  // False for an index outside the parameters or a null value; else the
  // old parameter goes back to the caller in previous.
  bool AssignParameter(int index, ExprValue* value, ExprValue*& previous);

  bool GetValue(int row, CString& out) override { return ReadCell(row, out); }
  bool GetValue(int row, double& out) override { return ReadCell(row, out); }
  bool GetValue(int row, int& out) override { return ReadCell(row, out); }

 protected:
  int functionId = 0;
  int dataType = 0;
  CString refName;
  std::vector<ExprValue*> parameters;  // owned
};

// The test of one indicator column of a calculation table against a
// comparison (CompOp bits) and its limits; with compOp 0 the node yields the
// cell itself. It reads the table on every request and answers no value
// until the indicator calculation has finished (CalcIndicatorEvnironment).
class ExprIndicatorFunction : public ExprFunction {
  DECLARE_DYNAMIC(ExprIndicatorFunction)

 public:
  // Not valid: type 0, no value.
  ExprIndicatorFunction() = default;
  explicit ExprIndicatorFunction(int indicatorId) { functionId = indicatorId; }
  // Limits: one number or text; for 介于 two numbers separated by ",". Real
  // limits are given in the magnitude compRatio.
  ExprIndicatorFunction(int indicatorId, TableTemp* table, int column, int compOp, int compRatio,
                        const CString& limits);

  // 0 when not valid; the column's type in value mode; else 4 (boolean).
  int GetDataType() const override;
  // Whether the indicator calculation has finished.
  bool Calc() override;
  bool GetValue(int row, CString& out) override;
  bool GetValue(int row, double& out) override;
  bool GetValue(int row, int& out) override;

 private:
  void ParseLimits();
  bool Readable() const;
  // 1 or 0 when the operator applies to the cell's kind; false otherwise.
  bool TestInteger(int v, int& out) const;
  bool TestReal(double v, int& out) const;
  bool TestText(const CString& v, int& out) const;

  int compOp = 0;
  int compRatio = 0;
  CString limits;
  int lowInt = 0;
  int highInt = 0;
  double lowReal = 0.0;
  double highReal = 0.0;
  CString limitText;
  int valueMode = 0;
  bool valid = false;
  TableTemp* source = nullptr;  // the indicator's table; not owned
  int sourceColumn = -1;
};

// The process-wide finished flag of the indicator calculation: false until
// the server calculation has filled the sample table with its results.
class CalcIndicatorEvnironment {
 public:
  static bool IsFinished() { return _GetInstance()->finished; }
  static void SetFinished() { _GetInstance()->finished = true; }
  static void Reset() { _GetInstance()->finished = false; }

 protected:
  CalcIndicatorEvnironment() = default;
  static CalcIndicatorEvnironment* _GetInstance();

 private:
  bool finished = false;
};
