#pragma once
// The indicator dictionary: every indicator the data service delivers, with
// its value type, texts, unit, ratio, format, precision and the types and
// descriptions of its parameters, read whole from "\Indicator.dat" and
// "\IndicatorParamDesc.dat" of the system data folder (no head). Lookups by
// id use the id map (the first record of an id wins; id 0 is the first
// record); an index outside the records answers the first record.
//
// Every query loads its file first while it is not loaded and has tries
// left (two). The data layer's start loads both files before other threads
// read; Reset must not run while another thread queries.
#include <cstdint>
#include <vector>

#include "data/datafile/DataFileNormal.h"
#include "data/dictionary/IndicatorData.h"
#include "driver/engine/FileHeads.h"
#include "platform/base/CString.h"

namespace Qn::Data {

class Indicator {
 public:
  Indicator() = default;
  Indicator(const Indicator&) = delete;
  Indicator& operator=(const Indicator&) = delete;
  virtual ~Indicator() = default;

  // Loads the file at the path; false when the name is empty, the file cannot
  // be opened or its length is not a whole number of records.
  bool Load(const CString& path);
  bool LoadIndicatorDesc(const CString& path);
  // Both files are read again, from the same paths, at the next query.
  void Reset();

  // Null when absent or not loaded.
  IndicatorData* GetIndicator(int id);
  IndicatorData* GetIndicatorByIndex(int index);
  int GetIndicatorCount();
  // Appends every id in file order (the vector is not emptied); true.
  bool GetAllIndicator(std::vector<int>& ids);

  // The type or description id of parameter `pos`; -1 for a null record, a
  // position outside 0 to 31, or a 0 in the record.
  static int GetIndicatorParamType(const IndicatorData* record, int pos);
  int GetIndicatorParamType(int id, int pos);
  static int GetIndicatorParamDescId(const IndicatorData* record, int pos);
  int GetIndicatorParamDescId(int id, int pos);

  IndicatorParamDescription* GetParamDesc(int id);
  IndicatorParamDescription* GetParamDescByIndex(int index);
  int GetParamDescCount();
  bool GetAllParamDesc(std::vector<int>& ids);
  // The description text of a description id; empty when absent.
  CString GetIndicatorParamDesc(int id);

 private:
  DataFileNormal<blk_QnExFile_FileHead, IndicatorData> indicators;
  DataFileNormal<blk_QnExFile_FileHead, IndicatorParamDescription> descriptions;
};

}  // namespace Qn::Data
