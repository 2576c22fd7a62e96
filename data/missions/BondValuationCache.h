#pragma once
// The convertible bonds' floor values and parities as the bond feed (data
// type 80000002) delivers them: 12-byte records keyed by security id. The
// holder of the mission threads keeps the one cache; readers copy a record
// out under its lock.
#include <cstdint>
#include <mutex>
#include <span>

#include "data/datafile/DataFileNormal.h"
#include "data/missions/MissionRecords.h"
#include "driver/engine/FileHeads.h"

namespace Qn::Data {

class BondValuationCache {
 public:
  // Fills the cache from whole records in memory, as a data file parses from
  // memory: each delivery replaces what the cache held; false (logged by the
  // data file, the cache unchanged) for no records.
  bool Load(std::span<const uint8_t> records);
  // The record of the security; false when the cache holds none.
  bool Find(int32_t securityId, BondValuation& valuation);
  int32_t Count();

 private:
  std::mutex m_lock;
  DataFileNormal<blk_QnExFile_FileHead, BondValuation> m_file;
};

}  // namespace Qn::Data
