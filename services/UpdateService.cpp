/*
 * Serves update lists and the archives they name. A list goes out as a zip of the list, a digest
 * file and a signature; an archive goes out encoded in an XML reply, whole or from an offset.
 * Answer picks ListAnswer or FileAnswer by the path, and each works on one copy of the faults, so
 * a change made meanwhile by ControlUpdate cannot split an answer. Both get archives from
 * ArchiveOf: a fault made there is covered by the digest, while one that FileAnswer adds later
 * makes the archive differ from its digest.
 */
#include "services/UpdateService.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <string_view>
#include <utility>
#include <vector>

#include "services/DataFileList.h"
#include "services/DataFormats.h"
#include "services/DemoUpdateSet.h"
#include "services/Text.h"
#include "services/ZipArchive.h"

namespace Qn::Services {

namespace {

constexpr std::string_view kListFolder = "/Vantor/";
constexpr std::string_view kFileService = "/Service.asmx/";

bool IsListNumber(int32_t number) {
  return std::find(std::begin(kUpdateListNumbers), std::end(kUpdateListNumbers), number) !=
         std::end(kUpdateListNumbers);
}

std::string LowerHex(std::string_view bytes) {
  static const char kDigits[] = "0123456789abcdef";
  std::string hex;
  // The loop variable is unsigned so that a byte such as 0xAF gives the indexes 10 and 15, never a
  // negative one.
  for (const unsigned char byte : bytes) {
    hex += kDigits[byte >> 4];
    hex += kDigits[byte & 0xF];
  }
  return hex;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  return -1;
}

// Takes two digits per byte, in either case: "0a1F" gives the bytes 10 and 31. An odd length or
// another character gives none; an empty text gives empty bytes, so a list can be replaced by
// nothing.
std::optional<std::string> FromHex(const std::string& hex) {
  if (hex.size() % 2 != 0)
    return std::nullopt;
  std::string bytes;
  for (size_t i = 0; i < hex.size(); i += 2) {
    const int high = HexValue(hex[i]), low = HexValue(hex[i + 1]);
    if (high < 0 || low < 0)
      return std::nullopt;
    bytes += static_cast<char>(high * 16 + low);
  }
  return bytes;
}

// The ids of a list's entries that its bytes hold whole, within its count;
// a list a fault replaced may be short, long or empty.
std::vector<int32_t> ListedIds(const std::string& list) {
  std::vector<int32_t> ids;
  if (list.size() < kDataFileListHeadSize)
    return ids;
  const int32_t count = GetInt32(list, 1);
  // Stops at the count or at the last whole entry, whichever comes first: a count of 5 over bytes
  // for 2 entries gives 2 ids. The signed 64-bit comparison makes a negative count give none.
  for (size_t at = kDataFileListHeadSize;
       static_cast<int64_t>(ids.size()) < count && at + kDataFileEntrySize <= list.size(); at += kDataFileEntrySize)
    ids.push_back(GetInt32(list, at));
  return ids;
}

// The archive with its one entry's stored checksum changed, in the local
// header and in the central directory alike.
std::string WithBadChecksum(std::string archive) {
  // The offsets of the CRC-32 in a zip local file header and in a central directory entry.
  // Changing both the same way keeps the two headers in agreement, so only a check against the
  // unpacked data finds the difference.
  constexpr size_t kLocalCrc = 14, kCentralCrc = 16;
  archive[kLocalCrc] = static_cast<char>(archive[kLocalCrc] ^ 0xFF);
  const size_t central = archive.find("PK\x01\x02");
  if (central != std::string::npos)
    archive[central + kCentralCrc] = static_cast<char>(archive[central + kCentralCrc] ^ 0xFF);
  return archive;
}

std::map<int32_t, std::string> DemoArchives() {
  std::map<int32_t, std::string> archives;
  for (const DemoUpdateFile& file : DemoUpdateFiles())
    archives[file.id] = DemoUpdateArchive(file);
  return archives;
}

ScriptedAnswer XmlAnswer(const std::string& bytes) {
  ScriptedAnswer answer;
  answer.headers = {{"Content-Type", "text/xml; charset=utf-8"}};
  answer.body = Base64Reply(bytes);
  return answer;
}

}  // namespace

// The archives are built once here; the methods below only read them and apply faults to copies.
UpdateService::UpdateService() : m_archives(DemoArchives()) {}

void UpdateService::SetFaults(UpdateFaults faults) {
  const std::lock_guard guard(m_lock);
  m_faults = std::move(faults);
}

UpdateFaults UpdateService::Faults() const {
  const std::lock_guard guard(m_lock);
  return m_faults;
}

std::optional<ScriptedAnswer> UpdateService::Answer(const std::string& path, const Query& query) const {
  const std::string_view provider = kUpdateProviderPath;
  // None means that the path is not under the provider, unlike the 404 below for an unknown path
  // under it. The size is compared first so that the character after the prefix exists; it must be
  // a slash, or a longer name with the same start would match.
  if (path.size() <= provider.size() || path.compare(0, provider.size(), provider) != 0 ||
      path[provider.size()] != '/')
    return std::nullopt;
  // Keeps the leading slash, which both folder constants begin with.
  const std::string rest = path.substr(provider.size());
  std::optional<ScriptedAnswer> answer;
  if (rest.rfind(kListFolder, 0) == 0)
    answer = ListAnswer(rest.substr(kListFolder.size()));
  else if (rest == std::string(kFileService) + "GetFile")
    answer = FileAnswer(query, FilePart::kWhole);
  else if (rest == std::string(kFileService) + "GetFileEx")
    answer = FileAnswer(query, FilePart::kFromOffset);
  return answer ? answer : StatusOnly(404);
}

// The archive of a list by its file name "<n>.zip"; none for another name.
std::optional<ScriptedAnswer> UpdateService::ListAnswer(const std::string& name) const {
  constexpr std::string_view kSuffix = ".zip";
  int32_t number = 0;
  // The size check refuses a bare ".zip" and keeps the subtraction from wrapping. The number must
  // also be one of the known lists.
  if (name.size() <= kSuffix.size() || name.compare(name.size() - kSuffix.size(), kSuffix.size(), kSuffix) != 0 ||
      !ReadNumber(name.substr(0, name.size() - kSuffix.size()), number) || !IsListNumber(number))
    return std::nullopt;
  const UpdateFaults faults = Faults();
  if (faults.missingLists.contains(number))
    return std::nullopt;
  const auto replaced = faults.listBytes.find(number);
  // A replaced list is digested and signed like a regular one, so the client gets a malformed list
  // under a matching signature.
  const std::string list = replaced != faults.listBytes.end()
                               ? replaced->second
                               : DemoServiceList(number, m_offering ? kDemoOfferedVersion : kDemoInstalledVersion);
  const std::string digest = DigestFile(list, faults);
  const std::string stem = std::to_string(number);
  // The signature covers the list number and the hashes of both other files, so it fits neither
  // another list's number nor a changed digest file. The digest must therefore be complete before
  // this line.
  std::string signature = m_key.Sign("VantorUpdateList\n" + stem + "\n" + Sha256(list) + Sha256(digest));
  if (faults.badSignatures.contains(number))
    signature[0] = static_cast<char>(signature[0] ^ 1);
  // A bad signature differs in one bit of its first byte; the list and the digest file stay as
  // they were.
  ScriptedAnswer answer;
  answer.headers = {{"Content-Type", "application/zip"}};
  answer.body = ZipFiles({{stem + ".dat", list}, {stem + ".digest", digest}, {stem + ".sig", signature}});
  return answer;
}

// Writes one line per listed id, in list order: the id, a space and the SHA-256 in 64 hex digits.
// An id without an archive, or with its digest held back, gets no line.
std::string UpdateService::DigestFile(const std::string& list, const UpdateFaults& faults) const {
  std::string digest;
  for (const int32_t id : ListedIds(list)) {
    const auto archive = ArchiveOf(id, faults);
    if (!archive || faults.missingDigests.contains(id))
      continue;
    // Hashing a longer text gives a digest of the right form that does not match the archive.
    const std::string digested = faults.wrongDigests.contains(id) ? *archive + "wrong" : *archive;
    digest += std::to_string(id) + " " + LowerHex(Sha256(digested)) + "\n";
  }
  return digest;
}

std::optional<std::string> UpdateService::ArchiveOf(int32_t id, const UpdateFaults& faults) const {
  const auto found = m_archives.find(id);
  if (found == m_archives.end())
    return std::nullopt;
  // Tested first, so a file with both faults gets the bad checksum and keeps its usual entry name.
  if (faults.badChecksums.contains(id))
    return WithBadChecksum(found->second);
  if (faults.climbingEntries.contains(id)) {
    // The id was found in m_archives, which is built from the same DemoUpdateFiles, so the search
    // meets its file and the result can be used without a check.
    const auto file = std::find_if(DemoUpdateFiles().begin(), DemoUpdateFiles().end(),
                                   [id](const DemoUpdateFile& demo) { return demo.id == id; });
    return DemoUpdateArchive(*file, DemoEntryName::kClimbing);
  }
  return found->second;
}

// A file's archive, whole or from the query's offset.
std::optional<ScriptedAnswer> UpdateService::FileAnswer(const Query& query, FilePart part) const {
  int32_t id = 0, offset = 0;
  // The offset is read only for GetFileEx, where it is required and must not be negative; GetFile
  // leaves it at 0.
  if (!ReadParam<int32_t>(query, "iSeq", id, std::nullopt) ||
      (part == FilePart::kFromOffset && (!ReadParam<int32_t>(query, "iOffset", offset, std::nullopt) || offset < 0)))
    return StatusOnly(400);
  const UpdateFaults faults = Faults();
  std::optional<std::string> found = ArchiveOf(id, faults);
  if (!found)
    return std::nullopt;
  // Comes after the lookup, so an unknown id is still answered 404 through Answer.
  if (faults.emptyReplies.contains(id))
    return XmlAnswer({});
  std::string archive = std::move(*found);
  // Flips the middle byte and keeps the length, so the digest no longer matches but a size check
  // still passes.
  if (faults.tamperedArchives.contains(id))
    archive[archive.size() / 2] = static_cast<char>(archive[archive.size() / 2] ^ 0xFF);
  if (faults.longerArchives.contains(id))
    archive += '\0';
  // Runs after the lengthening, so an id with both faults loses the added byte again and keeps its
  // length.
  if (faults.shorterArchives.contains(id))
    archive.pop_back();
  // The offset counts in the altered archive and is cut to its size, since substr throws beyond
  // the end. Of 100 bytes, offset 40 leaves 60, and 100 or 500 leaves none.
  return XmlAnswer(archive.substr(std::min(archive.size(), static_cast<size_t>(offset))));
}

bool ControlUpdate(const Query& query, UpdateService& service, std::string& error) {
  static const std::pair<const char*, std::set<int32_t> UpdateFaults::*> kIdSets[] = {
      {"no_digest", &UpdateFaults::missingDigests},  {"tamper", &UpdateFaults::tamperedArchives},
      {"longer", &UpdateFaults::longerArchives},     {"shorter", &UpdateFaults::shorterArchives},
      {"empty", &UpdateFaults::emptyReplies},       {"wrong_digest", &UpdateFaults::wrongDigests},
      {"climbing", &UpdateFaults::climbingEntries}, {"bad_crc", &UpdateFaults::badChecksums}};
  static const std::pair<const char*, std::set<int32_t> UpdateFaults::*> kListSets[] = {
      {"missing", &UpdateFaults::missingLists}, {"bad_signature", &UpdateFaults::badSignatures}};
  bool clear = false;
  std::optional<bool> offer;
  // Changes are collected here and made after the loop, so one bad parameter leaves the service as
  // it was.
  std::vector<std::function<void(UpdateFaults&)>> changes;
  for (const auto& parameter : query) {
    // Named, not bound: clang 14 cannot capture a structured binding.
    const std::string& name = parameter.first;
    const std::string& value = parameter.second;
    const auto named = [&name](const auto& entry) { return name == entry.first; };
    int32_t number = 0;
    bool good = true;
    if (name == "clear") {
      good = value == "1";
      clear = true;
    } else if (name == "offer") {
      good = value == "0" || value == "1";
      offer = value == "1";
    } else if (name == "list") {
      const size_t colon = value.find(':');
      const auto bytes = colon == std::string::npos ? std::nullopt : FromHex(value.substr(colon + 1));
      // The bytes are tested first: without a colon they are none, and the rest is not evaluated.
      good = bytes && ReadNumber(value.substr(0, colon), number) && IsListNumber(number);
      if (good)
        changes.push_back([number, bytes](UpdateFaults& faults) { faults.listBytes[number] = *bytes; });
    } else if (const auto set = std::find_if(std::begin(kListSets), std::end(kListSets), named);
               set != std::end(kListSets)) {
      good = ReadNumber(value, number) && IsListNumber(number);
      changes.push_back([member = set->second, number](UpdateFaults& faults) { (faults.*member).insert(number); });
    } else if (const auto ids = std::find_if(std::begin(kIdSets), std::end(kIdSets), named); ids != std::end(kIdSets)) {
      // Any integer is accepted as a file id; one without an archive has no effect on the answers.
      good = ReadInteger(value, number);
      changes.push_back([member = ids->second, number](UpdateFaults& faults) { (faults.*member).insert(number); });
    } else {
      good = false;
    }
    if (!good) {
      error = "bad parameter " + name + "=" + value;
      return false;
    }
  }
  if (offer)
    service.SetOffering(*offer);
  // The lock is held over the clearing and all changes, so an answer copies the faults from before
  // or after the request, not from between. Clearing comes first wherever it stands in the query:
  // "tamper=7&clear=1" leaves only 7 tampered. It does not touch the offering.
  const std::lock_guard guard(service.m_lock);
  if (clear)
    service.m_faults = {};
  for (const auto& change : changes)
    change(service.m_faults);
  return true;
}

}  // namespace Qn::Services
