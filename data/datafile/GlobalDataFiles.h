#pragma once
// The process-wide data files, one per slot of the global data kinds (0 to
// 15): the valuation figures (0), the base information of every security (1),
// the basic facts of the stocks (2), fund issue information (3), bond,
// institution and warrant facts (4, 5, 6), the custom indices (7), the last
// trading dates of stopped securities (9), the latest trade date of every
// security (11), fund NAV raising (12), closed and open fund issues (13, 14)
// and the information items received while the program runs (15). The other
// slots stay empty.
//
// The start-up thread fills its slots before the objects are shared and the
// shutdown empties them; no lock. The slots it leaves empty are made on first
// use, one lookup at a time (GlobalRecordOnDemand).
#include <climits>
#include <cstdint>
#include <functional>
#include <new>
#include <type_traits>

#include "data/datafile/DataFileNormal.h"
#include "data/datafile/DataRecordBuffer.h"
#include "data/dictionary/InfoData.h"
#include "data/records/BaseInfoRecords.h"
#include "data/records/FundRecords.h"
#include "data/records/IssueInfoRecords.h"
#include "data/records/MarketRecords.h"
#include "data/records/StockNewInfo.h"
#include "data/status/DataStatus.h"
#include "driver/engine/FileHeads.h"

namespace Qn::Data {

// The object type of each filled slot.
template <int Kind>
struct GlobalDataFileOf;
template <>
struct GlobalDataFileOf<0> {
  using type = DataFileNormal<blk_QnExFile_FileHead, PePb>;
};
template <>
struct GlobalDataFileOf<1> {
  using type = DataFileNormal<blk_QnExFile_FileHead, ObjectMapInfo>;
};
template <>
struct GlobalDataFileOf<2> {
  using type = DataFileNormal<blk_QnExFile_FileHead, StockNewInfo>;
};
template <>
struct GlobalDataFileOf<3> {
  using type = DataFileNormal<blk_QnExFile_FileHead, FundNewInfo>;
};
template <>
struct GlobalDataFileOf<4> {
  using type = DataFileNormal<blk_QnExFile_FileHead, BondNewInfo>;
};
template <>
struct GlobalDataFileOf<5> {
  using type = DataFileNormal<blk_QnExFile_FileHead, InstitutionNewInfo>;
};
template <>
struct GlobalDataFileOf<6> {
  using type = DataFileNormal<blk_QnExFile_FileHead, WarrantBasicInfo>;
};
template <>
struct GlobalDataFileOf<7> {
  using type = DataFileNormal<blk_QnExFile_FileHead, IndexSearch>;
};
template <>
struct GlobalDataFileOf<9> {
  using type = DataFileNormal<blk_QnExFile_FileHead, StopedSecurityLastDate>;
};
template <>
struct GlobalDataFileOf<11> {
  using type = DataFileNormal<blk_QnExFile_FileHead, StopedSecurityLastDate>;
};
template <>
struct GlobalDataFileOf<12> {
  using type = DataFileNormal<blk_QnExFile_FileHead, FundNavRaise>;
};
template <>
struct GlobalDataFileOf<13> {
  using type = DataFileNormal<blk_QnExFile_FileHead, FundCloseIssueInfo>;
};
template <>
struct GlobalDataFileOf<14> {
  using type = DataFileNormal<blk_QnExFile_FileHead, FundOpenIssueInfo>;
};
template <>
struct GlobalDataFileOf<15> {
  using type = DataRecordBuffer<InfoData>;
};

// Calls `action` with std::integral_constant<int, Kind> for a kind whose slot
// has an object type; false, calling nothing, for any other kind.
template <class Action>
bool ForSlotKind(int32_t kind, Action&& action) {
  switch (kind) {
    case 0:
      action(std::integral_constant<int, 0>{});
      return true;
    case 1:
      action(std::integral_constant<int, 1>{});
      return true;
    case 2:
      action(std::integral_constant<int, 2>{});
      return true;
    case 3:
      action(std::integral_constant<int, 3>{});
      return true;
    case 4:
      action(std::integral_constant<int, 4>{});
      return true;
    case 5:
      action(std::integral_constant<int, 5>{});
      return true;
    case 6:
      action(std::integral_constant<int, 6>{});
      return true;
    case 7:
      action(std::integral_constant<int, 7>{});
      return true;
    case 9:
      action(std::integral_constant<int, 9>{});
      return true;
    case 11:
      action(std::integral_constant<int, 11>{});
      return true;
    case 12:
      action(std::integral_constant<int, 12>{});
      return true;
    case 13:
      action(std::integral_constant<int, 13>{});
      return true;
    case 14:
      action(std::integral_constant<int, 14>{});
      return true;
    case 15:
      action(std::integral_constant<int, 15>{});
      return true;
    default:
      return false;
  }
}

// The market whose switches decide which global files exist (Shanghai).
inline constexpr int32_t kGlobalDataMarket = 40030116;

// Creates the slot's object when the kind is switched on and the slot is
// empty; true when the slot holds an object afterwards. A kind without an
// object type, or one switched off, leaves the slot as it is and gives false.
bool CreateGlobalDataFile(tag_GlobalData_type kind);
// The slot's object; null for an empty slot or a kind outside 0 to 15.
void* GetGlobalDataFilePointer(tag_GlobalData_type kind);
// Deletes every slot's object.
void DeleteGlobalDataFiles();

template <int Kind>
typename GlobalDataFileOf<Kind>::type* GetGlobalDataFile() {
  return static_cast<typename GlobalDataFileOf<Kind>::type*>(GetGlobalDataFilePointer(tag_GlobalData_type{Kind}));
}

// Loads a slot's object from its source; does nothing while its kind is switched off.
using GlobalDataLoader = std::function<void(void* object, tag_GlobalData_type kind)>;

// A security's record in the global file of the kind: `key` is the record's
// key (INT_MIN: the security's own id; 0: the first record). While the file
// is not loaded and has tries left, `load` is asked first. False, leaving
// `record` untouched, for an empty slot or no key; otherwise `record`
// receives the record or null, and the result says which.
template <int Kind, class Record>
bool GetGlobalRecord(int32_t key, int32_t ownId, const GlobalDataLoader& load, Record*& record) {
  auto* file = GetGlobalDataFile<Kind>();
  if (!file)
    return false;
  if (key == INT_MIN)
    key = ownId;
  if (key == INT_MIN)
    return false;
  record = nullptr;
  if (!file->IsLoaded(file->Fid) && file->tryLimit > 0 && file->tries < file->tryLimit)
    load(file, tag_GlobalData_type{Kind});
  file->EnsureLoaded();
  if (!file->IsLoaded(file->Fid))
    return false;
  const int32_t index = key == 0 ? 0 : file->GetIndexByID(key);
  if (index < 0 || index >= file->count)
    return false;
  record = file->GetDataByIndex(index);
  return record != nullptr;
}

}  // namespace Qn::Data
