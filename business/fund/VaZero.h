#pragma once
// The fund statistics object: every fund statistic and fund list page is an
// operation of this one class on the statistics base. This header holds its
// frame (the members the pages and statistics share) and the table helpers
// the fund statistics reshape their tables with: id columns to name and code
// columns, (year, report-period code) pairs to report dates or titles,
// securities to their fund entity or company, keyed column fills and the
// cycle dates of the reference calendar.
//
// Like the base, everything runs on the caller's thread and reports by its
// result; unknown ids leave cells as they are (empty text in new columns).
// Fund report-period codes: 40040001 first quarter (0331), 40040002 second
// quarter and 40040003 interim (0630), 40040004 third quarter (0930),
// 40040006 fourth quarter and 40040009 annual (1231); other codes have no
// period end and no title.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "business/fund/HoldingList.h"
#include "business/fund/SummaryRows.h"
#include "business/indicators/IndicatorWithParameter.h"
#include "business/indicators/IndicatorWithParameterArray.h"
#include "business/stat/QnBusiness.h"
#include "core/table/VariantData.h"
#include "data/datafile/DataFileNormal.h"
#include "data/records/FundHoldStockCross.h"
#include "data/records/FundHoldingRecords.h"
#include "driver/engine/FileHeads.h"

class GridAdapterTable_Display;

namespace Qn::Business {

class VaZero : public QnBusiness {
  DECLARE_DYNCREATE(VaZero)

 public:
  using CrossHoldingFile = DataFileNormal<blk_QnExFile_FileHead, Data::FundHoldStockCross>;

  // Entity ids in id columns: up to kLastSecurityId a security, above it a
  // fund entity, from kFirstInstitutionId on an institution.
  static constexpr int32_t kLastSecurityId = 10000000;
  static constexpr int32_t kFirstInstitutionId = 20000000;
  static constexpr int kParameterColumns = 9;

  VaZero();
  ~VaZero() override;

  // ---- Risk, quotes and NAV growth of funds ----
  // The risk analysis of RiskIndicatorAdv (daily calendar) under the columns
  // of the menu item's indicators: per fund its name, its code and, from
  // column 2 on, the six figures. False only for an empty set.
  bool BlockRiskIndicatorAdvFund(int menuItemId, Core::Table_Indicator& table, std::set<int>& securities, int endDate,
                                 long benchmarkId, int startDate, int count, int periodType, bool logarithmic,
                                 bool priceMode, int deviationMode, int startIndex, bool exdividend, int riskFreeType,
                                 double riskFreeRate, bool riskFreeAtDate);
  // The sector analysis table's fund columns: "净值" (column 12) before the
  // shares; a market value is the price times the share for a fund with
  // intraday data, else the NAV times the share, no value unless both are
  // above 0.
  bool GetBlockAnalysisCol(Core::Table_Display& table, int& fixedColumns) override;
  bool SetBlockAnalysisCol(Core::Table_Display& table, Data::SecurityQuotation* security, int& col,
                           int row) override;
  // The premium of the fund's close over its unit NAV at the date, as a
  // ratio; no value (-DBL_MAX) for an unknown or ordinary open-end fund and
  // unless both the price and the NAV are above 0.
  double GetOverflowValueRate(int fundId, int date);

  // NAV growth over the standard periods (last day to since founding) at
  // the reference trade date of `date`, for every known fund of the list;
  // an empty list gives the columns alone.
  bool GetFundNavRaise(std::vector<int>& funds, int date, Core::Table_Display& table, bool unused);
  // The same beside the NAVs of the two-day files, for closed-end and for
  // open-end (not money-market) funds. `date` goes in as the requested date
  // and comes back as the growth date of the last fund that has growth.
  bool GetCloseFundNavRaise(std::vector<int>& funds, Core::Table_Display& table, int& date, bool unused);
  bool GetOpenFundNavRaise(std::vector<int>& funds, Core::Table_Display& table, int& date, bool unused);
  // The seven period returns of the listed funds in the order of their file
  // (a fund with two records has two rows), with name, code, today's close
  // and change, founding date and company. False for an empty list or when
  // the file cannot be loaded.
  bool FundPhaseMarket(std::vector<int>& funds, Core::Table_Indicator& table);
  // Today's quotes of the closed-end funds of the list with their premium
  // in percent at `date`; a quote below 0 but the two changes shows empty.
  bool GetCloseFundQuotePrice(std::vector<int>& funds, int date, Core::Table_Display& table,
                              GridAdapterTable_Display& unused);

  // The dates of the reference calendar (4000208) from `start` to `end`
  // sampled by the calendar's cycle code; true even when the calendar has
  // none.
  bool GetCycleDates(int start, int end, int cycle, std::vector<int>& dates, int option);

  // The held-stock pages of the company view have no content here: true.
  bool GetHeldStockAdd(int, int, Core::Table_Display&, GridAdapterTable_Display&) { return true; }
  bool GetHeldStockFocus(int, int, Core::Table_Display&, GridAdapterTable_Display&) { return true; }
  bool GetHeldStockMinus(int, int, Core::Table_Display&, GridAdapterTable_Display&) { return true; }

  // ---- Two-day NAV lists (VaZeroNav2Days.cpp) ----
  // Each fund's unit and accumulated NAV of the two latest NAV days and the
  // change between them (first minus second, the first day being the later
  // one); the dates of the two days go to the out-parameters with the first
  // row. False for an empty list or a file that does not load or holds no
  // record, with the table untouched (the open-end page clears it for an
  // empty list). Unknown, stopped and other kinds of funds get no row.
  // Closed-end funds, with market price and premium; the weekly file when
  // `weekly`, else the daily one.
  bool GetCloseFundNav2Days(std::vector<int>& ids, Core::Table_Display& table, GridAdapterTable_Display& adapter,
                            int& firstDate, int& secondDate, bool weekly);
  // Money-market funds: income per 10,000 units and seven-day yield.
  bool GetFundCurrency2Days(std::vector<int>& ids, Core::Table_Display& table, GridAdapterTable_Display& adapter,
                            int& firstDate, int& secondDate);
  // Open-end funds but money-market ones, with purchase and redemption status.
  bool GetOpenFundNav2Days(std::vector<int>& ids, Core::Table_Display& table, GridAdapterTable_Display& adapter,
                           int& firstDate, int& secondDate);
  // Any fund of the three kinds, stopped ones too, from its kind's file
  // (each file loaded once); a fund whose file does not load keeps a row
  // with id, name and code.
  bool GetFundNav2Days(std::vector<int>& ids, Core::Table_Display& table, GridAdapterTable_Display& adapter);

