#pragma once
// One security: who it is (id, code, name, bourse, issuer, underlying entity)
// and what it is (type id, trading status), read from the base-info file
// (global slot 1) and the code registry, and cached on first use. Unknown
// values are sentinels: INT_MIN for ids and integer facts, empty texts.
//
// The object has no lock of its own: the id caches are atomics that fill on
// first use, the name cache has its own small lock, and the clear flag keeps
// quote code away from the intraday objects while a quote thread resets them.
//
// Records, bars and details handed out as pointers stay valid for the thread
// that asked until it lets go of its holds (platform/base/ThreadHolds.h): a
// reset, reload or drop puts a new object in place and the old one goes when
// its last reader has let go.
#include <array>
#include <atomic>
#include <climits>
#include <cstdint>
#include <memory>
#include <mutex>
#include <set>
#include <vector>

#include "data/datafile/DataFileKinds.h"
#include "data/dictionary/Collection.h"
#include "data/records/BaseInfoRecords.h"
#include "data/records/HaltData.h"
#include "data/records/HisTradeRecords.h"
#include "data/securities/HisTrade.h"
#include "data/securities/HisTradeDetail.h"
#include "data/securities/SecurityDataObject.h"
#include "data/securities/SecurityTradeDate.h"
#include "data/securities/SecurityTypeTests.h"
#include "data/status/DataStatus.h"
#include "platform/base/COleDateTime.h"
#include "platform/base/CObject.h"
#include "platform/base/CString.h"

namespace Qn::Core {
class Table_Indicator;
}

namespace Qn::Data {

struct BondCashFlowData;
struct BondGeneral;
struct BondNewInfo;
struct BondNotChangeAmount;
struct ExdividendData;
struct FundBonusData;
struct FundCloseIssueInfo;
struct FundGainData;
struct FundNetValueData;
struct FundNewInfo;
struct FundOpenIssueInfo;
struct IndexConstituentData;
struct IndexSampleBreakoutData;
struct IndexShareData;
struct IndicatorData;
struct InfoData;
struct InstitutionNewInfo;
struct PePb;
struct QnShareData;
struct SecurityCookies;
struct SecurityCookiesDate;
struct StockNewInfo;
struct StockBonusData;
struct StockRightIssue;
struct VaZeroShareData;
struct WarrantBasicInfo;

class Security : public CObject {
  DECLARE_DYNCREATE(Security)

 public:
  static constexpr int32_t kDefaultMaxFailures = 3;
  static constexpr int32_t kDefaultMaxSkips = 10;

  Security() = default;
  ~Security() override;
  Security(const Security&) = delete;
  Security& operator=(const Security&) = delete;

  // The bourse constants: INT_MIN while the table data manager does not
  // exist, 0 while the quote holder does not exist.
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
  // Ids 4000916 and 4000917, the custom index of the leaf "custom_block_index"
  // and indicative-NAV entries are never listed.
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
  // The kind's object is dropped, so the next access makes and loads it anew
  // (kind 17 starts empty); false above 68 or without an object.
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

