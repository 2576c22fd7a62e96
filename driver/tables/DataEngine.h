#pragma once
// The data engine answers indicator questions: the caller's indicator table
// holds the keys in its parameter columns (one row per question) and names
// the wanted indicators by its indicator columns; Process fills their cells
// from the table piece files through the file engine. In full-data mode it
// instead adds one row per distinct key of the indicators' key index file,
// in key-text order, and fills parameters and indicators.
//
// The caller's columns are never reordered or freed: the engine works on its
// own tables that share the caller's column objects, so its writes land in
// the caller's data. Cells whose key, file or indicator is unknown keep their
// values; nothing is reported. A piece file that is there but cannot be read
// (logged) is an error: MorLib::Exception passes to the caller.
#include <map>
#include <vector>

#include "driver/tables/PosMaps.h"
#include "driver/tables/Table_Indicator.h"

namespace Qn::Core {

class DataEngine {
 public:
  using Cache = std::map<int, Unique_Pos_Map*>;

  // The process-wide engine, created on first use.
  static DataEngine* GetInstance();

  // The table's columns are parameter columns followed by indicator
  // columns whose parameter lists name parameter columns. The caller's rows
  // are put in stored order first (its layout stays). In full-data mode the
  // table has no rows and its indicators belong to one table. `cache` (table
  // id -> key map) belongs to the caller, who frees its maps; the engine
  // adds the maps it builds. An empty cache fills nothing; null works.
  // Exceptions of the file engine (BadCast for a column type it cannot
  // read) pass to the caller.
  void Process(Table_Indicator& table, bool fullData, Cache* cache);
  // Full-data mode for the keys whose first part is one of `ids` (its
  // decimal text, for a text key) alone, in the order the full read gives
  // them: a few securities' rows of a table of millions read only their
  // records.
  void ProcessKeysOf(Table_Indicator& table, const std::vector<int32_t>& ids);

 protected:
  DataEngine() = default;

  // Fills the indicator columns of one table id that follow the parameter
  // columns (in full-data mode adding the rows first).
  // `ids`, when given, limits a full-data fill as ProcessKeysOf does.
  void Process_All(Table_Indicator& table, bool fullData, Cache* cache, const std::vector<int32_t>* ids = nullptr);
  void Process_FullData(Table_Indicator& table, Cache* cache, const std::vector<int32_t>* ids = nullptr);
  // The positions of the keyed or full-data fill from an IntKeyIndex; false
  // (positions unchanged) when the table's keys or the parameters are not ints.
  static bool IntKeyPositions(Table_Indicator& table, bool fullData, PositionList& positions,
                              const std::vector<int32_t>* ids);
  void Process_Special(Table_Indicator&) {}
  // Throws MorLib::Exception "错误：未定义的指标(iid)！".
  void UndefineIndicatorException(int iid);

  // The direct modes: their maps never exist, so they fill nothing.
  void Process_ID_Direct(Table_Indicator& table, bool fullData);
  void Process_ID_Date_Direct(Table_Indicator& table, bool fullData);
  void Process_ID_DateTime_Direct(Table_Indicator& table, bool fullData);
  void Process_ID_Begin_End_Direct(Table_Indicator& table, bool fullData);
  void Process_ID_Four_Param_Direct(Table_Indicator& table, bool fullData);
};

}  // namespace Qn::Core