  // ---- NAV estimate page (VaZeroNavEstimate.cpp) ----
  // Per open-end fund and estimate of the feed (in feed order): the time,
  // estimated NAV and growth of today's estimate beside the last published
  // unit NAV and its growth, and how far the estimate made for that day
  // missed it. `estimateDate` gets the date of the estimates, `baseDate`
  // the date of the NAV the estimates grow from. False for an empty list
  // (table cleared), an empty feed or a two-day file that does not load or
  // holds no record (columns defined).
  bool GetOpenFundInc(std::vector<int>& ids, Core::Table_Display& table, int& estimateDate, int& baseDate);

  // ---- Fund list pages over report-period files ----
  // Industry distribution of each listed fund between an earlier and the
  // current period (23 industries, folder 30155; 19 industries, folder
  // 30383). False for an empty list or a file that does not load.
  bool GetIndustryDistribute(std::vector<int>& funds, int earlierId, int currentId, Core::Table_Display& table,
                             GridAdapterTable_Display& adapter);
  bool GetIndustryDistribute_30383(std::vector<int>& funds, int earlierId, int currentId, Core::Table_Display& table,
                                   GridAdapterTable_Display& adapter);

  // Holder structure of each listed fund with a record in the current
  // period's file (the first of `periods`), against the earlier one (the
  // last); appends to a table expected empty. False for an empty list or
  // period list, or a file that does not load.
  bool HoldPersonStruct(std::vector<int>& funds, Core::Table_Indicator& table, std::vector<int>& periods);
  // The company's funds that hold the stock at the current report date, with
  // the changes against the earlier date. True with no rows for an unknown stock.
  bool HoldPersonStruct_List(Core::Table_Display& table, int& stockId, int& earlierDate, int& currentDate,
                             int32_t& companyId);
  // The stocks held across the company's funds in the current period, with
  // the changes against the earlier one. False when a file does not load or
  // has no record of the company.
  bool FundCompanyCrossHolding(int& companyId, Core::Table_Display& table, int& currentId, int& earlierId);

  // Fee schedules of the listed funds from the fee-rate indicators (the work
  // table keeps all of them): each fund's latest version, or every version
  // whose key lies from firstKey to lastKey, rows of the kinds of the mask
  // (bit 0 subscription, 1 purchase, 2 redemption), 12 columns: id, name,
  // code, version key, 31000002, kind text, charge-mode text, tier,
  // 31000003, 31000004, 31000006, rate text ("%.2f", "--" for none or 0).
  // False when no row of the listed funds or no version is selected (the
  // result untouched when the table has no data at all); an invalid mask
  // shows "费率类型出错" and gives the columns without rows and false.
  bool StatFundFeeRate(Core::Table_Indicator& result, std::vector<int>& funds, int firstKey, int lastKey,
                       int kindMask, bool latestOnly);

  // ---- Fund list pages about institutions ----
  // Company, kind (code table 23), risk class (code table 60, "QDII" for the
  // no-value id) and manager of each listed fund; appends to a table
  // expected empty. False for an empty list.
  bool FundManager(std::vector<int>& funds, Core::Table_Display& table);
  // Every bank of code table 31 that has a custodian record (amounts in 亿).
  bool TrusteeBank(Core::Table_Display& table);
  // The listed funds of the fund pool, without those removed ("剔除").
  bool FundPooL(Core::Table_Display& table, std::vector<int>& funds);
  // Every fund of the pool of the user's bank, in file order; the list is not used.
  bool FundPooLEx_SalesInstitution(Core::Table_Display& table, std::vector<int>& funds);

  // The month-day (month × 100 + day) of the report period a date belongs
  // to, for a date of a past year or of this one, quarterly or half-yearly;
  // 0 outside the tables' ranges.
  static int GetFundReportDateMD(int date, bool pastYear, bool quarterly);
  // The report date (yyyymmdd) of a date: the period's month-day in the
  // date's year, or in the year before when the period ended before the
  // date's year began; year × 10000 for a month-day of 0. The past-year
  // test uses the server date of the bourse (Shanghai for an id of 0 or less).
  int GetFundReportDate(int date, bool quarterly, int bourseId);

  // The companies of the map, in id order, that have a record of basic
  // facts. False when the file does not load (the columns stay).
  bool GetFundCompanyInformation(std::map<int, CString> companies, Core::Table_Display& table,
                                 GridAdapterTable_Display& adapter);
  // The sales institutions, or those offering fixed-investment plans, in file
  // order whose filter key is `key` (0: all; fixed investment also leaves out
  // negative keys and records without a name).
  bool GetFundSaleInstitutionInformation(Core::Table_Display& table, GridAdapterTable_Display& adapter, int key);
  bool GetFundFormatInvest(Core::Table_Display& table, GridAdapterTable_Display& adapter, int key);

  // Asset groups of each listed fund (folder 30248) or each company of the
  // map (folder 30216, its kind-4 totals) at the current period, with the
  // change of their share of the total assets against the previous period.
  bool GetFundAssetAllocation(std::vector<int>& funds, int currentId, int previousId, Core::Table_Display& table,
                              GridAdapterTable_Display& adapter);
  bool GetFundCompanyAssetAllocation(std::map<int, CString> companies, int currentId, int previousId,
                                     Core::Table_Display& table, GridAdapterTable_Display& adapter);

