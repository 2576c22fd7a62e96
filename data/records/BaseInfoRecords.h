#pragma once
// The security vocabulary of the system data folder: one base-info record per
// security ("\007_BasicInfoNew.dat", with the 20-byte head) and one record
// per user-defined index ("\IndexSearch.dat", no head), both keyed by the id.
// Texts are CP936 and read within their fields: a field without a NUL ends at
// its last used byte and never runs into the next field.
#include <cstddef>
#include <cstdint>

#include "platform/base/CString.h"

namespace Qn::Data {

// "000001.SZ" as "000001"; a code without a "." before which anything
// stands is kept whole.
CString WithoutMarketSuffix(const CString& code);

#pragma pack(push, 1)

struct ObjectMapInfo {
  static constexpr size_t kKeyOffset = 0;
  static constexpr size_t kNameUsed = 99;
  static constexpr size_t kCodeUsed = 19;

  // The name as stored, CP936 converted, not trimmed.
  CString Name() const;
  // The code upper-cased and trimmed; without its suffix, the text before
  // its first "." where anything stands before it (WithoutMarketSuffix).
  CString Code(bool withSuffix = true) const;

  int32_t securityId;     // the key; ids below 1 are not securities
  int32_t security1Id;    // the underlying entity
  int32_t institutionId;  // the issuer or manager
  char name[100];
  int32_t subKindMark;    // 6 or 1006: an indicative-NAV quote
  uint8_t tradingStatus;  // 0 normal, 1 not yet listed, 2 long halt, 3 stopped
  int32_t typeId;
  int32_t marketId;
  char code[20];
  uint8_t reserved[256];  // not interpreted
};

struct IndexSearch {
  static constexpr size_t kKeyOffset = 0;
  static constexpr int32_t kFirstId = 4000000;  // id = kFirstId + the index number

  // The short name as stored, CP936 converted, not trimmed.
  CString Name() const;
  // The code of a custom index is formed from its id: "000012.INDEX" for 4000012.
  static CString CodeOf(int32_t id);

  int32_t indexId;
  char name[11];
};

#pragma pack(pop)

static_assert(sizeof(ObjectMapInfo) == 401);
static_assert(offsetof(ObjectMapInfo, security1Id) == 4 && offsetof(ObjectMapInfo, institutionId) == 8);
static_assert(offsetof(ObjectMapInfo, name) == 12 && offsetof(ObjectMapInfo, subKindMark) == 112);
static_assert(offsetof(ObjectMapInfo, tradingStatus) == 116 && offsetof(ObjectMapInfo, typeId) == 117);
static_assert(offsetof(ObjectMapInfo, marketId) == 121 && offsetof(ObjectMapInfo, code) == 125);
static_assert(sizeof(IndexSearch) == 15 && offsetof(IndexSearch, name) == 4);

}  // namespace Qn::Data
