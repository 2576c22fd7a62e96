#pragma once
// The object kinds: every object the system knows by an int32 id belongs to
// a kind that owns a range of ids. The table reads them from the global index
// file ("\globalindex.dat" of the system data folder: no head, 316-byte
// records {int32 kind, char[300] CP936 name, int32 lowest id, int32 highest
// id, int32 value}; a trailing partial record is ignored) and answers the
// kind of an id, the name of a kind and the value of an id's kind.
//
// The queries load the file themselves while it is not loaded. One instance
// serves the process; the start-up thread creates, loads and deletes it
// before and after other threads ask, so it takes no lock.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/base/CString.h"

namespace Qn::Data {

// What an object id stands for, by the object kind of its id range.
enum ObjectKind : int32_t {
  kKindTradeEntity = 1,  // a tradable security
  kKindSecurity = 2,     // the issue behind one or more trade entities
  kKindInstitution = 3,
  kKindItem = 4,  // an indicator item
  kKindIndex = 5,
  kKindIndexBySecurityKind = 6,
  kKindIndexByIndustry = 7,
  kKindIndexByArea = 8,
  kKindIndexByExchange = 9,
  kKindIndexRepKind = 10,
  kKindIndexByInstitution = 11,
  kKindIndexByBlock = 12,
  kKindIndexOther = 13,
  kKindBlock = 14,
  kKindIndustry = 15,
  kKindOther = 16,
  kKindIndexOfIndices = 17,
};

// Raised on the event bus, with no values, each time the table is read.
inline constexpr uint32_t DATA_GLOBALINDEX_LOADED = 5;

class ObjectKindTable {
 public:
  static constexpr size_t kRecordSize = 316;
  static constexpr size_t kNameSize = 300;

  // The file the table reads.
  void SetPath(const CString& file) { path = file; }
  bool IsLoaded() const { return loaded; }

  // Reads the file into the table (run Clear first: entries are added).
  // False, changing nothing, when the file cannot be opened or read.
  bool Load();
  // Drops every entry; the loaded flag stays.
  void Clear();

  // The lowest-numbered kind whose range holds the id, kind 5 passed over
  // when `skipKind5`; 0 when none. Loads (twice at most) while not loaded.
  int32_t GetKind(int32_t id, bool skipKind5);
  // The number of kinds listed. Loads (twice at most) while not loaded.
  int32_t GetKindCount();
  // The kind's name; empty when it is not listed.
  CString GetKindName(int32_t kind);
  // The value of the kind of the id (kind 5 passed over); 0 when none.
  int32_t GetKindValue(int32_t id);

  // The process-wide table, which the start-up code creates and deletes;
  // null in between.
  static ObjectKindTable* GetInstance();
  static ObjectKindTable* CreateInstance();
  static void DeleteInstance();

 private:
  struct Entry {
    CString name;
    int32_t lowest = 0;
    int32_t highest = 0;
    int32_t value = 0;
  };
  void LoadUnlessLoaded();

  bool loaded = false;
  CString path;
  std::unordered_map<int32_t, Entry> kinds;
  std::unordered_map<std::u16string, int32_t> names;
};

// The process-wide table's answers; empty and 0 while there is no table.
CString GetKindName(int32_t kind);
int32_t GetKindValue(int32_t id);

// The id's kind in the process's table; 0 while there is none.
inline int32_t ObjectKindOf(int32_t id, bool skipKind5 = false) {
  ObjectKindTable* table = ObjectKindTable::GetInstance();
  return table ? table->GetKind(id, skipKind5) : 0;
}

}  // namespace Qn::Data
