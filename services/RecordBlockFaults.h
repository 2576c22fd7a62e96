#pragma once
// Faults of the two global record blocks the file service hands out as
// files (DemoRecordBlocks.h): while one is set, a request of the block's
// file is answered from the file with its head count made to disagree with
// its records, with a count of 0, or with an empty body. Thread-safe.
#include <optional>
#include <string>

#include "services/FaultSwitches.h"
#include "services/QueryAnswer.h"

namespace Qn::Services {

// The blocks by their st: 0 the price limits, 1 the fund growth figures.
inline constexpr int kPriceLimitBlockSt = 0;
inline constexpr int kFundGrowthBlockSt = 1;

enum class RecordBlockFault {
  kNone,
  kCountAbove,  // the head counts one record more than follow
  kCountZero,   // the head counts no record, the records still follow
  kEmpty,       // status 200 with no body
};

class RecordBlockFaults {
 public:
  explicit RecordBlockFaults(std::string dataFolder) : m_dataFolder(std::move(dataFolder)) {}

  // The faulty answer of a block's file path while its fault is set; none
  // for other paths, without a fault, or when the file cannot be read.
  std::optional<ScriptedAnswer> Answer(const std::string& path);
  // The fault of a block for the next `times` requests (0: until cleared).
  void SetFault(int st, RecordBlockFault fault, int times = 0) { m_faults.Set(st, fault, times); }
  void Clear() { m_faults.Clear(); }

 private:
  friend bool ControlRecordBlocks(const Query&, RecordBlockFaults&, std::string&);

  const std::string m_dataFolder;
  FaultSwitches<RecordBlockFault> m_faults;
};

// Sets the faults from the query of a control request (POST
// /_control/globaldata): "st=1&fault=count&times=1", "clear=1". Fault names:
// none, count, zero, empty.
bool ControlRecordBlocks(const Query& query, RecordBlockFaults& faults, std::string& error);

}  // namespace Qn::Services