  // Industry values of each company of the map (23 industries, folder
  // 30214; 19, folder 30384) and their shares of the company's net assets
  // (its kind-4 totals in folder 30216), against the previous period.
  bool GetFundCompanyIndustryDistribute(std::map<int, CString> companies, int previousId, int currentId,
                                        Core::Table_Display& table, GridAdapterTable_Display& adapter);
  bool GetFundCompanyIndustryDistribute_30384(std::map<int, CString> companies, int previousId, int currentId,
                                              Core::Table_Display& table, GridAdapterTable_Display& adapter);
  // Every stock held by funds in either period (folder 30122) with the
  // change of the holding. False for periods out of order or without records.
  bool GetHeldStockAll(int currentId, int previousId, Core::Table_Display& table, GridAdapterTable_Display& adapter);

  // Rating and risk rating of each listed fund with a record, with their
  // change; true with no rows for an empty list.
  bool GetFundRank(std::vector<int>& funds, Core::Table_Display& table, GridAdapterTable_Display& adapter);
  bool GetFundRisk(std::vector<int>& funds, Core::Table_Display& table, GridAdapterTable_Display& adapter);
  // The manager's tenures in file order, against peers and the market index.
  bool GetFundManagerHistoryAchievement(int managerId, Core::Table_Display& table, GridAdapterTable_Display& adapter);
  // NAV growth and ranks of each company of the map over five horizons, and
  // its number of active stock funds.
  bool GetFundCompanyNavHis(std::map<int, CString> companies, Core::Table_Display& table,
                            GridAdapterTable_Display& adapter);

  // ---- Fund holdings lists (VaZeroHoldingList.cpp and one file per list) ----
  // Per fund of the sample, listed report date and holding: the fund's net
  // assets and the holding's rank, code, name and figures, with group rows
  // per fund company, style or custodian and total rows per date as the
  // summary kind asks (1 keep the fund rows, 2 company, 4 style, 8
  // custodian, 16 totals). Ratios are in percent on every row; a ratio whose
  // base is not above 0 or unknown is no value. Net-asset totals count each
  // fund entity once per date. False for an empty sample, an indicator the
  // dictionary lacks or refuses, and where each list says so.
  // Top ten stocks of every report; fund rows by fund id and rank. Twelve
  // columns: fund id, name, code, period text, net assets, rank, stock code,
  // name, market value, shares, percent of net assets, percent of the
  // stock's tradable shares. False when no report or holding is found.
  bool StatStockHoldingTopTen(Core::Table_Indicator& result, std::vector<int> sample, std::vector<int> reportDates,
                              int kind);
  // The full portfolios of the half-year and annual reports, in the columns
  // of StatStockHoldingTopTen; fund rows by entity and rank.
  bool StatStockHolding(Core::Table_Indicator& result, std::vector<int> sample, std::vector<int> reportDates,
                        int kind);
  // The top bonds of every report in the data's order (date, then sample
  // order; a fund named twice gives its rows twice). Ten columns: fund id,
  // name, code, period text, net assets, rank, bond code, name, market
  // value, percent of net assets. True without rows when nothing is found.
  bool StatBondHoldingTopFive(Core::Table_Indicator& result, std::vector<int> sample, std::vector<int> reportDates,
                              int kind);
  // The stocks bought and sold in the half-year and annual reports: per
  // report (by report key) the bought stocks in list order with the amount
  // sold of the same stock, then the stocks only sold, numbered on; reports
  // with sales alone are listed too. Fourteen columns: fund id, name, code,
  // period text, net assets, sequence number (rank on summary rows), stock
  // code, name, number of funds, amount bought, its percent of net assets,
  // amount sold, its percent, net amount bought. Summary rows count the
  // funds that traded the stock. False when nothing was bought or sold.
  bool StatBuyInSellOutStock(Core::Table_Indicator& result, std::vector<int> sample, std::vector<int> reportDates,
                             int kind);
  // The brokers of the half-year and annual reports: per fund, date and
  // broker the values 30901125 (which ranks the brokers within the fund's
  // report), 30901124, 30901126 and 30901127, rows by entity and value.
  // Ten columns: fund id, name, code, period text, rank, broker name, the
  // four values. False when no broker row of the sample and dates is found.
  bool StatTradeCommission(Core::Table_Indicator& result, std::vector<int> sample, std::vector<int> reportDates,
                           int kind);
  // The top ten stocks (or the full portfolios) of the listed funds' reports
  // of the dates: fund id, name, code, report date, stock id, market value,
  // shares, and the two fractions of the data in percent. Rows of an entity
  // named twice appear once, with the later fund. False without rows.
  bool StockHoldingTopTen(Core::Table_Indicator& result, std::vector<int> funds, std::vector<int> dates);
  bool StockHoldingList(Core::Table_Indicator& result, std::vector<int> funds, std::vector<int> dates);
  // Each stock of `stockIds` that a listed fund holds, with its market value,
  // percent of tradable shares (at the date's share capital), shares and
  // number of funds per date (no value where no fund holds it), listing
  // date, share capital and industries; `titles` gets the column titles and
  // `periodTitles` one text per date appended. `detail` gets the first such
  // stock's holdings by fund. True when `detail` holds rows.
  bool StatFundStockHolding(Core::Table_Indicator& holdings, Core::Table_Indicator& stocks,
                            Core::Table_Indicator& detail, std::vector<int>& funds, std::vector<int>& stockIds,
                            std::vector<int> dates, bool topTen, std::vector<CString>& titles,
                            std::vector<CString>& periodTitles);
  // The rows of `source` whose first column holds the id, with its columns;
  // false when `source` has no rows or columns.
  bool StatFundStockDetail(Core::Table_Indicator& result, Core::Table_Indicator& source, int id);
  // Convertible bonds in their conversion period, as StatBondHoldingTopFive
  // with the reports by ascending report key.
  bool StatConvertibleBond(Core::Table_Indicator& result, std::vector<int> sample, std::vector<int> reportDates,
                           int kind);
  // The bonds of the sample's money-market funds, with a second value before
  // the market value (eleven columns). False when no row is found.
  bool StatCurrencyFundHoldingBond(Core::Table_Indicator& result, std::vector<int>& sample,
                                   std::vector<int>& reportDates, int kind);