  // ---- Type predicates: bit tests on the type id, the collections' blocks ----
  // A custom index is an index without asking its type.
  bool TypeIs(SecurityTypeTest test);
  bool IsCN_Market() { return TypeIs(SecurityTypeTest::kCN_Market); }
  bool IsInternational_Market() { return TypeIs(SecurityTypeTest::kInternational_Market); }
  bool IsROE_Market() { return TypeIs(SecurityTypeTest::kROE_Market); }
  bool IsAbove_Market() { return TypeIs(SecurityTypeTest::kAbove_Market); }
  bool IsStock() { return TypeIs(SecurityTypeTest::kStock); }
  bool IsStockA() { return TypeIs(SecurityTypeTest::kStockA); }
  bool IsStockB() { return TypeIs(SecurityTypeTest::kStockB); }
  bool IsNewYork_CN_Stock() { return TypeIs(SecurityTypeTest::kNewYork_CN_Stock); }
  bool IsNASDAQ_CN_Stock() { return TypeIs(SecurityTypeTest::kNASDAQ_CN_Stock); }
  bool IsSingapore_CN_Stock() { return TypeIs(SecurityTypeTest::kSingapore_CN_Stock); }
  bool IsFund() { return TypeIs(SecurityTypeTest::kFund); }
  bool IsFundTradeInMarket() { return TypeIs(SecurityTypeTest::kFundTradeInMarket); }
  bool IsFund_Close() { return TypeIs(SecurityTypeTest::kFund_Close); }
  bool IsFund_Close_Normal() { return TypeIs(SecurityTypeTest::kFund_Close_Normal); }
  bool IsFund_Close_Creative() { return TypeIs(SecurityTypeTest::kFund_Close_Creative); }
  bool IsFund_Open() { return TypeIs(SecurityTypeTest::kFund_Open); }
  bool IsFund_Open_Normal() { return TypeIs(SecurityTypeTest::kFund_Open_Normal); }
  bool IsFund_LOF() { return TypeIs(SecurityTypeTest::kFund_LOF); }
  bool IsFund_ETF() { return TypeIs(SecurityTypeTest::kFund_ETF); }
  bool IsFund_QDII() { return TypeIs(SecurityTypeTest::kFund_QDII); }
  bool IsFund_Stock() { return TypeIs(SecurityTypeTest::kFund_Stock); }
  bool IsFund_Intermix() { return TypeIs(SecurityTypeTest::kFund_Intermix); }
  bool IsFund_Bond() { return TypeIs(SecurityTypeTest::kFund_Bond); }
  bool IsFund_Currency() { return TypeIs(SecurityTypeTest::kFund_Currency); }
  bool IsFund_Other() { return TypeIs(SecurityTypeTest::kFund_Other); }
  bool IsFundStyle_Unknown() { return TypeIs(SecurityTypeTest::kFundStyle_Unknown); }
  bool IsFundStyle_StockActive() { return TypeIs(SecurityTypeTest::kFundStyle_StockActive); }
  bool IsFundStyle_GrowUp() { return TypeIs(SecurityTypeTest::kFundStyle_StockActive); }
  bool IsFundStyle_StockSteady() { return TypeIs(SecurityTypeTest::kFundStyle_StockSteady); }
  bool IsFundStyle_Banlance() { return TypeIs(SecurityTypeTest::kFundStyle_StockSteady); }
  bool IsFundStyle_Worth() { return TypeIs(SecurityTypeTest::kFundStyle_Worth); }
  bool IsFundStyle_StockIndex() { return TypeIs(SecurityTypeTest::kFundStyle_Worth); }
  bool IsFundStyle_StockIndexEnhance() { return TypeIs(SecurityTypeTest::kFundStyle_StockIndexEnhance); }
  bool IsFundStyle_Index() { return TypeIs(SecurityTypeTest::kFundStyle_StockIndexEnhance); }
  bool IsFundStyle_Industry() { return TypeIs(SecurityTypeTest::kFundStyle_Industry); }
  bool IsFundStyle_StockArea() { return TypeIs(SecurityTypeTest::kFundStyle_StockArea); }
  bool IsFundStyle_StockOther() { return TypeIs(SecurityTypeTest::kFundStyle_StockOther); }
  bool IsFundStyle_FlexibleCombination() { return TypeIs(SecurityTypeTest::kFundStyle_FlexibleCombination); }
  bool IsFundStyle_FundCombination() { return TypeIs(SecurityTypeTest::kFundStyle_FundCombination); }
  bool IsFundStyle_Config() { return TypeIs(SecurityTypeTest::kFundStyle_FundCombination); }
  bool IsFundStyle_IntermixOther() { return TypeIs(SecurityTypeTest::kFundStyle_IntermixOther); }
  bool IsFundStyle_CareCombination() { return TypeIs(SecurityTypeTest::kFundStyle_IntermixOther); }
  bool IsFund_Breakeven() { return TypeIs(SecurityTypeTest::kFund_Breakeven); }
  bool IsFundStyle_PreserCombination() { return TypeIs(SecurityTypeTest::kFund_Breakeven); }
  bool IsFundStyle_IntermixArea() { return TypeIs(SecurityTypeTest::kFund_Breakeven); }
  bool IsFundStyle_SpecialCombination() { return TypeIs(SecurityTypeTest::kFundStyle_SpecialCombination); }
  bool IsFundStyle_PureBond() { return TypeIs(SecurityTypeTest::kFundStyle_PureBond); }
  bool IsFundStyle_LeanBond() { return TypeIs(SecurityTypeTest::kFundStyle_LeanBond); }
  bool IsFund_2() { return TypeIs(SecurityTypeTest::kFund_2); }
  bool IsFund_3() { return TypeIs(SecurityTypeTest::kFund_3); }
  bool IsBond() { return TypeIs(SecurityTypeTest::kBond); }
  bool IsBank_Market() { return TypeIs(SecurityTypeTest::kBank_Market); }
  bool IsImmovable_Market() { return TypeIs(SecurityTypeTest::kImmovable_Market); }
  bool IsBond_National() { return TypeIs(SecurityTypeTest::kBond_National); }
  bool IsBond_Company() { return TypeIs(SecurityTypeTest::kBond_Company); }
  bool IsBond_Finace() { return TypeIs(SecurityTypeTest::kBond_Finace); }
  bool IsBond_CenterBankBill() { return TypeIs(SecurityTypeTest::kBond_CenterBankBill); }
  bool IsBond_Change() { return TypeIs(SecurityTypeTest::kBond_Change); }
  bool IsBond_AssetSupport() { return TypeIs(SecurityTypeTest::kBond_AssetSupport); }
  bool IsBond_Other() { return TypeIs(SecurityTypeTest::kBond_Other); }
  bool IsBond_Corporation() { return TypeIs(SecurityTypeTest::kBond_Corporation); }
  bool IsBond_LocalGoverment() { return TypeIs(SecurityTypeTest::kBond_LocalGoverment); }
  bool IsBond_CenterCompany() { return TypeIs(SecurityTypeTest::kBond_CenterCompany); }
  bool IsBond_LocalityCompany() { return TypeIs(SecurityTypeTest::kBond_LocalityCompany); }
  bool IsBond_CompanyShort() { return TypeIs(SecurityTypeTest::kBond_CompanyShort); }
  bool IsBond_CommercialBill() { return TypeIs(SecurityTypeTest::kBond_CommercialBill); }
  bool IsBond_InternationalInstitution() { return TypeIs(SecurityTypeTest::kBond_InternationalInstitution); }
  bool IsBond_SecurityCompany() { return TypeIs(SecurityTypeTest::kBond_SecurityCompany); }
  bool IsBond_SecurityCompanyShort() { return TypeIs(SecurityTypeTest::kBond_SecurityCompanyShort); }
  bool IsBond_PolicyBank() { return TypeIs(SecurityTypeTest::kBond_PolicyBank); }
  bool IsBond_CommercialBank() { return TypeIs(SecurityTypeTest::kBond_CommercialBank); }
  bool IsBond_SpecialFinace() { return TypeIs(SecurityTypeTest::kBond_SpecialFinace); }
  bool IsBond_NonBankFinaceInstitution() { return TypeIs(SecurityTypeTest::kBond_NonBankFinaceInstitution); }
  bool IsBond_FixedInterest() { return TypeIs(SecurityTypeTest::kBond_FixedInterest); }
  bool IsBond_FloatInterest() { return TypeIs(SecurityTypeTest::kBond_FloatInterest); }
  bool IsBond_Rebate() { return TypeIs(SecurityTypeTest::kBond_Rebate); }
  bool IsRepurchase() { return TypeIs(SecurityTypeTest::kRepurchase); }
  bool IsROE_RMB() { return TypeIs(SecurityTypeTest::kROE_RMB); }
  bool IsROE_International() { return TypeIs(SecurityTypeTest::kROE_International); }
  bool IsDerivative() { return TypeIs(SecurityTypeTest::kDerivative); }
  bool IsFutures() { return TypeIs(SecurityTypeTest::kFutures); }
  bool IsFutureStock() { return TypeIs(SecurityTypeTest::kFutureStock); }
  bool IsFuturesCommodity() { return TypeIs(SecurityTypeTest::kFuturesCommodity); }
  bool IsCFFEX() { return TypeIs(SecurityTypeTest::kCFFEX); }
  bool IsShanghaiFutures() { return TypeIs(SecurityTypeTest::kShanghaiFutures); }
  bool IsZhengzhouCommodity() { return TypeIs(SecurityTypeTest::kZhengzhouCommodity); }
  bool IsDalianFutures() { return TypeIs(SecurityTypeTest::kDalianFutures); }
  bool IsShanghaiGold() { return TypeIs(SecurityTypeTest::kShanghaiGold); }
  bool IsLME() { return TypeIs(SecurityTypeTest::kLME); }
  bool IsCRBindex() { return TypeIs(SecurityTypeTest::kCRBindex); }
  bool IsInternationalOil() { return TypeIs(SecurityTypeTest::kInternationalOil); }
  bool IsIPindex() { return TypeIs(SecurityTypeTest::kIPindex); }
  bool IsIronOre() { return TypeIs(SecurityTypeTest::kIronOre); }
  bool IsCoal() { return TypeIs(SecurityTypeTest::kCoal); }
  bool IsTransport() { return TypeIs(SecurityTypeTest::kTransport); }
  bool IsWarrant() { return TypeIs(SecurityTypeTest::kWarrant); }
  bool IsWarrant_Buy() { return TypeIs(SecurityTypeTest::kWarrant_Buy); }
  bool IsWarrant_Put() { return TypeIs(SecurityTypeTest::kWarrant_Put); }
  bool IsIndex() { return TypeIs(SecurityTypeTest::kIndex); }
  bool IsIndex_Stock() { return TypeIs(SecurityTypeTest::kIndex_Stock); }
  bool IsIndex_Fund() { return TypeIs(SecurityTypeTest::kIndex_Fund); }
  bool IsIndex_Bond() { return TypeIs(SecurityTypeTest::kIndex_Bond); }
  bool IsIndex_Warrant() { return TypeIs(SecurityTypeTest::kIndex_Warrant); }
  bool IsIndex_Mix() { return TypeIs(SecurityTypeTest::kIndex_Mix); }
  bool IsIndex_Global() { return TypeIs(SecurityTypeTest::kIndex_Global); }
  bool IsIndex_BDI() { return TypeIs(SecurityTypeTest::kIndex_BDI); }
  bool IsIndex_inMarket() { return TypeIs(SecurityTypeTest::kIndex_inMarket); }
  bool IsIndex_QN() { return TypeIs(SecurityTypeTest::kIndex_QN); }
  bool IsIndex_Partner() { return TypeIs(SecurityTypeTest::kIndex_Partner); }
  bool IsIndex_Std() { return TypeIs(SecurityTypeTest::kIndex_Std); }
  bool IsIndex_Style() { return TypeIs(SecurityTypeTest::kIndex_Style); }
  bool IsIndex_Charactor() { return TypeIs(SecurityTypeTest::kIndex_Charactor); }
  bool IsIndex_Performance() { return TypeIs(SecurityTypeTest::kIndex_Performance); }
  bool IsIndex_Industry() { return TypeIs(SecurityTypeTest::kIndex_Industry); }
  bool IsIndex_District() { return TypeIs(SecurityTypeTest::kIndex_District); }
  bool IsIndex_Other() { return TypeIs(SecurityTypeTest::kIndex_Other); }
  bool IsIndexHaveSample() { return TypeIs(SecurityTypeTest::kIndexHaveSample); }
  bool IsIndexHaveWeight() { return TypeIs(SecurityTypeTest::kIndexHaveWeight); }
  bool IsIndexSampleChange() { return TypeIs(SecurityTypeTest::kIndexSampleChange); }
  // Bit (n modulo 32) of the type id.
  bool IsSecurityType(int n);
  // Whether the security is a sample of the leaf collection of the key; false without a collection manager.
  bool IsLeafCollectionSample(const CString& key) const;
  bool InFundCloseBlock() const { return IsLeafCollectionSample(u"close_fund"); }
  bool InFundOpenBlock() const { return IsLeafCollectionSample(u"open_fund"); }
  bool InFundETFBlock() const { return IsLeafCollectionSample(u"etf_fund"); }
  bool InFundLOFBlock() const { return IsLeafCollectionSample(u"lof_fund"); }
  bool InAllFundBlock() const { return IsLeafCollectionSample(u"all_fund"); }
  bool InQdiiFundBlock() const { return IsLeafCollectionSample(u"qdii_fund"); }
  bool InHuFundBlock() const { return IsLeafCollectionSample(u"h_fund"); }
  bool InShenFundBlock() const { return IsLeafCollectionSample(u"s_fund"); }
  bool InStopFundBlock() const { return IsLeafCollectionSample(u"stop_fund"); }
  bool InHuShenIndexBlock() const { return IsLeafCollectionSample(u"hu_shen_index"); }
  bool InHuIndexBlock() const { return IsLeafCollectionSample(u"hu_index"); }
  bool InShenIndexBlock() const { return IsLeafCollectionSample(u"shen_index"); }
  bool InQnBaseIndexBlock() const { return IsLeafCollectionSample(u"qn_base_index"); }
  bool InQnStyleIndexBlock() const { return IsLeafCollectionSample(u"qn_style_index"); }
  bool InQnFutureIndexBlock() const { return IsLeafCollectionSample(u"qn_future_index"); }
  bool InQnShowIndexBlock() const { return IsLeafCollectionSample(u"qn_show_index"); }
  bool InCsrcIndustryIndexBlock() const { return IsLeafCollectionSample(u"csrc_industry_index"); }
  bool InQnIndustryIndexBlock() const { return IsLeafCollectionSample(u"qn_industry_index"); }
  bool InDistrictIndexBlock() const { return IsLeafCollectionSample(u"district_index"); }
  bool InPublicIndexBlock() const { return IsLeafCollectionSample(u"public_index"); }
  bool InPrivateIndexBlock() const { return IsLeafCollectionSample(u"private_index"); }
  bool InAstockBlock() const { return IsLeafCollectionSample(u"a_stock"); }
  bool InHuAstockBlock() const { return IsLeafCollectionSample(u"ha_stock"); }
  bool InShenAstockBlock() const { return IsLeafCollectionSample(u"sa_stock"); }
  bool InSmallStockBlock() const { return IsLeafCollectionSample(u"small_stock"); }
  bool InBstockBlock() const { return IsLeafCollectionSample(u"b_stock"); }
  bool InHuBstockBlock() const { return IsLeafCollectionSample(u"hb_stock"); }
  bool InShenBstockBlock() const { return IsLeafCollectionSample(u"sb_stock"); }
  bool InStopStockBlock() const { return IsLeafCollectionSample(u"stop_stock"); }
  bool InAllBondBlock() const { return IsLeafCollectionSample(u"all_bond"); }
  bool InHuBondBlock() const { return IsLeafCollectionSample(u"h_bond"); }
  bool InShenBondBlock() const { return IsLeafCollectionSample(u"s_bond"); }
  bool InQbondBlock() const { return IsLeafCollectionSample(u"q_bond"); }
  bool InJbondBlock() const { return IsLeafCollectionSample(u"j_bond"); }
  bool InZbondBlock() const { return IsLeafCollectionSample(u"z_bond"); }
  bool InStopBondBlock() const { return IsLeafCollectionSample(u"stop_bond"); }
  bool InAllWarBlock() const { return IsLeafCollectionSample(u"all_war"); }
  bool InBuyWarBlock() const { return IsLeafCollectionSample(u"buy_war"); }
  bool InSaleWarBlock() const { return IsLeafCollectionSample(u"sale_war"); }
  bool InSTblock() const { return IsLeafCollectionSample(u"st_block"); }
  bool InStarSTblock() const { return IsLeafCollectionSample(u"star_st_block"); }
  bool InLongHaltBlock() const { return IsLeafCollectionSample(u"long_halt_block"); }
  bool InTodayHaltBlock() const { return IsLeafCollectionSample(u"today_halt_block"); }
  bool InNoListedBlock() const { return IsLeafCollectionSample(u"nolisted_block"); }
  bool InTempBlock() const { return IsLeafCollectionSample(u"temp_block"); }
  // The index-provider blocks: any of their keys, remembered per security;
  // false without a base-information record.
  bool InXfIndexBlock();
  bool InZxIndexBlock();
  bool InZzIndexBlock();
  // Quotes of the xf index family carry no volume.
  bool HaveVolume() { return !InXfIndexBlock(); }
  // The kind (0), the fund category (1) or the fund style (2) as the lists show it; empty when none applies.
  CString GetTypeName(int level);
  // The name of the collection whose id is the type id; empty without one.
  CString GetSecurityTypeName();

