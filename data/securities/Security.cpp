/*
 * Answers who and what a security is from its id alone. Type, bourse, institution and underlying
 * entity go through GetObjectMapInfo and are kept in atomics, while name and code come from the
 * code registry once the base information is loaded. Custom indices are recognised by their id, so
 * their type, trade status and inner bourse need no record. SetId does not empty the caches, so
 * the id must be set before the first lookup.
 */
#include "data/securities/Security.h"

#include "data/dictionary/SecurityCodeMap.h"
#include "data/securities/DataLayerObjects.h"
#include "data/securities/GlobalRecordOnDemand.h"
#include "data/securities/SecurityIds.h"
#include "data/status/DataStatus.h"
#include "driver/io/CLog.h"

namespace Qn::Data {

IMPLEMENT_DYNCREATE(Security, CObject)

namespace {

int32_t BourseConstant(int32_t id) {
  if (!gpTableDataManager)
    return INT_MIN;
  return gpSecurityDataMem ? id : 0;
}

// GetCode dereferences the registry on the strength of this test, so the pointer check has to stay
// in it.
bool BasicInfoReady() {
  return gpSecurityCodeMap && DataStatus::GetInstance()->GetObjectBasicInfoLoaded();
}

}  // namespace

Security::~Security() { m_bClearFlag = true; }

int32_t Security::GetBourseId_ShangHai() { return BourseConstant(kBourseShangHai); }
int32_t Security::GetBourseId_ShenZhen() { return BourseConstant(kBourseShenZhen); }
int32_t Security::GetBourseId_HongKong() { return BourseConstant(kBourseHongKong); }
int32_t Security::GetBourseId_QingHe() { return BourseConstant(kBourseQingHe); }

// Without the manager the constants are INT_MIN, the same as a bourse id not yet known, so the
// first test keeps unknown securities from matching every exchange.
bool Security::BourseIs(int32_t bourse) { return gpTableDataManager && GetBourseId() == bourse; }

bool Security::IsQinghe() const { return gpTableDataManager && GetInnerBourseId() == GetBourseId_QingHe(); }

int32_t Security::GetInnerBourseId() const {
  return IsIndexCustomByCode() ? GetBourseId_ShangHai() : m_lInnerBourseId.load();
}

const ObjectMapInfo* Security::GetObjectMapInfo(int securityId) const {
  return GlobalRecord<1>(securityId, m_lSecurityId);
}

int32_t Security::GetSecurityTypeId() {
  const int32_t cached = m_lSecurityTypeId;
  // A type id of 0 counts as known here, whereas CachedFromRecord looks a 0 up again.
  if (cached >= 0 || m_lSecurityId == INT_MIN)
    return cached;
  if (IsIndexCustomByCode())
    return m_lSecurityTypeId = kCustomIndexTypeId;
  if (const ObjectMapInfo* record = GetObjectMapInfo())
    return m_lSecurityTypeId = record->typeId;
  return cached;
}

// A field of 0 or below is stored and returned, but the next call reads the record again.
int32_t Security::CachedFromRecord(std::atomic<int32_t>& cache, int32_t (*field)(const ObjectMapInfo&)) {
  const int32_t cached = cache;
  if (cached > 0)
    return cached;
  if (const ObjectMapInfo* record = GetObjectMapInfo())
    return cache = field(*record);
  return cached;
}

// The record is packed: its fields are read by name, never through member pointers.
int32_t Security::GetBourseId() {
  return CachedFromRecord(m_lBourseId, [](const ObjectMapInfo& r) -> int32_t { return r.marketId; });
}
int32_t Security::GetInstitutionId() {
  return CachedFromRecord(m_lInstitutionId, [](const ObjectMapInfo& r) -> int32_t { return r.institutionId; });
}
int32_t Security::GetSecurity1Id() {
  return CachedFromRecord(m_lSecurity1Id, [](const ObjectMapInfo& r) -> int32_t { return r.security1Id; });
}

// Leaves m_lSecurity1Id alone, since the id asked for may be another security's.
int32_t Security::GetSecurity1Id(int securityId) const {
  const ObjectMapInfo* record = GetObjectMapInfo(securityId);
  return record ? record->security1Id : INT_MIN;
}

int32_t Security::GetTradeStatus() const {
  if (IsIndexCustomByCode())
    return 0;
  const ObjectMapInfo* record = GetObjectMapInfo();
  return record ? record->tradingStatus : INT_MIN;
}

bool Security::IsIOPV() const {
  const ObjectMapInfo* record = GetObjectMapInfo();
  return record && (record->subKindMark == 6 || record->subKindMark == 1006);
}

CString Security::GetName() {
  if (!DataStatus::GetInstance()->GetObjectBasicInfoLoaded())
    return {};
  // The returned copy is made before the lock is released. An empty name is not kept as an answer:
  // the next call asks the registry again.
  const std::lock_guard<std::mutex> hold(m_nameLock);
  if (m_strName.IsEmpty() && gpSecurityCodeMap)
    m_strName = gpSecurityCodeMap->GetName(m_lSecurityId);
  return m_strName;
}

CString Security::GetCode(bool withSuffix) const {
  if (!BasicInfoReady())
    return {};
  return gpSecurityCodeMap->GetCode(m_lSecurityId, withSuffix);
}

int Security::GetId(CString code) { return gpSecurityCodeMap ? gpSecurityCodeMap->GetIdByCode(code) : INT_MIN; }

int Security::GetIdByName(const CString& name) {
  return gpSecurityCodeMap ? gpSecurityCodeMap->GetSecurityIdByName(name) : INT_MIN;
}

// The verdict is not final: a negative type is looked up again on the next call, and each failing
// call logs.
bool Security::IsInvalidSecurity() {
  const int32_t type = GetSecurityTypeId();
  if (type >= 0)
    return false;
  const int32_t id = m_lSecurityId;
  Drive::IO::CLog::Write(u"sec|| 判断券种时发现 [%s-%s-%d: m_lSecurityTypeId=%d] 为无效券种.", GetName(), GetCode(true), id,
                         type);
  return true;
}

bool Security::ShouldHidden() const {
  const int32_t id = m_lSecurityId;
  // The custom block's leaf names a custom index; only those ask the collections
  // INI, which would otherwise be read for every security of a list.
  return id == 4000916 || id == 4000917 || IsIOPV() ||
         (IsIndexCustomByCode() && id == GetLeafCollectionId(u"custom_block_index"));
}

bool Security::IsIndexCustomByCode() const { return IsCustomIndexId(m_lSecurityId); }
bool Security::IsFundByCode() const { return InRange(m_lSecurityId, kFirstFundId, kLastFundId); }
bool Security::IsBondByCode() const { return InRange(m_lSecurityId, kFirstBondId, kLastBondId); }
bool Security::IsIndexByCode() const { return InRange(m_lSecurityId, kFirstIndexId, kLastIndexId); }

// Each call during a back-off uses up one skip, so ask once per request. With the defaults 3 and
// 10, the third failure makes the next ten calls return true, and the eleventh returns false.
bool Security::ShouldSkip() {
  if (m_nTradeDetailFailCount < m_nMaxTradeDetailFailCount)
    return false;
  if (++m_nTradeDetailSkipCount >= m_nMaxTradeDetailSkipCount) {
    // Both counts restart together: a failure count left standing would prolong the skipping, and
    // a skip count left at 10 would end the next back-off after one call.
    m_nTradeDetailFailCount = 0;
    m_nTradeDetailSkipCount = 0;
  }
  return true;
}

}  // namespace Qn::Data