  // ---- Report-period holding statistics ----
  // Per fund and listed report date one row of report values with their
  // percentages of a base; a summary kind above 1 adds group rows (company,
  // style, custodian) and total rows per date, labelled in columns 1 and 2,
  // and without its bit 1 keeps only those. Final layout: fund id, name,
  // code, report title, base, then values and percentages. A percentage has
  // no value when its base is not above 0, or, on a fund's own row, when it
  // is not above 0. A fund filing both a second-quarter and an interim
  // report of a year counts with the interim one. False for an indicator the
  // dictionary lacks or refuses, or grouping keys that cannot be had.
  // Net assets, 30901132, 30901131 and 30901343 with their percentages, and
  // 30901343 as a percentage of 30901131 (VaZeroHoldingValues.cpp).
  bool StatFundHoldingStatistics(Core::Table_Indicator& result, std::vector<int> funds, std::vector<int> reportDates,
                                 int summaryKind);
  // Total assets and 30901131 to 30901136 with their percentages of them.
  bool StatAssetAllocation(Core::Table_Indicator& result, std::vector<int> funds, std::vector<int> reportDates,
                           int summaryKind);
  // Industry values of each report (23 industries; the house
  // classification's 38) and bond kinds (6) with their percentages of net
  // assets, joined to the report by its key (VaZeroDistributions.cpp). Rows
  // come from the industry or bond query: a report without one has no row.
  // Without a summary the industry statistics title by the period code
  // ("2013年中报"), every other path by the date ("2013年二季报"). The house
  // statistic without a summary ends at its last percentage, and with the
  // bond statistic refuses queries without rows.
  bool StatIndustryDistribution(Core::Table_Indicator& result, std::vector<int> funds, std::vector<int> reportDates,
                                int summaryKind);
  bool StatIndustryDistributionQn(Core::Table_Indicator& result, std::vector<int> funds,
                                  std::vector<int> reportDates, int summaryKind);
  // Each entity's rows carry the first listed fund of it, by ascending entity.
  bool StatBondDistribution(Core::Table_Indicator& result, std::vector<int> funds, std::vector<int> reportDates,
                            int summaryKind);
  // Per report (VaZeroConcentration.cpp): the maturity terms of money-market
  // funds with their net assets, a later share class of a fund just before
  // its fund's rows; the summed holding ratios (× 100) and market values (in
  // percent of the base value, no value for a base not above 0) of each
  // fund's top 2, 3, 5 and 10 holdings, one row per fund and report; each
  // fund's ten largest holdings side by side per listed date.
  bool StatCurrencyFundSurplusTerm(Core::Table_Indicator& result, std::vector<int>& funds,
                                   std::vector<int> reportDates);
  bool StatFundZCGjzd(int unused, Core::Table_Indicator& result, std::vector<int>& funds,
                      std::vector<int> reportDates);
  bool StatFundZCGjdbj(int unused, Core::Table_Indicator& result, std::vector<int>& funds,
                       std::vector<int> reportDates);
  // Holder structure of the half-year and annual reports, by fund id and
  // report date (VaZeroHolderStructure.cpp): the holders' total, 30301118 to
  // 30301121 and the shares of the two holder parts in percent. Mode 1 fund
  // rows with period texts ("2013年中报", "2013年年报"); below 1 without texts,
  // the date kept in column 3; above 1 as the summary kinds. False also when
  // no row matches the funds or the dates.
  bool StatFundHoldingStructure(Core::Table_Indicator& result, std::vector<int> funds, std::vector<int> reportDates,
                                int mode);

  // ---- Fund report statistics: shares and dividends (VaZeroShareStats.cpp) ----
  // One row per record of the sample's funds, in the sample's order, dated
  // from start to end (every date with `allDates`); table A is left with
  // the records.
  // Share changes: id, name, code, kind and style names (code tables 23 and
  // 60, "未定义类型" when missing), 30301104, date, event type, share before
  // and after the event (100 million; none before a fund's first record or
  // at "基金设立"), 30301112, 30301116. `eventMask` bits pick the event
  // types "基金设立", "份额变动", "基金上市", "基金扩募", "发起人份额流通" (all
  // five: any event); `kindMask` bit 0 the kind codes 1 to 4, bit 1 code 0.
  // False only for a missing indicator.
  bool StatFundShare(Core::Table_Indicator& out, std::vector<int>& funds, int start, int end, bool allDates,
                     unsigned eventMask, unsigned kindMask);
  // The base's period returns of the securities (BlockCycleRateAdv).
  bool StatCycleRate(Core::Table_Indicator& out, std::set<int>& securities, int start, int end, bool flag, int mode);
  // Dividends: id, name, code, 30301011, 30301013, date, the plan
  // "base:cash" and the amounts of the entity's 30001033 and 30001032
  // units in force at the end ("%.2f"; "-" without units above 0 or
  // without a base above 0). False for an empty sample, a missing indicator
  // or a cancel (which empties `out`).
  bool StatFundDividend(Core::Table_Indicator& out, std::vector<int>& funds, int start, int end, bool allDates);

  // ---- Fund report statistics: issues (VaZeroIssueStats.cpp) ----
  // issueKind 1 the empty kind and "清理规范", 2 "首次发行", 3 every kind.
  // Closed-end issues of the sample's entities in the sample's order (an
  // entity listed twice twice), each with the last listed fund of its entity:
  // id, name, code, 30301059, kind, 30301056, 30301066, 30301062, 30301060,
  // 30301064, 30301065, 30301063; dated by 30301056 (`firstDate`) or
  // 30301066. The table is cleared first. False for a missing indicator, no
  // record, a kind outside 1 to 3 or no record of the kinds.
  bool StatFundIssueClose(Core::Table_Indicator& out, std::vector<int>& funds, int start, int end, bool allDates,
                          unsigned short issueKind, bool firstDate);
  // Open-end first issues: id, name, code, "首次发行", 30001040, 30301080,
  // 30001022, 30001038 (none below 0), "-", "-", 30301084, "-"; dated by
  // 30301080 (`firstDate`) or the entity's 30001022. False for a missing
  // indicator or no issue of the sample.
  bool StatFundIssueOpen(Core::Table_Indicator& out, std::vector<int>& funds, int start, int end, bool allDates,
                         bool firstDate);
  // Both kinds of a mixed sample: the closed-end rows, then the open-end
  // rows (with issueKind 2 or 3) in the closed-end layout, no value in the
  // columns the open-end rows lack. False when neither part has rows, or on
  // a cancel (which empties `out`).
  bool StatFundIssue(Core::Table_Indicator& out, std::vector<int>& funds, int start, int end, bool allDates,
                     unsigned short issueKind, bool firstDate);