  // ---- Classification: institution, fund style, collections, sales agencies ----
  // Code table 29 at the institution id.
  CString GetInstitutionName();
  // For a fund, bits 17-24 of the type id (category low, style high); INT_MIN otherwise.
  int GetFundStyleId();
  // For a fund, code table 61 at its style id; empty otherwise. The argument has no effect.
  CString GetFundStyleIName(int);
  // Code table 31 at the custodian bank of the fund's basic information; empty without a record.
  CString GetFundTrusteeShipBank() const;
  // For a fund, its indicative-NAV entry (code table 33); INT_MIN otherwise or without one.
  int GetIOPV_Id();
  // Whether the collection of the id holds the security among its own items.
  bool Contains(int collectionId) const;
  bool LoadSample(int collectionId) const;
  // The classification tree under "rci<n>" of the collections INI.
  bool LoadRciSample(int n) const;
  bool LoadIndexSample() const { return LoadRciSample(0); }
  bool LoadStockSample() const { return LoadRciSample(1); }
  bool LoadFundSample() const { return LoadRciSample(2); }
  bool LoadBondSample() const { return LoadRciSample(3); }
  bool LoadWarSample() const { return LoadRciSample(4); }
  bool LoadProBlockSample() const { return LoadRciSample(5); }
  bool LoadDistrictSample() const { return LoadRciSample(6); }
  bool LoadSWIndexSample() const { return LoadRciSample(7); }
  bool LoadPublicSample() const { return LoadRciSample(8); }
  bool LoadCSRCSample() const { return LoadRciSample(9); }
  bool LoadQNSample() const { return LoadRciSample(10); }
  // The leaf collection of a key of the collections INI; -1 when absent, INT_MIN without a manager.
  int GetLeafCollectionId(const CString& key) const;
  // The agencies that sell the security; built by one thread while it fills its lists.
  void AddSalesAgencyId(int id);
  // Adds them to what `ids` holds.
  void GetSalesAgency(std::set<int>& ids) const;

