#pragma once
// The indicator tables that the data engine fills ready-made for a set of
// securities (the period performance and risk indicators): parameter
// columns name, code and security id, one row per security in ascending
// order, and the indicators bound to the id column.
#include <cstdint>
#include <initializer_list>
#include <set>

#include "driver/tables/Table_Indicator.h"

namespace Qn::Data {
class LogicalBusiness;
}

namespace Qn::Business {

class StatProgress;
class QnBusiness;

inline constexpr uint32_t kReadyMadeIdColumn = 2;

enum class IndicatorsAdded {
  kMissing,  // an indicator is not in the dictionary; nothing after it was added
  kFailed,   // the table refused one; nothing after it was added
  kAll,
};

// Clears the table and builds its parameter columns, rows and ids (the
// progress then at 30 %), then adds the indicators in order.
IndicatorsAdded PrepareReadyMadeTable(Data::LogicalBusiness& logic, const std::set<int>& securities,
                                      Core::Table_Indicator& table, std::initializer_list<int32_t> indicators,
                                      StatProgress& progress);

// After the engine has filled the table: each found security's name and
// code (and its id again) in its row; with `withPrice` a float column of
// last prices is inserted at column 4 first. The lookups go through
// `business`, whose current security they change.
void LabelReadyMadeRows(QnBusiness& business, const std::set<int>& securities, Core::Table_Indicator& table,
                        bool withPrice);

}  // namespace Qn::Business
