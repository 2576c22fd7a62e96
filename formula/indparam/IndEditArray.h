#pragma once
// The edited column list: the parameter dialog and the condition list work
// on copies of a calculation table's parameter sets, change, reorder and
// drop them, and the list writes the result back into the table in one
// step. Each entry remembers the column it came from, so the table can be
// rearranged to the entries' order.
#include <memory>
#include <vector>

#include "formula/indparam/Ind_Param.h"

class CListBox;
class IndSampleTable;

class IndEditItem {
 public:
  IndEditItem() = default;
  // Takes ownership of `param`, which may be null.
  IndEditItem(int position, int state, Ind_Param* param) : position(position), state(state), param(param) {}
  IndEditItem(const IndEditItem&) = delete;
  IndEditItem& operator=(const IndEditItem&) = delete;
  virtual ~IndEditItem() = default;

  // The same position and state with a clone of the set (none without one).
  std::unique_ptr<IndEditItem> Clone() const;

  int position = 0;  // the column index when the list was built
  int state = 0;     // 0 unchanged; the parameter dialog sets 2 once the set was edited
  std::unique_ptr<Ind_Param> param;
};

class IndEditArray {
 public:
  IndEditArray() = default;
  IndEditArray(const IndEditArray&) = delete;
  IndEditArray& operator=(const IndEditArray&) = delete;
  virtual ~IndEditArray() = default;

  // Deletes every entry of both lists.
  void Clear();
  // `other` is cleared and gets clones of both lists in order; nothing for
  // null or for the list itself.
  void CopyTo(IndEditArray* other) const;
  // Marks the entries of `items` unchanged (not those of `removed`).
  void ClearModifyFlags();

  // One entry per column that carries a parameter set, in table order, each
  // with a clone of the set; a null table leaves the list empty.
  void FromTable(IndSampleTable* table);
  // Rearranges the table to the order of `items`, writes the sets of changed
  // entries into their columns and removes the columns of `removed`. A
  // column no entry names (one without a parameter set) keeps its place;
  // the entries' columns fill the other places in list order. When a
  // position names no column or a column twice, the table and the list stay
  // as they are. `dropRemoved` deletes the removed entries afterwards.
  void ToTable(IndSampleTable* table, bool dropRemoved);
  // One line per entry whose set has an indicator: its name, the entry as
  // item data. Nothing without a box window.
  void ToListBox(CListBox* box) const;
  // `items` takes the order of the box's lines; entries without a line go to
  // `removed`. Nothing without a box window.
  void FromListBox(CListBox* box);

  std::vector<std::unique_ptr<IndEditItem>> items;    // in their edited order
  std::vector<std::unique_ptr<IndEditItem>> removed;  // taken out of items
};