  // ---- Bourse predicates: false while the table data manager does not exist ----
  // The bourse id (taken from the base-info record while below 1) is that exchange's.
  bool IsShanghai() { return BourseIs(GetBourseId_ShangHai()); }
  bool IsShenzhen() { return BourseIs(GetBourseId_ShenZhen()); }
  bool IsHongkong() { return BourseIs(GetBourseId_HongKong()); }
  bool IsHK_Market() { return BourseIs(GetBourseId_HongKong()); }
  // The market serving the security is the system's own.
  bool IsQinghe() const;

  // ---- History, calendar and clocks ----
  // Ordinary open-end and QDII funds (not custom indices) take their NAV
  // records as bars and one calendar entry per record; every other security
  // its K-line file and the calendar of its bars. The queries load both
  // first and answer -1, 0 or null when an object is missing. A bar handed
  // out stays with the thread that asked until it lets go, also when the
  // history is reloaded or dropped. A calendar is filled before anyone reads it.
  bool LoadHisTrade(bool download);
  // False for an ordinary open-end or QDII fund when asked from the history:
  // their calendar is the one FundNAV2HisData fills. False, keeping no
  // calendar, while the history has no bar yet.
  //
  // The calendar file (fromHistory false) that cannot be had is asked for
  // again only after kCalendarRetryMs of the program's clock, or after
  // ClearTradeDate: a series asks once per date, and each ask may wait for a
  // download and logs its failure.
  static constexpr uint64_t kCalendarRetryMs = 60'000;
  bool LoadTradeDate(bool fromHistory);
  bool FundNAV2HisData();
  bool HaveHisTrade();
  bool HaveDetailData() { return HaveHisTrade(); }
  // False for an index that code table 43 marks, and for a custom index whose
  // "ExtIndex\<n>.ini" in the user folder's `folder` names a type without bars.
  bool IsKLine(CString folder);
  int GetTradeDataCount();
  // Period 0: bar `index`; else `index` is a period index. Null outside the bars.
  HisTradeData* GetTradeDataByIndex(long index, int period, bool start);
  HisTradeData* GetTradeDataByNatureDate(long date, tag_Data_Invalid_index policy, int period, bool start);
  // The bar of the date or the nearest earlier one, searched among the bars
  // (no calendar is built): the first bar for a date before them, the last
  // after them; null without bars.
  HisTradeData* GetTradeDataByDate(int date);
  // The date of that bar (period 0) or period bound, -1 outside them.
  int GetTradeDateByIndex(long index, int period, bool start);
  // Date 0 gives 0; a period above 5 gives -1.
  int GetTradeDateIndex(int date, int offset, int period, bool start);
  int GetTradeDateCount(int period);
  int GetTradeDateOffset(int date, int offset, int period, bool start);
  // The calendar's cycle dates; false without a calendar (it is not loaded here).
  bool GetDate(int from, int to, int cycle, std::vector<int>& out, int step);
  bool IsTradeDate(int date);
  // Whether the market's quote thread says it trades today.
  bool IsTodayTradeDate();
  // The global latest-date file's date of the security; INT_MIN when absent.
  int GetTradeDateLatest();
  // INT_MIN but for a stopped security that the stopped-date file names.
  int GetStopedLastDate();
  // The next query makes the object again. A dropped history or calendar
  // goes when its last reader has let go.
  void ClearTradeDate();
  void ClearHisTrade();
  // The same as ClearTradeDate: a calendar is only ever held filled.
  void ClearTradeDateData();
  // The next access loads the K-line file, kind 0 or kind 1 again.
  bool ClearHisTradeData();
  bool ClearHisTradeLatestDataOfaDay() { return Reset(tag_DataFile_type{0}); }
  bool ClearHisTradeDataCustom() { return Reset(tag_DataFile_type{1}); }
  // The minute records of a past date and their count; null when unavailable.
  HisTradeDataCustomStruct* GetHisTradeDataCustom(long date, long& count, bool);
  HisTradeLatestDataOfaDayStruct* GetHisTradeLatestDataOfaDay(long date);
  // The product of the event factors from `from` (its own event left out) to
  // `to`; 1 for a date below 1 or no event.
  double GetExdividendScale(int from, int to, bool ahead);
  // The close at `from` (ahead) or `to` times that scale; 0 without the bar.
  float GetAheadFQ(int from, int to, bool ahead);
  // The market's clocks: its quote thread's while one serves it, else local time.
  COleDateTime GetServerCurDateTime();
  int GetServerCurDate();
  int GetServerCurTime();
  COleDateTime GetCurDataDateTime();
  int GetCurDataDate();
  int GetCurDataTime();
  // The security's rows of the ex-dividend table; false without rows or table data manager.
  bool GetExdividend(Core::Table_Indicator& table);
  // The one-day quote file of the date: its record count (0 without a table
  // data manager), this security's record (id 0 takes the first), the record at an index.
  int GetOneDaySecurityCount(int date);
  DAY_HQ_ITEM* GetOneDayTradeData(int date);
  DAY_HQ_ITEM* GetOneDayTradeData(int date, int index);
  // Halted on the current data date (both ends of the halt included).
  bool IsHalt();
  HaltData* GetHaltData();