  // ---- Fund report statistics: companies and managers (VaZeroCompanyStats.cpp) ----
  // Company facts by 30001003 in the companies' order: id, 30001231,
  // 30001003, 30001229, 30001227, 30001230, 30001228, 30001001, the kind
  // text ("内资基金公司", "合资基金公司", else empty), 30001004, 30001005 to
  // 30001015 (money in 100 million). False for a missing indicator or no row.
  bool StatFundCompanySituation(Core::Table_Indicator& out, std::vector<int>& companies, int start, int end,
                                bool allDates);
  // Shareholders: company id, name (code table 51), date, 30601026 to
  // 30601028. False for a missing indicator or no record at all.
  bool StatFundHolder(Core::Table_Indicator& out, std::vector<int>& companies, int start, int end, bool allDates);
  // Managers per entity in ascending order: fund id, name, code, manager
  // key, 30601009 to 30601016 with the gender "1"/"0" as "男"/"女". The first
  // fund listed of an entity owns its rows; each further share class gets a
  // copy placed before them. False for a missing indicator or no record at all.
  bool StatFundManager(Core::Table_Indicator& out, std::vector<int>& funds, int start, int end, bool allDates);

  // ---- NAV series statistics (VaZeroNavSeries.cpp) ----
  // Cycles are the statistics' (0 day, 1 week, 2 month, 3 quarter, 4 year,
  // 5 half-year; StatCycleDates). One row per fund, name and code after the id.
  // The unit (selection bit 1) and accumulated (bit 2) NAV at each cycle
  // date (mode 0): one column per date, or the pair under a date group
  // title. Appends to the caller's empty table and drops the money-market
  // and unknown funds from `fundIds`. False for no selection, no fund left,
  // a missing indicator or no dates.
  bool StatFundNetValueOutput(Core::Table_Indicator& result, std::vector<int>& fundIds, int start, int end, int cycle,
                              int valueSelection, std::vector<CString>& groupTitles,
                              std::vector<CString>& columnTitles);
  // NAV growth in percent over the periods between consecutive cycle dates
  // (with mode below 1 and a cycle other than the half-year, the first
  // period starts one cycle earlier); no value where the service has none.
  // False, after a message, without cycle dates; false when the service
  // fails or no fund is left.
  bool StatFundNetValueRiseRate(Core::Table_Indicator& result, std::vector<int>& fundIds, int start, int end,
                                int cycle, int mode, std::vector<CString>& columnTitles);
  // The premium in percent of closed-end funds, ETFs and LOFs at the cycle
  // dates. False when no such fund is listed or no NAV can be read.
  bool StatOverflowValueRate(Core::Table_Indicator& result, std::vector<int>& fundIds, int start, int end, int cycle,
                             int mode, std::vector<CString>& columnTitles);

  // ---- NAV analysis (VaZeroNavAnalysis.cpp) ----
  // Per fund (no money-market fund, the first id of each entity): name, code,
  // style name (code table 60), listing date (the setup date 30001022 for
  // open-end funds), shares in 100 million, unit and accumulated NAV at the
  // analysis date, close and premium (listed funds only) on the trade day
  // on or before it; then per period, the last first: NAV growth in
  // percent, its rank, growth less the benchmark's weighted close-to-close
  // growth (0 without a benchmark), and with `withAveragePremium` the mean
  // premium over the period's trade days that have one. Rows by descending
  // growth of the first group, then subtotal rows per company (grouping bit
  // 2), style (4) and custodian bank (8), then "加权平均"; both average by
  // share count over the funds that have one (no value without any value or
  // without shares above 0). `columnTitles` is refilled and ends with the
  // group size ("3" or "4"); `groupLabels` gets "基本情况[date]" and
  // "name[start-end]" per period. False for a missing indicator, no fund
  // with facts, or NAVs that cannot be read.
  bool StatFundNetValueAnalyse(Core::Table_Indicator& result, std::vector<int>& fundIds, int analysisDate,
                               std::set<std::pair<int, int>> periods, std::map<int, CString> periodNames,
                               std::map<int, double> benchmark, bool withAveragePremium, int grouping,
                               std::vector<CString>& columnTitles, std::vector<CString>& groupLabels);

  // ---- Money-market fund service (VaZeroMoneyFund.cpp, MoneyFundService.h) ----
  // The result is cleared, then gets column 0 with the fund ids (one row per
  // fund) and one double column per date, both in the caller's order, and
  // the service's figures (income per 10,000 units; seven-day yield),
  // no value where it has none. GetMmfFundNvr also maps each column (from 1)
  // to its date in the column-date map. False for a null table, an empty
  // list, a failed post or a refused reply (the cells then hold no value).
  bool GetMmfFundNvr(std::vector<int> fundIds, std::vector<int> dates, Core::Table_Indicator* result);
  bool GetMmfFundAcuNvr(std::vector<int> fundIds, std::vector<int> dates, Core::Table_Indicator* result);

