#pragma once
// The small query object through which statistics, tools, formulas and the
// portfolio build indicator tables: they put securities (column 0), their
// entity and institution ids, fixed parameter values and indicator columns
// into a Table_Indicator and then ask the data engine to fill the indicator
// columns. It also hands out the table data manager's cached security tables
// and builds the quote request for a list of securities.
//
// The object holds only the indicator dictionary it was made with (null when
// made before DataInit); callers make their own on the stack. Failures answer
// false or null and leave the caller's table as far as it got.
#include <cstdint>
#include <set>
#include <vector>

#include "driver/tables/DataEngine.h"
#include "driver/tables/Table_Indicator.h"
#include "platform/base/CString.h"

namespace Qn::Core {
struct VariantData;
}

namespace Qn::Data {

class Indicator;
struct IndicatorData;

class LogicalBusiness {
 public:
  // Binds the process-wide indicator dictionary.
  LogicalBusiness();
  virtual ~LogicalBusiness() = default;
  LogicalBusiness(const LogicalBusiness&) = default;
  LogicalBusiness& operator=(const LogicalBusiness&) = default;

  // Adds a per-row integer parameter column (counter + 1) and one row per id,
  // ascending, with the id in column 0. True.
  bool SetSecurityIntoTable(int& counter, const std::set<int>& ids, Core::Table_Indicator& table);
  // Adds two integer parameter columns (counter + 2): each row whose column-0
  // id is a security gets its entity id in column 1 and its institution id
  // in column 2; other rows keep empty cells. True.
  bool SetSecurityIntoTable(int& counter, Core::Table_Indicator& table);
  // Adds the indicator's column over the listed parameter columns. False when
  // count < 1, the list, dictionary or record is missing, count differs from
  // the indicator's parameter count, a listed column's element type differs
  // from the parameter type at its position, or no column can hold the
  // indicator's value type (no column is added).
  bool SetIndicatorIntoTable(int32_t indicatorId, const uint32_t* columns, int count, Core::Table_Indicator& table);
  bool SetIndicatorIntoTable(const IndicatorData* record, const uint32_t* columns, int count,
                             Core::Table_Indicator& table);
  // One parameter column per parameter type of the indicator (id 0: the
  // first record), then its indicator column over all of them. With
  // `singleCell` every parameter column but the first holds one value for
  // all rows. False, adding no column, without the dictionary or the record,
  // or when no column can hold one of the record's types.
  bool CfgIndicatorCol(Core::Table_Indicator& table, int32_t indicatorId, bool singleCell);
  // Writes into column 0 of row i the key the indicator is keyed by (the id,
  // its entity or its institution) of the i-th id, appending rows as needed
  // and cutting surplus rows. False for an empty set, a missing dictionary or
  // record, or a key level other than 0 to 2 (at that row).
  bool SetIndicatorSamples(const std::set<int>& ids, Core::Table_Indicator& table, int32_t indicatorId);
  // Fills the indicator columns through the data engine. False, with the
  // table filled as far as it got, when the engine throws (MorLib::Exception,
  // or std::bad_cast for a column type it cannot read); else true.
  bool GetData(Core::Table_Indicator& table, bool fullData, Core::DataEngine::Cache* cache);
  // The full-data fill of only the rows whose key starts with one of the ids
  // (DataEngine::ProcessKeysOf); false as GetData.
  bool GetDataOf(Core::Table_Indicator& table, const std::vector<int32_t>& ids);
  // One single-value parameter column per value (counter + 1 each). False
  // for no values or count < 1.
  bool SetVariantIntoTable(int& counter, const Core::VariantData* values, int count, Core::Table_Indicator& table);

  // The table data manager's table of a kind (0 all, 1 stocks, 2 funds, 3
  // bonds, 4 indices, 5 warrants, 6 custom indices, 7 repurchases, 8
  // futures); null for other kinds or without the manager.
  static Core::Table_Indicator* GetSecurityTable(int kind);
  // Builds the institution collections through the table data manager.
  static void DoSecurityInsituttion();

  // Asks the quote service for the current quotes of the securities (and
  // their indicative-NAV entries) on the market of the reference index;
  // false for no ids, more ids than `limit` or nothing to ask.
  static bool RequestSecuritysTradeData(const std::vector<int>& ids, int limit);
  // Whether today is a trading day of the market, as its quote thread says;
  // false while no quote thread serves it.
  static bool IsTodayTradeDate(int32_t market);
  static bool IsTodayTradeDate_Shanghai();
  static bool IsTodayTradeDate_Shenzhen();

 private:
  // The record of an id (0: the first), loading the dictionary when needed.
  IndicatorData* Record(int32_t indicatorId) const;

  Indicator* m_pIndicator;
};

}  // namespace Qn::Data
