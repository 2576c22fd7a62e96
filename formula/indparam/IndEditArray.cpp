#include "formula/indparam/IndEditArray.h"

#include <algorithm>

#include "formula/format/NumberFormat.h"
#include "formula/indicator/IndicatorInfo.h"
#include "formula/table/IndSampleTable.h"
#include "platform/mfc/CListBox.h"

namespace {

// The column takes the edited values (when its indicator has the same
// parameter structure) and, in any case, the edited display format.
void WriteEditedColumn(IndSampleTable& table, int col, const Ind_Param& edited) {
  if (Ind_Param* own = table.GetColInd(col)) {
    own->Copy(&edited, true, true);
    own->SetCurrentDecimal(edited.GetCurrentDecimal());
    own->SetCurrentRatio(edited.GetCurrentRatio());
  }
  int decimals = 0;
  double ratio = 1.0;
  bool scalable = false;
  if (edited.GetFormatParam(decimals, ratio, scalable))
    delete table.SetColFormat(col, new NumberFormat(decimals, scalable, ratio));
}

}  // namespace

std::unique_ptr<IndEditItem> IndEditItem::Clone() const {
  return std::make_unique<IndEditItem>(position, state, param ? param->Clone() : nullptr);
}

void IndEditArray::Clear() {
  items.clear();
  removed.clear();
}

void IndEditArray::CopyTo(IndEditArray* other) const {
  if (!other || other == this) return;
  other->Clear();
  for (const auto& item : items) other->items.push_back(item->Clone());
  for (const auto& item : removed) other->removed.push_back(item->Clone());
}

void IndEditArray::ClearModifyFlags() {
  for (const auto& item : items) item->state = 0;
}

void IndEditArray::FromTable(IndSampleTable* table) {
  Clear();
  if (!table) return;
  for (int col = 0; col < table->GetColCount(); ++col)
    if (const Ind_Param* param = table->GetColInd(col))
      items.push_back(std::make_unique<IndEditItem>(col, 0, param->Clone()));
}

void IndEditArray::ToTable(IndSampleTable* table, bool dropRemoved) {
  if (!table) return;
  // A column without an entry (it carries no parameter set) keeps its place;
  // the places of the entries' columns take the entries in list order, and
  // the removed ones go last.
  std::vector<bool> listed(static_cast<size_t>(table->GetColCount()), false);
  for (const auto* list : {&items, &removed})
    for (const auto& item : *list)
      if (item->position >= 0 && item->position < table->GetColCount())
        listed[static_cast<size_t>(item->position)] = true;
  std::vector<int> order;
  std::vector<int> placeOfItem;  // the new column of items[i]
  size_t next = 0;
  for (int col = 0; col < table->GetColCount(); ++col) {
    if (!listed[static_cast<size_t>(col)]) {
      order.push_back(col);
    } else if (next < items.size()) {
      placeOfItem.push_back(static_cast<int>(order.size()));
      order.push_back(items[next++]->position);
    }
  }
  // An entry left without a place (a position out of range or named twice)
  // still goes into the order, which is then no arrangement the table takes.
  for (; next < items.size(); ++next) order.push_back(items[next]->position);
  for (const auto& item : removed) order.push_back(item->position);
  // The removed columns are cut from the end of the new order, so an order
  // the table refuses would cut columns the user kept: nothing is written.
  if (!table->AdjustCol(order)) return;
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i]->state != 0 && items[i]->param) WriteEditedColumn(*table, placeOfItem[i], *items[i]->param);
  const int cut = static_cast<int>(removed.size());
  if (cut > 0) table->RemoveCol(table->GetColCount() - cut, cut);
  if (dropRemoved) removed.clear();
}

void IndEditArray::ToListBox(CListBox* box) const {
  if (!box || !::IsWindow(box->m_hWnd)) return;
  box->ResetContent();
  for (const auto& item : items) {
    if (!item->param || !item->param->indicator) continue;
    const int line = box->AddString(item->param->indicator->GetName());
    if (line >= 0) box->SetItemData(line, reinterpret_cast<DWORD_PTR>(item.get()));
  }
}

void IndEditArray::FromListBox(CListBox* box) {
  if (!box || !::IsWindow(box->m_hWnd)) return;
  std::vector<std::unique_ptr<IndEditItem>> ordered;
  for (int line = 0; line < box->GetCount(); ++line) {
    const auto data = reinterpret_cast<const IndEditItem*>(box->GetItemData(line));
    const auto found =
        std::find_if(items.begin(), items.end(), [data](const auto& item) { return item.get() == data; });
    if (found == items.end()) continue;
    ordered.push_back(std::move(*found));
    items.erase(found);
  }
  for (auto& left : items) removed.push_back(std::move(left));
  items = std::move(ordered);
}
