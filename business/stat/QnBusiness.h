#pragma once
// The statistics base: every statistics object of the library derives from
// it, and other libraries make plain ones (usually as locals) to reach the
// data layer through one object. It owns a function-data manager and a
// logical-business accessor, remembers the security and the indicator record
// it looked up last, caches the index securities 4000208 and 4000001 and, on
// demand, their merged trade-day calendar, and holds two indicator tables as
// work space for the derived statistics.
//
// Everything runs on the caller's thread; long operations show the core
// progress window there. Result tables belong to the caller and are filled
// by the callee. A double cell without a value holds -DBL_MAX, an int cell
// INT_MIN. Unknown ids give null, false or an empty result; nothing throws.
//
// The virtual operations are the hooks of the sector-analysis and daily trade
// tables that derived classes override. The pricing, period, money-flow, hot
// focus and risk statistics are members as well; each group has its own
// source file (QnBusiness<Group>.cpp).
#include <cmath>
#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "driver/tables/Table_Display.h"
#include "driver/tables/Table_Indicator.h"
#include "platform/base/CObject.h"
#include "platform/base/CString.h"

namespace Qn::Data {
class FunctionDataManager;
class LogicalBusiness;
class Security;
class SecurityQuotation;
struct HisTradeData;
struct IndicatorData;
}  // namespace Qn::Data

namespace Qn::Business {

class MixTradeDay;

class QnBusiness : public CObject {
  DECLARE_DYNCREATE(QnBusiness)

 public:
  static constexpr int32_t kFirstIndexId = 4000208;
  static constexpr int32_t kSecondIndexId = 4000001;
  // The auto-hide period of the long statistics' progress windows, milliseconds.
  static constexpr unsigned kStatTimer = 1000;
  // The share counts of the block analysis columns.
  static constexpr int32_t kTradableSharesIndicator = 30000050;
  static constexpr int32_t kTotalSharesIndicator = 30000049;

  // Creates the data-layer accessors and looks up 4000208, then 4000001, so
  // the current security is the security 4000001 (null when unknown).
  QnBusiness();
  // Clear, then the tables.
  ~QnBusiness() override;
  QnBusiness(const QnBusiness&) = delete;
  QnBusiness& operator=(const QnBusiness&) = delete;

  // Drops the accessors and the calendar. Afterwards only Clear and the
  // destructor are valid.
  void Clear();

  // ---- Lookups: each stores its result as the current record or security ----
  Data::SecurityQuotation* GetSecurityNow(long id);
  Data::IndicatorData* GetIndicatorDataNow(long id);
  bool RemoveSecurityNow(int id);
  Data::Security* GetCurrentSecurity() const { return m_pSecurity; }
  Data::IndicatorData* GetCurrentIndicator() const { return m_pIndicatorData; }
  Data::FunctionDataManager* GetFunctionDataManager() const { return m_pFunctionDataManager.get(); }
  Data::LogicalBusiness* GetLogicalBusiness() const { return m_pLogicalBusiness.get(); }
  Core::Table_Indicator& GetTableA() { return m_tableA; }
  Core::Table_Indicator& GetTableB() { return m_tableB; }

  // ---- Preparing table A (QnBusinessPrepare.cpp) ----
  // Adds the sample's id column with one row per security, the entity and
  // institution columns and a single-value column holding `value`; `col`
  // advances past them.
  bool AddSampleBeforeStat(int& col, int value, int unused, std::set<int>& securities);
  // Adds the indicator's column over table A's columns 0 and `paramCol`;
  // false for an unknown indicator or parameters of other types.
  bool AddIndicatorBeforeStat(int indicatorId, int paramCol, int unused);

  // ---- Collections ----
  // Whether the current security belongs to the sample collection.
  bool IsValidSecurity();
  bool IsValidSecurity1();
  bool GetCollectionItems(int id, std::set<int>& out);
  bool GetCollectionItems(CString key, std::set<int>& out);
  bool GetLeafItems(CString key, std::vector<int>& out);
  // False when the collection does not exist.
  bool GetItemsBySecurity(int collectionId, std::vector<int>& out);
  // Without `withChildren` the list becomes the collection's items; with it
  // the distinct items of the items that are collections are appended in
  // ascending order.
  bool GetItemsByInstitution(int collectionId, std::vector<int>& out, bool withChildren);
  bool GetSecurityBySaleAgency(int agencyId, std::vector<int>& out);

