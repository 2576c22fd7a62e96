#pragma once
// The stock statistics object: the stock statistics are operations of this
// one class on the statistics base. This header holds its frame (the four
// lazily loaded forecast and rating files and the record pointers their
// statistics walk), the loaders that fill table A with every share-capital
// or top-ten-holder record, the small helpers the statistics share (ids to
// entities or companies, report-date snapping, double columns to int,
// keyed column fills), the sector risk indicators and the valuation ratios.
//
// Like the base, everything runs on the caller's thread and reports by its
// result; one object serves one call at a time, since table A and the
// current security are shared between its calls. Table A keeps what the
// last loader or statistic left in it.
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "business/stat/QnBusiness.h"
#include "data/datafile/DataFileNormal.h"
#include "data/records/ForecastRecords.h"
#include "driver/engine/FileHeads.h"
#include "driver/tables/DataEngine.h"

namespace Qn::Business {

struct TopTenForm;

class QnStock : public QnBusiness {
  DECLARE_DYNCREATE(QnStock)

 public:
  using GradeOfYearFile = DataFileNormal<blk_QnExFile_FileHead, Data::GradeForecastOfYear>;
  using GradeOfSecurityFile = DataFileNormal<blk_QnExFile_FileHead, Data::GradeForecastOfSecurity>;
  using ProfitOfYearFile = DataFileNormal<blk_QnExFile_FileHead, Data::ProfitForecastOfYear>;
  using ProfitOfSecurityFile = DataFileNormal<blk_QnExFile_FileHead, Data::ProfitForecastOfSecurity>;

  // The code table of the issue kinds.
  static constexpr int kIssueKinds = 8;

  // Loads nothing: the forecast files come with their first statistic.
  QnStock();
  // Frees the forecast files in member order, then the base.
  ~QnStock() override;

  // ---- Loaders: table A gets two int parameter columns (company id, date)
  // and the loader's indicators over them, then every record of their data.
  // False at the first indicator the dictionary lacks or refuses (table A
  // keeps the columns added so far, without rows). ----
  bool GetAllVariantShareData();
  bool GetAllTenShareHoldersData();
  bool GetAllTenTradeableShareHoldersData();

  // ---- Shareholder statistics (QnStockHolders.cpp) ----
  // The share-capital or holder records of table A dated in [from, to] (by
  // the record date, or the first indicator with bySecondDate), of the
  // companies in ids (all for none). Table A is reloaded when asked or when
  // it holds another loader's records. False for to < from or no records.
  bool StatVariantShare(bool reload, int from, int to, std::set<int>& ids, Core::Table_Indicator& out);
  bool StatTenShareHolders(bool reload, int from, int to, std::set<int>& ids, Core::Table_Indicator& out,
                           bool tradable, bool bySecondDate);
  // The top-ten (tradable) holder records of the stocks' companies, labelled
  // with the stock's id, name and code, announced in [from, to] unless
  // allDates, narrowed to a holder name (whole, or every word of it) when
  // one is given. 1 when rows are left, else 0.
  int GetTopTenShareHolder(Core::Table_Indicator& out, std::set<int>& ids, int from, int to, const CString& holder,
                           bool allDates, int exactMatch);
  int GetTopTenShareHolder_Tradable(Core::Table_Indicator& out, std::set<int>& ids, int from, int to,
                                    const CString& holder, bool allDates, int exactMatch);

