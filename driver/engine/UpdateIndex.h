#pragma once
// The index files through which the update services decide whether a local
// file is stale. Every index but the intraday-history one is a 12-byte head
// (total length, count, version) followed by count fixed-size entries; one
// parser reads them all, each kind of index being told apart by its entry.
// An index is taken whole or not at all: its length must be exactly
// 12 + count x entry size (count not negative, computed in 64 bits) and equal
// to the total length in its head. When a key occurs twice the first entry
// wins. Versions are opaque: compared for equality only.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace Qn::Drive::Engine {

#pragma pack(push, 1)

struct UpdateIndexHead {
  int32_t totalLength;  // of the whole index, head included
  int32_t count;        // entries
  int32_t version;      // sent back as "mf" when the index is asked for again
};

// exindex.dat: the version of each kind's index.
struct ExIndexEntry {
  int32_t kind;
  int32_t version;
  int32_t Key() const { return kind; }
};

// {kind}\{kind}.tat: the stamps each ex-file's head must carry.
struct KindIndexEntry {
  int32_t id;
  int32_t version;
  int32_t revision;
  int32_t structId;
  int32_t Key() const { return id; }
};

// Kindex.dat: the version and size of each security's day file.
struct KLineIndexEntry {
  int32_t securityId;
  int32_t version;
  int32_t size;
  int32_t Key() const { return securityId; }
};

// xml.dat: the version of each menu's index.
struct XmlIndexEntry {
  int32_t menuId;
  int32_t version;
  int32_t Key() const { return menuId; }
};

// {menuId}\{menuId}.dat: the version of each XML document of the menu.
struct MenuIndexEntry {
  int32_t code;
  int32_t version;
  int32_t Key() const { return code; }
};

// PFIndex.dat: where the values of each indicator live. The file-to-table
// map its owner also builds walks the entries with ForEachIndexEntry.
struct PFIndexEntry {
  int32_t indicatorId;
  int32_t fileId;
  int32_t tableId;
  int32_t Key() const { return indicatorId; }
};

// TabUpdateIndex.dat: each table's key index file and table index version.
struct TabUpdateIndexEntry {
  int32_t tableId;
  int32_t indexFileId;
  int32_t version;
  int32_t Key() const { return tableId; }
};

// {tableId}\{tableId}.tat: the values each piece file's head must carry
// (e4, e0 and e1 against its offsets 0, 16 and 20).
struct TableIndexEntry {
  int32_t e0;
  int32_t e1;
  int32_t fileId;
  int32_t e3;
  int32_t e4;
  int32_t e5;
  int32_t e6;
  int32_t Key() const { return fileId; }
};

#pragma pack(pop)

static_assert(sizeof(UpdateIndexHead) == 12);
static_assert(sizeof(ExIndexEntry) == 8);
static_assert(sizeof(KindIndexEntry) == 16);
static_assert(offsetof(KindIndexEntry, structId) == 12);
static_assert(sizeof(KLineIndexEntry) == 12);
static_assert(sizeof(XmlIndexEntry) == 8);
static_assert(sizeof(MenuIndexEntry) == 8);
static_assert(sizeof(PFIndexEntry) == 12);
static_assert(sizeof(TabUpdateIndexEntry) == 12);
static_assert(sizeof(TableIndexEntry) == 28);
static_assert(offsetof(TableIndexEntry, fileId) == 8);
static_assert(offsetof(TableIndexEntry, e4) == 16);

// The head of a valid index of entries of that size; false for any other.
bool ReadUpdateIndexHead(const uint8_t* data, size_t length, size_t entrySize, UpdateIndexHead& head);

// Calls visit(entry) for every entry of a valid index, in file order, and
// gives its version; false, with nothing visited, for an invalid one.
template <class Entry, class Visit>
bool ForEachIndexEntry(const uint8_t* data, size_t length, int32_t& version, Visit visit) {
  UpdateIndexHead head;
  if (!ReadUpdateIndexHead(data, length, sizeof(Entry), head))
    return false;
  version = head.version;
  const uint8_t* at = data + sizeof head;
  for (int32_t i = 0; i < head.count; ++i, at += sizeof(Entry)) {
    Entry entry;
    std::memcpy(&entry, at, sizeof entry);
    visit(entry);
  }
  return true;
}

// One index in memory: its version and its entries ordered by key, so that
// taking an index costs a copy and, for one out of order, a sort; services
// that switch between indexes read one at every switch.
template <class Entry>
class UpdateIndex {
 public:
  // Reads the index in data into `index` when it is valid; an invalid one
  // leaves `index` as it was, so a caller can keep what it held.
  static bool Parse(const uint8_t* data, size_t length, UpdateIndex& index) {
    UpdateIndexHead head;
    if (!ReadUpdateIndexHead(data, length, sizeof(Entry), head))
      return false;
    UpdateIndex parsed;
    parsed.m_version = head.version;
    parsed.m_entries.resize(static_cast<size_t>(head.count));
    if (head.count > 0)
      std::memcpy(parsed.m_entries.data(), data + sizeof head, parsed.m_entries.size() * sizeof(Entry));
    const auto byKey = [](const Entry& a, const Entry& b) { return a.Key() < b.Key(); };
    // A stable order keeps the first of a repeated key in front, and only it stays.
    if (!std::is_sorted(parsed.m_entries.begin(), parsed.m_entries.end(), byKey))
      std::stable_sort(parsed.m_entries.begin(), parsed.m_entries.end(), byKey);
    parsed.m_entries.erase(std::unique(parsed.m_entries.begin(), parsed.m_entries.end(),
                                       [](const Entry& a, const Entry& b) { return a.Key() == b.Key(); }),
                           parsed.m_entries.end());
    index = std::move(parsed);
    return true;
  }

  // 0 when none is held.
  int32_t Version() const { return m_version; }
  // The entry of the key; null when the index does not list it.
  const Entry* Find(int32_t key) const {
    const auto found = std::lower_bound(m_entries.begin(), m_entries.end(), key,
                                        [](const Entry& entry, int32_t wanted) { return entry.Key() < wanted; });
    return found == m_entries.end() || found->Key() != key ? nullptr : &*found;
  }
  // Entries by key (a repeated key counted once).
  size_t Count() const { return m_entries.size(); }
  // In ascending order of key.
  const std::vector<Entry>& Entries() const { return m_entries; }
  // Empty, version 0.
  void Clear() { *this = UpdateIndex(); }

 private:
  int32_t m_version = 0;
  std::vector<Entry> m_entries;
};

// index\{securityId}.dat of the intraday history: no head, a sequence of
// int32 dates (yyyymmdd). Valid when not empty and a whole number of dates.
bool ParseIntradayIndex(const uint8_t* data, size_t length, std::vector<int32_t>& dates);

}  // namespace Qn::Drive::Engine
