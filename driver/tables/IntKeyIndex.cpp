#include "driver/tables/IntKeyIndex.h"

#include <algorithm>

#include "core/base/Exception.h"
#include "driver/engine/FileUpdateEngineException.h"
#include "driver/tables/PieceFileLocator.h"

namespace Qn::Core {

namespace {

// The decimal text of an int32 (at most 11 units: a sign and 10 digits) as a
// number that orders as the text does when the text is followed by "-":
// base 12, each unit a digit ('-' 1, '0' to '9' 2 to 11) and 0 past the end,
// which sorts a text before any longer one it begins ("1-" < "10-").
uint64_t TextOrder(int32_t value) {
  char units[12];
  int count = 0;
  int64_t magnitude = value;
  if (magnitude < 0) {
    units[count++] = 1;
    magnitude = -magnitude;
  }
  char digits[10];
  int n = 0;
  do {
    digits[n++] = static_cast<char>(magnitude % 10);
    magnitude /= 10;
  } while (magnitude > 0);
  while (n > 0) units[count++] = static_cast<char>(digits[--n] + 2);
  uint64_t order = 0;
  for (int i = 0; i < 11; ++i) order = order * 12 + (i < count ? static_cast<uint64_t>(units[i]) : 0);
  return order;
}

bool ValueLess(const IntKeyRecord& a, const IntKeyRecord& b) { return a.parts < b.parts; }

using Order = std::vector<const IntKeyRecord*>;

// Puts the keys of [begin, end), which agree before `part` and ascend by
// value from it on, in the order of their texts: each run of one value of
// `part` in order within, then the runs in the order of that value's text.
void OrderByText(Order::iterator begin, Order::iterator end, size_t part, size_t parts, Order& scratch) {
  struct Run {
    uint64_t text;
    Order::iterator begin, end;
  };
  std::vector<Run> runs;
  for (auto it = begin; it != end;) {
    auto next = it + 1;
    while (next != end && (*next)->parts[part] == (*it)->parts[part]) ++next;
    runs.push_back({TextOrder((*it)->parts[part]), it, next});
    it = next;
  }
  if (part + 1 < parts)
    for (const Run& run : runs)
      if (run.end - run.begin > 1) OrderByText(run.begin, run.end, part + 1, parts, scratch);
  const auto textLess = [](const Run& a, const Run& b) { return a.text < b.text; };
  if (std::is_sorted(runs.begin(), runs.end(), textLess)) return;
  std::sort(runs.begin(), runs.end(), textLess);
  scratch.clear();
  for (const Run& run : runs) scratch.insert(scratch.end(), run.begin, run.end);
  std::copy(scratch.begin(), scratch.end(), begin);
}

}  // namespace

std::unique_ptr<IntKeyIndex> IntKeyIndex::Build(int tableId) {
  try {
    CQnPieceFile file;
    if (!file.Open(CurrentPieceFileLocator().IndexFilePath(tableId))) return nullptr;
    std::vector<IntKeyRecord> records;
    const int parts = file.GetIntKeyRecords(records);
    if (parts == 0) return nullptr;
    return std::make_unique<IntKeyIndex>(std::move(records), static_cast<size_t>(parts));
  } catch (const CQnFileUpdateEngineException&) {
  } catch (const MorLib::Exception&) {
  }
  return nullptr;
}

IntKeyIndex::IntKeyIndex(std::vector<IntKeyRecord> records, size_t parts) : m_keys(std::move(records)), m_parts(parts) {
  // Files are written in key order: usually no sort is needed.
  if (!std::is_sorted(m_keys.begin(), m_keys.end(), ValueLess))
    std::stable_sort(m_keys.begin(), m_keys.end(), ValueLess);
  m_keys.erase(std::unique(m_keys.begin(), m_keys.end(),
                           [](const IntKeyRecord& a, const IntKeyRecord& b) { return a.parts == b.parts; }),
               m_keys.end());
}

std::vector<tag_Pos_Info> IntKeyIndex::InTextOrder() const {
  Order order;
  order.reserve(m_keys.size());
  for (const IntKeyRecord& key : m_keys) order.push_back(&key);
  Order scratch;
  if (!order.empty()) OrderByText(order.begin(), order.end(), 0, m_parts, scratch);
  std::vector<tag_Pos_Info> positions;
  positions.reserve(order.size());
  for (const IntKeyRecord* key : order) positions.push_back(key->pos);
  return positions;
}

tag_Pos_Info IntKeyIndex::Find(const Key& parts) const {
  const auto it = std::lower_bound(m_keys.begin(), m_keys.end(), parts,
                                   [](const IntKeyRecord& key, const Key& value) { return key.parts < value; });
  return it != m_keys.end() && it->parts == parts ? it->pos : tag_Pos_Info{};
}

}  // namespace Qn::Core