  // ---- Company report statistics (QnStockCompanyReports.cpp) ----
  // Officers of the stocks' companies: those whose term ends on `date`, or
  // all of them (serving ones with no term end). 0 for a failed load; without
  // `all`, also for no row or an id without a security.
  int GetSeniorOfficer(std::set<int>& ids, int date, Core::Table_Indicator& out, bool all);
  // Planned report dates in [from, to] (unless allDates) of the periods in
  // the mask (bits 0 to 3: first quarter, interim, third quarter, annual).
  int GetDateOfReport(Core::Table_Indicator& out, std::set<int>& ids, unsigned from, unsigned to, char periods,
                      int unused, bool allDates);
  // The first trading day figures of the securities, scaled for display.
  int GetFirstDateOfStock(Core::Table_Indicator& out, std::set<int>& ids, int from, int to, bool allDates);
  // Express reports dated in [from, to], one set per company, labelled with
  // its lowest stock id.
  int GetFinancialReport(Core::Table_Indicator& out, std::set<int>& ids, int from, int to);
  // Earnings pre-announcements of one year and period, of the given kinds.
  bool StatYJYG(int year, int period, std::set<int>& ids, std::set<int>& kinds, Core::Table_Indicator& out);

  // ---- Trade prompts (QnStockTradePrompts.cpp) ----
  // The distribution, additional-issue (kinds 1 and 15), listing (kind 2)
  // and rights-issue records of the stocks' entities dated in [from, to]
  // (any with `all`), by entity. The rights issues are dated by their
  // ex-rights day, or by the registration day (byRegisterDate, first) or
  // the listing day (byThirdDate). False for no known id or a failed set-up.
  bool ColligationTradePromptFPS(std::set<int> ids, int from, int to, Core::Table_Indicator& out, bool all);
  bool ColligationTradePromptFXZF(std::set<int> ids, int from, int to, Core::Table_Indicator& out, bool all);
  bool ColligationTradePromptFXSS(std::set<int> ids, int from, int to, Core::Table_Indicator& out, bool all);
  bool ColligationTradePromptPG(std::set<int> ids, int from, int to, Core::Table_Indicator& out, bool all,
                                bool byRegisterDate, bool byThirdDate);
  // The four kinds of records as readable lines: name, code, kind and
  // description columns and the security id, appended to the caller's
  // columns. False, without rows, when cancelled.
  bool BlockTradePrompt(std::set<int> ids, int from, int to, Core::Table_Indicator& out);

  // ---- Issue and distribution statistics (QnStockDividends.cpp) ----
  // The share issues (kinds bits 0 and 2: kinds 1 and 15; 7 every kind)
  // and rights issues (bit 1) of the stocks' entities dated in [from, to]
  // (any with `all`) by the issue day (byIssueDate), else by the listing
  // day; rights issues by their listing day, else their registration day.
  // Labelled, with the amount raised and its net. False for no known id or
  // a failed set-up. (QnStockIssues.cpp)
  bool StatIssueFinancing(std::set<int>& ids, int from, int to, Core::Table_Indicator& out, int byIssueDate,
                          bool all, unsigned kinds);
  // One row per distribution (cash 1, bonus shares 4) or rights issue (2),
  // or any sum of them, of each known security with its ex-rights date in
  // [from, to] (or any with `all`). The caller's table is rebuilt. True.
  bool StatDivident(std::set<int> ids, int from, int to, Core::Table_Indicator& out, bool all, unsigned kinds);
  // The distribution plans of one year's annual (periodEnd 1231) or interim
  // (630) report of the stocks' companies. False for no known id.
  bool StatDistributionPlan(std::set<int>& ids, int year, int periodEnd, Core::Table_Indicator& out);
  // The financing plans dated in [from, to] (any with `all`). False for no
  // known id, and for an id without a security.
  bool StatFinancingPlan(std::set<int>& ids, int from, int to, Core::Table_Indicator& out, bool all);

