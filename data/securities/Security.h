#pragma once
// One security: who it is (id, code, name, bourse, issuer, underlying entity)
// and what it is (type id, trading status), read from the base-info file
// (global slot 1) and the code registry, and cached on first use. Unknown
// values are sentinels: INT_MIN for ids and integer facts, empty texts.
//
// The object has no lock of its own: the id caches are atomics that fill on
// first use, the name cache has its own small lock, and the clear flag keeps
// quote code away from the intraday objects while a quote thread resets them.
#include <array>
#include <atomic>
#include <climits>
#include <cstdint>
#include <memory>
#include <mutex>

#include "data/datafile/DataFileKinds.h"
#include "data/records/BaseInfoRecords.h"
#include "data/securities/SecurityDataObject.h"
#include "platform/base/CObject.h"
#include "platform/base/CString.h"

namespace Qn::Data {

struct BondCashFlowData;
struct BondGeneral;
struct BondNotChangeAmount;
struct ExdividendData;
struct FundBonusData;
struct FundGainData;
struct FundNetValueData;
struct IndexConstituentData;
struct IndexSampleBreakoutData;
struct IndexShareData;
struct QnShareData;
struct SecurityCookiesDate;
struct StockBonusData;
struct StockRightIssue;
struct VaZeroShareData;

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

  // ---- Data kinds (0 to 68): one object per kind, made on first use ----
  // Whether the kind's object exists afterwards. Making and storing it is one
  // step under the security's lock, so two threads never make two objects. A
  // failed immediate load leaves the slot empty for the next call to retry.
  bool CreateDataFilePointer(tag_DataFile_type kind, bool load);
  // The kind's data file (kind 17: its record buffer); null on failure.
  void* GetDataPointer(tag_DataFile_type kind, bool load);
  // -1 when the kind cannot be had or the query has no answer.
  int GetDataIntValue(tag_DataFile_type kind, int value, tag_DataFileReturn_type what);
  int GetDataCount(tag_DataFile_type kind);
  // The kind reloads on next access (kind 17 is emptied); false above 68 or without an object.
  bool Reset(tag_DataFile_type kind);
  // Every downloaded kind reloads on next access; the memory-filled kinds keep their records.
  bool ResetDataFile();
  bool ClearDataFilePointer();
  // Fills a memory kind from `count` rows of `length` bytes in all (after a
  // 20-byte head when `withHead`); a length that is not count rows is refused whole.
  bool ParseDataFromMem(tag_DataFile_type kind, unsigned char* data, int count, int length, bool withHead);
  // Fetches a memory kind's rows from the file server named by (section
  // "File", key) of the server list; true at once when the kind exists.
  bool GetDataFromUrl(tag_DataFile_type kind, CString key);
  // Fills a memory kind from a file server's reply: a 20-byte head whose
  // first int32 counts the rows, then the rows. False for a reply of 20 bytes
  // or less, a count below 1 or rows that do not fit.
  bool ParseRecordReply(tag_DataFile_type kind, const unsigned char* reply, int length);

  FundNetValueData* GetFundNetValueDataByIndex(int index);
  FundNetValueData* GetFundNetValueDataByDate(int date);
  int GetFundNetValueDataCount();
  FundGainData* GetFundGainDataByIndex(int index);
  // The record after the one at or before the date.
  FundGainData* GetFundGainDataByDate(int date);
  int GetFundGainDataIndexByDate(int date);
  int GetFundGainDataCount();
  BondCashFlowData* GetBondCashFlowDataByIndex(int index);
  int GetBondCashFlowDataCount();
  QnShareData* GetQnShareDataByIndex(int index);
  QnShareData* GetQnShareDataByDate(int date);
  int GetQnShareDataCount();
  VaZeroShareData* GetVaZeroShareDataByIndex(int index);
  VaZeroShareData* GetVaZeroShareDataByDate(int date);
  int GetVaZeroShareDataCount();
  // `exact`: only a record of that date; else the one at or before it.
  ExdividendData* GetExdividendDataByIndex(int index);
  ExdividendData* GetExdividendDataByDate(int date, bool exact);
  // `withHints` merges the hint file into the events first.
  int GetExdividendDataCount(bool withHints);
  bool IsExdividendDate(int date);
  IndexConstituentData* GetIndexConstituentDataByIndex(int index);
  IndexConstituentData* GetIndexConstituentDataBySample(int sampleId);
  int GetIndexConstituentDataCount();
  IndexSampleBreakoutData* GetIndexSampleBreakoutDataByIndex(int index);
  int GetIndexSampleBreakoutDataCount();
  StockBonusData* GetStockBonusDataByIndex(int index);
  StockBonusData* GetStockBonusDataByDate(int date, bool exact);
  int GetStockBonusDataCount();
  StockRightIssue* GetStockRightIssueByIndex(int index);
  StockRightIssue* GetStockRightIssueByDate(int date, bool exact);
  int GetStockRightIssueCount();
  FundBonusData* GetFundBonusDataByIndex(int index);
  FundBonusData* GetFundBonusDataByDate(int date, bool exact);
  int GetFundBonusDataCount();
  BondNotChangeAmount* GetBondNotChangeAmountByIndex(int index);
  BondNotChangeAmount* GetBondNotChangeAmountByDate(int date);
  int GetBondNotChangeAmountCount();
  SecurityCookiesDate* GetSecurityCookiesDateByIndex(int index);
  int GetSecurityCookiesDateCount();
  IndexShareData* GetIndexShareDataByIndex(int index);
  IndexShareData* GetIndexShareDataByDate(int date, bool exact);
  int GetIndexShareDataCount();
  BondGeneral* GetBondGeneralByIndex(int index);
  // Unlike the other kinds, true asks for the record at or before the date.
  BondGeneral* GetBondGeneralByDate(int date, bool nearest);
  int GetBondGeneralCount();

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

  // ---- Data kinds ----
  // The kind's object, made (and loaded with `load`) when missing; null on failure.
  SecurityDataObject* DataObject(tag_DataFile_type kind, bool load);
  // The kind's data file, its big file asked for while it is not loaded.
  template <int Kind>
  auto* PreparedFile();
  // Asks the table data manager to hand out the big file of the kind; false while there is none.
  bool ParseBigFile(tag_DataFile_type kind);
  // Merges the hint file into the ex-dividend events once it had hints.
  bool ParseExdividendDataHint();

  std::mutex m_dataFileLock;  // guards the slots
  std::array<std::unique_ptr<SecurityDataObject>, 69> m_pDataFile;
  std::atomic<bool> m_bExdividendHintParsed{false};
};

}  // namespace Qn::Data
