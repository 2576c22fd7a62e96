/*
 * Answers the XML queries from the files on disk and plays the faults set for them. Answer checks
 * the parameters, takes the fault, copies the switches under the lock, reads the tree anew and
 * then builds the reply. Versions are worked out from the bottom up: those of the documents go
 * into the stamp of their menu index, and those of the menu indexes into the stamp of the XML
 * index.
 */
#include "services/XmlService.h"

#include <vector>

#include "services/DataFormats.h"
#include "services/ExFileTree.h"
#include "services/XmlDocuments.h"

namespace Qn::Services {

namespace {

std::string MenuIndex(const XmlMenu& documents) {
  std::vector<IndexEntry> entries;
  for (const auto& [code, text] : documents)
    entries.push_back({code, XmlDocumentVersion(text).value_or(Stamp(text))});
  // The version is part of the encoded bytes, so the stamp is taken with 0 in its place and the
  // index then encoded again with the stamp.
  return EncodeIndex(Stamp(EncodeIndex(0, entries)), entries);
}

// A version that differs from `version` and is neither 0 nor -1.
int32_t Skewed(int32_t version) {
  const int32_t skewed = version + 1;
  // From -2 the sum is -1 and from -1 it is 0; both become 1.
  return skewed == 0 || skewed == -1 ? 1 : skewed;
}

}  // namespace

XmlService::XmlService(const std::string& dataFolder) : m_folder(dataFolder) {}

ScriptedAnswer XmlService::Answer(const Query& query) {
  int st = 0;
  if (!ReadParam<int>(query, "st", st, std::nullopt))
    return StatusOnly(400);
  if (st < 0 || st > static_cast<int>(XmlQuery::kDocument))
    return StatusOnly(404);
  int32_t mf = 0, menuId = 0, code = 0;
  // mf may be left out and counts as 0, while mid is needed for st 1 and 2, and code for st 2.
  if (!ReadParam<int32_t>(query, "mf", mf, 0) ||
      (st != 0 && !ReadParam<int32_t>(query, "mid", menuId, std::nullopt)) ||
      (st == 2 && !ReadParam<int32_t>(query, "code", code, std::nullopt)))
    return StatusOnly(400);
  // Taken after the checks, so a malformed query does not use up a fault, though one for an
  // unknown menu does.
  const XmlFault fault = m_faults.Take(st);
  if (fault == XmlFault::kNotFound)
    return StatusOnly(404);
  if (fault == XmlFault::kEmptyBody)
    return StatusOnly(200);
  if (fault == XmlFault::kNoAnswer)
    return NoAnswer();

  std::set<int32_t> skewed;
  bool zip = false;
  {
    // Copies the switches, so that the lock is not held while the files are read.
    const std::lock_guard guard(m_lock);
    skewed = m_skewed;
    zip = m_zip && AsksForZip(query);
  }
  const auto tree = ReadXmlTree(m_folder);
  ScriptedAnswer answer;
  if (static_cast<XmlQuery>(st) == XmlQuery::kIndex) {
    std::vector<IndexEntry> entries;
    for (const auto& [id, documents] : tree) {
      // Read back from the encoded menu index, so both indexes name the same version unless the
      // menu is skewed.
      const int32_t version = GetInt32(MenuIndex(documents), 8);
      entries.push_back({id, skewed.count(id) ? Skewed(version) : version});
    }
    // Covers the skewed versions too, as they are what the client is sent.
    const int32_t version = Stamp(EncodeIndex(0, entries));
    // Only the XML index is compared with mf; a menu index or document is sent whatever mf says.
    if (version == mf)
      return StatusOnly(200);
    answer = PacketAnswer(kPacketWhole, EncodeIndex(version, entries));
  } else {
    const auto menu = tree.find(menuId);
    if (menu == tree.end())
      return StatusOnly(404);
    if (static_cast<XmlQuery>(st) == XmlQuery::kMenuIndex) {
      answer = PacketAnswer(kPacketWhole, MenuIndex(menu->second));
    } else {
      const auto document = menu->second.find(code);
      if (document == menu->second.end())
        return StatusOnly(404);
      answer = WholeAnswer(document->second, zip, std::to_string(code) + ".xml");
    }
  }
  // Replies without a whole packet head are left as they are. An XML index that is up to date has
  // returned above, yet has used up the fault.
  if (fault == XmlFault::kAppend && answer.body.size() >= kPacketHeadSize)
    answer.body[8] = static_cast<char>(kPacketAppend);
  return answer;
}

void XmlService::SetFault(XmlQuery query, XmlFault fault, int times) {
  m_faults.Set(static_cast<int>(query), fault, times);
}

void XmlService::SkewMenu(int32_t menuId) {
  const std::lock_guard guard(m_lock);
  m_skewed.insert(menuId);
}

void XmlService::SetZip(bool zip) {
  const std::lock_guard guard(m_lock);
  m_zip = zip;
}

void XmlService::Clear() {
  m_faults.Clear();
  const std::lock_guard guard(m_lock);
  m_skewed.clear();
  m_zip = true;
}

bool ControlXml(const Query& query, XmlService& service, std::string& error) {
  static const std::pair<const char*, XmlFault> kNames[] = {
      {"none", XmlFault::kNone},       {"append", XmlFault::kAppend}, {"404", XmlFault::kNotFound},
      {"drop", XmlFault::kNoAnswer},   {"empty", XmlFault::kEmptyBody},
  };
  const auto other = [&service](const std::string& name, const std::string& value,
                                Changes& changes) {
    int32_t menuId = 0;
    if (name == "skew_menu" && ReadInteger(value, menuId)) {
      // Only queued here, so menuId is captured by value: the change outlives this call.
      changes.push_back([&service, menuId] { service.SkewMenu(menuId); });
      return true;
    }
    // A skew_menu with a bad number ends here as well and is refused, like an unknown name.
    return name == "zip" && QueueSwitch(value, changes, [&service](bool zip) { service.SetZip(zip); });
  };
  return ControlFaults<XmlFault>(query, kNames, static_cast<int>(XmlQuery::kDocument), service.m_faults,
                                 [&service] { service.Clear(); }, other, error);
}

}  // namespace Qn::Services