  // ---- Money-market income statistics (VaZeroMoneyFundStats.cpp) ----
  // Value selection: 1 the income per 10,000 units, 2 the seven-day yield, 3 both.
  // The service's figures of every calendar day from start to end for the
  // money-market funds of `fundIds` (the others are dropped from it). Table A
  // keeps the long list (fund id, date, income, yield; a day without either
  // figure left out). Without `longListOnly` the result gets one row per
  // fund with figures: id, name, code, per date (latest first) the selected
  // figure or pair, setup date, manager, company and an empty remark; the
  // dates go to `dateTitles` ("2010-01-05"). False for no selection, no
  // money-market fund or a failed service call.
  bool StatFundCurrencyIncome(Core::Table_Indicator& result, std::vector<int>& fundIds, int start, int end,
                              int longListOnly, int valueSelection, bool unused, std::vector<CString>& dateTitles,
                              std::vector<CString>& columnTitles);
  // The long list condensed per period (1 week ending on Friday, 2 month,
  // 3 quarter, 4 year; the last period partial): per fund of `fundIds` with
  // rows, the last day's figures (`lastValue`) or the sum of the incomes that
  // have a value (yields are not summed: no value). Every fund shares one
  // column group per period that has rows of any fund, titled by the period's
  // last data date ("2010-1-8"); a fund without rows in it has no value
  // there. Appends to a result holding the id, name and code columns. False
  // when no fund of the list has rows.
  bool AddUpCalculator(Core::Table_Indicator& result, Core::Table_Indicator& longList, std::vector<int>& fundIds,
                       int start, int end, int valueSelection, int periodType, bool lastValue,
                       std::vector<CString>& periodTitles, std::vector<CString>& unused);

  // The members the list pages and statistics share.
  std::map<int32_t, int32_t>& GetMoneyColumnDates() { return m_moneyColumnDates; }
  CrossHoldingFile* GetCrossHoldingFile() const { return m_pCrossHoldingFile.get(); }
  const uint32_t* GetParameterColumns() const { return m_parameterColumns; }
  IndicatorWithParameter& GetIndicator() { return m_indicator; }
  IndicatorWithParameterArray& GetIndicatorList() { return m_indicatorList; }
  Core::Table_Indicator& GetStatTable() { return m_statTable; }

  // The period end (month × 100 + day) of a fund report-period code, 0 for
  // a code without one.
  static int ReportPeriodMonthDay(int code);
  // The report-period title of a code, empty for a code without one.
  static CString ReportPeriodTitle(int code);

 protected:
  // Appends per id the fund entity (mode 1) or company (mode 2) of the
  // security; institution ids pass unchanged, unknown securities and other
  // modes append nothing. False for an empty list.
  bool TransObjectToSecIns(std::vector<int> ids, std::vector<int>& out, int mode);
  // Inserts a name and a code text column after the id column and fills
  // them: securities by their own name and code without suffix, fund
  // entities by their lowest member security, institutions by their
  // collection (source 2 also by code table 27, with code "--"). False for
  // an id column outside a table that has columns.
  bool IdColToNameAndCode(Core::Table_Indicator& table, int idCol, int source, int unused);
  // Copies src's value cell of each key into dst's rows of that key (the
  // first src row of a key wins); a dstCol at or past dst's columns appends
  // a column of the value's type. False without rows on either side, with
  // srcValueCol out of range or with target types that differ.
  bool FillColumn(Core::Table_Indicator& src, unsigned srcKeyCol, unsigned srcValueCol, Core::Table_Indicator& dst,
                  unsigned dstKeyCol, unsigned dstCol);
  // Replaces a report-id column by the three ints the report indicators give
  // it (two columns are inserted at col). Every row is converted; a report
  // id without an entry leaves 0 in col and makes the result false.
  bool TransReportIdToFundId(Core::Table_Indicator& table, int col);
  // (year, code) in col and col + 1 to the report date year × 10000 + the
  // period end in col (year × 10000 + the code for a code without one);
  // col + 1 is deleted. False for col out of range.
  bool TransReportDateToNormal(Core::Table_Indicator& table, int col);
  bool TransReportDateToNormal2(Core::Table_Indicator& table, int col) { return TransReportDateToNormal(table, col); }
  // (year, code) in col and col + 1 to the title "<year>年<title>" in the
  // caller's text column col + 2, which then takes position col. False for
  // col out of range.
  bool TransReportDateToNormal3(Core::Table_Indicator& table, int col);
  // Writes into valueCol each row's unit NAV at the report date in dateCol
  // for the fund entity or company of the id in idCol. Rows without a NAV
  // keep their cell. False for an index out of range.
  bool InsertColOfNAV(Core::Table_Indicator& table, int valueCol, int idCol, int dateCol);
  // Every date in col becomes the end of the report period it falls in
  // (0331, 0630, 0930 or 1231; dates before 0331 belong to the year
  // before's 1231, 31 December to its own year). Dates with a month-day
  // outside 0101 to 1231 stay. True.
  bool ChangeDateColToReportCol(Core::Table_Indicator& table, int col);
  // Code table N into the map. True.
  bool GetIndexDat(int codeTable, std::map<int, CString>& map);

