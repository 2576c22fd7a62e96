#pragma once
// The process-wide data files, one per slot of the global data kinds (0 to
// 15): the base information of every security (1), fund issue information (3),
// the custom indices (7), the last dates of stopped securities (11), fund NAV
// raising (12), closed and open fund issues (13, 14) and the information items
// received while the program runs (15). The other slots stay empty.
//
// The start-up thread fills the slots before the objects are shared and the
// shutdown empties them; no lock.
#include <new>

#include "data/datafile/DataFileNormal.h"
#include "data/datafile/DataRecordBuffer.h"
#include "data/dictionary/InfoData.h"
#include "data/records/BaseInfoRecords.h"
#include "data/records/FundRecords.h"
#include "data/records/MarketRecords.h"
#include "data/status/DataStatus.h"
#include "driver/engine/FileHeads.h"

namespace Qn::Data {

// The object type of each filled slot.
template <int Kind>
struct GlobalDataFileOf;
template <>
struct GlobalDataFileOf<1> {
  using type = DataFileNormal<blk_QnExFile_FileHead, ObjectMapInfo>;
};
template <>
struct GlobalDataFileOf<3> {
  using type = DataFileNormal<blk_QnExFile_FileHead, FundNewInfo>;
};
template <>
struct GlobalDataFileOf<7> {
  using type = DataFileNormal<blk_QnExFile_FileHead, IndexSearch>;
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

}  // namespace Qn::Data
