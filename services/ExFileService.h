#pragma once
// The ex-file queries of the stand-in's file service (t=5), answered from the
// ex-files of its data folder (ExFileTree):
//   st=0&mf=V             the ex-file index (kind, per-kind index version); an
//                         empty body when V is its current version
//   st=1&fnid=K[&zip=1]   the per-kind index of K (id, version, revision, structId)
//   st=2&fnid=K&fid=I&s=S[&zip=1]
//                         file I of kind K: a tail from S when S is a length the
//                         file grew from, else the whole file
// Parameter names count in any case. Indexes and whole files are zipped when
// the query asks for it and zipping is on; tails and the ex-file index never
// are. An unknown kind or file, or a hidden one, is answered 404, and so is
// the download of a failed file (still listed); a query without st or with a
// bad number 400.
//
// Faults, one per query type, are played on purpose until cleared or for a
// number of queries. A reader that asks the data engine again while it reports
// -2 (download failed) is served by "st=2&fault=404&times=3": the engine
// reports -2 for the next three downloads and keeps any older copy. A short
// file or an odd length keeps the whole file's head, so the engine takes the
// spoilt copy as current until the file changes. Thread-safe.
#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <utility>

#include "services/ExFileTree.h"
#include "services/FaultSwitches.h"
#include "services/QueryAnswer.h"

namespace Qn::Services {

inline constexpr int kExFileServiceType = 5;

// The query types, by their st value.
enum class ExFileQuery { kIndex = 0, kKindIndex = 1, kFile = 2 };

enum class ExFileFault {
  kNone,
  kZipAndAppend,      // the packet's flags are 0x21
  kUnknownFlag,       // the packet's flags are 0x02
  kLengthOneOff,      // the packet's totalLength is one more than its length
  kNotFound,          // status 404
  kNoAnswer,          // the connection closes without an answer
  kEmptyBody,         // status 200 and no body
  kTailWithoutFile,   // st=2 only: a tail from s, even from 0
  kShortFile,         // st=2 only: the file without its last 2 bytes (inside its last record), head kept
  kOddLength,         // st=2 only: the file with one zero byte more
};

class ExFileService {
 public:
  // `dataFolder`: the stand-in's data folder; the files are in its QnExFile folder.
  explicit ExFileService(const std::string& dataFolder);

  ScriptedAnswer Answer(const Query& query);

  // The fault for the next `times` queries of the type (0: until cleared).
  void SetFault(ExFileQuery query, ExFileFault fault, int times = 0);
  // A kind left out of the ex-file index, a file left out of its per-kind index.
  void HideKind(int32_t kind);
  void HideFile(int32_t kind, int32_t id);
  // A file kept in its per-kind index whose download is answered 404 (or no longer).
  void FailFile(int32_t kind, int32_t id, bool fail = true);
  void SetZip(bool zip);
  // No faults, nothing hidden, zipping on.
  void Clear();

 private:
  friend bool ControlExFiles(const Query&, ExFileService&, std::string&);

  struct Settings {
    std::set<int32_t> hiddenKinds;
    std::set<std::pair<int32_t, int32_t>> hiddenFiles;
    std::set<std::pair<int32_t, int32_t>> failedFiles;
    bool zip = true;
  };

  Settings CurrentSettings();
  std::string IndexBody(const Settings& settings, int32_t heldVersion);
  std::string KindIndex(const Settings& settings, int32_t kind, int32_t& version);
  ScriptedAnswer KindIndexAnswer(const Settings& settings, int32_t kind, bool zip);
  // The file, spoilt by the fault of its query (a tail, a short file, an odd length).
  ScriptedAnswer FileAnswer(const Settings& settings, int32_t kind, int32_t id, size_t from, bool zip,
                            ExFileFault fault);

  // A zipped file answer as made for the file's content before.
  struct ZippedFile {
    std::string content;
    ScriptedAnswer answer;
  };
  ScriptedAnswer ZippedFileAnswer(int32_t kind, int32_t id, const std::string& content);

  ExFileTree m_tree;
  FaultSwitches<ExFileFault> m_faults;
  std::mutex m_lock;  // m_settings, m_zipped
  Settings m_settings;
  std::map<std::pair<int32_t, int32_t>, ZippedFile> m_zipped;
};

// Sets the service from the query of a control request (POST /_control/exfile):
// "st=2&fault=tail&times=1", "hide_kind=30281", "hide_file=30281:4000208",
// "fail_file=30007:30253", "zip=0", "clear=1". Fault names: none, flags21, flags02, length, 404, drop,
// empty, tail, short, odd (the last three need st=2). False, with the reason, for anything else.
bool ControlExFiles(const Query& query, ExFileService& service, std::string& error);

}  // namespace Qn::Services