  // ---- Basic information, shares and trading conventions ----
  // The security's record in the global file of its kind; null when absent.
  FundNewInfo* GetFundNewInfo();
  BondNewInfo* GetBondNewInfo();
  InstitutionNewInfo* GetInstitutionNewInfo();
  WarrantBasicInfo* GetWarrantBasicInfo();
  FundCloseIssueInfo* GetFundCloseIssueInfo();
  FundOpenIssueInfo* GetFundOpenIssueInfo();
  PePb* GetPePbDataLatest();
  // INT_MIN and -DBL_MAX where the class has no such fact or the record is missing.
  int GetFundEstablishDate();
  // The latest unit NAV of the fund's basic facts.
  double GetFundNAV();
  // The unit NAV at or before the date (the first NAV for an earlier date).
  double GetFundNAV(int date);
  // The first cash-flow period in force on the date; null when none.
  BondCashFlowData* GetBondCashFlowDataByDate(int date);
  // Units of a trade: 100 stocks, funds and warrants, 10 repurchases and bonds, else 1.
  int BoardLot();
  // Whether quotes count Shanghai repurchases, bonds and warrants in units already.
  bool IsBoardLot();
  // A volume in units (`inLots`) or in pieces; one of 0 or less unchanged.
  double GetBoardLotVolume(double volume, bool inLots);
  int GetPricePrecision();
  // Whether the bond is quoted without accrued interest on the date (0: the data date).
  bool IsBondNetPrice(int date);
  // Facts of the cached indicator tables; dates INT_MIN and figures -DBL_MAX without a value.
  int32_t GetIssueDate();
  int32_t GetListedDate();
  // A stock's first issue and listing dates (any security's listing date)
  // are those of its entity's first issue event.
  int32_t GetFirstDateIssueDate();
  int32_t GetFirstDateListedDate();
  double GetFirstDateIssuePrice();
  double GetFirstDateOpen();
  double GetFirstDateClose();
  double GetFirstDateHigh();
  double GetFirstDateLow();
  double GetFirstDateChange();
  double GetFirstDateChangepercent();
  double GetFirstDateVolume();
  double GetFirstDateAmount();
  double GetFirstDateTurnover();
  // 1 an A share, 2 a B share; 255 unknown.
  uint8_t GetABShare();
  // Mainland stocks marked as A or B shares.
  bool IsStockAi() { return IsStock() && IsCN_Market() && GetABShare() == 1; }
  bool IsStockBi() { return IsStock() && IsCN_Market() && GetABShare() == 2; }