  // ---- Index samples: the counts are reset first; false for a non-index or one without samples ----
  bool GetIndexSamplesStatus(Data::SecurityQuotation* index, int& up, int& down, int& flat);
  bool GetIndexSamplesStatus(int indexId, int& up, int& down, int& flat);
  bool GetIndexSamplesStatus(Data::SecurityQuotation* index, int& up, int& down, int& flat, int& limitUp,
                             int& limitDown, int& haltedLong);

  // ---- History and calendars ----
  bool GetSecurityHisTrade(int id);
  bool GetSecurityHisTrade(Data::Security* security);
  bool GetSecurityTradeDate(int id);
  bool GetSecurityTradeDate(Data::Security* security);
  // Creates and loads the merged calendar of the two indices once; false
  // while either index is missing. The calendar stays attached when its load
  // fails, so later calls answer true.
  bool GetHuShenTradeDate();
  MixTradeDay* GetMixTradeDay() const { return m_pMixTradeDay.get(); }
  // The local path of the menu's XML data file, brought up to date by the
  // data engine; empty when there is none.
  CString DownloadXmlFile(int fileId, int menuId);

  // ---- Small computations ----
  // The return from `from` to `to`: 0 when they are equal or `from` is 0;
  // simple (to - from) / from, or ln to - ln from (0 when `to` is 0).
  static double CalcRatio(double from, double to, bool logarithmic);
  // x in units of 10^-(decimals + 1), rounded half away from zero to a
  // multiple of 10; `scale` gets 10^(decimals + 1).
  static int GetDataByScale(float x, int decimals, int& scale);
  // The two-digit fiscal year of the latest annual report due by the
  // Shanghai server date (the year before until March).
  int GetPeYear();

  // ---- Output ----
  // The table's text on the clipboard.
  void TableOutput(Core::Table_Indicator& table);
  // Title ("name(unit)" or the name), precision and output ratio of a column
  // from the indicator dictionary; nothing for a null table or unknown id.
  void SetDisplayTableColInfo(Core::Table_Display* table, int column, int indicatorId, bool withTitle);

  // ---- Sector analysis and daily trade tables (the hooks derived classes override) ----
  virtual bool GetBlockAnalysis(Core::Table_Display& table, std::vector<int> ids, int& fixedColumns, int bourseId,
                                bool showProgress);
  virtual bool GetBlockAnalysisCol(Core::Table_Display& table, int& fixedColumns);
  virtual bool SetBlockAnalysisBasicCol(Core::Table_Display& table, Data::SecurityQuotation* security, int& col,
                                        int row, int date);
  virtual bool SetBlockAnalysisHslCol(Core::Table_Display& table, Data::SecurityQuotation* security, int& col,
                                      int row);
  virtual bool SetBlockAnalysisCol(Core::Table_Display& table, Data::SecurityQuotation* security, int& col,
                                   int row);
  virtual bool GetTradeData(Core::Table_Display& table, int securityId, bool showProgress);
  virtual bool SetTableCol(Core::Table_Display& table);
  virtual bool SetTableData(Core::Table_Display& table, Data::SecurityQuotation* security, int& col, int row,
                            int unused);
  // Writes one row per id: the id into `idColumn` and its number from 1 into
  // `numberColumn`, after deleting every row. False without columns or ids.
  bool SetBlockSamples(Core::Table_Display& table, std::vector<int> ids, int idColumn, int numberColumn);