  // ---- Share statistics (QnStockLimitedShares.cpp, QnStockShares.cpp) ----
  // Restricted shares of the stocks' companies unlocking in [from, to] (any
  // with `all`), by company and date, each with the shares in ten thousands
  // and the labelling stock's close price and the shares' value at it ("--"
  // without a close). A further stock of a company gets copies of its rows
  // in front of them. False when an indicator cannot be set up.
  bool StatLimitedShare(std::set<int>& ids, int from, int to, Core::Table_Indicator& out, bool all);
  // Share changes of the stocks' companies dated in [from, to] (any with
  // `all`) of the kinds in the mask (bits 0 to 3: kinds 1, 4, 2, 3), shares
  // in ten thousands. False for no known id or a failed set-up.
  bool StatShareChange(std::set<int>& ids, int from, int to, Core::Table_Indicator& out, bool all, unsigned kinds);
  // Holder counts and average holdings of the stocks' companies at `from`
  // and at `to` with their change in percent (none without both values or
  // from 0); rows whose count at `to` is missing or below `minimum` go.
  // False without a stock to label or when a date fill fails.
  bool StatHolderNumber(std::set<int>& ids, int from, int to, Core::Table_Indicator& out, bool byReportDate,
                        bool listedOnly, int minimum);

  // ---- Shared helpers ----
  // Snaps both yyyymmdd dates in place to the report date whose period they
  // fall in: before 0331 to 1231 of the year before, then 0331, 0630 and
  // 0930 of the same year; 31 December stays. Month-days below 0101 stay.
  bool ChangeDateToReportdate(int& begin, int& end);
  // The fund entity (mode 1) or company (mode 2) of each known security, in
  // ascending id order; the output is not cleared. False for no ids.
  bool TransObjectToSecIns(std::set<int> ids, std::set<int>& out, int mode);
  bool TransObjectToSecIns(std::set<int> ids, std::vector<int>& out, int mode);
  // Gives two tables of layout (int key, int, int, double, double) one key
  // sequence by inserting placeholder rows (0 in the other cells) where
  // either lacks a key of the other. True.
  bool AlignRows(Core::Table_Indicator& first, int firstKeyCol, Core::Table_Indicator& second, int secondKeyCol);
  // Code table N into the map. 1.
  int GetIndexDat(int codeTable, std::map<int, CString>& map);
  // Asks the data engine, through the query table (int key column 0, one
  // indicator column), for the values of the distinct keys in the target's
  // column 0, and writes them into targetCol of the rows whose targetKeyCol
  // holds a key; a targetCol at or past the target's columns appends a
  // column. False for empty tables, a queryCol past the query's columns, a
  // column index that is negative, an answer not two columns wide or types
  // that differ; the target is then unchanged.
  bool FillColumn(Core::Table_Indicator& query, int queryCol, Core::Table_Indicator& target, int targetKeyCol,
                  int targetCol);
  // Turns a double column into an int column at the same place, rounding
  // half up (x + 0.5 toward zero); no value and values outside the int
  // range become the int no-value. Nothing for a column out of range or a
  // table without rows.
  static void ChangeDoubleColToInt(Core::Table& table, int col);

  // ---- Sector risk indicators ----
  // The risk indicators of the ids with the columns of the menu item's
  // indicator list, through RiskIndicatorAdv. False only for no ids.
  bool BlockRiskIndicatorAdv(int menuItemId, Core::Table_Indicator& out, std::set<int>& ids, int endDate,
                             long benchmarkId, int startDate, int count, int periodType, bool logarithmic,
                             bool priceMode, int deviationMode, int startIndex, bool exdividend, int riskFreeType,
                             double riskFreeRate, bool riskFreeAtDate);

