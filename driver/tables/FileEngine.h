#pragma once
// The file engine turns table piece files into table contents: the key map
// of an indicator table's key index file, indicator values copied from a
// value file into a column, and key parts written into parameter columns.
// It keeps no state; files are opened, read and closed within each call, and
// a call for a few rows (up to 65,536, a small share of the file) reads only
// their records.
// Missing or invalid files fill nothing and report nothing; a file that is
// there but cannot be read throws MorLib::Exception (CQnPieceFile::Open).
#include <cstdint>
#include <vector>

#include "driver/tables/PosMaps.h"
#include "driver/tables/Table_Indicator.h"

class CQnPieceFile;

namespace Qn::Core {

class FileEngine {
 public:
  // The process-wide engine, created on first use.
  static FileEngine* GetInstance();

  // The key map of the table's key index file, owned by the caller; null
  // for table id 0x7FFFFFFF or a missing or unusable file.
  Unique_Pos_Map* Build_Unique_Pos_Map(int tableId);

  // Copies column 1 of the value file's records into the first `count`
  // stored rows of the column (a single-cell column takes the last row's),
  // as raw values of the column's element type. Rows without a position,
  // rows whose record the value file lacks, and every row when column 1 is
  // not as wide as the element type keep their values. Bool and date-time
  // columns are not filled; a type without a reading rule throws BadCast.
  void ColumnRead(int fileId, uint32_t count, tag_Pos_Info* positions, ColumnInfo_Indicator* column);
  // Writes the key parts of each position's record into the parameter
  // columns named by the first indicator column's parameter list (entry j
  // reads key index column j + 2, when the file has it).
  void FillParamCol(Table_Indicator& table, PositionList& positions);
  // Parses the text into stored row `row` (or the one value) by the column's
  // element type; an empty text writes the type's no-value. Bool columns are
  // left; a type without a rule (date-time among them) throws BadCast.
  void FillColumn(ColumnInfo_Indicator* column, uint32_t row, CString& text);
  // Column firstCol + j takes the non-empty texts of value file j.
  void AllColumnRead(std::vector<CQnPieceFile*>& files, uint32_t count, tag_Pos_Info* positions,
                     Table_Indicator& table, uint32_t firstCol);

  // The direct modes' maps: no file provides them, so all answer null.
  ID_Pos_Map* Build_ID_Pos_Map(int tableId);
  ID_and_Date_Pos_Map* Build_ID_and_Date_Pos_Map(int tableId);
  ID_and_DateTime_Pos_Map* Build_ID_and_DateTime_Pos_Map(int tableId);
  ID_Begin_End_Pos_Map* Build_ID_Begin_End_Pos_Map(int tableId);
  Four_Param_Map* Build_Four_Param_Pos_Map(int tableId);

 private:
  FileEngine() = default;
};

}  // namespace Qn::Core
