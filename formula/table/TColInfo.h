#pragma once
// The columns of a calculation table. A TColInfo carries a title, an owned
// number format, a user value and extension records by data id; the five
// typed columns add their cells, each a value and an optional owned record
// that marks it valid or invalid with a reason.
#include <cstdint>
#include <iterator>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "formula/format/NumberFormat.h"
#include "platform/base/CString.h"

// Value type codes of columns, expression values and indicator results.
enum CalcDataType { kTypeNone = 0, kTypeInteger = 1, kTypeReal = 2, kTypeText = 3, kTypeBool = 4, kTypeDate = 5 };

// Removes the items at the listed indexes (ascending, each once, all in
// range) in one pass: erasing one at a time moves every later item each time.
template <class T>
void EraseIndexes(std::vector<T>& items, const std::vector<int>& indexes) {
  size_t next = 0;
  size_t kept = 0;
  for (size_t i = 0; i < items.size(); ++i) {
    if (next < indexes.size() && static_cast<size_t>(indexes[next]) == i) {
      ++next;
      continue;
    }
    if (kept != i) items[kept] = std::move(items[i]);
    ++kept;
  }
  items.resize(kept);
}

class TCellInfo {
 public:
  TCellInfo() = default;
  TCellInfo(bool valid, const CString& reason) : m_valid(valid), m_reason(reason) {}
  virtual ~TCellInfo() = default;
  virtual TCellInfo* Clone() const { return new TCellInfo(m_valid, m_reason); }

  bool m_valid = true;
  CString m_reason;
};

// Base of the per-column extension records; a derived record names its data id.
class TExtData {
 public:
  virtual ~TExtData() = default;
  virtual int GetDataId() const { return 0; }
  virtual TExtData* Clone() const { return new TExtData; }
};

class TColInfo {
 public:
  TColInfo() = default;
  TColInfo(const TColInfo&) = delete;
  TColInfo& operator=(const TColInfo&) = delete;
  virtual ~TColInfo() = default;

  virtual int GetColDataType() const { return kTypeNone; }
  // Every cell back to a new cell's value, without records.
  virtual void Empty() {}
  // A plain TColInfo (no cells) with the title, a copy of the format, the
  // user value and clones of the extension records.
  virtual TColInfo* Clone() const;
  virtual TCellInfo* GetCellInfo(int row) const;
  // Stores the record and returns the one it replaces (the caller owns it);
  // a row outside the cells stores nothing and returns the record given.
  virtual TCellInfo* SetCellInfo(int row, TCellInfo* info);

  TExtData* GetExtData(int id) const;
  // Files the record under its own data id; returns the record it replaces
  // (the caller owns it), or null. A null record is refused.
  TExtData* SetExtData(TExtData* record);

  CString m_title;
  std::unique_ptr<NumberFormat> m_format;
  uintptr_t m_colData = 0;  // wide enough for the pointers owners keep here
  std::map<int, std::unique_ptr<TExtData>> m_extData;
};

// A column of cells of one type; integer, boolean and date columns all keep
// 32-bit integers.
template <class T, int Type>
class TColInfoVector : public TColInfo {
 public:
  struct Cell {
    T value{};
    std::unique_ptr<TCellInfo> info;
  };

  int GetColDataType() const override { return Type; }
  void Empty() override {
    for (Cell& cell : m_cells) cell = Cell{};
  }
  TCellInfo* GetCellInfo(int row) const override { return Has(row) ? m_cells[row].info.get() : nullptr; }
  TCellInfo* SetCellInfo(int row, TCellInfo* info) override {
    if (!Has(row)) return info;
    TCellInfo* previous = m_cells[row].info.release();
    m_cells[row].info.reset(info);
    return previous;
  }

  void Clear() { m_cells.clear(); }
  void ClearCellInfo() {
    for (Cell& cell : m_cells) cell.info.reset();
  }
  // Removes cells pos .. pos+count-1; nothing unless all of them exist.
  void Erase(int pos, int count) {
    if (pos < 0 || count <= 0 || pos + count > Size()) return;
    m_cells.erase(m_cells.begin() + pos, m_cells.begin() + pos + count);
  }
  // Removes the cells of the listed rows (ascending, each once, all existing).
  void EraseRows(const std::vector<int>& rows) { EraseIndexes(m_cells, rows); }
  // Inserts new cells at pos, which lies in [0, Size()].
  void Insert(int pos, int count) {
    if (pos == Size()) {  // appending (a new column's cells) makes them in place
      m_cells.resize(m_cells.size() + count);
      return;
    }
    std::vector<Cell> fresh(count);
    m_cells.insert(m_cells.begin() + pos, std::make_move_iterator(fresh.begin()), std::make_move_iterator(fresh.end()));
  }

  int Size() const { return static_cast<int>(m_cells.size()); }
  bool Has(int row) const { return row >= 0 && row < Size(); }
  const T& Value(int row) const { return m_cells[row].value; }
  T& Value(int row) { return m_cells[row].value; }

 private:
  std::vector<Cell> m_cells;
};

using TColInfo_integer_vector = TColInfoVector<int32_t, kTypeInteger>;
using TColInfo_double_vector = TColInfoVector<double, kTypeReal>;
using TColInfo_string_vector = TColInfoVector<CString, kTypeText>;
using TColInfo_bool_vector = TColInfoVector<int32_t, kTypeBool>;
using TColInfo_date_vector = TColInfoVector<int32_t, kTypeDate>;
