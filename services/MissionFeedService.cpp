/*
 * Answers feed requests from record sets held in memory, falling back to files of the data folder.
 * Answer picks the bond or the incremental branch; each copies its data, takes the pending fault
 * and then shapes the body, so the lock is not held while an answer is built. The setters and
 * ControlMissionFeeds change what later answers hold. A set given from C++ hides the folder's file
 * of the same fid until Clear.
 */
#include "services/MissionFeedService.h"

#include <memory>

#include "services/FileStore.h"
#include "services/MissionFeedRecords.h"

namespace Qn::Services {

namespace {

constexpr int kBondSt = 0;
constexpr int kIncrementalSt = 1;

// The file number of "fid=N" or "fid=N.dat" (any case).
bool ReadFid(const Query& query, int32_t& fid) {
  const std::string* text = Param(query, "fid");
  if (!text)
    return false;
  constexpr std::string_view kSuffix = ".dat";
  // The lower-case copy serves only the suffix test; the number is cut from the text as it came,
  // so "80000002.DAT" gives 80000002.
  const std::string number = Lower(*text).ends_with(kSuffix) ? text->substr(0, text->size() - kSuffix.size()) : *text;
  return ReadInteger(number, fid);
}

}  // namespace

std::filesystem::path MissionFeedFile(const std::filesystem::path& dataFolder, int32_t fid) {
  return dataFolder / "mission" / (std::to_string(fid) + ".dat");
}

ScriptedAnswer MissionFeedService::Answer(const Query& query) {
  int32_t fid = 0;
  if (!ReadFid(query, fid))
    return StatusOnly(400);
  // The bond feed is known by its fid alone, so "t" is not read for it; an incremental request
  // must carry "t".
  if (fid == kBondFeedType)
    return BondAnswer();
  int32_t type = 0;
  if (!ReadParam<int32_t>(query, "t", type, std::nullopt) || type != kIncrementalFeedType)
    return StatusOnly(400);
  return IncrementalAnswer(query);
}

ScriptedAnswer MissionFeedService::BondAnswer() {
  std::optional<std::string> bonds;
  {
    const std::lock_guard guard(m_lock);
    bonds = m_bonds;
  }
  // Bonds set to an empty string still count as set; only unset bonds send the request to the
  // folder, which is asked again each time.
  if (!bonds)
    bonds = FolderFile(kBondFeedType);
  // Taken before the 404 test, so an answer for missing data uses up a counted fault too, while a
  // request refused with 400 does not.
  const MissionFeedFault fault = m_faults.Take(kBondSt);
  if (!bonds || fault == MissionFeedFault::kNotFound)
    return StatusOnly(404);
  ScriptedAnswer answer;
  if (fault == MissionFeedFault::kEmpty)
    return answer;
  answer.body = *bonds;
  if (fault == MissionFeedFault::kRecordCut && answer.body.size() >= 2)
    answer.body.resize(answer.body.size() - 2);
  return answer;
}

ScriptedAnswer MissionFeedService::IncrementalAnswer(const Query& query) {
  int32_t fid = 0, version = 0, held = 0;
  if (!ReadFid(query, fid) || !ReadParam<int32_t>(query, "v", version, 0) ||
      !ReadParam<int32_t>(query, "s", held, 0))
    return StatusOnly(400);
  const std::optional<MissionDataSet> set = DataSet(fid);
  const MissionFeedFault fault = m_faults.Take(kIncrementalSt);
  if (!set || fault == MissionFeedFault::kNotFound)
    return StatusOnly(404);
  ScriptedAnswer answer;
  if (fault == MissionFeedFault::kEmpty)
    return answer;
  const auto from = static_cast<size_t>(held);
  // With 324-byte records and 648 bytes held in the set, s=324 gets the second record, s=648 an
  // empty payload, and s=100 the whole set because it ends inside a record. The sign and upper
  // bound tests keep substr within the text. A record size of 0 means unknown, and then any length
  // within the set is accepted.
  const bool delta = version == set->version && held >= 0 && from <= set->records.size() &&
                     (set->recordSize == 0 || from % set->recordSize == 0);
  std::string payload = delta ? set->records.substr(from) : set->records;
  // Cut before the count and head are made, so both agree with the shorter payload: 648 bytes
  // become 646, and the count of 324-byte records falls from 2 to 1.
  if (fault == MissionFeedFault::kRecordCut && payload.size() >= 2)
    payload.resize(payload.size() - 2);
  const auto count = static_cast<int32_t>(set->recordSize ? payload.size() / set->recordSize : 0);
  answer.body = EncodeMissionPacket(set->setId, count, set->version, payload);
  if (fault == MissionFeedFault::kLengthAbove)
    answer.body[16] = static_cast<char>(static_cast<uint8_t>(answer.body[16]) + 1);
  if (fault == MissionFeedFault::kHeadCut)
    answer.body.resize(kMissionHeadSize - 1);
  return answer;
}

std::optional<MissionDataSet> MissionFeedService::DataSet(int32_t fid) {
  {
    // The block ends the lock before the folder is read, so a slow file does not hold up the other
    // callers.
    const std::lock_guard guard(m_lock);
    if (const auto set = m_sets.find(fid); set != m_sets.end())
      return set->second;
  }
  std::optional<std::string> records = FolderFile(fid);
  if (!records)
    return std::nullopt;
  // A folder set keeps the default id and version and a record size of 0, so its head announces 0
  // records whatever the payload's length.
  return MissionDataSet{.records = std::move(*records)};
}

std::optional<std::string> MissionFeedService::FolderFile(int32_t fid) const {
  // Without this test an empty folder would give a path relative to the working directory.
  if (m_folder.empty())
    return std::nullopt;
  return ReadWholeFile(MissionFeedFile(m_folder, fid));
}

void MissionFeedService::SetBonds(std::string records) {
  const std::lock_guard guard(m_lock);
  m_bonds = std::move(records);
}

void MissionFeedService::SetDataSet(int32_t fid, MissionDataSet set) {
  const std::lock_guard guard(m_lock);
  m_sets[fid] = std::move(set);
}

void MissionFeedService::AppendRecords(int32_t fid, const std::string& records) {
  const std::lock_guard guard(m_lock);
  // A fid not yet in the map gets a default set here, holding only these records and none from the
  // folder's file. As the version stays, a client that sends its old length receives just the
  // appended part.
  m_sets[fid].records += records;
}

void MissionFeedService::SetFault(int st, MissionFeedFault fault, int times) { m_faults.Set(st, fault, times); }

void MissionFeedService::Clear() {
  m_faults.Clear();
  const std::lock_guard guard(m_lock);
  m_bonds.reset();
  m_sets.clear();
}

bool ControlMissionFeeds(const Query& query, MissionFeedService& service, std::string& error) {
  static const std::pair<const char*, MissionFeedFault> kNames[] = {
      {"none", MissionFeedFault::kNone},     {"length", MissionFeedFault::kLengthAbove},
      {"record", MissionFeedFault::kRecordCut}, {"head", MissionFeedFault::kHeadCut},
      {"empty", MissionFeedFault::kEmpty},   {"notfound", MissionFeedFault::kNotFound},
  };
  // The set's new head words apply to the fid, whichever order the parameters come in.
  auto fid = std::make_shared<int32_t>(0);
  const auto other = [&service, fid](const std::string& name, const std::string& value, Changes& changes) {
    int32_t number = 0;
    if (!ReadInteger(value, number))
      return false;
    // The fid is stored at once, but the queued change reads it through the shared pointer only
    // when it runs, so "version=2&fid=7" works like "fid=7&version=2".
    if (name == "fid") {
      *fid = number;
      return true;
    }
    if (name != "version" && name != "set")
      return false;
    changes.push_back([&service, fid, version = name == "version", number] {
      std::optional<MissionDataSet> set = service.DataSet(*fid);
      if (!set)
        return;
      (version ? set->version : set->setId) = number;
      // Storing the set keeps a copy of a folder set in memory, so later changes to its file go
      // unseen until Clear. A fid with no set is left alone above.
      service.SetDataSet(*fid, std::move(*set));
    });
    return true;
  };
  return ControlFaults<MissionFeedFault>(query, kNames, kIncrementalSt, service.m_faults,
                                         [&service] { service.Clear(); }, other, error);
}

}  // namespace Qn::Services
