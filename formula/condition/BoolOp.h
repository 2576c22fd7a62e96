#pragma once
// Numbered conditions and the nodes of a parsed condition combination. A
// condition (boolVar) compares one column of a calculation table with a value;
// the nodes combine conditions with not, and, or and parentheses, and each
// node answers for one row. A node owns its children; an operator without
// the children it needs answers false.
#include <cstdint>
#include <memory>
#include <utility>

#include "platform/base/CString.h"

class TableTemp;

class boolVar {
 public:
  // Empty and not valid.
  boolVar() = default;
  // Valid when the table is set and the column is one of its columns. The
  // value is read by the column's type: integer and date columns take its
  // leading decimal integer (0 without one), real columns its number times
  // the factor of the magnitude code `unit` (2 thousand, 3 ten thousand,
  // 4 million, 5 hundred million, 6 hundredth, 7 thousandth, others 1), text
  // columns the text itself. The table is not owned.
  boolVar(TableTemp* table, int column, int comparison, int unit, const CString& value);

  bool IsValid() const { return m_valid; }
  TableTemp* GetTable() const { return m_table; }
  // Whether the row's cell passes the comparison (a CompOpBit); false when the
  // condition is not valid, the row lies outside the table, the cell is
  // invalid or the column is neither integer, date, real nor text. 包含 and
  // 不含 fail on numbers, the ordered comparisons on texts, and codes that
  // name no comparison here (0, 介于, unknown ones) pass.
  bool GetValue(int row) const;

 private:
  TableTemp* m_table = nullptr;
  int m_column = 0;
  int m_comparison = 0;
  int m_unit = 0;
  CString m_valueText;
  int32_t m_integer = 0;
  double m_real = 0.0;
  CString m_text;
  bool m_valid = false;
};

// A node of a combination tree. The base node answers false.
class boolOP {
 public:
  static constexpr int kTypeBase = 0;
  static constexpr int kTypeNot = 1;
  static constexpr int kTypeAnd = 2;
  static constexpr int kTypeOr = 3;
  static constexpr int kTypeGroup = 4;
  static constexpr int kTypeCondition = 100;  // plus the condition's number

  boolOP() = default;
  boolOP(const boolOP&) = delete;
  boolOP& operator=(const boolOP&) = delete;
  virtual ~boolOP() = default;

  virtual bool GetValue(int row) const { return false; }
  // Walks the children, three spaces deeper each level; it prints nothing.
  virtual void Trace(const CString& indent) const;
  virtual CString _GetName() const { return CString(u"boolOP"); }

  int GetType() const { return m_type; }
  int GetPRI() const { return m_priority; }
  bool IsOperand() const { return m_type > kTypeCondition; }
  bool IsUnary() const { return m_type == kTypeNot || m_type == kTypeGroup; }

  boolOP* GetLeft() const { return m_left.get(); }
  boolOP* GetRight() const { return m_right.get(); }
  boolOP* GetParent() const { return m_parent; }
  // Setting a child frees the one it replaces; taking one detaches it.
  void SetLeft(std::unique_ptr<boolOP> child);
  void SetRight(std::unique_ptr<boolOP> child);
  std::unique_ptr<boolOP> TakeLeft();
  std::unique_ptr<boolOP> TakeRight();

 protected:
  boolOP(int type, int priority) : m_type(type), m_priority(priority) {}

 private:
  std::unique_ptr<boolOP> m_left;
  std::unique_ptr<boolOP> m_right;
  boolOP* m_parent = nullptr;
  int m_type = kTypeBase;
  int m_priority = -1;
};

// left or right; the right child is asked only when the left one fails.
class orOP : public boolOP {
 public:
  orOP() : boolOP(kTypeOr, 7) {}
  bool GetValue(int row) const override;
  CString _GetName() const override { return CString(u"or"); }
};

// left and right; the right child is asked only when the left one passes.
class andOP : public boolOP {
 public:
  andOP() : boolOP(kTypeAnd, 8) {}
  bool GetValue(int row) const override;
  CString _GetName() const override { return CString(u"and"); }
};

// not right.
class notOP : public boolOP {
 public:
  notOP() : boolOP(kTypeNot, 9) {}
  bool GetValue(int row) const override;
  CString _GetName() const override { return CString(u"not"); }
};

// A parenthesised part: the value of its right child.
class groupOP : public boolOP {
 public:
  groupOP() : boolOP(kTypeGroup, 99) {}
  bool GetValue(int row) const override;
  CString _GetName() const override { return CString(u"()"); }
};

// The leaf of condition k (type 100 + k). It shares the condition with the
// map it was found in, so that replacing the map's entry frees nothing the
// leaf reads; a missing condition answers false.
class condiOP : public boolOP {
 public:
  explicit condiOP(int type) : boolOP(type, 999) {}
  condiOP(int type, std::shared_ptr<boolVar> condition) : boolOP(type, 999), m_condition(std::move(condition)) {}
  bool GetValue(int row) const override { return m_condition && m_condition->GetValue(row); }
  void Trace(const CString& indent) const override {}
  CString _GetName() const override;

  boolVar* GetCondition() const { return m_condition.get(); }

 private:
  std::shared_ptr<boolVar> m_condition;
};
