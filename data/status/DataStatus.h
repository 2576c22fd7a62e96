#pragma once
// The process-wide record of which data the data layer may load: per market,
// the switches of the per-security data kinds (0 to 68) and of the global data
// kinds (0 to 15), read from "data_load.ini" of the System folder, and the
// readers of the INI files that name the data service's files.
//
// The start-up thread reads the switches before other threads ask; no lock.
#include <atomic>
#include <bitset>
#include <cstdint>
#include <unordered_map>

#include "data/datafile/DataFileKinds.h"
#include "platform/base/CString.h"

namespace Qn::Data {

// The process-wide data files, by their slot (0 to 15).
enum tag_GlobalData_type : int32_t {};

class DataStatus {
 public:
  static constexpr int32_t kSecurityKinds = 69;
  static constexpr int32_t kGlobalKinds = 16;

  static DataStatus* GetInstance();

  // The value of the key in folder\file, at most 200 characters, trimmed; empty when absent.
  static CString GetStrDataFromIni(const CString& folder, const CString& file, const CString& section,
                                   const CString& key);
  // The same value as a decimal integer; 0 when absent or not a number.
  static int GetIntDataFromIni(const CString& folder, const CString& file, const CString& section,
                               const CString& key);
  // A file or folder number of the data service, from section "exfiles" of "data_exfile.ini".
  static int GetExFileIdFromIni(const CString& folder, const CString& key);

  // Reads the switches of the market, or of every market "data_load.ini" lists when `all`.
  void LoadDataStatusArray(int32_t market, bool all);

  // A market without switches, or a kind outside the range, is ignored or answers false.
  void SetSecurityDataLoadStatus(bool on, tag_DataFile_type kind, int32_t market);
  bool GetSecurityDataLoadStatus(tag_DataFile_type kind, int32_t market) const;
  void SetGlobalDataLoadStatus(bool on, tag_GlobalData_type kind, int32_t market);
  bool GetGlobalDataLoadStatus(tag_GlobalData_type kind, int32_t market) const;

  // The tree-built flag: false at start; the collection manager's tree
  // worker sets it when it ends, on its own thread.
  bool GetDATA_COLLECTION_MAP_BULD() const { return collectionMapBuilt.load(); }
  void SetDATA_COLLECTION_MAP_BULD(bool built) { collectionMapBuilt.store(built); }

 private:
  DataStatus() = default;

  std::unordered_map<int32_t, std::bitset<kSecurityKinds>> securitySwitches;
  std::unordered_map<int32_t, std::bitset<kGlobalKinds>> globalSwitches;
  std::atomic<bool> collectionMapBuilt{false};
};

}  // namespace Qn::Data
