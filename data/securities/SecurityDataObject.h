#pragma once
// The object a security holds for one data kind, behind one interface: a
// data file of the kind's record type or, for kind 17, a record buffer.
#include <cstdint>
#include <memory>

namespace Qn::Data {

// The integer queries of GetDataIntValue.
enum tag_DataFileReturn_type : int32_t {
  DataFileReturn_Count = 0,
  DataFileReturn_IndexById = 1,
  DataFileReturn_IndexByDate = 2,
  DataFileReturn_KeyByIndex = 3,
};

class SecurityDataObject {
 public:
  virtual ~SecurityDataObject() = default;
  // The data file (or buffer) itself.
  virtual void* Pointer() = 0;
  // Records come from memory only: the object never loads a file itself.
  virtual void SetPathOnly() = 0;
  // The history object's file index (1 the day snapshot, 3 the minute records).
  virtual void SetHistoryType(int32_t type) = 0;
  // No asynchronous download and no key map.
  virtual void SetPlainFile() = 0;
  virtual bool Load(bool download, int32_t id, int32_t fileKind) = 0;
  // A history object's file of one date (no head); false for other objects.
  virtual bool LoadDay(bool download, int32_t id, int32_t date) = 0;
  // Whether a history object was asked for the file of another date.
  virtual bool IsOfAnotherDay(int32_t date) = 0;
  virtual bool IsLoaded() = 0;
  // -1 when unanswerable; `countOnly` answers the count whatever `what` says.
  virtual int32_t Query(int32_t value, int32_t what, bool countOnly) = 0;
  // Replaces the records by `count` rows of the record's own size.
  virtual bool Parse(const unsigned char* data, int32_t count, bool withHead) = 0;
};

// A new object for the kind; null for a kind above 68 or one that is never made.
std::unique_ptr<SecurityDataObject> MakeSecurityDataObject(int32_t kind);

}  // namespace Qn::Data
