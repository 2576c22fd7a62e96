/*
 * Answers the index, per-kind index and file queries from the data folder's ex-files, and can
 * spoil the answers on request. Answer takes the query's fault and a copy of the settings, builds
 * the body through the method for its type, and lastly spoils the finished packet; faults of the
 * file content are applied earlier, before it is packed. Versions are stamps of the index
 * contents, so hiding a listed kind or file also changes the versions a reader compares.
 */
#include "services/ExFileService.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

#include "services/DataFormats.h"
#include "services/QueryAnswer.h"
#include "services/Text.h"

namespace Qn::Services {

namespace {

void SpoilExFilePacket(ExFileFault fault, std::string& packet) {
  if (packet.size() < kPacketHeadSize)
    return;  // an empty "current" answer has nothing to spoil
  if (fault == ExFileFault::kZipAndAppend)
    packet[8] = static_cast<char>(kPacketZip | kPacketAppend);
  else if (fault == ExFileFault::kUnknownFlag)
    packet[8] = 0x02;
  else if (fault == ExFileFault::kLengthOneOff)
    PutInt32(packet, 0, static_cast<int32_t>(packet.size() + 1));
}

// A file as a spoiling fault serves it; the 20-byte head is never cut.
std::string SpoiltContent(ExFileFault fault, std::string content) {
  // The lower bound keeps the head whole: a file of 100 bytes is cut to 98, one of 21 bytes to 20
  // and not 19.
  constexpr size_t kShortBy = 2;
  if (fault == ExFileFault::kShortFile)
    content.resize(std::max(kExFileHeadSize, content.size() - std::min(content.size(), kShortBy)));
  else if (fault == ExFileFault::kOddLength)
    content += '\0';
  return content;
}

}  // namespace

ExFileService::ExFileService(const std::string& dataFolder) : m_tree(dataFolder) {}

ScriptedAnswer ExFileService::Answer(const Query& query) {
  int st = 0;
  if (!ReadParam<int>(query, "st", st, std::nullopt))
    return StatusOnly(400);
  if (st < 0 || st > 2)
    return StatusOnly(404);
  const auto type = static_cast<ExFileQuery>(st);
  // Taken before the other parameters are read, so a query that is then answered 400 has still
  // drawn on the fault. The range check above comes first because st selects the switch.
  const ExFileFault fault = m_faults.Take(st);
  // The whole answer works from this one copy, so a control request arriving meanwhile cannot
  // change it halfway, and no lock is held while files are read.
  const Settings settings = CurrentSettings();
  if (fault == ExFileFault::kNotFound)
    return StatusOnly(404);
  if (fault == ExFileFault::kEmptyBody)
    return StatusOnly(200);
  if (fault == ExFileFault::kNoAnswer)
    return NoAnswer();

  int32_t mf = 0, kind = 0, id = 0;
  int64_t from = 0;
  const bool zip = settings.zip && AsksForZip(query);
  ScriptedAnswer answer;
  if (type == ExFileQuery::kIndex) {
    if (!ReadParam<int32_t>(query, "mf", mf, 0))
      return StatusOnly(400);
    answer.body = IndexBody(settings, mf);
  } else if (type == ExFileQuery::kKindIndex) {
    if (!ReadParam<int32_t>(query, "fnid", kind, std::nullopt))
      return StatusOnly(400);
    answer = KindIndexAnswer(settings, kind, zip);
  } else {
    // A negative start is refused here because the cast to size_t below would turn it into a huge
    // offset.
    if (!ReadParam<int32_t>(query, "fnid", kind, std::nullopt) ||
        !ReadParam<int32_t>(query, "fid", id, std::nullopt) || !ReadParam<int64_t>(query, "s", from, 0) ||
        from < 0)
      return StatusOnly(400);
    answer = FileAnswer(settings, kind, id, static_cast<size_t>(from), zip, fault);
  }
  // Other statuses carry no packet to spoil. The body changed here is this answer's own copy, so a
  // kept archive stays whole.
  if (answer.status == 200)
    SpoilExFilePacket(fault, answer.body);
  return answer;
}

std::string ExFileService::IndexBody(const Settings& settings, int32_t heldVersion) {
  std::vector<IndexEntry> entries;
  for (const int32_t kind : m_tree.Kinds()) {
    if (settings.hiddenKinds.count(kind))
      continue;
    int32_t version = 0;
    // Called for the version alone; the encoded per-kind index it returns is dropped.
    KindIndex(settings, kind, version);
    entries.push_back({kind, version});
  }
  // The stamp is taken over the index encoded with version 0, since the version is itself part of
  // the encoding; the same entries therefore give the same version again.
  const int32_t version = Stamp(EncodeIndex(0, entries));
  if (version == heldVersion)
    return {};
  return EncodePacket(kPacketWhole, EncodeIndex(version, entries));
}

// Both the ex-file index and the per-kind answer get a kind's version from here, so the two agree
// as long as files and settings stay the same.
std::string ExFileService::KindIndex(const Settings& settings, int32_t kind, int32_t& version) {
  std::vector<IndexEntry> entries;
  for (const ExFileEntry& file : m_tree.Entries(kind))
    if (!settings.hiddenFiles.count({kind, file.id}))
      entries.push_back({file.id, file.version, file.revision, file.structId});
  version = Stamp(EncodeIndex(0, entries));
  return EncodeIndex(version, entries);
}

ScriptedAnswer ExFileService::KindIndexAnswer(const Settings& settings, int32_t kind, bool zip) {
  const auto kinds = m_tree.Kinds();
  // The binary search relies on Kinds() being in ascending order.
  if (settings.hiddenKinds.count(kind) || !std::binary_search(kinds.begin(), kinds.end(), kind))
    return StatusOnly(404);
  int32_t version = 0;
  return WholeAnswer(KindIndex(settings, kind, version), zip, std::to_string(kind) + ".tat");
}

ScriptedAnswer ExFileService::FileAnswer(const Settings& settings, int32_t kind, int32_t id, size_t from, bool zip,
                                         ExFileFault fault) {
  // A failed file is refused just here; KindIndex does not look at failedFiles, so the file stays
  // listed.
  if (settings.hiddenKinds.count(kind) || settings.hiddenFiles.count({kind, id}) ||
      settings.failedFiles.count({kind, id}))
    return StatusOnly(404);
  auto file = m_tree.Read(kind, id);
  if (!file)
    return StatusOnly(404);
  file->content = SpoiltContent(fault, std::move(file->content));
  // The start is capped at the content's length because substr throws beyond it: a forced tail
  // from 500 of a 300-byte file is empty. Without the fault, a start that is not a known earlier
  // length falls through to the whole file.
  if (fault == ExFileFault::kTailWithoutFile || file->tailFrom.count(from))
    return PacketAnswer(kPacketAppend, std::string_view(file->content).substr(std::min(from, file->content.size())));
  if (zip)
    return ZippedFileAnswer(kind, id, file->content);
  return WholeAnswer(file->content, false, std::to_string(id) + ".dat");
}

ScriptedAnswer ExFileService::ZippedFileAnswer(int32_t kind, int32_t id, const std::string& content) {
  // Zipping at the best level costs about a millisecond for a file of 10 KB,
  // as much as the client's whole check: an unchanged file keeps its archive.
  {
    const std::lock_guard guard(m_lock);
    const auto made = m_zipped.find({kind, id});
    // The full content is compared, so a changed or spoilt file does not get the archive of
    // another content.
    if (made != m_zipped.end() && made->second.content == content)
      return made->second.answer;
  }
  // Zipped outside the lock so that other queries need not wait. Two threads may both zip the same
  // file; the later one then replaces the entry, and each file keeps one archive.
  ScriptedAnswer answer = WholeAnswer(content, true, std::to_string(id) + ".dat");
  const std::lock_guard guard(m_lock);
  m_zipped[{kind, id}] = {content, answer};
  return answer;
}

ExFileService::Settings ExFileService::CurrentSettings() {
  const std::lock_guard guard(m_lock);
  return m_settings;
}

void ExFileService::SetFault(ExFileQuery query, ExFileFault fault, int times) {
  m_faults.Set(static_cast<int>(query), fault, times);
}

void ExFileService::HideKind(int32_t kind) {
  const std::lock_guard guard(m_lock);
  m_settings.hiddenKinds.insert(kind);
}

void ExFileService::HideFile(int32_t kind, int32_t id) {
  const std::lock_guard guard(m_lock);
  m_settings.hiddenFiles.insert({kind, id});
}

void ExFileService::FailFile(int32_t kind, int32_t id, bool fail) {
  const std::lock_guard guard(m_lock);
  if (fail)
    m_settings.failedFiles.insert({kind, id});
  else
    m_settings.failedFiles.erase({kind, id});
}

void ExFileService::SetZip(bool zip) {
  const std::lock_guard guard(m_lock);
  m_settings.zip = zip;
}

void ExFileService::Clear() {
  // The fault switches are not under m_lock, so faults and settings are reset in two steps. The
  // kept archives can stay, as each is checked against the content before use.
  m_faults.Clear();
  const std::lock_guard guard(m_lock);
  m_settings = {};
}

bool ControlExFiles(const Query& query, ExFileService& service, std::string& error) {
  static const std::pair<const char*, ExFileFault> kNames[] = {
      {"none", ExFileFault::kNone},         {"flags21", ExFileFault::kZipAndAppend},
      {"flags02", ExFileFault::kUnknownFlag}, {"length", ExFileFault::kLengthOneOff},
      {"404", ExFileFault::kNotFound},      {"drop", ExFileFault::kNoAnswer},
      {"empty", ExFileFault::kEmptyBody},   {"tail", ExFileFault::kTailWithoutFile},
      {"short", ExFileFault::kShortFile},   {"odd", ExFileFault::kOddLength},
  };
  // A tail, a short file and an odd length are only answers to a file query.
  const std::string* fault = Param(query, "fault");
  const std::string* st = Param(query, "st");
  // The text of st is compared, so a missing st or one written as 02 is refused as well.
  if (fault && (*fault == "tail" || *fault == "short" || *fault == "odd") &&
      (!st || *st != std::to_string(static_cast<int>(ExFileQuery::kFile)))) {
    error = "fault=" + *fault + " needs st=2";
    return false;
  }
  // Handles the settings beyond the faults. It queues each change instead of making it, and false
  // means that the name or its value was not understood.
  const auto other = [&service](const std::string& name, const std::string& value,
                                Changes& changes) {
    int32_t kind = 0, id = 0;
    if (name == "hide_kind" && ReadInteger(value, kind)) {
      // The numbers are captured by value because these locals are gone once the queued change
      // runs.
      changes.push_back([&service, kind] { service.HideKind(kind); });
      return true;
    }
    const size_t colon = value.find(':');
    const bool hide = name == "hide_file";
    // For 30281:4000208 the kind is 30281 and the id 4000208. Without the npos test a plain 123
    // would pass as kind 123 and id 123, since npos + 1 wraps to 0.
    if ((hide || name == "fail_file") && colon != std::string::npos && ReadInteger(value.substr(0, colon), kind) &&
        ReadInteger(value.substr(colon + 1), id)) {
      if (hide)
        changes.push_back([&service, kind, id] { service.HideFile(kind, id); });
      else
        changes.push_back([&service, kind, id] { service.FailFile(kind, id); });
      return true;
    }
    return name == "zip" && QueueSwitch(value, changes, [&service](bool zip) { service.SetZip(zip); });
  };
  // Passing the private fault switches is what needs the friend declaration in the class.
  return ControlFaults<ExFileFault>(query, kNames, static_cast<int>(ExFileQuery::kFile), service.m_faults,
                                    [&service] { service.Clear(); }, other, error);
}

}  // namespace Qn::Services