  // ---- Sector pricing features (QnBusinessPricing.cpp) ----
  bool GetBlockPricedFuture(std::set<int>& securities, Core::Table& table, long bourseId, int earningsKind);
  bool GetBlockPricedFuture(std::set<int>& securities, Core::Table& table, int earningsKind);
  bool SetBlockPricedFutureCell(Core::Table& table, CString group, CString item, double value, int precision,
                                CString detailMark, int n0, int n1, int n2, int n3, int n4, int n5, int n6, int n7,
                                int n8, int n9, int n10, int n11, int n12, double d0, double d1, double d2, double d3,
                                double d4, double d5);
  double GetLR(Data::SecurityQuotation* security, int kind, int* unused);
  bool GetBlockSamplesPricedFutureDetail(int figure, std::set<int>& securities, Core::Table_Indicator& table,
                                         int earningsKind);

  // ---- Period performance and money flow (QnBusinessPeriods.cpp) ----
  bool BlockCycleRate(std::set<int>& securities, int unused, Core::Table_Indicator& table, bool withPrice);
  bool BlockCycleRateAdv(std::set<int>& securities, int startDate, int endDate, bool firstDay, int adjustment,
                         Core::Table_Indicator& table, int bondInterest, int bourseId, bool shortForm);
  bool BlockCycleRateAdv(std::vector<int>& securities, int startDate, int endDate, bool firstDay, int adjustment,
                         Core::Table_Indicator& table, int bondInterest, int bourseId, bool shortForm);
  bool GetAmountFlow(std::vector<int>& ids, int startDate, int endDate, Core::Table_Display& table, bool withTotal,
                     bool withChange, int bourseId);
  bool GetAmountFlow(int, int, Core::Table_Display& table, bool, int);

  // ---- Hot focus and risk indicators (QnBusinessRisk.cpp) ----
  bool BlockHotFocus(Core::Table& table, std::vector<int> ids);
  bool BlockRiskIndicator(int unused1, std::set<int>& securities, int unused2, Core::Table_Indicator& table,
                          bool withPrice);
  bool RiskIndicatorAdv(Core::Table_Indicator& table, std::set<int>& securities, int endDate, long benchmarkId,
                        bool calendar, int startDate, int count, int periodType, bool logarithmic, bool priceMode,
                        int deviationMode, int startIndex, bool exdividend, int riskFreeType, double riskFreeRate,
                        bool riskFreeAtDate);
  bool SynTradeData(Data::Security* reference, Data::Security* security, Data::HisTradeData* out, int endDate, int n,
                    int periodType, bool calendar);

 protected:
  // The accrued interest of a bond at a date; none in this class.
  virtual double GetBondInterest(Data::SecurityQuotation* security, int date);
  // RiskIndicatorAdv (daily calendar) under the columns of the menu item's
  // indicator list: per security its name, its code and, from column 2 on,
  // the figures. The block forms of the fund and stock objects; false only
  // for an empty set.
  bool RiskIndicatorAdvOfMenuItem(int menuItemId, Core::Table_Indicator& table, std::set<int>& securities, int endDate,
                                  long benchmarkId, int startDate, int count, int periodType, bool logarithmic,
                                  bool priceMode, int deviationMode, int startIndex, bool exdividend, int riskFreeType,
                                  double riskFreeRate, bool riskFreeAtDate);

  // Members in the order the derived statistics know them.
  Data::IndicatorData* m_pIndicatorData = nullptr;  // the last indicator record looked up, not owned
  Core::Table_Indicator m_tableA;                   // the working table of the statistics
  Data::Security* m_pSecurity = nullptr;            // the last security looked up, not owned
  Data::Security* m_pFirstIndex = nullptr;          // 4000208
  Data::Security* m_pSecondIndex = nullptr;         // 4000001
  std::unique_ptr<MixTradeDay> m_pMixTradeDay;
  int32_t m_nSampleCollectionId = 0;  // the collection IsValidSecurity tests against
  Core::Table_Indicator m_tableB;     // reserved for derived classes
  std::unique_ptr<Data::FunctionDataManager> m_pFunctionDataManager;
  std::unique_ptr<Data::LogicalBusiness> m_pLogicalBusiness;
};

// Inline: the risk analysis takes it for every bar of every security.
inline double QnBusiness::CalcRatio(double from, double to, bool logarithmic) {
  if (to == from || from == 0)
    return 0;
  if (!logarithmic)
    return (to - from) / from;
  return to == 0 ? 0 : std::log(to) - std::log(from);
}

}  // namespace Qn::Business