  // ---- Indicator values, facts from the tables and information items ----
  // A value from the table data manager's cached tables: the table of all
  // securities or the security's class table. Once the tables are complete a
  // column no table has is fetched for all securities and added to the class
  // table. Without a value (a fetch that fails included): empty text,
  // -DBL_MAX, -FLT_MAX, INT_MIN, 255, -32768.
  CString GetIndicateStringValue(int id);
  double GetIndicateDoubleValue(int id);
  float GetIndicateFloatValue(int id);
  int32_t GetIndicateIntValue(int id);
  uint8_t GetIndicateByteValue(int id);
  int16_t GetIndicateShortValue(int id);
  // The cached table with a column for the indicator; `*table` also gets the
  // class table that lacks it (false then).
  bool IsValidIndicator(int id, Core::Table_Indicator** table);
  // One indicator value, read as the getters read it: from the cached table
  // with the indicator, else, once the tables are complete, from a table
  // fetched for the security. A cell without a value gives the no-value
  // (-DBL_MAX, empty text). False, `value` untouched, when the security has
  // no id or no table holds the security's value.
  bool GetIndicatorValue(int id, double& value);
  bool GetIndicatorValue(int id, CString& value);
  // -1 for an unknown name, INT_MIN without a table data manager.
  int GetIndicatorId(CString name);
  // The dictionary's record (0: the first); null when absent or not loaded.
  IndicatorData* GetIndicator(int id);
  // The indicator's table for this security and its parameter count.
  bool GetIndicatorBySecurity(Core::Table_Indicator& table, int& paramCount, int id, bool all);
  bool GetIndicatorValueAbsoluteTable(int id, Core::Table_Indicator& table);
  bool GetIndicatorValueAbsoluteTable(CString name, Core::Table_Indicator& table);
  int32_t GetSecurity1IdFromTable();
  CString GetSecurityNameFromTable();
  int32_t GetSecurityTypeIdFromTable();
  int32_t GetInstitutionIdFromTable();
  // Shanghai for ordinary open-end funds, warrants and mainland indices.
  int32_t GetBourseIdFromTable();

