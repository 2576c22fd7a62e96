#pragma once
// The stand-in's update service, under kUpdateProviderPath (the address the
// terminal's settings name as the [Deployment] Provider), for the updater:
//
// - GET <provider>/Vantor/<n>.zip, n of kUpdateListNumbers: the update list's
//   archive, holding at its top "<n>.dat" (the list, DemoServiceList),
//   "<n>.digest" (a line "<id> <64 lowercase hex digits>\n" per entry of the
//   list that has an update archive, in list order: the SHA-256 of the
//   archive) and "<n>.sig" (the 64-byte Ed25519 signature of
//   "VantorUpdateList\n<n>\n" followed by the raw SHA-256 of the list file and
//   of the digest file).
// - GET <provider>/Service.asmx/GetFile?iSeq=ID: the update archive of file ID
//   (DemoUpdateArchive); GetFileEx?iSeq=ID&iOffset=K: its bytes from K to the
//   end (none from K at or past its end). The reply is an XML text whose
//   element content is the Base64 of the bytes (Base64Reply).
//
// Other paths under the provider are answered 404, an unknown list or id 404,
// a missing or bad number 400. The signing key is made afresh for each
// service; its public half is PublicKeyPem.
//
// The lists name the offered version of the demo's files (kDemoOfferedVersion)
// while the service offers its update, the default; otherwise the installed
// one, so that the updater finds nothing to offer.
//
// Faults (UpdateFaults) stay until changed. Control: POST
// /_control/update?missing=N&list=N:HEX&bad_signature=N&no_digest=ID&tamper=ID&
// longer=ID&shorter=ID&empty=ID&wrong_digest=ID&climbing=ID&bad_crc=ID&clear=1
// &offer=0|1 (each fault may repeat and adds to the faults set; clear=1 first
// clears them, but not the offer; HEX is the list's bytes in hexadecimal; offer
// turns the update's offer off or on). Thread-safe.
#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>

#include "services/QueryAnswer.h"
#include "services/UpdateSigningKey.h"

namespace Qn::Services {

inline constexpr const char* kUpdateProviderPath = "/Update/LaunchServer";

struct UpdateFaults {
  std::set<int32_t> missingLists;            // list numbers whose archive is answered 404
  std::map<int32_t, std::string> listBytes;  // a list's file replaced by these bytes, digested and signed as they are
  std::set<int32_t> badSignatures;           // list numbers whose signature has one bit flipped
  std::set<int32_t> missingDigests;          // file ids left out of their list's digest file
  std::set<int32_t> tamperedArchives;        // file ids whose archive goes out at its length with other bytes
  std::set<int32_t> longerArchives;          // file ids whose archive goes out with one byte more
  std::set<int32_t> shorterArchives;         // file ids whose archive goes out without its last byte
  std::set<int32_t> emptyReplies;            // file ids whose replies hold no Base64 content
  std::set<int32_t> wrongDigests;            // file ids whose digest line names other bytes
  // File ids whose archive, digested and signed as it goes out, holds an
  // entry named "..\xxx" (as long as the file's name) or an entry whose
  // stored checksum is wrong: both pass the download and fail the unpacking.
  std::set<int32_t> climbingEntries;
  std::set<int32_t> badChecksums;
};

class UpdateService {
 public:
  UpdateService();

  // The answer to a GET of the path; none for a path outside kUpdateProviderPath.
  std::optional<ScriptedAnswer> Answer(const std::string& path, const Query& query) const;
  std::string PublicKeyPem() const { return m_key.PublicKeyPem(); }
  void SetFaults(UpdateFaults faults);
  UpdateFaults Faults() const;
  void Clear() { SetFaults({}); }
  void SetOffering(bool on) { m_offering = on; }

 private:
  friend bool ControlUpdate(const Query&, UpdateService&, std::string&);

  enum class FilePart { kWhole, kFromOffset };

  std::optional<ScriptedAnswer> ListAnswer(const std::string& name) const;
  std::optional<ScriptedAnswer> FileAnswer(const Query& query, FilePart part) const;
  std::string DigestFile(const std::string& list, const UpdateFaults& faults) const;
  // The archive of a file as the faults make it; none for an unknown id.
  std::optional<std::string> ArchiveOf(int32_t id, const UpdateFaults& faults) const;

  const UpdateSigningKey m_key;
  const std::map<int32_t, std::string> m_archives;  // by file id
  mutable std::mutex m_lock;                        // guards m_faults
  UpdateFaults m_faults;
  std::atomic<bool> m_offering{true};
};

bool ControlUpdate(const Query& query, UpdateService& service, std::string& error);

}  // namespace Qn::Services
