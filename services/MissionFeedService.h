#pragma once
// The intraday mission feeds of the stand-in's file service, on a path of
// their own (kMissionFeedPath):
// - "fid=80000002" (after the address's own query): the convertible bonds'
//   valuations, 12-byte records without a head; 404 while there are none.
// - "t=80000004&fid=<fid>&v=<version>&s=<bytes>": the data set of the fid
//   (info mines or information items) after a 20-byte head. Asked with the
//   set's version and a length that ends a record within it, the answer
//   holds the records after that length (none when nothing is new);
//   otherwise the whole set. An unknown fid is answered 404.
// A set or the bonds not set from C++ come from the data folder's
// "mission/<fid>.dat" (raw records, set 1, version 1). Changing a set's id or
// version starts it afresh for the clients. Faults give the forms a client
// must refuse. Thread-safe.
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "services/FaultSwitches.h"
#include "services/QueryAnswer.h"

namespace Qn::Services {

inline constexpr const char* kMissionFeedPath = "/mission/feed";
inline constexpr int32_t kBondFeedType = 80000002;
inline constexpr int32_t kIncrementalFeedType = 80000004;

struct MissionDataSet {
  int32_t setId = 1;    // head word 0
  int32_t version = 1;  // head word 2
  size_t recordSize = 0;
  std::string records;
};

enum class MissionFeedFault {
  kNone,
  kLengthAbove,  // the head announces one byte more than follows
  kRecordCut,    // the last record lacks two bytes, the head agreeing
  kHeadCut,      // a body shorter than the head
  kEmpty,        // status 200 with no body
  kNotFound,     // status 404
};

class MissionFeedService {
 public:
  explicit MissionFeedService(std::string dataFolder = {}) : m_folder(std::move(dataFolder)) {}

  ScriptedAnswer Answer(const Query& query);
  void SetBonds(std::string records);
  void SetDataSet(int32_t fid, MissionDataSet set);
  // Appends records to the fid's set, which keeps its id and version.
  void AppendRecords(int32_t fid, const std::string& records);
  // The fault for the next `times` answers (0: until cleared): st 0 the
  // bonds, st 1 the incremental feeds.
  void SetFault(int st, MissionFeedFault fault, int times = 0);
  // Forgets what was set from C++ and the faults.
  void Clear();

 private:
  friend bool ControlMissionFeeds(const Query&, MissionFeedService&, std::string&);

  ScriptedAnswer BondAnswer();
  ScriptedAnswer IncrementalAnswer(const Query& query);
  // The set of the fid, from C++ or from the data folder; none when neither has it.
  std::optional<MissionDataSet> DataSet(int32_t fid);
  std::optional<std::string> FolderFile(int32_t fid) const;

  const std::filesystem::path m_folder;
  std::mutex m_lock;  // guards the two below
  std::optional<std::string> m_bonds;
  std::map<int32_t, MissionDataSet> m_sets;
  FaultSwitches<MissionFeedFault> m_faults;
};

// Sets the service from a control request (POST /_control/mission):
// "st=1&fault=length&times=1", "clear=1", and "fid=N&version=V" or
// "fid=N&set=S" to start a set afresh. Fault names: none, length, record,
// head, empty, notfound.
bool ControlMissionFeeds(const Query& query, MissionFeedService& service, std::string& error);

// The records of the mission feeds' files in a data folder.
std::filesystem::path MissionFeedFile(const std::filesystem::path& dataFolder, int32_t fid);

}  // namespace Qn::Services