  // The items of the security's file (kind 16) followed by those added while
  // the program runs (kind 17).
  int GetSecurityCookiesCount();
  bool GetSecurityCookiesByIndex(int index, SecurityCookies& item);
  int GetCurSecurityCookies();
  bool GetCurSecurityCookiesByIndex(int index, SecurityCookies& item);
  // False for no items or n below 1.
  bool AddSecurityCookies(SecurityCookies* items, int n);
  void ResetSecurityCookies();
  // A date of the item-date file, or today's server date once an item was added.
  bool IsSecurityCookiesDate(int date);
  // The page of an item on the information server (date -1: undated); empty
  // without the server's address.
  CString GetSecurityInfoById(int infoId, int date);
  CString GetSecurityCookiesFileByIndex(int index);
  CString GetSecurityCookiesFileByInfoId(int infoId) { return GetSecurityInfoById(infoId, -1); }

  // ---- Price-limit state, stored from the global price-limit records ----
  void SetStoredHighStatus(int32_t state) { m_nHighStatus = state; }
  int32_t GetStoredHighStatus() const { return m_nHighStatus; }

  // ---- Classification: industries, collections that hold it, information items ----
  // The regulator's (CSRC) and the maker's (Orvane) industry of a stock, from
  // its basic facts (global slot 2): cached once positive; INT_MIN, looked up
  // again next time, for anything else.
  int32_t GetCSRC_IndustryId();
  int32_t GetOrvane_IndustryId();
  // The same, read from the record on every call.
  int32_t GetCsrcIndustryIdFromTable();
  int32_t GetQnIndustryIdFromTable();
  // The industry's name; with `brief` 0 "parent-name" when it has a parent.
  CString GetCSRCIndustryName(int brief);
  CString GetOrvaneIndustryName(int brief);
  // The industry's code texts: level 0 "first-second", 1 the first, any other the second.
  CString GetIndustryCode(int level, bool orvane);
  CString GetCSRCIndustryCode(int level) { return GetIndustryCode(level, false); }
  CString GetOrvaneIndustryCode(int level) { return GetIndustryCode(level, true); }
  // The block of the maker's industry (code table 41); INT_MIN without one.
  int32_t GetOrvane_IndustryBlockId();
  // Whether the user may not see the stock's industry.
  bool IsLimited();
  // Appends, in id order, the collections that hold the security among their
  // own items, when the security's object kind is `objectKind`.
  void GetCollectionIdSet(std::vector<int>& ids, int objectKind) const;
  // Whether the item targets the security and `kind` is below 1 or the item's target kind.
  bool CheckInfoData(const InfoData* item, int kind);
  // Appends the indexes of the items CheckInfoData accepts, in buffer order;
  // false only without the item buffer (global slot 15).
  bool GetInfoDataIndex(std::vector<int>& indexes, int kind);
  // The item at an index of the buffer; null out of range or without one.
  static InfoData* GetInfoData(int index);

  // ---- The global slots' files ----
  // Loads a global slot's object from its source (data/datafile/
  // GlobalDataSources.h): a System folder file by path, an ex-file through
  // the data engine. Does nothing for a null object, a kind without a
  // source, or one switched off for Shanghai. The record lookups take it as
  // their loader.
  static void LoadGlobalData(void* object, tag_GlobalData_type kind);

