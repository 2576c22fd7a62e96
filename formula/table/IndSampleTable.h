#pragma once
// The calculation table of the screening and export windows: one row per
// sample, one visible column per requested indicator. Each row's data is a
// pointer to its IndSample (not owned; 0 for a row without one), and each
// visible column carries its parameter set in a TExtData_IndCol record. The
// samples' code and short name are served as two hidden text columns right
// after the visible ones, so the rows can be sorted and printed by them
// without storing them as cells.
#include <cstdint>
#include <vector>

#include "formula/table/TableTemp.h"

class IndSample;
class Ind_Param;

// The extension record of a column's parameter set, under data id 102.
class TExtData_IndCol : public TExtData {
 public:
  static constexpr int kDataId = 102;

  // Takes ownership of the set, which may be null.
  explicit TExtData_IndCol(Ind_Param* param = nullptr) : m_param(param) {}
  TExtData_IndCol(const TExtData_IndCol&) = delete;
  TExtData_IndCol& operator=(const TExtData_IndCol&) = delete;
  ~TExtData_IndCol() override;

  int GetDataId() const override { return kDataId; }
  // A record holding a clone of the set, or none.
  TExtData* Clone() const override;

  Ind_Param* GetParam() const { return m_param; }
  // The record owns the new set; the previous one goes back to the caller.
  Ind_Param* SetParam(Ind_Param* param);

 private:
  Ind_Param* m_param;
};

class IndSampleTable : public TableTemp {
 public:
  IndSampleTable() = default;
  ~IndSampleTable() override = default;

  using TableTemp::AppendCol;
  using TableTemp::InsertCol;

  // Text columns at GetColCount() (the code) and GetColCount() + 1 (the
  // short name); none elsewhere.
  int GetHideColDataType(int col) const override;
  // The code or short name of a row's sample; empty for a row without one
  // and for any other column.
  CString GetHideCellAsString(int row, int col) override;
  // The code and short name come first on every line, so no line starts with
  // a separator; a row without a sample prints them as empty fields.
  void GetTableString(CString& out, const CString& colSep, const CString& rowSep,
                      const CString& quote) const override;

  // One column of the type at the end whose column data is `data`. Note that
  // a plain int for `data` picks TableTemp::AppendCol(type, count).
  bool AppendCol(int type, uintptr_t data);
  // A column typed after the set's indicator, at the end or at pos (clamped
  // and written back); on success the table owns the set. False, the set
  // still the caller's, for a null set or one without an indicator.
  bool AppendCol(Ind_Param* param);
  bool InsertCol(int& pos, Ind_Param* param);

  // The set of a visible column; null out of range or when it carries none.
  // Borrowed.
  Ind_Param* GetColInd(int col) const;
  // Files the set on a visible column and returns the set it replaces (the
  // caller owns that one). Out of range: nothing is stored and `param` comes
  // back.
  Ind_Param* SetColInd(int col, Ind_Param* param);

  // The ids of the rows' samples in the order the table shows its rows;
  // rows without a sample are left out.
  std::vector<int> GetShownSampleIds() const;

 private:
  // Null for a row out of range or without a sample.
  const IndSample* SampleOf(int row) const;
};