  // ---- Valuation ratios (QnStockValuation.cpp) ----
  // PE or PB of each stock and of the block at the sample dates of the
  // reference calendar from startDate to endDate. False for no ids, an end
  // before the start, an empty window or a failed query.
  bool GetPEValue(Core::Table& table, std::set<int> securities, unsigned startDate, unsigned endDate, int cycle,
                  int lossMode, double minPerShare, int weighting, int reportMask, unsigned fixedYear,
                  unsigned fixedPeriod, int valueMethod, bool useClosePrice, Core::DataEngine::Cache* posCache);
  bool GetPBValue(Core::Table& table, std::set<int> securities, unsigned startDate, unsigned endDate, int cycle,
                  int lossMode, double minPerShare, int weighting, int reportMask, unsigned fixedYear,
                  unsigned fixedPeriod, int valueMethod, bool useClosePrice, Core::DataEngine::Cache* posCache);
  bool GetPEPBValue(Core::Table& table, std::set<int> securities, unsigned startDate, unsigned endDate, int cycle,
                    int lossMode, double minPerShare, int weighting, int reportMask, unsigned fixedYear,
                    unsigned fixedPeriod, int valueMethod, bool useClosePrice, bool withPB,
                    Core::DataEngine::Cache* posCache);
  // The 47 income-statement values of one report variant of the security's
  // company. The data query's result; false for an unknown security or
  // indicator.
  bool GetIncomeStatementCommercialIndustryActstd(Core::Table_Indicator& table, int security, int variantTens,
                                                  int year, int periodCode, int variantUnits);
  // The main-business income rows of one report (variant 11) of the
  // security's company; table A keeps every record. True when rows were
  // copied (even none).
  bool GetIncomeMain(Core::Table_Indicator& table, int security, int year, int periodCode);

  // ---- Sector-analysis columns (QnStockBlockAnalysis.cpp) ----
  // The 20 columns of the stock page when the table has none; leadCols is 2
  // in every case. True.
  bool GetBlockAnalysisCol(Core::Table_Display& table, int& leadCols) override;
  // From the cursor c: name and code at c and c + 1, the quote cells at c + 3
  // to c + 9, the money flow (buying - selling) at c + 10, the turnover at
  // c + 11, the rolling PE at c + 12 and, when the forecast is of the current
  // fiscal year, the forecast PE and its year at c + 13 and c + 14 (else no
  // value and 0). A PE without earnings to divide by (marked empty, 0 or
  // nearly 0) has no value. The cursor ends at c + 15. True for a quote.
  bool SetBlockAnalysisBasicCol(Core::Table_Display& table, Data::SecurityQuotation* quote, int& col, int row,
                                int dataDate) override;

  // ---- Analyst ratings and profit forecasts (QnStockForecasts.cpp) ----
  // Appends the columns (security id, name, code, institution name, then the
  // record's date and fields) to the caller's empty table and one row per
  // record of the institutions dated strictly between the bounds, by security
  // and newest first. Up to ten securities, or any number with
  // perSecurityAll (which also keeps every date), read their own files; more
  // read the files of every quarter of the range and keep the sample's
  // records. False when no file loaded.
  bool StatEvaluteData(Core::Table_Indicator& table, std::vector<int>& institutions, std::vector<int>& securities,
                       int fromDate, int toDate, bool perSecurityAll);
  bool StatForcastData(Core::Table_Indicator& table, std::vector<int>& institutions, std::vector<int>& securities,
                       int fromDate, int toDate, bool perSecurityAll);

  GradeOfYearFile* GetGradeOfYearFile() const { return m_pGradeOfYearFile.get(); }
  GradeOfSecurityFile* GetGradeOfSecurityFile() const { return m_pGradeOfSecurityFile.get(); }
  ProfitOfYearFile* GetProfitOfYearFile() const { return m_pProfitOfYearFile.get(); }
  ProfitOfSecurityFile* GetProfitOfSecurityFile() const { return m_pProfitOfSecurityFile.get(); }

 protected:
  // Columns 0 to count - 1 of the stock page, when the table has none.
  void LayOutBlockAnalysisColumns(Core::Table_Display& table, uint32_t count);
  // Every quarter end from the quarter of fromDate to that of toDate into
  // the set (none when toDate is earlier).
  void CombineDate(int fromDate, int toDate, std::set<int>& quarters);
  // Load the file of a security or quarter end into its member, created on
  // first use; a file already holding the id is not read again. The load's
  // answer.
  bool LoadEvaluateYear(int id, CString key);
  bool LoadEvaluateSecurity(int id, CString key);
  bool LoadForcastYear(int id, CString key);
  bool LoadForcastSecurity(int id, CString key);