  // ---- A stock's basic facts (global slot 2) and the issue of any class ----
  StockNewInfo* GetStockNewInfo();
  // Stock, fund, bond; INT_MIN for other classes or without the record.
  int32_t GetIPOIssueDate();
  // Stock, fund, bond, warrant; -DBL_MAX otherwise.
  double GetIPOIssuePrice();
  // A closed-end fund's listing date, an open-end fund's establishment date;
  // INT_MIN for funds of neither kind.
  int32_t GetIPOListedDate();
  double GetIssuePrice();
  // Whether the market's server date is the listing date.
  bool IsTodayListed();
  // Shares by class: a bond's amount over its unit (both above 0), an
  // index's last share record; -DBL_MAX where the class has none.
  double GetTotalShare();
  double GetTradableShare();
  double GetTotalInstitutionShare();
  double GetNationShare();
  // A stock's latest company figures; -DBL_MAX (dates INT_MIN, texts empty) for other classes.
  double GetNetValue();
  double GetIncome();
  double GetMainIncome();
  double GetMainProfit();
  double GetTZSY();
  double GetReturned();
  double GetInterests();
  int32_t GetFiscalReportDate();
  int32_t GetFiscalDataTerminalDate() { return GetFiscalReportDate(); }
  CString GetRegisterProvance();
  CString GetMainSaler();

  // ---- Intraday history of past days ----
  // The intraday detail of a past date (a custom index reads its own file);
  // null when it cannot be loaded. Another date or ClearHisTradeDetail puts
  // a new detail in place; the one handed out stays for its readers.
  TradeDetail* GetHisTradeDetailData(long date, bool download, bool);
  void ClearHisTradeDetail();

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
  // The kind's object, made (and loaded with `load`) when missing, and held
  // for the calling thread; null on failure.
  SecurityDataObject* DataObject(tag_DataFile_type kind, bool load);
  // The same object, shared with the caller.
  std::shared_ptr<SecurityDataObject> SharedDataObject(tag_DataFile_type kind, bool load);
  // The kind's data file, its big file asked for while it is not loaded.
  template <int Kind>
  auto* PreparedFile();
  // Asks the table data manager to hand out the big file of the kind; false while there is none.
  bool ParseBigFile(tag_DataFile_type kind);
  // Merges the hint file into the ex-dividend events once it had hints.
  bool ParseExdividendDataHint();
  // Puts a new object of a memory-filled kind, filled by `fill`, in the
  // place of `current` (null: of whatever is there); false when `fill` fails
  // or `current` is no longer in place. The records handed out stay with
  // their readers, as a fill in place would free or rewrite them under them.
  template <class Fill>
  bool ReplaceDataObject(tag_DataFile_type kind, const SecurityDataObject* current, Fill fill);

  std::mutex m_dataFileLock;  // guards the slots
  std::array<std::shared_ptr<SecurityDataObject>, 69> m_pDataFile;
  std::atomic<bool> m_bExdividendHintParsed{false};

  // ---- Type predicates ----
  enum ProviderBlock { kXfBlock, kZxBlock, kZzBlock, kProviderBlocks };
  bool InProviderBlock(ProviderBlock block);
  // Per provider block: -1 not yet asked, else the answer.
  std::array<std::atomic<int8_t>, kProviderBlocks> m_providerBlocks{-1, -1, -1};

  // ---- Classification ----
  std::unique_ptr<Collection> m_pSalesAgency;  // set form, made on the first add

  // ---- Bourse predicates ----
  bool BourseIs(int32_t bourse);

  // ---- History, calendar and clocks ----
  // The history, made when missing, and held for the calling thread.
  HisTrade* History();
  // The calendar, shared with the query that asked; an empty one while none is held.
  std::shared_ptr<const SecurityTradeDate> Calendar();
  // Fills a new calendar with `fill` while none is held and publishes it
  // whole; false when `fill` fails.
  template <class Fill>
  bool EnsureCalendar(Fill fill);
  bool IsNavHistory();
  // The past-day kind (0 or 1) loaded with the file of the date; null when unavailable.
  SecurityDataObject* PastDayFile(tag_DataFile_type kind, long date);


  template <class T>
  T IndicateValue(int id);
  // Reads the cell into `value` when there is one; false when no table has
  // the indicator or the security's row.
  template <class T>
  bool FillingRead(int id, T& value);
  template <class T>
  bool ReadIndicatorValue(int id, T& value);
  // Issue records are keyed by (event number, key of the indicator's key
  // kind), two parameters that FillingRead cannot read: the class table's
  // column is filled once with each row's first event (the lowest number),
  // and FillingRead then reads it as any column. Nothing is done for an
  // indicator of another layout or a column that is there already.
  void FillFirstEventColumn(int id);
  // The indicator's value at the security's first event.
  int32_t FirstEventDate(int id);

  std::mutex m_historyLock;  // guards making, publishing and dropping the history objects
  std::shared_ptr<HisTrade> m_pHisTrade;
  std::shared_ptr<const SecurityTradeDate> m_pTradeDate;  // null or filled
  uint64_t m_calendarRetryAt = 0;  // clock milliseconds before which the calendar file is not asked for again
  // ---- Price-limit state ----
  std::atomic<int32_t> m_nHighStatus{0};
  // ---- Intraday history of past days, guarded by m_historyLock ----
  std::unique_ptr<HisTradeDetail> m_pHisTradeDetail;  // its details are held by their readers
};

}  // namespace Qn::Data
