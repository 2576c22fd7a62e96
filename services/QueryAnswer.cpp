/*
 * Looks up query parameters and builds the data services' answers. Each builder starts from a
 * default ScriptedAnswer and sets only what differs.
 */
#include "services/QueryAnswer.h"

#include <utility>

#include "services/DataFormats.h"
#include "services/ZipArchive.h"

namespace Qn::Services {

// The pointer leads into the query and lasts only as long as that entry. Matches come in the map's
// key order, so "ZIP" is found before "zip" however the request ordered them.
const std::string* Param(const Query& query, std::string_view name) {
  for (const auto& [key, value] : query)
    if (SameNoCase(key, name))
      return &value;
  return nullptr;
}

// Any value but exactly "1" counts as no.
bool AsksForZip(const Query& query) {
  const std::string* zip = Param(query, "zip");
  return zip && *zip == "1";
}

ScriptedAnswer StatusOnly(int status) {
  ScriptedAnswer answer;
  answer.status = status;
  return answer;
}

ScriptedAnswer OctetStreamAnswer(std::string body) {
  ScriptedAnswer answer;
  answer.body = std::move(body);
  answer.headers.emplace_back("Content-Type", "application/octet-stream");
  return answer;
}

ScriptedAnswer NoAnswer() {
  ScriptedAnswer answer;
  answer.drop = true;
  return answer;
}

ScriptedAnswer PacketAnswer(uint8_t flags, std::string_view payload) {
  ScriptedAnswer answer;
  answer.body = EncodePacket(flags, payload);
  return answer;
}

ScriptedAnswer WholeAnswer(std::string_view content, bool zip, const std::string& name) {
  return zip ? PacketAnswer(kPacketZip, ZipOneFile(name, content)) : PacketAnswer(kPacketWhole, content);
}

}  // namespace Qn::Services