  // ---- The steps the holdings lists share (VaZeroHoldingList.cpp) ----
  bool RunHoldingList(const HoldingListSpec& spec, Core::Table_Indicator& result, const std::vector<int>& sample,
                      const std::vector<int>& dates, int kind);
  // Clears the table, adds the parameter columns and binds each indicator to
  // all of them; false for an indicator missing or refused.
  bool BindIndicators(Core::Table_Indicator& table, const std::vector<Core::tagDataType>& parameters,
                      const std::vector<int32_t>& indicators);
  std::vector<int32_t> HoldingEntities(EntityList kind, const std::vector<int>& sample);
  // (entity, year, code) in columns 0 to 2 become (entity, report date), one
  // report per entity and date: a second-quarter report gives way to the
  // interim report of the same half-year.
  void ReportRowsToDates(Core::Table_Indicator& table);
  // Table A := entity, report date, [report key,] net assets of the
  // entities' reports of the dates (dates in list order). False when an
  // indicator is missing or refused.
  bool SelectSampleReports(const HoldingListSpec& spec, const std::vector<int32_t>& entities,
                           const std::vector<int>& dates);
  bool LoadHoldingRows(const HoldingListSpec& spec, const std::vector<int32_t>& entities,
                       const std::vector<int>& dates, Core::Table_Indicator& result);
  // Writes fund id, name and code (columns 0 to 2) on every row whose entity
  // (column 3) is a sample fund's, the later of two sample ids of an entity
  // winning, and calls `labelled` with the row and the entity.
  void LabelSampleFunds(Core::Table& table, const std::vector<int>& sample,
                        const std::function<void(uint32_t, int32_t)>& labelled);
  // Fund id, name and code on every row of a sample fund; returns each
  // listed date's net assets of the funds with rows.
  std::map<int32_t, double> LabelHoldingFunds(Core::Table& result, const std::vector<int>& sample,
                                              const std::vector<int>& dates);
  // Appends style, company and custodian columns at firstCol and fills them
  // per entity; false when the classification cannot be read or is empty.
  bool ClassifyHoldingFunds(Core::Table& result, uint32_t firstCol, const std::vector<int32_t>& entities);
  // The report-period text of each row from firstRow into column 5 (date in
  // 4); a month-day without a name repeats the text of the row before.
  static void WriteHoldingPeriods(Core::Table& result, uint32_t firstRow, PeriodNames names);
  // The working rows of StatBuyInSellOutStock from the bought and sold lists
  // of the entities' reports of the dates; false when the bought list is
  // empty or no row is found.
  bool LoadStockTrades(const std::vector<int32_t>& entities, const std::vector<int>& dates,
                       Core::Table_Indicator& result);
  bool LoadStockHoldingList(Core::Table_Indicator& result, const std::vector<int>& funds,
                            const std::vector<int>& dates, bool topTen);
  // A summary row of a stock list: percent of its net assets (column 6) and
  // of the stock's tradable shares.
  void RecomputeStockShares(Core::Table& table, uint32_t row, int valueCol, int percentCol, int sharesCol,
                            int tradableCol, int securityCol);

  // Binds each indicator to the first `parameters` parameter columns. False
  // at the first the dictionary lacks or refuses.
  bool BindToParameters(Core::Table_Indicator& table, std::initializer_list<int32_t> indicators, uint32_t parameters);

  // The reference calendar's trade day on or before `day`; 0 before its
  // first date or without a calendar.
  int TradeDayOnOrBefore(int day);
  // Σ (close(end) / close(start) - 1) x weight over the securities; no
  // value when one is unknown or lacks a close above 0 on either day.
  double BenchmarkGrowth(const std::map<int, double>& benchmark, int start, int end);

  // GetCycleDates for a statistic's cycle code: the statistics number the
  // half-year 5, which the calendar's GetDate numbers 6 (its 5 takes the
  // range ends); every other code is the calendar's.
  bool StatCycleDates(int start, int end, int cycle, std::vector<int>& dates, int mode);

  // The trade date a dated list page shows: `requested` when the merged
  // calendar knows it as a trade day, else the last completed trade day (the
  // one before today while today is the calendar's latest). False, after
  // the message "大盘交易日序列数据错误！", when the calendar cannot be had.
  bool GetReferenceTradeDate(int requested, int& date);

  // A fund's sample data, by kind: eight fund indicators (30901222 to
  // 30901229) as the data engine delivers them, with name and code columns.
  bool StatCommon(int unused1, Core::Table_Indicator& out, std::vector<int>& unused2,
                  std::vector<Core::VariantData> unused3, bool unused4);

  // ---- The frame of the report-period statistics (VaZeroHoldingFrame.cpp) ----
  // Clears the table and fills it with every record of the indicators, each
  // bound to the first `params` int parameter columns. False, with the table
  // as far as it got, for an indicator the dictionary lacks or refuses.
  bool QueryAllRecords(Core::Table_Indicator& table, const std::vector<int32_t>& indicators, int params);
  // The security1 ids of the known funds, each once, in first-appearance order.
  std::vector<int> FundEntities(const std::vector<int>& funds);
  // Removes a second-quarter report where the same entity files an interim
  // report of the year: one report stands for a fund and date.
  static void KeepInterimOverSecondQuarter(Core::Table_Indicator& table, int entityCol, int yearCol, int codeCol);
  // The report rows (entity, year, code, ...) of the entities in their order,
  // (year, code) turned into the report date, into `result` date by date in
  // the order of the dates.
  void SelectReports(Core::Table_Indicator& reports, const std::vector<int>& entities,
                     const std::vector<int>& reportDates, Core::Table_Indicator& result);
  // The same for report rows already selected by entity.
  void SelectReportDates(Core::Table_Indicator& selection, const std::vector<int>& reportDates,
                         Core::Table_Indicator& result);
  // The rows of each value of an int column.
  static std::multimap<int, uint32_t> RowsByValue(const Core::Table& table, int col);
  // Writes id, name and code of each known fund into columns 0 to 2 of the
  // rows of its entity (a later share class wins), calling `eachRow` on each;
  // returns the entities of the sample.
  std::set<int> FillFundColumns(Core::Table_Indicator& result, const std::vector<int>& funds, int entityCol,
                                const std::function<void(uint32_t row)>& eachRow);
  // The summary pass: appends style, company and custodian columns filled
  // from the grouping keys of the sample's entities, appends the group and
  // total rows and labels them. `fundRows` gets the rows before it, `keep`
  // whether the kind keeps them (the kind is made odd). False when the
  // grouping keys cannot be had.
  bool AppendHoldingSummary(Core::Table_Indicator& result, int& summaryKind, const std::set<int>& entities,
                            int entityCol, const std::vector<int>& intSums, const std::vector<int>& doubleSums,
                            const std::vector<int>& reportDates, int dateCol, uint32_t& fundRows, bool& keep,
                            const CString& unknownStyle = CString());
  // "2013年二季报" for 20130630 (0331, 0630, 0930, 1231); the year and "年" for other month-days.
  static CString ReportDateTitle(int date);
  static void SetReportDateTitles(Core::Table& table, int dateCol, int titleCol, uint32_t firstRow);

