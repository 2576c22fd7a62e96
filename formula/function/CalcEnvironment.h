#pragma once
// The calculation in progress: a calculation table with one row per row of
// the calculation and one column per variable or function result column,
// and the map from their names to those columns. Variables are named "#%d",
// function result columns "##%d_%d" (function id, then a number); a name a
// caller gives is used as it stands. InitEnvironment starts a calculation
// and discards everything of the previous one. Nodes follow their names'
// columns through handles (CalcColumn) and remove only the names whose
// handles they hold, since a parser may outlive the calculation it
// registered in while another parser registers the same names.
#include <map>
#include <memory>
#include <vector>

#include "formula/function/CalcColumn.h"
#include "platform/base/CString.h"

class CFont;
class TableTemp;

class CalcEnvironment {
 public:
  // Made on first use, destroyed at process end.
  static CalcEnvironment* GetInstance();
  CalcEnvironment(const CalcEnvironment&) = delete;
  CalcEnvironment& operator=(const CalcEnvironment&) = delete;
  virtual ~CalcEnvironment();

  TableTemp* GetTable() const { return m_table.get(); }
  // 宋体 at a character height of 12 pixels, for formula text.
  CFont* GetExprTextFont() const { return m_exprTextFont.get(); }
  int GetRowCount() const;

  // No variables, no columns, rowCount rows; the handles of the previous
  // calculation read -1 from now on.
  void InitEnvironment(int rowCount);

  // The first of "#1", "#2", ... not in use.
  CString GetAutoName() const;
  // The first of "##<id>_1", "##<id>_2", ... not in use.
  CString GetFuncRefName(int functionId) const;

  // An empty name becomes GetAutoName(). False when the name is in use.
  // Type 0, or a type the table refuses, gives a variable without column.
  bool AddNewVar(int dataType, CString& name);
  // Later columns move down by one; the name's handle reads -1. False when
  // absent.
  bool RemoveVar(const CString& name);
  // False when oldName is absent or newName in use.
  bool RenameVar(const CString& oldName, const CString& newName);
  // Replaces the variable's column by one of dataType at the same index
  // (type 0: no column, later columns move down). False when absent.
  bool ChangeDataType(const CString& name, int dataType);
  // Type 0 and column -1 for a variable without column. False when absent.
  bool GetVarInfo(const CString& name, int& dataType, int& column) const;
  // The handle of the name's column, for the node that registered the name;
  // null when absent.
  std::shared_ptr<const CalcColumn> GetColumn(const CString& name) const;
  // RemoveVar for the node holding `held`: false, removing nothing, when the
  // name is absent or has another handle, as after a new calculation started.
  bool ReleaseVar(const CString& name, const CalcColumn* held);
  // Every name without "##", in name order.
  void GetVariableNames(std::vector<CString>& names) const;

 protected:
  // An empty table; a test may make its own environment.
  CalcEnvironment();

 private:
  // Removes the column and moves the later ones down.
  void DropColumn(int column);
  void ShiftColumnsAfter(int removed);

  std::map<CString, std::shared_ptr<CalcColumn>> m_variables;  // name → column, index -1 for none
  std::unique_ptr<TableTemp> m_table;
  std::unique_ptr<CFont> m_exprTextFont;
};
