#pragma once
// One security: who it is (id, code, name, bourse, issuer, underlying entity)
// and what it is (type id, trading status), read from the base-info file
// (global slot 1) and the code registry, and cached on first use. Unknown
// values are sentinels: INT_MIN for ids and integer facts, empty texts.
//
// The object has no lock of its own: the id caches are atomics that fill on
// first use, the name cache has its own small lock, and the clear flag keeps
// quote code away from the intraday objects while a quote thread resets them.
#include <atomic>
#include <climits>
#include <cstdint>
#include <mutex>

#include "data/records/BaseInfoRecords.h"
#include "platform/base/CObject.h"
#include "platform/base/CString.h"

namespace Qn::Data {

class Security : public CObject {
  DECLARE_DYNCREATE(Security)

 public:
  static constexpr int32_t kDefaultMaxFailures = 3;
  static constexpr int32_t kDefaultMaxSkips = 10;

  Security() = default;
  ~Security() override;
  Security(const Security&) = delete;
  Security& operator=(const Security&) = delete;

  // The bourse constants: 0 while the quote holder does not exist.
  static int32_t GetBourseId_ShangHai();
  static int32_t GetBourseId_ShenZhen();
  static int32_t GetBourseId_HongKong();
  static int32_t GetBourseId_QingHe();

  void SetId(long id) { m_lSecurityId = static_cast<int32_t>(id); }
  int32_t GetId() const { return m_lSecurityId; }
  void SetSecurityTypeId(long id) { m_lSecurityTypeId = static_cast<int32_t>(id); }
  void SetBourseId(long id) { m_lBourseId = static_cast<int32_t>(id); }
  void SetInstitutionId(long id) { m_lInstitutionId = static_cast<int32_t>(id); }
  void SetSecurity1Id(long id) { m_lSecurity1Id = static_cast<int32_t>(id); }
  void SetCSRC_IndustryId(long id) { m_lCSRCIndustryId = static_cast<int32_t>(id); }
  void SetOrvane_IndustryId(long id) { m_lOrvaneIndustryId = static_cast<int32_t>(id); }
  void SetInnerBourseId(long id) { m_lInnerBourseId = static_cast<int32_t>(id); }

  // The market whose quote thread serves the security; Shanghai for a custom index.
  int32_t GetInnerBourseId() const;
  // The base-info type id, 0xF0 for a custom index; negative while unknown
  // (looked up again on the next call).
  int32_t GetSecurityTypeId();
  // Cached once positive; the cache's value while the record is missing.
  int32_t GetBourseId();
  int32_t GetInstitutionId();
  int32_t GetSecurity1Id();
  // Any security's underlying entity, uncached; INT_MIN without a record.
  int32_t GetSecurity1Id(int securityId) const;
  // The base-info record of an id (INT_MIN: this security); null when absent.
  const ObjectMapInfo* GetObjectMapInfo(int securityId = INT_MIN) const;

  // 0 normal, 1 issued, 2 long halt, 3 stopped; 0 for a custom index; INT_MIN without a record.
  int32_t GetTradeStatus() const;
  bool IsNormal() const { return GetTradeStatus() == 0; }
  bool IsIssued() const { return GetTradeStatus() == 1; }
  bool IsHaltLong() const { return GetTradeStatus() == 2; }
  bool IsStop() const { return GetTradeStatus() == 3; }
  // The entry a fund's indicative NAV points to (object kind 6 or 1006).
  bool IsIOPV() const;

  // Empty until the base information of all securities is loaded.
  CString GetName();
  CString GetSecurity1Name() { return GetName(); }
  // With `withSuffix` false the text before a "." that is not the first character.
  CString GetCode(bool withSuffix) const;
  // The registry's id of a code (any case) or an exact name: -1 when
  // unknown, INT_MIN before the registry exists.
  static int GetId(CString code);
  static int GetIdByName(const CString& name);

  bool IsST() { return GetName().Find(u"ST") >= 0; }
  // True, with a log line, when the type id stays negative after the lookup.
  bool IsInvalidSecurity();
  // Ids 4000916 and 4000917 and indicative-NAV entries are never listed.
  bool ShouldHidden() const;

  bool IsIndexCustomByCode() const;
  bool IsFundByCode() const;
  bool IsBondByCode() const;
  bool IsIndexByCode() const;

  bool GetClearFlag() const { return m_bClearFlag; }
  void SetClearFlag(bool on) { m_bClearFlag = on; }
  bool IsBasicDataLoaded() const { return m_bBasicDataLoaded; }
  void SetBasicDataLoaded(bool on) { m_bBasicDataLoaded = on; }
  bool GetBondCashFlowModified() const { return m_bBondCashFlowModified; }
  void SetBondCashFlowModified(bool on) { m_bBondCashFlowModified = on; }

  // The intraday-detail back-off: after the maximum of failures the next
  // requests are skipped up to the maximum of skips, then both counts restart.
  void TradeDetailDownloadFailure() { ++m_nTradeDetailFailCount; }
  bool ShouldSkip();
  // A value of 0 or below restores the default.
  void SetMaxTradeDetailDownloadFailureCount(int n) { m_nMaxTradeDetailFailCount = n > 0 ? n : kDefaultMaxFailures; }
  void SetMaxTradeDetailSkipCount(int n) { m_nMaxTradeDetailSkipCount = n > 0 ? n : kDefaultMaxSkips; }

  int32_t GetDistrictId() const { return 0; }
  int32_t GetStopDate() const { return 0; }
  bool IsBackSoon() const { return false; }

 private:
  // Fills a cached id from the record while it is below 1.
  int32_t CachedFromRecord(std::atomic<int32_t>& cache, int32_t (*field)(const ObjectMapInfo&));

  std::atomic<int32_t> m_lSecurityId{0};
  std::atomic<int32_t> m_lCSRCIndustryId{INT_MIN};
  std::atomic<int32_t> m_lOrvaneIndustryId{INT_MIN};
  std::atomic<int32_t> m_lSecurityTypeId{INT_MIN};
  std::atomic<int32_t> m_lBourseId{INT_MIN};
  std::atomic<int32_t> m_lInstitutionId{INT_MIN};
  std::atomic<int32_t> m_lSecurity1Id{INT_MIN};
  std::atomic<int32_t> m_lInnerBourseId{INT_MIN};  // no market until a quote thread names one
  std::mutex m_nameLock;
  CString m_strName;
  std::atomic<bool> m_bClearFlag{false};
  std::atomic<bool> m_bBasicDataLoaded{false};
  int32_t m_nTradeDetailFailCount = 0;
  int32_t m_nMaxTradeDetailFailCount = kDefaultMaxFailures;
  int32_t m_nTradeDetailSkipCount = 0;
  int32_t m_nMaxTradeDetailSkipCount = kDefaultMaxSkips;
  std::atomic<bool> m_bBondCashFlowModified{false};
};

}  // namespace Qn::Data
