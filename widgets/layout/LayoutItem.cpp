/*
 * Implements a grid whose cells can hold further grids, each item owning its children. Sizes
 * change by trading between two records, so a row or column grows at the expense of its partner.
 * Cell names are parsed one level at a time: the part before the dash picks a cell here, and the
 * rest is passed to that cell's child. Cell lookups go through RowColToIndex, whose row-major
 * order matches m_children.
 */
#include "widgets/layout/LayoutItem.h"

struct LayoutItem::CellName {
  int row = 0;
  int col = 0;
  // Kept apart from the text because "0,1-" has a rest that is empty, while "0,1" has none.
  bool hasRest = false;
  CString rest;
};

namespace {

// Decimal with an optional sign, stopping at the first other character, as
// the C runtime's _wtoi reads it.
int DecimalPrefix(const CString& text) {
  int i = 0;
  const int n = text.GetLength();
  while (i < n && (text[i] == u' ' || text[i] == u'\t')) ++i;
  bool negative = false;
  if (i < n && (text[i] == u'-' || text[i] == u'+')) negative = text[i++] == u'-';
  long long value = 0;
  for (; i < n && text[i] >= u'0' && text[i] <= u'9'; ++i) {
    value = value * 10 + (text[i] - u'0');
    // Each further digit exceeds the limit again and is reset here, so value cannot overflow
    // however long the text. Negated it gives the smallest int; a positive one is cut to the
    // largest below.
    if (value > 0x7FFFFFFFLL) value = 0x80000000LL;  // saturate, as _wtoi does
  }
  if (negative) value = -value;
  if (value > 0x7FFFFFFFLL) value = 0x7FFFFFFFLL;
  return static_cast<int>(value);
}

}  // namespace

LayoutItem::LayoutItem() : m_rows(1), m_cols(1), m_children(1, nullptr), m_rect(0, 0, 0, 0) {}

LayoutItem::LayoutItem(const LayoutItem& other) { CopyFrom(other); }

LayoutItem& LayoutItem::operator=(const LayoutItem& other) {
  if (this == &other) return *this;
  // Must precede CopyFrom, which empties the vector without deleting what it points to.
  ClearChildren();
  CopyFrom(other);
  return *this;
}

LayoutItem::~LayoutItem() { ClearChildren(); }

void LayoutItem::CopyFrom(const LayoutItem& other) {
  m_rows = other.m_rows;
  m_cols = other.m_cols;
  m_rect = other.m_rect;
  m_children.clear();
  for (const LayoutItem* child : other.m_children) m_children.push_back(child ? new LayoutItem(*child) : nullptr);
}

bool LayoutItem::InsertRow(int) { return false; }
bool LayoutItem::InsertCol(int) { return false; }
void LayoutItem::SetLayoutRect(const CRect&) {}

bool LayoutItem::SetRowHeight(int index, int size, int partner) { return _SetAreaSize(m_rows, index, size, partner); }
bool LayoutItem::SetColWidth(int index, int size, int partner) { return _SetAreaSize(m_cols, index, size, partner); }

bool LayoutItem::_SetAreaSize(Records& records, int index, int size, int partner) {
  const int count = static_cast<int>(records.size());
  // A single record has no partner to trade size with.
  if (count < 2) return false;
  if (index == count - 1) {
    partner = count - 1;
    index = count - 2;
  }
  if (index < 0 || index > count - 2) return false;
  if (partner < 0) partner = index + 1;
  if (partner == index || partner >= count) return false;
  LayoutInfo& own = records[index];
  LayoutInfo& other = records[partner];
  if (size <= 0) {
    // The partner has to take the whole size, so a maximum too small for the sum refuses the
    // collapse.
    if (other.max >= 1 && other.max < own.size + other.size) return false;
    // The record keeps its size; the flag makes _GetAreaSize report 0 unless raw is asked for.
    own.collapsed = true;
    other.collapsed = false;
    other.size += own.size;
    return true;
  }
  if (size < own.min) size = own.min;
  if (own.max >= 1 && size > own.max) size = own.max;
  if (size == own.size) return true;
  // With sizes 100 and 60, setting the first to 130 leaves the partner 30. The record's own size
  // is clamped to its limits, but a partner pushed outside its limits refuses the change and
  // nothing is altered.
  const int partnerSize = other.size - (size - own.size);
  if (partnerSize < other.min || (other.max >= 1 && partnerSize > other.max)) return false;
  own.size = size;
  other.size = partnerSize;
  return true;
}