  std::unique_ptr<GradeOfYearFile> m_pGradeOfYearFile;
  std::unique_ptr<GradeOfSecurityFile> m_pGradeOfSecurityFile;
  std::unique_ptr<ProfitOfYearFile> m_pProfitOfYearFile;
  std::unique_ptr<ProfitOfSecurityFile> m_pProfitOfSecurityFile;
  // The records the rating and forecast statistics walk, not owned.
  const Data::GradeForecastOfYear* m_pGradeOfYear = nullptr;
  const Data::GradeForecastOfSecurity* m_pGradeOfSecurity = nullptr;
  const Data::ProfitForecastOfYear* m_pProfitOfYear = nullptr;
  const Data::ProfitForecastOfSecurity* m_pProfitOfSecurity = nullptr;

 private:
  // The walk both rating and forecast statistics share; Cells adds and
  // writes their own columns, the loaders give a loaded file or null.
  template <class Cells, class LoadSecurity, class LoadQuarter>
  bool StatAnalystRecords(Core::Table_Indicator& table, const std::vector<int>& institutions,
                          const std::vector<int>& securities, int fromDate, int toDate, bool perSecurityAll,
                          LoadSecurity loadSecurity, LoadQuarter loadQuarter);
  // Table A rebuilt with `params` int parameter columns (company id, date,
  // ...) and the indicators over all of them, then filled with every record.
  // False at the first indicator the dictionary lacks or refuses.
  bool LoadAllRecords(const std::vector<int32_t>& indicators, uint32_t params = 2);
  bool LoadAllRecords(const std::vector<int32_t>& indicators, const std::vector<Core::tagDataType>& params);
  // Writes each known id's security id, name and code into columns 1 to 3
  // of the rows whose column 0 holds its company; a later id of a company
  // labels its rows last.
  void LabelByCompany(Core::Table_Indicator& table, const std::set<int>& ids);
  // Writes each known id's security id, name and code over column 0 (the
  // company) and into columns 1 and 2 of its company's rows, and with a
  // provinceCol the province and industry there and after it. False when an
  // id has no security.
  bool LabelCompanies(Core::Table_Indicator& table, const std::set<int>& ids, int provinceCol);
  void AppendDividendRow(Core::Table_Indicator& out, int id, Data::Security& security, const CString& kind,
                         const CString& year, int32_t firstDate, int32_t secondDate, const CString& ratio,
                         const CString& secondAmount, const CString& firstAmount);
  // Each company of the known ids with its lowest id.
  std::map<int32_t, int> FirstIdOfCompanies(const std::set<int>& ids);
  // Whether table A holds the columns a loader of these indicators builds.
  bool TableAHolds(const std::vector<int32_t>& indicators) const;
  static const std::vector<int32_t>& VariantShareIndicators();
  static const std::vector<int32_t>& TenShareHolderIndicators();
  static const std::vector<int32_t>& TenTradableHolderIndicators();
  bool SelectLoadedRecords(const std::vector<int32_t>& indicators, bool reload, int from, int to,
                           const std::set<int>& ids, Core::Table_Indicator& out, uint32_t dateCol);
  // The trade prompt records: the rows of table A of the kinds (column 4;
  // any for none) dated by dateCol, of the entities of the ids.
  bool TradePromptRecords(const std::set<int>& ids, int from, int to, Core::Table_Indicator& out, bool all,
                          const std::vector<int32_t>& indicators, const std::set<int32_t>& kinds, uint32_t dateCol,
                          uint32_t entityCol);
  int TopTenHolders(const TopTenForm& form, Core::Table_Indicator& out, const std::set<int>& ids, int from, int to,
                    const CString& holder, bool allDates, int exactMatch);
};

}  // namespace Qn::Business