  // The frame of StatFundHoldingStatistics and StatAssetAllocation: the
  // report query of the indicators (base first), a percentage column after
  // each value, optionally the last value as a percentage of the one before;
  // `recomputeFundRows` recomputes the kept fund rows in the summary pass too.
  bool StatReportValues(Core::Table_Indicator& result, const std::vector<int>& funds,
                        const std::vector<int>& reportDates, int summaryKind, const std::vector<int32_t>& indicators,
                        bool crossPercent, bool recomputeFundRows);

  // The frame of the two industry statistics: the query of report key,
  // industries and two trailing values, joined to net assets.
  bool StatIndustryShares(Core::Table_Indicator& result, const std::vector<int>& funds,
                          const std::vector<int>& reportDates, int summaryKind, const CString& progressText,
                          const std::vector<int32_t>& industryQuery, int industries, bool refuseEmpty);

  // ---- Group summaries of table A's per-fund rows (VaZeroGroupSummaries.cpp) ----
  // `out` (carrying table A's columns) gets, by the flag bits, the fund rows
  // with name and code (1), then company (2), style (4) and custodian (8)
  // group rows and one total row (16): the first fund's id and cells with the
  // double columns from table A's column 2 on summed, skipping cells without
  // value. False when a fund lacks from the group lookup (it is left out of
  // that kind's groups); the other rows are still built.
  bool StatisticsOnType(Core::Table_Indicator& out, int flags);
  // Groups table A's rows into `work` by kind 1 company, 2 style, 3
  // custodian (ids from the lookup in the fund's own table) or 4 all.
  bool StatisticOnType(Core::Table_Indicator& work, int type);
  // Copies every cell, or adds (from column 3 on, double columns, cells with
  // value only) one row into another of a table of the same layout; false for
  // other layouts or missing rows.
  bool CopyRow(Core::Table_Indicator& dst, Core::Table_Indicator& src, int dstRow, int srcRow);
  bool PlusRow(Core::Table_Indicator& dst, Core::Table_Indicator& src, int dstRow, int srcRow);
  // The style name of a style group, by its lowest member's style.
  CString StyleNameOfGroup(int groupId);

  // ---- Group and total rows of the holding statistics (VaZeroAddUpRow.cpp) ----
  // A summary kind acts only when odd: 3 to 15 append group rows, 17 total
  // rows, 19 to 31 group rows and then total rows; any other kind appends
  // nothing. Group rows come per group column in list order. A sum adds only
  // cells at or above 0 (0 when there are none); a sum column cell below 0
  // is written as no value. Only the named columns of an appended row are
  // written; the others keep 0 or empty text. `appended` receives what each
  // appended row stands for, in order; callers label rows by it. True.
  //
  // Value statistics: per group key (ascending) and listed date that has rows,
  // the sums of those rows with the date and the key in its group column;
  // then per listed date with rows the sums of all its rows.
  bool AddUpRow(Core::Table& table, int summaryKind, GroupColumns groups, std::vector<int> intSums,
                std::vector<int> doubleSums, std::vector<int> reportDates, int dateCol, SummaryRows& appended);
  // Holdings lists (see HoldingSummary.h): group rows by AddUpRow3 and total
  // rows by AddUpRow2 over the rows present on entry; with total rows,
  // keyCol comes back as their number.
  bool AddUpRow(Core::Table& table, int summaryKind, GroupColumns groups, std::vector<int> intSums,
                std::vector<int> doubleSums, std::vector<int> reportDates, int dateCol, int baseCol, int memberCol,
                int& keyCol, int sortCol, int rankCol, bool holderCount, SummaryRows& appended);
  // Broker commissions: as the holdings form without base and holder count;
  // a broker has only its name after its key, and its group rows carry the
  // name without the key.
  bool AddUpRow(Core::Table& table, int summaryKind, GroupColumns groups, std::vector<int> intSums,
                std::vector<int> doubleSums, std::vector<int> reportDates, int dateCol, int& keyCol, int sortCol,
                int rankCol, SummaryRows& appended);
  // Sample totals of a holdings list: one row per listed date and key, ranked
  // per date; keyCol comes back as the number of rows appended.
  bool AddUpRow2(Core::Table& table, GroupColumns unused, std::vector<int> intSums, std::vector<int> doubleSums,
                 std::vector<int> reportDates, int dateCol, int& keyCol, int sortCol, int rankCol, bool holderCount);
  // Group rows of a holdings list, with the base total of each group's
  // distinct funds (base cells below 0 add nothing), and of broker commissions.
  bool AddUpRow3(Core::Table& table, GroupColumns groups, std::vector<int> intSums, std::vector<int> doubleSums,
                 std::vector<int> reportDates, int dateCol, int baseCol, int memberCol, int keyCol, int sortCol,
                 int rankCol, bool holderCount, SummaryRows& appended);
  bool AddUpRow3(Core::Table& table, GroupColumns groups, std::vector<int> intSums, std::vector<int> doubleSums,
                 std::vector<int> reportDates, int dateCol, int keyCol, int sortCol, int rankCol,
                 SummaryRows& appended);

  bool AskMoneyFundTable(int32_t type, const std::vector<int>& fundIds, const std::vector<int>& dates,
                         Core::Table_Indicator* result);

  // The wide table of StatFundCurrencyIncome from the long list in table A.
  void FillMoneyFundTable(Core::Table_Indicator& result, const std::vector<int>& funds, int valueSelection,
                          std::vector<CString>& dateTitles);

  std::map<int32_t, int32_t> m_moneyColumnDates;  // result column (from 1) to date
  std::unique_ptr<CrossHoldingFile> m_pCrossHoldingFile;
  const Data::StockHeldDetail* m_pHolderRecord = nullptr;  // the holder record being read, not owned
  uint32_t m_parameterColumns[kParameterColumns];
  int32_t m_typeStatSettings[3] = {};
  IndicatorWithParameter m_indicator;
  IndicatorWithParameterArray m_indicatorList;
  Core::Table_Indicator m_statTable;
};

}  // namespace Qn::Business