bool LayoutItem::_GetAreaSize(const Records& records, int index, int& size, bool raw) {
  if (index < 0 || index >= static_cast<int>(records.size())) return false;
  const LayoutInfo& record = records[index];
  size = record.collapsed && !raw ? 0 : record.size;
  return true;
}

bool LayoutItem::RowColToIndex(int row, int col, int& index) const {
  if (row < 0 || row >= GetRowCount() || col < 0 || col >= GetColCount()) return false;
  // With 3 columns, row 1 and column 2 give index 5; IndexToRowCol turns 5 back into 1 and 2.
  index = row * GetColCount() + col;
  return true;
}

bool LayoutItem::IndexToRowCol(int index, int& row, int& col) const {
  if (GetRowCount() == 0 || GetColCount() == 0) return false;
  row = index / GetColCount();
  col = index % GetColCount();
  return true;
}

bool LayoutItem::GetCellRect(int row, int col, CRect& rect) const {
  int size = 0;
  if (!_GetAreaSize(m_rows, row, size, false) || col < 0 || col >= GetColCount()) return false;
  rect = m_rect;
  for (int i = 0; i < row; ++i) {
    _GetAreaSize(m_rows, i, size, false);
    // A collapsed row adds no size but still adds its gap. Rows of 100 and 80 with a gap of 4 put
    // row 1 from 104 to 184, counted from m_rect.left.
    rect.left += m_rows[i].gap + size;
  }
  _GetAreaSize(m_rows, row, size, false);
  rect.right = rect.left + size;
  for (int i = 0; i < col; ++i) {
    _GetAreaSize(m_cols, i, size, false);
    rect.top += m_cols[i].gap + size;
  }
  _GetAreaSize(m_cols, col, size, false);
  rect.bottom = rect.top + size;
  return true;
}

bool LayoutItem::ParseCellName(const CString& name, CellName& out) {
  // The search starts at the second character so that a leading minus sign is not taken for the
  // separator. "0,1-2,0" gives row 0, column 1 and the rest "2,0".
  const int dash = name.GetLength() > 1 ? name.Find(u'-', 1) : -1;
  const CString cell = dash < 0 ? name : name.Left(dash);
  const int comma = cell.Find(u',');
  if (comma < 0) return false;
  // Text without digits reads as 0, so "a,b" names cell 0,0.
  out.row = DecimalPrefix(cell.Left(comma));
  out.col = DecimalPrefix(cell.Mid(comma + 1));
  out.hasRest = dash >= 0;
  if (out.hasRest) out.rest = name.Mid(dash + 1);
  return true;
}

LayoutItem* LayoutItem::GetChildItem(const CString& name, bool& error) const {
  // Set first so that each early return reports an error; it is cleared where the name ends at a
  // valid cell, even one without a child.
  error = true;
  CellName cell;
  int index = 0;
  if (!ParseCellName(name, cell) || !RowColToIndex(cell.row, cell.col, index)) return nullptr;
  LayoutItem* child = index < static_cast<int>(m_children.size()) ? m_children[index] : nullptr;
  if (!cell.hasRest) {
    error = false;
    return child;
  }
  if (!child) return nullptr;
  return child->GetChildItem(cell.rest, error);
}

bool LayoutItem::GetCellRect(const CString& name, CRect& rect) const {
  CellName cell;
  int index = 0;
  if (!ParseCellName(name, cell) || !RowColToIndex(cell.row, cell.col, index)) return false;
  const LayoutItem* child = index < static_cast<int>(m_children.size()) ? m_children[index] : nullptr;
  if (!child) return GetCellRect(cell.row, cell.col, rect);
  if (!cell.hasRest) return false;
  // The rest is measured from the child's own m_rect.
  return child->GetCellRect(cell.rest, rect);
}

void LayoutItem::ClearChildren() {
  for (LayoutItem*& child : m_children) {
    delete child;
    // The vector keeps its length, so the cells remain and simply have no child.
    child = nullptr;
  }
}
